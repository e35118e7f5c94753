// How long a test waits for what happens at once when all is well: the wait
// runs out only when something is broken, so it is generous enough for a
// loaded machine and a sanitizer build.
#pragma once

#include <chrono>

namespace quovex::testing {

inline constexpr std::chrono::seconds kLongWait{5};

}  // namespace quovex::testing
