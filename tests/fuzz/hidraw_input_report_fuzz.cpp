// Input reports as a hidraw node of the keyboard hands them over, routed by
// the keyboard's own report descriptors (the first input byte picks the
// interface): a report reaches the command channel only with the command
// report's id and the event channel only from the consumer collection, where
// its event code is read from the bytes after the id; anything else is
// dropped without fault.
#include <cstdlib>
#include <span>

#include "device/keyboard_descriptors.h"
#include "fuzz_support.h"
#include "hidserv/keyboard_reports.h"
#include "wire/event_report.h"

using quovex::fuzz::Check;

namespace {

const quovex::hidserv::ReportDescriptor& Descriptor(bool second_interface) {
    using namespace quovex::hidserv;
    static const auto parse = [](const test_descriptors::Bytes& bytes) {
        std::string error;
        const std::optional<ReportDescriptor> parsed = ParseReportDescriptor(bytes, &error);
        if (!parsed) std::abort();
        return *parsed;
    };
    static const ReportDescriptor boot = parse(test_descriptors::kBootKeyboard);
    static const ReportDescriptor second = parse(test_descriptors::SecondInterface());
    return second_interface ? second : boot;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quovex::hidserv;
    if (size == 0) return 0;
    const std::span<const uint8_t> report(data + 1, size - 1);
    const bool second_interface = (data[0] & 1) != 0;
    const std::optional<InputChannel> channel = RouteInputReport(Descriptor(second_interface), report);
    if (!channel) return 0;
    Check(second_interface && !report.empty());
    if (*channel == InputChannel::kControl) {
        Check(report[0] == 0x04);
    } else {
        // The consumer report is numbered: its event code is the two bytes after the id.
        Check(report[0] == 0x02);
        const std::optional<uint16_t> code = quovex::EventCodeOf(report);
        Check(!code || (report.size() >= 3 && *code == (report[1] | report[2] << 8)));
    }
    return 0;
}
