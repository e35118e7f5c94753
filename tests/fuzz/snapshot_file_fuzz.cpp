// Snapshot files of the history folder, as the disk hands them back: any bytes
// decode or are refused with a reason, and a decoded snapshot encodes to a
// file that decodes to the same snapshot. Each input is also decoded with its
// checksum made right, so that mutations reach the checks behind the checksum.
#include <cstdlib>
#include <string>
#include <vector>

#include "core/history/snapshot_file.h"
#include "fuzz_support.h"

using quovex::fuzz::Check;

namespace {

void DecodeAndRoundTrip(std::span<const uint8_t> bytes) {
    using namespace quovex;
    std::string error;
    const std::optional<Snapshot> snapshot = DecodeSnapshot(bytes, &error);
    if (!snapshot) {
        Check(!error.empty());
        return;
    }
    const std::optional<Snapshot> again = DecodeSnapshot(EncodeSnapshot(*snapshot), &error);
    Check(again && again->configuration == snapshot->configuration && again->time == snapshot->time &&
          again->sequence == snapshot->sequence && again->reason == snapshot->reason);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DecodeAndRoundTrip(std::span(data, size));
    if (size < 4) return 0;
    std::vector<uint8_t> sealed(data, data + size);
    const uint32_t crc = quovex::Crc32(std::span(sealed).first(size - 4));
    for (size_t i = 0; i < 4; ++i) sealed[size - 4 + i] = static_cast<uint8_t>(crc >> (8 * i));
    DecodeAndRoundTrip(sealed);
    return 0;
}
