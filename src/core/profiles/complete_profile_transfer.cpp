/*
 * Gathers the complete configuration from the working profile, the keyboard and the preset files,
 * compares two such records for the question asked before an import, and installs a record back
 * into all three places. The comparison works per on-board profile: key entries are matched slot
 * by slot and named through the layout or the G-key names, lighting blocks by fixed byte ranges,
 * presets by whole-record equality, and macros by id. Installing holds the working profile's lock
 * from the replace until the key view is redrawn, and only after releasing it disables Apply and
 * reloads the lighting panel.
 */
#include "core/profiles/complete_profile_transfer.h"

#include <algorithm>
#include <cstring>

#include "core/base/text_format.h"
#include "core/base/unicode.h"
#include "core/device/access_group.h"
#include "core/device/result_codes.h"
#include "core/keys/keyboard_writer.h"
#include "core/model/assign_type.h"
#include "core/model/key_colour_table.h"
#include "core/model/key_layout.h"
#include "core/model/profile_file.h"
#include "core/profiles/profile_folder.h"
#include "core/profiles/profile_json_format.h"
#include "core/profiles/working_file.h"

namespace quovex {
namespace {

// Reads the three lighting blocks in one access group; nullopt when any read fails.
std::optional<LightingBlocks> ReadLightingBlocks(CommandSet& commands) {
    LightingBlocks blocks{};
    AccessGroup group(commands);
    for (int p = 0; p < kLightingProfiles; ++p) {
        LightingChunk chunk{};
        if (commands.ReadLighting(kLightingBlockSize, LightingAddress(p, 0), chunk) != kResultDone) return std::nullopt;
        // Only the first sizeof(LightingBlock) bytes of the chunk are copied, so each block holds
        // the raw bytes the keyboard returned.
        std::memcpy(&blocks[p], chunk.data(), sizeof(LightingBlock));
    }
    return blocks;
}

void WriteLightingBlocks(CommandSet& commands, const LightingBlocks& blocks) {
    for (int p = 0; p < kLightingProfiles; ++p) {
        // Each profile gets its own access group here, while the read shares one group for all
        // three.
        AccessGroup group(commands);
        const auto* bytes = reinterpret_cast<const uint8_t*>(&blocks[p]);
        // Only profile_json::kWrittenLightingBytes of each block are sent; the keyboard keeps its
        // own values in the bytes after them.
        commands.WriteLighting(LightingAddress(p, 0), {bytes, profile_json::kWrittenLightingBytes});
    }
}

// The selected preset's colours of each profile, sent as the lighting panel
// sends them when a preset is chosen.
void SendSelectedKeyColours(CommandSet& commands, const std::array<ProfilePresets, kLightingProfiles>& presets) {
    // One table serves all profiles: SetColour is keyed by profile p, and Reports(p) is taken
    // right after p's colours are set.
    KeyColourTable table;
    for (int p = 0; p < kLightingProfiles; ++p) {
        // `selected` indexes the preset array directly, so it must lie in 0..kPresetsPerProfile-1.
        const PresetContents& preset = presets[p].presets[static_cast<size_t>(presets[p].selected)];
        // As a chosen preset is applied: the 104 keys and Fn; the G keys' slot is
        // painted only by a base-colour change, and sends black otherwise.
        for (const PresetKeySlot& key : PresetKeySlots()) {
            if (key.slot != kGKeyLightSlot) table.SetColour(p, key.slot, preset.keys[key.slot].colour);
        }
        // The group is opened after the table is filled, so it covers only the sends of this
        // profile.
        AccessGroup group(commands);
        for (const KeyColourReport& report : table.Reports(p)) commands.WriteKeyColours(report.address, report.bytes);
    }
}

// Maps a slot inside one profile block to the name the JSON file uses: the G-key slots of both
// banks are checked first, then the layout keys through their key codes. An empty string means no
// named key owns the slot, and the comparison then counts a change there as an other entry.
std::string KeyNameOfSlot(int index_in_block) {
    for (int bank = 0; bank < 2; ++bank) {
        for (int j = 0; j < kGKeyCount; ++j) {
            if (GKeySlot(j, bank) == index_in_block) return profile_json::GKeyEntryName(j, bank);
        }
    }
    for (const KeyPosition& key : kKeyPositions) {
        if (SlotFromKeyCode(key.code) == index_in_block) return std::string(key.name);
    }
    return {};
}

bool SameString(const StringTable& a, const StringTable& b, int index) {
    const std::u16string* first = a.Get(index);
    const std::u16string* second = b.Get(index);
    // Equal when both strings are absent, or both are present with the same text; one present and
    // one absent counts as different.
    return first == nullptr ? second == nullptr : second != nullptr && *first == *second;
}

// Entries compared without `light` (told apart as lit keys) and without the
// string offsets of program and text entries (set anew by every save).
bool SameAssignment(const KeyEntry& a, const KeyEntry& b) {
    if (a.type != b.type || a.aux != b.aux || a.reserved_12 != b.reserved_12) return false;
    // For types that use a string, `value` is skipped; their text is compared separately through
    // SameString.
    return UsesString(a.type) || a.value == b.value;
}

bool SameMacro(const MacroRecord& a, const MacroRecord& b) {
    // Only the name, repeat count, new mark, action count and each action's delay, key and state
    // take part; any other field of the record is ignored.
    if (MacroName(a) != MacroName(b) || a.repeat_count != b.repeat_count || a.new_mark != b.new_mark ||
        a.action_count != b.action_count)
        return false;
    const auto first = MacroActions(a);
    const auto second = MacroActions(b);
    for (size_t i = 0; i < first.size(); ++i) {
        if (first[i].delay_ms != second[i].delay_ms || first[i].key != second[i].key ||
            first[i].state != second[i].state)
            return false;
    }
    return true;
}

// Appends, in kFields order, the name of each field whose bytes differ. Offsets are byte positions
// in the raw block, so "effect colour" covers offsets 5 to 7 and is listed once, whichever of its
// three bytes changed. The bytes in kOtherLightingBytes share the single entry "other bytes",
// added at most once.
void CompareLighting(const LightingBlock& a, const LightingBlock& b, std::vector<std::string>& fields) {
    struct Field {
        const char* name;
        size_t offset;
        size_t size;
    };
    // clang-format off
    static constexpr Field kFields[] = {
        {"mode", 0, 1},          {"brightness", 1, 1},         {"speed", 2, 1},
        {"direction", 3, 1},     {"multi colour", 4, 1},       {"effect colour", 5, 3},
        {"report rate", 15, 1},  {"swatch", 17, 1},            {"trigger", 19, 1},
        {"stone colour", 25, 3}, {"stone multi colour", 28, 1}, {"ribbon colour", 30, 3},
        {"ribbon multi colour", 33, 1},
    };
    // clang-format on
    const auto* first = reinterpret_cast<const uint8_t*>(&a);
    const auto* second = reinterpret_cast<const uint8_t*>(&b);
    for (const Field& field : kFields) {
        if (std::memcmp(first + field.offset, second + field.offset, field.size) != 0) fields.push_back(field.name);
    }
    for (const int offset : profile_json::kOtherLightingBytes) {
        if (first[offset] != second[offset]) {
            fields.push_back("other bytes");
            break;
        }
    }
}

// Puts ", " only between items: {"a", "b"} gives "a, b", and an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

}  // namespace

// The image, macros and strings are copied under the working profile's lock, and the lock is
// released before the keyboard and the preset files are read.
CompleteProfile GatherCompleteProfile(ProfileServices& services) {
    CompleteProfile profile;
    {
        auto lock = services.working.Lock();
        profile.contents.image = std::make_unique<ProfileImage>(services.working.Image());
        profile.contents.macros = services.working.Macros();
        profile.contents.strings = services.working.Strings();
    }
    // Left empty when any lighting read fails; the comparison then skips lighting, and installing
    // leaves the keyboard's lighting alone.
    profile.lighting = ReadLightingBlocks(services.commands);
    PresetFiles files(services.paths.profile_folder);
    std::array<ProfilePresets, kLightingProfiles> presets;
    for (int p = 0; p < kLightingProfiles; ++p) presets[p] = ReadProfilePresets(files, p);
    // Presets are always filled here, so a gathered record never lacks them.
    profile.presets = presets;
    return profile;
}

bool ProfileChanges::Any() const {
    // A change of the selected preset counts on its own, even when every list is empty.
    return !keys.empty() || !lit_keys.empty() || !lighting.empty() || !colour_presets.empty() || selected_preset;
}

bool ImportChanges::Any() const {
    // Any macro change or other-entry change is enough; otherwise each profile is asked in turn.
    if (!macros.empty() || other_entries) return true;
    for (const ProfileChanges& profile : profiles) {
        if (profile.Any()) return true;
    }
    return false;
}

std::vector<std::string> ImportChanges::Lines(const TextTable& texts) const {
    std::vector<std::string> lines;
    std::vector<std::string> macro_parts;
    for (const MacroChange& change : macros) {
        switch (change.kind) {
            case MacroChange::Kind::kAdded:
                macro_parts.push_back(texts.Text("IMPORT_CHANGE_ADDED") + " " + change.name);
                break;
            case MacroChange::Kind::kRemoved:
                macro_parts.push_back(texts.Text("IMPORT_CHANGE_REMOVED") + " " + change.name);
                break;
            case MacroChange::Kind::kChanged:
                macro_parts.push_back(texts.Text("IMPORT_CHANGE_CHANGED") + " " + change.name);
                break;
            case MacroChange::Kind::kOrder: macro_parts.push_back(texts.Text("IMPORT_CHANGE_ORDER")); break;
        }
    }
    const std::string none = texts.Text("IMPORT_CHANGE_NONE");
    // The macro line always comes first and uses IMPORT_CHANGE_NONE when there is no macro change;
    // FormatText fills its placeholder with the parts joined by ", ".
    lines.push_back(FormatText(texts.Text("IMPORT_CHANGE_MACROS"), macro_parts.empty() ? none : Joined(macro_parts)));
    for (size_t p = 0; p < profiles.size(); ++p) {
        const ProfileChanges& changes = profiles[p];
        std::vector<std::string> parts;
        // An empty list adds nothing, so the calls below fix the order of the parts on the line.
        auto part = [&](std::string_view key, const std::vector<std::string>& items) {
            if (!items.empty()) parts.push_back(texts.Text(key) + " " + Joined(items));
        };
        part("IMPORT_CHANGE_KEYS", changes.keys);
        part("IMPORT_CHANGE_LIGHT_FLAGS", changes.lit_keys);
        part("IMPORT_CHANGE_LIGHTING", changes.lighting);
        part("IMPORT_CHANGE_COLOURS", changes.colour_presets);
        if (changes.selected_preset) parts.push_back(texts.Text("IMPORT_CHANGE_SELECTED_PRESET"));
        // Profiles are numbered from 1 in the text, so index 0 prints as profile 1.
        std::string line = FormatText(texts.Text("IMPORT_CHANGE_PROFILE"), static_cast<int64_t>(p + 1)) + " ";
        if (parts.empty()) {
            line += none;
        } else {
            // Parts are separated by "; ", while items inside one part are separated by ", ".
            for (size_t i = 0; i < parts.size(); ++i) line += (i == 0 ? "" : "; ") + parts[i];
        }
        lines.push_back(line);
    }
    // Other-entry changes get one last line that does not say which entries changed.
    if (other_entries) lines.push_back(texts.Text("IMPORT_CHANGE_OTHER"));
    return lines;
}

ImportChanges CompareCompleteProfiles(const CompleteProfile& now, const CompleteProfile& incoming) {
    ImportChanges changes;
    // Both records must carry an image, since each is dereferenced without a check.
    const ProfileImage& a = *now.contents.image;
    const ProfileImage& b = *incoming.contents.image;
    for (int p = 0; p < kProfileBlocksInUse; ++p) {
        ProfileChanges& profile = changes.profiles[p];
        for (int index_in_block = 0; index_in_block < kEntriesPerProfileBlock; ++index_in_block) {
            const int index = EntryIndex(p, index_in_block);
            // A changed assignment on an unnamed slot sets other_entries instead of naming a key.
            const std::string name = KeyNameOfSlot(index_in_block);
            const bool same = SameAssignment(a.entries[index], b.entries[index]) &&
                              SameString(now.contents.strings, incoming.contents.strings, index);
            if (!same && !name.empty()) profile.keys.push_back(name);
            if (!same && name.empty()) changes.other_entries = true;
            // Light flags are compared as on or off, so two different non-zero values count as the
            // same.
            const bool light_differs = (a.entries[index].light != 0) != (b.entries[index].light != 0);
            // Only the first kLayoutKeyCount slots of a block are checked for light changes, named
            // by kKeyPositions at the same index.
            if (index_in_block < kLayoutKeyCount && light_differs)
                profile.lit_keys.push_back(std::string(kKeyPositions[index_in_block].name));
        }
        // Lighting is compared only when both records carry it, so an unread keyboard shows no
        // lighting change.
        if (now.lighting && incoming.lighting)
            CompareLighting((*now.lighting)[p], (*incoming.lighting)[p], profile.lighting);
        if (now.presets && incoming.presets) {
            const ProfilePresets& old_presets = (*now.presets)[p];
            const ProfilePresets& new_presets = (*incoming.presets)[p];
            // Presets are compared whole, so a difference in the name, the tools or any key colour
            // lists the preset once, by its number from 1 and the incoming name.
            profile.selected_preset = old_presets.selected != new_presets.selected;
            for (int preset = 0; preset < kPresetsPerProfile; ++preset) {
                if (!(old_presets.presets[preset] == new_presets.presets[preset]))
                    profile.colour_presets.push_back("preset " + std::to_string(preset + 1) + " (" +
                                                     new_presets.presets[preset].name + ")");
            }
        }
    }
    // Entries after the profile blocks in use are compared with the full operator==, so unlike key
    // slots their light flag and value count too.
    for (int index = kProfileBlocksInUse * kEntriesPerProfileBlock; index < kKeyEntryCount; ++index) {
        if (!(a.entries[index] == b.entries[index]) ||
            !SameString(now.contents.strings, incoming.contents.strings, index))
            changes.other_entries = true;
    }
    if (a.device != b.device) changes.other_entries = true;
    // Macros by id: a key names a macro by its id.
    for (const MacroRecord& old_macro : now.contents.macros) {
        const auto found = std::find_if(incoming.contents.macros.begin(), incoming.contents.macros.end(),
                                        [&](const MacroRecord& m) { return m.id == old_macro.id; });
        // A removed macro is named by its old name, a changed one by its incoming name.
        const std::string name = Utf16ToUtf8(MacroName(old_macro));
        if (found == incoming.contents.macros.end()) {
            changes.macros.push_back({ImportChanges::MacroChange::Kind::kRemoved, name});
        } else if (!SameMacro(old_macro, *found)) {
            changes.macros.push_back({ImportChanges::MacroChange::Kind::kChanged, Utf16ToUtf8(MacroName(*found))});
        }
    }
    for (const MacroRecord& new_macro : incoming.contents.macros) {
        const bool known = std::any_of(now.contents.macros.begin(), now.contents.macros.end(),
                                       [&](const MacroRecord& m) { return m.id == new_macro.id; });
        if (!known)
            changes.macros.push_back({ImportChanges::MacroChange::Kind::kAdded, Utf16ToUtf8(MacroName(new_macro))});
    }
    // The order of the macros is their place in the keyboard's macro memory.
    if (changes.macros.empty() && now.contents.macros.size() == incoming.contents.macros.size()) {
        // Order is checked only when no macro was added, removed or changed and the counts match.
        // Then, for example, ids 4, 7 now and 7, 4 incoming give a single kOrder entry.
        for (size_t i = 0; i < now.contents.macros.size(); ++i) {
            if (now.contents.macros[i].id != incoming.contents.macros[i].id) {
                changes.macros.push_back({ImportChanges::MacroChange::Kind::kOrder, {}});
                break;
            }
        }
    }
    return changes;
}

// `incoming` is taken by value so that its contents can be moved into the working profile; after
// the move only its lighting and presets are read.
InstallResult InstallCompleteProfile(ProfileServices& services, CompleteProfile incoming) {
    InstallResult result;
    auto lock = services.working.Lock();
    services.working.Replace(std::move(incoming.contents));
    // The working file's path follows the profile the keyboard was last known to hold; an empty
    // path or a missing file means there is nothing to save.
    const std::filesystem::path working_file = GetProfilePath(services.paths, services.keyboard.CachedProfile());
    std::error_code ec;
    // The error_code overload of exists does not throw; an error reads as a missing file.
    const bool had_working_file = !working_file.empty() && std::filesystem::exists(working_file, ec);
    // Without a working file the file side counts as written; with one, the save must return 1.
    result.files_written = !had_working_file || SaveWorkingProfileIfPresent(services) == 1;
    // Only a return of 1 from MakeWriteCopy counts as the keyboard having accepted the key maps
    // and macros.
    result.keyboard_written = MakeWriteCopy(services.working, services.write_copy, true, services.KeyboardWrite()) == 1;
    // The lighting write affects neither flag of the result.
    if (incoming.lighting) WriteLightingBlocks(services.commands, *incoming.lighting);
    if (incoming.presets) {
        PresetFiles files(services.paths.profile_folder);
        for (int p = 0; p < kLightingProfiles; ++p) {
            // A profile that fails does not stop the others; it clears files_written and is logged
            // by its number from 1.
            if (!WriteProfilePresets(files, p, (*incoming.presets)[p])) {
                result.files_written = false;
                services.log.WriteLine("import: cannot write the colour presets of profile " + std::to_string(p + 1));
            }
        }
        // The key colours come from the incoming record, and they are sent even when some preset
        // files could not be written.
        SendSelectedKeyColours(services.commands, *incoming.presets);
    }
    services.RefreshKeyView();
    // The lock is released before Apply is disabled and the lighting panel reloads, so those steps
    // run without it.
    lock.unlock();
    services.SetApplyEnabled(false);
    services.lighting.ReloadAfterProfileSync(services.keyboard.CachedProfile());
    return result;
}

}  // namespace quovex
