// The command report as the virtual keyboard reads and answers it: the wire
// layout (wire/command_report.h) with the accessors the firmware model uses.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "wire/command_report.h"

namespace quovex::sim {

using ReportBytes = quovex::CommandReport;

struct CommandReport : CommandReportLayout {
    static CommandReport From(const ReportBytes& bytes) {
        CommandReport report;
        std::memcpy(&report, bytes.data(), sizeof report);
        return report;
    }
    ReportBytes Bytes() const {
        ReportBytes bytes;
        std::memcpy(bytes.data(), this, sizeof *this);
        return bytes;
    }

    uint16_t Address() const { return static_cast<uint16_t>(address[0] | address[1] << 8); }
    uint16_t StoredChecksum() const { return static_cast<uint16_t>(checksum[0] | checksum[1] << 8); }
    uint16_t ComputeChecksum() const { return CommandChecksum(Bytes()); }
    // Stores the checksum; called last, after every other byte is set.
    void Seal() {
        const uint16_t sum = ComputeChecksum();
        checksum[0] = sum & 0xFF;
        checksum[1] = sum >> 8;
    }
};
static_assert(sizeof(CommandReport) == kCommandReportSize);

}  // namespace quovex::sim
