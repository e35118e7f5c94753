// The integer edit box (what it takes and what it refuses) and the clickable
// picture (what counts as a click).
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "gui/widgets/clickable_picture.h"
#include "gui/widgets/integer_edit.h"

namespace quovex::gui {
namespace {

// Surrounding spaces are trimmed and leading zeros are accepted, and values such as 300 parse with
// no range check. A sign, a decimal point, a letter or empty text each give nullopt.
TEST(CIntegerEditTest, ReadsDigitsOnly) {
    // clang-format off
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0}, {"255", 255}, {"300", 300}, {" 12 ", 12}, {"007", 7},
        {"", std::nullopt}, {"-1", std::nullopt}, {"+1", std::nullopt}, {"1a", std::nullopt}, {"1.5", std::nullopt},
        {"٣", std::nullopt},  // a digit of another script is not one of the box's digits
    };
    // clang-format on
    for (const auto& [text, value] : cases) {
        // The texts are read as UTF-8 so that the non-ASCII case reaches the parser intact.
        EXPECT_EQ(IntegerEdit::ParseInteger(QString::fromUtf8(text)), value) << text;
    }
}

TEST(CIntegerEditTest, ReportsNumbersAndRefusesTheRestKeepingItsValue) {
    // The box has id 1207, takes at most three digits and starts at 40.
    IntegerEdit box(nullptr, 1207, 3);
    box.SetValue(40);
    QSignalSpy edited(&box, &IntegerEdit::ValueEdited);
    QSignalSpy refused(&box, &IntegerEdit::InputRefused);

    box.selectAll();
    // Typing replaces the selection, and each keystroke that leaves a number emits ValueEdited. So
    // '1' and then '12' give two signals, the second carrying 1207 and 12.
    QTest::keyClicks(&box, "12");
    ASSERT_EQ(edited.count(), 2);
    EXPECT_EQ(edited.at(1).at(0).toInt(), 1207);
    EXPECT_EQ(edited.at(1).at(1).toInt(), 12);
    EXPECT_EQ(box.Value(), 12);

    // A non-digit fires InputRefused once; the text and value stay as they were and no edit is
    // reported.
    QTest::keyClicks(&box, "x");
    EXPECT_EQ(refused.count(), 1);
    EXPECT_EQ(box.text(), "12");
    EXPECT_EQ(box.Value(), 12);
    EXPECT_EQ(edited.count(), 2);

    // With '12' already in the box only the '3' fits. The extra digits are dropped without
    // InputRefused, since the refused count checked below is still 1.
    QTest::keyClicks(&box, "3456");
    EXPECT_EQ(box.text(), "123") << "three digits at most";

    // An empty box is not finished: nothing is reported, and leaving it shows the value again.
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "");
    EXPECT_EQ(refused.count(), 1);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.text(), "123");
    EXPECT_EQ(box.Value(), 123);
}

// Sends a left-button mouse event straight to the widget with both local and global positions. On
// a release the held-button set is empty, as it is after a real release.
void Click(QWidget& widget, QEvent::Type type, QPoint point) {
    QMouseEvent event(type, point, widget.mapToGlobal(point), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// A real double click reaches a widget as press, release, double-click, release, and the test
// expects two Clicked signals from that sequence, each carrying id 1167.
TEST(ClickablePictureTest, ADoubleClickIsTwoClicksAndAReleaseOutsideIsNone) {
    ClickablePicture picture(nullptr, 1167, true);
    picture.resize(48, 24);
    QSignalSpy clicked(&picture, &ClickablePicture::Clicked);
    const QPoint inside(10, 10);
    Click(picture, QEvent::MouseButtonPress, inside);
    Click(picture, QEvent::MouseButtonRelease, inside);
    Click(picture, QEvent::MouseButtonDblClick, inside);
    Click(picture, QEvent::MouseButtonRelease, inside);
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 1167);

    Click(picture, QEvent::MouseButtonPress, inside);
    // The press lands inside, but the release at x=100 falls outside the 48-pixel width, so it
    // gives no click.
    Click(picture, QEvent::MouseButtonRelease, QPoint(100, 10));
    EXPECT_EQ(clicked.count(), 2);

    // The third constructor argument is false here, unlike the clickable picture above.
    ClickablePicture progress(nullptr, 1177, false);
    EXPECT_TRUE(progress.testAttribute(Qt::WA_TransparentForMouseEvents))
        << "a picture that only shows lets clicks through";
}

}  // namespace
}  // namespace quovex::gui
