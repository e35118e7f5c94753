// Every control of the main window's skin does something a user can see: a
// click on each one, with the window open and the keyboard attached, must
// change what the window, the keyboard, the settings or the desktop show, and
// must write nothing to the log. A control whose click only writes a log line
// (or nothing at all) fails here.
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "core/lighting/lighting_panel_controls.h"
#include "core/model/key_layout.h"
#include "core/skin/skin_keys.h"
#include "gui/app/main_window_ids.h"
#include "gui/profiles/quovex_dlg_profile.h"
#include "gui/widgets/picture_slider.h"
#include "main_window_fixture.h"

namespace quovex::gui::testing {
namespace {

// Controls that show a state and have nothing to do when clicked: the lock
// and bank lights, the version label, the picture under the flip area and
// the arrows drawn over the flip handles (the handles take those clicks), and
// Fn, which only takes paint while the lighting view is on.
const std::set<int> kShowOnly = {control::kLockCaps,  control::kLockNum,    control::kLockScroll,
                                 control::kBankLight, control::kVersion,    command::kFlipArea,
                                 command::kArrowLeft, command::kArrowRight, 1174};

// Everything a click could change that a user or the keyboard sees.
struct Observed {
    size_t prompts = 0;
    size_t opened_urls = 0;
    size_t started_programs = 0;
    uint64_t keyboard_reports = 0;
    std::string settings;
    bool window_visible = false;
    Qt::WindowStates window_state;
    std::vector<QWidget*> windows;
    std::vector<bool> checked;
    std::vector<QString> captions;
    bool popup_shown = false;
    bool operator==(const Observed&) const = default;
};

class MainWindowControlsTest : public MainWindowFixture {
protected:
    Observed Observe(bool popup_shown) {
        Observed seen;
        seen.prompts = prompter_.Prompts().size();
        seen.opened_urls = opened_urls_.size();
        seen.started_programs = launcher_.Started().size();
        EXPECT_TRUE(Control().WaitUntilIdle(10s));
        seen.keyboard_reports = Control().ReportsReceived();
        std::ifstream settings(window_->App().Settings().Path());
        std::stringstream text;
        text << settings.rdbuf();
        seen.settings = text.str();
        seen.window_visible = window_->isVisible();
        seen.window_state = window_->windowState();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top != window_.get()) seen.windows.push_back(top);
        }
        std::sort(seen.windows.begin(), seen.windows.end());
        for (const auto* button : window_->findChildren<CPngButton*>()) {
            seen.checked.push_back(button->Checked());
            seen.captions.push_back(button->text());
        }
        seen.popup_shown = popup_shown;
        return seen;
    }

    // After each click the window is brought back: open, shown normally, with
    // no dialog or About box left open, the function keys view and something
    // to apply.
    void Restore() {
        if (window_->AboutBox() != nullptr) window_->AboutBox()->close();
        if (window_->ProfileDialog()->IsOpen()) window_->ProfileDialog()->reject();
        if (window_->KeyAssignmentDialog() != nullptr) window_->KeyAssignmentDialog()->Close();
        // Key clicks open the key assignment dialog only in the function keys view.
        window_->LightingPanel().ResetKeyView();
        SpinFor(10ms);
        window_->Open();
        window_->showNormal();
        Services().SetApplyEnabled(true);
        SpinFor(10ms);
    }

    // A button of the main window itself by its id, whichever part of the
    // window placed it (the lighting panel places the report-rate buttons).
    CPngButton* FindButton(int control_id) {
        for (CPngButton* button : window_->findChildren<CPngButton*>()) {
            if (button->ControlId() == control_id && button->window() == window_.get()) return button;
        }
        return nullptr;
    }

    // The sliders in the middle, so that a step either way changes them.
    void CentreSliders() {
        for (const int id : {lighting_control::kBrightnessSlider, lighting_control::kSpeedSlider}) {
            auto* slider = qobject_cast<PictureSlider*>(window_->LightingPanel().Control(id));
            ASSERT_NE(slider, nullptr);
            slider->SetPosition(2);
            emit slider->PositionPosted(id, 2);
        }
    }
};

TEST_F(MainWindowControlsTest, EveryControlOfTheMainSkinDoesMoreThanLog) {
    CQuovexDlg& window = StartWindow();
    ASSERT_TRUE(SpinUntil([&] { return window.isVisible(); }));
    CentreSliders();

    std::vector<int> ids;
    for (const skin::MainButtonKey& key : skin::kMainButtonKeys) ids.push_back(key.control_id);
    ids.insert(ids.end(), {control::kLockCaps, control::kLockNum, control::kLockScroll, control::kBankLight,
                           control::kKeyViewSwitch, control::kVersion});
    for (const skin::FlipViewKey& key : skin::kFlipViewKeys) ids.push_back(key.control_id);
    // The key buttons, the second Enter and the G keys open the key assignment dialog.
    for (const KeyPosition& key : kKeyPositions) ids.push_back(key.control_id);
    ids.push_back(kSecondEnterControlId);
    ids.insert(ids.end(), kGKeyControlIds.begin(), kGKeyControlIds.end());
    std::erase(ids, 0);
    // Close ends the program: it goes last.
    std::erase(ids, command::kClose);
    ids.push_back(command::kClose);

    bool popup_shown = false;
    // A menu runs its own loop: it is noted and closed as soon as it shows.
    QTimer close_popups;
    QObject::connect(&close_popups, &QTimer::timeout, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup_shown = true;
            popup->close();
        }
    });
    close_popups.start(20);

    int walked = 0;
    for (const int id : ids) {
        if (kShowOnly.contains(id)) continue;
        SCOPED_TRACE("control " + std::to_string(id));
        const bool flip_view_button = id >= command::kFlipBrightnessDown && id <= command::kFlipEffectNext;
        if (flip_view_button != (window.App().Settings().ReadFlip() != 0)) window.OnCommand(command::kFlipLeft);
        Restore();
        if (flip_view_button) CentreSliders();
        CPngButton* button = FindButton(id);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        ASSERT_TRUE(button->isVisible());

        popup_shown = false;
        const Observed before = Observe(false);
        const size_t log_lines = log_.Lines().size();
        QTest::mouseClick(button, Qt::LeftButton);
        SpinFor(60ms);
        EXPECT_EQ(log_.Lines().size(), log_lines) << "the click wrote to the log: " << log_.Lines().back();
        EXPECT_FALSE(Observe(popup_shown) == before) << "the click changed nothing a user can see";
        ++walked;
        if (id == command::kClose) {
            EXPECT_TRUE(window.Closed());
        }
    }
    EXPECT_GE(walked, 20);
}

}  // namespace
}  // namespace quovex::gui::testing
