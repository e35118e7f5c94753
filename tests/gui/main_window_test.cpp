// The main window against the virtual keyboard: opening by itself once,
// staying hidden, the keyboard rule, OK, Cancel and Apply, the About box, the
// close sequence, what the keyboard's events and unplugging do, restoring the
// defaults, the flip view, import and export.
#include <fcntl.h>
#include <semaphore.h>
#include <unistd.h>

#include <QLabel>
#include <QSignalSpy>

#include "core/device/state_block.h"
#include "core/keys/key_map.h"
#include "core/model/assign_type.h"
#include "core/model/key_layout.h"
#include "core/model/profile_file.h"
#include "core/profiles/profile_folder.h"
#include "gui/app/main_window_ids.h"
#include "gui/app/named_events.h"
#include "gui/app/tray_icon.h"
#include "gui/profiles/profile_controls.h"
#include "main_window_fixture.h"
#include "wire/lighting_block.h"

namespace quovex::gui::testing {
namespace {

// Adds one helper to the shared fixture: a reading of key A taken from the keyboard's own memory,
// not from the working file, so a test can tell an applied change from one that is only pending.
class MainWindowTest : public MainWindowFixture {
protected:
    // What the keyboard's key map of profile 0 makes of key A.
    KeyEntry KeyAOnKeyboard() {
        // The whole key-map region is read; copy_n takes its first map.size() bytes into a fixed
        // KeyMap, so the region must hold at least that many.
        const auto maps = Control().ReadMemory(sim::Memory::kKeyMaps);
        KeyMap map{};
        std::copy_n(maps.begin(), map.size(), map.begin());
        // Decoding against the keyboard's default map gives one entry per slot; a key never
        // reassigned comes out as ASSIGN_DEFAULT, which the tests below use as "nothing was
        // written".
        return DecodeKeyMap(map, window_->App().Keyboard().DefaultKeyMap())[SlotFromKeyCode(kKeyA)];
    }
};

TEST_F(MainWindowTest, OpensByItselfOnceAfterTheProfilesHaveBeenRead) {
    CQuovexDlg& window = StartWindow();
    // The window shows itself only once the event loop has run the profile sync, so the test spins
    // instead of checking at once.
    ASSERT_TRUE(SpinUntil([&] { return window.isVisible(); }));
    // The profile sync came first: the keyboard's profile is checked and the
    // tray shows the keyboard.
    EXPECT_EQ(window.Profiles().CheckedProfile(), 0);
    EXPECT_EQ(window.Tray().ShownIcon(), kTrayIconKeyboard);
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("virtual keyboard")))
        << window.windowTitle().toStdString();

    // Hidden by the user, it stays hidden when the keyboard comes back.
    Click(command::kCancel);
    EXPECT_FALSE(window.isVisible());
    // Each WaitForPresence lets the window handle one presence change before the next, so the
    // detach and the attach are both seen separately.
    Control().Detach();
    WaitForPresence();
    Control().Attach();
    WaitForPresence();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.Tray().ShownIcon(), kTrayIconKeyboard);
}

// The window is built by hand, not through StartWindow, so Apply can be checked before the event
// loop has had any turn.
TEST_F(MainWindowTest, ApplyIsOffFromTheStartWhileTheKeyboardIsReadAlongside) {
    // The device link starts before the buttons are placed; Apply is still
    // off when the window is built, before the event loop brings the sync.
    window_ = std::make_unique<CQuovexDlg>(WindowSetup(false));
    ASSERT_TRUE(window_->OnInitDialog()) << window_->FatalError().toStdString();
    EXPECT_FALSE(window_->Button(command::kApply)->isEnabled());
    // Both the button's state and the fixture's own reading of the pending flag are checked, since
    // either could be off on its own.
    EXPECT_FALSE(ApplyEnabled());
    WaitForPresence();
    ASSERT_TRUE(SpinUntil([&] { return window_->isVisible(); }));
    // After the sync has run and the window is shown, Apply is still off because nothing has been
    // edited.
    EXPECT_FALSE(window_->Button(command::kApply)->isEnabled());
}

TEST_F(MainWindowTest, StartedWithStartItStaysHiddenUntilOpened) {
    CQuovexDlg& window = StartWindow(/*start_hidden=*/true);
    // 100 ms of event loop is the chance for the window to open by itself; it must not take it.
    SpinFor(100ms);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.Tray().ShownIcon(), kTrayIconKeyboard);
    // The open request shows the window at once, and without any prompt.
    window.HandleInstanceRequest(InstanceRequest::kOpen);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(prompter_.Prompts().empty());
}

TEST_F(MainWindowTest, WithoutKeyboardOpenSaysSoAndTheWindowStaysHidden) {
    Control().Detach();
    // The keyboard is unplugged and the link has settled before the window starts, so the window
    // starts with no keyboard at all.
    ASSERT_TRUE(Control().WaitUntilIdle(10s));
    CQuovexDlg& window = StartWindow();
    EXPECT_EQ(window.Tray().ShownIcon(), kTrayIconNoKeyboard);
    // Open is refused with the no-device prompt instead of showing an empty window.
    window.OnCommand(command::kOpen);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(prompter_.Keys(), std::vector<std::string>{"MAIN_NO_DEVICE_PROMPT"});

    // A keyboard plugged in later does not open the window by itself.
    Control().Attach();
    WaitForPresence();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.Tray().ShownIcon(), kTrayIconKeyboard);
}

TEST_F(MainWindowTest, EnterAndEscDoNothing) {
    CQuovexDlg& window = StartWindow();
    ASSERT_TRUE(SpinUntil([&] { return window.isVisible(); }));
    // The pending edit lets the test see whether Enter applied it (Apply would turn off) or Esc
    // dropped it.
    EditKeyA();
    // Each key goes both to the window and to the OK button, which has focus-style default
    // behaviour in a dialog.
    for (QWidget* target : {static_cast<QWidget*>(&window), static_cast<QWidget*>(window.Button(command::kOk))}) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) QTest::keyClick(target, key);
    }
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(ApplyEnabled()) << "Enter applied";
    // Key A is still the default on the keyboard, so nothing was written.
    EXPECT_EQ(KeyAOnKeyboard().type, ASSIGN_DEFAULT);
}

TEST_F(MainWindowTest, OkAppliesAndHidesCancelHidesWithoutApplying) {
    CQuovexDlg& window = StartWindow();
    ASSERT_TRUE(SpinUntil([&] { return window.isVisible(); }));
    EditKeyA();
    EXPECT_TRUE(window.Button(command::kApply)->isEnabled());

    // Cancel hides but keeps the edit pending and leaves the keyboard untouched.
    Click(command::kCancel);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(ApplyEnabled());
    EXPECT_EQ(KeyAOnKeyboard().type, ASSIGN_DEFAULT);

    window.OnCommand(command::kOpen);
    // OK after reopening writes the edit, hides, and turns Apply off.
    Click(command::kOk);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_FALSE(window.Button(command::kApply)->isEnabled());
    // EditKeyA's edit maps key A to B, with the other fields zero.
    EXPECT_EQ(KeyAOnKeyboard(), (KeyEntry{ASSIGN_KEY, 0, kKeyB, 0, 0}));
    // The working file holds the change as well.
    const auto saved = ParseImageBytes(test_support::ReadBytes(GetProfilePath(window.App().Paths(), 0)));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->image->entries[SlotFromKeyCode(kKeyA)].type, ASSIGN_KEY);
}

TEST_F(MainWindowTest, ApplyThatFailsKeepsApplyEnabled) {
    CQuovexDlg& window = StartWindow();
    EditKeyA();
    // Every answer an error: the snapshot kept before the write fails at its
    // first read (three tries), and so does every report of the write after it.
    Control().SetFaults({.error = 1000});
    Click(command::kApply);
    // Faults are cleared right after the click, so the whole apply ran while every answer was an
    // error, and the checks below read normally.
    Control().SetFaults({});
    // A failed apply leaves the edit pending, so the user can try again.
    EXPECT_TRUE(ApplyEnabled());
    EXPECT_TRUE(window.Button(command::kApply)->isEnabled());
}

TEST_F(MainWindowTest, AboutBoxOpenedTwiceStaysOneWindowWithTheLanguageFilesTexts) {
    CQuovexDlg& window = StartWindow();
    window.OnCommand(command::kAbout);
    CAboutDlg* about = window.AboutBox();
    ASSERT_NE(about, nullptr);
    window.OnCommand(command::kAbout);
    // A second About command brings back the same box instead of opening another.
    EXPECT_EQ(window.AboutBox(), about);
    const std::filesystem::path language = LanguageFilePath(roots_.program_folder);
    // The texts come from the language file's entries, compared with what the file holds rather
    // than with fixed strings.
    EXPECT_EQ(about->Control(about_control::kDescription)->text().toStdString(), ReadText(language, "GUANYU_JIESHAO"));
    EXPECT_EQ(about->Control(about_control::kCopyright)->text().toStdString(), ReadText(language, "GUANYU_BANQUAN"));
    EXPECT_TRUE(about->Control(about_control::kLink)
                    ->text()
                    .contains(QString::fromStdString(std::string(skin::kDefaultLinkAddress))));
    // The box wears the skin's dark face, and its link leads to the help page.
    about->adjustSize();
    const QImage face = about->grab().toImage();
    EXPECT_LT(QColor(face.pixel(2, 2)).lightness(), 64);
    SaveReviewPicture(*about, "about-box");
    // The link's signal is emitted directly; the fixture records opened URLs instead of opening
    // them, so exactly one local file URL is expected.
    emit about->Control(about_control::kLink)
        ->linkActivated(
            QUrl::fromLocalFile(
                QString::fromStdString((std::filesystem::path(QUOVEX_PROGRAM_DIR) / "Help/index.html").string()))
                .toString());
    ASSERT_EQ(opened_urls_.size(), 1u);
    EXPECT_TRUE(opened_urls_[0].isLocalFile());
    about->close();
    // The window drops its box only after the close has been handled, hence the spin.
    ASSERT_TRUE(SpinUntil([&] { return window.AboutBox() == nullptr; }));
}

TEST_F(MainWindowTest, CloseRunsTheCloseSequenceAndEnds) {
    CQuovexDlg& window = StartWindow();
    window.OnCommand(command::kAbout);
    ASSERT_NE(window.AboutBox(), nullptr);
    // While the window runs, all named events exist; after the close none do.
    EXPECT_EQ(window.Events().Count(), kNamedEventCount);
    EditKeyA();

    // The spy records Ended, which must come once with exit code 0.
    QSignalSpy ended(&window, &CQuovexDlg::Ended);
    Click(command::kClose);
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended.first().first().toInt(), 0);
    EXPECT_TRUE(window.Closed());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(SpinUntil([&] { return window.AboutBox() == nullptr; }));
    EXPECT_EQ(window.Events().Count(), 0);
    // The edit made before closing no longer counts as pending.
    EXPECT_FALSE(ApplyEnabled());
    // Nothing reaches a closed window any more.
    window.OnCommand(command::kOpen);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MainWindowTest, BankSwitchRepaintsTheGKeysAndTheirCaptions) {
    CQuovexDlg& window = StartWindow();
    {
        auto lock = window.App().Working().Lock();
        // G3's entry in the second bank is assigned, so only after the bank switch should G3 show
        // as checked.
        window.App().Working().Entry(EntryIndex(0, GKeySlot(2, 1))) = KeyEntry{ASSIGN_KEY, 0, kKeyB, 0, 0};
    }
    // The G-key control ids are indexed from zero: [2] is G3, [8] is G9.
    CPngButton* g3 = window.Button(kGKeyControlIds[2]);
    CPngButton* g9 = window.Button(kGKeyControlIds[8]);
    EXPECT_FALSE(g3->Checked());

    Control().SwitchBank();
    ASSERT_TRUE(SpinUntil([&] { return g3->text() == QStringLiteral("B3"); }));
    EXPECT_TRUE(g3->Checked());
    EXPECT_TRUE(g3->TooltipText().startsWith(QStringLiteral("G3"))) << g3->TooltipText().toStdString();
    EXPECT_TRUE(g9->text().isEmpty());
    // In the second bank the bank light wears the OK button's hover image; back in the first bank
    // it wears the normal image.
    EXPECT_EQ(window.Button(control::kBankLight)->Images().normal, window.Button(command::kOk)->Images().over);
    // Bit 0 of the status word's second element is the bank the program reports to the keyboard.
    EXPECT_EQ(Control().StatusWord()[1] & 1, 1) << "the program tells the keyboard its bank";

    Control().SwitchBank();
    ASSERT_TRUE(SpinUntil([&] { return g3->text() == QStringLiteral("A3"); }));
    EXPECT_FALSE(g3->Checked());
    EXPECT_EQ(window.Button(control::kBankLight)->Images().normal, window.Button(command::kOk)->Images().normal);
}

TEST_F(MainWindowTest, BankSwitchWhileTheProfileIsUnknownLeavesTheGKeysAsTheyAre) {
    CQuovexDlg& window = StartWindow();
    {
        auto lock = window.App().Working().Lock();
        window.App().Working().Entry(EntryIndex(0, GKeySlot(0, 1))) = KeyEntry{ASSIGN_KEY, 0, kKeyB, 0, 0};
    }
    // With the profile unknown, captions still follow the bank (B1), but the checked state is not
    // taken from the assigned entry.
    window.App().Keyboard().SetCachedProfile(kProfileUnknown);
    Control().SwitchBank();
    ASSERT_TRUE(SpinUntil([&] { return window.Button(kGKeyControlIds[0])->text() == QStringLiteral("B1"); }));
    EXPECT_FALSE(window.Button(kGKeyControlIds[0])->Checked());
}

TEST_F(MainWindowTest, UnpluggingClosesTheAboutBoxHidesTheWindowAndShowsTheNoKeyboardIcon) {
    CQuovexDlg& window = StartWindow();
    ASSERT_TRUE(SpinUntil([&] { return window.isVisible(); }));
    window.OnCommand(command::kAbout);
    Control().Detach();
    WaitForPresence();
    // Unplugging hides the window and closes the About box; both happen through the event loop, so
    // one spin waits for both.
    EXPECT_TRUE(SpinUntil([&] { return !window.isVisible() && window.AboutBox() == nullptr; }));
    EXPECT_EQ(window.Tray().ShownIcon(), kTrayIconNoKeyboard);
    EXPECT_EQ(window.App().Keyboard().CachedProfile(), kProfileUnknown);
}

TEST_F(MainWindowTest, KeyboardEventsSwitchTheTrayIconAndBack) {
    CQuovexDlg& window = StartWindow(/*start_hidden=*/true);
    // The two event codes switch the tray to the keyboard-event icon and back to the plain
    // keyboard icon.
    Control().SendEvent(6161);
    ASSERT_TRUE(SpinUntil([&] { return window.Tray().ShownIcon() == kTrayIconKeyboardEvent; }));
    Control().SendEvent(6160);
    ASSERT_TRUE(SpinUntil([&] { return window.Tray().ShownIcon() == kTrayIconKeyboard; }));
}

TEST_F(MainWindowTest, RestoreDefaultsAsksThenClearsTheProfileAndApplies) {
    CQuovexDlg& window = StartWindow();
    EditKeyA();
    // The edit is applied first, so there is something for the restore to clear.
    Click(command::kApply);
    ASSERT_EQ(KeyAOnKeyboard().type, ASSIGN_KEY);

    // A "no" answer must leave the keyboard as it is; the prompt is still asked, as the two
    // recorded prompt keys show.
    prompter_.QueueAnswer(false);
    Click(command::kRestoreDefaults);
    EXPECT_EQ(KeyAOnKeyboard().type, ASSIGN_KEY) << "No changes nothing";

    prompter_.QueueAnswer(true);
    Click(command::kRestoreDefaults);
    EXPECT_EQ(prompter_.Keys(), (std::vector<std::string>{"MAIN_PROMPT_DEFAULT", "MAIN_PROMPT_DEFAULT"}));
    EXPECT_EQ(KeyAOnKeyboard().type, ASSIGN_DEFAULT);
    EXPECT_FALSE(ApplyEnabled());
    // kKeyPositions[0] is key A's button; it is unchecked once its entry is back to the default.
    const CPngButton* key_a = window.Button(kKeyPositions[0].control_id);
    EXPECT_FALSE(key_a->Checked());
}

TEST_F(MainWindowTest, TheFlipHandlesSwitchTheFunctionKeyAreaAndRememberIt) {
    CQuovexDlg& window = StartWindow();
    // 1010 to 1013 are F1 to F4, the keys the flip view covers; 1014 is F5, outside it.
    const int f1 = 1010, f4 = 1013;
    EXPECT_TRUE(window.Button(f1)->isEnabled());
    Click(command::kFlipLeft);
    // The flip side is stored in the settings, 1 after the left handle and 0 after the right.
    EXPECT_EQ(window.App().Settings().ReadFlip(), 1);
    EXPECT_FALSE(window.Button(f1)->isEnabled());
    EXPECT_FALSE(window.Button(f4)->isEnabled());
    EXPECT_TRUE(window.Button(1014)->isEnabled()) << "F5 is not in the flip area";
    Click(command::kFlipRight);
    EXPECT_EQ(window.App().Settings().ReadFlip(), 0);
    EXPECT_TRUE(window.Button(f4)->isEnabled());
}

TEST_F(MainWindowTest, ExportThenImportThroughTheMainMenusCommands) {
    CQuovexDlg& window = StartWindow();
    EditKeyA();
    const std::filesystem::path file = folder_ / "mine.qvx";
    prompter_.QueueFile(file);
    window.OnCommand(command::kExport);
    // Export writes the file chosen through the queued prompt answer.
    ASSERT_TRUE(std::filesystem::exists(file));

    // Back to the defaults, then the file brings the change back and writes it.
    {
        auto lock = window.App().Working().Lock();
        // Only the working copy is cleared; key A was never applied, so the keyboard still holds
        // the default.
        window.App().Working().Entry(EntryIndex(0, SlotFromKeyCode(kKeyA))) = KeyEntry{};
    }
    prompter_.QueueFile(file);
    window.OnCommand(command::kImport);
    // Import both loads and writes: key A becomes assigned on the keyboard and nothing is left
    // pending.
    EXPECT_EQ(KeyAOnKeyboard().type, ASSIGN_KEY);
    EXPECT_TRUE(window.Button(kKeyPositions[0].control_id)->Checked());
    EXPECT_FALSE(ApplyEnabled());

    // A file of the wrong format: the message, nothing changed.
    const std::filesystem::path wrong = folder_ / "wrong.qvx";
    test_support::WriteText(wrong, "not a profile");
    // Clearing the prompter makes Keys().back() the import's own message.
    prompter_.Clear();
    prompter_.QueueFile(wrong);
    window.OnCommand(command::kImport);
    EXPECT_EQ(prompter_.Keys().back(), "MAIN_PROMPT_INPORT");
    EXPECT_EQ(KeyAOnKeyboard().type, ASSIGN_KEY);
}

TEST_F(MainWindowTest, ProfileButtonSwitchesTheKeyboardAndChecksItself) {
    CQuovexDlg& window = StartWindow();
    // kProfile1 + 1 is the second profile button; the keyboard's current-profile byte becomes 1.
    Click(command::kProfile1 + 1);
    EXPECT_EQ(Control().ReadMemory(sim::Memory::kState)[kStateCurrentProfileOffset], 1);
    EXPECT_EQ(window.Profiles().CheckedProfile(), 1);
    EXPECT_EQ(window.Button(command::kProfileName)->text(), window.Button(command::kProfile1 + 1)->text());
    // The tooltip counts profiles from 1, so the second button reads "Profile 2".
    EXPECT_TRUE(window.Button(command::kProfileName)->TooltipText().endsWith(QStringLiteral("Profile 2")));
}

TEST_F(MainWindowTest, HelpF1AndTheDefaultLinkOpenTheProgramsOwnHelpPage) {
    CQuovexDlg& window = StartWindow();
    ASSERT_TRUE(SpinUntil([&] { return window.isVisible(); }));
    const QUrl help_page = QUrl::fromLocalFile(
        QString::fromStdString((std::filesystem::path(QUOVEX_PROGRAM_DIR) / "Help" / "index.html").string()));
    Click(command::kHelp);
    QTest::keyClick(&window, Qt::Key_F1);
    Click(command::kLink);
    // The help button, F1 and the default link each open the same local help page, once each.
    EXPECT_EQ(opened_urls_, (std::vector<QUrl>{help_page, help_page, help_page}));
    EXPECT_TRUE(prompter_.Prompts().empty());
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(MainWindowTest, TheSecondFlipViewShowsItsOwnButtonsThatChangeTheLighting) {
    CQuovexDlg& window = StartWindow();
    ASSERT_TRUE(SpinUntil([&] { return window.isVisible(); }));
    const int flip_buttons[] = {command::kFlipBrightnessDown, command::kFlipBrightnessUp,   command::kFlipSpeedDown,
                                command::kFlipSpeedUp,        command::kFlipEffectPrevious, command::kFlipEffectNext};
    for (const int id : flip_buttons) EXPECT_FALSE(window.Button(id)->isVisible()) << id;
    const QImage* first_view_picture = window.Button(command::kFlipArea)->Images().normal;

    // F2's rectangle is taken before the flip, so the same area of both grabs can be compared.
    const QRect f2_place = window.Button(1011)->geometry();
    const QImage first_view = window.grab().toImage();
    Click(command::kFlipLeft);
    EXPECT_FALSE(window.Button(1010)->isVisible()) << "F1 makes room";
    // Where F2 was, the window now shows a flip view button, not the key.
    const QImage second_view = window.grab().toImage();
    EXPECT_NE(second_view.copy(f2_place), first_view.copy(f2_place));
    SaveReviewPicture(window, "main-window-flip-view");
    // The flip area changes its picture, and gets the first one back after flipping right.
    EXPECT_NE(window.Button(command::kFlipArea)->Images().normal, first_view_picture);
    for (const int id : flip_buttons) {
        EXPECT_TRUE(window.Button(id)->isVisible()) << id;
        EXPECT_TRUE(window.Button(id)->isEnabled()) << id;
    }
    // Brightness steps down and up on the keyboard; the effect moves on.
    const auto lighting_byte = [&](uint8_t offset) {
        EXPECT_TRUE(Control().WaitUntilIdle(10s));
        return Control().ReadMemory(sim::Memory::kLighting)[offset];
    };
    const uint8_t brightness = lighting_byte(lighting_field::kBrightness);
    // Brightness steps down unless it is already 0, where only up can change it: 3 goes to 2, 0
    // goes to 1.
    const int step = brightness > 0 ? command::kFlipBrightnessDown : command::kFlipBrightnessUp;
    Click(step);
    EXPECT_EQ(lighting_byte(lighting_field::kBrightness), brightness > 0 ? brightness - 1 : brightness + 1);
    const uint8_t mode = lighting_byte(lighting_field::kMode);
    // Next then previous must return to the starting mode, whatever it was.
    Click(command::kFlipEffectNext);
    EXPECT_NE(lighting_byte(lighting_field::kMode), mode);
    Click(command::kFlipEffectPrevious);
    EXPECT_EQ(lighting_byte(lighting_field::kMode), mode);
    EXPECT_TRUE(log_.Lines().empty());

    Click(command::kFlipRight);
    EXPECT_TRUE(window.Button(1010)->isVisible());
    EXPECT_EQ(window.Button(command::kFlipArea)->Images().normal, first_view_picture);
    for (const int id : flip_buttons) EXPECT_FALSE(window.Button(id)->isVisible()) << id;
}

TEST_F(MainWindowTest, CaptionAndTrayTooltipSayWhenTheVirtualKeyboardRuns) {
    // The same checks run with and without the virtual keyboard; only the real keyboard case has
    // no mark.
    const struct {
        bool virtual_keyboard;
        const char* mark;
    } cases[] = {{true, " (virtual keyboard)"}, {false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.virtual_keyboard ? "virtual keyboard" : "keyboard");
        MainWindowSetup setup = WindowSetup();
        setup.virtual_keyboard = c.virtual_keyboard;
        window_ = std::make_unique<CQuovexDlg>(std::move(setup));
        ASSERT_TRUE(window_->OnInitDialog());
        WaitForPresence();
        const TextTable& texts = window_->App().Texts();
        EXPECT_EQ(window_->windowTitle().toStdString(), texts.Text("MAIN_CAPTION") + c.mark);
        EXPECT_EQ(window_->Tray().Tooltip().toStdString(), texts.Text("KEYBOARD_TRAY_DESC") + c.mark);
        // Each case closes its window before the next one replaces window_.
        window_->Close();
    }
}

TEST_F(MainWindowTest, SavesReviewPictureOfTheFunctionKeysView) {
    CQuovexDlg& window = StartWindow();
    ASSERT_TRUE(SpinUntil([&] { return window.isVisible(); }));
    EditKeyA();
    // The key view is redrawn so the saved picture shows the edit.
    Services().RefreshKeyView();
    SaveReviewPicture(window, "main-window-function-keys");
}

}  // namespace
}  // namespace quovex::gui::testing

namespace quovex::gui::testing {
namespace {

TEST(NamedEventsTest, AreCreatedByNameAndRemovedAtTheEnd) {
    // Numbers are padded to at least two digits: 1 becomes "_01", 208 stays "_208".
    EXPECT_EQ(NamedEventName(1), "/Quovex_Event_Main_01");
    EXPECT_EQ(NamedEventName(208), "/Quovex_Event_Main_208");
    // The process id in the prefix keeps these names apart from those of any other process running
    // the test.
    const std::string prefix = "/quovex_test_" + std::to_string(::getpid()) + "_";
    RecordingLog log;
    NamedEvents events(prefix);
    ASSERT_EQ(events.Create(log), kNamedEventCount);
    EXPECT_TRUE(log.Lines().empty());
    // Opening with no flags succeeds only if the semaphore exists, so this proves the last one was
    // made.
    sem_t* last = sem_open(NamedEventName(kNamedEventCount, prefix).c_str(), 0);
    ASSERT_NE(last, SEM_FAILED);
    sem_close(last);
    events.Close();
    // After Close the names are gone, so opening the first one fails.
    EXPECT_EQ(sem_open(NamedEventName(1, prefix).c_str(), 0), SEM_FAILED);

    // Names that cannot be made are told in one line.
    NamedEvents unnamable("/no/slashes/allowed_");
    EXPECT_EQ(unnamable.Create(log), 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    // All failures are reported in one line, with the count failed out of the total.
    EXPECT_NE(log.Lines()[0].find("cannot create 208 of the 208 named events"), std::string::npos);
}

TEST(NamedEventsTest, CreatedInTheBackgroundAreThereOnceCountedAndGoneAfterClose) {
    const std::string prefix = "/quovex_test_bg_" + std::to_string(::getpid()) + "_";
    RecordingLog log;
    NamedEvents events(prefix);
    events.CreateInBackground(log);
    // Count reports every event straight after the background start, as the test expects.
    EXPECT_EQ(events.Count(), kNamedEventCount);
    sem_t* last = sem_open(NamedEventName(kNamedEventCount, prefix).c_str(), 0);
    ASSERT_NE(last, SEM_FAILED);
    sem_close(last);

    // Closed while the creation may still run: it is waited for, and nothing is left behind.
    events.CreateInBackground(log);
    events.Close();
    EXPECT_EQ(events.Count(), 0);
    for (const int number : {1, kNamedEventCount}) {
        EXPECT_EQ(sem_open(NamedEventName(number, prefix).c_str(), 0), SEM_FAILED) << number;
    }
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace quovex::gui::testing
