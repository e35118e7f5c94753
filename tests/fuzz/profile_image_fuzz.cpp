// Profile files from outside: the file check and the loader must read only
// inside the file and never leave the working profile broken; whatever loads
// must save and load again to the same contents.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/model/assign_type.h"
#include "core/model/profile_file.h"

namespace {

// Shows nothing, answers no to every question and cancels every file choice, so validation runs
// without stopping for the user.
class SilentPrompter : public quovex::Prompter {
public:
    void ShowMessage(std::string_view, const std::string&) override {}
    bool AskYesNo(std::string_view, const std::string&) override { return false; }
    std::optional<std::filesystem::path> ChooseFile(const quovex::FileChoice&) override { return std::nullopt; }
};

// The name is unique per process. /dev/shm is preferred when present so that the write done for
// each input stays in memory.
std::filesystem::path ScratchFile() {
    const std::filesystem::path shm = "/dev/shm";
    const auto folder = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    return folder / ("quovex-fuzz-profile-" + std::to_string(::getpid()));
}

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quovex;
    // These are static so the path, prompter and text table are built once and reused for every
    // input.
    static const std::filesystem::path path = ScratchFile();
    static SilentPrompter prompter;
    static const TextTable texts;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const int validation = ValidateImageFile(path, prompter, texts);
    Check(validation == kImageValid || validation == kImageInvalid);

    WorkingProfile working;
    working.Macros().resize(1);
    // A result of 0 means nothing loaded. The single macro placed beforehand proves the working
    // profile was left untouched.
    if (LoadImageFile(working, path) == 0) {
        Check(working.Macros().size() == 1);  // the old contents stay
        return 0;
    }
    Check(working.Macros().size() <= kMaxMacros);
    const auto saved = SerializeWorkingProfile(working);
    // Anything that loads must carry a header that passes the header check.
    Check(CheckImageHeader(working.Image().header) == ImageHeaderFault::kNone);
    const auto reloaded = ParseImageBytes(saved);
    Check(reloaded.has_value());
    Check(reloaded->macros.size() == working.Macros().size());
    // The reloaded image must match the working image byte for byte over kImageSize bytes.
    Check(std::memcmp(reloaded->image.get(), &working.Image(), kImageSize) == 0);
    for (int i = 0; i < kKeyEntryCount; ++i) {
        const std::u16string* before = working.Strings().Get(i);
        const std::u16string* after = reloaded->strings.Get(i);
        // Strings are compared only for entries whose assign type uses one.
        if (before && UsesString(working.Entry(i).type)) Check(after && *after == *before);
    }
    return 0;
}
