// The hidraw transport with the real libhidapi-hidraw and libudev, in a private
// mount namespace: a fake sysfs tree bound over /sys and plain files over /dev,
// with fake_hidraw_shim preloaded into the probe program that runs the
// transport. This test is the keyboard: it listens where the shim connects an
// opened node, reads the reports written to it and sends reports back.
//
// The keyboard: one USB device with a boot keyboard interface (hidraw0) and a
// second interface (hidraw1) carrying the consumer, system control, vendor and
// LED collections. Runs only as root (a mount namespace); skips otherwise.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "device/keyboard_descriptors.h"
#include "sim/hex.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using quovex::hidserv::test_descriptors::Bytes;
namespace descriptors = quovex::hidserv::test_descriptors;

// The uid the probe drops to in the access test, so that a /dev file with mode 0600 and owned by
// root refuses the shim's open with EACCES.
constexpr uid_t kNobody = 65534;
// The child exits with this status when unshare, a mount or dropping to another uid fails, and
// StartProbe turns that status into a skip.
constexpr int kCannotIsolate = 77;  // the probe's exit status when no namespace can be made

// Writes in binary mode so that report descriptor bytes reach the fake sysfs file unchanged; any
// earlier content is replaced.
void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Hex(const Bytes& bytes) { return quovex::sim::ToHex(bytes); }

// A 64-byte report with id 0x04 in byte 0, a code in byte 3 and a mark in byte 8; for example,
// Answer(0x05, 2) is 04 00 00 05 00 00 00 00 02 followed by 55 zero bytes. Tests use it both as
// the keyboard's reply and as a command to send.
Bytes Answer(uint8_t code, uint8_t mark) {
    Bytes answer(64, 0);
    answer[0] = 0x04;
    answer[3] = code;
    answer[8] = mark;
    return answer;
}

class HidrawNamespaceTest : public ::testing::Test {
protected:
    // Builds the fake tree under a fresh /tmp folder: sys and dev are later bound over /sys and
    // /dev in the probe's namespace, and sockets holds the listeners the shim connects to.
    void SetUp() override {
        if (geteuid() != 0) GTEST_SKIP() << "needs root: runs the probe in a private mount namespace";
        char pattern[] = "/tmp/quovex-hidraw-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        for (const char* folder : {"sys/bus/usb", "sys/bus/hid", "sys/class/hidraw", "dev", "sockets"}) {
            fs::create_directories(root_ / folder);
        }
        // The probe may run as nobody: everything it needs lies in this folder.
        fs::copy_file(QUOVEX_HIDRAW_PROBE, root_ / "hidraw_probe");
        fs::copy_file(QUOVEX_FAKE_HIDRAW_SHIM, root_ / "fake_hidraw_shim.so");
        // Every copied file and folder is opened up so that a probe running as kNobody can still
        // reach the probe binary and the shim.
        for (const auto& entry : fs::recursive_directory_iterator(root_)) {
            chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0755);
        }
        chmod(root_.c_str(), 0755);
        // Connecting to a Unix socket needs access to its folder and to the socket file, so both
        // are open to every uid.
        chmod((root_ / "sockets").c_str(), 0777);
        // Listens before the probe starts, since the shim connects to the udev socket when the
        // monitor is created and fails without a listener.
        udev_listener_ = Listen("udev");

        const fs::path usb = UsbDevice();
        fs::create_directories(usb);
        WriteFile(usb / "uevent", "DEVTYPE=usb_device\nDRIVER=usb\nPRODUCT=c45/5004/105\n");
        WriteFile(usb / "idVendor", "0c45\n");
        WriteFile(usb / "idProduct", "5004\n");
        WriteFile(usb / "manufacturer", "Quovex\n");
        WriteFile(usb / "product", "Gaming Keyboard\n");
        WriteFile(usb / "bcdDevice", "0105\n");
        // The link is relative so that it stays valid once sys is bound over /sys: five steps up
        // from 1-1 lead through usb1, 0000:00:14.0, pci0000:00 and devices to sys, then down into
        // bus/usb.
        fs::create_directory_symlink("../../../../../bus/usb", usb / "subsystem");
    }

    // StopProbe runs first so the probe ends before its sockets and the tree disappear; when SetUp
    // skipped before mkdtemp, root_ is empty and nothing is removed.
    void TearDown() override {
        StopProbe();
        for (auto& [number, node] : nodes_) CloseNode(node);
        if (udev_connection_ >= 0) close(udev_connection_);
        if (udev_listener_ >= 0) close(udev_listener_);
        if (!root_.empty()) fs::remove_all(root_);
    }

    fs::path UsbDevice() const { return root_ / "sys/devices/pci0000:00/0000:00:14.0/usb1/1-1"; }

    int Listen(const std::string& name) {
        // SOCK_SEQPACKET matches the shim's sockets, and a non-blocking listener lets Pump accept
        // in a loop until no connection is waiting.
        const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = (root_ / "sockets" / name).string();
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
        chmod(path.c_str(), 0777);
        EXPECT_EQ(listen(fd, 8), 0);
        return fd;
    }

    // hidrawN on interface `interface` of the keyboard, its /dev file with `mode`.
    void Plug(int number, int interface, const Bytes& descriptor, mode_t mode = 0666) {
        const std::string name = "hidraw" + std::to_string(number);
        const fs::path usb_interface = UsbDevice() / ("1-1:1." + std::to_string(interface));
        // For Plug(1, 1, ...) this gives 1-1/1-1:1.1/0003:0C45:5004.0001, the HID device folder
        // that holds report_descriptor.
        const fs::path hid = usb_interface / ("0003:0C45:5004.000" + std::to_string(number));
        const fs::path node = hid / "hidraw" / name;
        fs::create_directories(node);
        WriteFile(usb_interface / "uevent", "DEVTYPE=usb_interface\nDRIVER=usbhid\nINTERFACE=3/1/1\n");
        WriteFile(usb_interface / "bInterfaceNumber", "0" + std::to_string(interface) + "\n");
        // create_directory_symlink throws when the link already exists, so a second node on the
        // same interface reuses it.
        if (!fs::exists(usb_interface / "subsystem")) {
            fs::create_directory_symlink("../../../../../../bus/usb", usb_interface / "subsystem");
        }
        WriteFile(hid / "uevent",
                  "DRIVER=hid-generic\nHID_ID=0003:00000C45:00005004\nHID_NAME=Gaming Keyboard\n"
                  "HID_PHYS=usb-0000:00:14.0-1/input" +
                      std::to_string(interface) + "\nHID_UNIQ=\n");
        WriteFile(hid / "report_descriptor", std::string(descriptor.begin(), descriptor.end()));
        fs::create_directory_symlink("../../../../../../../bus/hid", hid / "subsystem");
        WriteFile(node / "uevent", "MAJOR=244\nMINOR=" + std::to_string(number) + "\nDEVNAME=" + name + "\n");
        WriteFile(node / "dev", "244:" + std::to_string(number) + "\n");
        fs::create_directory_symlink("../../../../../../../../../class/hidraw", node / "subsystem");
        // The link points two levels up, to the HID device folder, which is where the shim's
        // /sys/class/hidraw/hidrawN/device/report_descriptor path leads.
        fs::create_directory_symlink("../..", node / "device");
        fs::create_directory_symlink(fs::relative(node, root_ / "sys/class/hidraw"), root_ / "sys/class/hidraw" / name);
        // An empty plain file whose mode decides whether the shim's first open succeeds, just as a
        // real node's permissions would.
        WriteFile(root_ / "dev" / name, "");
        chmod((root_ / "dev" / name).c_str(), mode);
        // The shim connects each open of /dev/hidrawN to sockets/hidrawN, and every connection
        // accepted here stands for one open of that node.
        nodes_[number].listener = Listen(name);
    }

    // The node and its device are gone: its connections close, its files go.
    void Unplug(int number, int interface) {
        const std::string name = "hidraw" + std::to_string(number);
        // The folders are removed and the socket path unlinked, so a later open fails with ENODEV
        // in the shim; closing the connections makes the probe's pending reads see end of file.
        fs::remove(root_ / "sys/class/hidraw" / name);
        fs::remove_all(UsbDevice() / ("1-1:1." + std::to_string(interface)));
        fs::remove(root_ / "dev" / name);
        fs::remove(root_ / "sockets" / name);
        CloseNode(nodes_[number]);
        nodes_.erase(number);
    }

    void UdevEvent() {
        ASSERT_GE(udev_connection_, 0) << "the probe watches no udev monitor";
        // One byte stands for one udev event; the shim drains all pending bytes and returns no
        // device, so the transport lists the nodes again.
        ASSERT_EQ(send(udev_connection_, "e", 1, MSG_NOSIGNAL), 1);
    }

    void SendReport(int number, const Bytes& report) {
        ASSERT_FALSE(nodes_[number].connections.empty()) << "hidraw" << number << " is not open";
        // SEQPACKET keeps each send as one report, and every open of the node receives its own
        // copy.
        for (int fd : nodes_[number].connections) {
            ASSERT_EQ(send(fd, report.data(), report.size(), MSG_NOSIGNAL), static_cast<ssize_t>(report.size()));
        }
    }

    // Starts the probe; false when the test is to end here: skipped where no
    // mount namespace can be made (a skip inside StartProbe ends only StartProbe),
    // or failed.
    bool ProbeStarted(uid_t uid = 0) {
        StartProbe(uid);
        // GTEST_SKIP and FAIL inside StartProbe return only from StartProbe, so the test learns of
        // them here and must return.
        return !IsSkipped() && !HasFatalFailure();
    }

    // Runs the probe in a new mount namespace, as `uid`, and waits for it to start.
    void StartProbe(uid_t uid = 0) {
        int to_probe[2], from_probe[2];
        ASSERT_EQ(pipe2(to_probe, O_CLOEXEC), 0);
        ASSERT_EQ(pipe2(from_probe, O_CLOEXEC), 0);
        probe_ = fork();
        ASSERT_GE(probe_, 0);
        if (probe_ == 0) {
            // dup2 gives the new descriptors 0 and 1 without O_CLOEXEC, so only these ends of the
            // pipes survive execle.
            dup2(to_probe[0], 0);
            dup2(from_probe[1], 1);
            // Making / recursively private keeps the bind mounts of sys and dev inside the new
            // namespace, away from the host.
            if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount((root_ / "sys").c_str(), "/sys", nullptr, MS_BIND, nullptr) != 0 ||
                mount((root_ / "dev").c_str(), "/dev", nullptr, MS_BIND, nullptr) != 0) {
                _exit(kCannotIsolate);
            }
            // setgroups and setgid must come before setuid, because after setuid the process may
            // no longer change its groups.
            if (uid != 0 && (setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0)) _exit(kCannotIsolate);
            const std::string shim = "LD_PRELOAD=" + (root_ / "fake_hidraw_shim.so").string();
            const std::string sockets = "QUOVEX_FAKE_HIDRAW_SOCKETS=" + (root_ / "sockets").string();
            // The shim is preloaded before a sanitizer runtime the probe may link.
            char* environment[] = {const_cast<char*>(shim.c_str()), const_cast<char*>(sockets.c_str()),
                                   const_cast<char*>("ASAN_OPTIONS=verify_asan_link_order=0"), nullptr};
            const std::string probe = (root_ / "hidraw_probe").string();
            execle(probe.c_str(), probe.c_str(), nullptr, environment);
            _exit(127);
        }
        close(to_probe[0]);
        close(from_probe[1]);
        to_probe_ = to_probe[1];
        from_probe_ = from_probe[0];
        // The probe prints "started" only after transport.Start succeeds; a child that already
        // exited with kCannotIsolate means the test is skipped, and anything else is a failure.
        if (!WaitForLine("started")) {
            int status = 0;
            if (waitpid(probe_, &status, WNOHANG) == probe_ && WIFEXITED(status) &&
                WEXITSTATUS(status) == kCannotIsolate) {
                probe_ = -1;
                GTEST_SKIP() << "no private mount namespace can be made here";
            }
            FAIL() << "the probe did not start";
        }
    }

    void StopProbe() {
        // probe_ is -1 when no probe runs or it was already stopped.
        if (probe_ <= 0) return;
        // Closing the probe's standard input ends its read loop; Pump keeps serving its
        // connections for 300 ms while it stops the transport and exits, and SIGKILL is the
        // fallback.
        close(to_probe_);
        Pump([] { return false; }, 300ms);
        int status = 0;
        if (waitpid(probe_, &status, WNOHANG) != probe_) {
            kill(probe_, SIGKILL);
            waitpid(probe_, &status, 0);
        }
        close(from_probe_);
        probe_ = -1;
    }

    void Tell(const std::string& line) {
        const std::string text = line + "\n";
        ASSERT_EQ(write(to_probe_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    bool WaitForLine(const std::string& line, std::chrono::milliseconds timeout = 5s) {
        // This matches any line seen so far, so a second wait for the same line returns at once;
        // for that reason the replug test counts "count 1" lines instead.
        return Pump([&] { return std::find(lines_.begin(), lines_.end(), line) != lines_.end(); }, timeout);
    }
    size_t Count(const std::string& prefix) const {
        return static_cast<size_t>(
            std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }

    // Serves everything until `done` or the time-out: new connections, reports
    // written by the probe, the probe's lines.
    bool Pump(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
        // done is checked before each poll, so an already satisfied condition returns true without
        // waiting.
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            std::vector<pollfd> watched = {{from_probe_, POLLIN, 0}, {udev_listener_, POLLIN, 0}};
            for (auto& [number, node] : nodes_) {
                watched.push_back({node.listener, POLLIN, 0});
                for (int fd : node.connections) watched.push_back({fd, POLLIN, 0});
            }
            // Polls for at most 50 ms so that done and the deadline are checked often; a timeout
            // skips the rest of the loop body.
            if (poll(watched.data(), watched.size(), static_cast<int>(std::min<long>(left.count(), 50))) <= 0) continue;
            // Index 0 is the probe's output and index 1 is the udev listener, in the order they
            // were pushed.
            if (watched[0].revents != 0) ReadProbe();
            if (watched[1].revents != 0) udev_connection_ = accept4(udev_listener_, nullptr, nullptr, SOCK_CLOEXEC);
            for (auto& [number, node] : nodes_) {
                int connection;
                // Listeners are non-blocking, so this loop accepts every waiting connection and
                // stops when none is left.
                while ((connection = accept4(node.listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0) {
                    node.connections.push_back(connection);
                    ++node.opens;
                }
                for (auto it = node.connections.begin(); it != node.connections.end();) {
                    uint8_t buffer[256];
                    const ssize_t length = recv(*it, buffer, sizeof buffer, MSG_DONTWAIT);
                    if (length > 0) {
                        node.written.emplace_back(buffer, buffer + length);
                        if (answer_) answer_(number, node.written.back());
                        // The iterator is not advanced, so the same connection is read again until
                        // it has no more data; answer_ may send replies through SendReport
                        // meanwhile.
                        continue;
                    }
                    if (length == 0) {  // the probe closed the node
                        close(*it);
                        it = node.connections.erase(it);
                    } else {
                        ++it;
                    }
                }
            }
        }
        return true;
    }

    void ReadProbe() {
        char buffer[4096];
        const ssize_t length = read(from_probe_, buffer, sizeof buffer);
        if (length <= 0) return;
        // A partial line stays in pending_ until its newline arrives in a later read.
        pending_.append(buffer, static_cast<size_t>(length));
        size_t newline;
        while ((newline = pending_.find('\n')) != std::string::npos) {
            lines_.push_back(pending_.substr(0, newline));
            pending_.erase(0, newline + 1);
        }
    }

    // One hidraw node as the fake keyboard sees it: its listener, the open connections, each
    // report the probe wrote and the number of opens over the test.
    struct Node {
        int listener = -1;
        std::vector<int> connections;
        std::vector<Bytes> written;
        int opens = 0;
    };
    // Closing the connections gives the probe end of file on its reads, as for an unplugged node.
    void CloseNode(Node& node) {
        for (int fd : node.connections) close(fd);
        node.connections.clear();
        if (node.listener >= 0) close(node.listener);
        node.listener = -1;
    }

    fs::path root_;
    // Keyed by hidraw number; operator[] in the tests makes an empty entry for a node that was
    // never plugged.
    std::map<int, Node> nodes_;
    int udev_listener_ = -1;
    // Set by Pump when the probe's udev monitor connects, and -1 until then.
    int udev_connection_ = -1;
    pid_t probe_ = -1;
    int to_probe_ = -1;
    int from_probe_ = -1;
    std::string pending_;
    std::vector<std::string> lines_;
    std::function<void(int, const Bytes&)> answer_;  // the keyboard's side, when a test sets one
};

TEST_F(HidrawNamespaceTest, TheSecondInterfaceIsOpenedAndEveryAnswerReachesItsExchange) {
    Plug(0, 0, descriptors::kBootKeyboard);
    Plug(1, 1, descriptors::SecondInterface());
    // The keyboard answers each command with key and system control reports around the answer.
    answer_ = [this](int number, const Bytes& request) {
        // Only 64-byte command writes are answered; the two-byte status write gets no reply.
        if (request.size() != 64) return;
        SendReport(number, {0x03, 0x01});
        SendReport(number, Answer(request[3], request[8]));
        SendReport(number, {0x03, 0x00});
    };
    if (!ProbeStarted()) return;
    ASSERT_TRUE(WaitForLine("count 1"));
    // Only the second interface counts, so the boot keyboard's hidraw0 is never opened.
    EXPECT_EQ(nodes_[0].opens, 0) << "the boot keyboard's node is left alone";
    EXPECT_EQ(nodes_[1].opens, 1);

    for (uint8_t mark = 1; mark <= 3; ++mark) {
        Bytes command(64, 0);
        command[0] = 0x04;
        command[3] = 0x05;
        command[8] = mark;
        Tell("command " + Hex(command));
        ASSERT_TRUE(WaitForLine("control " + Hex(Answer(0x05, mark))));
    }
    Tell("status 0503");
    ASSERT_TRUE(WaitForLine("wrote 1"));
    SendReport(1, {0x02, 0x01, 0x04});
    ASSERT_TRUE(WaitForLine("event 020104"));
    // Three commands and one status write make four reports on hidraw1, and the status write comes
    // last.
    ASSERT_TRUE(Pump([&] { return nodes_[1].written.size() == 4; }, 2s));
    EXPECT_EQ(nodes_[1].written.back(), (Bytes{0x05, 0x03}));
    EXPECT_EQ(Count("control "), 3u);
    EXPECT_EQ(Count("event "), 1u) << "no key or system control report read as an event";
    EXPECT_EQ(Count("error "), 0u);
}

TEST_F(HidrawNamespaceTest, AKeyboardWithoutTheCommandReportIsRefused) {
    Plug(1, 1, descriptors::Join({descriptors::kConsumer, descriptors::Vendor(0x06), descriptors::Leds()}));
    if (!ProbeStarted()) return;
    ASSERT_TRUE(Pump([&] { return Count("error ") > 0; }, 5s));
    const std::string error = *std::find_if(lines_.begin(), lines_.end(),
                                            [](const std::string& line) { return line.rfind("error ", 0) == 0; });
    EXPECT_NE(error.find("the keyboard is not used: the keyboard has no command report (id 4)"), std::string::npos)
        << error;
    // A command written while no keyboard is in use must report "wrote 0".
    Tell("command " + Hex(Answer(0x01, 0)));
    ASSERT_TRUE(WaitForLine("wrote 0"));
    EXPECT_EQ(Count("count "), 0u);
}

TEST_F(HidrawNamespaceTest, ANodeTheUserMayNotOpenCountsOnlyOnceAccessIsGranted) {
    Plug(0, 0, descriptors::kBootKeyboard);
    Plug(1, 1, descriptors::SecondInterface(), 0600);
    if (!ProbeStarted(kNobody)) return;
    ASSERT_TRUE(WaitForLine("refused /dev/hidraw1 " + std::to_string(EACCES)));
    EXPECT_EQ(Count("count "), 0u);
    // The refused open is reported exactly once, through both OnAccessRefused and report_error.
    EXPECT_EQ(Count("error cannot open /dev/hidraw1"), 1u);
    Tell("command " + Hex(Answer(0x01, 0)));
    ASSERT_TRUE(WaitForLine("wrote 0"));

    // The access rule is applied; udev tells of the change.
    chmod((root_ / "dev/hidraw1").c_str(), 0666);
    UdevEvent();
    ASSERT_TRUE(WaitForLine("count 1"));
    Tell("command " + Hex(Answer(0x01, 0)));
    ASSERT_TRUE(Pump([&] { return nodes_[1].written.size() == 1; }, 2s));
}

TEST_F(HidrawNamespaceTest, UnplugAndReplugOnANewNode) {
    Plug(0, 0, descriptors::kBootKeyboard);
    Plug(1, 1, descriptors::SecondInterface());
    if (!ProbeStarted()) return;
    ASSERT_TRUE(WaitForLine("count 1"));
    Unplug(1, 1);
    UdevEvent();
    ASSERT_TRUE(WaitForLine("count 0"));
    Plug(2, 1, descriptors::SecondInterface());
    UdevEvent();
    // The first "count 1" is still in lines_ from before the unplug, so the wait is for a second
    // one.
    ASSERT_TRUE(Pump([&] { return Count("count 1") == 2; }, 5s));
    Tell("command " + Hex(Answer(0x01, 0)));
    ASSERT_TRUE(Pump([&] { return nodes_[2].written.size() == 1; }, 2s));
}

TEST_F(HidrawNamespaceTest, ASignalDuringAReadIsNoUnplug) {
    Plug(1, 1, descriptors::SecondInterface());
    if (!ProbeStarted()) return;
    ASSERT_TRUE(WaitForLine("count 1"));
    for (int i = 0; i < 20; ++i) {
        // SIGUSR1 interrupts the probe while it waits on hidraw1; the report that follows must
        // still arrive on the same open, with no close, reopen or new count.
        kill(probe_, SIGUSR1);
        Pump([] { return false; }, 5ms);
    }
    SendReport(1, Answer(0x03, 7));
    ASSERT_TRUE(WaitForLine("control " + Hex(Answer(0x03, 7))));
    EXPECT_EQ(nodes_[1].opens, 1) << "the node was closed and opened again";
    EXPECT_EQ(Count("count "), 1u);
}

}  // namespace
