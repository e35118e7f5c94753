// Text helpers of the app layer: safe filling of language-file texts, the
// decimal reading rule and the UTF-8/UTF-16 conversions.
#include <gtest/gtest.h>

#include "core/base/decimal_text.h"
#include "core/base/text_format.h"
#include "core/base/unicode.h"

namespace quovex {
namespace {

// Only the first conversion is filled; the argument's type decides what is printed, not the
// conversion letter. So %s with 12 gives "12" and %d with text gives the text. Later conversions,
// %n among them, stay as literal text, and %% becomes a single %.
TEST(FormatText, FillsTheOneConversionAndLeavesEveryOtherPercentAlone) {
    struct Case {
        std::string_view text;
        TextArgument argument;
        std::string expected;
    };
    // Width is a minimum: 0x145 in %03x prints all three digits, "145". An enormous width is
    // capped, so the whole field is 64 characters, 63 spaces and the digit. An empty TextArgument
    // leaves the conversion untouched.
    const Case cases[] = {
        {"Unknown Key: %03x", int64_t{0x59}, "Unknown Key: 059"},
        {"Unknown Key: %03x", int64_t{0x145}, "Unknown Key: 145"},
        {"Unknown Key: %03x", int64_t{0}, "Unknown Key: 000"},
        {"The maximum number of macro: %d   ", int64_t{100}, "The maximum number of macro: 100   "},
        {"wrong file format: \n  %s", std::string("/home/u/a.qvx"), "wrong file format: \n  /home/u/a.qvx"},
        // A translated text with more conversions than arguments, or printf traps, stays harmless.
        {"%d %d %s %n", int64_t{7}, "7 %d %s %n"},
        {"100%% sure %s", std::string("x"), "100% sure x"},
        {"%s", int64_t{12}, "12"},
        {"%d", std::string("text"), "text"},
        {"no conversion", int64_t{5}, "no conversion"},
        {"trailing %", int64_t{5}, "trailing %"},
        {"%5d|%-4d", int64_t{42}, "   42|%-4d"},
        {"%999999999d", int64_t{1}, std::string(63, ' ') + "1"},
        {"%d", TextArgument{}, "%d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatText(c.text, c.argument), c.expected);
    }
}

TEST(ReadLeadingDecimal, SkipsBlanksAndStopsAtTheFirstNonDigit) {
    // Like atoi: leading blanks, then an optional sign, then digits up to the first non-digit. No
    // digits gives 0, and values past the int32 range saturate at its limits.
    const std::pair<std::string_view, int> cases[] = {
        {"1", 1},
        {" 1", 1},
        {"\t 01", 1},
        {"1x", 1},
        {"", 0},
        {" ", 0},
        {"abc", 0},
        {"x1", 0},
        {"-3", -3},
        {"+2", 2},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ReadLeadingDecimal(text), expected);
    }
}

TEST(Unicode, RoundTripsAndReplacesInvalidInput) {
    const std::string text = "A\xC3\xA9\xE2\x86\x91\xF0\x9F\x98\x80";  // A, é, ↑, 😀
    // U+1F600 lies outside the BMP, so in UTF-16 it becomes a surrogate pair.
    EXPECT_EQ(Utf8ToUtf16(text), std::u16string(u"A\u00E9\u2191\U0001F600"));
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
    EXPECT_EQ(Utf8CharacterCount(text), 4u);
    // CutUtf8 counts characters, not bytes: three characters here are 1 + 2 + 3 = 6 bytes.
    EXPECT_EQ(CutUtf8(text, 3), "A\xC3\xA9\xE2\x86\x91");

    // Overlong form, stray continuation byte, truncated sequence, encoded surrogate.
    EXPECT_EQ(SanitizeUtf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(SanitizeUtf8("a\x80"
                           "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(SanitizeUtf8("\xE2\x86"), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(SanitizeUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    // A lone UTF-16 surrogate also becomes a single U+FFFD.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace quovex
