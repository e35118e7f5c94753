/*
 * Walks a HID report descriptor item by item and totals, per report id, the bits of its input,
 * output and feature fields. Each report is tagged with the usage page and usage of the top-level
 * collection that held its first field. ParseReportDescriptor decodes each item's prefix and data
 * and hands main and global items to a Parser. The Parser keeps the global state, a Push/Pop
 * stack, the collection depth and the last Usage from one item to the next. Local items other than
 * Usage are dropped. The first rule a Parser method breaks stops the walk, and its reason is
 * prefixed with the byte offset of the failing item.
 */
#include "hidserv/report_descriptor.h"

#include <vector>

namespace quovex::hidserv {
namespace {

enum ItemType : uint8_t { kMain = 0, kGlobal = 1, kLocal = 2 };

// Tags of the items that matter here.
constexpr uint8_t kTagInput = 0x8, kTagOutput = 0x9, kTagCollection = 0xA, kTagFeature = 0xB, kTagEndCollection = 0xC;
// Global and local tags reuse the numbers of main tags, and the item type decides which table
// applies, so kTagReportId and kTagInput are both 0x8.
constexpr uint8_t kTagUsagePage = 0x0, kTagReportSize = 0x7, kTagReportId = 0x8, kTagReportCount = 0x9, kTagPush = 0xA,
                  kTagPop = 0xB;
constexpr uint8_t kTagUsage = 0x0;
constexpr uint8_t kLongItemPrefix = 0xFE;

// The kernel's limit on one report (HID_MAX_BUFFER_SIZE), and on the global
// stack and collection nesting it keeps while parsing.
constexpr uint64_t kMaxReportBits = 16384 * 8;
constexpr size_t kMaxGlobalStack = 4;
constexpr size_t kMaxCollectionDepth = 256;

struct GlobalState {
    uint16_t usage_page = 0;
    uint32_t report_size = 0;
    uint32_t report_count = 0;
    uint8_t report_id = 0;
};

// Lives for one parse; `result` becomes the answer only when every item passes and every
// collection is closed.
struct Parser {
    ReportDescriptor result;
    GlobalState global;
    std::vector<GlobalState> global_stack;
    size_t depth = 0;
    std::optional<uint32_t> usage;  // the last Usage local item
    bool usage_has_page = false;    // a 4-byte usage: its page in the high half
    uint16_t top_page = 0;          // top-level collection being read
    uint16_t top_usage = 0;
    // Set by the first field under report id 0. From then on a Report ID item fails, just as a
    // field under id 0 fails once any id has been declared.
    bool unnumbered_field = false;
    std::string error;

    bool Fail(std::string reason) {
        error = std::move(reason);
        return false;
    }

    bool Main(uint8_t tag) {
        switch (tag) {
            case kTagCollection:
                // Only the outermost Collection names the report's collection; nested ones keep
                // the top-level page and usage. Example: Usage Page 0x0C, Usage 0x01, Collection
                // gives page 0x0C and usage 0x01. A 4-byte Usage 0x000C0001 gives the same pair
                // whatever the global page is.
                if (depth == 0) {
                    const uint32_t value = usage.value_or(0);
                    top_page = usage_has_page ? static_cast<uint16_t>(value >> 16) : global.usage_page;
                    top_usage = static_cast<uint16_t>(value & 0xFFFF);
                }
                if (++depth > kMaxCollectionDepth) return Fail("collections nested too deep");
                break;
            case kTagEndCollection:
                if (depth == 0) return Fail("End Collection without a Collection");
                --depth;
                break;
            case kTagInput:
            case kTagOutput:
            case kTagFeature:
                if (!Field(tag)) return false;
                break;
            default: break;  // reserved main items carry no fields
        }
        // Because this also runs after a Collection, a Collection with no Usage of its own before
        // it takes usage 0.
        usage.reset();  // local items last until the next main item
        return true;
    }

    bool Field(uint8_t tag) {
        if (depth == 0) return Fail("a report field outside any collection");
        if (global.report_id == 0) unnumbered_field = true;
        if (unnumbered_field && result.numbered) {
            return Fail("report fields both with and without a report id");
        }
        ReportLayout& layout = result.reports[global.report_id];
        // A layout with no bits yet is new, so page and usage come only from the collection
        // holding a report's first field. A report id reused in a later top-level collection keeps
        // the first one's.
        if (layout.input_bits == 0 && layout.output_bits == 0 && layout.feature_bits == 0) {
            layout.usage_page = top_page;
            layout.usage = top_usage;
        }
        uint32_t& bits = tag == kTagInput    ? layout.input_bits
                         : tag == kTagOutput ? layout.output_bits
                                             : layout.feature_bits;
        // The sum is taken in 64 bits so that size times count cannot wrap. Example: Report Size 8
        // and Report Count 64 add 512 bits, and the total may reach 131072 bits.
        const uint64_t grown = uint64_t{bits} + uint64_t{global.report_size} * global.report_count;
        if (grown > kMaxReportBits) {
            return Fail("report " + std::to_string(global.report_id) + " is larger than 16384 bytes");
        }
        bits = static_cast<uint32_t>(grown);
        return true;
    }

    bool Global(uint8_t tag, uint32_t value) {
        switch (tag) {
            case kTagUsagePage: global.usage_page = static_cast<uint16_t>(value); break;
            case kTagReportSize: global.report_size = value; break;
            case kTagReportCount: global.report_count = value; break;
            case kTagReportId:
                // Id 0 is the key of the unnumbered report, and an id must fit in the one id byte
                // of a report.
                if (value == 0 || value > 0xFF) return Fail("report id " + std::to_string(value) + " is not 1 to 255");
                if (unnumbered_field) return Fail("report fields both with and without a report id");
                global.report_id = static_cast<uint8_t>(value);
                result.numbered = true;
                break;
            // Push saves the whole global state, report id included, and Pop restores it. A Pop
            // can therefore bring back id 0, and the next field then fails as mixed.
            case kTagPush:
                if (global_stack.size() == kMaxGlobalStack) return Fail("Push nested too deep");
                global_stack.push_back(global);
                break;
            case kTagPop:
                if (global_stack.empty()) return Fail("Pop without a Push");
                global = global_stack.back();
                global_stack.pop_back();
                break;
            default: break;  // logical and physical ranges, units: not needed
        }
        return true;
    }
};

}  // namespace

std::optional<ReportDescriptor> ParseReportDescriptor(std::span<const uint8_t> bytes, std::string* error) {
    Parser parser;
    size_t at = 0;
    auto fail = [&](const std::string& reason) -> std::optional<ReportDescriptor> {
        if (error != nullptr) *error = "report descriptor byte " + std::to_string(at) + ": " + reason;
        return std::nullopt;
    };
    while (at < bytes.size()) {
        const uint8_t prefix = bytes[at];
        if (prefix == kLongItemPrefix) {
            // A long item is the 0xFE prefix, a data-size byte, a tag byte and the data: FE 02 t
            // d0 d1 spans 3 + 2 = 5 bytes. The first check makes sure the size byte exists before
            // it is read.
            if (bytes.size() - at < 3) return fail("long item cut short");
            const size_t length = size_t{3} + bytes[at + 1];
            if (bytes.size() - at < length) return fail("long item cut short");
            at += length;
            continue;
        }
        // Size code 3 means four bytes, not three. Example: prefix 0x75 gives size 1, type 1
        // (global) and tag 7, which is Report Size.
        const size_t data_size = (prefix & 0x3) == 3 ? 4 : prefix & 0x3;
        // `at` is below the size here, so the subtraction cannot wrap.
        if (bytes.size() - at - 1 < data_size) return fail("item cut short");
        uint32_t value = 0;
        // Data is little-endian and never sign-extended: bytes 01 20 make 0x2001.
        for (size_t i = 0; i < data_size; ++i) value |= uint32_t{bytes[at + 1 + i]} << (8 * i);
        const auto type = static_cast<uint8_t>((prefix >> 2) & 0x3);
        const auto tag = static_cast<uint8_t>(prefix >> 4);
        bool ok = true;
        if (type == kMain) {
            ok = parser.Main(tag);
        } else if (type == kGlobal) {
            ok = parser.Global(tag, value);
        } else if (type == kLocal && tag == kTagUsage) {
            // A 1- or 2-byte usage takes the global usage page; a 4-byte one carries its own.
            parser.usage = value;
            parser.usage_has_page = data_size == 4;
        }
        if (!ok) return fail(parser.error);
        at += 1 + data_size;
    }
    // A descriptor cut inside an item has already failed; this catches one that ends between items
    // but inside a collection.
    if (parser.depth != 0) return fail("a Collection is never closed");
    return std::move(parser.result);
}

}  // namespace quovex::hidserv
