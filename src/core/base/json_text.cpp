/*
 * Parses JSON by recursive descent into a JsonValue tree that records the line where each value
 * and member starts. It also queries those values and writes indented JSON text. Parser moves one
 * position through the text, counts lines while skipping whitespace, and keeps the first error it
 * meets. Numbers are kept as their source text and converted only on request by Integer.
 * JsonWriter keeps a stack of open levels that decides commas, line breaks and indentation, so
 * every Begin call needs its matching End call before Finish.
 */
#include "core/base/json_text.h"

#include <charconv>

namespace quovex {
namespace {

// Deeper nesting fails with an error instead of growing the recursion further.
constexpr int kMaxDepth = 64;

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<JsonValue> Document(JsonSyntaxError* error) {
        JsonValue value;
        SkipSpace();
        if (!Value(value, 0)) return Fail(error);
        SkipSpace();
        // Only whitespace may follow the top value; "{} x" fails here.
        if (position_ != text_.size()) {
            Error("unexpected text after the end of the document");
            return Fail(error);
        }
        return value;
    }

private:
    std::optional<JsonValue> Fail(JsonSyntaxError* error) {
        if (error) *error = error_;
        return std::nullopt;
    }

    // Keeps only the first message and the line reached when it was found. It always returns
    // false, so a caller can return its result directly.
    bool Error(std::string message) {
        if (error_.message.empty()) error_ = {line_, std::move(message)};
        return false;
    }

    bool AtEnd() const { return position_ >= text_.size(); }
    // At the end Peek gives '\0', which matches none of the characters the callers look for, so
    // they need no bounds check of their own.
    char Peek() const { return AtEnd() ? '\0' : text_[position_]; }

    // Skips only space, tab, CR and LF. Counting '\n' here is the only place line_ advances, and
    // raw line breaks are refused inside strings.
    void SkipSpace() {
        while (!AtEnd()) {
            const char c = text_[position_];
            if (c == '\n') {
                ++line_;
            } else if (c != ' ' && c != '\t' && c != '\r') {
                return;
            }
            ++position_;
        }
    }

    bool Literal(std::string_view word) {
        // substr stops at the end of the text, so a cut-off "tru" fails the comparison instead of
        // reading past the end.
        if (text_.substr(position_, word.size()) != word) return Error("unknown word in the document");
        position_ += word.size();
        return true;
    }

    bool Value(JsonValue& value, int depth) {
        // The top value has depth 0, and each container adds one, so a value at depth 65 fails.
        if (depth > kMaxDepth) return Error("the document nests deeper than 64 levels");
        // The line is recorded before parsing, so a container that spans several lines reports its
        // opening line.
        value.line = line_;
        if (AtEnd()) return Error("the document ends where a value was expected");
        switch (Peek()) {
            case '{': return Object(value, depth);
            case '[': return Array(value, depth);
            case '"': value.kind = JsonValue::Kind::kString; return String(value.text);
            case 't':
                value.kind = JsonValue::Kind::kBool;
                value.boolean = true;
                return Literal("true");
            case 'f': value.kind = JsonValue::Kind::kBool; return Literal("false");
            case 'n': value.kind = JsonValue::Kind::kNull; return Literal("null");
            // Anything else is tried as a number, which reports "a value was expected" when it
            // does not start like one.
            default: value.kind = JsonValue::Kind::kNumber; return Number(value.text);
        }
    }

    bool Object(JsonValue& value, int depth) {
        value.kind = JsonValue::Kind::kObject;
        ++position_;
        SkipSpace();
        if (Peek() == '}') {
            ++position_;
            return true;
        }
        while (true) {
            SkipSpace();
            // After a ',' only a member name may follow, so a trailing comma before '}' fails
            // here.
            if (Peek() != '"')
                return Error(AtEnd() ? "the document ends inside an object" : "a member name was expected");
            JsonMember member;
            member.line = line_;
            if (!String(member.name)) return false;
            SkipSpace();
            if (Peek() != ':') return Error("':' was expected after a member name");
            ++position_;
            SkipSpace();
            member.value = std::make_unique<JsonValue>();
            if (!Value(*member.value, depth + 1)) return false;
            // Members keep document order and duplicates are kept; Find returns the first one.
            value.members.push_back(std::move(member));
            SkipSpace();
            if (Peek() == ',') {
                ++position_;
                continue;
            }
            if (Peek() == '}') {
                ++position_;
                return true;
            }
            return Error(AtEnd() ? "the document ends inside an object" : "',' or '}' was expected");
        }
    }

    bool Array(JsonValue& value, int depth) {
        value.kind = JsonValue::Kind::kArray;
        ++position_;
        SkipSpace();
        if (Peek() == ']') {
            ++position_;
            return true;
        }
        while (true) {
            SkipSpace();
            JsonValue item;
            if (!Value(item, depth + 1)) return false;
            value.items.push_back(std::move(item));
            SkipSpace();
            if (Peek() == ',') {
                ++position_;
                continue;
            }
            if (Peek() == ']') {
                ++position_;
                return true;
            }
            return Error(AtEnd() ? "the document ends inside an array" : "',' or ']' was expected");
        }
    }

    bool Hex4(uint32_t& unit) {
        if (position_ + 4 > text_.size()) return Error("a \\u escape needs four hexadecimal digits");
        const char* first = text_.data() + position_;
        // from_chars in base 16 takes upper- and lower-case digits but no sign or prefix. The end
        // check makes "12G4" fail.
        const auto [end, ec] = std::from_chars(first, first + 4, unit, 16);
        if (ec != std::errc() || end != first + 4) return Error("a \\u escape needs four hexadecimal digits");
        position_ += 4;
        return true;
    }

    // Encodes a code point as one to four UTF-8 bytes: 0x1F600 gives F0 9F 98 80.
    static void AppendUtf8(std::string& out, uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool Escape(std::string& out) {
        if (AtEnd()) return Error("the document ends inside a string");
        const char c = text_[position_++];
        switch (c) {
            case '"': out += '"'; return true;
            case '\\': out += '\\'; return true;
            case '/': out += '/'; return true;
            case 'b': out += '\b'; return true;
            case 'f': out += '\f'; return true;
            case 'n': out += '\n'; return true;
            case 'r': out += '\r'; return true;
            case 't': out += '\t'; return true;
            case 'u': break;
            default: return Error("unknown escape in a string");
        }
        uint32_t unit = 0;
        if (!Hex4(unit)) return false;
        // A low surrogate is valid only right after a high one.
        if (unit >= 0xDC00 && unit <= 0xDFFF) return Error("a lone low surrogate in a string");
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            uint32_t low = 0;
            if (text_.substr(position_, 2) != "\\u") return Error("a high surrogate without its low half");
            position_ += 2;
            if (!Hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Error("a high surrogate without its low half");
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, unit);
        return true;
    }

    bool String(std::string& out) {
        ++position_;  // the opening quote
        while (true) {
            if (AtEnd()) return Error("the document ends inside a string");
            const char c = text_[position_];
            if (c == '"') {
                ++position_;
                return true;
            }
            // Raw bytes below 0x20 are refused. Bytes from 0x80 up are copied unchanged, so the
            // result is only as valid as the input's UTF-8.
            if (static_cast<unsigned char>(c) < 0x20) return Error("a control character inside a string");
            ++position_;
            if (c == '\\') {
                if (!Escape(out)) return false;
            } else {
                out += c;
            }
        }
    }

    bool Digits() {
        const size_t start = position_;
        while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++position_;
        return position_ > start;
    }

    bool Number(std::string& out) {
        const size_t start = position_;
        if (Peek() == '-') ++position_;
        // A leading 0 takes no more integer digits, so in "012" the number ends at "0" and the
        // caller fails on the "12" that follows.
        if (Peek() == '0') {
            ++position_;
        } else if (!Digits()) {
            return Error("a value was expected");
        }
        if (Peek() == '.') {
            ++position_;
            if (!Digits()) return Error("digits were expected after '.'");
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++position_;
            if (Peek() == '+' || Peek() == '-') ++position_;
            if (!Digits()) return Error("digits were expected in an exponent");
        }
        // Keeps the number's exact text, such as "-1.5e3", for Integer or other readers to
        // convert.
        out.assign(text_.substr(start, position_ - start));
        return true;
    }

    std::string_view text_;
    size_t position_ = 0;
    int line_ = 1;
    JsonSyntaxError error_;
};

}  // namespace

// Searches the members in order and returns the first name that matches exactly, case included, or
// nullptr.
const JsonValue* JsonValue::Find(std::string_view name) const {
    for (const JsonMember& member : members) {
        if (member.name == name) return member.value.get();
    }
    return nullptr;
}

std::optional<int64_t> JsonValue::Integer(int64_t minimum, int64_t maximum) const {
    if (kind != Kind::kNumber) return std::nullopt;
    int64_t number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The end check refuses any text that is not a whole integer: "1.5" and "1e3" give nullopt. A
    // value outside the int64 range makes from_chars fail.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (number < minimum || number > maximum) return std::nullopt;
    return number;
}

std::optional<JsonValue> ParseJson(std::string_view text, JsonSyntaxError* error) {
    return Parser(text).Document(error);
}

// Looks only at the first non-whitespace character, so text such as "{ broken" still passes; empty
// or all-blank text gives false.
bool LooksLikeJsonObject(std::string_view text) {
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        return c == '{';
    }
    return false;
}

std::string QuoteJson(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static constexpr char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xF];
                    out += kHex[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

// Inside a level, writes the comma that separates entries and, outside inline objects, a line
// break with two spaces of indent per open level. A member name is written only in objects. At top
// level nothing is written and the name is ignored.
void JsonWriter::Prefix(std::string_view name) {
    if (!levels_.empty()) {
        Level& level = levels_.back();
        if (!level.empty) out_ += level.is_inline ? ", " : ",";
        if (!level.is_inline) {
            out_ += '\n';
            out_.append(levels_.size() * 2, ' ');
        }
        level.empty = false;
        if (!level.is_array) out_ += QuoteJson(name) + ": ";
    }
}

// A non-empty block closes on its own line at its parent's indent, computed after the pop; an
// empty block closes right after its opening bracket, as "{}".
void JsonWriter::Close(char bracket) {
    const Level level = levels_.back();
    levels_.pop_back();
    if (!level.empty && !level.is_inline) {
        out_ += '\n';
        out_.append(levels_.size() * 2, ' ');
    }
    out_ += bracket;
}

void JsonWriter::BeginObject(std::string_view name) {
    Prefix(name);
    out_ += '{';
    levels_.push_back({false, false});
}

void JsonWriter::EndObject() { Close('}'); }

void JsonWriter::BeginArray(std::string_view name) {
    Prefix(name);
    out_ += '[';
    levels_.push_back({true, false});
}

void JsonWriter::EndArray() { Close(']'); }

// Entries of an inline object stay on one line, separated by ", ".
void JsonWriter::BeginInlineObject(std::string_view name) {
    Prefix(name);
    out_ += '{';
    levels_.push_back({false, true});
}

void JsonWriter::EndInlineObject() { Close('}'); }

void JsonWriter::String(std::string_view name, std::string_view value) {
    Prefix(name);
    out_ += QuoteJson(value);
}

void JsonWriter::Number(std::string_view name, int64_t value) {
    Prefix(name);
    out_ += std::to_string(value);
}

void JsonWriter::Bool(std::string_view name, bool value) {
    Prefix(name);
    out_ += value ? "true" : "false";
}

// Moves the buffer out and adds a final line break, so it belongs after the last End call; the
// writer's buffer is left moved-from.
std::string JsonWriter::Finish() { return std::move(out_) + "\n"; }

}  // namespace quovex
