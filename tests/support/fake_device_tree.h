// A fake /sys, /dev and udev rules folder for the access diagnosis: hidraw
// devices with their HID ids, device nodes (plain files) with a chosen mode,
// and rule files; and a way to look at them as a user other than root, since
// root may open any node whatever its mode.
#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/device/keyboard_access.h"
#include "support/temporary_folder.h"

namespace quovex::test_support {

class FakeDeviceTree {
public:
    FakeDeviceTree() {
        std::filesystem::create_directories(folder_ / "sys" / "class" / "hidraw");
        std::filesystem::create_directories(folder_ / "dev");
        std::filesystem::create_directories(folder_ / "rules.d");
        // Everyone may walk the tree; the nodes alone refuse.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.Path())) {
            ::chmod(entry.path().c_str(), 0755);
        }
        ::chmod(folder_.Path().c_str(), 0755);
    }

    AccessRoots Roots() const { return AccessRoots{folder_ / "sys", folder_ / "dev", {folder_ / "rules.d"}}; }

    // hidraw device `name` with HID id "0003:<vendor>:<product>" and its node
    // owned by this process's user with `mode`.
    void AddHidraw(const std::string& name, std::string_view vendor, std::string_view product, mode_t mode) {
        const std::filesystem::path device = folder_ / "sys" / "class" / "hidraw" / name / "device";
        std::filesystem::create_directories(device);
        WriteText(device / "uevent", "DRIVER=hid-generic\nHID_ID=0003:0000" + std::string(vendor) + ":0000" +
                                         std::string(product) + "\nHID_NAME=Keyboard\n");
        for (std::filesystem::path path = device; path != folder_.Path(); path = path.parent_path()) {
            ::chmod(path.c_str(), 0755);
        }
        ::chmod(device.c_str(), 0755);
        ::chmod((device / "uevent").c_str(), 0644);
        const std::filesystem::path node = folder_ / "dev" / name;
        WriteText(node, "");
        ::chmod(node.c_str(), mode);
    }

    void AddRuleFile(const std::string& name, std::string_view text) {
        WriteText(folder_ / "rules.d" / name, text);
        ::chmod((folder_ / "rules.d" / name).c_str(), 0644);
    }

    std::filesystem::path Node(const std::string& name) const { return folder_ / "dev" / name; }

private:
    TemporaryFolder folder_;
};

// Runs `look` in a child process as the user "nobody" (65534) when this process
// is root, else as this user, and returns what it returned. The child runs
// only `look`: it must not touch threads or objects of the parent.
inline std::string LookAsUnprivilegedUser(const std::function<std::string()>& look) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
        if (::geteuid() == 0) {
            const gid_t nobody_group = 65534;
            if (::setgroups(1, &nobody_group) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        }
        const std::string text = look();
        size_t written = 0;
        while (written < text.size()) {
            const ssize_t n = ::write(pipe_ends[1], text.data() + written, text.size() - written);
            if (n <= 0) ::_exit(3);
            written += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipe_ends[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed with status " + std::to_string(status);
    return text;
}

}  // namespace quovex::test_support
