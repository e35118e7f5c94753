// JSON profile files on disk: telling them from binary profile files by their
// content, reading one with the reason for a refusal, exporting the whole
// configuration to one atomically, and the window's import of one: the
// changes are shown and the user asked before anything is written.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/base/prompter.h"
#include "core/profiles/complete_profile.h"
#include "core/profiles/profile_services.h"

namespace quovex {

// True when the file's first character other than white space is '{' (a
// binary profile file starts with its header's mark, 46 44).
bool IsJsonProfileFile(const std::filesystem::path& path);

// True when `path` ends in ".json" (any case): the name an export chooses the
// format by.
bool HasJsonExtension(const std::filesystem::path& path);

// The configuration the file holds; nullopt with `error` filled ("cannot read
// FILE: ..." or "line 7, field macros[0].repeat: a whole number from 1 to 255
// was expected").
std::optional<CompleteProfile> ReadProfileJsonFile(const std::filesystem::path& path, const TextTable& texts,
                                                   std::string* error);

// Exports the whole configuration (GatherCompleteProfile) to `path`,
// atomically: 1 when written, 0 otherwise (the reason in `error`).
int ExportCompleteProfileTo(ProfileServices& services, const std::filesystem::path& path, std::string* error);

// The window's import of a JSON profile file: a refused file shows
// IMPORT_FILE_REFUSED with the reason and changes nothing; otherwise the
// changes are shown (Prompter::ConfirmChanges), and only on Yes is the
// configuration installed (InstallCompleteProfile). True when it was installed.
bool ImportJsonProfileFrom(ProfileServices& services, const std::filesystem::path& path);

}  // namespace quovex
