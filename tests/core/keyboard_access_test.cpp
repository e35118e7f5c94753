// The access diagnosis over a fake /sys, /dev and rules folder, looked at as a
// user other than the nodes' owner: which of the keyboard's hidraw nodes it
// may not open, whether the keyboard's rule is installed, and the command that
// fixes it.
#include <gtest/gtest.h>

#include "core/device/keyboard_access.h"
#include "support/fake_device_tree.h"

namespace quovex {
namespace {

using test_support::FakeDeviceTree;
using test_support::LookAsUnprivilegedUser;

// What the diagnosis says, seen by another user, in one text to compare.
std::string DiagnosisSeenByAnotherUser(const AccessRoots& roots) {
    return LookAsUnprivilegedUser([&] {
        const KeyboardAccess access = DiagnoseKeyboardAccess(roots);
        return DescribeNodes(access) + "--\n" + DescribeRefusedAccess(access);
    });
}

class KeyboardAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to make nodes that another user may not open";
        // Another vendor's device and a keyboard of this make with another product id are not ours.
        tree.AddHidraw("hidraw0", "046D", "C52B", 0600);
        tree.AddHidraw("hidraw1", "0C45", "7403", 0600);
    }

    FakeDeviceTree tree;
};

TEST_F(KeyboardAccessTest, NodeOfRootWithoutRuleNamesNodeOwnerModeAndTheCommandThatInstallsTheRule) {
    tree.AddHidraw("hidraw3", "0C45", "5004", 0600);
    tree.AddHidraw("hidraw2", "0c45", "5004", 0666);  // its other collection is open to all
    // A rule that only mentions the keyboard in a comment is no rule.
    tree.AddRuleFile("60-other.rules", "# 0c45 5004 idVendor idProduct\nSUBSYSTEM==\"usb\", MODE=\"0644\"\n");
    const std::string node2 = tree.Node("hidraw2").string();
    const std::string node3 = tree.Node("hidraw3").string();
    EXPECT_EQ(DiagnosisSeenByAnotherUser(tree.Roots()),
              node2 + ": owner root, group root, mode 0666, readable and writable by you: yes\n" + node3 +
                  ": owner root, group root, mode 0600, readable and writable by you: no\n"
                  "--\n"
                  "The keyboard is attached, but you may not open its hidraw node:\n"
                  "  " +
                  node3 +
                  " (owner root, group root, mode 0600)\n"
                  "The udev rule for the keyboard is not installed.\n"
                  "To fix it, run:\n"
                  "  echo 'SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"0c45\", ATTRS{idProduct}==\"5004\", "
                  "TAG+=\"uaccess\"' | sudo tee /etc/udev/rules.d/70-quovex.rules >/dev/null && sudo udevadm "
                  "control --reload && sudo udevadm trigger --action=change --subsystem-match=hidraw\n");
}

TEST_F(KeyboardAccessTest, InstalledRuleIsNamedAndTheCommandAppliesItAgain) {
    tree.AddHidraw("hidraw3", "0C45", "5004", 0600);
    tree.AddRuleFile("70-quovex.rules", "# the keyboard\n" + std::string(kKeyboardUdevRule) + "\n");
    const std::string text = DiagnosisSeenByAnotherUser(tree.Roots());
    EXPECT_NE(text.find("The udev rule for the keyboard is installed (" +
                        (tree.Roots().rule_folders[0] / "70-quovex.rules").string() + ").\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("To fix it, run:\n  sudo udevadm trigger --action=change --subsystem-match=hidraw\n"),
              std::string::npos)
        << text;
}

TEST_F(KeyboardAccessTest, NodesTheUserMayOpenOrNoKeyboardGiveNoMessage) {
    EXPECT_EQ(DiagnosisSeenByAnotherUser(tree.Roots()), "--\n");
    tree.AddHidraw("hidraw3", "0C45", "5004", 0666);
    EXPECT_EQ(
        DiagnosisSeenByAnotherUser(tree.Roots()),
        tree.Node("hidraw3").string() + ": owner root, group root, mode 0666, readable and writable by you: yes\n--\n");
}

TEST(KeyboardAccessRuleFileTest, ThePackagedRuleIsTheOneTheDiagnosisOffers) {
    const std::string packaged = test_support::ReadFileText(
        std::filesystem::path(QUOVEX_TEST_DATA_DIR).parent_path().parent_path().parent_path() / "dist" / "linux" /
        std::string(kKeyboardUdevRuleFile));
    EXPECT_NE(packaged.find("\n" + std::string(kKeyboardUdevRule) + "\n"), std::string::npos) << packaged;
}

}  // namespace
}  // namespace quovex
