// The main window against libHidServ.so running the virtual keyboard, with a
// recording prompter, log and launcher and the user's folders in a temporary
// folder; and the helpers the window tests share: waiting while the window's
// event loop runs, clicking a control by its id, saving review pictures.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <QThread>
#include <QUrl>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/model/assign_type.h"
#include "core/model/key_code.h"
#include "core/model/key_layout.h"
#include "core/model/profile_image.h"
#include "gui/app/quovex_app.h"
#include "gui/app/quovex_dlg.h"
#include "spin_events.h"
#include "support/link_timing.h"
#include "support/recording_launcher.h"
#include "support/recording_log.h"
#include "support/recording_prompter.h"
#include "support/temporary_folder.h"
#include "support/virtual_keyboard.h"

namespace quovex::gui::testing {

// The keyboard's codes of the A and B keys, which the tests click, press and assign.
inline constexpr KeyCode kKeyA = 0x01E;
inline constexpr KeyCode kKeyB = 0x030;

// The control id of the key button that shows `code`; 0 for none.
inline int ControlIdOf(KeyCode code) {
    for (const KeyPosition& key : kKeyPositions) {
        if (key.code == code) return key.control_id;
    }
    return 0;
}

using namespace std::chrono_literals;

using test_support::RecordingLauncher;
using test_support::RecordingLog;

inline void SaveReviewPicture(QWidget& window, const std::string& name) {
    const std::filesystem::path folder = QUOVEX_REVIEW_DIR;
    std::filesystem::create_directories(folder);
    window.grab().save(QString::fromStdString((folder / (name + ".png")).string()));
}

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        keyboard_ = quovex::testing::VirtualKeyboard::Get(&error);
        ASSERT_NE(keyboard_, nullptr) << error;
        keyboard_->Reset();
        roots_.home = folder_ / "home";
        roots_.documents = folder_ / "home" / "Documents";
        roots_.config_home = folder_ / "home" / ".config";
        roots_.program_folder = QUOVEX_PROGRAM_DIR;
        std::filesystem::create_directories(roots_.home);
    }

    void TearDown() override {
        if (window_ && !window_->Closed()) window_->Close();
        window_.reset();
        if (keyboard_ != nullptr) {
            Control().SetFaults({});
            Control().WaitUntilIdle(10s);
        }
    }

    sim::VirtualKeyboardControl& Control() { return keyboard_->Control(); }

    ContextOptions TestContext(bool start_hidden = false) const {
        ContextOptions options;
        options.start_hidden = start_hidden;
        options.link_timing = quovex::testing::kTestLinkTiming;
        options.ready_poll = 5ms;
        return options;
    }

    std::function<std::unique_ptr<HidServLibrary>(std::string*)> VirtualKeyboardLibrary() {
        return [this](std::string*) { return std::make_unique<HidServLibrary>(keyboard_->Library().EntryPoints()); };
    }

    MainWindowSetup WindowSetup(bool start_hidden = false) {
        MainWindowSetup setup;
        setup.roots = roots_;
        setup.texts.LoadTextTable(LanguageFilePath(roots_.program_folder));
        setup.context = TestContext(start_hidden);
        setup.virtual_keyboard = true;
        setup.load_library = VirtualKeyboardLibrary();
        setup.prompter = &prompter_;
        setup.launcher = &launcher_;
        setup.log = &log_;
        setup.open_url = [this](const QUrl& url) {
            opened_urls_.push_back(url);
            return true;
        };
        setup.tray_available = [this] { return tray_available_; };
        return setup;
    }

    // The window, initialised, with the keyboard's first count handled.
    CQuovexDlg& StartWindow(bool start_hidden = false) { return StartWindowWith(WindowSetup(start_hidden)); }

    CQuovexDlg& StartWindowWith(MainWindowSetup setup) {
        window_ = std::make_unique<CQuovexDlg>(std::move(setup));
        EXPECT_TRUE(window_->OnInitDialog()) << window_->FatalError().toStdString();
        WaitForPresence();
        return *window_;
    }

    // Key A (0x01E) of profile 0 sends B (0x030), as the assignment window
    // would leave it, with Apply enabled.
    static constexpr KeyCode kEditedKey = 0x01E;
    static constexpr KeyCode kEditedKeySends = 0x030;
    void EditKeyA() {
        auto lock = window_->App().Working().Lock();
        window_->App().Working().Entry(EntryIndex(0, SlotFromKeyCode(kEditedKey))) =
            KeyEntry{ASSIGN_KEY, 0, kEditedKeySends, 0, 0};
        Services().SetApplyEnabled(true);
    }

    bool ApplyEnabled() { return window_->App().Flags().apply_enabled.load(); }

    // Until the keyboard's notifications are delivered and handled, with the
    // window's event loop running for the attach thread's calls.
    void WaitForPresence() {
        ASSERT_TRUE(Control().WaitUntilIdle(10s));
        ASSERT_TRUE(SpinUntil([&] { return window_->App().WaitForPresenceIdle(0ms); }));
        SpinFor(20ms);
    }

    // A click on the button of `control_id`, as the mouse makes it.
    void Click(int control_id) {
        CPngButton* button = window_->Button(control_id);
        ASSERT_NE(button, nullptr) << control_id;
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    ProfileServices& Services() { return window_->App().Profiles(); }

    quovex::testing::VirtualKeyboard* keyboard_ = nullptr;
    test_support::TemporaryFolder folder_;
    UserRoots roots_;
    test_support::RecordingPrompter prompter_;
    RecordingLog log_;
    RecordingLauncher launcher_;
    // Whether the window finds a tray: the tests' desktop has one unless a test says otherwise.
    bool tray_available_ = true;
    // What the window handed to the desktop to open (the help page, the link).
    std::vector<QUrl> opened_urls_;
    std::unique_ptr<CQuovexDlg> window_;
};

}  // namespace quovex::gui::testing
