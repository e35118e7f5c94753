// The window and quovexctl side by side on one profile folder and one
// keyboard (the virtual keyboard on a shared state file): a key changed by
// quovexctl, then another key changed in the window's assignment dialog and
// applied; both end up in the working file and on the keyboard.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>

#include "core/base/atomic_file.h"
#include "core/device/device_lock.h"
#include "core/model/assign_type.h"
#include "core/model/key_layout.h"
#include "core/model/profile_file.h"
#include "gui/keys/quovex_dlg_composite.h"
#include "gui/profiles/profile_file_watch.h"
#include "main_window_fixture.h"

#include "support/link_timing.h"

namespace quovex::gui::testing {
namespace {

namespace composite = quovex::gui::composite;

constexpr KeyCode kCapsLock = 0x03A;
constexpr KeyCode kPause = 0x045;
constexpr int kCapsLockPosition = 11;  // in the keyboard's key map
constexpr int kPausePosition = 62;

class SharedFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The library runs one transport per process; this test needs the
        // virtual keyboard on a state file, which no other test of this
        // process may have started without.
        const std::filesystem::path program = QUOVEX_PROGRAM_DIR;
        if (dlopen((program / hidserv::kLibraryFileName).c_str(), RTLD_NOW | RTLD_NOLOAD) != nullptr)
            GTEST_SKIP() << "libHidServ.so is loaded already in this process; run this test alone";
        roots_.home = folder_ / "home";
        roots_.documents = folder_ / "home" / "Documents";
        roots_.config_home = folder_ / "home" / ".config";
        roots_.program_folder = program;
        std::filesystem::create_directories(roots_.home);
        std::filesystem::create_directories(folder_ / "run");
        state_file_ = folder_ / "keyboard.json";
        setenv("QUOVEX_DEVICE", "sim", 1);
        setenv("QUOVEX_SIM_STATE", state_file_.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (folder_ / "run").c_str(), 1);
    }

    void TearDown() override {
        if (window_ && !window_->Closed()) window_->Close();
        window_.reset();
    }

    void StartWindow() {
        MainWindowSetup setup;
        setup.roots = roots_;
        setup.texts.LoadTextTable(LanguageFilePath(roots_.program_folder));
        setup.context.start_hidden = false;
        setup.context.link_timing = quovex::testing::kTestLinkTiming;
        setup.context.ready_poll = 5ms;
        setup.context.device_lock_file = DeviceLockPathFromEnvironment();
        setup.virtual_keyboard = true;
        setup.load_library = [](std::string* error) { return HidServLibrary::Load(QUOVEX_PROGRAM_DIR, error); };
        setup.prompter = &prompter_;
        setup.launcher = &launcher_;
        setup.log = &log_;
        window_ = std::make_unique<CQuovexDlg>(std::move(setup));
        ASSERT_TRUE(window_->OnInitDialog()) << window_->FatalError().toStdString();
        ASSERT_TRUE(SpinUntil([&] { return window_->App().WaitForPresenceIdle(0ms); }));
        ASSERT_TRUE(SpinUntil([&] { return std::filesystem::exists(WorkingFile()); }));
        window_->Open();
        SpinFor(20ms);
    }

    // quovexctl, the program, with the same folders and keyboard.
    void Quovexctl(const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", QString::fromStdString(roots_.home.string()));
        environment.insert("XDG_DOCUMENTS_DIR", QString::fromStdString(roots_.documents.string()));
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(roots_.config_home.string()));
        process.setProcessEnvironment(environment);
        process.start(QString::fromStdString((roots_.program_folder / "quovexctl").string()), arguments);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    std::filesystem::path WorkingFile() const { return roots_.documents / "Gaming Keyboard" / "$Profile0"; }

    KeyEntry WorkingFileEntry(KeyCode key) {
        const auto bytes = ReadWholeFile(WorkingFile(), 1 << 24);
        EXPECT_TRUE(bytes.has_value());
        if (!bytes) return {};
        const auto contents = ParseImageBytes(*bytes);
        EXPECT_TRUE(contents.has_value());
        return contents ? contents->image->entries[EntryIndex(0, SlotFromKeyCode(key))] : KeyEntry{};
    }

    // Profile 0's key-map record at `position`, as the keyboard's state file holds it.
    std::string KeyboardRecord(int position) {
        const auto bytes = ReadWholeFile(state_file_, 1 << 20);
        EXPECT_TRUE(bytes.has_value());
        if (!bytes) return {};
        const std::string text(bytes->begin(), bytes->end());
        const std::string field = "\"keymaps\": \"";
        const size_t at = text.find(field);
        EXPECT_NE(at, std::string::npos) << text;
        return at == std::string::npos ? std::string() : text.substr(at + field.size() + position * 6, 6);
    }

    test_support::TemporaryFolder folder_;
    UserRoots roots_;
    std::filesystem::path state_file_;
    test_support::RecordingPrompter prompter_;
    RecordingLog log_;
    RecordingLauncher launcher_;
    std::unique_ptr<CQuovexDlg> window_;
};

TEST_F(SharedFilesTest, AKeyChangedByQuovexctlSurvivesAKeyChangedAndAppliedInTheWindow) {
    StartWindow();
    Quovexctl({"key", "Caps Lock", "key", "Ctrl", "--profile", "1"});
    Quovexctl({"apply"});
    EXPECT_EQ(KeyboardRecord(kCapsLockPosition), "020101");
    // The window hears of the change from the kernel, without polling.
    ASSERT_TRUE(SpinUntil([&] { return window_->FileWatch()->HasChanges(); }));

    // Another key in the window's assignment dialog: the dialog opens on the
    // working file as quovexctl left it.
    window_->KeyButtonClicked(ControlIdOf(kPause));
    QCoreApplication::processEvents();
    Quovex_DlgComposite* dialog = window_->KeyAssignmentDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->Button(composite::kMediaTab), Qt::LeftButton);
    static_cast<QListWidget*>(dialog->Control(composite::kMediaList))->setCurrentRow(6);
    QTest::mouseClick(dialog->Button(composite::kOk), Qt::LeftButton);
    QCoreApplication::processEvents();
    window_->Apply();

    EXPECT_EQ(WorkingFileEntry(kCapsLock), (KeyEntry{ASSIGN_KEY, 0, 0x01D, 0, 0}));
    EXPECT_EQ(WorkingFileEntry(kPause), (KeyEntry{ASSIGN_MEDIA, 0, 6, 0, 0}));
    EXPECT_EQ(KeyboardRecord(kCapsLockPosition), "020101");
    EXPECT_EQ(KeyboardRecord(kPausePosition), "03e900");
}

}  // namespace
}  // namespace quovex::gui::testing
