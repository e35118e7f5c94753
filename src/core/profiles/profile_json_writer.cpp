// The JSON profile file's writer. Which fields it writes, and in which order,
// is the file's layout: the reader takes exactly these.
#include <set>
#include <vector>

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

// A key's name when the name leads back to the key; its code otherwise (a key
// without a name, or one of two keys sharing a name).
std::string KeyText(uint16_t code, const TextTable& texts) {
    const std::string name = KeyName(code, texts);
    // KeyName can give a name that several keys share, so the name is looked up again among the
    // named keys and written only when it leads back to this same code; kNoKey, and any name that
    // leads elsewhere, is written as the code's own text instead.
    if (code != kNoKey && LookupKeyName(name, KeySet::kNamedKeys, texts) == code) return name;
    return KeyCodeText(code);
}

// The entry that the named fields of `entry` describe, as the reader builds
// it: type, aux (written when it differs from the base entry) and the value
// by type. Nullopt when the type has no word or its value cannot be named.
std::optional<KeyEntry> NamedEntry(const KeyEntry& entry, int index_in_block, bool has_string) {
    // A type beyond the word table, or a nonzero reserved word, cannot be said by named fields, so
    // the entry is left to the raw bytes of "other entries".
    if (entry.type >= kTypeWords.size() || entry.reserved_12 != 0) return std::nullopt;
    // Starting from the base entry means that every field not copied below must already equal its
    // base value, or the comparison in NamedKey fails.
    KeyEntry named = BaseEntry(index_in_block);
    named.type = entry.type;
    named.aux = entry.aux;
    named.light = entry.light;
    switch (entry.type) {
        case ASSIGN_KEY:
            // Values outside each type's range (a 16-bit key code, a macro id from 1 to
            // kMaxMacros, a media index below kMediaKeyCount, a function number below 11) make the
            // entry unnamed, so its bytes are written instead.
            if (entry.value > 0xFFFF) return std::nullopt;
            named.value = entry.value;
            break;
        case ASSIGN_MACRO:
            if (entry.value < 1 || entry.value > kMaxMacros) return std::nullopt;
            named.value = entry.value;
            break;
        case ASSIGN_MEDIA:
            if (entry.value >= kMediaKeyCount) return std::nullopt;
            named.value = entry.value;
            break;
        case ASSIGN_FUNCTION:
            if (entry.value >= 11) return std::nullopt;
            named.value = entry.value;
            break;
        case ASSIGN_PROGRAM:
        case ASSIGN_TEXT:
            // With a string the value is its offset, which every save sets anew.
            if (has_string) named.value = entry.value;
            break;
        default: break;
    }
    // A string on a slot whose type does not use one cannot be named either.
    if (has_string && !UsesString(entry.type)) return std::nullopt;
    return named;
}

class Writer {
public:
    Writer(const CompleteProfile& profile, const TextTable& texts) : profile_(profile), texts_(texts) {}

    // Fields are written in the layout's fixed order; OtherEntries has to run after the profiles
    // loop because it skips the indexes in covered_, which NamedKey fills while each profile is
    // written.
    std::string Write() {
        json_.BeginObject();
        json_.String("format", kProfileJsonFormat);
        json_.Number("version", kProfileJsonVersion);
        json_.BeginInlineObject("device");
        json_.String("vendor", "0C45");
        json_.String("product", "5004");
        json_.EndInlineObject();
        const ProfileImage& image = *profile_.contents.image;
        // The device block is written, as hex, only when it differs from kDefaultDeviceBlock.
        if (image.device != kDefaultDeviceBlock) json_.String("device block", HexBytes(image.device));
        Macros();
        json_.BeginArray("profiles");
        for (int p = 0; p < kProfileBlocksInUse; ++p) Profile(p);
        json_.EndArray();
        OtherEntries();
        json_.EndObject();
        return json_.Finish();
    }

private:
    // The index counts across all profile blocks, as EntryIndex returns it, not within one block.
    const KeyEntry& Entry(int index) const { return profile_.contents.image->entries[static_cast<size_t>(index)]; }
    // A null pointer means the slot holds no string; NamedKey and OtherEntries both rely on that.
    const std::u16string* String(int index) const { return profile_.contents.strings.Get(index); }

    void Macros() {
        json_.BeginArray("macros");
        for (const MacroRecord& record : profile_.contents.macros) {
            json_.BeginObject();
            json_.Number("id", record.id);
            json_.String("name", Utf16ToUtf8(MacroName(record)));
            json_.Number("repeat", record.repeat_count);
            // The "new" mark is written only when it is nonzero.
            if (record.new_mark != 0) json_.Number("new", record.new_mark);
            json_.BeginArray("actions");
            for (const MacroAction& action : MacroActions(record)) {
                json_.BeginInlineObject();
                json_.String("key", KeyText(action.key, texts_));
                // Press and release are written as words; any other state keeps its number, so an
                // unknown state still comes through unchanged.
                if (action.state == kMacroPress || action.state == kMacroRelease) {
                    json_.String("state", action.state == kMacroPress ? "press" : "release");
                } else {
                    json_.Number("state", action.state);
                }
                json_.Number("delay", action.delay_ms);
                json_.EndInlineObject();
            }
            json_.EndArray();
            json_.EndObject();
        }
        json_.EndArray();
    }

    // One named key or G key; records the entry as covered when its named
    // fields say all of it.
    void NamedKey(int profile, int index_in_block, std::string_view name, bool lit_by_name) {
        const int index = EntryIndex(profile, index_in_block);
        const KeyEntry& entry = Entry(index);
        const std::u16string* text = String(index);
        auto named = NamedEntry(entry, index_in_block, text != nullptr);
        // When the entry cannot be named, or the rebuilt entry differs below, nothing is written
        // here and the index stays out of covered_, so OtherEntries writes its bytes.
        if (!named) return;
        // The light of a layout key is said by "lit keys", so here it counts only when this slot's
        // light belongs to this key and is exactly 1; otherwise the rebuilt entry has light 0, and
        // any nonzero light then fails the comparison.
        named->light = lit_by_name && entry.light == 1 ? 1 : 0;
        if (!(*named == entry)) return;
        // The entry is marked covered before the default check below, because a default entry with
        // its base aux is said fully by being absent.
        covered_.insert(index);
        const KeyEntry base = BaseEntry(index_in_block);
        if (entry.type == ASSIGN_DEFAULT && entry.aux == base.aux) return;
        json_.BeginInlineObject(name);
        json_.String("type", kTypeWords[entry.type]);
        switch (entry.type) {
            case ASSIGN_KEY: json_.String("key", KeyText(static_cast<uint16_t>(entry.value), texts_)); break;
            case ASSIGN_MACRO: json_.Number("macro", entry.value); break;
            case ASSIGN_MEDIA: json_.Number("media", entry.value); break;
            case ASSIGN_FUNCTION: json_.Number("function", entry.value); break;
            case ASSIGN_PROGRAM:
            case ASSIGN_TEXT:
                // The string goes under the type's own word, the same word written as "type".
                if (text != nullptr) json_.String(kTypeWords[entry.type], Utf16ToUtf8(*text));
                break;
            default: break;
        }
        // Aux is written only when it differs from the base, matching how NamedEntry rebuilds it.
        if (entry.aux != base.aux) json_.Number("aux", entry.aux);
        json_.EndInlineObject();
    }

    void Profile(int p) {
        json_.BeginObject();
        json_.Number("profile", p + 1);
        json_.BeginObject("keys");
        // Several layout positions can map to one slot; only the first position to reach a slot
        // names it, so no slot is written twice under different names.
        std::set<int> named_slots;
        for (int q = 0; q < kLayoutKeyCount; ++q) {
            const int slot = SlotFromKeyCode(kKeyPositions[q].code);
            // The light word of the entry at the key's slot belongs to the key
            // at position `slot`, so it is named there only when that is this key.
            const bool light_is_named = slot < kLayoutKeyCount;
            if (named_slots.insert(slot).second) NamedKey(p, slot, kKeyPositions[q].name, light_is_named);
        }
        for (int bank = 0; bank < 2; ++bank) {
            // G keys are never lit by name, so a G-key entry with any nonzero light fails the
            // comparison in NamedKey and is written as bytes.
            for (int j = 0; j < kGKeyCount; ++j) NamedKey(p, GKeySlot(j, bank), GKeyEntryName(j, bank), false);
        }
        json_.EndObject();
        json_.BeginArray("lit keys");
        for (int q = 0; q < kLayoutKeyCount; ++q) {
            // This reads the entry at position q of the block, not at the key's slot, matching
            // which key owns each light word.
            if (Entry(EntryIndex(p, q)).light == 1) json_.String(kKeyPositions[q].name);
        }
        json_.EndArray();
        // Lighting and presets are optional parts of the profile and are written only when
        // present, taken by profile block number.
        if (profile_.lighting) Lighting((*profile_.lighting)[p]);
        if (profile_.presets) Presets((*profile_.presets)[p]);
        json_.EndObject();
    }

    void Lighting(const LightingBlock& block) {
        // A raw byte view of the block lets the bytes at kOtherLightingBytes, which have no named
        // field, be carried as one hex string.
        const auto* bytes = reinterpret_cast<const uint8_t*>(&block);
        json_.BeginObject("lighting");
        json_.Number("mode", block.mode);
        json_.Number("brightness", block.brightness);
        json_.Number("speed", block.speed);
        if (block.direction == kDirectionFirst || block.direction == kDirectionSecond) {
            json_.String("direction", block.direction == kDirectionFirst ? "first" : "second");
        } else {
            json_.Number("direction", block.direction);
        }
        json_.Number("multi colour", block.multi_colour);
        json_.String("effect colour",
                     RgbText({block.effect_colour[0], block.effect_colour[1], block.effect_colour[2]}));
        json_.Number("report rate", block.report_rate);
        json_.Number("swatch", block.swatch);
        json_.Number("trigger", block.trigger_kind);
        json_.String("stone colour", RgbText({block.stone_colour[0], block.stone_colour[1], block.stone_colour[2]}));
        json_.Number("stone multi colour", block.stone_multi_colour);
        json_.String("ribbon colour",
                     RgbText({block.ribbon_colour[0], block.ribbon_colour[1], block.ribbon_colour[2]}));
        json_.Number("ribbon multi colour", block.ribbon_multi_colour);
        std::vector<uint8_t> other;
        for (const int offset : kOtherLightingBytes) other.push_back(bytes[offset]);
        json_.String("other bytes", HexBytes(other));
        json_.EndObject();
    }

    void Presets(const ProfilePresets& presets) {
        json_.BeginObject("presets");
        json_.Number("selected", presets.selected);
        json_.BeginArray("list");
        for (const PresetContents& preset : presets.presets) {
            json_.BeginObject();
            json_.String("name", preset.name);
            json_.Number("tool", preset.tools.tool);
            json_.String("base colour", RgbText(preset.tools.base_colour));
            json_.String("paint colour", RgbText(preset.tools.paint_colour));
            json_.BeginObject("keys");
            for (const PresetKeySlot& key : PresetKeySlots()) {
                const KeyColour& colour = preset.keys[key.slot];
                json_.String(key.name,
                             RgbText(colour.colour) + std::string(colour.follows_base ? kFollowsBaseSuffix : ""));
            }
            json_.EndObject();
            json_.EndObject();
        }
        json_.EndArray();
        json_.EndObject();
    }

    // Every entry that differs from its base and that the named fields did not
    // say, byte for byte, with its string when its slot holds one.
    void OtherEntries() {
        std::vector<int> others;
        for (int index = 0; index < kKeyEntryCount; ++index) {
            if (covered_.contains(index)) continue;
            const int index_in_block = index % kEntriesPerProfileBlock;
            // Blocks at or past kProfileBlocksInUse are not written as profiles; their base is a
            // value-initialized KeyEntry, so any other content in them is kept as bytes.
            const bool in_use = index / kEntriesPerProfileBlock < kProfileBlocksInUse;
            KeyEntry base = in_use ? BaseEntry(index_in_block) : KeyEntry{};
            // A lit layout key already appears in "lit keys", so its base takes light 1 and the
            // light alone does not make it an other entry.
            if (in_use && index_in_block < kLayoutKeyCount && Entry(index).light == 1) base.light = 1;
            // An entry equal to its base with no string needs nothing written.
            if (Entry(index) == base && String(index) == nullptr) continue;
            others.push_back(index);
        }
        // The whole "other entries" object is left out when nothing remains.
        if (others.empty()) return;
        json_.BeginObject("other entries");
        for (const int index : others) {
            // Each entry is keyed by its decimal absolute index, and its in-memory bytes are
            // written whole, sizeof(KeyEntry) of them.
            json_.BeginInlineObject(std::to_string(index));
            json_.String("bytes", HexBytes({reinterpret_cast<const uint8_t*>(&Entry(index)), sizeof(KeyEntry)}));
            if (const std::u16string* text = String(index)) json_.String("string", Utf16ToUtf8(*text));
            json_.EndInlineObject();
        }
        json_.EndObject();
    }

    const CompleteProfile& profile_;
    const TextTable& texts_;
    JsonWriter json_;
    std::set<int> covered_;
};

}  // namespace

std::string ProfileJsonError::Text() const {
    std::string text;
    if (line > 0) text = "line " + std::to_string(line);
    if (!field.empty()) text += (text.empty() ? "" : ", ") + std::string("field ") + field;
    return text.empty() ? message : text + ": " + message;
}

std::string WriteProfileJson(const CompleteProfile& profile, const TextTable& texts) {
    // A fresh Writer is made for each call, so covered_ starts empty every time.
    return Writer(profile, texts).Write();
}

}  // namespace quovex
