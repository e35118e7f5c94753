/*
 * Turns each keyboard operation into one or more command reports and each answer into a result
 * code. Every report goes through SingleReport, which takes the device lock for that exchange when
 * one is set, and LockedReport, which builds the request, exchanges it over the link and checks
 * the answer's status and length. Chunked reads and writes send a block as consecutive addresses,
 * one report each. Access groups take the lock in BeginAccess and give it back in EndAccess,
 * counting refused groups so the two stay paired. Each failure passes through Noted, which keeps
 * the first one since ForgetFailures.
 */
#include "core/device/command_set.h"

#include <algorithm>
#include <bit>
#include <thread>

#include "core/device/device_link.h"

namespace quovex {
namespace {

// The update command carries its code twice and no checksum.
constexpr size_t kUpdateSecondCodeOffset = kLengthOffset;

// Chunked blocks address the keyboard's memory with 16 bits.
constexpr size_t kAddressSpace = 0x10000;

// Summed in size_t, so nothing wraps: base 0xFFC8 with 56 bytes reaches 0x10000 and fits, with 57
// it does not.
bool FitsAddressSpace(uint16_t base, size_t length) { return base + length <= kAddressSpace; }

}  // namespace

CommandReport BuildCommandReport(uint8_t code, uint8_t length, uint16_t address, std::span<const uint8_t> data) {
    CommandReportLayout fields{};
    fields.report_id = kCommandReportId;
    fields.code = code;
    fields.length = length;
    // The address goes low byte first: 0x0234 becomes 0x34, 0x02.
    fields.address[0] = static_cast<uint8_t>(address & 0xFF);
    fields.address[1] = static_cast<uint8_t>(address >> 8);
    fields.status = 0;
    // Bytes past 56 are dropped; shorter data leaves the rest of the value-initialised fields at
    // zero.
    std::copy_n(data.begin(), std::min(data.size(), kChunkSize), fields.data);

    // bit_cast needs the layout struct and CommandReport to be exactly the same size, so a layout
    // change must keep them equal.
    auto report = std::bit_cast<CommandReport>(fields);
    const uint16_t checksum = CommandChecksum(report);  // last: it covers every byte after it
    report[kChecksumOffset] = static_cast<uint8_t>(checksum & 0xFF);
    report[kChecksumOffset + 1] = static_cast<uint8_t>(checksum >> 8);
    return report;
}

int CommandSet::Noted(int result) {
    int expected = kResultDone;
    // compare_exchange replaces only kResultDone, so later or concurrent failures never overwrite
    // the first one.
    if (result != kResultDone) first_failure_.compare_exchange_strong(expected, result);
    return result;
}

int CommandSet::SingleReport(uint8_t code, uint8_t length, uint16_t address, std::span<const uint8_t> data,
                             std::span<uint8_t> read) {
    if (device_lock_ == nullptr) return LockedReport(code, length, address, data, read);
    // While any group's begin stays refused, single reports fail at once instead of waiting on the
    // lock again.
    if (refused_groups_.load() > 0) return Noted(kResultDeviceHeld);
    if (!device_lock_->Acquire()) return Noted(kResultDeviceHeld);
    const int result = LockedReport(code, length, address, data, read);
    // Released whatever the exchange returned, so a failed report does not leave the lock held.
    device_lock_->Release();
    return result;
}

int CommandSet::LockedReport(uint8_t code, uint8_t length, uint16_t address, std::span<const uint8_t> data,
                             std::span<uint8_t> read) {
    const CommandReport request = BuildCommandReport(code, length, address, data);
    CommandReport answer{};
    size_t received = 0;
    const int result = link_.ExchangeReport(request.data(), request.size(), answer.data(), answer.size(), &received);
    if (result != kResultDone) return Noted(result);
    // Received at or below kStatusOffset means the status byte itself never arrived.
    if (received <= kStatusOffset) return Noted(kResultShortAnswer);
    if (answer[kStatusOffset] == kStatusError) return Noted(kResultKeyboardError);
    if (answer[kStatusOffset] == kStatusBusy) return Noted(kResultKeyboardBusy);
    // Status is judged before length, so an error or busy answer is named as such even when short.
    if (received < kDataOffset + read.size()) return Noted(kResultShortAnswer);
    // `read` is written only on full success; each failure above leaves it as it was.
    std::copy_n(answer.begin() + kDataOffset, read.size(), read.begin());
    return kResultDone;
}

int CommandSet::ChunkedWrite(uint8_t code, uint16_t base, std::span<const uint8_t> block) {
    // The range is checked once for the whole block, so a block that runs past it sends no chunk.
    if (!FitsAddressSpace(base, block.size())) return Noted(kResultBadLength);
    // 120 bytes at base 0 go as 56 at 0, 56 at 56, then 8 at 112, the last with length byte 8.
    for (size_t offset = 0; offset < block.size(); offset += kChunkSize) {
        const auto chunk = block.subspan(offset, std::min(kChunkSize, block.size() - offset));
        const int result =
            SingleReport(code, static_cast<uint8_t>(chunk.size()), static_cast<uint16_t>(base + offset), chunk, {});
        // Chunks sent before a failing one stay written on the keyboard.
        if (result != kResultDone) return result;
    }
    return kResultDone;
}

int CommandSet::ChunkedRead(uint8_t code, uint16_t base, std::span<uint8_t> block) {
    // On a failing chunk, earlier parts of block are already filled and later ones keep their old
    // bytes.
    if (!FitsAddressSpace(base, block.size())) return Noted(kResultBadLength);
    for (size_t offset = 0; offset < block.size(); offset += kChunkSize) {
        const auto chunk = block.subspan(offset, std::min(kChunkSize, block.size() - offset));
        const int result =
            SingleReport(code, static_cast<uint8_t>(chunk.size()), static_cast<uint16_t>(base + offset), {}, chunk);
        if (result != kResultDone) return result;
    }
    return kResultDone;
}

int CommandSet::BeginAccess() {
    // A refusal, or an earlier group still refused, counts this group as refused without sending
    // anything, so EndAccess can pair with it and not release a lock it never took.
    if (device_lock_ != nullptr && (refused_groups_.load() > 0 || !device_lock_->Acquire())) {
        ++refused_groups_;
        return Noted(kResultDeviceHeld);
    }
    return SingleReport(CMD_BEGIN_ACCESS, 0, 0, {}, {});
}

int CommandSet::EndAccess() {
    // A refused group ends without CMD_END_ACCESS and without releasing; the count drops by one.
    if (device_lock_ != nullptr && refused_groups_.load() > 0) {
        --refused_groups_;
        return Noted(kResultDeviceHeld);
    }
    std::this_thread::sleep_for(kEndAccessPause);
    const int result = SingleReport(CMD_END_ACCESS, 0, 0, {}, {});
    // The lock from BeginAccess is released even when the end report failed.
    if (device_lock_ != nullptr) device_lock_->Release();
    return result;
}

int CommandSet::ReadState(StateBlock& state) { return SingleReport(CMD_READ_STATE, kStateBlockSize, 0, {}, state); }

int CommandSet::WriteState(const StateBlock& state) {
    return SingleReport(CMD_WRITE_STATE, kStateBlockSize, 0, state, {});
}

int CommandSet::ReadLighting(uint8_t length, uint16_t address, LightingChunk& out) {
    // The keyboard answers a full chunk whatever length was asked for, and all
    // of it is taken.
    return SingleReport(CMD_READ_LIGHTING, length, address, {}, out);
}

int CommandSet::WriteLighting(uint16_t address, std::span<const uint8_t> data) {
    // Refused here because BuildCommandReport would drop bytes past 56 while the length byte still
    // counted them.
    if (data.size() > kChunkSize) return Noted(kResultBadLength);
    return SingleReport(CMD_WRITE_LIGHTING, static_cast<uint8_t>(data.size()), address, data, {});
}

int CommandSet::ReadKeyMap(unsigned profile, KeyMapBytes& out) {
    // Profile is checked first, so the address profile × kKeyMapSize covers only the three
    // profiles' maps.
    if (profile >= kOnBoardProfiles) return Noted(kResultBadProfile);
    return ChunkedRead(CMD_READ_KEYMAP, static_cast<uint16_t>(profile * kKeyMapSize), out);
}

int CommandSet::WriteKeyMap(unsigned profile, const KeyMapBytes& map) {
    if (profile >= kOnBoardProfiles) return Noted(kResultBadProfile);
    return ChunkedWrite(CMD_WRITE_KEYMAP, static_cast<uint16_t>(profile * kKeyMapSize), map);
}

int CommandSet::ReadDefaultKeyMap(KeyMapBytes& out) { return ChunkedRead(CMD_READ_DEFAULT_KEYMAP, 0, out); }

int CommandSet::ReadMacros(std::span<uint8_t> block) { return ChunkedRead(CMD_READ_MACROS, 0, block); }

int CommandSet::WriteMacros(std::span<const uint8_t> block) { return ChunkedWrite(CMD_WRITE_MACROS, 0, block); }

int CommandSet::WriteKeyColours(uint16_t address, std::span<const uint8_t> data) {
    if (data.size() > kChunkSize) return Noted(kResultBadLength);
    return SingleReport(CMD_WRITE_KEY_COLOURS, static_cast<uint8_t>(data.size()), address, data, {});
}

int CommandSet::ReadKeyColours(uint16_t address, std::span<uint8_t> out) {
    if (out.size() > kChunkSize) return Noted(kResultBadLength);
    return SingleReport(CMD_READ_KEY_COLOURS, static_cast<uint8_t>(out.size()), address, {}, out);
}

int CommandSet::EnterUpdate() {
    // Built by hand: the keyboard expects this report without a checksum.
    CommandReport report{};
    report[0] = kCommandReportId;
    report[kCodeOffset] = CMD_ENTER_UPDATE;
    // kUpdateSecondCodeOffset equals kLengthOffset, so the second copy of the code sits where the
    // length byte normally goes.
    report[kUpdateSecondCodeOffset] = CMD_ENTER_UPDATE;
    return link_.SendReport(report.data(), report.size());
}

}  // namespace quovex
