// The key assignment dialog in the main window against the virtual keyboard:
// opening on a key's assignment, the key page's capture, the macro list and
// action editing, Apply with its macro list, recording, the memory meter, and
// the main window's side (profile switching refused, closed on detach).
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <cstdlib>
#include <fstream>

#include "core/macros/macro_memory.h"
#include "core/model/key_layout.h"
#include "core/model/key_tables.h"
#include "gui/app/main_window_ids.h"
#include "gui/keys/quovex_dlg_composite.h"
#include "gui/macros/macro_memory_meter.h"
#include "gui/profiles/profile_controls.h"
#include "gui/widgets/field_combo_box.h"
#include "main_window_fixture.h"

namespace quovex::gui::testing {
namespace {

namespace composite = quovex::gui::composite;

constexpr KeyCode kKeyC = 0x02E;

// Native scan codes as X11 reports them: evdev code + 8.
constexpr quint32 kNativeA = 30 + 8;
constexpr quint32 kNativeB = 48 + 8;
constexpr quint32 kNativeC = 46 + 8;
constexpr quint32 kNativePrint = 99 + 8;
constexpr quint32 kNativeSuperL = 125 + 8;
constexpr quint32 kNativeVolumeUp = 115 + 8;

// Every action is built from 10, kKeyA and i % 2, so the last value alternates 0, 1, 0, 1; with
// actions = 4 the macro holds four rows.
MacroRecord Macro(uint16_t id, std::u16string_view name, uint8_t repeat, uint16_t actions = 0) {
    MacroRecord macro{};
    macro.id = id;
    SetMacroName(macro, name);
    macro.repeat_count = repeat;
    macro.action_count = actions;
    for (uint16_t i = 0; i < actions; ++i) macro.actions[i] = MacroAction{10, kKeyA, static_cast<uint16_t>(i % 2)};
    return macro;
}

class AssignmentDialogTest : public MainWindowFixture {
protected:
    // Open is followed by a 20 ms spin of the event loop so the window finishes showing before the
    // test acts.
    CQuovexDlg& StartShown() {
        CQuovexDlg& window = StartWindow();
        window.Open();
        SpinFor(20ms);
        return window;
    }

    // The lock stays held for the whole change, so the application sees the working profile either
    // before or after it.
    void SetWorking(const std::function<void(WorkingProfile&)>& change) {
        WorkingProfile& working = window_->App().Working();
        auto lock = working.Lock();
        change(working);
    }

    KeyEntry EntryOf(int profile, int slot) {
        WorkingProfile& working = window_->App().Working();
        auto lock = working.Lock();
        // Returns a copy taken under the lock, so callers compare it after the lock is gone.
        return working.Entry(EntryIndex(profile, slot));
    }

    Quovex_DlgComposite& OpenFor(int control_id) {
        // The click creates or opens the assignment dialog; processEvents lets that finish before
        // it is fetched.
        window_->KeyButtonClicked(control_id);
        QCoreApplication::processEvents();
        Quovex_DlgComposite* dialog = window_->KeyAssignmentDialog();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }

    void Press(Quovex_DlgComposite& dialog, int id) {
        CPngButton* button = dialog.Button(id);
        ASSERT_NE(button, nullptr) << id;
        // A click on a disabled button would do nothing, so the test fails here instead of on a
        // later, confusing check.
        ASSERT_TRUE(button->isEnabled()) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // A key event as the platform delivers it; true when something took it.
    bool SendKey(QWidget& to, QEvent::Type type, int qt_key, quint32 native_scan_code, bool auto_repeat = false,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(type, qt_key, modifiers, native_scan_code, 0, 0, QString(), auto_repeat);
        // The event starts as not accepted, so a true result means some handler accepted it rather
        // than the event's default.
        event.setAccepted(false);
        return QCoreApplication::sendEvent(&to, &event) && event.isAccepted();
    }
    void Type(QWidget& to, int qt_key, quint32 native) {
        SendKey(to, QEvent::KeyPress, qt_key, native);
        SendKey(to, QEvent::KeyRelease, qt_key, native);
    }

    // Triples of key, state and delay so whole action lists compare in one expectation.
    std::vector<std::tuple<KeyCode, uint16_t, uint32_t>> Rows(const Quovex_DlgComposite& dialog) {
        std::vector<std::tuple<KeyCode, uint16_t, uint32_t>> rows;
        for (const MacroAction& action : dialog.ActionRows())
            rows.emplace_back(action.key, action.state, action.delay_ms);
        return rows;
    }

    void SaveShot(QWidget& dialog, const std::string& name) { SaveReviewPicture(dialog, "assignment_" + name); }
};

TEST_F(AssignmentDialogTest, OpensOnAMacroKeyWithThatMacroAndBlocksProfileSwitchingUntilClosed) {
    CQuovexDlg& window = StartShown();
    SetWorking([](WorkingProfile& working) {
        // The key plays the macro with id 3, which is third in the list, so position 2 opens with
        // repeat 7 and four actions.
        working.Macros() = {Macro(1, u"One", 5), Macro(2, u"Two", 6), Macro(3, u"Three", 7, 4)};
        working.Entry(EntryIndex(0, kKeyA)) = KeyEntry{ASSIGN_MACRO, 99, 3, 0, 0};
    });
    Quovex_DlgComposite& dialog = OpenFor(ControlIdOf(kKeyA));
    EXPECT_EQ(dialog.OpenCount(), 1);
    EXPECT_EQ(dialog.ShownType(), ASSIGN_MACRO);
    EXPECT_EQ(dialog.CurrentMacro(), size_t{2});
    EXPECT_EQ(static_cast<QLineEdit*>(dialog.Control(composite::kRepeatCount))->text(), QStringLiteral("7"));
    EXPECT_EQ(dialog.ActionRows().size(), 4u);
    EXPECT_TRUE(dialog.Control(composite::kActionList)->isVisible());
    EXPECT_FALSE(dialog.Control(composite::kKeyInput)->isVisible());
    EXPECT_TRUE(dialog.Button(composite::kMacroTab)->Checked());
    // Nothing has changed yet, so Apply starts disabled.
    EXPECT_FALSE(dialog.Button(composite::kApply)->isEnabled());

    // Choosing the second profile while the dialog is open is refused with a prompt and the
    // checked profile stays 0.
    Click(command::kProfile1 + 1);
    EXPECT_EQ(prompter_.Keys().back(), "PROFILE_SEELCT_PROMPT2");
    EXPECT_EQ(window.Profiles().CheckedProfile(), 0) << "no switch while the dialog is open";

    // A detach closes it as Cancel does: nothing reaches the working profile.
    window.DeviceRemoved();
    // Either the dialog is gone or it is closed; the entry still names macro 3, so nothing was
    // applied.
    EXPECT_EQ(window.KeyAssignmentDialog() == nullptr || window.KeyAssignmentDialog()->OpenCount() == 0, true);
    EXPECT_EQ(EntryOf(0, kKeyA).value, 3u);
}

TEST_F(AssignmentDialogTest, KeyPageCapturesPressesOnceAndPrintScreenOnRelease) {
    StartShown();
    Quovex_DlgComposite& dialog = OpenFor(ControlIdOf(kKeyA));
    // The key page grabs the keyboard as soon as it opens.
    ASSERT_TRUE(dialog.Capture().Running()) << "the key page takes keys";
    auto& field = *static_cast<QLineEdit*>(dialog.Control(composite::kKeyInput));
    SaveShot(dialog, "key_page");

    // The key itself: Apply leaves the default function.
    EXPECT_TRUE(SendKey(dialog, QEvent::KeyPress, Qt::Key_A, kNativeA));
    // Capturing the key's own code and applying stores the default function rather than a mapping
    // onto itself.
    EXPECT_EQ(dialog.CapturedKey(), kKeyA);
    Press(dialog, composite::kApply);
    EXPECT_EQ(EntryOf(0, kKeyA).type, ASSIGN_DEFAULT);

    // Presses count; releases and auto-repeats are swallowed and ignored.
    EXPECT_TRUE(SendKey(dialog, QEvent::KeyPress, Qt::Key_B, kNativeB));
    // A second press without a release still counts as B and is swallowed.
    EXPECT_TRUE(SendKey(dialog, QEvent::KeyPress, Qt::Key_B, kNativeB)) << "held: no release came";
    EXPECT_TRUE(SendKey(dialog, QEvent::KeyRelease, Qt::Key_B, kNativeB));
    // The auto-repeat press of C and its release are swallowed but change nothing, so B stays
    // captured.
    EXPECT_TRUE(SendKey(dialog, QEvent::KeyPress, Qt::Key_C, kNativeC, true));
    EXPECT_TRUE(SendKey(dialog, QEvent::KeyRelease, Qt::Key_C, kNativeC));
    EXPECT_EQ(dialog.CapturedKey(), kKeyB);
    EXPECT_EQ(field.text().toStdString(), KeyName(kKeyB, window_->App().Texts()));

    // Print Screen: its press is not seen, its release is the key.
    EXPECT_TRUE(SendKey(dialog, QEvent::KeyPress, Qt::Key_Print, kNativePrint));
    // The Print Screen press leaves B in place; only its release sets the captured key.
    EXPECT_EQ(dialog.CapturedKey(), kKeyB);
    EXPECT_TRUE(SendKey(dialog, QEvent::KeyRelease, Qt::Key_Print, kNativePrint));
    EXPECT_EQ(dialog.CapturedKey(), 0x137);

    // A media key passes on and changes nothing; a synthesised event with no
    // scan code is named by its Qt key.
    EXPECT_FALSE(SendKey(dialog, QEvent::KeyPress, Qt::Key_VolumeUp, kNativeVolumeUp));
    // The media key is not accepted and leaves the captured key alone.
    EXPECT_EQ(dialog.CapturedKey(), 0x137);
    // A zero scan code falls back to the Qt key to name the key.
    EXPECT_TRUE(SendKey(dialog, QEvent::KeyPress, Qt::Key_Super_L, 0));
    EXPECT_EQ(dialog.CapturedKey(), 0x15B);
    // B is captured again before OK, so the stored entry maps the key to B.
    EXPECT_TRUE(SendKey(dialog, QEvent::KeyPress, Qt::Key_B, kNativeB));
    Press(dialog, composite::kOk);
    EXPECT_EQ(dialog.OpenCount(), 0);
    EXPECT_FALSE(dialog.Capture().Running()) << "the grab goes with the dialog";
    EXPECT_EQ(EntryOf(0, kKeyA), (KeyEntry{ASSIGN_KEY, 0, kKeyB, 0, 0}));
    // OK also raises the application's apply flag, so the changed profile can be sent to the
    // keyboard.
    EXPECT_TRUE(window_->App().Flags().apply_enabled.load());
}

TEST_F(AssignmentDialogTest, ProgramKeyKeepsItsTypeAndLosesItsStringOnApply) {
    StartShown();
    SetWorking([](WorkingProfile& working) {
        working.Entry(EntryIndex(0, kKeyA)) = KeyEntry{ASSIGN_PROGRAM, 0, 0, 0, 0};
        working.Strings().Set(EntryIndex(0, kKeyA), u"/usr/bin/xterm");
    });
    Quovex_DlgComposite& dialog = OpenFor(ControlIdOf(kKeyA));
    // A program entry opens on the key page with an empty field.
    EXPECT_TRUE(dialog.Control(composite::kKeyInput)->isVisible());
    EXPECT_TRUE(static_cast<QLineEdit*>(dialog.Control(composite::kKeyInput))->text().isEmpty());
    dialog.ApplyAssignment();
    EXPECT_EQ(EntryOf(0, kKeyA), (KeyEntry{ASSIGN_PROGRAM, 0, 0, 0, 0}));
    auto lock = window_->App().Working().Lock();
    // Apply keeps the program type but drops the stored string, so no strings remain.
    EXPECT_EQ(window_->App().Working().Strings().Total(), 0u);
}

TEST_F(AssignmentDialogTest, MediaAndFunctionPagesAssignTheirSelection) {
    StartShown();
    Quovex_DlgComposite& dialog = OpenFor(ControlIdOf(kKeyB));
    Press(dialog, composite::kMediaTab);
    EXPECT_FALSE(dialog.Capture().Running()) << "other pages give the keyboard back";
    auto& media = *static_cast<QListWidget*>(dialog.Control(composite::kMediaList));
    // The media page offers 18 entries; the selected row number, 6, is stored as the entry's
    // value.
    EXPECT_EQ(media.count(), 18);
    media.setCurrentRow(6);
    SaveShot(dialog, "media_page");
    dialog.ApplyAssignment();
    EXPECT_EQ(EntryOf(0, kKeyB), (KeyEntry{ASSIGN_MEDIA, 0, 6, 0, 0}));

    Press(dialog, composite::kFunctionTab);
    auto& functions = *static_cast<QListWidget*>(dialog.Control(composite::kFunctionList));
    // The function page offers 11 entries; row 10, the last, is stored.
    EXPECT_EQ(functions.count(), 11);
    functions.setCurrentRow(10);
    SaveShot(dialog, "function_page");
    Press(dialog, composite::kOk);
    EXPECT_EQ(EntryOf(0, kKeyB), (KeyEntry{ASSIGN_FUNCTION, 0, 10, 0, 0}));

    // Clear: back to the default function.
    Quovex_DlgComposite& again = OpenFor(ControlIdOf(kKeyB));
    // Reopening shows the function page that is now stored; Clear switches it to the default.
    EXPECT_EQ(again.ShownType(), ASSIGN_FUNCTION);
    Press(again, composite::kClear);
    EXPECT_EQ(again.ShownType(), ASSIGN_DEFAULT);
    Press(again, composite::kOk);
    EXPECT_EQ(EntryOf(0, kKeyB).type, ASSIGN_DEFAULT);
}

TEST_F(AssignmentDialogTest, MacroListNamesRepeatCountAndDelays) {
    StartShown();
    SetWorking([](WorkingProfile& working) { working.Macros() = {Macro(1, u"Macro1", 1), Macro(2, u"Macro10", 1)}; });
    Quovex_DlgComposite& dialog = OpenFor(ControlIdOf(kKeyC));
    Press(dialog, composite::kMacroTab);
    // With no macro assigned the macro page selects the first macro.
    EXPECT_EQ(dialog.CurrentMacro(), size_t{0}) << "first visit with no macro assigned: the first macro";
    Press(dialog, composite::kMacroAdd);
    ASSERT_EQ(dialog.MacroList().size(), 3u);
    // The new macro is named "Macro2" next to "Macro1" and "Macro10", takes id 3 and becomes the
    // selection.
    EXPECT_EQ(MacroName(dialog.MacroList()[2]), u"Macro2");
    EXPECT_EQ(dialog.MacroList()[2].id, 3);
    EXPECT_EQ(dialog.CurrentMacro(), size_t{2});

    auto& repeat = *static_cast<QLineEdit*>(dialog.Control(composite::kRepeatCount));
    // The repeat field clamps what is typed: 300 becomes 255, 0 becomes 1, and a non-number
    // becomes 1.
    for (const auto& [typed, shown] : {std::pair{"300", "255"}, std::pair{"0", "1"}, std::pair{"x", "1"}}) {
        repeat.selectAll();
        QTest::keyClicks(&repeat, typed);
        EXPECT_EQ(repeat.text().toStdString(), shown) << typed;
    }
    repeat.selectAll();
    QTest::keyClicks(&repeat, "12");

    // Rows typed through the recorder's row insertion, then edited in place.
    dialog.Recorder().SetClock([] { return int64_t{0}; });
    // The clock is frozen at 0, so recorded rows get the option-0 delay whatever the real time.
    Press(dialog, composite::kRecord);
    ASSERT_TRUE(dialog.Recording());
    Type(dialog, Qt::Key_A, kNativeA);
    Press(dialog, composite::kRecord);
    ASSERT_EQ(dialog.ActionRows().size(), 2u);
    // Column 2 is the delay: 40005 is over the limit, prompts and is cut to 40000; 1234 is rounded
    // down to 1230.
    dialog.EditActionRow(0, 2, 40005);
    EXPECT_EQ(prompter_.Keys().back(), "MACRO_ACTION_ERR_DELAY_MAX");
    EXPECT_EQ(dialog.ActionRows()[0].delay_ms, 40000u);
    dialog.EditActionRow(0, 2, 1234);
    EXPECT_EQ(dialog.ActionRows()[0].delay_ms, 1230u);
    // Column 0 takes a list position, which is turned back into a key code, here B.
    dialog.EditActionRow(1, 0, static_cast<uint64_t>(ListPositionFromKeyCode(kKeyB)));
    EXPECT_EQ(dialog.ActionRows()[1].key, kKeyB);
    auto& table = *static_cast<QTableWidget*>(dialog.Control(composite::kActionList));
    EXPECT_EQ(table.item(0, 2)->text(), QStringLiteral("1230"));
    SaveShot(dialog, "macro_page");

    Press(dialog, composite::kOk);
    auto lock = window_->App().Working().Lock();
    const std::vector<MacroRecord>& macros = window_->App().Working().Macros();
    ASSERT_EQ(macros.size(), 3u);
    // OK clears the new mark and stores repeat 12 with the two edited actions.
    EXPECT_EQ(macros[2].new_mark, 0);
    EXPECT_EQ(macros[2].repeat_count, 12);
    ASSERT_EQ(macros[2].action_count, 2);
    EXPECT_EQ(macros[2].actions[0].delay_ms, 1230u);
    // The entry holds the repeat count 12 and the new macro's id 3.
    EXPECT_EQ(EntryOf(0, kKeyC), (KeyEntry{ASSIGN_MACRO, 12, 3, 0, 0}));
}

TEST_F(AssignmentDialogTest, AKeyReleasedJustBeforeStopIsTheMacrosLastAction) {
    StartShown();
    SetWorking([](WorkingProfile& working) { working.Macros() = {Macro(1, u"One", 1)}; });
    // The G key control opens the dialog with the macro page only.
    Quovex_DlgComposite& dialog = OpenFor(kMacroGKeyControlId);
    dialog.Recorder().SetClock([] { return int64_t{0}; });
    Press(dialog, composite::kRecord);
    // Events from X carry a time, so the capture holds the release back to
    // tell an auto-repeat pair; the stop comes before that wait is over.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, Qt::Key_A, Qt::NoModifier, kNativeA, 0, 0);
        event.setTimestamp(1000);
        QCoreApplication::sendEvent(&dialog, &event);
    }
    Press(dialog, composite::kRecord);
    using Row = std::tuple<KeyCode, uint16_t, uint32_t>;
    // The held-back release still lands before the stop, so the macro ends with A's release and
    // its delay is 0.
    EXPECT_EQ(Rows(dialog), (std::vector<Row>{{kKeyA, kMacroPress, 50}, {kKeyA, kMacroRelease, 0}}));
}

TEST_F(AssignmentDialogTest, DeletingEveryMacroAndApplyingResetsMacroKeysOfAllProfiles) {
    StartShown();
    SetWorking([](WorkingProfile& working) {
        working.Macros() = {Macro(1, u"One", 1), Macro(2, u"Two", 1)};
        for (int profile = 0; profile < 3; ++profile)
            working.Entry(EntryIndex(profile, kKeyB)) = KeyEntry{ASSIGN_MACRO, 1, 2, 0, 0};
    });
    // Refreshing profile 0 shows key B checked, since it plays a macro.
    window_->RefreshKeyButtons(0);
    EXPECT_TRUE(window_->Button(ControlIdOf(kKeyB))->Checked());
    Quovex_DlgComposite& dialog = OpenFor(kMacroGKeyControlId);
    // A dialog opened from the G key offers only the macro page; the key and media pages are
    // disabled.
    EXPECT_TRUE(dialog.MacroOnly());
    EXPECT_EQ(dialog.ShownType(), ASSIGN_MACRO);
    EXPECT_FALSE(dialog.Button(composite::kKeyTab)->isEnabled());
    EXPECT_FALSE(dialog.Button(composite::kMediaTab)->isEnabled());
    EXPECT_FALSE(dialog.Control(composite::kKeyInput)->isVisible());
    SaveShot(dialog, "macro_only");

    // The first delete is not asked about; the second macro is played by keys, so its delete asks,
    // and the queued answer says yes.
    dialog.OnCommand(composite::kMacroDelete);  // macro 1: no key plays it
    prompter_.QueueAnswer(true);                // macro 2: played by keys, asked
    dialog.OnCommand(composite::kMacroDelete);
    EXPECT_EQ(prompter_.Keys().back(), "MACRO_DELETE_CONFIRM_OF_KEYS");
    EXPECT_TRUE(dialog.MacroList().empty());
    dialog.ApplyAssignment();
    // Apply resets every key that played a deleted macro, in each of the three profiles.
    for (int profile = 0; profile < 3; ++profile) EXPECT_EQ(EntryOf(profile, kKeyB).type, ASSIGN_DEFAULT) << profile;
    EXPECT_FALSE(window_->Button(ControlIdOf(kKeyB))->Checked());
    EXPECT_EQ(EntryOf(0, GKeySlot(8, 0)).type, ASSIGN_DEFAULT) << "no macro left: G9 keeps its default";
    // The ninth G key of bank A keeps its default entry and its own id in aux.
    EXPECT_EQ(EntryOf(0, GKeySlot(8, 0)).aux, kGKeyIdBankA + 8);
    dialog.Close();
}

TEST_F(AssignmentDialogTest, RecordingFollowsTheRecordDelayOption) {
    StartShown();
    SetWorking([](WorkingProfile& working) { working.Macros() = {Macro(1, u"One", 1)}; });
    Quovex_DlgComposite& dialog = OpenFor(kMacroGKeyControlId);
    ASSERT_EQ(dialog.RecordDelayOption(), 0);
    int64_t now = 0;
    dialog.Recorder().SetClock([&now] { return now; });

    // Option 0: every recorded delay is 50 ms.
    Press(dialog, composite::kRecord);
    // While recording, Add is disabled and the Record button shows the stop text.
    EXPECT_FALSE(dialog.Control(composite::kMacroAdd)->isEnabled());
    EXPECT_EQ(dialog.Button(composite::kRecord)->text().toStdString(),
              window_->App().Texts().Text("MACRO_ACTION_STOP_RECORD"));
    now = 500;
    Type(dialog, Qt::Key_A, kNativeA);
    now = 900;
    SendKey(dialog, QEvent::KeyPress, Qt::Key_Print, kNativePrint);
    SendKey(dialog, QEvent::KeyRelease, Qt::Key_Print, kNativePrint);
    Press(dialog, composite::kRecord);
    using Row = std::tuple<KeyCode, uint16_t, uint32_t>;
    // Option 0 gives every row 50 ms except the last, which gets 0; Print Screen yields both a
    // press and a release row.
    EXPECT_EQ(Rows(dialog), (std::vector<Row>{{kKeyA, kMacroPress, 50},
                                              {kKeyA, kMacroRelease, 50},
                                              {0x137, kMacroPress, 50},
                                              {0x137, kMacroRelease, 0}}));
    EXPECT_TRUE(dialog.Control(composite::kMacroAdd)->isEnabled());

    // Option 1: real times, capped at 40000 ms; rows go after the selected one.
    QTest::mouseClick(dialog.Control(composite::kRecordDelay), Qt::LeftButton);
    // A click on the option control switches it to real times.
    EXPECT_EQ(dialog.RecordDelayOption(), 1);
    // With no queued answer the prompt takes No, so the four rows stay.
    Press(dialog, composite::kActionClear);  // asked: No is the default
    EXPECT_EQ(dialog.ActionRows().size(), 4u);
    prompter_.QueueAnswer(true);
    Press(dialog, composite::kActionClear);
    EXPECT_TRUE(dialog.ActionRows().empty());

    now = 0;
    Press(dialog, composite::kRecord);
    now = 120;
    SendKey(dialog, QEvent::KeyPress, Qt::Key_A, kNativeA);
    for (int repeat = 0; repeat < 5; ++repeat) SendKey(dialog, QEvent::KeyPress, Qt::Key_A, kNativeA, true);
    now = 250;
    SendKey(dialog, QEvent::KeyRelease, Qt::Key_A, kNativeA);
    now = 400;
    SendKey(dialog, QEvent::KeyRelease, Qt::Key_Print, kNativePrint);
    EXPECT_FALSE(SendKey(dialog, QEvent::KeyPress, Qt::Key_VolumeUp, kNativeVolumeUp)) << "media keys pass on";
    now = 500;
    EXPECT_TRUE(SendKey(dialog, QEvent::KeyPress, Qt::Key_Super_L, kNativeSuperL));
    now = 600;
    EXPECT_TRUE(SendKey(dialog, QEvent::KeyRelease, Qt::Key_Super_L, kNativeSuperL));
    now = 60600;
    Type(dialog, Qt::Key_B, kNativeB);
    Press(dialog, composite::kRecord);
    // Real gaps become delays: A's press gets 250 - 120 = 130, Super's press 600 - 500 = 100, and
    // Super's release 60600 - 600 = 60000, capped at 40000; the five auto-repeats add no rows.
    EXPECT_EQ(Rows(dialog), (std::vector<Row>{{kKeyA, kMacroPress, 130},
                                              {kKeyA, kMacroRelease, 2},
                                              {0x137, kMacroPress, 150},
                                              {0x137, kMacroRelease, 100},
                                              {0x15B, kMacroPress, 100},
                                              {0x15B, kMacroRelease, 40000},
                                              {kKeyB, kMacroPress, 0},
                                              {kKeyB, kMacroRelease, 0}}));
    // The chosen option is saved in the settings under the name given by the
    // MACRO_ACTION_RECORD_DELAY text.
    EXPECT_EQ(window_->App().Settings().ReadRecordDelay(window_->App().Texts().Text("MACRO_ACTION_RECORD_DELAY")), 1);
    dialog.Close();
}

// Macros that take `without_names` bytes or just under it without names
// (at most 2000 actions each), named "M1".."M9".
std::vector<MacroRecord> MacrosTaking(size_t bytes, size_t names_to_fit) {
    // Enough macros to hold the actions within the per-macro limit, plus one; with bytes 20000 and
    // a limit of 2000 actions that is 20000 / 8000 + 1 = 3.
    const size_t count = bytes / (4 * kMaxMacroActions) + 1;
    // Subtracts the header, 6 bytes for each macro and names_to_fit times 4 bytes for each macro,
    // then divides the rest by 4 to get the action count.
    size_t actions = (bytes - kMacroMemoryHeaderSize - 6 * count - names_to_fit * 4 * count) / 4;
    std::vector<MacroRecord> macros;
    for (size_t i = 0; i < count; ++i) {
        // Actions are handed out in order, up to the limit for each macro, so the last macros may
        // get fewer or none.
        const auto here = static_cast<uint16_t>(std::min<size_t>(actions, kMaxMacroActions));
        actions -= here;
        const std::u16string name = u"M" + std::u16string(1, static_cast<char16_t>(u'1' + i));
        macros.push_back(Macro(static_cast<uint16_t>(i + 1), name, 1, here));
    }
    return macros;
}

TEST_F(AssignmentDialogTest, MeterShowsTheThreeStatesAtTheKeyboardsLimitAndApplyAsks) {
    StartShown();
    const auto capacity = static_cast<size_t>(window_->App().Keyboard().MacroMemorySize());
    ASSERT_GT(capacity, 0u);
    struct Case {
        size_t names_to_fit;
        int extra_actions;
        MacroSpace space;
        QColor colour;
        const char* shot;
    };
    // Room left for names means it fits; exactly full without names means the names are dropped;
    // one action more means too large.
    const Case cases[] = {{1, 0, MacroSpace::kFits, MacroMemoryMeter::kFitsColour, "meter_fits"},
                          {0, 0, MacroSpace::kNamesDropped, MacroMemoryMeter::kWarningColour, "meter_warning"},
                          {0, 1, MacroSpace::kTooLarge, MacroMemoryMeter::kErrorColour, "meter_error"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        std::vector<MacroRecord> macros = MacrosTaking(capacity, c.names_to_fit);
        // The extra action goes on the last macro, pushing the total one action past the full
        // case.
        macros.back().action_count = static_cast<uint16_t>(macros.back().action_count + c.extra_actions);
        SetWorking([&](WorkingProfile& working) { working.Macros() = macros; });
        Quovex_DlgComposite& dialog = OpenFor(kMacroGKeyControlId);
        MacroMemoryMeter& meter = dialog.Meter();
        EXPECT_TRUE(meter.isVisible());
        EXPECT_EQ(meter.Space(), c.space) << meter.Text().toStdString();
        EXPECT_EQ(meter.Use().capacity, capacity);
        const QImage picture = meter.grab().toImage();
        // Pixel (2, 4) lies inside the bar, whose colour marks the state.
        EXPECT_EQ(QColor(picture.pixel(2, 4)).name(), c.colour.name()) << "the bar's colour";
        SaveShot(dialog, c.shot);
        if (c.space != MacroSpace::kFits) {
            // Apply asks first; No leaves the working profile as it was.
            Press(dialog, composite::kMacroTab);
            // The macro page is shown first; the prompt count then proves Apply asked exactly
            // once.
            const size_t asked = prompter_.Keys().size();
            // No queued answer means No, so Apply returns false and the working macros stay as
            // set.
            EXPECT_FALSE(dialog.ApplyAssignment());
            EXPECT_EQ(prompter_.Keys().size(), asked + 1);
            auto lock = window_->App().Working().Lock();
            EXPECT_EQ(window_->App().Working().Macros().size(), macros.size());
        }
        dialog.Close();
        QCoreApplication::processEvents();
    }
}

TEST_F(AssignmentDialogTest, OnScreenKeyboardButtonStartsTheFirstOneFoundOnPath) {
    StartShown();
    const std::string saved_path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    const std::filesystem::path empty = folder_ / "empty-bin";
    const std::filesystem::path bin = folder_ / "bin";
    std::filesystem::create_directories(empty);
    std::filesystem::create_directories(bin);
    for (const char* name : {"florence", "matchbox-keyboard"}) {
        std::ofstream(bin / name) << "#!/bin/sh\n";
        // owner_all makes the scripts executable, which the PATH search needs in order to find
        // them.
        std::filesystem::permissions(bin / name, std::filesystem::perms::owner_all);
    }
    Quovex_DlgComposite& dialog = OpenFor(ControlIdOf(kKeyA));
    // Only the empty folder is on PATH, so no on-screen keyboard is found and the user is told.
    setenv("PATH", empty.c_str(), 1);
    Press(dialog, composite::kOnScreenKeyboard);
    EXPECT_EQ(prompter_.Keys().back(), "COMPOSITE_NO_OSK") << "none installed: the user is told";
    EXPECT_TRUE(launcher_.Started().empty());
    setenv("PATH", (empty.string() + ":" + bin.string()).c_str(), 1);
    Press(dialog, composite::kOnScreenKeyboard);
    // PATH is restored before the assertions, so a failure below cannot leave the changed PATH for
    // later tests.
    setenv("PATH", saved_path.c_str(), 1);
    ASSERT_EQ(launcher_.Started().size(), 1u);
    // Both scripts are in bin, and florence is started because it is found first.
    EXPECT_EQ(launcher_.Started()[0], bin / "florence");
    dialog.Close();
}

TEST(AssignmentDialogCorner, FirstCornerThatFitsOnTheScreen) {
    const QRect screen(0, 0, 1000, 800);
    const QSize dialog(300, 200);
    // A key near the top left places the dialog at its bottom-right corner, (140, 140).
    EXPECT_EQ(Quovex_DlgComposite::CornerPosition(screen, QRect(100, 100, 40, 40), dialog), QPoint(140, 140));
    // Near the bottom the dialog goes above the key: 700 - 200 = 500.
    EXPECT_EQ(Quovex_DlgComposite::CornerPosition(screen, QRect(100, 700, 40, 40), dialog), QPoint(140, 500));
    // Near the right edge it goes to the key's left: 900 - 300 = 600.
    EXPECT_EQ(Quovex_DlgComposite::CornerPosition(screen, QRect(900, 100, 40, 40), dialog), QPoint(600, 140));
    EXPECT_EQ(Quovex_DlgComposite::CornerPosition(screen, QRect(900, 700, 40, 40), dialog), QPoint(600, 500));
    // On a 100x100 screen no corner fits, and the result is the key's bottom-right corner, (60,
    // 60).
    EXPECT_EQ(Quovex_DlgComposite::CornerPosition(QRect(0, 0, 100, 100), QRect(40, 40, 20, 20), dialog),
              QPoint(60, 60));
}

}  // namespace
}  // namespace quovex::gui::testing
