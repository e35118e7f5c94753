/*
 * Turns panel actions into writes to fields of the current lighting profile's block. Each setter
 * updates LightingState and the panel, then writes one or more bytes through WriteLightingFields.
 * That function keeps a history snapshot and writes every field inside one access group. When the
 * history asks, it then reads the fields back in a second group and reports the first difference.
 * Choosing a mode dispatches on the mode table's write kind.
 */
#include "core/lighting/lighting_operations.h"

#include <cstring>

#include "core/device/access_group.h"
#include "core/history/keyboard_history.h"
#include "core/lighting/key_colour_operations.h"
#include "core/lighting/lighting_panel.h"
#include "core/lighting/lighting_panel_controls.h"
#include "core/lighting/mode_table.h"

namespace quovex {
namespace {

namespace lc = lighting_control;

// Both ends of the range are inclusive.
bool ValidSliderPosition(int position) { return position >= 0 && position <= lc::kHighestSliderPosition; }

// Whether `index` names one of the controls (a swatch, a report-rate button).
template <size_t N>
bool ValidIndex(int index, const std::array<int, N>& /*controls*/) {
    // Only the array's size N matters; the contents are unused.
    return index >= 0 && index < static_cast<int>(N);
}

void WriteByte(LightingContext& lighting, uint8_t offset, uint8_t value) {
    const uint8_t bytes[] = {value};
    WriteLightingField(lighting, offset, bytes);
}

uint8_t MultiColourByte(const LightingState& state) { return state.multi_colour ? 1 : 0; }

// For kMultiColourOnThenMode, forcing multi_colour to false and then toggling turns it on and
// writes byte 1 in its own write, before the mode byte. Each call therefore takes its own snapshot
// and group. kModeThenKeyColours repaints the frames only and sends no key colours.
void WriteChosenMode(LightingContext& lighting, const ModeInfo& mode) {
    LightingState& state = lighting.state;
    const uint8_t mode_byte[] = {mode.id};
    switch (mode.write) {
        case ModeWrite::kModeOnly: WriteLightingField(lighting, lighting_field::kMode, mode_byte); return;
        case ModeWrite::kModeAndMultiColour: {
            const uint8_t multi_colour[] = {MultiColourByte(state)};
            const LightingFieldWrite fields[] = {{lighting_field::kMode, mode_byte},
                                                 {lighting_field::kMultiColour, multi_colour}};
            WriteLightingFields(lighting, fields);
            return;
        }
        case ModeWrite::kMultiColourOnThenMode:
            state.multi_colour = false;
            ToggleMultiColour(lighting);
            WriteLightingField(lighting, lighting_field::kMode, mode_byte);
            return;
        case ModeWrite::kModeThenKeyColours:
            WriteLightingField(lighting, lighting_field::kMode, mode_byte);
            PaintKeysFromTable(lighting);
            return;
    }
}

}  // namespace

// The write comes before `&& accepted`, so every field is still sent after a refusal. For example,
// with three fields and the second refused, all three are sent, accepted ends false and nothing is
// read back.
void WriteLightingFields(LightingContext& lighting, std::span<const LightingFieldWrite> fields) {
    KeyboardHistory* history = lighting.history;
    if (history != nullptr) history->BeforeWrite(SnapshotReason::kLighting);
    bool accepted = true;
    {
        AccessGroup group(lighting.commands);
        for (const LightingFieldWrite& field : fields) {
            accepted = lighting.commands.WriteLighting(LightingAddress(lighting.state.profile_index, field.offset),
                                                       field.bytes) == kResultDone &&
                       accepted;
        }
    }
    // A write the keyboard refused is not read back: its failure already
    // shows, and a keyboard gone cannot be read either.
    if (!accepted || history == nullptr || !history->VerifyWrites()) return;
    std::optional<ReadBackDifference> difference;
    {
        AccessGroup group(lighting.commands);
        // The loop stops at the first difference, so only that one is reported.
        for (size_t i = 0; !difference && i < fields.size(); ++i) {
            difference = VerifyLightingWrite(lighting.commands, history->Texts(), lighting.state.profile_index,
                                             fields[i].offset, fields[i].bytes);
        }
    }
    if (difference) history->ReportReadBack(*difference);
}

// Wraps the single field as a one-element span.
void WriteLightingField(LightingContext& lighting, uint8_t offset, std::span<const uint8_t> bytes) {
    const LightingFieldWrite field{offset, bytes};
    WriteLightingFields(lighting, {&field, 1});
}

// effect_selection becomes -1 when the list index maps to no mode. A mode missing from the mode
// table writes nothing, yet current_mode and the controls still follow it.
void SelectLightingMode(LightingContext& lighting, int list_index) {
    lighting.view.ResetKeyButtons();
    const int mode_id = lighting.state.effect_map.ModeAtListIndex(list_index);
    lighting.effect_selection = mode_id < 0 ? -1 : list_index;
    MoveDirectionControls(lighting, mode_id);
    ShowDirectionPictures(lighting, mode_id);

    if (const ModeInfo* mode = FindMode(mode_id)) WriteChosenMode(lighting, *mode);

    lighting.state.current_mode = mode_id;
    lighting.view.RestartPreview();
    ShowControlsForView(lighting, mode_id);
}

// The track picture is redrawn even when the value is unchanged; the keyboard is written only when
// it differs.
void SetBrightnessPosition(LightingContext& lighting, int position) {
    if (!ValidSliderPosition(position)) return;
    lighting.view.SetSliderTrack(lc::kBrightnessSlider, lighting_picture::BrightnessTrack(position));
    if (position == lighting.state.brightness) return;
    lighting.state.brightness = position;
    WriteByte(lighting, lighting_field::kBrightness, static_cast<uint8_t>(position));
}

// The speed is reversed: slider position p gives speed kHighestSliderPosition − p, so position 0
// stores the highest speed value and the top position stores 0.
void SetSpeedPosition(LightingContext& lighting, int position) {
    if (!ValidSliderPosition(position)) return;
    const int speed = lc::kHighestSliderPosition - position;
    lighting.view.SetSliderTrack(lc::kSpeedSlider, lighting_picture::SpeedTrack(position));
    if (speed == lighting.state.speed) return;
    lighting.state.speed = speed;
    WriteByte(lighting, lighting_field::kSpeed, static_cast<uint8_t>(speed));
}

// There is no equality check, so the direction byte is written on every call.
void SetDirection(LightingContext& lighting, DirectionChoice choice) {
    const uint8_t direction = choice == DirectionChoice::kFirst ? kDirectionFirst : kDirectionSecond;
    lighting.state.direction = direction;
    ShowDirectionPictures(lighting, lighting.state.current_mode);
    WriteByte(lighting, lighting_field::kDirection, direction);
}

// Multi-colour off and the new colour go out in one write group. effect_colour is stored
// afterwards whatever the write result.
void ApplyEffectColour(LightingContext& lighting, Rgb colour) {
    LightingState& state = lighting.state;
    state.multi_colour = false;
    ShowMultiColourPictures(lighting);
    const uint8_t multi_colour[] = {0};
    const uint8_t colour_bytes[] = {colour.red, colour.green, colour.blue};
    const LightingFieldWrite fields[] = {{lighting_field::kMultiColour, multi_colour},
                                         {lighting_field::kEffectColour, colour_bytes}};
    WriteLightingFields(lighting, fields);
    state.effect_colour = colour;
    ShowEffectColour(lighting);
}

void ToggleMultiColour(LightingContext& lighting) {
    lighting.state.multi_colour = !lighting.state.multi_colour;
    ShowMultiColourPictures(lighting);
    WriteByte(lighting, lighting_field::kMultiColour, MultiColourByte(lighting.state));
}

// The swatch index itself is the byte written.
void SelectSwatch(LightingContext& lighting, int swatch) {
    if (!ValidIndex(swatch, lc::kSwatches)) return;
    lighting.state.swatch = swatch;
    ShowSwatch(lighting);
    WriteByte(lighting, lighting_field::kSwatch, static_cast<uint8_t>(swatch));
}

void SetReportRate(LightingContext& lighting, int index) {
    if (!ValidIndex(index, lc::kReportRateButtons)) return;
    lighting.state.report_rate = index;
    ShowReportRate(lighting);
    WriteByte(lighting, lighting_field::kReportRate, static_cast<uint8_t>(index));
}

// The default mode is selected first, and presets are restored when mode 20 is offered. After that
// the whole default block is written at offset 0, overwriting every field those steps wrote. The
// state is then decoded from a local copy and shown.
void RestoreLightingDefaults(LightingContext& lighting) {
    LightingState& state = lighting.state;
    const int list_index = state.effect_map.ListIndexOfMode(kDefaultModeId);
    lighting.view.SelectEffect(list_index);
    SelectLightingMode(lighting, list_index);

    if (ModeListContains(state.mode_list, kPerKeyColourModeId)) RestorePresetsOfProfile(lighting);
    WriteLightingField(lighting, 0, kDefaultLightingBlock);

    LightingBlock defaults{};
    std::memcpy(&defaults, kDefaultLightingBlock.data(), kDefaultLightingBlock.size());
    DecodeLightingBlock(defaults, state);
    ShowLightingSettings(lighting);
}

}  // namespace quovex
