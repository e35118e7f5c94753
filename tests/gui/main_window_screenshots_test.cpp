// Pictures of the main window for review, saved into the build tree
// (screenshots/): the function keys view, the colour keys view, and the
// lighting view in modes 1, 12, 17 and 20 with the preview running.
#include <QComboBox>
#include <QTest>

#include "core/device/state_block.h"
#include "core/lighting/lighting_panel_controls.h"
#include "gui/app/main_window_ids.h"
#include "gui/widgets/clickable_picture.h"
#include "main_window_fixture.h"

namespace quovex::gui::testing {
namespace {

namespace lc = lighting_control;

class MainWindowScreenshotTest : public MainWindowFixture {
protected:
    CQuovexDlg& StartShown() {
        std::vector<uint8_t> modes(kStateModeListSlots, 0);
        for (uint8_t mode = 1; mode <= 20; ++mode) modes[mode - 1] = mode;
        EXPECT_TRUE(Control().WriteMemory(sim::Memory::kState, kStateModeListOffset, modes));
        CQuovexDlg& window = StartWindow();
        EXPECT_TRUE(SpinUntil([&] { return window.isVisible(); }));
        return window;
    }

    void Save(const std::string& name) {
        SpinFor(150ms);  // the preview draws a few frames first
        const std::filesystem::path folder = QUOVEX_SCREENSHOT_DIR;
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / (name + ".png");
        ASSERT_TRUE(window_->grab().save(QString::fromStdString(file.string()))) << file;
    }
};

TEST_F(MainWindowScreenshotTest, KeyViews) {
    CQuovexDlg& window = StartShown();
    Save("main-function-keys");
    Click(control::kKeyViewSwitch);
    ASSERT_EQ(window.App().Flags().key_view.load(), 1);
    Click(1058);  // key A lit in the colour keys view
    Save("main-colour-keys");
}

class MainWindowLightingScreenshotTest : public MainWindowScreenshotTest, public ::testing::WithParamInterface<int> {};

TEST_P(MainWindowLightingScreenshotTest, LightingViewInTheMode) {
    CQuovexDlg& window = StartShown();
    auto* view_switch = qobject_cast<ClickablePicture*>(window.LightingPanel().Control(lc::kViewSwitch));
    ASSERT_NE(view_switch, nullptr);
    QTest::mouseClick(view_switch, Qt::LeftButton);
    auto* list = qobject_cast<QComboBox*>(window.LightingPanel().Control(lc::kEffectList));
    ASSERT_NE(list, nullptr);
    list->setCurrentIndex(list->findData(GetParam()));
    ASSERT_EQ(list->currentData().toInt(), GetParam());
    ASSERT_TRUE(Control().WaitUntilIdle(10s));
    Save("main-lighting-mode-" + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Modes, MainWindowLightingScreenshotTest, ::testing::Values(1, 12, 17, 20));

}  // namespace
}  // namespace quovex::gui::testing
