/*
 * Builds the test window and the fixture that the lighting panel tests share. SetUp resets the
 * virtual keyboard, builds an application context on scratch folders with its channels open,
 * dresses a skinned window with every key button, and creates and initialises the panel that the
 * context then calls through its hooks. The memory helpers read and write the virtual keyboard
 * directly. Each read first waits until the keyboard is idle, so writes the panel sent earlier are
 * already in memory. The user-level helpers act through the panel's own controls and then wait for
 * the keyboard. RecordingKeyboardPicture counts what the panel does to the key buttons and copies
 * frames onto the real buttons.
 */
#include "lighting_test_window.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPainter>

#include "core/device/state_block.h"
#include "core/lighting/lighting_panel_controls.h"
#include "core/model/key_colour_table.h"
#include "core/model/key_layout.h"
#include "core/skin/skin_keys.h"
#include "gui/skin/skin_image.h"
#include "gui/skin/skin_placement.h"
#include "gui/widgets/clickable_picture.h"
#include "wire/lighting_block.h"

#include "support/test_context.h"

namespace quovex::gui::lighting_test {

using namespace std::chrono_literals;

// Drops every recorded frame, then unframes and unchecks every registered button, which gives the
// plain key look.
void RecordingKeyboardPicture::ResetKeyButtons() {
    ++resets;
    frames.clear();
    for (const auto& [id, button] : buttons) {
        button->SetFrameColour(QColor(), false);
        button->SetChecked(false, true);
    }
}

void RecordingKeyboardPicture::SetKeyFrameColour(int control_id, Rgb colour, bool on) {
    ++frame_calls;
    if (on) {
        frames[control_id] = colour;
    } else {
        frames.erase(control_id);
    }
    // The second Enter shows what Enter shows.
    for (const int id : {control_id, control_id == kEnterControlId ? kSecondEnterControlId : 0}) {
        const auto button = buttons.find(id);
        if (button != buttons.end()) button->second->SetFrameColour(QColor(colour.red, colour.green, colour.blue), on);
    }
}

TestMainWindow::TestMainWindow(const std::filesystem::path& program_folder)
    : CBaseDialog(skin::SkinDialogInfoOf(skin::SkinDialog::kMain).template_id, nullptr,
                  skin::SkinPathsOf(program_folder, skin::SkinDialog::kMain)),
      program_folder_(program_folder) {}

bool TestMainWindow::Dress(RecordingKeyboardPicture& keys) {
    // A skin that fails to load stops the dressing here, and SetUp then reports SkinError.
    if (!OnInitDialog()) return false;
    // Each state image is rendered at the window size and owned by surfaces_, so the pointers held
    // by the image set stay valid as long as the window lives.
    const auto surface = [&](std::string_view name) {
        surfaces_.push_back(std::make_unique<QImage>(
            RenderSkinImage(LoadSkinImage(program_folder_, skin::StateImageName(name)), size())));
        return surfaces_.back().get();
    };
    const QImage* normal = surface(skin::main_images::kNormal);
    // The normal image fills two of the five slots of the set.
    const SkinImageSet images{normal, surface(skin::main_images::kOver), surface(skin::main_images::kDown), normal,
                              surface(skin::main_images::kDisable)};
    const auto add = [&](const std::string& key, int id) {
        auto* button = new CPngButton(this, id);
        ReadSkinButton(*button, SkinFile(), skin::kSectionButtons, key, images);
        keys.buttons[id] = button;
    };
    // Registers every layout key, every G key, the second Enter and Fn under their control ids.
    // keys.buttons then maps each id the panel may frame to its button.
    for (int q = 0; q < kLayoutKeyCount; ++q) add(KeySkinKey(q), kKeyPositions[q].control_id);
    for (int j = 0; j < kGKeyCount; ++j) add(GKeySkinKey(j), kGKeyControlIds[j]);
    add(std::string(skin::kSecondEnterKey), kSecondEnterControlId);
    add("KEY_FN", kFnControlId);
    return true;
}

QImage TestMainWindow::Picture() {
    ensurePolished();
    // The image starts transparent, so areas the render leaves untouched stay transparent.
    QImage picture(size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    render(&picture);
    if (SkinRegion() && !SkinRegion()->isEmpty()) {
        QPainter painter(&picture);
        // The clip is the window minus the skin region. Source mode writes the transparent fill
        // instead of blending it, so only pixels outside the skinned shape are cleared.
        painter.setClipRegion(QRegion(rect()) - *SkinRegion());
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
    }
    return picture;
}

void LightingPanelFixture::SetUp() {
    std::string error;
    keyboard_ = testing::VirtualKeyboard::Get(&error);
    ASSERT_NE(keyboard_, nullptr) << error;
    // Reset before anything else, so no memory or state from an earlier test is seen.
    keyboard_->Reset();

    roots_ = quovex::testing::ScratchUserRoots(folder_.Path(), QUOVEX_PROGRAM_DIR);
    std::filesystem::create_directories(roots_.documents);
    app_ = quovex::testing::MakeTestContext(*keyboard_, roots_, FrontEnd{sink_, prompter_, launcher_, log_});
    app_->Link().OpenChannels();

    window_ = std::make_unique<TestMainWindow>(roots_.program_folder);
    ASSERT_TRUE(window_->Dress(keys_)) << window_->SkinError().toStdString();
    panel_ = std::make_unique<LightingPanelWidgets>(*window_, *app_, keys_);
    // Initialise runs before the context receives the hooks, so the context only ever calls a
    // panel that is ready.
    panel_->Initialise();
    app_->SetLightingHooks(panel_->Hooks());
}

void LightingPanelFixture::TearDown() {
    // Released in reverse order of creation: the panel holds references to the window and the
    // context, so it goes first.
    panel_.reset();
    window_.reset();
    app_.reset();
    if (keyboard_ != nullptr) {
        // Skipped when SetUp got no keyboard, since Control() dereferences keyboard_.
        Control().DetachAfterReports(std::nullopt);
        Control().WaitUntilIdle(kIdle);
    }
}

void LightingPanelFixture::SetModeList(std::vector<uint8_t> modes) {
    // Pads with zeros to kStateModeListSlots so every slot is written. For example, the 20-mode
    // list leaves every later slot 0.
    modes.resize(kStateModeListSlots, 0);
    ASSERT_TRUE(Control().WriteMemory(sim::Memory::kState, kStateModeListOffset, modes));
}

void LightingPanelFixture::SetLightingBytes(int profile, size_t offset, std::vector<uint8_t> bytes) {
    // Profile blocks lie back to back, so byte 0 of profile 1 is at kLightingBlockSize.
    ASSERT_TRUE(Control().WriteMemory(sim::Memory::kLighting, profile * kLightingBlockSize + offset, bytes));
}

std::vector<uint8_t> LightingPanelFixture::LightingBlockOnKeyboard(int profile) {
    // Waits first so that anything the panel sent has landed before memory is read.
    WaitForKeyboard();
    const auto memory = Control().ReadMemory(sim::Memory::kLighting);
    const auto begin = memory.begin() + profile * static_cast<std::ptrdiff_t>(kLightingBlockSize);
    return {begin, begin + kLightingBlockSize};
}

Rgb LightingPanelFixture::KeyColourOnKeyboard(int profile, int slot) {
    WaitForKeyboard();
    const auto memory = Control().ReadMemory(sim::Memory::kKeyColours);
    // A key colour is three bytes in a row at KeyColourAddress: red, green, blue.
    const size_t at = KeyColourAddress(profile, slot);
    return Rgb{memory[at], memory[at + 1], memory[at + 2]};
}

void LightingPanelFixture::Attach(int profile) {
    // The cached profile is set before the reload hook so the panel reads the lighting of
    // `profile`.
    app_->Keyboard().SetCachedProfile(profile);
    panel_->Hooks().ReloadAfterProfileSync(profile);
    WaitForKeyboard();
}

void LightingPanelFixture::ChooseMode(int mode) {
    auto* list = ControlOf<QComboBox>(lighting_control::kEffectList);
    ASSERT_NE(list, nullptr);
    // findData matches the mode stored as item data, not the row number. A mode missing from the
    // list fails the test.
    const int index = list->findData(mode);
    ASSERT_GE(index, 0) << "mode " << mode << " is not in the effect list";
    list->setCurrentIndex(index);
    WaitForKeyboard();
}

void LightingPanelFixture::SetLightingView(bool on) {
    // A click when the view is already in the wanted state would flip it the wrong way, so that
    // case returns early.
    if (panel_->Lighting().state.lighting_view == on) return;
    auto* view_switch = ControlOf<ClickablePicture>(lighting_control::kViewSwitch);
    ASSERT_NE(view_switch, nullptr);
    // Emits the picture's Clicked signal instead of sending a mouse click, so this also works
    // while the window is hidden.
    emit view_switch->Clicked(view_switch->ControlId());
    WaitForKeyboard();
    ASSERT_EQ(panel_->Lighting().state.lighting_view, on);
}

void LightingPanelFixture::RunEvents(std::chrono::milliseconds duration) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < duration.count()) {
        // Each round handles events for at most 5 ms, so timers fire during the wait and the loop
        // ends soon after `duration`.
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

void LightingPanelFixture::WaitForKeyboard() { ASSERT_TRUE(Control().WaitUntilIdle(kIdle)); }

bool LightingPanelFixture::Shows(int control_id) {
    QWidget* control = panel_->Control(control_id);
    return control != nullptr && control->isVisibleTo(window_.get());
}

}  // namespace quovex::gui::lighting_test
