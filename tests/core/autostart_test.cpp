// "Start with the desktop": the XDG autostart entry written and removed in the
// user's configuration folder, and program paths quoted for its Exec key.
#include <gtest/gtest.h>

#include "core/app/autostart.h"
#include "support/temporary_folder.h"

namespace quovex {
namespace {

using test_support::ReadFileText;
using test_support::TemporaryFolder;

TEST(AutostartTest, EntryIsWrittenWithStartAndRemovedAgain) {
    TemporaryFolder folder;
    UserRoots roots;
    // With only home set, the entry lands under home/.config/autostart.
    roots.home = folder.Path();
    const std::filesystem::path entry = folder / ".config" / "autostart" / "org.quovex.Quovex.desktop";
    EXPECT_EQ(AutostartEntryPath(roots), entry);
    EXPECT_FALSE(IsAutostartEnabled(roots));

    std::string error;
    ASSERT_TRUE(SetAutostart(roots, true, "/usr/bin/quovex", &error)) << error;
    EXPECT_TRUE(IsAutostartEnabled(roots));
    const std::string text = ReadFileText(entry);
    EXPECT_TRUE(text.starts_with("[Desktop Entry]\nType=Application\n")) << text;
    // The Exec line holds the quoted program path followed by the /Start argument.
    EXPECT_NE(text.find("\nExec=\"/usr/bin/quovex\" /Start\n"), std::string::npos) << text;

    ASSERT_TRUE(SetAutostart(roots, false, "/usr/bin/quovex", &error)) << error;
    EXPECT_FALSE(IsAutostartEnabled(roots));
    // Turning autostart off when no entry exists still succeeds.
    EXPECT_TRUE(SetAutostart(roots, false, "/usr/bin/quovex", &error)) << "removing what is gone: " << error;
}

TEST(AutostartTest, NoConfigurationFolderOrAnUnwritableOneIsAnError) {
    std::string error;
    EXPECT_FALSE(SetAutostart(UserRoots{}, true, "/usr/bin/quovex", &error));
    // With neither a home nor a configuration folder set, nothing is written and this exact error
    // comes back.
    EXPECT_EQ(error, "cannot find the configuration folder (no home folder)");

    TemporaryFolder folder;
    test_support::WriteText(folder / "autostart", "a file where the folder should be");
    UserRoots roots;
    // A config_home that is set is used as it is, without ".config" added. A plain file called
    // "autostart" then blocks the folder.
    roots.config_home = folder.Path();
    error.clear();
    EXPECT_FALSE(SetAutostart(roots, true, "/usr/bin/quovex", &error));
    EXPECT_NE(error.find((folder / "autostart").string()), std::string::npos) << error;
    // The error names the blocking path, and the file in the way is left as it was.
    EXPECT_EQ(ReadFileText(folder / "autostart"), "a file where the folder should be");
}

TEST(AutostartTest, ProgramPathsAreQuotedForTheExecKey) {
    const struct {
        std::string_view path;
        std::string_view exec;
    } cases[] = {
        {"/usr/bin/quovex", R"("/usr/bin/quovex")"},
        {"/home/ann/My Programs/quovex", R"("/home/ann/My Programs/quovex")"},
        {"/opt/a\"b/quovex", R"("/opt/a\\"b/quovex")"},
        {"/opt/$HOME`x`/quovex", R"("/opt/\\$HOME\\`x\\`/quovex")"},
        {"/opt/back\\slash/quovex", R"("/opt/back\\\\slash/quovex")"},
        {"/opt/100%f/quovex", R"("/opt/100%%f/quovex")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(QuoteExecArgument(c.path), c.exec);
    }
}

}  // namespace
}  // namespace quovex
