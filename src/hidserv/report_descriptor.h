// A HID report descriptor, read as the kernel hands it to hidraw, reduced to
// what the transport needs: for every report id, the top-level collection its
// fields belong to and the size of its input, output and feature reports.
//
// Item encoding (short items): prefix byte bits 0-1 = data size (0, 1, 2 or 4
// bytes), bits 2-3 = type (0 main, 1 global, 2 local), bits 4-7 = tag; data is
// little-endian. 0xFE starts a long item (data size byte, tag byte, data), which
// carries nothing we use and is skipped.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace quovex::hidserv {

struct ReportLayout {
    uint16_t usage_page = 0;  // of the top-level collection the report belongs to
    uint16_t usage = 0;
    // Sizes in bits, without the report id byte.
    uint32_t input_bits = 0;
    uint32_t output_bits = 0;
    uint32_t feature_bits = 0;

    bool operator==(const ReportLayout&) const = default;
};

struct ReportDescriptor {
    // True when the descriptor declares report ids: every report then starts
    // with its id byte. Otherwise the one report is filed under id 0.
    bool numbered = false;
    std::map<uint8_t, ReportLayout> reports;

    bool operator==(const ReportDescriptor&) const = default;
};

// Parses `bytes`; nothing, with a one-line reason in *error, for a descriptor
// that is cut inside an item, closes a collection it never opened, leaves one
// open, pops an empty global stack, uses report id 0, declares a field outside
// any collection, mixes numbered and unnumbered fields, or grows a report past
// the largest size the kernel accepts.
std::optional<ReportDescriptor> ParseReportDescriptor(std::span<const uint8_t> bytes, std::string* error);

}  // namespace quovex::hidserv
