// The reports the keyboard must carry, checked against its report descriptors,
// and where an input report read from one of its nodes belongs.
//
// hidraw hands every input report of a USB interface to every open handle of
// its node, whatever collection the report belongs to, so a node is read for
// all of its collections and each report is routed by its report id:
//   - the command report (id 0x04) of the vendor collection FF1C:0092: 63 data
//     bytes in (answers) and out (commands);
//   - the consumer collection 000C:0001: the keyboard's event codes;
//   - the status report of the LED collection 0008:0089: output only, id 0x05
//     and 1 data byte (the 2-byte status word is written whole, and hidraw
//     takes its first byte, 0x05, as the report id).
// Every other report (key presses, system control, LEDs) is none of ours.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hidserv/report_descriptor.h"
#include "hidserv/transport.h"
#include "wire/command_report.h"
#include "wire/event_report.h"

namespace quovex::hidserv {

// The data bits each report carries after its id, as the descriptor must declare them.
inline constexpr uint32_t kCommandReportDataBits = (kCommandReportSize - 1) * 8;
inline constexpr uint32_t kStatusReportDataBits = (kPowerOnStatusWord.size() - 1) * 8;

// What one node carries of the keyboard's collections, by its descriptor.
struct NodeRoles {
    bool event = false;    // an input report of the consumer collection
    bool control = false;  // report 0x04 of the vendor collection
    bool status = false;   // report 0x05 of the LED collection

    bool operator==(const NodeRoles&) const = default;
};
NodeRoles RolesOf(const ReportDescriptor& descriptor);

// The channel of an input report read from a node with `descriptor`; nothing
// for an empty report, one of a report id that is none of ours, or a numbered
// event report too short to hold an event code after its id.
std::optional<InputChannel> RouteInputReport(const ReportDescriptor& descriptor, std::span<const uint8_t> report);

// The descriptors of one keyboard's open nodes, checked together: nothing when
// the command, status and event reports are all there with the ids and sizes
// above, otherwise the first thing that is wrong, in a sentence.
struct NodeDescriptor {
    std::string path;
    ReportDescriptor descriptor;
};
std::optional<std::string> CheckKeyboardReports(std::span<const NodeDescriptor> nodes);

}  // namespace quovex::hidserv
