// Skin pictures, their state surfaces and the window shape from a mask.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstring>

#include "gui/skin/mask_region.h"
#include "gui/skin/shared_skin_surface.h"
#include "gui/skin/skin_image.h"
#include "gui/skin/surface_memory.h"

namespace quovex::gui {
namespace {

// Builds an opaque 32-bit picture of one colour. The tests use it both as a skin picture and as a
// mask, where white marks the pixels outside the shape.
QImage Filled(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The surface is the client area grown by 100 in each direction: 600 x 300 gives 700 x 400. A 900
// x 500 picture therefore reaches every surface pixel, including the far corner at 699, 399.
TEST(RenderSkinImageTest, SurfaceIsTheClientAreaPlusAHundredEachWay) {
    const QImage big = Filled(900, 500, Qt::red);
    const QImage surface = RenderSkinImage(SkinImage(big), QSize(600, 300));
    EXPECT_EQ(surface.size(), QSize(700, 400));
    // A larger picture is cut at the right and bottom, never scaled.
    EXPECT_EQ(surface.pixelColor(699, 399), QColor(Qt::red));

    // A 100 x 50 picture fills only the top-left corner. Its last pixel is 99, 49, and one step
    // right (100, 49) or down (99, 50) lands in black.
    const QImage small = Filled(100, 50, Qt::green);
    const QImage partly = RenderSkinImage(SkinImage(small), QSize(600, 300));
    EXPECT_EQ(partly.pixelColor(99, 49), QColor(Qt::green));
    EXPECT_EQ(partly.pixelColor(100, 49), QColor(Qt::black)) << "outside the picture the surface stays black";
    EXPECT_EQ(partly.pixelColor(99, 50), QColor(Qt::black));
}

// A file that does not exist and a file holding text both give an undecoded image. Rendering still
// yields a full surface: 10 x 10 plus 100 each way is 110 x 110, and all of it is black.
TEST(LoadSkinImageTest, AMissingOrUndecodablePictureGivesABlackSurface) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Picture names are given relative to this program folder, so the Skins subfolder is created
    // inside it.
    const std::filesystem::path program = folder.path().toStdString();
    std::filesystem::create_directory(program / "Skins");
    {
        QFile broken(QString::fromStdString((program / "Skins" / "broken.jpg").string()));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
    }
    // A real 20 x 10 BMP is the working case: its bottom-right pixel, 19, 9, must come out blue.
    ASSERT_TRUE(Filled(20, 10, Qt::blue).save(QString::fromStdString((program / "Skins" / "good.bmp").string())));

    for (const char* name : {"Skins/missing.jpg", "Skins/broken.jpg"}) {
        SCOPED_TRACE(name);
        const SkinImage image = LoadSkinImage(program, name);
        EXPECT_FALSE(image.IsDecoded());
        const QImage surface = RenderSkinImage(image, QSize(10, 10));
        EXPECT_EQ(surface.size(), QSize(110, 110));
        EXPECT_EQ(surface.pixelColor(5, 5), QColor(Qt::black));
    }
    const SkinImage good = LoadSkinImage(program, "Skins/good.bmp");
    ASSERT_TRUE(good.IsDecoded());
    EXPECT_EQ(RenderSkinImage(good, QSize(10, 10)).pixelColor(19, 9), QColor(Qt::blue));
}

// A picture with detail in every row and column, so that a row put in the
// wrong place shows.
QImage DetailedPicture(int width, int height) {
    // Each channel follows x, y or x * y modulo 256, so no two neighbouring rows are alike. A row
    // decoded into the wrong place would then change the comparison.
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, qRgb(x * 3 % 256, y * 5 % 256, (x * y) % 256));
    }
    return picture;
}

// DecodeSkinSurface must give the same pixels and the same decoded flag as LoadSkinImage followed
// by RenderSkinImage. The cases cover a JPEG, a PNG, a greyscale JPEG, a truncated JPEG, a file
// that only starts like a JPEG, and a missing file.
TEST(DecodeSkinSurfaceTest, GivesThePixelsOfRenderingTheLoadedPicture) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path program = folder.path().toStdString();
    const auto path = [&](const char* name) { return QString::fromStdString((program / name).string()); };
    const QImage picture = DetailedPicture(150, 45);
    // JPEG loss does not matter here, because both sides of each comparison decode the same file.
    ASSERT_TRUE(picture.save(path("picture.jpg"), "JPG", 90));
    ASSERT_TRUE(picture.save(path("picture.png")));
    // The greyscale copy gives a single-channel JPEG, which the decoder must still expand to the
    // 32-bit surface.
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_Grayscale8).save(path("grey.jpg"), "JPG"));
    {
        QFile whole(path("picture.jpg"));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        QFile cut(path("cut.jpg"));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        // Only the first half of the JPEG's bytes is written, so the stream ends in the middle of
        // the picture data.
        cut.write(bytes.left(bytes.size() / 2));
        QFile garbage(path("garbage.jpg"));
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        // The first bytes are those that open a JPEG stream, so the file is taken for a JPEG
        // before the decoder meets the text.
        garbage.write("\xFF\xD8\xFF not a picture");
    }

    // A client size of 0 x 0 gives a 100 x 100 surface, narrower than the 150-wide picture. A
    // client of 150 x 45 makes the surface wider than the picture by exactly the margin.
    const struct {
        const char* name;
        QSize client;
    } cases[] = {
        {"picture.jpg", QSize(200, 100)},  // decoded into the surface
        {"picture.jpg", QSize(0, 0)},      // wider than the surface: cut
        {"picture.jpg", QSize(150, 45)},  {"picture.png", QSize(200, 100)}, {"grey.jpg", QSize(200, 100)},
        {"cut.jpg", QSize(200, 100)},     {"garbage.jpg", QSize(200, 100)}, {"missing.jpg", QSize(200, 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(c.client.width()) + "x" +
                     std::to_string(c.client.height()));
        const SkinImage loaded = LoadSkinImage(program, c.name);
        // The flag starts at the opposite of the expected value, so the check below passes only if
        // DecodeSkinSurface actually writes it.
        bool decoded = !loaded.IsDecoded();
        const QImage surface = DecodeSkinSurface(program, c.name, c.client, &decoded);
        EXPECT_EQ(decoded, loaded.IsDecoded());
        // QImage equality compares size, format and every pixel, so any shifted or missing row
        // fails here.
        EXPECT_EQ(surface, RenderSkinImage(loaded, c.client));
    }

    // Surfaces of a given size: a few rows of the picture, all of it, a size
    // narrower than the picture; each the corner of the client area's surface.
    const QImage whole = RenderSkinImage(LoadSkinImage(program, "picture.jpg"), QSize(200, 100));
    // Each size must equal the top-left corner of the 300 x 200 surface of a 200 x 100 client. 300
    // x 7 covers a few full rows, 150 x 1 one row as wide as the picture, 160 x 45 the picture's
    // height, 300 x 200 the whole surface, and 100 x 20 less than the picture's width.
    for (const QSize size : {QSize(300, 7), QSize(150, 1), QSize(160, 45), QSize(300, 200), QSize(100, 20)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        bool decoded = false;
        EXPECT_EQ(DecodeSkinSurfaceOfSize(program, "picture.jpg", size, &decoded), whole.copy(QRect(QPoint(), size)));
        EXPECT_TRUE(decoded);
    }
}

// The sizes lie on both sides of 1024 x 512, and one of them is empty. Each surface must be RGB32
// with rows packed at exactly four bytes per pixel.
TEST(NewSurfaceImageTest, LargeAndSmallSurfacesAreWritableImagesWhosePixelsCopiesShare) {
    for (const QSize size : {QSize(1360, 620), QSize(1024, 512), QSize(1025, 512), QSize(200, 100), QSize(0, 0)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        QImage surface = NewSurfaceImage(size);
        ASSERT_EQ(surface.size(), size);
        // For an empty size only the size is checked, because there are no pixels to write.
        if (size.isEmpty()) continue;
        EXPECT_EQ(surface.format(), QImage::Format_RGB32);
        EXPECT_EQ(surface.bytesPerLine(), size.width() * 4);
        surface.fill(Qt::red);
        surface.setPixelColor(size.width() - 1, size.height() - 1, Qt::blue);
        const QImage copy = surface;
        // Copying a QImage shares its pixel buffer, so both report the same bits pointer until one
        // of them is written.
        EXPECT_EQ(copy.constBits(), surface.constBits());
        EXPECT_EQ(copy.pixelColor(0, 0), QColor(Qt::red));
        EXPECT_EQ(copy.pixelColor(size.width() - 1, size.height() - 1), QColor(Qt::blue));
        // Writing to one copy leaves the other as it was.
        QImage written = copy;
        // Writing to a shared image detaches it into its own buffer, so the original keeps red at
        // 0, 0.
        written.setPixelColor(0, 0, Qt::green);
        EXPECT_EQ(surface.pixelColor(0, 0), QColor(Qt::red));
    }
}

// SharedSkinSurface hands every caller asking for the same file and client size one rendering. It
// renders again once the file on disk changes.
TEST(SharedSkinSurfaceTest, OneRenderingIsSharedUntilThePictureChangesOnDisk) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path program = folder.path().toStdString();
    const std::filesystem::path file = program / "main_normal.png";
    ASSERT_TRUE(Filled(60, 40, Qt::red).save(QString::fromStdString(file.string())));
    bool decoded = false;
    const QImage first = SharedSkinSurface(program, "main_normal.png", QSize(50, 30), &decoded);
    EXPECT_TRUE(decoded);
    EXPECT_EQ(first, RenderSkinImage(LoadSkinImage(program, "main_normal.png"), QSize(50, 30)));
    const QImage second = SharedSkinSurface(program, "main_normal.png", QSize(50, 30));
    // Same file and same client size: the second call returns the first call's buffer rather than
    // a new rendering.
    EXPECT_EQ(second.constBits(), first.constBits()) << "the second caller shares the first one's pixels";
    // A different client size is a separate entry. 80 x 30 gives a 180 x 130 surface against 150 x
    // 130.
    EXPECT_NE(SharedSkinSurface(program, "main_normal.png", QSize(80, 30)).size(), first.size());

    // Another picture under the same name (a new skin) is decoded afresh.
    ASSERT_TRUE(Filled(61, 40, Qt::blue).save(QString::fromStdString(file.string())));
    EXPECT_EQ(SharedSkinSurface(program, "main_normal.png", QSize(50, 30)).pixelColor(0, 0), QColor(Qt::blue));

    // A missing picture still gives a surface, in black, and reports that nothing was decoded.
    EXPECT_EQ(SharedSkinSurface(program, "missing.png", QSize(50, 30), &decoded).pixelColor(0, 0), QColor(Qt::black));
    EXPECT_FALSE(decoded);
}

// DeferSkinSurface gives each caller the same surface but decodes the picture's rows only when
// RenderDeferredSkinSurface asks for a rectangle. Both users see each row once it is decoded.
TEST(DeferredSkinSurfaceTest, RowsAreDecodedWhereDrawnFromIntoPixelsEveryUserShares) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path program = folder.path().toStdString();
    const auto path = [&](const char* name) { return QString::fromStdString((program / name).string()); };
    const QImage picture = DetailedPicture(150, 90);
    ASSERT_TRUE(picture.save(path("rows.jpg"), "JPG", 90));
    ASSERT_TRUE(picture.save(path("rows.png")));
    {
        QFile cut(path("cut.jpg"));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write("\xFF\xD8\xFF not a picture");
    }
    // The picture is 150 x 90, so surface columns 150..199 and rows 90..139 lie outside it.
    const QSize client(100, 40);  // the surface is 200 x 140: rows below the picture and a margin at its right
    const QImage expected = RenderSkinImage(LoadSkinImage(program, "rows.jpg"), client);
    // Compares rows byte for byte from top up to but not including bottom.
    const auto same_rows = [](const QImage& a, const QImage& b, int top, int bottom) {
        for (int y = top; y < bottom; ++y) {
            if (std::memcmp(a.constScanLine(y), b.constScanLine(y), static_cast<size_t>(a.bytesPerLine())) != 0) {
                return false;
            }
        }
        return true;
    };

    QImage window_surface;
    QImage panel_surface;
    DeferSkinSurface(window_surface, program, "rows.jpg", client);
    DeferSkinSurface(panel_surface, program, "rows.jpg", client);
    ASSERT_EQ(window_surface.size(), expected.size());
    // Both deferred surfaces point at one pixel buffer, so a row decoded through one is visible
    // through the other.
    EXPECT_EQ(window_surface.constBits(), panel_surface.constBits()) << "one rendering for both";
    // 10 + 190 reaches the right edge at 200 and 10 + 130 the bottom at 140. One more pixel of
    // width, 201, passes the edge.
    EXPECT_TRUE(SkinSurfaceCovers(&window_surface, QRect(10, 10, 190, 130)));
    EXPECT_FALSE(SkinSurfaceCovers(&window_surface, QRect(10, 10, 191, 130)));

    // A button in rows 40..52, and one below the picture: their rows are
    // right for both users; rows nobody drew from are not decoded.
    for (int repaint = 0; repaint < 10; ++repaint) RenderDeferredSkinSurface(&window_surface, QRect(30, 40, 20, 13));
    EXPECT_TRUE(same_rows(panel_surface, expected, 40, 53));
    // Rows 120..124 lie below the picture's last row, 89. They are requested through the panel and
    // checked through the window.
    RenderDeferredSkinSurface(&panel_surface, QRect(0, 120, 200, 5));
    EXPECT_TRUE(same_rows(window_surface, expected, 120, 125));
    // Rows 0..15 were never asked for, so they still differ from the full rendering.
    EXPECT_FALSE(same_rows(window_surface, expected, 0, 16)) << "rows above the buttons are not decoded";
    // Asking for the whole surface, by a button or by a caller of the shared
    // surface, finishes it, still in the same pixels.
    const QImage whole = SharedSkinSurface(program, "rows.jpg", client);
    EXPECT_EQ(whole.constBits(), window_surface.constBits());
    EXPECT_EQ(window_surface, expected);
    // Called once for each surface passed to DeferSkinSurface.
    ForgetDeferredSkinSurface(window_surface);
    ForgetDeferredSkinSurface(panel_surface);

    // Other pictures are whole at once: a PNG, and a file that cannot be decoded (black).
    for (const char* name : {"rows.png", "cut.jpg"}) {
        SCOPED_TRACE(name);
        QImage surface;
        DeferSkinSurface(surface, program, name, client);
        EXPECT_EQ(surface, RenderSkinImage(LoadSkinImage(program, name), client));
        ForgetDeferredSkinSurface(surface);
    }
}

// A mask with no shape still gives a region, but an empty one. This separates it from the missing
// picture below, which gives none.
TEST(RegionFromMaskTest, PureWhiteGivesAnEmptyRegion) {
    const std::optional<QRegion> region = RegionFromMask(Filled(40, 30, Qt::white));
    ASSERT_TRUE(region.has_value());
    EXPECT_TRUE(region->isEmpty());
    EXPECT_EQ(region->rectCount(), 0);
}

// Row 3 holds black runs at 1..2, 5 and 8..10. They become rectangles of widths 2, 1 and 3, each
// one pixel high, listed left to right.
TEST(RegionFromMaskTest, ARowOfThreeRunsGivesThreeRectanglesOnePixelHigh) {
    QImage mask = Filled(12, 5, Qt::white);
    for (const int x : {1, 2, 5, 8, 9, 10}) mask.setPixelColor(x, 3, Qt::black);
    const std::optional<QRegion> region = RegionFromMask(mask);
    ASSERT_TRUE(region.has_value());
    ASSERT_EQ(region->rectCount(), 3);
    const QRect expected[] = {QRect(1, 3, 2, 1), QRect(5, 3, 1, 1), QRect(8, 3, 3, 1)};
    int i = 0;
    for (const QRect& rect : *region) EXPECT_EQ(rect, expected[i++]);
}

// Every pixel where x + y is even is set, so each of the 100 rows has 60 separate runs.
TEST(RegionFromMaskTest, ShapesWithManyBatchesKeepEveryPixel) {
    // A checkerboard of 120 x 100 has 6000 runs: three batches of 2000.
    QImage mask = Filled(120, 100, Qt::white);
    for (int y = 0; y < mask.height(); ++y) {
        // Dark grey rather than black: any colour other than white counts as inside the shape.
        for (int x = (y % 2); x < mask.width(); x += 2) mask.setPixelColor(x, y, QColor(0x20, 0x20, 0x20));
    }
    const std::optional<QRegion> region = RegionFromMask(mask);
    ASSERT_TRUE(region.has_value());
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            ASSERT_EQ(region->contains(QPoint(x, y)), (x + y) % 2 == 0) << x << "," << y;
        }
    }
}

// Rows 1 and 2 are alike, so they merge into one rectangle two high. Row 3's notch at x 4 splits
// it in two. Row 4 stands alone because it is not next to rows 1..2. Rows 0 and 5 lose their end
// pixels.
TEST(RegionFromMaskTest, RepeatedRowsMakeOneBandAndTheShapeKeepsEveryPixel) {
    // Rounded corners: rows 0 and 5 are cut at both ends, rows 1..4 repeat
    // each other, and row 3 has a notch of its own.
    QImage mask = Filled(10, 6, Qt::black);
    for (const int y : {0, 5}) {
        mask.setPixelColor(0, y, Qt::white);
        mask.setPixelColor(9, y, Qt::white);
    }
    mask.setPixelColor(4, 3, Qt::white);
    const std::optional<QRegion> region = RegionFromMask(mask);
    ASSERT_TRUE(region.has_value());
    const std::vector<QRect> rects(region->begin(), region->end());
    const std::vector<QRect> expected = {QRect(1, 0, 8, 1), QRect(0, 1, 10, 2), QRect(0, 3, 4, 1),
                                         QRect(5, 3, 5, 1), QRect(0, 4, 10, 1), QRect(1, 5, 8, 1)};
    EXPECT_EQ(rects, expected);
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            // A pixel is inside exactly when it is not pure white, for every pixel of the mask.
            EXPECT_EQ(region->contains(QPoint(x, y)), mask.pixelColor(x, y) != QColor(Qt::white)) << x << "," << y;
        }
    }
}

// In the colour table index 0 is white and index 1 is black, so fill(0) clears the mask and
// setPixel(..., 1) marks the shape.
TEST(RegionFromMaskTest, AOneBitMaskTallerThanABandGivesItsShape) {
    // The skins' masks are 1-bit pictures; a shape crosses the rows the mask
    // is read in, and a band of repeated rows stays one rectangle across them.
    QImage mask(30, 45, QImage::Format_Mono);
    mask.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mask.fill(0);
    // Rows 10..30, columns 3..26: a 24 x 21 block that must come out as a single first rectangle.
    for (int y = 10; y <= 30; ++y) {
        for (int x = 3; x < 27; ++x) mask.setPixel(x, y, 1);
    }
    // A diagonal in rows 33..44, at x = y - 15, which runs from 18 to 29 and stays inside the
    // width of 30.
    for (int y = 33; y < 45; ++y) mask.setPixel(y - 15, y, 1);
    const std::optional<QRegion> region = RegionFromMask(mask);
    ASSERT_TRUE(region.has_value());
    const std::vector<QRect> rects(region->begin(), region->end());
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects.front(), QRect(3, 10, 24, 21));
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            // Index 1 (black) means inside.
            ASSERT_EQ(region->contains(QPoint(x, y)), mask.pixelIndex(x, y) == 1) << x << "," << y;
        }
    }
}

// A null QImage gives no region at all, unlike the all-white mask, which gives an empty one.
TEST(RegionFromMaskTest, NoPictureGivesNoRegion) { EXPECT_FALSE(RegionFromMask(QImage()).has_value()); }

}  // namespace
}  // namespace quovex::gui
