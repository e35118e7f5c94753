// The JSON profile file's reader: every field is checked and a refused file
// names the line and the field. It builds a new configuration and touches
// nothing else, so a refused file changes nothing.
#include <algorithm>
#include <cstring>
#include <set>

#include "core/base/json_text.h"
#include "core/base/unicode.h"
#include "core/keys/key_names.h"
#include "core/model/assign_type.h"
#include "core/model/key_layout.h"
#include "core/model/key_tables.h"
#include "core/profiles/profile_json.h"
#include "core/profiles/profile_json_format.h"

namespace quovex {
namespace {

using namespace profile_json;
using Kind = JsonValue::Kind;

// Carries a refusal from wherever a check fails up to ReadProfileJson, which catches it, so every
// helper can return plain values instead of passing errors back.
struct Refusal {
    ProfileJsonError error;
};

// Takes the line from the value being checked, so the message points at that value; checks about a
// member's name throw with the member's own line instead.
[[noreturn]] void Refuse(const JsonValue& value, const std::string& field, std::string message) {
    throw Refusal{{value.line, field, std::move(message)}};
}

// A name that is empty or holds a space, dot, bracket or quote goes through QuoteJson, so "lit
// keys" is quoted in a path while Pause stays bare, and the dots between parts stay unambiguous.
std::string Member(const std::string& path, std::string_view name) {
    const bool plain = !name.empty() && name.find_first_of(" .[]\"") == std::string_view::npos;
    const std::string part = plain ? std::string(name) : QuoteJson(name);
    return path.empty() ? part : path + "." + part;
}

std::string Item(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

// An object's members checked against the names it may have; the ones it must
// have are looked up with Required.
class Fields {
public:
    // Refuses at construction, before any member is read: a value that is not an object, a member
    // name outside allowed, or a name given twice. Later Find calls therefore see at most one
    // member per name.
    Fields(const JsonValue& value, std::string path, std::initializer_list<std::string_view> allowed)
        : value_(value), path_(std::move(path)) {
        if (value.kind != Kind::kObject) Refuse(value, path_, "an object was expected");
        std::set<std::string_view> seen;
        for (const JsonMember& member : value.members) {
            if (std::find(allowed.begin(), allowed.end(), member.name) == allowed.end())
                throw Refusal{{member.line, Member(path_, member.name), "unknown field"}};
            if (!seen.insert(member.name).second)
                throw Refusal{{member.line, Member(path_, member.name), "this field is given twice"}};
        }
    }
    const JsonValue* Optional(std::string_view name) const { return value_.Find(name); }
    // A missing field is reported on the enclosing object's line and path, since there is no
    // member to point at.
    const JsonValue& Required(std::string_view name) const {
        const JsonValue* found = value_.Find(name);
        if (found == nullptr) Refuse(value_, path_, "the field \"" + std::string(name) + "\" is missing");
        return *found;
    }
    std::string Path(std::string_view name) const { return Member(path_, name); }

private:
    const JsonValue& value_;
    std::string path_;
};

// Refuse never returns, so no final return is needed; the message names the bounds, e.g. "a whole
// number from 1 to 255 was expected".
int64_t Integer(const JsonValue& value, const std::string& field, int64_t minimum, int64_t maximum) {
    if (const auto number = value.Integer(minimum, maximum)) return *number;
    Refuse(value, field,
           "a whole number from " + std::to_string(minimum) + " to " + std::to_string(maximum) + " was expected");
}

const std::string& Text(const JsonValue& value, const std::string& field) {
    if (value.kind != Kind::kString) Refuse(value, field, "a string was expected");
    return value.text;
}

// A value that is not a string fails inside Text with its own message before ParseRgb is tried.
Rgb Colour(const JsonValue& value, const std::string& field) {
    if (const auto colour = ParseRgb(Text(value, field))) return *colour;
    Refuse(value, field, "a colour of six hexadecimal digits (RRGGBB) was expected");
}

uint8_t Byte(const JsonValue& value, const std::string& field) {
    return static_cast<uint8_t>(Integer(value, field, 0, 255));
}

// Holds pointers into the configuration that Read is building; every helper writes through image_
// and strings_.
class Reader {
public:
    explicit Reader(const TextTable& texts) : texts_(texts) {}

    // Format, version and device are checked before anything is built, so a file of another kind
    // is refused on those fields rather than on some later mismatch.
    CompleteProfile Read(const JsonValue& root) {
        Fields fields(root, "", {"format", "version", "device", "device block", "macros", "profiles", "other entries"});
        const JsonValue& format = fields.Required("format");
        if (Text(format, "format") != kProfileJsonFormat)
            Refuse(format, "format",
                   "this is not a Quovex profile file (\"" + std::string(kProfileJsonFormat) + "\" was expected)");
        const JsonValue& version = fields.Required("version");
        if (version.Integer(kProfileJsonVersion, kProfileJsonVersion) == std::nullopt)
            Refuse(version, "version",
                   "version " + version.text + " is not known; this program reads version " +
                       std::to_string(kProfileJsonVersion));
        Device(fields.Required("device"));

        CompleteProfile profile;
        // Starts from a default image and resets every entry of the blocks in use to BaseEntry, so
        // a key the file does not list ends up unassigned, with only its G-key id in aux.
        profile.contents.image = MakeDefaultImage(0);
        image_ = profile.contents.image.get();
        strings_ = &profile.contents.strings;
        for (int index = 0; index < kProfileBlocksInUse * kEntriesPerProfileBlock; ++index)
            image_->entries[static_cast<size_t>(index)] = BaseEntry(index % kEntriesPerProfileBlock);
        // The device block is optional; without it the default image's device bytes remain.
        if (const JsonValue* block = fields.Optional("device block")) {
            const auto bytes = ParseHexBytes(Text(*block, "device block"), sizeof(DeviceBlock));
            if (!bytes) Refuse(*block, "device block", "32 bytes as hexadecimal pairs were expected");
            std::copy(bytes->begin(), bytes->end(), image_->device.begin());
        }
        profile.contents.macros = Macros(fields.Required("macros"));

        const JsonValue& profiles = fields.Required("profiles");
        // Exactly three items are required, and item p must carry profile number p + 1, so the
        // array's order decides which block each item fills.
        if (profiles.kind != Kind::kArray || profiles.items.size() != kProfileBlocksInUse)
            Refuse(profiles, "profiles", "an array of the three on-board profiles was expected");
        // Lighting and presets are gathered in locals and set on the result only when all three
        // profiles had them; a mix is refused, and none at all leaves those optional fields empty.
        LightingBlocks lighting{};
        std::array<ProfilePresets, kLightingProfiles> presets{};
        int with_lighting = 0;
        int with_presets = 0;
        for (int p = 0; p < kProfileBlocksInUse; ++p) {
            Profile(profiles.items[p], p, lighting[p], presets[p], with_lighting, with_presets);
        }
        if (with_lighting != 0 && with_lighting != kProfileBlocksInUse)
            Refuse(profiles, "profiles", "either every profile has \"lighting\" or none has");
        if (with_presets != 0 && with_presets != kProfileBlocksInUse)
            Refuse(profiles, "profiles", "either every profile has \"presets\" or none has");
        if (with_lighting != 0) profile.lighting = lighting;
        if (with_presets != 0) profile.presets = presets;
        // Other entries come last, so their raw bytes overwrite whatever keys or lit keys wrote to
        // the same entry.
        if (const JsonValue* others = fields.Optional("other entries")) OtherEntries(*others);
        return profile;
    }

private:
    // Vendor and product must equal the expected texts exactly as strings, so "0c45" in lower case
    // is refused.
    void Device(const JsonValue& device) {
        Fields fields(device, "device", {"vendor", "product"});
        for (const auto& [name, expected] :
             {std::pair<std::string_view, std::string_view>{"vendor", "0C45"}, {"product", "5004"}}) {
            const JsonValue& value = fields.Required(name);
            if (Text(value, fields.Path(name)) != expected)
                Refuse(value, fields.Path(name),
                       "this file is for another keyboard (" + std::string(expected) + " was expected)");
        }
    }

    // A "0x..." text is taken as a raw key code before any name lookup, so codes without names
    // read back as KeyCodeText writes them; an unknown name is refused with KeyNameError's text.
    KeyCode KeyOf(const JsonValue& value, const std::string& field, KeySet set) {
        const std::string& name = Text(value, field);
        if (const auto code = ParseKeyCodeText(name)) return *code;
        const KeyCode code = LookupKeyName(name, set, texts_);
        if (code == kNoKey) Refuse(value, field, KeyNameError(name, set, texts_));
        return code;
    }

    // Ids run from 1 to kMaxMacros and must be unique, and the list is capped at kMaxMacros, so a
    // full list uses each id exactly once.
    std::vector<MacroRecord> Macros(const JsonValue& list) {
        if (list.kind != Kind::kArray) Refuse(list, "macros", "an array was expected");
        if (list.items.size() > kMaxMacros) Refuse(list, "macros", "more than 100 macros");
        std::vector<MacroRecord> macros;
        std::set<int64_t> ids;
        for (size_t i = 0; i < list.items.size(); ++i) {
            const std::string path = Item("macros", i);
            Fields fields(list.items[i], path, {"id", "name", "repeat", "new", "actions"});
            MacroRecord& record = macros.emplace_back();
            record = MacroRecord{};
            const JsonValue& id = fields.Required("id");
            record.id = static_cast<uint16_t>(Integer(id, fields.Path("id"), 1, kMaxMacros));
            if (!ids.insert(record.id).second) Refuse(id, fields.Path("id"), "another macro has this id");
            const JsonValue& name = fields.Required("name");
            // The length is counted in UTF-16 units, the form SetMacroName takes, so a character
            // outside the basic plane counts twice; an embedded NUL is refused.
            const std::u16string name16 = Utf8ToUtf16(Text(name, fields.Path("name")));
            if (name16.size() > kMaxMacroNameCharacters || name16.find(u'\0') != std::u16string::npos)
                Refuse(name, fields.Path("name"), "a name of at most 249 characters was expected");
            SetMacroName(record, name16);
            record.repeat_count = static_cast<uint8_t>(
                Integer(fields.Required("repeat"), fields.Path("repeat"), kMinRepeatCount, kMaxRepeatCount));
            if (const JsonValue* mark = fields.Optional("new"))
                record.new_mark = static_cast<uint16_t>(Integer(*mark, fields.Path("new"), 0, 0xFFFF));
            const JsonValue& actions = fields.Required("actions");
            if (actions.kind != Kind::kArray) Refuse(actions, fields.Path("actions"), "an array was expected");
            if (actions.items.size() > kMaxMacroActions)
                Refuse(actions, fields.Path("actions"), "more than 2000 actions");
            // action_count is the array's length, and the cap above keeps the index a below
            // kMaxMacroActions.
            record.action_count = static_cast<uint16_t>(actions.items.size());
            for (size_t a = 0; a < actions.items.size(); ++a) {
                const std::string action_path = Item(fields.Path("actions"), a);
                Fields action_fields(actions.items[a], action_path, {"key", "state", "delay"});
                MacroAction& action = record.actions[a];
                action.key = KeyOf(action_fields.Required("key"), action_fields.Path("key"), KeySet::kNamedKeys);
                const JsonValue& state = action_fields.Required("state");
                // state takes the words "press" and "release" or any number from 0 to 0xFFFF, so a
                // state without a word still reads back; any other kind of value is refused.
                if (state.kind == Kind::kString && state.text == "press") {
                    action.state = kMacroPress;
                } else if (state.kind == Kind::kString && state.text == "release") {
                    action.state = kMacroRelease;
                } else if (state.kind == Kind::kNumber) {
                    action.state = static_cast<uint16_t>(Integer(state, action_fields.Path("state"), 0, 0xFFFF));
                } else {
                    Refuse(state, action_fields.Path("state"), "\"press\" or \"release\" was expected");
                }
                action.delay_ms = static_cast<uint32_t>(
                    Integer(action_fields.Required("delay"), action_fields.Path("delay"), 0, kMaxMacroDelayMs));
            }
        }
        return macros;
    }

    // The entry index inside a block that a key name of "keys" stands for.
    int SlotOfKeyName(const JsonMember& member, const std::string& field) {
        // G-key entry names are matched before any layout lookup: "G3 bank B" matches at j 2, bank
        // 1 and gives GKeySlot(2, 1); other names go through LookupKeyName and SlotFromKeyCode.
        for (int bank = 0; bank < 2; ++bank) {
            for (int j = 0; j < kGKeyCount; ++j) {
                if (member.name == GKeyEntryName(j, bank)) return GKeySlot(j, bank);
            }
        }
        const KeyCode code = LookupKeyName(member.name, KeySet::kLayoutKeys, texts_);
        if (code == kNoKey) throw Refusal{{member.line, field, KeyNameError(member.name, KeySet::kLayoutKeys, texts_)}};
        return SlotFromKeyCode(code);
    }

    // The type word's position in kTypeWords is the stored type number, e.g. "macro" gives 4;
    // value is cleared first, so types without a field, such as "disabled", store 0.
    void Assignment(const JsonValue& value, const std::string& path, int index) {
        Fields fields(value, path, {"type", "key", "macro", "media", "function", "program", "text", "aux"});
        const JsonValue& type_value = fields.Required("type");
        const std::string& word = Text(type_value, fields.Path("type"));
        const auto found = std::find(kTypeWords.begin(), kTypeWords.end(), word);
        if (found == kTypeWords.end()) Refuse(type_value, fields.Path("type"), "unknown type '" + word + "'");
        KeyEntry& entry = image_->entries[static_cast<size_t>(index)];
        entry.type = static_cast<uint16_t>(found - kTypeWords.begin());
        entry.value = 0;
        // Only the field of the type is taken; another one is a mistake.
        for (const std::string_view other : {"key", "macro", "media", "function", "program", "text"}) {
            const bool belongs = other == word;
            if (!belongs && fields.Optional(other) != nullptr)
                Refuse(*fields.Optional(other), fields.Path(other), "a '" + word + "' assignment has no such field");
        }
        switch (entry.type) {
            case ASSIGN_KEY: entry.value = KeyOf(fields.Required("key"), fields.Path("key"), KeySet::kNamedKeys); break;
            case ASSIGN_MACRO:
                entry.value =
                    static_cast<uint32_t>(Integer(fields.Required("macro"), fields.Path("macro"), 1, kMaxMacros));
                break;
            case ASSIGN_MEDIA:
                entry.value = static_cast<uint32_t>(
                    Integer(fields.Required("media"), fields.Path("media"), 0, kMediaKeyCount - 1));
                break;
            case ASSIGN_FUNCTION:
                entry.value =
                    static_cast<uint32_t>(Integer(fields.Required("function"), fields.Path("function"), 0, 10));
                break;
            case ASSIGN_PROGRAM:
            // For program and text the string is optional; without it no string is set for this
            // index.
            case ASSIGN_TEXT:
                if (const JsonValue* text = fields.Optional(word)) SetString(*text, fields.Path(word), index);
                break;
            default: break;
        }
        // aux overrides the G-key id that BaseEntry put there; when aux is absent that id, or
        // zero, remains.
        if (const JsonValue* aux = fields.Optional("aux"))
            entry.aux = static_cast<uint16_t>(Integer(*aux, fields.Path("aux"), 0, 0xFFFF));
    }

    // Converts to UTF-16 and refuses NULs; the string table decides the length limit, and its
    // refusal is reported on this value.
    void SetString(const JsonValue& value, const std::string& field, int index) {
        const std::u16string text = Utf8ToUtf16(Text(value, field));
        if (text.find(u'\0') != std::u16string::npos)
            Refuse(value, field, "a string without NUL characters was expected");
        if (!strings_->Set(index, text)) Refuse(value, field, "the strings are too long");
    }

    void Profile(const JsonValue& value, int p, LightingBlock& lighting, ProfilePresets& presets, int& with_lighting,
                 int& with_presets) {
        const std::string path = Item("profiles", static_cast<size_t>(p));
        Fields fields(value, path, {"profile", "keys", "lit keys", "lighting", "presets"});
        const JsonValue& number = fields.Required("profile");
        // Item p must say p + 1, because the file numbers profiles from 1 while blocks count from
        // 0.
        if (number.Integer(p + 1, p + 1) == std::nullopt)
            Refuse(number, fields.Path("profile"), "profile " + std::to_string(p + 1) + " was expected here");
        if (const JsonValue* keys = fields.Optional("keys")) {
            if (keys->kind != Kind::kObject) Refuse(*keys, fields.Path("keys"), "an object was expected");
            // Duplicates are found by slot, not by name, so two different names reaching the same
            // slot are refused as well.
            std::set<int> slots;
            for (const JsonMember& member : keys->members) {
                const std::string key_path = Member(fields.Path("keys"), member.name);
                const int slot = SlotOfKeyName(member, key_path);
                if (!slots.insert(slot).second) throw Refusal{{member.line, key_path, "this key is given twice"}};
                Assignment(*member.value, key_path, EntryIndex(p, slot));
            }
        }
        // Lit keys only set the light flag on the entry whose index in the block is the key's
        // position in kKeyPositions; a name given twice just sets the flag again.
        if (const JsonValue* lit = fields.Optional("lit keys")) {
            if (lit->kind != Kind::kArray) Refuse(*lit, fields.Path("lit keys"), "an array of key names was expected");
            for (size_t i = 0; i < lit->items.size(); ++i) {
                const std::string item_path = Item(fields.Path("lit keys"), i);
                const std::string& name = Text(lit->items[i], item_path);
                const KeyCode code = LookupKeyName(name, KeySet::kLayoutKeys, texts_);
                if (code == kNoKey) Refuse(lit->items[i], item_path, KeyNameError(name, KeySet::kLayoutKeys, texts_));
                const auto position = std::find_if(kKeyPositions.begin(), kKeyPositions.end(),
                                                   [code](const KeyPosition& key) { return key.code == code; });
                image_->entries[static_cast<size_t>(EntryIndex(p, static_cast<int>(position - kKeyPositions.begin())))]
                    .light = 1;
            }
        }
        if (const JsonValue* block = fields.Optional("lighting")) {
            Lighting(*block, fields.Path("lighting"), lighting);
            // The counters let Read check the all-or-none rule across the three profiles.
            ++with_lighting;
        }
        if (const JsonValue* list = fields.Optional("presets")) {
            Presets(*list, fields.Path("presets"), presets);
            ++with_presets;
        }
    }

    void Lighting(const JsonValue& value, const std::string& path, LightingBlock& block) {
        Fields fields(
            value, path,
            {"mode", "brightness", "speed", "direction", "multi colour", "effect colour", "report rate", "swatch",
             "trigger", "stone colour", "stone multi colour", "ribbon colour", "ribbon multi colour", "other bytes"});
        // The block is zeroed first, so bytes that are neither named nor in kOtherLightingBytes,
        // from 35 on, read as zero.
        block = LightingBlock{};
        auto byte = [&](std::string_view name) { return Byte(fields.Required(name), fields.Path(name)); };
        auto colour = [&](std::string_view name, uint8_t(&out)[3]) {
            const Rgb rgb = Colour(fields.Required(name), fields.Path(name));
            out[0] = rgb.red;
            out[1] = rgb.green;
            out[2] = rgb.blue;
        };
        block.mode = byte("mode");
        block.brightness =
            static_cast<uint8_t>(Integer(fields.Required("brightness"), fields.Path("brightness"), 0, 4));
        block.speed = static_cast<uint8_t>(Integer(fields.Required("speed"), fields.Path("speed"), 0, 4));
        const JsonValue& direction = fields.Required("direction");
        // direction is a word for the two known values and a number otherwise; a number goes
        // through byte(), so it must be 0..255.
        if (direction.kind == Kind::kString && direction.text == "first") {
            block.direction = kDirectionFirst;
        } else if (direction.kind == Kind::kString && direction.text == "second") {
            block.direction = kDirectionSecond;
        } else if (direction.kind == Kind::kNumber) {
            block.direction = byte("direction");
        } else {
            Refuse(direction, fields.Path("direction"), "\"first\" or \"second\" was expected");
        }
        block.multi_colour = byte("multi colour");
        colour("effect colour", block.effect_colour);
        block.report_rate = byte("report rate");
        block.swatch = byte("swatch");
        block.trigger_kind = byte("trigger");
        colour("stone colour", block.stone_colour);
        block.stone_multi_colour = byte("stone multi colour");
        colour("ribbon colour", block.ribbon_colour);
        block.ribbon_multi_colour = byte("ribbon multi colour");
        const JsonValue& other = fields.Required("other bytes");
        const auto bytes = ParseHexBytes(Text(other, fields.Path("other bytes")), kOtherLightingBytes.size());
        if (!bytes) Refuse(other, fields.Path("other bytes"), "16 bytes as hexadecimal pairs were expected");
        // The sixteen other bytes go back at the offsets kOtherLightingBytes lists, in that order,
        // through a byte view of the block: the first pair lands at byte 8, the last at byte 34.
        auto* raw = reinterpret_cast<uint8_t*>(&block);
        for (size_t i = 0; i < kOtherLightingBytes.size(); ++i) raw[kOtherLightingBytes[i]] = (*bytes)[i];
    }

    void Presets(const JsonValue& value, const std::string& path, ProfilePresets& presets) {
        Fields fields(value, path, {"selected", "list"});
        // selected indexes into the list, hence 0..kPresetsPerProfile-1.
        presets.selected =
            static_cast<int>(Integer(fields.Required("selected"), fields.Path("selected"), 0, kPresetsPerProfile - 1));
        const JsonValue& list = fields.Required("list");
        if (list.kind != Kind::kArray || list.items.size() != kPresetsPerProfile)
            Refuse(list, fields.Path("list"), "an array of the ten presets was expected");
        for (size_t i = 0; i < list.items.size(); ++i) {
            const std::string preset_path = Item(fields.Path("list"), i);
            Fields preset_fields(list.items[i], preset_path, {"name", "tool", "base colour", "paint colour", "keys"});
            PresetContents& preset = presets.presets[i];
            const JsonValue& name = preset_fields.Required("name");
            preset.name = Text(name, preset_fields.Path("name"));
            // The name is counted in UTF-8 characters, not bytes, and a line break is refused so
            // the name stays one line.
            if (Utf8CharacterCount(preset.name) > kPresetNameMaxCharacters ||
                preset.name.find_first_of("\r\n") != std::string::npos)
                Refuse(name, preset_fields.Path("name"), "a name of one line and at most 259 characters was expected");
            preset.tools.tool = static_cast<int>(
                Integer(preset_fields.Required("tool"), preset_fields.Path("tool"), kToolPaintColour, kToolBaseColour));
            preset.tools.base_colour = Colour(preset_fields.Required("base colour"), preset_fields.Path("base colour"));
            preset.tools.paint_colour =
                Colour(preset_fields.Required("paint colour"), preset_fields.Path("paint colour"));
            // Every key starts at kDefaultKeyColour, so a key the file leaves out gets that
            // colour.
            preset.keys.fill(kDefaultKeyColour);
            const JsonValue& keys = preset_fields.Required("keys");
            if (keys.kind != Kind::kObject) Refuse(keys, preset_fields.Path("keys"), "an object was expected");
            const auto slots = PresetKeySlots();
            for (const JsonMember& member : keys.members) {
                const std::string key_path = Member(preset_fields.Path("keys"), member.name);
                int slot = -1;
                // Slot names from PresetKeySlots are tried first, then layout key names mapped to
                // their light_slot; neither loop stops early, so when a name matches more than
                // once the last match wins.
                for (const PresetKeySlot& key : slots) {
                    if (key.name == member.name) slot = key.slot;
                }
                if (slot < 0) {
                    const KeyCode code = LookupKeyName(member.name, KeySet::kLayoutKeys, texts_);
                    if (code == kNoKey)
                        throw Refusal{{member.line, key_path, KeyNameError(member.name, KeySet::kLayoutKeys, texts_)}};
                    for (const KeyPosition& key : kKeyPositions) {
                        if (key.code == code) slot = key.light_slot;
                    }
                }
                std::string_view text = Text(*member.value, key_path);
                // "FF0000 base" gives red with follows set and "FF0000" gives red with follows
                // clear; the suffix is cut before ParseRgb, so the six digits are checked the same
                // way in both.
                const bool follows = text.ends_with(kFollowsBaseSuffix);
                if (follows) text.remove_suffix(kFollowsBaseSuffix.size());
                const auto rgb = ParseRgb(text);
                if (!rgb) Refuse(*member.value, key_path, "a colour \"RRGGBB\" or \"RRGGBB base\" was expected");
                preset.keys[static_cast<size_t>(slot)] = {*rgb, follows};
            }
        }
    }

    void OtherEntries(const JsonValue& value) {
        if (value.kind != Kind::kObject) Refuse(value, "other entries", "an object was expected");
        std::set<int64_t> seen;
        for (const JsonMember& member : value.members) {
            const std::string path = Member("other entries", member.name);
            // The member name is parsed by wrapping it in a temporary number value, so the same
            // Integer rules apply as for numbers in the file; e.g. "300" gives entry 300.
            JsonValue number;
            number.kind = Kind::kNumber;
            number.text = member.name;
            const auto index = number.Integer(0, kKeyEntryCount - 1);
            if (!index) throw Refusal{{member.line, path, "an entry number from 0 to 2047 was expected"}};
            if (!seen.insert(*index).second) throw Refusal{{member.line, path, "this entry is given twice"}};
            Fields fields(*member.value, path, {"bytes", "string"});
            const JsonValue& bytes_value = fields.Required("bytes");
            const auto bytes = ParseHexBytes(Text(bytes_value, fields.Path("bytes")), sizeof(KeyEntry));
            if (!bytes) Refuse(bytes_value, fields.Path("bytes"), "16 bytes as hexadecimal pairs were expected");
            const int entry_index = static_cast<int>(*index);
            // All sixteen bytes of the entry are copied raw, replacing anything keys set. The
            // entry's string is then cleared, so it keeps one only when "string" is given.
            std::memcpy(&image_->entries[static_cast<size_t>(entry_index)], bytes->data(), sizeof(KeyEntry));
            strings_->Clear(entry_index);
            if (const JsonValue* text = fields.Optional("string")) SetString(*text, fields.Path("string"), entry_index);
        }
    }

    const TextTable& texts_;
    ProfileImage* image_ = nullptr;
    StringTable* strings_ = nullptr;
};

}  // namespace

std::optional<CompleteProfile> ReadProfileJson(std::string_view text, const TextTable& texts, ProfileJsonError* error) {
    JsonSyntaxError syntax;
    const std::optional<JsonValue> root = ParseJson(text, &syntax);
    if (!root) {
        // A syntax error has no field, so the path is left empty; error is filled only when a
        // pointer is given.
        if (error) *error = {syntax.line, "", syntax.message};
        return std::nullopt;
    }
    try {
        // A fresh Reader is made for each call, so image_ and strings_ never point into an earlier
        // result; any Refusal thrown by a check ends up in the catch below.
        return Reader(texts).Read(*root);
    } catch (const Refusal& refusal) {
        if (error) *error = refusal.error;
        return std::nullopt;
    }
}

}  // namespace quovex
