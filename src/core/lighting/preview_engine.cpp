#include "core/lighting/preview_engine.h"

#include "core/lighting/mode_table.h"
#include "core/lighting/preview_tables.h"

namespace quovex {

using namespace preview;

namespace {

// Column where the centre ripple (mode 13) and the climbing light of mode 15 start.
constexpr int kCentreColumn = 9;
// Columns where the corner ripple (mode 16) starts from the top and from below.
constexpr int kCornerStartColumn = 1;
constexpr int kCornerEndColumn = kGridColumns - 1;

// Mode 14's script: a sweep through the step table, a chase through the pair
// table, a ripple from key P that has to reach the Ctrl corner and fade there.
enum ScriptPhase : int { kSweep = 0, kChase = 1, kRippleStart = 2, kRippleTravel = 3, kRippleFade = 4 };
constexpr int kLastChaseCount = 30;

struct GridCell {
    int row;
    int column;
};

constexpr GridCell CellOf(uint16_t control_id) {
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            if (kKeyGrid[row][column] == control_id) return {row, column};
        }
    }
    return {-1, -1};
}

// Grid cells as key indexes, and the scripted tables as key indexes, computed once.
template <size_t Rows, size_t Width>
constexpr std::array<std::array<uint8_t, Width>, Rows> ToKeyIndexes(
    const std::array<std::array<uint16_t, Width>, Rows>& ids) {
    std::array<std::array<uint8_t, Width>, Rows> indexes{};
    for (size_t row = 0; row < Rows; ++row) {
        for (size_t i = 0; i < Width; ++i) {
            indexes[row][i] = ids[row][i] == 0 ? kNoKey : PreviewKeyIndex(ids[row][i]);
        }
    }
    return indexes;
}
constexpr auto kGridKeys = ToKeyIndexes(kKeyGrid);
constexpr auto kStepKeys = ToKeyIndexes(kStepTable);
constexpr auto kPairKeys = ToKeyIndexes(kPairTable);
constexpr auto kRingKeys = ToKeyIndexes(kRingTable);
constexpr uint8_t kChaseEndIndex = PreviewKeyIndex(kScriptChaseEndKey);
constexpr uint8_t kCornerIndex = PreviewKeyIndex(kScriptCornerKey);
constexpr GridCell kRippleCell = CellOf(kScriptRippleKey);
static_assert(kChaseEndIndex < kKeyIndexes && kCornerIndex < kKeyIndexes && kRippleCell.row >= 0);

}  // namespace

// The routine of each mode. Modes 7, 8, 9, 17 and any mode not listed show the
// plain look; mode 20 leaves the painted key colours as they are.
const std::array<PreviewEngine::RoutineEntry, 14> PreviewEngine::kRoutines = {{
    {1, &PreviewEngine::RunColumnWave},
    {2, &PreviewEngine::RunColumnPulse},
    {3, &PreviewEngine::RunSnake},
    {4, &PreviewEngine::RunColourCycle},
    {5, &PreviewEngine::RunBreathing},
    {6, &PreviewEngine::RunStaticRainbow},
    {10, &PreviewEngine::RunTwinkle},
    {11, &PreviewEngine::RunKeyCycle},
    {12, &PreviewEngine::RunRowWave},
    {13, &PreviewEngine::RunCentreRipple},
    {14, &PreviewEngine::RunScript},
    {15, &PreviewEngine::RunRain},
    {16, &PreviewEngine::RunCornerRipple},
    {18, &PreviewEngine::RunRings},
}};

const PreviewFrame& PreviewEngine::PreviewTick(const LightingState& state) {
    if (!state.lighting_view) {
        frame_.Reset(PreviewLook::kUnchanged);
        return frame_;
    }
    if (!restarted_) {
        Restart();
        restarted_ = true;
    }
    if (state.current_mode == kPerKeyColourModeId) {
        frame_.Reset(PreviewLook::kUnchanged);
        return frame_;
    }
    for (const RoutineEntry& entry : kRoutines) {
        if (entry.mode == state.current_mode) {
            frame_.Reset(PreviewLook::kFramed);
            (this->*entry.routine)(state);
            return frame_;
        }
    }
    frame_.Reset(PreviewLook::kPlain);
    return frame_;
}

void PreviewEngine::Restart() {
    common_pair_.Clear();
    corner_ripple_pair_.Clear();
    common_waves_.Clear();
    common_waves_.SetInAllPlanes(kCentreColumn, kBelowGridBit);
    corner_ripple_waves_.Clear();
    corner_ripple_waves_.SetInAllPlanes(kCornerStartColumn, kTopRowBit);
    shared_counter_ = 0;
    script_phase_ = kSweep;
    script_hue_ = 0;
}

// --- Drawing helpers -------------------------------------------------------

template <typename ColourOfColumn>
void PreviewEngine::DrawColumns(ColourOfColumn colour_of_column) {
    for (int column = 0; column < kGridColumns; ++column) {
        const Rgb colour = colour_of_column(column);
        for (int row = 0; row < kGridRows; ++row) frame_.Draw(kGridKeys[row][column], colour);
    }
}

void PreviewEngine::DrawAllKeys(Rgb colour) {
    for (const OrderedKey& key : kKeyOrder) frame_.Draw(key.key_index, colour);
}

void PreviewEngine::PaintLevels(LevelPair& pair, DecayRule rule, const LightingState& state) {
    for (const OrderedKey& key : kKeyOrder) {
        const uint8_t k = key.key_index;
        pair.level[k] = Decay(pair.level[k], rule);
        const Rgb colour = state.multi_colour ? ExtendedWheel(pair.hue[k]) : state.effect_colour;
        frame_.Draw(k, Scale(colour, pair.level[k]));
    }
}

// --- Routines --------------------------------------------------------------

void PreviewEngine::RunColumnWave(const LightingState& state) {
    const bool forward = state.direction != 0;
    if (state.multi_colour) {
        column_wave_position_ = Step(forward, column_wave_position_, 9, kWheelSize);
        const int pos = column_wave_position_;
        DrawColumns([pos](int x) { return kColourWheel[(pos + 9 * x) % kWheelSize]; });
    } else {
        column_wave_position_ = Step(forward, column_wave_position_, 7, kW96.size());
        const int pos = column_wave_position_;
        DrawColumns([pos, &state](int x) { return Scale(state.effect_colour, kW96[(pos + 7 * x) % kW96.size()]); });
    }
}

void PreviewEngine::RunColumnPulse(const LightingState& state) {
    const bool forward = state.direction != 0;
    if (state.multi_colour) {
        column_pulse_position_ = Step(forward, column_pulse_position_, 4, kWheelSize);
        const int pos = column_pulse_position_;
        DrawColumns([pos](int x) { return kColourWheel[(pos + 5 * x) % kWheelSize]; });
        return;
    }
    // The pulse runs on a 128-step clock; the columns step through the 129-entry
    // curve by 5 in the chosen direction, so index 128 is reachable forwards.
    constexpr int kPeriod = 128;
    column_pulse_position_ = Step(true, column_pulse_position_, 4, kPeriod);
    int b = column_pulse_position_;
    std::array<uint8_t, kGridColumns> level_of_column{};
    for (int x = 0; x < kGridColumns; ++x) {
        if (forward) {
            b += 5;
            if (b > kPeriod) b -= kPeriod;
        } else {
            b -= 5;
            if (b < 0) b += kPeriod;
        }
        level_of_column[x] = kW129[b];
    }
    DrawColumns([&level_of_column, &state](int x) { return Scale(state.effect_colour, level_of_column[x]); });
}

void PreviewEngine::RunSnake(const LightingState& state) {
    const bool forward = state.direction != 0;
    if (state.multi_colour) {
        snake_position_ = Step(forward, snake_position_, 4, kWheelSize);
        for (int n = 0; n < kOrderedKeys; ++n) {
            frame_.Draw(kKeyOrder[n].key_index, kColourWheel[(snake_position_ + 5 * n) % kWheelSize]);
        }
    } else {
        snake_position_ = Step(forward, snake_position_, 4, kW96.size());
        for (int n = 0; n < kOrderedKeys; ++n) {
            frame_.Draw(kKeyOrder[n].key_index,
                        Scale(state.effect_colour, kW96[(snake_position_ + 5 * n) % kW96.size()]));
        }
    }
}

void PreviewEngine::RunColourCycle(const LightingState& state) {
    colour_cycle_position_ = Step(state.direction != 0, colour_cycle_position_, 2, kWheelSize);
    DrawAllKeys(kColourWheel[colour_cycle_position_]);
}

void PreviewEngine::RunBreathing(const LightingState& state) {
    breathing_position_ = Step(true, breathing_position_, 2, kW128.size());
    const uint8_t level = kW128[breathing_position_];
    DrawColumns([level, &state](int x) {
        return Scale(state.multi_colour ? kColourWheel[7 * x] : state.effect_colour, level);
    });
}

void PreviewEngine::RunStaticRainbow(const LightingState& state) {
    if (!state.multi_colour) {
        DrawAllKeys(state.effect_colour);
        return;
    }
    // 9 x 22 would run past the wheel; the last column repeats the first colour.
    DrawColumns([](int x) { return x == kGridColumns - 1 ? kColourWheel[0] : kColourWheel[9 * x]; });
}

void PreviewEngine::RunTwinkle(const LightingState& state) {
    for (int i = 0; i < 3; ++i) {
        ++twinkle_index_;
        if (twinkle_index_ >= kOrderedKeys) twinkle_index_ = 0;
        const uint8_t k = kKeyOrder[kRandomOrder[twinkle_index_]].key_index;
        common_pair_.level[k] = 255;
        common_pair_.hue[k] = random_.NextHue();
    }
    PaintLevels(common_pair_, DecayRule::kStandard, state);
}

void PreviewEngine::RunKeyCycle(const LightingState&) {
    if (!key_cycle_started_) {
        key_cycle_started_ = true;
        int v = 0;
        for (uint8_t& phase : key_cycle_phase_) {
            v += 33;
            if (v > kWheelSize) v -= kWheelSize;
            phase = static_cast<uint8_t>(v);
        }
    }
    for (int n = 0; n < kOrderedKeys; ++n) {
        int phase = key_cycle_phase_[n] + 3;
        if (phase >= kWheelSize) phase = 0;
        key_cycle_phase_[n] = static_cast<uint8_t>(phase);
        frame_.Draw(kKeyOrder[n].key_index, kColourWheel[phase]);
    }
}

void PreviewEngine::RunRowWave(const LightingState& state) {
    row_wave_position_ = Step(state.direction != 0, row_wave_position_, 3, kWheelSize);
    for (int row = 0; row < kGridRows; ++row) {
        const Rgb colour = kColourWheel[(row_wave_position_ + 32 * row) % kWheelSize];
        for (int column = 0; column < kGridColumns; ++column) frame_.Draw(kGridKeys[row][column], colour);
    }
}

void PreviewEngine::RunCentreRipple(const LightingState& state) {
    WaveSet& waves = centre_ripple_waves_;
    if (!centre_ripple_started_) {
        centre_ripple_started_ = true;
        waves.SetInAllPlanes(kCentreColumn, kBelowGridBit);
    }
    // When the ripple has left the centre column at the top, a new one starts
    // from the top; when it has left at the bottom, a new one starts from below.
    const uint8_t centre = waves.ColumnUnion(kCentreColumn);
    if (centre == kTopRowBit) waves.AssignInAllPlanes(kCentreColumn, kTopRowBit);
    if (centre == kBelowGridBit) waves.SetInAllPlanes(kCentreColumn, kBelowGridBit);
    LightFront(waves, centre_ripple_pair_, state.multi_colour, random_);
    MoveWaves(waves);
    PaintLevels(centre_ripple_pair_, DecayRule::kStandard, state);
}

// Lights one key of the script. The running hue advances only when it colours a
// key (multi-colour); a single-colour key gets hue 0.
void PreviewEngine::LightScriptKey(uint8_t key_index, int hue_growth, bool multi_colour) {
    if (key_index >= kKeyIndexes) return;
    script_pair_.level[key_index] = 255;
    if (multi_colour) {
        script_hue_ = static_cast<uint8_t>(script_hue_ + hue_growth);
        script_pair_.hue[key_index] = script_hue_;
    } else {
        script_pair_.hue[key_index] = 0;
    }
}

void PreviewEngine::RunScript(const LightingState& state) {
    const bool multi = state.multi_colour;
    ++script_hue_;
    switch (script_phase_) {
        case kSweep:
            // The counter is shared with modes 15 and 18; a value they left behind
            // starts the sweep from its first step instead of reading past the table.
            if (shared_counter_ >= kScriptSteps) shared_counter_ = 0;
            for (uint8_t key : kStepKeys[shared_counter_]) LightScriptKey(key, 11, multi);
            if (++shared_counter_ >= kScriptSteps) {
                shared_counter_ = 0;
                script_phase_ = kChase;
            }
            break;
        case kChase:
            // One pair per tick, 31 pairs in all, then wait for the chase to fade out.
            if (shared_counter_ <= kLastChaseCount) {
                for (uint8_t key : kPairKeys[shared_counter_ % kScriptPairs]) LightScriptKey(key, 1, multi);
                ++shared_counter_;
            } else if (script_pair_.level[kChaseEndIndex] == 0) {
                script_phase_ = kRippleStart;
                shared_counter_ = 0;
            }
            break;
        case kRippleStart:
            script_waves_.SetInAllPlanes(kRippleCell.column, static_cast<uint8_t>(1u << kRippleCell.row));
            script_phase_ = kRippleTravel;
            break;
        case kRippleTravel:
            LightFront(script_waves_, script_pair_, multi, random_);
            MoveWaves(script_waves_);
            if (script_pair_.level[kCornerIndex] != 0) script_phase_ = kRippleFade;
            break;
        default:  // kRippleFade
            if (script_pair_.level[kCornerIndex] == 0) {
                script_phase_ = kSweep;
                shared_counter_ = 0;
            }
            break;
    }
    PaintLevels(script_pair_, DecayRule::kFast, state);
}

// Three drops per tick in the top row, at the running column + 7, + 10 and + 13;
// the restart's light below column 9 climbs at the same time.
void PreviewEngine::RunRain(const LightingState& state) {
    int column = (shared_counter_ + 7) % kGridColumns;
    for (int drop = 0; drop < 3; ++drop) {
        if (drop > 0) column = (column + 3) % kGridColumns;
        common_waves_.SetInAllPlanes(column, kTopRowBit);
    }
    shared_counter_ = static_cast<uint8_t>(column);
    LightFront(common_waves_, common_pair_, state.multi_colour, random_);
    MoveDown(common_waves_);
    PaintLevels(common_pair_, DecayRule::kStandard, state);
}

void PreviewEngine::RunCornerRipple(const LightingState& state) {
    WaveSet& waves = corner_ripple_waves_;
    if (waves.ColumnUnion(kCornerStartColumn) == kTopRowBit) waves.AssignInAllPlanes(kCornerStartColumn, kTopRowBit);
    if (waves.ColumnUnion(kCornerEndColumn) == kBelowGridBit) waves.SetInAllPlanes(kCornerEndColumn, kBelowGridBit);
    LightFront(waves, corner_ripple_pair_, state.multi_colour, random_);
    MoveWaves(waves);
    PaintLevels(corner_ripple_pair_, DecayRule::kStandard, state);
}

void PreviewEngine::RunRings(const LightingState& state) {
    int column = shared_counter_;
    if (state.direction != 0) {
        column += 2;
        if (column >= kWheelSize) column = 0;
    } else {
        column -= 2;
        if (column < 0) column = kWheelSize;  // 192, not 190: the wheel index wraps below
    }
    shared_counter_ = static_cast<uint8_t>(column);
    for (int n = 1; n <= kRings; ++n) {
        const Rgb colour = kColourWheel[(column + 21 * n) % kWheelSize];
        for (uint8_t key : kRingKeys[n - 1]) frame_.Draw(key, colour);
    }
}

}  // namespace quovex
