/*
 * Decodes and encodes UTF-8 one code point at a time and builds every other conversion on those
 * two steps. DecodeUtf8At reads one sequence and moves the caller's position, giving U+FFFD and a
 * step of one byte for anything invalid, so every loop over it advances and ends. AppendUtf8
 * writes a code point back, turning values past U+10FFFF and surrogates into U+FFFD. The UTF-16
 * conversions, the sanitizer, the counter and the cutter all walk text with these two, so they
 * share one idea of what a character is.
 */
#include "core/base/unicode.h"

namespace quovex {

namespace {

// Continuation bytes have the form 10xxxxxx: 0xA9 & 0xC0 = 0x80 passes, 0x41 & 0xC0 = 0x40 fails.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// Precondition: pos < text.size(), since text[pos] is read unchecked; every path moves pos forward
// by at least one byte.
char32_t DecodeUtf8At(std::string_view text, size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    size_t length = 0;
    char32_t code_point = 0;
    char32_t minimum = 0;
    // The lead's high bits give the length, its low bits start the value, and `minimum` is the
    // smallest value that length may carry.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code_point = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code_point = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code_point = lead & 0x07, minimum = 0x10000;
    } else {
        // Stray continuation bytes and the leads 0xF8 to 0xFF land here.
        ++pos;
        return kReplacementCharacter;
    }
    // A sequence cut off by the end of the text replaces only its lead; the bytes after it are
    // decoded on their own later.
    if (pos + length > text.size()) {
        ++pos;
        return kReplacementCharacter;
    }
    // E2 82 AC: lead gives 0x02, then (0x02 << 6) | 0x02 = 0x82, then (0x82 << 6) | 0x2C = 0x20AC.
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(byte)) {
            ++pos;
            return kReplacementCharacter;
        }
        code_point = (code_point << 6) | (byte & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below 0x80), values past U+10FFFF (F4 90 80 80
    // gives 0x110000) and surrogate values.
    if (code_point < minimum || code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) {
        ++pos;
        return kReplacementCharacter;
    }
    pos += length;
    return code_point;
}

void AppendUtf8(std::string& out, char32_t code_point) {
    if (code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) {
        code_point = kReplacementCharacter;
    }
    // Byte count follows the value: 0xE9 needs two, 0xC0 | 0x03 = C3 then 0x80 | 0x29 = A9.
    if (code_point < 0x80) {
        out.push_back(static_cast<char>(code_point));
    } else if (code_point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else if (code_point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    }
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Each UTF-8 byte yields at most one UTF-16 unit, so the byte count bounds the result.
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const char32_t code_point = DecodeUtf8At(text, pos);
        // Above U+FFFF a surrogate pair is written: U+1F600 has offset 0xF600, giving 0xD83D and
        // 0xDE00.
        if (code_point < 0x10000) {
            out.push_back(static_cast<char16_t>(code_point));
        } else {
            const char32_t offset = code_point - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A high surrogate joins the next unit only when that unit is a low surrogate; both are
        // then consumed.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, unit);  // a lone surrogate becomes U+FFFD there
        }
    }
    return out;
}

std::string SanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Valid input comes back byte for byte; each rejected byte becomes the three bytes EF BF BD,
    // so the result can grow.
    for (size_t pos = 0; pos < text.size();) AppendUtf8(out, DecodeUtf8At(text, pos));
    return out;
}

size_t Utf8CharacterCount(std::string_view text) {
    size_t count = 0;
    // Each rejected byte counts as one character, since DecodeUtf8At steps over it alone.
    for (size_t pos = 0; pos < text.size(); ++count) DecodeUtf8At(text, pos);
    return count;
}

std::string CutUtf8(std::string_view text, size_t max_characters) {
    size_t pos = 0;
    // The cut lies after the last whole sequence decoded; the kept bytes are copied as they are,
    // invalid ones included, and zero gives an empty string.
    for (size_t count = 0; pos < text.size() && count < max_characters; ++count) DecodeUtf8At(text, pos);
    return std::string(text.substr(0, pos));
}

}  // namespace quovex
