// Profile per program: which on-board profile a focused window gets, the
// edits of the rule list, and the APPRULES section as it lands in the file.
#include "core/profiles/app_rules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/base/settings_store.h"
#include "core/model/keyboard_context.h"
#include "core/profiles/app_rules_file.h"
#include "support/temporary_folder.h"

namespace quovex {
namespace {

using test_support::ReadFileText;
using test_support::TemporaryFolder;
using test_support::WriteText;

// Arguments follow FocusedWindow's field order: instance, class, then the executable path, which
// is empty if omitted.
FocusedWindow Window(std::string instance, std::string window_class, std::string executable = {}) {
    return {std::move(instance), std::move(window_class), std::move(executable)};
}

// Profiles here count from 0. Order matters because the first match wins: "Code" comes before
// "code", so a window matching both gets profile 1. The entry containing '/' is compared against
// the full executable path.
AppRules GameAndEditor() {
    AppRules rules;
    rules.rules = {{"steam_app_730", 2}, {"Code", 1}, {"/opt/tools/bin/run", 1}, {"firefox", 0}, {"code", 2}};
    return rules;
}

TEST(AppRulesTest, FirstMatchingRuleByInstanceClassOrExecutableWithoutCase) {
    struct Case {
        const char* what;
        FocusedWindow window;
        std::optional<int> profile;
    };
    // Matches must equal a whole name, ignoring case. Class "CODE" matches both "Code" and "code",
    // but the earlier "Code" wins with 1. "/usr/lib/FireFox/firefox" matches through its file name
    // "firefox", while "codex" and "firefox-esr" match nothing.
    const Case cases[] = {
        {"instance part", Window("steam_app_730", "Steam"), 2},
        {"class part, other case", Window("code-oss", "CODE"), 1},
        {"the first of two matching rules wins", Window("code", "Code"), 1},
        {"executable file name", Window("Navigator", "Nightly", "/usr/lib/FireFox/firefox"), 0},
        {"a rule with '/' compares the whole path", Window("x", "y", "/opt/tools/bin/run"), 1},
        {"the file name alone does not match a path rule", Window("x", "y", "/usr/bin/run"), std::nullopt},
        {"part of a name is no match", Window("codex", "Codium", "/usr/bin/firefox-esr"), std::nullopt},
        {"a window without class or program", Window("", "", ""), std::nullopt},
    };
    const AppRules rules = GameAndEditor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ProfileForWindow(rules, c.window), c.profile);
    }
}

// The default covers only windows that no rule matches; with no default the result is nullopt,
// meaning the profile is left alone.
TEST(AppRulesTest, DefaultSwitchOffAndTheCurrentProfile) {
    AppRules rules = GameAndEditor();
    const FocusedWindow other = Window("xterm", "XTerm", "/usr/bin/xterm");
    EXPECT_EQ(ProfileForWindow(rules, other), std::nullopt) << "no default: leave the profile";
    rules.default_profile = 0;
    EXPECT_EQ(ProfileForWindow(rules, other), 0);
    EXPECT_EQ(ProfileForWindow(rules, Window("code", "Code")), 1) << "a rule goes before the default";

    // FocusSwitchTarget gives nullopt when the current profile already equals the target, here 0,
    // which users see as profile 1. An unknown current profile always leads to a switch.
    EXPECT_EQ(FocusSwitchTarget(rules, other, 0), std::nullopt) << "already on profile 1";
    EXPECT_EQ(FocusSwitchTarget(rules, other, 2), 0);
    EXPECT_EQ(FocusSwitchTarget(rules, other, kProfileUnknown), 0);

    // Switching rules off silences both the rules and the default.
    rules.enabled = false;
    EXPECT_EQ(ProfileForWindow(rules, Window("code", "Code")), std::nullopt);
    EXPECT_EQ(FocusSwitchTarget(rules, other, 2), std::nullopt);
}

TEST(AppRulesTest, WmClassSplitsIntoInstanceAndClass) {
    using namespace std::string_literals;
    struct Case {
        std::string raw, instance, window_class;
    };
    // The s suffix keeps the embedded NULs in std::string. The raw value is the instance and
    // class, each NUL-terminated; without a second part the class is empty.
    for (const Case& c :
         {Case{"xterm\0XTerm\0"s, "xterm", "XTerm"}, Case{"navigator\0Firefox"s, "navigator", "Firefox"},
          Case{"lonely"s, "lonely", ""}, Case{""s, "", ""}}) {
        SCOPED_TRACE(c.instance);
        const FocusedWindow window = SplitWmClass(c.raw);
        EXPECT_EQ(window.instance_name, c.instance);
        EXPECT_EQ(window.class_name, c.window_class);
    }
}

TEST(AppRulesTest, ExecutableComesFromTheProcessLink) {
    // A fake proc tree stands in for /proc: ExecutableOfProcess reads the target of <pid>/exe
    // under the given root.
    TemporaryFolder proc;
    std::filesystem::create_directories(proc / "42");
    std::filesystem::create_symlink("/usr/bin/gimp-2.10", proc / "42" / "exe");
    std::filesystem::create_directories(proc / "43");
    std::filesystem::create_symlink("/usr/bin/old-editor (deleted)", proc / "43" / "exe");
    EXPECT_EQ(ExecutableOfProcess(42, proc.Path()), "/usr/bin/gimp-2.10");
    // The " (deleted)" suffix on the link target is dropped, leaving the plain path.
    EXPECT_EQ(ExecutableOfProcess(43, proc.Path()), "/usr/bin/old-editor");
    EXPECT_EQ(ExecutableOfProcess(44, proc.Path()), "") << "a process that is gone";
    EXPECT_EQ(ExecutableOfProcess(0, proc.Path()), "") << "no _NET_WM_PID";
}

TEST(AppRulesTest, EditsRefuseBadInputAndChangeNothing) {
    AppRules rules;
    std::string error;
    // The error argument is optional, since these calls leave it out. Blanks around the match are
    // trimmed before it is stored.
    EXPECT_TRUE(AddAppRule(rules, "  Steam ", 2));
    EXPECT_TRUE(AddAppRule(rules, "code", 0));
    EXPECT_TRUE(AddAppRule(rules, "gimp", 1));
    EXPECT_EQ(rules.rules.front(), (AppRule{"Steam", 2})) << "blanks around a match are dropped";
    const AppRules before = rules;

    struct Case {
        const char* what;
        bool (*edit)(AppRules&, std::string*);
    };
    // Profile and rule indices count from 0 here, so 3 is one past the last of three. A line break
    // is refused because each rule is stored as one line of the file.
    const Case refused[] = {
        {"empty match", [](AppRules& r, std::string* e) { return AddAppRule(r, "   ", 0, e); }},
        {"line break", [](AppRules& r, std::string* e) { return AddAppRule(r, "a\nb", 0, e); }},
        {"too long", [](AppRules& r, std::string* e) { return AddAppRule(r, std::string(256, 'x'), 0, e); }},
        {"profile 4", [](AppRules& r, std::string* e) { return AddAppRule(r, "x", 3, e); }},
        {"remove past the end", [](AppRules& r, std::string* e) { return RemoveAppRule(r, 3, e); }},
        {"first rule up", [](AppRules& r, std::string* e) { return MoveAppRule(r, 0, -1, e); }},
        {"last rule down", [](AppRules& r, std::string* e) { return MoveAppRule(r, 2, 1, e); }},
        {"default 4", [](AppRules& r, std::string* e) { return SetAppRulesDefault(r, 3, e); }},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        error.clear();
        EXPECT_FALSE(c.edit(rules, &error));
        EXPECT_FALSE(error.empty());
        // Comparing against the saved copy proves that a refused edit leaves no partial change.
        EXPECT_EQ(rules, before);
    }

    // Trace: [Steam, code, gimp] becomes [Steam, gimp, code] after moving index 2 up, then [gimp,
    // Steam, code] after moving index 0 down.
    EXPECT_TRUE(MoveAppRule(rules, 2, -1));
    EXPECT_TRUE(MoveAppRule(rules, 0, 1));
    ASSERT_EQ(rules.rules.size(), 3u);
    EXPECT_EQ(rules.rules[0].match, "gimp");
    EXPECT_EQ(rules.rules[1].match, "Steam");
    EXPECT_EQ(rules.rules[2].match, "code");
    EXPECT_TRUE(RemoveAppRule(rules, 1));
    EXPECT_EQ(rules.rules.size(), 2u);
    EXPECT_EQ(rules.rules[1].match, "code");

    AppRules full;
    // Once kMaxAppRules rules exist, a further add is refused.
    for (size_t i = 0; i < kMaxAppRules; ++i) ASSERT_TRUE(AddAppRule(full, "p" + std::to_string(i), 0));
    EXPECT_FALSE(AddAppRule(full, "one more", 0, &error));
}

class AppRulesFileTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so folder_ must come before file_ and file_
    // before settings_. The config folders under file_ do not exist yet.
    TemporaryFolder folder_;
    std::filesystem::path file_ = folder_ / "config" / "Quovex_Orvane" / "Quovex.ini";
    SettingsStore settings_{file_};
};

TEST_F(AppRulesFileTest, SectionAsItLandsInTheFileAndBack) {
    AppRules rules;
    rules.default_profile = 2;
    rules.rules = {{"Steam", 2}, {"Visual Studio Code", 0}};
    ASSERT_TRUE(settings_.WriteFlip(1));
    ASSERT_TRUE(WriteAppRules(settings_, rules));
    // The file counts profiles from 1: default_profile 2 is written as Default=3 and profile 0 as
    // "Rule02=1". The PROFILES section written first stays ahead of APPRULES.
    EXPECT_EQ(ReadFileText(file_),
              "[PROFILES]\nFlip=1\n[APPRULES]\nEnabled=1\nDefault=3\nCount=2\nRule01=3 Steam\n"
              "Rule02=1 Visual Studio Code\n");
    EXPECT_EQ(ReadAppRules(settings_), rules);

    // A shorter list leaves no stale rule behind; the other section stays.
    rules.rules.pop_back();
    rules.enabled = false;
    rules.default_profile = kAppRulesLeaveProfile;
    ASSERT_TRUE(WriteAppRules(settings_, rules));
    // Rule02 is gone rather than left stale, Count drops to 1, and kAppRulesLeaveProfile is
    // written as "none".
    EXPECT_EQ(ReadFileText(file_),
              "[PROFILES]\nFlip=1\n[APPRULES]\nEnabled=0\nDefault=none\nCount=1\nRule01=3 Steam\n");
    EXPECT_EQ(ReadAppRules(settings_), rules);
    EXPECT_EQ(settings_.ReadFlip(), 1);
}

TEST_F(AppRulesFileTest, MissingSectionAndMalformedLines) {
    EXPECT_EQ(ReadAppRules(settings_), AppRules{}) << "no file: on, no rules, leave the profile";
    std::filesystem::create_directories(file_.parent_path());
    // Section and key names are read without regard to case. default=7 is out of range, so it
    // becomes none. count=5 limits reading to rule01 through rule05, so rule06 is ignored even
    // though rule05 comes after it in the file. rule02 has a bad profile, rule03 has no space and
    // rule04 has an empty match.
    WriteText(file_,
              "[apprules]\nenabled=1\ndefault=7\ncount=5\nrule01=2 good\nrule02=4 bad-profile\n"
              "rule03=nomatch\nrule04=1   \nrule06=3 beyond\nrule05=1 last\n");
    AppRules expected;
    // File profiles 2 and 1 come back as 1 and 0.
    expected.rules = {{"good", 1}, {"last", 0}};
    EXPECT_EQ(ReadAppRules(settings_), expected) << "bad lines are skipped, a bad default is none";

    // Lines beyond the room the writer keeps are not read, whatever Count says:
    // a count of two billion ends at once.
    WriteText(file_, "[APPRULES]\nCount=2000000000\nRule100=1 last-room\nRule101=2 beyond\n");
    // Rule100 is still read and Rule101 is not, so the loop stops there rather than running up to
    // Count.
    expected.rules = {{"last-room", 0}};
    EXPECT_EQ(ReadAppRules(settings_), expected);
}

TEST_F(AppRulesFileTest, UnwritableFileKeepsItsContent) {
    std::filesystem::create_directories(file_.parent_path());
    WriteText(file_, "[APPRULES]\nCount=1\nRule01=1 kept\n");
    std::filesystem::permissions(file_.parent_path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    AppRules rules;
    rules.rules = {{"lost", 2}};
    const bool written = WriteAppRules(settings_, rules);
    std::filesystem::permissions(file_.parent_path(), std::filesystem::perms::owner_all);
    // The skip comes after the permissions are restored, so the folder is writable again on every
    // path, root included.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFileText(file_), "[APPRULES]\nCount=1\nRule01=1 kept\n");
}

}  // namespace
}  // namespace quovex
