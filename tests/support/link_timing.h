// The device link's timing in tests: short enough to keep time-outs cheap,
// long enough that an immediate answer never misses it on a loaded machine
// under a sanitizer.
#pragma once

#include <chrono>

#include "core/device/device_link.h"

namespace quovex::testing {

inline constexpr DeviceLinkTiming kTestLinkTiming{std::chrono::milliseconds(250), std::chrono::milliseconds(1)};

}  // namespace quovex::testing
