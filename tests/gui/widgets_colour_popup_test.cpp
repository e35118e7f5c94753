// The colour button and its palette popup: the palette's shape, a choice from
// the grid or from the "other" dialog, and closing without a choice.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <set>

#include "gui/widgets/colour_button.h"
#include "gui/widgets/palette_grid.h"

namespace quovex::gui {
namespace {

// The palette holds 50 distinct colours laid out ten to a row. Index 9 ends the first row and
// index 10 begins the second, which is why swatch 10 sits at the same left edge as swatch 0, one
// row lower.
TEST(ColourPalettePopupTest, FiftyDifferentColoursInRowsOfTen) {
    const auto colours = ColourPalettePopup::PaletteColours();
    ASSERT_EQ(colours.size(), 50u);
    std::set<QRgb> distinct;
    for (const QColor& colour : colours) distinct.insert(colour.rgb());
    EXPECT_EQ(distinct.size(), colours.size());
    EXPECT_EQ(colours[0], QColor(Qt::white));
    EXPECT_EQ(colours[9], QColor(Qt::black));
    EXPECT_EQ(colours[10], QColor(Qt::red));

    // A popup without a parent is enough to lay out its grid and ask for swatch rectangles; this
    // test never shows it.
    ColourPalettePopup popup(nullptr);
    const PaletteGrid& grid = popup.Grid();
    EXPECT_EQ(grid.SwatchRect(9).top(), grid.SwatchRect(0).top());
    EXPECT_GT(grid.SwatchRect(10).top(), grid.SwatchRect(9).top()) << "the eleventh starts a new row";
    EXPECT_EQ(grid.SwatchRect(10).left(), grid.SwatchRect(0).left());
}

// Each test shows a top-level window holding one button with id 1155, and the chosen-colour signal
// carries that id back.
class ColourButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 100);
        // The window is the button's Qt parent, so the button is deleted together with the
        // fixture's window.
        button = new ColourButton(&window, 1155);
        button->setGeometry(10, 10, 40, 24);
        window.show();
    }
    void OpenPopup() {
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(button->Popup().isVisible());
    }

    QWidget window;
    ColourButton* button = nullptr;
};

TEST_F(ColourButtonTest, AColourFromTheGridIsTakenAtOnceAndReported) {
    button->SetColour(QColor(255, 0, 0));
    QSignalSpy spy(button, &ColourButton::ColourChosen);
    OpenPopup();
    PaletteGrid& grid = button->Popup().Grid();
    // Pure red is palette entry 10, the first of the second row, so a button set to red opens with
    // swatch 10 marked.
    EXPECT_EQ(grid.MarkedIndex(), 10) << "the button's colour is marked";

    // A click at the centre of swatch 23 closes the popup, sets the colour and emits a single
    // signal carrying both the id and the colour.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.SwatchRect(23).center());
    EXPECT_FALSE(button->Popup().isVisible());
    EXPECT_EQ(button->Colour(), ColourPalettePopup::PaletteColours()[23]);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 1155);
    EXPECT_EQ(spy.at(0).at(1).value<QColor>(), ColourPalettePopup::PaletteColours()[23]);

    // The keys choose too: from the marked swatch one to the right, then Enter.
    OpenPopup();
    // The popup reopens with swatch 23, the colour just taken, marked, so Right moves the mark to
    // 24 and Return chooses it.
    QTest::keyClick(&grid, Qt::Key_Right);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(button->Colour(), ColourPalettePopup::PaletteColours()[24]);
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(ColourButtonTest, TheOtherButtonAsksForAnyColourAndACancelChangesNothing) {
    button->SetColour(QColor(10, 20, 30));
    QSignalSpy spy(button, &ColourButton::ColourChosen);
    std::optional<QColor> answer;
    QColor asked_with;
    button->Popup().SetOtherText(QStringLiteral("Other..."));
    // The chooser is injected so that no real colour dialog opens. It records the colour it was
    // asked with and returns whatever answer holds, where an empty answer stands for a cancel.
    button->Popup().SetOtherColourChooser([&](const QColor& initial, QWidget*) {
        asked_with = initial;
        return answer;
    });

    OpenPopup();
    // With answer still empty the popup closes anyway, but no signal is sent and the colour stays.
    QTest::mouseClick(&button->Popup().OtherButton(), Qt::LeftButton);
    EXPECT_EQ(asked_with, QColor(10, 20, 30));
    EXPECT_FALSE(button->Popup().isVisible());
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(button->Colour(), QColor(10, 20, 30));

    answer = QColor(200, 100, 50);
    OpenPopup();
    QTest::mouseClick(&button->Popup().OtherButton(), Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(button->Colour(), QColor(200, 100, 50));

    // Escape closes the popup without a choice; setting the colour reports nothing.
    OpenPopup();
    QTest::keyClick(&button->Popup().Grid(), Qt::Key_Escape);
    button->SetColour(QColor(1, 1, 1));
    EXPECT_EQ(spy.count(), 1);
}

}  // namespace
}  // namespace quovex::gui
