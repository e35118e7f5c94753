/*
 * Holds the per-profile key colours and packs one profile into address-ordered write reports.
 * Every access goes through Contains, so an out-of-range profile or slot reads black and is
 * ignored on write.
 */
#include "core/model/key_colour_table.h"

namespace quovex {

bool KeyColourTable::Contains(int profile, int slot) {
    return profile >= 0 && profile < kLightingProfiles && slot >= 0 && slot < kLightSlots;
}

Rgb KeyColourTable::Colour(int profile, int slot) const {
    return Contains(profile, slot) ? colours_[profile][slot] : kRgbBlack;
}

void KeyColourTable::SetColour(int profile, int slot, Rgb colour) {
    if (Contains(profile, slot)) colours_[profile][slot] = colour;
}

std::array<KeyColourReport, kKeyColourReports> KeyColourTable::Reports(int profile) const {
    std::array<KeyColourReport, kKeyColourReports> reports{};
    for (int k = 0; k < kKeyColourReports; ++k) {
        // Report k covers slots 18k..18k+17; report 7 covers 126..143, which lie past the table
        // and all read black.
        const int first_slot = k * kSlotsPerKeyColourReport;
        reports[k].address = KeyColourAddress(profile, first_slot);
        for (int i = 0; i < kSlotsPerKeyColourReport; ++i) {
            const Rgb colour = Colour(profile, first_slot + i);  // black past slot 125
            // Three bytes per slot, in red, green, blue order.
            reports[k].bytes[i * 3] = colour.red;
            reports[k].bytes[i * 3 + 1] = colour.green;
            reports[k].bytes[i * 3 + 2] = colour.blue;
        }
    }
    return reports;
}

}  // namespace quovex
