// Report descriptors as a keyboard (or anything plugged in with its ids) hands
// them over: any bytes parse or are refused with a reason, a parsed one keeps
// every report within the kernel's size limit, and the checks and the routing
// of an input report made of the same bytes run on it without fault.
#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>

#include "hidserv/keyboard_reports.h"
#include "hidserv/report_descriptor.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quovex::hidserv;
    const std::span<const uint8_t> bytes(data, size);
    std::string error;
    const std::optional<ReportDescriptor> parsed = ParseReportDescriptor(bytes, &error);
    if (!parsed) {
        Check(!error.empty());
        return 0;
    }
    for (const auto& [id, layout] : parsed->reports) {
        Check(parsed->numbered == (id != 0));
        Check(layout.input_bits <= 16384 * 8 && layout.output_bits <= 16384 * 8 && layout.feature_bits <= 16384 * 8);
    }
    const NodeDescriptor node{"/dev/hidraw0", *parsed};
    (void)CheckKeyboardReports(std::span(&node, 1));
    const std::optional<InputChannel> channel = RouteInputReport(*parsed, bytes.first(std::min<size_t>(size, 64)));
    if (channel == InputChannel::kControl) Check(parsed->numbered && data[0] == 0x04);
    return 0;
}
