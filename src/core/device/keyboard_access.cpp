/*
 * Finds the keyboard's hidraw nodes and checks whether this process may open them. It scans
 * sys/class/hidraw for devices whose uevent carries the keyboard's vendor and product ids, and
 * stats each matching node under dev. It then searches the udev rule folders, in order, for the
 * first rules file that names those ids. DiagnoseKeyboardAccess gathers all of this into one
 * KeyboardAccess record. The Describe functions and AccessFixCommand only format that record, so
 * they can be called in any order once it exists. Whether a node is usable comes from access(2),
 * not from the mode bits.
 */
#include "core/device/keyboard_access.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/base/ascii_case.h"

namespace quovex {
namespace {

constexpr unsigned kVendorId = 0x0C45;
constexpr unsigned kProductId = 0x5004;

// Parses the whole text as hexadecimal. Empty text, a non-hex character, trailing text or overflow
// all give 0, which matches neither id, so a malformed field simply fails the match. For example,
// "0C45" gives 0x0C45 but "0C45x" gives 0.
unsigned ParseHex(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

// The uevent file of a HID device holds "HID_ID=<bus>:<vendor>:<product>", each in hex.
bool IsKeyboardHidDevice(const std::filesystem::path& uevent) {
    std::ifstream in(uevent);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with("HID_ID=")) continue;
        // Skipping 7 characters drops the "HID_ID=" prefix and leaves "<bus>:<vendor>:<product>".
        const std::string_view id = std::string_view(line).substr(7);
        const size_t first = id.find(':');
        const size_t second = id.find(':', first + 1);
        // Only the first HID_ID line is judged. If it lacks two colons, the search ends with false
        // instead of reading on.
        if (first == std::string_view::npos || second == std::string_view::npos) return false;
        // The vendor is the text between the two colons and the product is everything after the
        // second. For example, "0003:00000C45:00005004" gives 0x0C45 and 0x5004, since leading
        // zeros parse away.
        return ParseHex(id.substr(first + 1, second - first - 1)) == kVendorId &&
               ParseHex(id.substr(second + 1)) == kProductId;
    }
    // A missing or unreadable uevent file reads as no lines, so the device counts as not the
    // keyboard.
    return false;
}

std::string UserName(uid_t uid) {
    // The entry's name is copied into a std::string at once, before a later lookup can reuse the
    // library's static entry. With no entry, the decimal uid is used.
    if (const passwd* entry = ::getpwuid(uid); entry != nullptr) return entry->pw_name;
    return std::to_string(uid);
}

std::string GroupName(gid_t gid) {
    if (const group* entry = ::getgrgid(gid); entry != nullptr) return entry->gr_name;
    return std::to_string(gid);
}

HidrawNodeAccess InspectNode(const std::filesystem::path& node) {
    HidrawNodeAccess access;
    access.node = node;
    struct stat status {};
    // A node that cannot be stat'ed is returned with exists and usable both false. DescribeNodes
    // then reports it as missing, and AnyRefused counts it as refused.
    if (::stat(node.c_str(), &status) != 0) return access;
    access.exists = true;
    access.owner = status.st_uid;
    access.group = status.st_gid;
    // Masking with 07777 drops the file-type bits and keeps setuid, setgid, sticky and the
    // permissions, which are the four octal digits ModeText prints.
    access.mode = status.st_mode & 07777;
    access.owner_name = UserName(status.st_uid);
    access.group_name = GroupName(status.st_gid);
    // The kernel is asked, using the real ids, whether both reading and writing are allowed. This
    // answer includes ACL entries beyond the mode bits.
    access.usable = ::access(node.c_str(), R_OK | W_OK) == 0;
    return access;
}

// A rule line (not a comment) that names the keyboard's vendor and product ids.
bool NamesKeyboard(const std::filesystem::path& rule_file) {
    std::ifstream in(rule_file);
    std::string line;
    while (std::getline(in, line)) {
        // Lowering the line lets idVendor and upper-case ids such as 0C45 match the lower-case
        // searches below.
        const std::string text = LowerAscii(line);
        const size_t start = text.find_first_not_of(" \t");
        // Blank lines, and lines whose first non-blank character is #, are skipped.
        if (start == std::string::npos || text[start] == '#') continue;
        // The four substrings may appear anywhere on the line, not as key/value pairs, so a line
        // only has to mention both attribute names and both ids.
        if (text.find("idvendor") != std::string::npos && text.find("0c45") != std::string::npos &&
            text.find("idproduct") != std::string::npos && text.find("5004") != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Files of one folder in name order, as udev reads them.
std::vector<std::filesystem::path> RuleFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // A missing or unreadable folder sets `error` and yields no entries, so it adds no files
    // instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".rules") files.push_back(entry.path());
    }
    // All paths share one folder, so sorting the full paths orders them by file name: 60-a.rules
    // comes before 70-quovex.rules.
    std::ranges::sort(files);
    return files;
}

}  // namespace

bool KeyboardAccess::AnyRefused() const {
    // True when at least one node is unusable. With no nodes at all, it is false.
    return std::ranges::any_of(nodes, [](const HidrawNodeAccess& node) { return !node.usable; });
}

KeyboardAccess DiagnoseKeyboardAccess(const AccessRoots& roots) {
    KeyboardAccess result;
    std::error_code error;
    std::vector<std::string> names;
    // Because the error_code form is used, a missing hidraw class folder gives an empty list
    // rather than an exception.
    for (const auto& entry : std::filesystem::directory_iterator(roots.sys / "class" / "hidraw", error)) {
        const std::string name = entry.path().filename().string();
        // Only the entry's name is kept and later looked up under `dev`, so
        // sys/class/hidraw/hidraw3 pairs with dev/hidraw3.
        if (IsKeyboardHidDevice(entry.path() / "device" / "uevent")) names.push_back(name);
    }
    // Plain string order is used, so hidraw10 sorts before hidraw2.
    std::ranges::sort(names);
    for (const std::string& name : names) result.nodes.push_back(InspectNode(roots.dev / name));

    // Folders are searched in the given order, and files in name order within each folder. The
    // first match returns at once, so later files are never read.
    for (const std::filesystem::path& folder : roots.rule_folders) {
        for (const std::filesystem::path& file : RuleFiles(folder)) {
            if (NamesKeyboard(file)) {
                result.rule_file = file;
                return result;
            }
        }
    }
    return result;
}

std::string ModeText(mode_t mode) {
    char text[8];
    // Prints four octal digits with leading zeros, such as "0600", or "4755" for a setuid 0755.
    // The 07777 mask limits the value to four digits, so the 8-byte buffer is enough.
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

std::string DescribeNodes(const KeyboardAccess& access) {
    std::ostringstream out;
    for (const HidrawNodeAccess& node : access.nodes) {
        out << node.node.string() << ": ";
        // A node that could not be stat'ed has no owner or mode filled in, so only "no such node"
        // is printed for it.
        if (!node.exists) {
            out << "no such node\n";
            continue;
        }
        out << "owner " << node.owner_name << ", group " << node.group_name << ", mode " << ModeText(node.mode)
            << ", readable and writable by you: " << (node.usable ? "yes" : "no") << '\n';
    }
    return out.str();
}

std::string DescribeRule(const KeyboardAccess& access) {
    if (access.rule_file.empty()) return "not installed";
    return "installed (" + access.rule_file.string() + ")";
}

std::string AccessFixCommand(const KeyboardAccess& access) {
    const std::string reapply = "sudo udevadm trigger --action=change --subsystem-match=hidraw";
    // When a rule is already installed, re-triggering udev for hidraw devices is enough.
    if (!access.rule_file.empty()) return reapply;
    // The rule contains double quotes but no single quote, so single quotes pass it to echo
    // unchanged. The && chain runs the reload and the trigger only if the write succeeded.
    return "echo '" + std::string(kKeyboardUdevRule) + "' | sudo tee /etc/udev/rules.d/" +
           std::string(kKeyboardUdevRuleFile) + " >/dev/null && sudo udevadm control --reload && " + reapply;
}

std::string DescribeRefusedAccess(const KeyboardAccess& access) {
    // Returns the empty string when every node is usable, which includes the case where no node
    // was found.
    if (!access.AnyRefused()) return {};
    std::ostringstream out;
    // This count only chooses between "node" and "nodes" in the heading.
    const auto refused_count =
        std::ranges::count_if(access.nodes, [](const HidrawNodeAccess& node) { return !node.usable; });
    out << "The keyboard is attached, but you may not open its hidraw node" << (refused_count > 1 ? "s" : "") << ":\n";
    for (const HidrawNodeAccess& node : access.nodes) {
        if (node.usable) continue;
        out << "  " << node.node.string();
        if (node.exists) {
            out << " (owner " << node.owner_name << ", group " << node.group_name << ", mode " << ModeText(node.mode)
                << ")";
        } else {
            out << " (the node is missing)";
        }
        out << '\n';
    }
    out << "The udev rule for the keyboard is " << DescribeRule(access) << ".\n";
    // This note appears only when a rule exists, which matches the trigger-only command printed
    // below it.
    if (!access.rule_file.empty()) {
        out << "It gives access to the user logged in at this computer's seat; applied again, it takes effect "
               "without unplugging the keyboard.\n";
    }
    out << "To fix it, run:\n  " << AccessFixCommand(access) << '\n';
    return out.str();
}

}  // namespace quovex
