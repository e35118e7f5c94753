/*
 * Moves the whole configuration between disk and memory as JSON. Reading goes through
 * ReadWholeFile and then ReadProfileJson, with a refusal turned into one line of text. Export
 * gathers the configuration with GatherCompleteProfile and writes it atomically. Import reads the
 * same way, compares the incoming configuration with the current one, and installs it only after
 * the user confirms. Both reads are capped at kMaxJsonProfileBytes.
 */
#include "core/profiles/profile_json_file.h"

#include "core/base/ascii_case.h"
#include "core/base/atomic_file.h"
#include "core/base/ini_document.h"
#include "core/base/json_text.h"
#include "core/profiles/complete_profile_transfer.h"
#include "core/profiles/profile_json.h"

namespace quovex {
namespace {

// A JSON profile file of three profiles with ten presets each is about 250 KB;
// anything far larger is not one.
constexpr uint64_t kMaxJsonProfileBytes = 64ull * 1024 * 1024;

}  // namespace

// An unreadable file gives false here, the same answer as a binary file.
bool IsJsonProfileFile(const std::filesystem::path& path) {
    const auto bytes = ReadWholeFile(path, kMaxJsonProfileBytes);
    if (!bytes) return false;
    return LooksLikeJsonObject({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
}

bool HasJsonExtension(const std::filesystem::path& path) {
    return EqualsIgnoringAsciiCase(path.extension().string(), ".json");
}

std::optional<CompleteProfile> ReadProfileJsonFile(const std::filesystem::path& path, const TextTable& texts,
                                                   std::string* error) {
    const auto bytes = ReadWholeFile(path, kMaxJsonProfileBytes);
    if (!bytes) {
        if (error) *error = "cannot read " + path.string();
        return std::nullopt;
    }
    ProfileJsonError refusal;
    auto profile = ReadProfileJson({reinterpret_cast<const char*>(bytes->data()), bytes->size()}, texts, &refusal);
    // error is filled only when a pointer is given; ProfileJsonError::Text adds the line and the
    // field to the reason.
    if (!profile && error) *error = refusal.Text();
    return profile;
}

int ExportCompleteProfileTo(ProfileServices& services, const std::filesystem::path& path, std::string* error) {
    const std::string text = WriteProfileJson(GatherCompleteProfile(services), services.texts);
    return WriteFileAtomically(path, text, error) ? 1 : 0;
}

bool ImportJsonProfileFrom(ProfileServices& services, const std::filesystem::path& path) {
    std::string error;
    std::optional<CompleteProfile> incoming = ReadProfileJsonFile(path, services.texts, &error);
    if (!incoming) {
        services.log.WriteLine("import: " + path.string() + ": " + error);
        ShowTextMessage(services.prompter, services.texts, "IMPORT_FILE_REFUSED", error);
        return false;
    }
    // The comparison runs against the configuration as it stands now, so the preview lists what
    // installing would change; a No leaves everything untouched.
    const ImportChanges changes = CompareCompleteProfiles(GatherCompleteProfile(services), *incoming);
    const bool yes =
        services.prompter.ConfirmChanges("IMPORT_PREVIEW_QUESTION", services.texts.Text("IMPORT_PREVIEW_CAPTION"),
                                         changes.Lines(services.texts), services.texts.Text("IMPORT_PREVIEW_QUESTION"));
    if (!yes) return false;
    InstallCompleteProfile(services, std::move(*incoming));
    return true;
}

}  // namespace quovex
