/*
 * Builds [BUTTONINFO2] keys: "UP_ARROW_LEFT" with frame 2 gives "UP_ARROW_LEFT2".
 */
#include "core/skin/skin_keys.h"

namespace quovex::skin {

std::string ArrowFrameKey(std::string_view prefix, int frame) { return std::string(prefix) + std::to_string(frame); }

}  // namespace quovex::skin
