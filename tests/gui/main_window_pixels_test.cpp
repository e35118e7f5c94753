// The main window compared pixel by pixel with how it looked before: the
// SHA-256 digest of each view's pixels is kept in
// tests/gui/data/pixel_digests.txt (text, not pictures: the skin is made by
// the build). How the window decodes, shares and renders its skin pictures may
// change, what it shows may not. The views: function keys (Apply disabled), a
// button hovered and one pressed, colour keys with key A lit, the flip view's
// second view, and the lighting view in mode 1 before the preview's first tick.
// A view that differs is saved in the build's screenshot folder for review.
// With QUOVEX_WRITE_PIXEL_DIGESTS set, the digests are written instead.
#include <QComboBox>
#include <QCryptographicHash>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QStyleHints>
#include <cstdlib>
#include <fstream>
#include <map>

#include "core/device/state_block.h"
#include "core/lighting/lighting_panel_controls.h"
#include "gui/app/main_window_ids.h"
#include "gui/widgets/clickable_picture.h"
#include "main_window_fixture.h"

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

    static std::filesystem::path DigestFile() {
        return std::filesystem::path(QUOVEX_TEST_DATA_DIR) / "pixel_digests.txt";
    }

    // "WIDTHxHEIGHT SHA256" of the pixels, row by row without the rows' padding.
    static std::string PixelDigest(const QImage& image) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        const qsizetype row_bytes = static_cast<qsizetype>(image.width()) * 4;
        for (int y = 0; y < image.height(); ++y) {
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), row_bytes));
        }
        return std::to_string(image.width()) + "x" + std::to_string(image.height()) + " " +
               hash.result().toHex().toStdString();
    }

    // The file's lines: "name WIDTHxHEIGHT SHA256".
    static std::map<std::string, std::string> ReadDigests() {
        std::map<std::string, std::string> digests;
        std::ifstream file(DigestFile());
        std::string name, size, digest;
        while (file >> name >> size >> digest) digests[name] = size + " " + digest;
        return digests;
    }

    void ExpectReferencePicture(const std::string& name) {
        const QImage shot = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const std::string digest = PixelDigest(shot);
        if (std::getenv("QUOVEX_WRITE_PIXEL_DIGESTS") != nullptr) {
            std::map<std::string, std::string> digests = ReadDigests();
            digests[name] = digest;
            std::ofstream file(DigestFile(), std::ios::trunc);
            for (const auto& [view, line] : digests) file << view << ' ' << line << '\n';
            ASSERT_TRUE(file.good()) << DigestFile();
            return;
        }
        const std::map<std::string, std::string> digests = ReadDigests();
        const auto expected = digests.find(name);
        ASSERT_NE(expected, digests.end()) << name << " has no digest in " << DigestFile();
        if (digest != expected->second) {
            const std::filesystem::path folder = QUOVEX_SCREENSHOT_DIR;
            std::filesystem::create_directories(folder);
            shot.save(QString::fromStdString((folder / (name + "-differs.png")).string()));
        }
        EXPECT_EQ(digest, expected->second)
            << name << " differs from before (saved as " << name << "-differs.png in the screenshot folder)";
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
