// quovexctl info and doctor when the keyboard's hidraw node refuses the user:
// run in a child process as another user against a fake device tree, with the
// fake HID service seeing no keyboard (the transport could not open it).
#include <gtest/gtest.h>

#include <sstream>

#include "cli/exit_status.h"
#include "cli/quovexctl.h"
#include "support/fake_device_tree.h"
#include "support/fake_hidserv.h"

namespace quovex::cli {
namespace {

using namespace std::chrono_literals;
using test_support::FakeDeviceTree;
using test_support::LookAsUnprivilegedUser;

// Each test gets one hidraw node in a fake device tree, then runs quovexctl inside
// LookAsUnprivilegedUser. The access check therefore meets a node it may not open, as another user
// would.
class CliAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only root can create a root-owned node with mode 0600 that the other user is then
        // refused. Without root the test is skipped rather than failed.
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a node that another user may not open";
        // The IDs 0C45:5004 are the ones doctor lists under "Keyboard hidraw nodes". Mode 0600
        // leaves owner-only access, so doctor reports "readable and writable by you: no".
        tree.AddHidraw("hidraw5", "0C45", "5004", 0600);
    }

    // "<status>\n<standard output><standard error>" of quovexctl run as another user.
    std::string RunAsAnotherUser(std::vector<std::string> arguments, bool library_starts = true) {
        // Everything in the lambda, including the fake service and the streams, runs as the other
        // user. Only the joined text comes back.
        return LookAsUnprivilegedUser([&] {
            testing::FakeHidServ fake;
            // With zero devices, info sees no keyboard, as when the transport could not open the
            // node. The node's ownership and mode are then what the output must explain.
            fake.SetDeviceCount(0);
            CliEnvironment environment;
            // When the library is not to start, the loader fills `error` and returns null. Doctor
            // quotes that message verbatim after "not started: ".
            environment.load_library = [&](std::string* error) -> std::unique_ptr<HidServLibrary> {
                if (!library_starts) {
                    *error = "cannot load the HID service library /opt/libHidServ.so: no such file";
                    return nullptr;
                }
                return std::make_unique<HidServLibrary>(fake.EntryPoints());
            };
            // Neither folder exists. The paths doctor prints are built from these strings, for
            // example the home folder plus "/.config/Quovex_Orvane/Quovex.ini".
            environment.roots.home = "/nonexistent/home";
            environment.roots.program_folder = "/nonexistent/program";
            environment.link_timing = DeviceLinkTiming{100ms, 1ms};
            // Points the permission check at the fake tree, so the machine's own /sys and /dev
            // play no part.
            environment.access_roots = tree.Roots();
            std::ostringstream out, err;
            const int status = RunQuovexctl(arguments, out, err, environment);
            // The status comes first on its own line, so a check for "0\n" at the start proves the
            // exit status.
            return std::to_string(status) + "\n" + out.str() + err.str();
        });
    }

    // Built in SetUp and read in RunAsAnotherUser through Roots(), so its nodes exist for the
    // whole test.
    FakeDeviceTree tree;
};

TEST_F(CliAccessTest, InfoSaysWhichNodeIsRefusedAndHowToFixIt) {
    const std::string node = tree.Node("hidraw5").string();
    const std::string text = RunAsAnotherUser({"info"});
    // Only the text up to "To fix it" is compared exactly, because the fix commands follow it.
    // Status 0: a refused node with no keyboard is reported, not a failure.
    EXPECT_EQ(text.substr(0, text.find("To fix it")),
              "0\n"
              "Keyboards present: 0\n"
              "No keyboard is present.\n"
              "The keyboard is attached, but you may not open its hidraw node:\n"
              "  " +
                  node +
                  " (owner root, group root, mode 0600)\n"
                  "The udev rule for the keyboard is not installed.\n");
    EXPECT_NE(text.find("sudo tee /etc/udev/rules.d/70-quovex.rules"), std::string::npos) << text;

    // In JSON, "udev_rule" is null because no rule is installed, and the fix text starts with
    // "echo".
    const std::string json = RunAsAnotherUser({"info", "--json"});
    EXPECT_NE(json.find(R"("refused_nodes":[{"node":")" + node +
                        R"(","owner":"root","group":"root","mode":"0600"}],"udev_rule":null,"fix":"echo )"),
              std::string::npos)
        << json;
}

TEST_F(CliAccessTest, DoctorReportsNodesRuleFoldersAndTheExchangeEvenWithoutTheLibrary) {
    const std::string node = tree.Node("hidraw5").string();
    // Both passes must report the same nodes and folders. Only the library lines differ.
    for (const bool library_starts : {true, false}) {
        SCOPED_TRACE(library_starts ? "library starts" : "library missing");
        const std::string text = RunAsAnotherUser({"doctor"}, library_starts);
        // Doctor exits 0 even when the library fails to load.
        EXPECT_TRUE(text.starts_with("0\nquovexctl ")) << text;
        for (const std::string& line : std::vector<std::string>{
                 "Program data: /nonexistent/program\n",
                 "Keyboard hidraw nodes (0C45:5004):\n  " + node +
                     ": owner root, group root, mode 0600, readable and writable by you: no\n",
                 std::string("udev rule for the keyboard: not installed\n"),
                 std::string("Settings file: /nonexistent/home/.config/Quovex_Orvane/Quovex.ini\n"),
                 std::string("Profile folder: /nonexistent/home/Documents/Gaming Keyboard\n"),
                 "  " + node + " (owner root, group root, mode 0600)\n"}) {
            EXPECT_NE(text.find(line), std::string::npos) << "missing: " << line << "\nin:\n" << text;
        }
        // A started library sees 0 keyboards, so the exchange is not tried. When it does not
        // start, the path shown is the program folder's, while the reason is the loader's own
        // message naming another path.
        const std::string library_line =
            library_starts ? "HID service library: /nonexistent/program/libHidServ.so, started\n"
                             "Keyboards the library sees: 0\n"
                             "Exchange (read the state block): not tried, no keyboard\n"
                           : "HID service library: /nonexistent/program/libHidServ.so, not started: cannot load "
                             "the HID service library /opt/libHidServ.so: no such file\n";
        EXPECT_NE(text.find(library_line), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace quovex::cli
