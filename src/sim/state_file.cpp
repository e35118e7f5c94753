/*
 * Reads and writes the virtual keyboard's state as JSON text. Parsing starts from the factory
 * state, and FieldReader overwrites each field it finds valid; each bad field adds one line to the
 * problem list instead of throwing. The tables kFaultFields and kBytesFields drive both parsing
 * and formatting, so the field names and their order are defined once. LoadStateFile checks the
 * size and the read, then parses, and copies the file to FILE.bad when any problem was recorded.
 * SaveStateFile formats the state and writes it atomically.
 */
#include "sim/state_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>
#include <system_error>

#include "core/base/atomic_file.h"
#include "sim/hex.h"

namespace quovex::sim {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// The fault counters, as named in the file, in the order they spoil answers.
struct FaultField {
    const char* name;
    uint32_t FaultCounters::*counter;
    // Every counter may take any uint32_t value except late_answer_delay_ms, whose entry caps it
    // at kMaxLatencyMs.
    uint32_t max = std::numeric_limits<uint32_t>::max();
};
// FormatStateText writes the "faults" object in this table's order.
constexpr FaultField kFaultFields[] = {{"no_answer", &FaultCounters::no_answer},
                                       {"wrong_echo", &FaultCounters::wrong_echo},
                                       {"busy", &FaultCounters::busy},
                                       {"error", &FaultCounters::error},
                                       {"corrupt_write", &FaultCounters::corrupt_write},
                                       {"late_answer", &FaultCounters::late_answer},
                                       {"late_answer_delay_ms", &FaultCounters::late_answer_delay_ms, kMaxLatencyMs},
                                       {"replug", &FaultCounters::replug}};

// The byte fields in file order; macro memory follows the state block because
// its size is read from it.
struct BytesField {
    const char* name;
    Memory memory;
};
constexpr BytesField kBytesFields[] = {
    {"state", Memory::kState},         {"keymaps", Memory::kKeyMaps},   {"default_keymap", Memory::kDefaultKeyMap},
    {"macro_memory", Memory::kMacros}, {"lighting", Memory::kLighting}, {"key_colours", Memory::kKeyColours}};

class FieldReader {
public:
    // The reader keeps references to both arguments, so the document and the problem list must
    // outlive it.
    FieldReader(const Json& document, std::vector<std::string>& problems) : document_(document), problems_(problems) {}

    void Bytes(const char* name, std::span<uint8_t> target) {
        const Json* value = Find(name);
        if (value == nullptr) return;
        if (!value->is_string()) return Problem(name, "is not a string of hex digits");
        const std::optional<std::vector<uint8_t>> bytes = FromHex(value->get_ref<const std::string&>());
        if (!bytes) return Problem(name, "is not hex (an odd number of digits or a character that is not a digit)");
        // Copies the shorter of the two lengths. For example, 40 hex bytes for the 44-byte state
        // block fill bytes 0..39 and leave bytes 40..43 as they were.
        std::copy_n(bytes->begin(), std::min(bytes->size(), target.size()), target.begin());
        if (bytes->size() < target.size()) {
            Problem(name, "holds " + std::to_string(bytes->size()) + " bytes, expected " +
                              std::to_string(target.size()) + "; the missing bytes keep their factory values");
        } else if (bytes->size() > target.size()) {
            Problem(name, "holds " + std::to_string(bytes->size()) + " bytes, expected " +
                              std::to_string(target.size()) + "; the bytes after them are ignored");
        }
    }

    // An unsigned integer from 0 to `maximum`.
    template <typename Number>
    void Unsigned(const Json& object, const std::string& name, uint64_t maximum, Number& target) {
        const Json* value = Find(object, name);
        if (value == nullptr) return;
        // is_number_unsigned rejects negatives, fractions and non-numbers. The range test uses the
        // full 64-bit value, so an out-of-range value is refused, not truncated.
        if (!value->is_number_unsigned() || value->get<uint64_t>() > maximum) {
            return Problem(name, "is not a whole number from 0 to " + std::to_string(maximum));
        }
        // The cast loses nothing as long as `maximum` fits in Number. For bank the maximum is 1.
        target = static_cast<Number>(value->get<uint64_t>());
    }
    template <typename Number>
    void Unsigned(const std::string& name, uint64_t maximum, Number& target) {
        Unsigned(document_, name, maximum, target);
    }

    void Present(bool& present) {
        const Json* value = Find("present");
        if (value == nullptr) return;
        if (value->is_boolean()) {
            present = value->get<bool>();
        } else if (value->is_number_unsigned() && value->get<uint64_t>() <= 1) {
            present = value->get<uint64_t>() == 1;
        } else {
            Problem("present", "is not true, false, 1 or 0");
        }
    }

    void Faults(FaultCounters& faults) {
        const Json* value = Find("faults");
        if (value == nullptr) return;
        if (!value->is_object()) return Problem("faults", "is not an object of counters");
        // Unknown counters are reported and skipped. Each known counter is read through its member
        // pointer, with that counter's own cap.
        for (const auto& item : value->items()) {
            const std::string& name = item.key();
            const auto known = std::find_if(std::begin(kFaultFields), std::end(kFaultFields),
                                            [&](const FaultField& field) { return name == field.name; });
            if (known == std::end(kFaultFields)) {
                Problem("faults." + name, "is not a known fault; ignored");
                continue;
            }
            Unsigned(*value, name, known->max, faults.*(known->counter));
        }
    }

    // Reports every top-level key missing from `known`, so the list must name every field that
    // ParseStateText reads.
    void UnknownFields(std::initializer_list<std::string_view> known) {
        for (const auto& [name, value] : document_.items()) {
            if (std::find(known.begin(), known.end(), name) == known.end()) {
                Problem(name, "is not a known field; ignored");
            }
        }
    }

private:
    const Json* Find(const std::string& name) const { return Find(document_, name); }
    static const Json* Find(const Json& object, const std::string& name) {
        const auto it = object.find(name);
        // Returns a pointer into the document, or nullptr when the key is absent.
        return it == object.end() ? nullptr : &*it;
    }
    void Problem(const std::string& field, const std::string& what) {
        problems_.push_back("field \"" + field + "\" " + what);
    }

    const Json& document_;
    std::vector<std::string>& problems_;
};

}  // namespace

LoadedState ParseStateText(std::string_view text) {
    // No problems and no kept copy yet. The early returns below hand back the untouched factory
    // state.
    LoadedState loaded{FactoryState(), {}, std::nullopt};
    Json document;
    try {
        // The parse throws on malformed text. Catching the error here is what keeps ParseStateText
        // from throwing.
        document = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& error) {
        loaded.problems.push_back(std::string("not JSON: ") + error.what() + "; every value takes its factory value");
        return loaded;
    }
    if (!document.is_object()) {
        loaded.problems.push_back("not a JSON object; every value takes its factory value");
        return loaded;
    }

    KeyboardState& state = loaded.state;
    FieldReader reader(document, loaded.problems);
    reader.Present(state.present);
    reader.Unsigned("bank", 1, state.bank);
    for (const BytesField& field : kBytesFields) {
        // The macro buffer is resized to MacroSize() and zero-filled just before its hex is
        // copied. The state block comes earlier in kBytesFields, so the size follows the file's
        // state bytes. A short macro_memory value leaves zeros, not factory bytes, after it.
        if (field.memory == Memory::kMacros) state.memories.macros.assign(state.memories.MacroSize(), 0);
        reader.Bytes(field.name, state.memories.Bytes(field.memory));
    }
    reader.Unsigned("latency_ms", kMaxLatencyMs, state.latency_ms);
    reader.Faults(state.faults);
    reader.UnknownFields({"present", "bank", "state", "keymaps", "default_keymap", "macro_memory", "lighting",
                          "key_colours", "latency_ms", "faults"});
    return loaded;
}

std::string FormatStateText(const KeyboardState& state) {
    // ordered_json keeps insertion order, so the output follows the layout shown in the header.
    OrderedJson document;
    document["present"] = state.present;
    document["bank"] = state.bank;
    for (const BytesField& field : kBytesFields) document[field.name] = ToHex(state.memories.Bytes(field.memory));
    document["latency_ms"] = state.latency_ms;
    OrderedJson faults = OrderedJson::object();
    for (const FaultField& field : kFaultFields) faults[field.name] = state.faults.*(field.counter);
    document["faults"] = faults;
    // Two-space indentation and a trailing newline.
    return document.dump(2) + "\n";
}

LoadedState LoadStateFile(const std::filesystem::path& path) {
    std::error_code error;
    // When the file is missing, or its existence cannot be checked, the result is the factory
    // state with no problem and no .bad copy.
    if (!std::filesystem::exists(path, error)) return {FactoryState(), {}, std::nullopt};

    LoadedState loaded{FactoryState(), {}, std::nullopt};
    const uintmax_t size = std::filesystem::file_size(path, error);
    std::string text;
    // A file_size error or an oversized file skips the read; either case is reported below.
    if (!error && size <= kMaxStateFileSize) {
        std::ifstream file(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        // A stream failure, or fewer bytes than file_size reported, becomes io_error so that the
        // file is reported as unreadable.
        if (file.bad() || text.size() != size) error = std::make_error_code(std::errc::io_error);
    }
    if (error) {
        loaded.problems.push_back("cannot be read (" + error.message() + "); every value takes its factory value");
    } else if (size > kMaxStateFileSize) {
        loaded.problems.push_back("is larger than " + std::to_string(kMaxStateFileSize) +
                                  " bytes; every value takes its factory value");
    } else {
        // Replaces the whole result, including the factory state, with the parsed state and its
        // problems.
        loaded = ParseStateText(text);
    }

    if (!loaded.problems.empty()) {
        std::filesystem::path copy = path;
        copy += ".bad";
        // Overwrites any earlier FILE.bad. When the copy fails, kept_copy stays empty and no
        // problem is added.
        if (std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing, error)) {
            loaded.kept_copy = copy;
        }
    }
    return loaded;
}

bool SaveStateFile(const std::filesystem::path& path, const KeyboardState& state, std::string* error) {
    // Returns WriteFileAtomically's result, with `error` passed straight through.
    return WriteFileAtomically(path, FormatStateText(state), error);
}

}  // namespace quovex::sim
