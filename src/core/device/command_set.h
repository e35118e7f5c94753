// The keyboard's command set: every configuration read or write is one or more
// 64-byte command reports (wire/command_report.h) sent through the device
// link's exchange. Blocks larger than one report travel in 56-byte chunks,
// one exchange each; the first failing chunk ends the command with its result.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/device/device_lock.h"
#include "core/device/result_codes.h"
#include "wire/command_report.h"
#include "wire/key_map_record.h"
#include "wire/keyboard_memory.h"

namespace quovex {

class DeviceLink;

using StateBlock = std::array<uint8_t, kStateBlockSize>;
using KeyMapBytes = KeyMap;
using LightingChunk = std::array<uint8_t, kChunkSize>;

// Builds a request: report id, code, length, address, data from byte 8, then the
// checksum. Data beyond 56 bytes does not fit and is not taken; the command
// operations refuse such data before building.
CommandReport BuildCommandReport(uint8_t code, uint8_t length, uint16_t address, std::span<const uint8_t> data = {});

// Every operation returns a result code (result_codes.h). Writes of more than
// 56 bytes in one report, and blocks that run past the 16-bit address range,
// give kResultBadLength and send nothing. An answer too short to hold its
// status byte or the data asked for gives kResultShortAnswer and leaves that
// chunk of the destination untouched.
class CommandSet {
public:
    explicit CommandSet(DeviceLink& link) : link_(link) {}

    // The lock that keeps other processes away from the keyboard; null (the
    // default) uses none. Set before the first operation. With a lock, an
    // access group holds it from CMD_BEGIN_ACCESS to CMD_END_ACCESS and every
    // other report holds it for its exchange; when another process keeps it
    // too long the operation gives kResultDeviceHeld, and so does every report
    // of a group whose begin was refused, without waiting again.
    void SetDeviceLock(DeviceLock* lock) { device_lock_ = lock; }

    int BeginAccess();
    int EndAccess();  // waits 10 ms, then sends CMD_END_ACCESS

    int ReadState(StateBlock& state);
    int WriteState(const StateBlock& state);

    // Copies all 56 data bytes of the answer, whatever `length` asked for.
    int ReadLighting(uint8_t length, uint16_t address, LightingChunk& out);
    int WriteLighting(uint16_t address, std::span<const uint8_t> data);  // at most 56 bytes

    // Profile 0..2 (compared unsigned); anything else gives kResultBadProfile and sends nothing.
    int ReadKeyMap(unsigned profile, KeyMapBytes& out);
    int WriteKeyMap(unsigned profile, const KeyMapBytes& map);
    int ReadDefaultKeyMap(KeyMapBytes& out);

    // block.size() bytes of macro memory from address 0; an empty block sends nothing.
    int ReadMacros(std::span<uint8_t> block);
    int WriteMacros(std::span<const uint8_t> block);

    // Address = key index x 3 + lighting profile index x 512.
    int WriteKeyColours(uint16_t address, std::span<const uint8_t> data);  // at most 56 bytes
    // The read counterpart: the keyboard answers 56 bytes from `address`
    // whatever the length; out.size() (at most 56) of them are taken.
    int ReadKeyColours(uint16_t address, std::span<uint8_t> out);

    // Bytes 3 and 4 = 0xEE, no checksum, sent with SendReport: no device check, no wait.
    // Returns what SendReport returned (greater than 0 = sent).
    int EnterUpdate();

    DeviceLink& Link() { return link_; }

    // The first result other than kResultDone that an operation of this set
    // returned since the last ForgetFailures (kResultDone when none did). Lets
    // a caller name the keyboard's answer after operations that report only
    // success or failure, or ignore their results (the keyboard writer, the
    // snapshot, the lighting changes). The update report is not counted: its
    // result is the library's send result.
    int FirstFailure() const { return first_failure_.load(); }
    void ForgetFailures() { first_failure_.store(kResultDone); }

    // The pause before CMD_END_ACCESS, giving the keyboard time to store what
    // the group wrote.
    static constexpr std::chrono::milliseconds kEndAccessPause{10};

private:
    // One report: exchange it and turn the answer into a result; on success
    // copies read.size() answer data bytes into `read`.
    int SingleReport(uint8_t code, uint8_t length, uint16_t address, std::span<const uint8_t> data,
                     std::span<uint8_t> read);
    // A block in 56-byte chunks at base, base + 56, ...; the first failing chunk ends it.
    int ChunkedWrite(uint8_t code, uint16_t base, std::span<const uint8_t> block);
    int ChunkedRead(uint8_t code, uint16_t base, std::span<uint8_t> block);

    // Records `result` when it is the first failure since ForgetFailures; returns it.
    int Noted(int result);

    // One exchange with the device lock held.
    int LockedReport(uint8_t code, uint8_t length, uint16_t address, std::span<const uint8_t> data,
                     std::span<uint8_t> read);

    DeviceLink& link_;
    std::atomic<int> first_failure_{kResultDone};
    DeviceLock* device_lock_ = nullptr;
    // Access groups whose begin found the keyboard held and that have not ended yet.
    std::atomic<int> refused_groups_{0};
};

}  // namespace quovex
