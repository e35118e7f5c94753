// The skin viewer at work: each skinned dialog opened with the generated skin
// and no keyboard logic, checked for controls that would collide, and saved
// as a PNG for review (see QUOVEX_REVIEW_DIR: build/skin-review/).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QStyleFactory>
#include <set>

#include "core/lighting/mode_table.h"
#include "core/skin/skin_keys.h"
#include "gui/skin/skin_palette.h"
#include "skin_preview.h"

namespace quovex::gui::preview {
namespace {

// Every builder reads the generated skin from this folder.
const std::filesystem::path kProgramFolder = QUOVEX_PROGRAM_DIR;

// Creates the review folder before each save, so the first save in a fresh build does not fail;
// QImage::save picks the PNG format from the name's suffix.
void Save(SkinPreviewDialog& dialog, const QString& name) {
    QDir().mkpath(QStringLiteral(QUOVEX_REVIEW_DIR));
    const QImage picture = dialog.Picture();
    // An ASSERT in a void helper ends only this helper, not the calling test, but the failure
    // still marks the test as failed and names the file that could not be written.
    ASSERT_TRUE(picture.save(QStringLiteral(QUOVEX_REVIEW_DIR "/") + name)) << name.toStdString();
}

// Visible controls and enabled buttons must not cover one another.
void ExpectNoCollisions(SkinPreviewDialog& dialog, const std::set<std::string>& allowed_under) {
    // Buttons are taken from the dialog's key map so that a failure names their skin key. Hidden
    // buttons are left out, and so are keys in allowed_under, which are background buttons that
    // other controls are meant to lie on.
    std::vector<std::pair<std::string, QRect>> placed;
    for (const auto& [key, button] : dialog.Buttons()) {
        if (allowed_under.contains(key) || !button->isVisibleTo(&dialog)) continue;
        placed.emplace_back(key, button->geometry());
    }
    // The remaining direct children are listed under their class name. CPngButton children are
    // skipped here whether or not the first loop took them, so an exempt button does not come back
    // in.
    for (const QWidget* child : dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<const CPngButton*>(child) || !child->isVisibleTo(&dialog)) continue;
        placed.emplace_back(child->metaObject()->className(), child->geometry());
    }
    // Each rectangle must lie inside the dialog, and each pair is compared once because j starts
    // after i. QRect's right edge is x+width-1, so QRect(0,0,10,10) and QRect(10,0,10,10) do not
    // intersect, and controls placed edge to edge pass.
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_TRUE(dialog.rect().contains(placed[i].second)) << placed[i].first;
        for (size_t j = i + 1; j < placed.size(); ++j) {
            EXPECT_FALSE(placed[i].second.intersects(placed[j].second))
                << placed[i].first << " " << placed[i].second.x() << "," << placed[i].second.y() << " and "
                << placed[j].first << " " << placed[j].second.x() << "," << placed[j].second.y();
        }
    }
}

// The style and palette are set once for the whole suite, before any dialog is built, so every
// saved picture is drawn with Fusion and the skin palette whatever the platform default is.
class SkinReviewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(SkinPalette());
    }
};

TEST_F(SkinReviewTest, MainWindowInEveryLightingMode) {
    // A fresh main window is built for each row of the mode table, and SCOPED_TRACE adds the mode
    // id to any failure inside the loop.
    for (const ModeInfo& mode : ModeTable()) {
        SCOPED_TRACE(mode.id);
        std::unique_ptr<SkinPreviewDialog> dialog = MainWindow(kProgramFolder, mode.id);
        // ASSERT stops the whole test at the first mode whose skin failed. A failed OnInitDialog
        // leaves an empty dialog, and the checks that follow would only pile up more failures on
        // it.
        ASSERT_TRUE(dialog->SkinError().isEmpty()) << dialog->SkinError().toStdString();
        // The window takes exactly the size of its background picture, and the skin must yield a
        // shape that covers some area.
        EXPECT_EQ(dialog->size(), dialog->BackgroundImage().size());
        ASSERT_TRUE(dialog->SkinRegion().has_value());
        EXPECT_FALSE(dialog->SkinRegion()->isEmpty());
        // The flip area lies under F1 to F4 and its handles, the arrows on the handles.
        ExpectNoCollisions(*dialog, {"FLIP_0"});
        // In every mode exactly these three keys must be disabled and all other buttons enabled,
        // so a change in which buttons are disabled fails here with the key.
        for (const auto& [key, button] : dialog->Buttons()) {
            const bool disabled_by_design = key == "FLIP_0" || key == "PELMAR_VER" || key == "CONTROL2_APPLY";
            EXPECT_EQ(button->isEnabled(), !disabled_by_design) << key;
        }
        // Only four modes leave a picture; the rest are checked but not saved.
        if (mode.id == 1) Save(*dialog, QStringLiteral("main_wave.png"));
        if (mode.id == 12) Save(*dialog, QStringLiteral("main_vertical_wave.png"));
        if (mode.id == 17) Save(*dialog, QStringLiteral("main_four_colors.png"));
        if (mode.id == 20) Save(*dialog, QStringLiteral("main_custom.png"));
    }
}

TEST_F(SkinReviewTest, KeyAssignmentDialogOnEachPage) {
    // The picture name also serves as the trace label, so a failure tells which page it came from.
    const std::pair<Page, const char*> pages[] = {{Page::kKey, "key_assignment_key.png"},
                                                  {Page::kMacro, "key_assignment_macro.png"},
                                                  {Page::kMedia, "key_assignment_media.png"},
                                                  {Page::kFunction, "key_assignment_function.png"},
                                                  {Page::kMacroOnly, "key_assignment_macro_only.png"}};
    for (const auto& [page, file] : pages) {
        SCOPED_TRACE(file);
        std::unique_ptr<SkinPreviewDialog> dialog = KeyAssignment(kProgramFolder, page);
        ASSERT_TRUE(dialog->SkinError().isEmpty()) << dialog->SkinError().toStdString();
        // The page's controls lie on the page background (the mask button).
        ExpectNoCollisions(*dialog, {"CONTROL_MASK"});
        Save(*dialog, QString::fromLatin1(file));
    }
}

// These two dialogs exempt nothing, so every visible button and control must stay clear of all the
// others.
TEST_F(SkinReviewTest, ProfileAndUpdateDialogs) {
    std::unique_ptr<SkinPreviewDialog> profile = ProfileDialog(kProgramFolder);
    ASSERT_TRUE(profile->SkinError().isEmpty()) << profile->SkinError().toStdString();
    ExpectNoCollisions(*profile, {});
    Save(*profile, QStringLiteral("profile.png"));

    std::unique_ptr<SkinPreviewDialog> update = UpdateDialog(kProgramFolder);
    ASSERT_TRUE(update->SkinError().isEmpty()) << update->SkinError().toStdString();
    ExpectNoCollisions(*update, {});
    Save(*update, QStringLiteral("update.png"));
}

}  // namespace
}  // namespace quovex::gui::preview
