/*
 * HexText writes two upper-case hex digits per byte, puts the separator only between bytes, treats
 * '\0' as no separator, and returns an empty string for no bytes.
 */
#include "core/base/hex_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace quovex {
namespace {

TEST(HexTextTest, TwoUpperCaseDigitsPerByteWithAnOptionalSeparator) {
    const struct {
        std::vector<uint8_t> bytes;
        char separator;
        const char* expected;
    } cases[] = {
        {{}, '\0', ""},
        {{}, ' ', ""},
        {{0x00}, ' ', "00"},
        {{0x04, 0xAF, 0x10}, '\0', "04AF10"},
        {{0x04, 0xAF, 0x10}, ' ', "04 AF 10"},
        {{0xFF, 0x0F}, ':', "FF:0F"},
    };
    for (const auto& c : cases) EXPECT_EQ(HexText(c.bytes, c.separator), c.expected) << c.expected;
}

}  // namespace
}  // namespace quovex
