// The JSON profile file: the whole configuration (complete_profile.h) in a
// text a person can read and edit, with a format version and the keyboard's
// ids. Key assignments, macro actions, light flags and key colours are given
// by key name; lighting fields by name; colours as "RRGGBB".
//
// The writer's layout is fixed (member order, two-space indent, one record a
// line where short), so the same configuration always gives the same bytes,
// and reading a file and writing it again gives the file back.
//
// Whatever the named fields cannot say (an entry outside the keys and G keys,
// an unusual combination of fields) is kept byte for byte under "other
// entries", so that a binary profile file turned into JSON and back keeps
// every byte it held.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/base/text_table.h"
#include "core/profiles/complete_profile.h"

namespace quovex {

inline constexpr std::string_view kProfileJsonFormat = "Quovex profile";
inline constexpr int kProfileJsonVersion = 1;

// Why a JSON profile file was refused: the line (1-based; 0 when the file as
// a whole is wrong), the field as a path ("profiles[1].keys.Pause.key"; empty
// for a syntax error) and what is wrong.
struct ProfileJsonError {
    int line = 0;
    std::string field;
    std::string message;
    // "line 12, field profiles[1].keys.Pause.key: unknown key name 'Pase'; closest: Pause, ..."
    std::string Text() const;
};

std::string WriteProfileJson(const CompleteProfile& profile, const TextTable& texts);

// The configuration the text holds, or nullopt with `error` filled. Every
// field is checked (names, ranges, the version, the three profiles), and
// unknown fields are refused, so that a typing mistake never passes unseen.
std::optional<CompleteProfile> ReadProfileJson(std::string_view text, const TextTable& texts, ProfileJsonError* error);

}  // namespace quovex
