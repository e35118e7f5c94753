// The keyboard picture: which slot a click opens the assignment for, the
// tooltip of each assignment type, marks, the second Enter, clearing and
// resetting buttons, the colour keys view's pictures, and clicks through the
// main window.
#include "core/base/skin_files.h"
#include "core/model/assign_type.h"
#include "core/model/key_layout.h"
#include "core/model/key_tables.h"
#include "gui/keys/key_tooltip.h"
#include "gui/keys/keyboard_picture.h"
#include "main_window_fixture.h"

namespace quovex::gui::testing {
namespace {

constexpr int kRightCtrlId = 1089;
constexpr int kKeyAId = 1058;

// Each case pairs a button id and bank with the slot the button should open. The second Enter
// opens the same slot as Enter (0x1C) but keeps its own control id. G1 in bank 0 expects slot 256
// and G3 in bank 1 expects 267. The macro G-key is the only case whose last field is true. Fn and
// id 1138 must give no target at all.
TEST(KeyAssignmentTargetTest, EachButtonOpensItsSlot) {
    const struct {
        int control_id;
        int bank;
        std::optional<KeyAssignmentTarget> expected;
    } cases[] = {
        {kRightCtrlId, 0, KeyAssignmentTarget{0x9D, kRightCtrlId, false}},
        {kSecondEnterControlId, 0, KeyAssignmentTarget{0x1C, kSecondEnterControlId, false}},
        {kEnterControlId, 1, KeyAssignmentTarget{0x1C, kEnterControlId, false}},
        {kGKeyControlIds[2], 1, KeyAssignmentTarget{267, kGKeyControlIds[2], false}},
        {kGKeyControlIds[0], 0, KeyAssignmentTarget{256, kGKeyControlIds[0], false}},
        {kMacroGKeyControlId, 0, KeyAssignmentTarget{264, kMacroGKeyControlId, true}},
        {kFnControlId, 0, std::nullopt},
        {1138, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control_id);
        // Comparing optionals also checks that a nullopt case yields no target rather than a
        // default-built one.
        EXPECT_EQ(KeyAssignmentTargetOf(c.control_id, c.bank), c.expected);
    }
}

// Builds the tooltip of kKeyA under every assignment type, against a working profile that holds
// one macro, id 3, named Dash.
TEST(KeyTooltipTest, EachAssignmentTypeSaysWhatTheKeyDoes) {
    const TextTable texts;  // the built-in texts
    WorkingProfile working;
    {
        // The macro is added in its own scope so that this lock is released before the loop below
        // takes the lock again.
        MacroRecord dash{};
        dash.id = 3;
        SetMacroName(dash, u"Dash");
        auto lock = working.Lock();
        working.Macros().push_back(dash);
    }
    // Every assigned tooltip starts with the key name A and then the set prompt text; an
    // unassigned key gives "A" alone.
    const std::string set = "A" + texts.Text("KEY_PROMPT_SET");
    // The media name comes from KeyName, so the expected text follows whatever the text table
    // holds for kMediaKeys[1].
    const std::string media_1 = KeyName(kMediaKeys[1].code, texts);
    const struct {
        KeyEntry entry;
        std::string expected;
    } cases[] = {
        {{ASSIGN_DEFAULT, 0, 0, 0, 0}, "A"},
        {{ASSIGN_KEY, 0, kKeyB, 0, 0}, set + "Key(B)"},
        {{ASSIGN_MACRO, 0, 3, 0, 0}, set + "Macro(Dash)"},
        // No macro with id 7: the prompt is closed at once.
        {{ASSIGN_MACRO, 0, 7, 0, 0}, set + "Macro()"},
        {{ASSIGN_MEDIA, 0, 1, 0, 0}, set + "Media(" + media_1 + ")"},
        {{ASSIGN_FUNCTION, 0, 4, 0, 0}, set + "Function(Copy)"},
        // Program, disabled, stop macro and text say no more than that the key is set.
        {{ASSIGN_PROGRAM, 0, 0, 0, 0}, set},
        {{ASSIGN_DISABLED, 0, 0, 0, 0}, set},
        {{ASSIGN_STOP_MACRO, 0, 0, 0, 0}, set},
        {{ASSIGN_TEXT, 0, 0, 0, 0}, set},
        // An index outside its table (a damaged file) names nothing.
        {{ASSIGN_MEDIA, 0, 99, 0, 0}, set + "Media()"},
        {{ASSIGN_FUNCTION, 0, 11, 0, 0}, set + "Function()"},
    };
    // Macro names are read from the working profile, so the lock is held while every tooltip is
    // built.
    auto lock = working.Lock();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(KeyTooltip(kKeyA, c.entry, working, texts), c.expected);
        // IsAssigned is true for every type but ASSIGN_DEFAULT, including disabled keys and
        // entries whose index falls outside its table.
        EXPECT_EQ(IsAssigned(c.entry), c.entry.type != ASSIGN_DEFAULT);
    }
    // GKeyTooltip takes a zero-based index, so index 2 is captioned G3.
    EXPECT_EQ(GKeyTooltip(2, {ASSIGN_KEY, 0, kKeyB, 0, 0}, working, texts),
              "G3" + texts.Text("KEY_PROMPT_SET") + "Key(B)");
}

// The keyboard picture alone, on a plain window with stand-in pictures.
class KeyboardPictureTest : public ::testing::Test {
protected:
    // All five button pictures point at the same normal_ image. The lookup returns light_on_ for
    // kColour1 and light_off_ for any other name, so a test can tell which picture a button shows
    // by comparing addresses.
    KeyboardPictureTest()
        : normal_(10, 10, QImage::Format_RGB32),
          light_off_(10, 10, QImage::Format_RGB32),
          light_on_(10, 10, QImage::Format_RGB32),
          picture_(
              window_, {&normal_, &normal_, &normal_, &normal_, &normal_},
              [this](std::string_view name) { return name == skin::main_images::kColour1 ? &light_on_ : &light_off_; },
              working_, texts_, {}) {
        // Buttons are placed from the main dialog's skin layout; a key the layout gives no place
        // stays disabled, which the first test checks.
        picture_.PlaceKeyButtons(
            skin::SkinLayoutFile(skin::SkinPathsOf(QUOVEX_PROGRAM_DIR, skin::SkinDialog::kMain).ini_path));
    }

    // Writes one entry straight into the profile without touching the picture; RefreshKeyButtons
    // or ShowBank must run before the buttons show it.
    void Assign(int profile, int slot, KeyEntry entry) {
        auto lock = working_.Lock();
        working_.Entry(EntryIndex(profile, slot)) = entry;
    }

    // Dereferences without a check, so ids that may have no button are looked up through
    // picture_.Button instead.
    CPngButton& Button(int id) { return *picture_.Button(id); }

    // picture_ is declared last, so it is built after the window, images, profile and texts it
    // refers to, and destroyed before them.
    QWidget window_;
    QImage normal_, light_off_, light_on_;
    WorkingProfile working_;
    TextTable texts_;
    KeyboardPicture picture_;
};

TEST_F(KeyboardPictureTest, EveryKeyHasItsButtonWhereTheSkinPlacesIt) {
    for (const KeyPosition& key : kKeyPositions) {
        ASSERT_NE(picture_.Button(key.control_id), nullptr) << key.name;
        EXPECT_TRUE(Button(key.control_id).isEnabled()) << key.name << " has no place in the skin";
    }
    for (const int id : kGKeyControlIds) EXPECT_TRUE(Button(id).isEnabled()) << id;
    EXPECT_TRUE(Button(kSecondEnterControlId).isEnabled());
    EXPECT_TRUE(Button(kFnControlId).isEnabled());
    // An unassigned key's tooltip is just its name.
    EXPECT_EQ(Button(kKeyAId).TooltipText(), QStringLiteral("A"));
    // Ids outside the key tables get no button.
    EXPECT_EQ(picture_.Button(1138), nullptr);
}

TEST_F(KeyboardPictureTest, RefreshMarksAssignedKeysOfTheProfileAndBankAndTheSecondEnterWithEnter) {
    // Profile 1 gets A set to B, Enter (0x01C) disabled, and G1 assigned only in bank 1.
    Assign(1, SlotFromKeyCode(kKeyA), {ASSIGN_KEY, 0, kKeyB, 0, 0});
    Assign(1, SlotFromKeyCode(0x01C), {ASSIGN_DISABLED, 0, 0, 0, 0});
    Assign(1, GKeySlot(0, 1), {ASSIGN_KEY, 0, kKeyB, 0, 0});

    picture_.RefreshKeyButtons(1, 0, /*mark=*/false);
    EXPECT_FALSE(Button(kKeyAId).Checked()) << "without marks only the tooltips change";
    EXPECT_TRUE(Button(kKeyAId).TooltipText().endsWith(QStringLiteral("Key(B)")));

    picture_.RefreshKeyButtons(1, 0, /*mark=*/true);
    EXPECT_TRUE(Button(kKeyAId).Checked());
    EXPECT_TRUE(Button(kEnterControlId).Checked());
    // The second Enter has no entry of its own, yet it mirrors Enter's mark and tooltip.
    EXPECT_TRUE(Button(kSecondEnterControlId).Checked());
    EXPECT_EQ(Button(kSecondEnterControlId).TooltipText(), Button(kEnterControlId).TooltipText());
    EXPECT_FALSE(Button(kGKeyControlIds[0]).Checked()) << "G1 of bank A is not assigned";

    picture_.RefreshKeyButtons(1, 1, true);
    EXPECT_TRUE(Button(kGKeyControlIds[0]).Checked());

    picture_.RefreshKeyButtons(0, 1, true);
    EXPECT_FALSE(Button(kKeyAId).Checked()) << "profile 0 has no assignments";
    // kProfileUnknown leaves the marks of the previous refresh in place; profile 0 had already
    // cleared A.
    picture_.RefreshKeyButtons(kProfileUnknown, 1, true);
    EXPECT_FALSE(Button(kKeyAId).Checked()) << "an unknown profile leaves the picture as it was";
}

// Clearing changes only the picture: the entry in the profile stays ASSIGN_KEY.
TEST_F(KeyboardPictureTest, ClearingAButtonShowsItUnassignedAndLeavesTheProfile) {
    Assign(0, SlotFromKeyCode(kKeyA), {ASSIGN_KEY, 0, kKeyB, 0, 0});
    Assign(0, GKeySlot(4, 1), {ASSIGN_KEY, 0, kKeyB, 0, 0});
    picture_.RefreshKeyButtons(0, 1, true);
    ASSERT_TRUE(Button(kKeyAId).Checked());

    // ClearKeyButton takes a slot and bank, not a control id, and restores the plain name tooltip
    // ("A", "G5").
    picture_.ClearKeyButton(SlotFromKeyCode(kKeyA), 1);
    picture_.ClearKeyButton(GKeySlot(4, 1), 1);
    EXPECT_FALSE(Button(kKeyAId).Checked());
    EXPECT_EQ(Button(kKeyAId).TooltipText(), QStringLiteral("A"));
    EXPECT_FALSE(Button(kGKeyControlIds[4]).Checked());
    EXPECT_EQ(Button(kGKeyControlIds[4]).TooltipText(), QStringLiteral("G5"));
    auto lock = working_.Lock();
    EXPECT_EQ(working_.Entry(EntryIndex(0, SlotFromKeyCode(kKeyA))).type, ASSIGN_KEY);
}

TEST_F(KeyboardPictureTest, ResetTakesFramesAndMarksAwayFromEveryButton) {
    Assign(0, SlotFromKeyCode(kKeyA), {ASSIGN_KEY, 0, kKeyB, 0, 0});
    picture_.RefreshKeyButtons(0, 0, true);
    // The final true turns the frame on, which ResetKeyButtons later takes off again.
    for (const int id : {kKeyAId, kFnControlId, kGKeyControlIds[8]}) picture_.SetKeyFrameColour(id, {1, 2, 3}, true);
    EXPECT_EQ(Button(kFnControlId).FrameColour(), QColor(1, 2, 3));

    picture_.ResetKeyButtons();
    // The second Enter is checked too, though it was never framed directly; its mark came from
    // Enter's.
    for (const int id : {kKeyAId, kFnControlId, kGKeyControlIds[8], kSecondEnterControlId}) {
        EXPECT_FALSE(Button(id).FrameOn()) << id;
        EXPECT_FALSE(Button(id).Checked()) << id;
    }
    EXPECT_TRUE(Button(kKeyAId).TooltipText().endsWith(QStringLiteral("Key(B)"))) << "tooltips stay";
}

TEST_F(KeyboardPictureTest, TheColourKeysViewShowsEachKeysLightPicture) {
    // With the third field set, the fourth picks the picture: true loads kColour1 (light_on_ here)
    // and false loads kColour0 (light_off_).
    picture_.SetKeyLight(kKeyAId, {skin::main_images::kColour0, skin::main_images::kColour1, true, true});
    EXPECT_EQ(Button(kKeyAId).SourceImage(), &light_on_);
    picture_.SetKeyLight(kKeyAId, {skin::main_images::kColour0, skin::main_images::kColour1, true, false});
    EXPECT_EQ(Button(kKeyAId).SourceImage(), &light_off_);
    // Back in the function keys view the pair no longer shows.
    picture_.SetKeyLight(kKeyAId, {skin::main_images::kColour0, skin::main_images::kColour1, false, true});
    EXPECT_EQ(Button(kKeyAId).SourceImage(), &normal_);
}

TEST_F(KeyboardPictureTest, TheSecondEnterShapeTakesEntersFrameAndLight) {
    // Frame and light set on Enter are copied to the second Enter shape.
    picture_.SetKeyFrameColour(kEnterControlId, {4, 5, 6}, true);
    picture_.SetKeyLight(kEnterControlId, {skin::main_images::kColour0, skin::main_images::kColour1, true, true});
    for (const int id : {kEnterControlId, kSecondEnterControlId}) {
        EXPECT_TRUE(Button(id).FrameOn()) << id;
        EXPECT_EQ(Button(id).FrameColour(), QColor(4, 5, 6)) << id;
        EXPECT_EQ(Button(id).SourceImage(), &light_on_) << id;
    }
    picture_.SetKeyFrameColour(kKeyAId, {7, 8, 9}, true);
    EXPECT_EQ(Button(kSecondEnterControlId).FrameColour(), QColor(4, 5, 6)) << "other keys leave it alone";
}

TEST_F(KeyboardPictureTest, ABankChangeShowsTheBanksGKeysAndCaptions) {
    // No macro with id 1 exists in this profile, so the name is empty and the tooltip ends with
    // the macro prompt text and ")".
    Assign(2, GKeySlot(2, 1), {ASSIGN_MACRO, 0, 1, 0, 0});
    picture_.ShowBank(2, 1);
    EXPECT_TRUE(Button(kGKeyControlIds[2]).Checked());
    EXPECT_EQ(Button(kGKeyControlIds[2]).TooltipText(),
              QStringLiteral("G3") + QString::fromStdString(texts_.Text("KEY_PROMPT_SET")) +
                  QString::fromStdString(texts_.Text("KEY_PROMPT_MACRO")) + QStringLiteral(")"));
    // Bank 1 captions the first five G-keys B1 to B5 and leaves the rest blank; bank 0 uses A.
    EXPECT_EQ(Button(kGKeyControlIds[0]).text(), QStringLiteral("B1"));
    EXPECT_EQ(Button(kGKeyControlIds[4]).text(), QStringLiteral("B5"));
    for (int j = 5; j < kGKeyCount; ++j) EXPECT_TRUE(Button(kGKeyControlIds[j]).text().isEmpty());

    // With an unknown profile the captions still follow the bank, but the marks are not touched.
    picture_.ShowBank(kProfileUnknown, 0);
    EXPECT_TRUE(Button(kGKeyControlIds[2]).Checked()) << "unknown profile: the marks stay";
    EXPECT_EQ(Button(kGKeyControlIds[0]).text(), QStringLiteral("A1"));
}

TEST_F(KeyboardPictureTest, AClickIsReportedWithItsControlId) {
    std::vector<int> clicked;
    // Each click is reported through KeyButtonClicked with the button's control id, in click
    // order, including Fn, which opens no slot.
    QObject::connect(&picture_, &KeyboardPicture::KeyButtonClicked, [&](int id) { clicked.push_back(id); });
    for (const int id : {kRightCtrlId, kSecondEnterControlId, kGKeyControlIds[2], kFnControlId}) {
        QTest::mouseClick(&Button(id), Qt::LeftButton);
    }
    EXPECT_EQ(clicked, (std::vector<int>{kRightCtrlId, kSecondEnterControlId, kGKeyControlIds[2], kFnControlId}));
}

// Through the window: the function keys view opens the assignment dialog for
// the clicked key.
class KeyClicksTest : public MainWindowFixture {
protected:
    // The target of the dialog a click opened, which is then closed.
    std::optional<KeyAssignmentTarget> OpenedTarget(int control_id) {
        Click(control_id);
        Quovex_DlgComposite* dialog = window_->KeyAssignmentDialog();
        // Gives nullopt when there is no dialog or it was never opened. Otherwise the target is
        // read before the dialog is closed, so the next click starts with no dialog open.
        if (dialog == nullptr || dialog->OpenCount() == 0) return std::nullopt;
        const KeyAssignmentTarget target = dialog->Target();
        dialog->Close();
        return target;
    }
};

TEST_F(KeyClicksTest, RightCtrlSecondEnterAndG3InBankBOpenTheirSlots) {
    CQuovexDlg& window = StartWindow();
    EXPECT_EQ(OpenedTarget(kRightCtrlId), (KeyAssignmentTarget{0x09D, kRightCtrlId, false}));
    EXPECT_EQ(OpenedTarget(kSecondEnterControlId), (KeyAssignmentTarget{0x01C, kSecondEnterControlId, false}));
    Control().SwitchBank();
    // The bank switch is waited for through the link, so that the G3 click is taken in bank 1.
    ASSERT_TRUE(SpinUntil([&] { return window.App().Link().Bank() == 1; }));
    // 0x10B is 267, the same slot that KeyAssignmentTargetOf gives for G3 in bank 1.
    EXPECT_EQ(OpenedTarget(kGKeyControlIds[2]), (KeyAssignmentTarget{0x10B, kGKeyControlIds[2], false}));
    // Fn opens no assignment dialog at all.
    EXPECT_EQ(OpenedTarget(kFnControlId), std::nullopt) << "Fn has no assignment";
}

}  // namespace
}  // namespace quovex::gui::testing
