// The three application icons come from the program's resources in every size.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <set>

#include "gui/skin/app_icons.h"

namespace quovex::gui {
namespace {

// Each of the three ids must give a non-null icon with seven sizes that renders at 16, 20, 32 and
// 256 pixels exactly, stays at 256 when asked for 1000, and matches its own 48-pixel resource
// picture; the id picks the file name, so 141 reads ":/icons/keyboard_attached_48.png".
TEST(AppIconsTest, EachIconHasEverySizeAndTheyDiffer) {
    std::set<QByteArray> looks;
    for (const int id : {128, 141, 142}) {
        SCOPED_TRACE(id);
        const QIcon icon = AppIconById(id);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.availableSizes().size(), 7);
        for (const int size : {16, 20, 32, 256}) {
            const QImage image = icon.pixmap(QSize(size, size)).toImage();
            EXPECT_EQ(image.size(), QSize(size, size));
        }
        EXPECT_EQ(icon.actualSize(QSize(1000, 1000)), QSize(256, 256)) << "never scaled up";
        const char* name = id == 128 ? "no_keyboard" : id == 141 ? "keyboard_attached" : "keyboard_event";
        EXPECT_EQ(icon.pixmap(QSize(48, 48)).toImage(),
                  QPixmap(QStringLiteral(":/icons/%1_48.png").arg(QLatin1String(name))).toImage())
            << "the resource's own picture at its own size";
        const QImage small = icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(qAlpha(small.pixel(0, 0)), 0) << "transparent corners";
        // The raw ARGB32 bytes of the 32-pixel picture stand for the icon's look, and two equal
        // pictures would fall into one set entry, leaving fewer than three.
        looks.insert(QByteArray(reinterpret_cast<const char*>(small.constBits()), small.sizeInBytes()));
    }
    EXPECT_EQ(looks.size(), 3u);
    // An id other than the three gives a null icon.
    EXPECT_TRUE(AppIconById(140).isNull());
}

}  // namespace
}  // namespace quovex::gui
