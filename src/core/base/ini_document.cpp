/*
 * Keeps an INI file as a vector of lines, each holding its own text and line end, and stores no
 * index: Find, Set and RemoveKeys walk the lines again and run Classify on each one to track the
 * current section. Parse detects the byte-order mark, decodes the bytes to UTF-8 and splits the
 * lines. Serialize joins them back and re-encodes with the recorded encoding. An edit therefore
 * leaves every line it does not touch byte for byte as it was.
 */
#include "core/base/ini_document.h"

#include <algorithm>

#include "core/base/ascii_case.h"
#include "core/base/unicode.h"

namespace quovex {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool HasLineBreakOrNul(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) != text.npos; }

bool IsQuoted(std::string_view text) {
    return text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front();
}

std::string EncodeValue(std::string_view value) {
    const bool needs_quotes = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || IsQuoted(value));
    return needs_quotes ? "\"" + std::string(value) + "\"" : std::string(value);
}

}  // namespace

IniDocument IniDocument::Parse(std::span<const uint8_t> bytes) {
    IniDocument document;
    std::string text;
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        document.encoding_ = IniEncoding::kUtf16LeWithBom;
        std::u16string units;
        units.reserve(bytes.size() / 2);
        // Units are read low byte first, so the bytes FF FE 41 00 give the unit 0x0041. An odd
        // trailing byte is left out of the loop.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
        }
        // An odd byte count leaves one unpaired byte, which becomes a single replacement
        // character.
        if (bytes.size() % 2 != 0) units.push_back(static_cast<char16_t>(kReplacementCharacter));
        text = Utf16ToUtf8(units);
    } else if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        document.encoding_ = IniEncoding::kUtf8WithBom;
        // The three byte-order-mark bytes are dropped from the text; Serialize puts them back from
        // encoding_.
        text.assign(reinterpret_cast<const char*>(bytes.data()) + 3, bytes.size() - 3);
    } else {
        // Without a byte-order mark the bytes are kept exactly as they are, valid UTF-8 or not.
        text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    // The text is split at each '\n'. A final piece without '\n' gets an empty ending, and text
    // that ends in '\n' gives no extra empty line: "a\r\nb" becomes {"a","\r\n"} and {"b",""}.
    size_t start = 0;
    while (start < text.size()) {
        const size_t newline = text.find('\n', start);
        if (newline == text.npos) {
            document.lines_.push_back({text.substr(start), ""});
            break;
        }
        // A '\r' counts as part of the line end only when it comes right before the '\n'; a lone
        // '\r' stays in the text. The newline > start test stops an empty line from looking back
        // into the previous one.
        const bool crlf = newline > start && text[newline - 1] == '\r';
        const size_t end = crlf ? newline - 1 : newline;
        document.lines_.push_back({text.substr(start, end - start), crlf ? "\r\n" : "\n"});
        start = newline + 1;
    }
    return document;
}

// The name and value are views into `text`, so the caller's string must outlive the result; every
// caller passes a line stored in lines_.
IniDocument::ParsedLine IniDocument::Classify(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    ParsedLine parsed;
    // Blank lines and ';' comments are kOther.
    if (trimmed.empty() || trimmed.front() == ';') return parsed;
    if (trimmed.front() == '[') {
        const size_t close = trimmed.find(']');
        parsed.kind = LineKind::kSection;
        // A missing ']' takes the rest of the line as the name, and anything after ']' is ignored:
        // "[ main ] x" gives "main".
        parsed.name = Trim(trimmed.substr(1, close == trimmed.npos ? trimmed.npos : close - 1));
        return parsed;
    }
    // The split is at the first '=', so a value may contain '=': "a = b=c" gives key "a" and value
    // "b=c".
    const size_t equals = trimmed.find('=');
    if (equals == trimmed.npos) return parsed;
    parsed.kind = LineKind::kKey;
    parsed.name = Trim(trimmed.substr(0, equals));
    parsed.value = Trim(trimmed.substr(equals + 1));
    // Only one pair of matching quotes is stripped: 'x' gives x, while "x' stays as it is.
    if (IsQuoted(parsed.value)) parsed.value = parsed.value.substr(1, parsed.value.size() - 2);
    return parsed;
}

// in_section is worked out again at every header, so a repeated section is searched too. The first
// matching key returns at once, so any later duplicate is never seen.
std::optional<std::string> IniDocument::Find(std::string_view section, std::string_view key) const {
    bool in_section = false;
    for (const Line& line : lines_) {
        const ParsedLine parsed = Classify(line.text);
        if (parsed.kind == LineKind::kSection) {
            in_section = EqualsIgnoringAsciiCase(parsed.name, section);
        } else if (in_section && parsed.kind == LineKind::kKey && EqualsIgnoringAsciiCase(parsed.name, key)) {
            return SanitizeUtf8(parsed.value);
        }
    }
    return std::nullopt;
}

// New lines copy the first line end in the file, so a CRLF file stays CRLF; a file with no
// terminated line gets "\n".
std::string IniDocument::NewLineEnding() const {
    for (const Line& line : lines_) {
        if (!line.ending.empty()) return line.ending;
    }
    return "\n";
}

// Looks for the key first in the first section of that name, then in any later section of that
// name. If neither holds it, the key is inserted after the first section's last non-blank line, or
// a new section is appended at the end.
bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    // Each refused name is one that Classify could not read back as given; for example, a key "[x"
    // would read as a section header. The SanitizeUtf8 comparisons reject any name that sanitizing
    // would change.
    if (section.empty() || key.empty() || section != Trim(section) || key != Trim(key) ||
        section.find(']') != section.npos || key.find('=') != key.npos || key.front() == '[' || key.front() == ';' ||
        HasLineBreakOrNul(section) || HasLineBreakOrNul(key) || HasLineBreakOrNul(value) ||
        SanitizeUtf8(section) != section || SanitizeUtf8(key) != key) {
        return false;
    }
    // The value is encoded so that Classify's trimming and quote stripping give it back unchanged:
    // " a" is written as "\" a\"".
    const std::string key_line = std::string(key) + "=" + EncodeValue(value);
    const std::string ending = NewLineEnding();

    bool in_section = false;
    std::optional<size_t> insert_after;  // last non-blank line of the first matching section
    for (size_t i = 0; i < lines_.size(); ++i) {
        const ParsedLine parsed = Classify(lines_[i].text);
        if (parsed.kind == LineKind::kSection) {
            if (in_section) break;  // the first matching section ended without the key
            in_section = EqualsIgnoringAsciiCase(parsed.name, section);
            // The insert point starts at the header, so a section with no lines gets the key right
            // below it.
            if (in_section) insert_after = i;
            continue;
        }
        if (!in_section) continue;
        if (parsed.kind == LineKind::kKey && EqualsIgnoringAsciiCase(parsed.name, key)) {
            lines_[i].text = key_line;
            return true;
        }
        // Blank lines do not move the insert point, so a new key goes above the blank lines that
        // separate sections; comment lines do count. With "[a]\nx=1\n\n[b]" the key goes after
        // "x=1".
        if (!Trim(lines_[i].text).empty()) insert_after = i;
    }
    // A later section of the same name may still hold the key: the reader would find it there.
    bool later_in_section = false;
    for (Line& line : lines_) {
        const ParsedLine parsed = Classify(line.text);
        if (parsed.kind == LineKind::kSection) {
            later_in_section = EqualsIgnoringAsciiCase(parsed.name, section);
        } else if (later_in_section && parsed.kind == LineKind::kKey && EqualsIgnoringAsciiCase(parsed.name, key)) {
            line.text = key_line;
            return true;
        }
    }

    // Gives the last line a line end before anything is placed after it, so a new line cannot run
    // onto it; this is done even when the insert point is earlier.
    if (!lines_.empty() && lines_.back().ending.empty()) lines_.back().ending = ending;
    if (insert_after) {
        // The key goes right after insert_after: after the header, or after the section's last
        // non-blank line.
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*insert_after) + 1, Line{key_line, ending});
        return true;
    }
    // Appended, not literal + string: GCC 12 at -O3 reports a false -Wrestrict there.
    std::string header = "[";
    header.append(section).append("]");
    lines_.push_back({header, ending});
    lines_.push_back({key_line, ending});
    return true;
}

void IniDocument::RemoveKeys(std::string_view section) {
    bool in_section = false;
    std::erase_if(lines_, [&](const Line& line) {
        const ParsedLine parsed = Classify(line.text);
        if (parsed.kind == LineKind::kSection) in_section = EqualsIgnoringAsciiCase(parsed.name, section);
        // in_section carries over from one line to the next, so section headers, comments and
        // blank lines stay and only key lines inside a matching section go.
        return in_section && parsed.kind == LineKind::kKey;
    });
}

// Joins each line's text with its own line end, then writes the bytes in the encoding that Parse
// detected.
std::vector<uint8_t> IniDocument::Serialize() const {
    std::string text;
    for (const Line& line : lines_) text += line.text + line.ending;
    if (encoding_ == IniEncoding::kUtf16LeWithBom) {
        std::vector<uint8_t> bytes = {0xFF, 0xFE};
        // Each UTF-16 unit is written low byte first, the reverse of how Parse reads it.
        for (char16_t unit : Utf8ToUtf16(text)) {
            bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
            bytes.push_back(static_cast<uint8_t>(unit >> 8));
        }
        return bytes;
    }
    // The byte-order mark is written only for kUtf8WithBom; plain UTF-8 is the joined text
    // exactly.
    const size_t bom_size = encoding_ == IniEncoding::kUtf8WithBom ? 3 : 0;
    std::vector<uint8_t> bytes(bom_size + text.size());
    if (bom_size) bytes[0] = 0xEF, bytes[1] = 0xBB, bytes[2] = 0xBF;
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(bom_size));
    return bytes;
}

}  // namespace quovex
