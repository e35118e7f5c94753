// Whether this user can open the keyboard's hidraw nodes, and when not, the
// facts a user needs to fix it: which node, its owner and mode, whether the
// udev rule for the keyboard is installed, and the one command that fixes it.
// Every root is a plain path, so tests point it at a fake tree.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quovex {

// The rule the program's package installs: the user at the seat gets an access
// entry on the keyboard's hidraw nodes (no group, no other device).
inline constexpr std::string_view kKeyboardUdevRule =
    R"(SUBSYSTEM=="hidraw", ATTRS{idVendor}=="0c45", ATTRS{idProduct}=="5004", TAG+="uaccess")";
inline constexpr std::string_view kKeyboardUdevRuleFile = "70-quovex.rules";

struct AccessRoots {
    std::filesystem::path sys = "/sys";  // sys/class/hidraw/<node>/device/uevent names the device
    std::filesystem::path dev = "/dev";  // dev/<node> is the node itself
    // Where udev reads rules from, in its own order.
    std::vector<std::filesystem::path> rule_folders = {"/etc/udev/rules.d", "/run/udev/rules.d",
                                                       "/usr/local/lib/udev/rules.d", "/usr/lib/udev/rules.d",
                                                       "/lib/udev/rules.d"};
};

struct HidrawNodeAccess {
    std::filesystem::path node;  // dev/hidrawN
    bool exists = false;
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;         // the permission bits
    std::string owner_name;  // from the password database; the number when unknown
    std::string group_name;
    // Readable and writable by this process. Asked of the kernel (access(2)),
    // so the access entries that udev's "uaccess" adds count as well.
    bool usable = false;
};

struct KeyboardAccess {
    std::vector<HidrawNodeAccess> nodes;  // the keyboard's hidraw nodes, by name
    std::filesystem::path rule_file;      // the udev rule file that names the keyboard; empty: none

    bool AnyRefused() const;
};

// The keyboard's hidraw nodes under `roots` (every hidraw device whose HID id is
// 0C45:5004), each with its owner, mode and whether this process may use it,
// and the first rule file that names the keyboard.
KeyboardAccess DiagnoseKeyboardAccess(const AccessRoots& roots = {});

// "0600".
std::string ModeText(mode_t mode);

// One line per node: "/dev/hidraw3: owner root, group root, mode 0600, usable: no".
std::string DescribeNodes(const KeyboardAccess& access);

// "installed (/usr/lib/udev/rules.d/70-quovex.rules)" or "not installed".
std::string DescribeRule(const KeyboardAccess& access);

// The shell command that gives the user access: installing the rule when it is
// missing, else applying it again to the keyboard's nodes.
std::string AccessFixCommand(const KeyboardAccess& access);

// Several lines for a user when a node is refused, empty when none is: the
// nodes refused with their owner and mode, the rule's state and the command.
std::string DescribeRefusedAccess(const KeyboardAccess& access);

}  // namespace quovex
