/*
 * Implements the key look-ups over the constant tables: every forward conversion reads a key's
 * KeyInfo row by its slot, and the reverse ones scan all slots in slot order and return the first
 * match. Each slot carries one usage byte, with separate byte ranges standing for system and
 * consumer usages.
 */
#include "core/model/key_tables.h"

#include <algorithm>

#include "core/base/text_format.h"

namespace quovex {

const KeyInfo& KeyInfoOf(KeyCode code) { return kKeyInfoTable[SlotFromKeyCode(code)]; }

std::string KeyName(KeyCode code, const TextTable& texts) {
    const KeyInfo& info = KeyInfoOf(code);
    // A slot with a text key takes its name from the text table and the others use the built-in
    // name; either may be empty, which falls back to the UNKNOWN_KEY text formatted with the code.
    std::string name = info.name_text_key.empty() ? std::string(info.name) : texts.Text(info.name_text_key);
    if (name.empty()) name = FormatText(texts.Text("UNKNOWN_KEY"), int64_t{code});
    return name;
}

std::string_view ListName(int position) {
    const KeyCode code = KeyCodeFromListPosition(position);
    return code == kNoKey ? std::string_view{} : KeyInfoOf(code).name;
}

KeyCode KeyCodeFromListPosition(int position) {
    if (position < 0) return kNoKey;
    for (int slot = 0; slot < kKeySlots; ++slot) {
        if (kKeyInfoTable[slot].list_position == position) return KeyCodeFromSlot(static_cast<uint8_t>(slot));
    }
    return kNoKey;
}

int ListPositionFromKeyCode(KeyCode code) { return KeyInfoOf(code).list_position; }

HidUsage UsageFromKeyCode(KeyCode code) {
    const uint8_t usage_byte = KeyInfoOf(code).usage_byte;
    // Bytes 0 and 0xFF mark slots with no usage and give the empty HidUsage (page 0, usage 0).
    if (usage_byte == 0 || usage_byte == 0xFF) return {};
    if (usage_byte >= kUsageByteSystemFirst && usage_byte <= kUsageByteSystemLast) {
        return {kUsagePageSystem, usage_byte};
    }
    if (usage_byte >= kUsageByteConsumerFirst && usage_byte <= kUsageByteConsumerLast) {
        // The byte's offset into the consumer range indexes kConsumerUsages, which holds the
        // 16-bit usage itself.
        return {kUsagePageConsumer, kConsumerUsages[usage_byte - kUsageByteConsumerFirst]};
    }
    return {kUsagePageKeyboard, usage_byte};
}

KeyCode KeyCodeFromUsage(uint16_t page, uint16_t usage) {
    unsigned usage_byte = 0;
    if (page == kUsagePageKeyboard) {
        usage_byte = usage;
    } else if (page == kUsagePageSystem) {
        usage_byte = (usage >= kUsageByteSystemFirst && usage <= kUsageByteSystemLast) ? usage : 0;
    } else if (page == kUsagePageConsumer) {
        const auto found = std::find(kConsumerUsages.begin(), kConsumerUsages.end(), usage);
        if (found != kConsumerUsages.end()) {
            usage_byte = kUsageByteConsumerFirst + static_cast<unsigned>(found - kConsumerUsages.begin());
        }
    }
    // Byte 0 means nothing matched; otherwise the first slot in slot order with that byte wins.
    if (usage_byte == 0 || usage_byte > 0xFF) return kNoKey;
    for (int slot = 0; slot < kKeySlots; ++slot) {
        if (kKeyInfoTable[slot].usage_byte == usage_byte) return KeyCodeFromSlot(static_cast<uint8_t>(slot));
    }
    return kNoKey;
}

KeyCode KeyCodeFromModifierBits(uint8_t bits) {
    for (size_t bit = 0; bit < kModifierKeys.size(); ++bit) {
        // The lowest set bit wins, e.g. bits 0x03 give kModifierKeys[0], which is 0x01D.
        if (bits & (1u << bit)) return kModifierKeys[bit];
    }
    return kNoKey;
}

KeyCode KeyCodeFromRecord(KeyMapRecord record) {
    // Consumer and system records split a 16-bit usage over two bytes, code high and sub low, e.g.
    // code 0x02 and sub 0x23 give 0x0223.
    const uint16_t wide_usage = static_cast<uint16_t>(record.sub | (record.code << 8));
    switch (record.kind) {
        case kRecordKindKeyboard:
            return record.sub == kRecordSubUsage ? KeyCodeFromUsage(kUsagePageKeyboard, record.code)
                                                 : KeyCodeFromModifierBits(record.code);
        case kRecordKindConsumer: return KeyCodeFromUsage(kUsagePageConsumer, wide_usage);
        case kRecordKindSystem: return KeyCodeFromUsage(kUsagePageSystem, wide_usage);
        default: return kNoKey;
    }
}

uint8_t ModifierBitFromKeyCode(KeyCode code) {
    for (size_t bit = 0; bit < kModifierKeys.size(); ++bit) {
        if (kModifierKeys[bit] == code) return static_cast<uint8_t>(1u << bit);
    }
    return 0;
}

KeyCode KeyCodeFromEvent(uint32_t virtual_key, uint32_t lparam) {
    constexpr uint32_t kRightShiftScanCode = 0x036;
    constexpr uint32_t kNoVirtualKey = 0xFF;
    // Bits 16..24 of the parameter: the scan byte plus the extended flag landing at 0x100, so
    // extended scan 0x1D becomes 0x11D.
    const auto scan_code = static_cast<KeyCode>((lparam >> 16) & 0x1FF);  // scan code + extended flag as 0x100
    const uint8_t table_slot = virtual_key <= 0xFF ? kVirtualKeyTable[virtual_key] : 0;
    const KeyCode from_virtual_key = KeyCodeFromSlot(table_slot);

    // Right Shift's scan code is taken before any virtual-key check.
    if (scan_code == kRightShiftScanCode) return scan_code;
    if (virtual_key == kNoVirtualKey) return scan_code;
    // A zero scan byte names no key, so the virtual-key table decides.
    if ((scan_code & 0xFF) == 0) return from_virtual_key;
    const KeyInfo& info = KeyInfoOf(scan_code);
    // Either the normal or the Num-Lock-off virtual key of the scan code's slot counts as
    // agreement.
    if (info.virtual_key == virtual_key || info.virtual_key_num_lock_off == virtual_key) return scan_code;
    if ((scan_code & 0xFF) == table_slot) return scan_code;
    // With no agreement, the virtual key's table slot decides.
    return from_virtual_key;
}

bool IsMediaKey(KeyCode code) {
    return std::any_of(kMediaKeys.begin(), kMediaKeys.end(), [code](const MediaKey& key) { return key.code == code; });
}

bool IsReleaseOnlyKey(KeyCode code) {
    return std::find(kReleaseOnlyKeys.begin(), kReleaseOnlyKeys.end(), code) != kReleaseOnlyKeys.end();
}

}  // namespace quovex
