// The reports besides the command report: the event the keyboard sends on its
// consumer collection (G-key bank switched, lighting changed, tray events) and
// the 2-byte status word the program sends on the LED collection.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace quovex {

inline constexpr uint8_t kConsumerReportId = 0x02;

inline constexpr uint16_t kEventBankSwitched = 767;
inline constexpr uint16_t kEventLightingChanged = 1025;
inline constexpr uint16_t kEventTrayRestore = 6160;  // restore the tray icon
inline constexpr uint16_t kEventTrayActive = 6161;   // show the keyboard-event tray icon

struct EventReport {
    uint8_t report_id;  // kConsumerReportId
    uint8_t code[2];    // event code (consumer usage), little-endian
};
static_assert(sizeof(EventReport) == 3);

inline std::array<uint8_t, sizeof(EventReport)> MakeEventReport(uint16_t code) {
    return {kConsumerReportId, static_cast<uint8_t>(code & 0xFF), static_cast<uint8_t>(code >> 8)};
}

// The event code of a consumer report: after the report id when the report has
// one (three bytes or more), or the first two bytes of a 2-byte report from a
// collection without report ids. Nothing for a shorter report.
inline std::optional<uint16_t> EventCodeOf(std::span<const uint8_t> report) {
    if (report.size() >= sizeof(EventReport)) return static_cast<uint16_t>(report[1] | report[2] << 8);
    if (report.size() == 2) return static_cast<uint16_t>(report[0] | report[1] << 8);
    return std::nullopt;
}

inline constexpr uint8_t kStatusReportId = 0x05;
// The status word as the keyboard powers on and as the program first sends
// it; bit 0 of byte 1 is the G-key bank (0 = A, 1 = B) and the only bit that changes.
inline constexpr std::array<uint8_t, 2> kPowerOnStatusWord{0x05, 0x02};
inline constexpr uint8_t kStatusWordBankBit = 0x01;

}  // namespace quovex
