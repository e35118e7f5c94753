// CBaseDialog and the placers, on small skin folders made for each case.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "gui/skin/base_dialog.h"
#include "gui/skin/png_button.h"
#include "gui/skin/skin_placement.h"

namespace quovex::gui {
namespace {

class SkinFolder {
public:
    // An invalid QTemporaryDir means the folder could not be created; EXPECT records the failure
    // but still builds the object, so a later write fails visibly instead of silently.
    SkinFolder() { EXPECT_TRUE(folder_.isValid()); }
    std::filesystem::path Path() const { return folder_.path().toStdString(); }
    skin::SkinPaths Paths() const { return {Path() / "Test.ini", Path()}; }

    // Writes the INI text as raw bytes and replaces any earlier file; the ASSERT inside a void
    // helper returns only from Ini, so the test itself goes on to its own checks.
    void Ini(const char* text) {
        QFile file(QString::fromStdString((Path() / "Test.ini").string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // QImage::save picks the format from the name's suffix, so "back.bmp" is written as a BMP that
    // the dialog can decode again.
    void Picture(const char* name, const QImage& image) {
        ASSERT_TRUE(image.save(QString::fromStdString((Path() / name).string())));
    }

private:
    QTemporaryDir folder_;
};

QImage FilledPicture(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A background with a white border: the border is cut away, the rest stays.
QImage Framed(int w, int h) {
    // Starts all white and then paints over everything but a 2-pixel rim, so only the rim stays
    // white; for 60x30 the coloured part is x 2..57 and y 2..27, which is QRect(2, 2, 56, 26).
    QImage image = FilledPicture(w, h, Qt::white);
    for (int y = 2; y < h - 2; ++y) {
        for (int x = 2; x < w - 2; ++x) image.setPixelColor(x, y, QColor(30, 40, 50));
    }
    return image;
}

// With both pictures named, the background decides the dialog's size and the non-white part of the
// mask decides its region.
TEST(CBaseDialogTest, TakesTheBackgroundsSizeAndTheMasksShape) {
    SkinFolder skin;
    skin.Ini("[SCREEN]\nMain=back.bmp\nMask=mask.bmp\n");
    skin.Picture("back.bmp", FilledPicture(60, 30, Qt::red));
    skin.Picture("mask.bmp", Framed(60, 30));
    // 131 is passed through as given; the skin paths point at this test's own folder, not at the
    // generated skin.
    CBaseDialog dialog(131, nullptr, skin.Paths());
    ASSERT_TRUE(dialog.OnInitDialog()) << dialog.SkinError().toStdString();
    EXPECT_EQ(dialog.size(), QSize(60, 30));
    ASSERT_TRUE(dialog.SkinRegion().has_value());
    EXPECT_EQ(dialog.SkinRegion()->boundingRect(), QRect(2, 2, 56, 26));
    // The region is also set as the widget mask, so clicks and painting outside it are cut away.
    EXPECT_EQ(dialog.mask(), *dialog.SkinRegion());
    EXPECT_FALSE(dialog.SkinBusy());
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);

    // The background is what the dialog paints.
    QImage shown(dialog.size(), QImage::Format_RGB32);
    // render paints the dialog into the image without showing it; (30, 15) is the centre, inside
    // the mask, so it must show the red background.
    dialog.render(&shown);
    EXPECT_EQ(shown.pixelColor(30, 15), QColor(Qt::red));

    // After OK both pictures are released, so the images read back as null.
    dialog.accept();
    EXPECT_TRUE(dialog.BackgroundImage().isNull()) << "OK lets the pictures go";
    EXPECT_TRUE(dialog.MaskImage().isNull());
}

TEST(CBaseDialogTest, WithoutMaskTheBackgroundShapesTheDialog) {
    SkinFolder skin;
    skin.Ini("[screen]\nmain=back.bmp\n");  // names are found regardless of case
    skin.Picture("back.bmp", Framed(40, 20));
    CBaseDialog dialog(149, nullptr, skin.Paths());
    ASSERT_TRUE(dialog.OnInitDialog()) << dialog.SkinError().toStdString();
    ASSERT_TRUE(dialog.SkinRegion().has_value());
    // Framed(40, 20) keeps x 2..37 and y 2..17, which gives QRect(2, 2, 36, 16) and shows the
    // background stands in for the missing mask.
    EXPECT_EQ(dialog.SkinRegion()->boundingRect(), QRect(2, 2, 36, 16));
}

TEST(CBaseDialogTest, AnAllWhiteMaskLeavesTheDialogRectangular) {
    SkinFolder skin;
    skin.Ini("[SCREEN]\nMain=back.bmp\nMask=white.bmp\n");
    skin.Picture("back.bmp", FilledPicture(40, 20, Qt::blue));
    skin.Picture("white.bmp", FilledPicture(40, 20, Qt::white));
    CBaseDialog dialog(149, nullptr, skin.Paths());
    ASSERT_TRUE(dialog.OnInitDialog());
    ASSERT_TRUE(dialog.SkinRegion().has_value());
    // Every pixel is white, so nothing is kept and the computed region is empty.
    EXPECT_TRUE(dialog.SkinRegion()->isEmpty()) << "the region itself is empty";
    // The empty region is not applied, so mask() stays empty and the window keeps its full
    // rectangle.
    EXPECT_TRUE(dialog.mask().isEmpty()) << "but the dialog is not cut to nothing";
}

TEST(CBaseDialogTest, MissingOrBrokenPicturesAreReportedAndNothingIsShown) {
    const struct {
        const char* ini;
        const char* error_part;
    } cases[] = {
        {"[SCREEN]\nMask=mask.bmp\n", "\"Main\" is empty"},
        {"", "\"Main\" is empty"},  // no file at all reads as every key missing
        {"[SCREEN]\nMain=nothing.jpg\n", "nothing.jpg"},
        {"[SCREEN]\nMain=back.bmp\nMask=broken.bmp\n", "broken.bmp"},
    };
    // Each case gets a fresh folder, so a file written in one case cannot satisfy the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        SkinFolder skin;
        // An empty INI text writes no file at all; the second case relies on this to test a
        // missing INI.
        if (*c.ini) skin.Ini(c.ini);
        skin.Picture("back.bmp", FilledPicture(10, 10, Qt::blue));
        // broken.bmp is written in every case but only the fourth INI names it; it starts with
        // "BM" yet cannot be decoded.
        QFile broken(QString::fromStdString((skin.Path() / "broken.bmp").string()));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("BM but not a bitmap");
        broken.close();
        // OnInitDialog must fail, name the missing key or the bad file in SkinError, and hold no
        // background afterwards.
        CBaseDialog dialog(131, nullptr, skin.Paths());
        EXPECT_FALSE(dialog.OnInitDialog());
        EXPECT_TRUE(dialog.SkinError().contains(QString::fromUtf8(c.error_part))) << dialog.SkinError().toStdString();
        EXPECT_TRUE(dialog.BackgroundImage().isNull());
    }
}

TEST(CBaseDialogTest, DraggingTheBackgroundMovesTheWindow) {
    SkinFolder skin;
    skin.Ini("[SCREEN]\nMain=back.bmp\n");
    skin.Picture("back.bmp", FilledPicture(80, 40, Qt::darkGray));
    CBaseDialog dialog(131, nullptr, skin.Paths());
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.move(100, 100);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QPoint start = dialog.pos();
    // Press at (10, 10) and move to (40, 30) inside the dialog: the window should move by the
    // difference, (30, 20).
    QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // The move is built by hand so that it carries the held left button in its buttons and its
    // global position from mapToGlobal.
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 30), dialog.mapToGlobal(QPointF(40, 30)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &move);
    QTest::mouseRelease(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(40, 30));
    EXPECT_EQ(dialog.pos(), start + QPoint(30, 20));
}

// Each INI value is x,y,w,h; PLACED has an extra trailing field, NEGATIVE has a negative width,
// and BUTTONINFO2 holds a second place used only for a picture offset.
class PlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        skin.Ini(
            "[BUTTONINFO]\n"
            "PLACED=12,30,80,24,old\n"
            "ABSENT_SIZED=1,1,80,24\n"
            "NEGATIVE=5,6,-3,9\n"
            "ARROW=40,50,10,12\n"
            "[BUTTONINFO2]\n"
            "ARROW_FRAME1=200,100,99,99\n");
        // The optional lets the layout file be read only after SetUp has written the INI it reads.
        ini.emplace(skin.Paths().ini_path);
    }
    SkinFolder skin;
    std::optional<skin::SkinLayoutFile> ini;
    QWidget window;
    // One 300x200 green picture is used as every state image, so the tests compare the image set
    // by pointer.
    QImage surface = FilledPicture(300, 200, Qt::green);
};

// A rectangle at (1, 1) disables the button even when it has a real size; a missing key yields (1,
// 1, 1, 1); a negative width is clamped to 0 and the button stays enabled.
TEST_F(PlacementTest, ButtonsAreDisabledWhenTheirRectangleStartsAtOneOne) {
    const struct {
        const char* key;
        QRect geometry;
        bool enabled;
    } cases[] = {
        {"PLACED", QRect(12, 30, 80, 24), true},
        {"ABSENT_SIZED", QRect(1, 1, 80, 24), false},
        {"MISSING", QRect(1, 1, 1, 1), false},
        {"NEGATIVE", QRect(5, 6, 0, 9), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        CPngButton button(&window);
        ReadSkinButton(button, *ini, "BUTTONINFO", c.key, SkinImageSet::All(&surface));
        EXPECT_EQ(button.geometry(), c.geometry);
        EXPECT_EQ(button.isEnabled(), c.enabled);
        // The picture offset equals the button's top-left corner, so each button cuts its look
        // from the same spot of the full-window pictures.
        EXPECT_EQ(button.SkinOffset(), c.geometry.topLeft());
        EXPECT_EQ(button.Images(), SkinImageSet::All(&surface));
    }
}

TEST_F(PlacementTest, OtherControlsTakeTheirPlaceOnly) {
    QLabel label(&window);
    // ReadSkinRect only places the control: a missing key still gives (1, 1, 1, 1) but leaves it
    // enabled, unlike ReadSkinButton.
    ReadSkinRect(label, *ini, "BUTTONINFO", "MISSING");
    EXPECT_EQ(label.geometry(), QRect(1, 1, 1, 1));
    EXPECT_TRUE(label.isEnabled()) << "a missing control stays enabled";
    ReadSkinRect(label, *ini, "BUTTONINFO", "PLACED");
    EXPECT_EQ(label.geometry(), QRect(12, 30, 80, 24));

    // ReadSkinPosition takes only x and y from ARROW (40, 50) and keeps the 33x17 size set just
    // before.
    label.resize(33, 17);
    ReadSkinPosition(label, *ini, "BUTTONINFO", "ARROW");
    EXPECT_EQ(label.geometry(), QRect(40, 50, 33, 17)) << "moved, size kept";
}

TEST_F(PlacementTest, AButtonCanTakeItsPictureFromAnotherPlace) {
    CPngButton arrow(&window);
    // The geometry comes from ARROW and the picture offset from BUTTONINFO2's ARROW_FRAME1; that
    // value's 99,99 size is ignored.
    ReadSkinButtonAt(arrow, *ini, "BUTTONINFO", "ARROW", "BUTTONINFO2", "ARROW_FRAME1", &surface);
    EXPECT_EQ(arrow.geometry(), QRect(40, 50, 10, 12));
    EXPECT_EQ(arrow.SkinOffset(), QPoint(200, 100)) << "only x and y of the second value count";
    EXPECT_EQ(arrow.Images(), SkinImageSet::All(&surface));
}

}  // namespace
}  // namespace quovex::gui
