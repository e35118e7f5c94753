/*
 * Resolves key names typed by people into key codes, limited to one KeySet, and explains failures.
 * Names are compared after Normalised: first against the key list of the set, then against the
 * alias table. For kLayoutKeys that list holds the layout's own names; for other sets it holds the
 * key table's names filtered by InSet. When nothing matches, KeyNameError either explains why a
 * key found in the whole table cannot be used in the set, or lists the closest names ranked by
 * edit distance with a prefix shortcut.
 */
#include "core/keys/key_names.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/model/key_layout.h"
#include "core/model/key_tables.h"

namespace quovex {
namespace {

// Names people type for keys whose table name is hard to type, or which go by
// other names elsewhere (X11 key names, other programs). Spaces, underscores
// and case never matter, so "page up", "PageUp" and "page_up" all name Page Up
// without an alias.
constexpr auto kAliases = std::to_array<KeyAlias>({
    {"Up", 0x148},           {"Down", 0x150},          {"Left", 0x14B},         {"Right", 0x14D},
    {"Up Arrow", 0x148},     {"Down Arrow", 0x150},    {"Left Arrow", 0x14B},   {"Right Arrow", 0x14D},
    {"Escape", 0x001},       {"Return", 0x01C},        {"Spacebar", 0x039},     {"Del", 0x153},
    {"Ins", 0x152},          {"PgUp", 0x149},          {"PgDn", 0x151},         {"PgDown", 0x151},
    {"PrtSc", 0x137},        {"PrtScn", 0x137},        {"Print", 0x137},        {"Menu", 0x15D},
    {"Left Ctrl", 0x01D},    {"LCtrl", 0x01D},         {"Control", 0x01D},      {"Left Control", 0x01D},
    {"RCtrl", 0x11D},        {"Right Control", 0x11D}, {"Left Shift", 0x02A},   {"LShift", 0x02A},
    {"RShift", 0x036},       {"Left Alt", 0x038},      {"LAlt", 0x038},         {"RAlt", 0x138},
    {"AltGr", 0x138},        {"Left Win", 0x15B},      {"LWin", 0x15B},         {"Super", 0x15B},
    {"Left Super", 0x15B},   {"RWin", 0x15C},          {"Right Super", 0x15C},  {"Minus", 0x00C},
    {"Equal", 0x00D},        {"Equals", 0x00D},        {"Left Bracket", 0x01A}, {"Right Bracket", 0x01B},
    {"Bracket Left", 0x01A}, {"Bracket Right", 0x01B}, {"Semicolon", 0x027},    {"Apostrophe", 0x028},
    {"Quote", 0x028},        {"Grave", 0x029},         {"Backtick", 0x029},     {"Backslash", 0x02B},
    {"Comma", 0x033},        {"Period", 0x034},        {"Dot", 0x034},          {"Slash", 0x035},
    {"Num Return", 0x11C},   {"Num Del", 0x053},       {"Num Multiply", 0x037}, {"Num Minus", 0x04A},
    {"Num Plus", 0x04E},     {"Num Divide", 0x135},    {"Num Period", 0x053},   {"Num Dot", 0x053},
});

// Lower case, without spaces and underscores; "numpad" and "kp" read as "num".
std::string Normalised(std::string_view name) {
    std::string text;
    for (const char c : name) {
        // Tabs are dropped as well; case folding is per byte through tolower.
        if (c == ' ' || c == '_' || c == '\t') continue;
        text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const std::string_view prefix : {"numpad", "keypad", "kp"}) {
        // The prefix is rewritten only when something follows it, so "KP_Enter" becomes "numenter"
        // while a bare "kp" stays "kp".
        if (text.starts_with(prefix) && text.size() > prefix.size()) return "num" + text.substr(prefix.size());
    }
    return text;
}

bool InSet(KeyCode code, KeySet set) {
    switch (set) {
        case KeySet::kLayoutKeys:
            // Layout membership comes from kKeyPositions alone, not from any usage.
            return std::ranges::any_of(kKeyPositions, [code](const KeyPosition& key) { return key.code == code; });
        case KeySet::kSendableKeys: return UsageFromKeyCode(code).page == kUsagePageKeyboard;
        case KeySet::kMacroKeys: {
            const HidUsage usage = UsageFromKeyCode(code);
            // Any usage page other than none counts here, as long as the usage itself is non-zero.
            return usage.page != kUsagePageNone && usage.usage != 0;
        }
        case KeySet::kNamedKeys: return true;
    }
    return false;
}

struct NamedKey {
    KeyCode code;
    std::string name;  // as the table gives it
};

// Every named key of the table, in slot order; a name held by two slots
// (Right Shift) names the first.
std::vector<NamedKey> TableKeys(const TextTable& texts) {
    std::vector<NamedKey> keys;
    // Slot 0 is skipped, and slots with neither a name nor a name text key have nothing to match.
    for (int slot = 1; slot < kKeySlots; ++slot) {
        const KeyCode code = KeyCodeFromSlot(static_cast<uint8_t>(slot));
        const KeyInfo& info = KeyInfoOf(code);
        if (info.name.empty() && info.name_text_key.empty()) continue;
        // The stored name is what KeyName returns for the text table, and that text is what
        // matching and suggestions use.
        keys.push_back({code, KeyName(code, texts)});
    }
    return keys;
}

std::vector<NamedKey> KeysOf(KeySet set, const TextTable& texts) {
    if (set == KeySet::kLayoutKeys) {
        std::vector<NamedKey> keys;
        // Layout keys use the names in kKeyPositions, so for this set the text table plays no
        // part.
        for (const KeyPosition& key : kKeyPositions) keys.push_back({key.code, std::string(key.name)});
        return keys;
    }
    std::vector<NamedKey> keys = TableKeys(texts);
    // Filters in place, keeping slot order for the tie-break in ClosestKeyNames.
    std::erase_if(keys, [set](const NamedKey& key) { return !InSet(key.code, set); });
    return keys;
}

// The first key whose name or alias reads as `name`; 0 when none.
KeyCode Lookup(std::string_view name, const std::vector<NamedKey>& keys) {
    const std::string wanted = Normalised(name);
    // A name made only of spaces, underscores or tabs matches nothing.
    if (wanted.empty()) return kNoKey;
    // Every key's own name is tried before any alias, so a table name wins over an alias that
    // normalises to the same text.
    for (const NamedKey& key : keys) {
        if (Normalised(key.name) == wanted) return key.code;
    }
    for (const KeyAlias& alias : kAliases) {
        if (Normalised(alias.alias) != wanted) continue;
        // An alias counts only when its key is in the list, so it is refused for a set that lacks
        // the key it names.
        if (std::ranges::any_of(keys, [&](const NamedKey& key) { return key.code == alias.code; })) {
            return alias.code;
        }
    }
    return kNoKey;
}

size_t EditDistance(std::string_view a, std::string_view b) {
    // Single-row Levenshtein distance over bytes: `row` holds the previous row, and `diagonal`
    // keeps its entry at j-1 before that entry is overwritten; "ctl" against "ctrl" gives 1, one
    // insertion.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// How far `typed` is from a key's name: its edit distance, or at most 1 when
// the name starts with what was typed ("Num" is close to every Num key).
size_t Distance(const std::string& typed, std::string_view name) {
    const std::string candidate = Normalised(name);
    const size_t distance = EditDistance(typed, candidate);
    // With typed "num" and candidate "numenter", the edit distance of 5 is cut to 1; an empty
    // typed string is a prefix of everything, so every key then scores at most 1.
    return candidate.starts_with(typed) ? std::min<size_t>(distance, 1) : distance;
}

std::string WhyNotInSet(const std::string& name, KeySet set) {
    switch (set) {
        case KeySet::kLayoutKeys: return "'" + name + "' is not one of the keyboard's 104 keys";
        case KeySet::kSendableKeys:
            return "'" + name +
                   "' cannot be sent as a key (it has no keyboard usage); a multimedia key is given with "
                   "'media', a shortcut with 'function'";
        case KeySet::kMacroKeys:
            return "'" + name + "' cannot be pressed by a macro (it has no keyboard, system or consumer usage)";
        // Every key is in kNamedKeys, so there is no reason to give and the result is empty.
        case KeySet::kNamedKeys: break;
    }
    return {};
}

std::string Join(const std::vector<std::string>& names) {
    std::string text;
    // A comma and a space go between names, with nothing before the first.
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

// Copies the constexpr table into a vector the caller owns.
std::vector<KeyAlias> KeyAliases() { return {kAliases.begin(), kAliases.end()}; }

std::vector<std::string> ClosestKeyNames(std::string_view name, KeySet set, const TextTable& texts, size_t count) {
    const std::string typed = Normalised(name);
    struct Scored {
        size_t distance;
        size_t order;
        std::string name;
    };
    std::vector<Scored> scored;
    const std::vector<NamedKey> keys = KeysOf(set, texts);
    for (size_t i = 0; i < keys.size(); ++i) {
        // A key scores its best distance over its own name and every alias of its code.
        size_t distance = Distance(typed, keys[i].name);
        for (const KeyAlias& alias : kAliases) {
            if (alias.code == keys[i].code) distance = std::min(distance, Distance(typed, alias.alias));
        }
        scored.push_back({distance, i, keys[i].name});
    }
    // Ties keep list order, so equal distances come out in slot order, or layout order for
    // kLayoutKeys.
    std::ranges::sort(scored, [](const Scored& a, const Scored& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
    });
    std::vector<std::string> names;
    for (const Scored& candidate : scored) {
        if (names.size() == count) break;
        // A name already taken is not repeated; the loop stops once `count` names are collected,
        // and count 0 gives none.
        if (std::ranges::find(names, candidate.name) == names.end()) names.push_back(candidate.name);
    }
    return names;
}

KeyCode LookupKeyName(std::string_view name, KeySet set, const TextTable& texts) {
    return Lookup(name, KeysOf(set, texts));
}

std::string KeyNameError(std::string_view name, KeySet set, const TextTable& texts) {
    // Searches the whole table rather than the set, to tell a key used in the wrong set from an
    // unknown name.
    if (const KeyCode elsewhere = Lookup(name, TableKeys(texts)); elsewhere != kNoKey) {
        return WhyNotInSet(KeyName(elsewhere, texts), set);
    }
    // Suggestions are drawn from the set itself, with the default count of five.
    return "unknown key name '" + std::string(name) + "'; closest: " + Join(ClosestKeyNames(name, set, texts));
}

int GKeyIndex(std::string_view name) {
    if (name.size() != 2 || (name[0] != 'g' && name[0] != 'G')) return -1;
    // The second character must be a digit from '1' to '0' + kGKeyCount, and "G10" already fails
    // the size check; "g3" gives 2.
    if (name[1] < '1' || name[1] > '0' + kGKeyCount) return -1;
    return name[1] - '1';
}

// The inverse of GKeyIndex, in upper case: index 2 gives "G3".
std::string GKeyName(int index) { return "G" + std::to_string(index + 1); }

}  // namespace quovex
