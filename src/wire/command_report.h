// The keyboard's 64-byte command report, the same layout for the request and
// the answer, and the command codes it carries. The device link, the hidraw
// transport and the virtual keyboard all read and build reports from here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quovex {

inline constexpr uint8_t kCommandReportId = 0x04;
inline constexpr size_t kCommandReportSize = 64;
inline constexpr size_t kChunkSize = 56;  // data bytes one report carries; larger blocks go in chunks

// The status byte of an answer.
inline constexpr uint8_t kStatusSuccess = 0x00;  // anything but busy and error counts as success
inline constexpr uint8_t kStatusBusy = 0xFE;     // the keyboard is busy
inline constexpr uint8_t kStatusError = 0xFF;    // the keyboard refused the command

struct CommandReportLayout {
    uint8_t report_id;         // 0x04 in requests and answers
    uint8_t checksum[2];       // 16-bit sum of bytes 3..63, little-endian; checked on requests only
    uint8_t code;              // command code (CMD_...); the answer must echo it
    uint8_t length;            // data bytes in this report, or a fixed parameter of the command
    uint8_t address[2];        // 16-bit address or offset in the keyboard's memory, little-endian
    uint8_t status;            // 0 in requests; answers: 0xFF error, 0xFE busy, anything else success
    uint8_t data[kChunkSize];  // data written, zero-filled after it; or data read
};
static_assert(sizeof(CommandReportLayout) == kCommandReportSize, "a command report is 64 bytes");

inline constexpr size_t kChecksumOffset = offsetof(CommandReportLayout, checksum);
inline constexpr size_t kCodeOffset = offsetof(CommandReportLayout, code);
inline constexpr size_t kLengthOffset = offsetof(CommandReportLayout, length);
inline constexpr size_t kAddressOffset = offsetof(CommandReportLayout, address);
inline constexpr size_t kStatusOffset = offsetof(CommandReportLayout, status);
inline constexpr size_t kDataOffset = offsetof(CommandReportLayout, data);
static_assert(kCodeOffset == 3 && kStatusOffset == 7 && kDataOffset == 8);
// The checksum covers everything after itself.
inline constexpr size_t kChecksumFirstByte = kCodeOffset;

using CommandReport = std::array<uint8_t, kCommandReportSize>;

// The 16-bit sum of bytes 3..63. At most 61 x 255 = 15555: it cannot overflow.
constexpr uint16_t CommandChecksum(const CommandReport& report) {
    unsigned sum = 0;
    for (size_t i = kChecksumFirstByte; i < report.size(); ++i) sum += report[i];
    return static_cast<uint16_t>(sum);
}

// Command codes.
inline constexpr uint8_t CMD_BEGIN_ACCESS = 0x01;
inline constexpr uint8_t CMD_END_ACCESS = 0x02;
inline constexpr uint8_t CMD_READ_STATE = 0x03;
inline constexpr uint8_t CMD_WRITE_STATE = 0x04;
inline constexpr uint8_t CMD_READ_LIGHTING = 0x05;
inline constexpr uint8_t CMD_WRITE_LIGHTING = 0x06;
inline constexpr uint8_t CMD_READ_KEYMAP = 0x07;
inline constexpr uint8_t CMD_WRITE_KEYMAP = 0x08;
inline constexpr uint8_t CMD_READ_MACROS = 0x09;
inline constexpr uint8_t CMD_WRITE_MACROS = 0x0A;
inline constexpr uint8_t CMD_RESERVED_0B = 0x0B;  // no fields; accepted, no effect
inline constexpr uint8_t CMD_RESERVED_0C = 0x0C;  // no fields; accepted, no effect
inline constexpr uint8_t CMD_RESERVED_0E = 0x0E;  // no fields; accepted, no effect
inline constexpr uint8_t CMD_READ_DEFAULT_KEYMAP = 0x0F;
inline constexpr uint8_t CMD_READ_KEY_COLOURS = 0x10;
inline constexpr uint8_t CMD_WRITE_KEY_COLOURS = 0x11;
// Sent with its code in bytes 3 and 4 and no checksum; the keyboard does not answer.
inline constexpr uint8_t CMD_ENTER_UPDATE = 0xEE;

}  // namespace quovex
