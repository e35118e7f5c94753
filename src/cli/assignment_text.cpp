/*
 * Turns a key entry of the working profile into the words and JSON that quovexctl shows for it.
 * Read looks the entry up by its index, picks its type word and gathers a name, plus a number for
 * macros, media keys and functions; DescribeAssignment and AssignmentJson format that same
 * reading, so both outputs agree. An entry index outside the image makes the `at` lookups throw
 * std::out_of_range.
 */
#include "cli/assignment_text.h"

#include <algorithm>

#include "core/base/unicode.h"
#include "core/keys/shortcut_functions.h"
#include "core/model/assign_type.h"
#include "core/model/key_tables.h"

namespace quovex::cli {
namespace {

// What an entry holds, before it is put in words.
struct Assignment {
    std::string word;            // from kAssignmentWords, or "unknown"
    std::optional<long> number;  // macro id, media or function index
    std::string name;            // key, macro, media or function name; program path; text block
};

std::string StringOf(const WorkingProfile& working, int entry) {
    const std::u16string* text = working.Strings().Get(entry);
    // An entry with no stored string gives an empty name, which DescribeAssignment then leaves
    // out.
    return text != nullptr ? Utf16ToUtf8(*text) : std::string();
}

Assignment Read(const WorkingProfile& working, int entry, const TextTable& texts) {
    const KeyEntry& key = working.Image().entries.at(static_cast<size_t>(entry));
    // A type number past the table has no word; its raw value goes into `number`, but both callers
    // test for "unknown" first and print the type and value themselves.
    if (key.type >= kAssignmentWords.size()) return {"unknown", key.value, {}};
    Assignment assignment{std::string(kAssignmentWords[key.type]), std::nullopt, {}};
    switch (key.type) {
        case ASSIGN_KEY: assignment.name = KeyName(static_cast<KeyCode>(key.value), texts); break;
        case ASSIGN_PROGRAM:
        case ASSIGN_TEXT: assignment.name = StringOf(working, entry); break;
        case ASSIGN_MACRO:
            assignment.number = key.value;
            assignment.name = MacroNameOfId(working, key.value);
            break;
        case ASSIGN_MEDIA:
            assignment.number = key.value;
            assignment.name = MediaName(static_cast<int>(key.value), texts);
            break;
        case ASSIGN_FUNCTION:
            assignment.number = key.value;
            assignment.name = ShortcutFunctionName(static_cast<int>(key.value), texts);
            break;
        default: break;
    }
    return assignment;
}

}  // namespace

std::string MacroNameOfId(const WorkingProfile& working, uint32_t id) {
    const auto& macros = working.Macros();
    // The projection widens each record's id to uint32_t so it compares with `id` as the same
    // type; the first macro with that id is taken.
    const auto found = std::ranges::find(macros, id, [](const MacroRecord& macro) { return uint32_t{macro.id}; });
    return found != macros.end() ? Utf16ToUtf8(MacroName(*found)) : std::string();
}

std::string MediaName(int index, const TextTable& texts) {
    // An index out of range gives an empty name, which DescribeAssignment shows as 'no such one'
    // and AssignmentJson as null.
    if (index < 0 || index >= kMediaKeyCount) return {};
    return texts.Text(kMediaKeys[static_cast<size_t>(index)].name_text_key);
}

std::string DescribeAssignment(const WorkingProfile& working, int entry, const TextTable& texts) {
    const KeyEntry& key = working.Image().entries.at(static_cast<size_t>(entry));
    const Assignment assignment = Read(working, entry, texts);
    // Without this test an unknown type would print as 'unknown 7 (no such one)', because Read
    // puts its value in `number`.
    if (assignment.word == "unknown") {
        return "unknown (type " + std::to_string(key.type) + ", value " + std::to_string(key.value) + ")";
    }
    std::string text = assignment.word;
    if (assignment.number) {
        text += " " + std::to_string(*assignment.number);
        // A numbered type always shows its name in brackets: 'macro 3 (Copy line)', or 'macro 9
        // (no such one)' when no macro has id 9.
        text += " (" + (assignment.name.empty() ? std::string("no such one") : assignment.name) + ")";
    } else if (!assignment.name.empty()) {
        text += " " + assignment.name;
    }
    return text;
}

nlohmann::ordered_json AssignmentJson(const WorkingProfile& working, int entry, const TextTable& texts) {
    const KeyEntry& key = working.Image().entries.at(static_cast<size_t>(entry));
    const Assignment assignment = Read(working, entry, texts);
    nlohmann::ordered_json json;
    json["type"] = assignment.word;
    const auto name_or_null = [&]() {
        // An empty name becomes JSON null rather than "", so a missing macro reads as {"id": 9,
        // "name": null}.
        return assignment.name.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(assignment.name);
    };
    switch (key.type) {
        case ASSIGN_KEY:
            json["key"] = assignment.name;
            json["code"] = key.value;
            break;
        case ASSIGN_PROGRAM: json["path"] = assignment.name; break;
        case ASSIGN_TEXT: json["text"] = assignment.name; break;
        case ASSIGN_MACRO:
            json["id"] = key.value;
            json["name"] = name_or_null();
            break;
        case ASSIGN_MEDIA:
        case ASSIGN_FUNCTION:
            json["index"] = key.value;
            json["name"] = name_or_null();
            break;
        default:
            // Default, disabled and stop-macro entries carry only their type; a type outside the
            // table also gets its raw number and value.
            if (assignment.word == "unknown") {
                json["type_number"] = key.type;
                json["value"] = key.value;
            }
            break;
    }
    return json;
}

}  // namespace quovex::cli
