// A small JSON reader that keeps the line of every value and member, so that
// a file refused for what it says (not only for its syntax) can be refused
// with the line and the field named; and a writer with a fixed layout (members
// in the order given, two spaces per level), so that the same contents always
// give the same bytes.
//
// Numbers are kept as their text: the caller decides which range and kind it
// accepts. Strings are UTF-8; \u escapes (surrogate pairs included) are
// turned into UTF-8.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quovex {

struct JsonValue;

struct JsonMember {
    std::string name;
    int line = 0;  // the line of the member's name
    std::unique_ptr<JsonValue> value;
};

struct JsonValue {
    enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };
    Kind kind = Kind::kNull;
    int line = 0;  // the line where the value starts (1-based)
    bool boolean = false;
    std::string text;  // a string's characters, or a number as written
    std::vector<JsonValue> items;
    std::vector<JsonMember> members;

    // The member called `name`, or null.
    const JsonValue* Find(std::string_view name) const;
    // A number that is a whole number within [minimum, maximum]; nullopt otherwise.
    std::optional<int64_t> Integer(int64_t minimum, int64_t maximum) const;
};

struct JsonSyntaxError {
    int line = 0;
    std::string message;
};

// The document, or nullopt with `error` filled. Nesting deeper than 64 levels
// and anything after the top value are refused.
std::optional<JsonValue> ParseJson(std::string_view text, JsonSyntaxError* error);

// True when the text's first character other than white space is '{': how a
// JSON profile file is told from a binary one.
bool LooksLikeJsonObject(std::string_view text);

// Builds a document with a fixed layout: objects and arrays one member per
// line, indented by two spaces per level; arrays of scalars marked as inline
// stay on one line. Every call appends to the text in order; the caller opens
// and closes the containers it starts.
class JsonWriter {
public:
    void BeginObject(std::string_view name = {});
    void EndObject();
    void BeginArray(std::string_view name = {});
    void EndArray();
    // An object written on one line ({"a": 1, "b": 2}), for short records.
    void BeginInlineObject(std::string_view name = {});
    void EndInlineObject();

    void String(std::string_view name, std::string_view value);
    void Number(std::string_view name, int64_t value);
    void Bool(std::string_view name, bool value);
    // Unnamed values, inside arrays.
    void String(std::string_view value) { String({}, value); }
    void Number(int64_t value) { Number({}, value); }

    // The document, ending in a newline.
    std::string Finish();

private:
    struct Level {
        bool is_array;
        bool is_inline;
        bool empty = true;
    };
    void Prefix(std::string_view name);
    void Close(char bracket);

    std::string out_;
    std::vector<Level> levels_;
};

// `text` quoted as a JSON string (control characters, quotes and backslashes escaped).
std::string QuoteJson(std::string_view text);

}  // namespace quovex
