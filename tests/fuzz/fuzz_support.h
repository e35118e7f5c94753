// Shared by the fuzz targets: Check, which ends the run as a crash the fuzzer
// reports when a property does not hold, and ScratchFile for parsers that read
// a file by name: each input is written to one file in a scratch folder of
// this process, which is removed at exit.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace quovex::fuzz {

inline void Check(bool condition) {
    if (!condition) std::abort();
}

class ScratchFile {
public:
    explicit ScratchFile(const std::string& name)
        : folder_(std::filesystem::temp_directory_path() / ("quovex-fuzz-" + std::to_string(getpid()))),
          path_(folder_ / name) {
        std::filesystem::create_directories(folder_);
    }
    ~ScratchFile() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Replaces the file's content with `size` bytes at `data`.
    const std::filesystem::path& Write(const uint8_t* data, size_t size) {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) std::abort();
        return path_;
    }

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path path_;
};

}  // namespace quovex::fuzz
