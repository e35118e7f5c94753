/*
 * Checks a keyboard's report descriptors against the reports the protocol needs, and routes each
 * input report to a channel. RolesOf says what one node carries. CheckKeyboardReports joins the
 * roles of all of a keyboard's open nodes and then checks the sizes of the reports it found.
 * RouteInputReport runs for each report read and chooses by report id.
 */
#include "hidserv/keyboard_reports.h"

#include "hidserv/hidserv_abi.h"
#include "sim/command_report.h"

namespace quovex::hidserv {
namespace {

bool In(const ReportLayout& layout, Collection collection) {
    return layout.usage_page == collection.usage_page && layout.usage == collection.usage;
}

// Gives a size in whole bytes when it divides by 8, otherwise in bits: 504 gives "63 bytes" and 12
// gives "12 bits".
std::string Bytes(uint32_t bits) {
    return bits % 8 == 0 ? std::to_string(bits / 8) + " bytes" : std::to_string(bits) + " bits";
}

}  // namespace

NodeRoles RolesOf(const ReportDescriptor& descriptor) {
    NodeRoles roles;
    for (const auto& [id, layout] : descriptor.reports) {
        if (In(layout, kEventCollection) && layout.input_bits > 0) roles.event = true;
        // The command and status reports are written with their id as byte 0, so
        // they exist only in a descriptor that numbers its reports.
        if (descriptor.numbered && id == kCommandReportId && In(layout, kControlCollection)) {
            roles.control = true;
        }
        if (descriptor.numbered && id == kStatusReportId && In(layout, kStatusCollection)) roles.status = true;
    }
    return roles;
}

std::optional<InputChannel> RouteInputReport(const ReportDescriptor& descriptor, std::span<const uint8_t> report) {
    if (report.empty()) return std::nullopt;
    // An unnumbered descriptor files its single report under id 0, and its first byte is then
    // data, not an id.
    const uint8_t id = descriptor.numbered ? report[0] : 0;
    const auto it = descriptor.reports.find(id);
    if (it == descriptor.reports.end() || it->second.input_bits == 0) return std::nullopt;
    // The command report is tested before the consumer collection; a report in neither collection
    // gets no channel and is dropped.
    if (descriptor.numbered && id == kCommandReportId && In(it->second, kControlCollection)) {
        return InputChannel::kControl;
    }
    if (In(it->second, kEventCollection)) {
        // The event code is the two bytes after the id: a numbered report cut
        // shorter would be read as a code made of its own id byte.
        if (descriptor.numbered && report.size() < 3) return std::nullopt;
        return InputChannel::kEvent;
    }
    return std::nullopt;
}

std::optional<std::string> CheckKeyboardReports(std::span<const NodeDescriptor> nodes) {
    const NodeDescriptor* control = nullptr;
    const NodeDescriptor* status = nullptr;
    bool event = false;
    for (const NodeDescriptor& node : nodes) {
        const NodeRoles roles = RolesOf(node.descriptor);
        // Only the first node with each role is checked later; other nodes with the same role are
        // ignored.
        if (roles.control && control == nullptr) control = &node;
        if (roles.status && status == nullptr) status = &node;
        event = event || roles.event;
    }
    if (control == nullptr) {
        return "the keyboard has no command report (id 4) in its vendor collection FF1C:0092";
    }
    // at() finds the report, since the control role is set only when the descriptor holds
    // kCommandReportId.
    const ReportLayout& command = control->descriptor.reports.at(kCommandReportId);
    if (command.input_bits != kCommandReportDataBits || command.output_bits != kCommandReportDataBits) {
        return "the keyboard's command report (id 4, " + control->path + ") has " + Bytes(command.input_bits) +
               " in and " + Bytes(command.output_bits) + " out, not 63 bytes each way";
    }
    if (status == nullptr) {
        return "the keyboard has no status report (id 5) in its LED collection 0008:0089";
    }
    const ReportLayout& status_report = status->descriptor.reports.at(kStatusReportId);
    // Only the output size is checked, because the status report is written and never read.
    if (status_report.output_bits != kStatusReportDataBits) {
        return "the keyboard's status report (id 5, " + status->path + ") has " + Bytes(status_report.output_bits) +
               " out, not 1 byte";
    }
    // The event report is checked last, so a missing or wrongly sized command or status report is
    // reported first.
    if (!event) return "the keyboard has no input report in its consumer collection 000C:0001";
    return std::nullopt;
}

}  // namespace quovex::hidserv
