// The main window compared pixel by pixel with reference pictures in
// tests/gui/data/reference/: how the window decodes, shares and renders its
// skin pictures may change, what it shows may not. The views: function keys
// (Apply disabled), a button hovered and one pressed, colour keys with key A
// lit, the flip view's second view, and the lighting view in mode 1 before
// the preview's first tick.
// With QUOVEX_WRITE_REFERENCE_PICTURES set, the pictures are written instead.
#include <QComboBox>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QStyleHints>
#include <cstdlib>

#include "app/main_window_ids.h"
#include "device/state_block.h"
#include "lighting/lighting_panel_controls.h"
#include "main_window_fixture.h"
#include "widgets/clickable_picture.h"

namespace quovex::gui::testing {
namespace {

namespace lc = lighting_control;

class MainWindowPixelsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The focused R box's caret stays shown instead of blinking, so that
        // a picture never depends on when it is taken.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }

    CQuovexDlg& StartShown() {
        CQuovexDlg& window = StartWindow();
        EXPECT_TRUE(SpinUntil([&] { return window.isVisible(); }));
        return window;
    }

    void ExpectReferencePicture(const std::string& name) {
        const QImage shot = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const std::filesystem::path reference = std::filesystem::path(QUOVEX_TEST_DATA_DIR) / "reference" / (name + ".png");
        if (std::getenv("QUOVEX_WRITE_REFERENCE_PICTURES") != nullptr) {
            std::filesystem::create_directories(reference.parent_path());
            ASSERT_TRUE(shot.save(QString::fromStdString(reference.string()))) << reference;
            return;
        }
        const QImage expected = QImage(QString::fromStdString(reference.string())).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(expected.isNull()) << reference;
        ASSERT_EQ(shot.size(), expected.size()) << name;
        int differing = 0;
        QPoint first;
        for (int y = 0; y < shot.height(); ++y) {
            const auto* got = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
            const auto* want = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
            for (int x = 0; x < shot.width(); ++x) {
                if (got[x] == want[x]) continue;
                if (differing++ == 0) first = QPoint(x, y);
            }
        }
        if (differing != 0) {
            const std::filesystem::path folder = QUOVEX_SCREENSHOT_DIR;
            std::filesystem::create_directories(folder);
            shot.save(QString::fromStdString((folder / (name + "-differs.png")).string()));
        }
        EXPECT_EQ(differing, 0) << name << ": first difference at " << first.x() << "," << first.y();
    }

    void Hover(int control_id) {
        CPngButton* button = window_->Button(control_id);
        ASSERT_NE(button, nullptr) << control_id;
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(button, &enter);
    }
};

TEST_F(MainWindowPixelsTest, KeyViewsHoverPressAndFlipLookAsBefore) {
    CQuovexDlg& window = StartShown();
    ExpectReferencePicture("function-keys");

    Hover(command::kOk);
    window.Button(command::kCancel)->setDown(true);
    ExpectReferencePicture("hovered-and-pressed");
    window.Button(command::kCancel)->setDown(false);

    Click(control::kKeyViewSwitch);
    ASSERT_EQ(window.App().Flags().key_view.load(), 1);
    Click(1058);  // key A lit
    ExpectReferencePicture("colour-keys");
    Click(control::kKeyViewSwitch);

    Click(command::kFlipLeft);
    ExpectReferencePicture("flip-second-view");
}

TEST_F(MainWindowPixelsTest, LightingViewLooksAsBefore) {
    std::vector<uint8_t> modes(kStateModeListSlots, 0);
    for (uint8_t mode = 1; mode <= 20; ++mode) modes[mode - 1] = mode;
    ASSERT_TRUE(Control().WriteMemory(sim::Memory::kState, kStateModeListOffset, modes));
    CQuovexDlg& window = StartShown();
    auto* view_switch = qobject_cast<ClickablePicture*>(window.LightingPanel().Control(lc::kViewSwitch));
    ASSERT_NE(view_switch, nullptr);
    QTest::mouseClick(view_switch, Qt::LeftButton);
    auto* list = qobject_cast<QComboBox*>(window.LightingPanel().Control(lc::kEffectList));
    ASSERT_NE(list, nullptr);
    list->setCurrentIndex(list->findData(1));
    ExpectReferencePicture("lighting-mode-1");
}

}  // namespace
}  // namespace quovex::gui::testing
