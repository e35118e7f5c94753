#include "core/lighting/lighting_load.h"

#include <algorithm>
#include <cstring>

#include "core/device/access_group.h"
#include "core/device/state_block.h"
#include "core/history/keyboard_history.h"
#include "core/lighting/key_colour_operations.h"
#include "core/lighting/lighting_skin_texts.h"
#include "core/lighting/mode_table.h"

namespace quovex {
namespace {

static_assert(kModeListStateOffset == kStateModeListOffset && kModeListSlots == kStateModeListSlots);

void ClearEffectList(LightingContext& lighting) {
    lighting.state.effect_map.Clear();
    lighting.effect_selection = -1;
    lighting.view.SetEffectList({});
}

// Steps shared by both loads. The blocks are read with the keyboard's full
// chunk answer; the first 42 bytes are the block.
int Load(LightingContext& lighting, bool with_presets) {
    LightingState& state = lighting.state;
    ClearEffectList(lighting);
    state.mode_list.fill(0);

    StateBlock state_block{};
    if (lighting.commands.ReadState(state_block) != kResultDone) return -1;
    std::copy_n(state_block.begin() + kModeListStateOffset, kModeListSlots, state.mode_list.begin());

    const bool sends_key_colours = with_presets && ModeListContains(state.mode_list, kPerKeyColourModeId);
    // The snapshot reads the keyboard in groups of its own, so it is kept
    // before this group opens; the key colours sent inside it then belong to
    // the lighting series it starts.
    if (sends_key_colours && lighting.history != nullptr) lighting.history->BeforeWrite(SnapshotReason::kKeyColours);
    {
        AccessGroup group(lighting.commands);
        if (sends_key_colours) {
            FillPresetList(lighting);
            ApplyPresetToKeyboard(lighting);
        }
        for (int profile = 0; profile < kLightingProfiles; ++profile) {
            LightingChunk chunk{};
            const uint16_t address = LightingAddress(profile, 0);
            if (lighting.commands.ReadLighting(kChunkSize, address, chunk) != kResultDone) continue;
            std::memcpy(&state.blocks[profile], chunk.data(), kLightingBlockSize);
        }
    }

    DecodeLightingBlock(state.blocks[state.profile_index], state);
    state.lighting_view = lighting.presets.ReadLightingView();
    return 0;
}

}  // namespace

int LoadLighting(LightingContext& lighting) { return Load(lighting, false); }

int LoadLightingWithPresets(LightingContext& lighting) { return Load(lighting, true); }

std::vector<EffectListItem> BuildEffectList(LightingContext& lighting) {
    const int language = LanguageNumber(lighting.language_file);
    lighting.state.effect_map.Clear();
    std::vector<EffectListItem> items;
    for (const uint8_t mode_id : lighting.state.mode_list) {
        if (mode_id == 0) continue;
        lighting.state.effect_map.Append(mode_id);
        items.push_back({ModeDisplayName(lighting.main_skin, language, mode_id), mode_id});
    }
    lighting.effect_selection = -1;
    lighting.view.SetEffectList(items);
    return items;
}

}  // namespace quovex
