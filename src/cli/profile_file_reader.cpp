/*
 * Reads a profile file into ProfileContents, checking in order that the whole file is readable, at
 * least kImageSize bytes long, has a valid header, and has contents that ParseImageBytes accepts.
 * Each failure throws one FileError with a single reason. DescribeHeaderFault turns a header fault
 * into a phrase. ReadFailureReason examines the path again after a failed read to say why the read
 * failed.
 */
#include "cli/profile_file_reader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "cli/command_error.h"
#include "core/base/atomic_file.h"

namespace quovex::cli {
namespace {

// The same limit goes to ReadWholeFile and is checked in ReadFailureReason, so an oversized file
// is reported as larger than 4 GiB.
constexpr uint64_t kMaxProfileFileBytes = 0xFFFFFFFFull;  // sizes in the header are 32-bit

// Why a file that exists cannot be read whole.
std::string ReadFailureReason(const std::filesystem::path& path) {
    std::error_code ec;
    // These checks run only after the read has already failed, and with error_code overloads, so a
    // failed check returns false rather than throwing.
    if (!std::filesystem::exists(path, ec)) return "there is no such file";
    if (!std::filesystem::is_regular_file(path, ec)) return "it is not a regular file";
    if (std::filesystem::file_size(path, ec) > kMaxProfileFileBytes) return "it is larger than 4 GiB";
    // errno is cleared first so that only an error set by opening the stream is reported. If the
    // file opens, or opening sets no errno, the generic reason is used.
    errno = 0;
    std::ifstream probe(path, std::ios::binary);
    if (!probe.is_open() && errno != 0) return std::strerror(errno);
    return "reading it failed";
}

}  // namespace

std::string DescribeHeaderFault(ImageHeaderFault fault) {
    switch (fault) {
        case ImageHeaderFault::kNone: return "its header is valid";
        case ImageHeaderFault::kMagic: return "it does not start with the profile file mark";
        case ImageHeaderFault::kHeaderSize: return "its header size is not 32";
        case ImageHeaderFault::kFormatKind: return "its format kind is not 3";
        case ImageHeaderFault::kFormatVersion: return "its format version is not 1";
        case ImageHeaderFault::kTotalSizeTooSmall: return "its header gives a total size below 32832 bytes";
        case ImageHeaderFault::kEntryCount: return "its header does not give 2048 key entries";
        case ImageHeaderFault::kTooManyMacros: return "its header announces more than 100 macros";
        case ImageHeaderFault::kFlag: return "its header flag is neither 0 nor 1";
        case ImageHeaderFault::kTotalSizeMismatch:
            return "its header's total size does not match its macros and strings";
        case ImageHeaderFault::kChecksum: return "its header's checksum does not match";
    }
    // Reached only for a value outside the listed enumerators, since every case returns.
    return "its header is damaged";
}

ProfileContents ReadProfileFile(const std::filesystem::path& path) {
    const std::string name = path.string();
    const auto bytes = ReadWholeFile(path, kMaxProfileFileBytes);
    if (!bytes) throw FileError("cannot read " + name + ": " + ReadFailureReason(path));
    const std::string refused = name + " is not a profile file: ";
    // The length check must come first, because the memcpy below copies sizeof header bytes from
    // the start of the buffer.
    if (bytes->size() < kImageSize) {
        throw FileError(refused + "it is " + std::to_string(bytes->size()) + " bytes long, shorter than " +
                        std::to_string(kImageSize));
    }
    ImageHeader header{};
    // Copying into a local header gives CheckImageHeader a properly aligned object instead of a
    // view into the byte buffer.
    std::memcpy(&header, bytes->data(), sizeof header);
    if (const ImageHeaderFault fault = CheckImageHeader(header); fault != ImageHeaderFault::kNone) {
        throw FileError(refused + DescribeHeaderFault(fault));
    }
    std::string error;
    std::optional<ProfileContents> contents = ParseImageBytes(*bytes, &error);
    if (!contents) throw FileError(refused + error);
    return std::move(*contents);
}

}  // namespace quovex::cli
