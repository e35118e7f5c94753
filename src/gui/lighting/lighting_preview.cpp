/*
 * Drives the on-screen lighting preview. A single-shot timer calls Tick, which asks the engine for
 * the next frame of the shared lighting state, draws it on the keyboard picture, and rearms the
 * timer while the preview runs. Draw keeps a record of what it last drew: either the plain look,
 * or a colour for each key in key-order position. Keys that have not changed are skipped.
 * ForgetDrawnKeys clears that record whenever the picture may differ from it, which makes the next
 * frame redraw every key.
 */
#include "gui/lighting/lighting_preview.h"

#include <QRandomGenerator>

#include "core/lighting/preview_tables.h"
#include "gui/lighting/lighting_timers.h"

namespace quovex::gui {

namespace {

// The hue source used when the caller passes no PreviewRandom; it draws from Qt's global
// generator.
class SystemPreviewRandom final : public PreviewRandom {
public:
    uint8_t NextHue() override { return static_cast<uint8_t>(QRandomGenerator::global()->bounded(255)); }
};

}  // namespace

LightingPreview::LightingPreview(const LightingState& state, KeyboardPictureView& keys,
                                 std::unique_ptr<PreviewRandom> random)
    : state_(state),
      keys_(keys),
      random_(random ? std::move(random) : std::make_unique<SystemPreviewRandom>()),
      engine_(*random_) {
    timer_.setObjectName(QStringLiteral("Timer%1").arg(lighting_timer::kPreviewId));
    // Single shot: Tick rearms the timer only after drawing, so a slow draw never lets ticks pile
    // up.
    timer_.setSingleShot(true);
    // The timer fires 20 times a second; a coarse timer lets the system group its wake-ups.
    timer_.setTimerType(Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, &LightingPreview::Tick);
}

LightingPreview::~LightingPreview() = default;

void LightingPreview::SetRunning(bool running) {
    // Repeated calls with the same value do nothing, so a second start does not push back a
    // pending tick.
    if (running == running_) return;
    running_ = running;
    if (running_) {
        // Other code may have drawn on the keys while the preview was stopped, so the first frame
        // after a start redraws everything.
        ForgetDrawnKeys();
        timer_.start(lighting_timer::kPreviewFirstTick);
    } else {
        timer_.stop();
    }
}

void LightingPreview::RestartPreview() {
    engine_.RestartPreview();
    ForgetDrawnKeys();
}

void LightingPreview::ForgetDrawnKeys() {
    keys_plain_ = false;
    drawn_.reset();
    ticks_since_full_draw_ = 0;
}

void LightingPreview::Tick() {
    // Tick is public and may be called directly while a tick is pending; stopping first leaves at
    // most one pending tick.
    timer_.stop();
    Draw(engine_.PreviewTick(state_));
    // If SetRunning(false) ran during the draw, the timer stays stopped.
    if (running_) timer_.start(lighting_timer::kPreviewInterval);
}

void LightingPreview::Draw(const PreviewFrame& frame) {
    // Counts ticks; on the 20th the record is cleared and the count goes back to 0, so every 20th
    // frame redraws each key it draws.
    if (++ticks_since_full_draw_ >= kFullDrawTicks) ForgetDrawnKeys();
    switch (frame.look) {
        case PreviewLook::kUnchanged: return;
        case PreviewLook::kPlain:
            if (keys_plain_) return;
            keys_.ResetKeyButtons();
            keys_plain_ = true;
            // The reset wiped every frame colour, so no key counts as drawn any more.
            drawn_.reset();
            return;
        case PreviewLook::kFramed:
            keys_plain_ = false;
            for (size_t i = 0; i < preview::kKeyOrder.size(); ++i) {
                const preview::OrderedKey& key = preview::kKeyOrder[i];
                // Keys the frame does not draw keep whatever they show.
                if (!frame.drawn.test(key.key_index)) continue;
                const Rgb colour = frame.colours[key.key_index];
                // drawn_ and drawn_colours_ are indexed by key-order position i, while the frame
                // is indexed by key_index; a key with the same colour as last time is not redrawn.
                if (drawn_.test(i) && drawn_colours_[i] == colour) continue;
                keys_.SetKeyFrameColour(key.control_id, colour, true);
                drawn_colours_[i] = colour;
                drawn_.set(i);
            }
            return;
    }
}

}  // namespace quovex::gui
