// The hidraw transport driven through a fake of its platform calls. The fake's
// nodes are SOCK_SEQPACKET socket pairs, which keep report boundaries as hidraw
// does, so the transport's real readers and writers run on them; its node
// monitor is an eventfd that stands for udev. Covered: which nodes are opened
// and what each report id reaches, reports of other collections interleaved
// with answers, descriptors that lack the keyboard's reports, a node refused
// for permission, unplug and replug, a signal during a read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <set>
#include <thread>
#include <tuple>

#include "hidserv/hid_service.h"
#include "hidserv/hidraw_transport.h"
#include "hidserv/node_reader.h"
#include "keyboard_descriptors.h"
#include "support/long_wait.h"

namespace quovex::hidserv {
namespace {

using namespace std::chrono_literals;
using namespace test_descriptors;

using quovex::testing::kLongWait;

// Stands for the udev monitor. It is an eventfd whose counter Signal raises, which makes Fd
// readable for the transport's wait, and which Drain reads back to zero; with EFD_NONBLOCK neither
// call blocks.
class FakeMonitor final : public NodeMonitor {
public:
    FakeMonitor() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~FakeMonitor() override { close(fd_); }
    int Fd() const override { return fd_; }
    void Drain() override {
        uint64_t events = 0;
        // A Drain with nothing pending fails with EAGAIN, so the result is not used.
        [[maybe_unused]] const ssize_t taken = read(fd_, &events, sizeof events);
    }
    void Signal() {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(fd_, &one, sizeof one);
    }

private:
    int fd_;
};

// Fake device nodes. Every open handle of a node receives each input report,
// as hidraw does; an unplugged node's handles see the far end close.
class FakeHidApi final : public HidApi {
public:
    // Closes the test's end of every handle still held, so no socket of a node outlives the fake.
    ~FakeHidApi() override {
        for (auto& [fd, handle] : open_) close(handle.far_end);
    }

    // Lists `nodes` (each a keyboard node with its descriptor) and tells the monitor.
    void Plug(const std::string& path, Bytes descriptor, std::vector<HidCollectionInfo> collections,
              std::string device = "usb1") {
        // The transport's threads call Enumerate and Open while the test thread plugs and unplugs
        // nodes, so every change to the lists happens under the mutex.
        std::lock_guard lock(mutex_);
        descriptors_[path] = std::move(descriptor);
        for (HidCollectionInfo& info : collections) {
            // The device key tells which collections belong to one keyboard. A different key, such
            // as "usb2" further down, stands for another keyboard.
            info.path = path;
            info.device_key = device;
            listed_.push_back(info);
        }
        Notify();
    }
    void Unplug(const std::string& path) {
        std::lock_guard lock(mutex_);
        // Unplugged nodes disappear from the listing. For their open handles the far end is
        // closed, so the transport's reader sees the node go, while the handle stays in open_ with
        // far_end -1 until the transport calls Close.
        std::erase_if(listed_, [&](const HidCollectionInfo& info) { return info.path == path; });
        for (auto& [fd, handle] : open_) {
            if (handle.path == path && handle.far_end >= 0) {
                close(handle.far_end);
                handle.far_end = -1;
            }
        }
        Notify();
    }
    void Deny(const std::string& path) {
        std::lock_guard lock(mutex_);
        denied_.insert(path);
    }
    // Access granted; with `tell`, udev says so (a "change" event).
    void Allow(const std::string& path, bool tell) {
        std::lock_guard lock(mutex_);
        denied_.erase(path);
        if (tell) Notify();
    }
    void FailInit() { init_ok_ = false; }

    // SOCK_SEQPACKET delivers each send as one whole report to the near end. MSG_NOSIGNAL turns a
    // send to a closed peer into an error instead of SIGPIPE.
    void Input(const std::string& path, const Bytes& report) {
        std::lock_guard lock(mutex_);
        for (auto& [fd, handle] : open_) {
            if (handle.path == path && handle.far_end >= 0) {
                ASSERT_EQ(send(handle.far_end, report.data(), report.size(), MSG_NOSIGNAL),
                          static_cast<ssize_t>(report.size()));
            }
        }
    }
    // Reports written to `path` since the last call, each whole.
    std::vector<Bytes> Written(const std::string& path) {
        std::lock_guard lock(mutex_);
        std::vector<Bytes> written;
        for (auto& [fd, handle] : open_) {
            if (handle.path != path || handle.far_end < 0) continue;
            uint8_t buffer[256];
            ssize_t length;
            while ((length = recv(handle.far_end, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) {
                written.emplace_back(buffer, buffer + length);
            }
        }
        return written;
    }
    // Counts every handle still in open_, unplugged ones included, until the transport closes it.
    int OpenHandles(const std::string& path) {
        std::lock_guard lock(mutex_);
        return static_cast<int>(
            std::count_if(open_.begin(), open_.end(), [&](const auto& entry) { return entry.second.path == path; }));
    }
    int Opens() const { return opens_; }
    int ExitCalls() const { return exit_calls_; }

    bool Init() override { return init_ok_; }
    void Exit() override { ++exit_calls_; }
    // The transport must ask for exactly these vendor and product ids. The fake then lists every
    // plugged collection, whatever its interface.
    std::vector<HidCollectionInfo> Enumerate(uint16_t vendor_id, uint16_t product_id) override {
        EXPECT_EQ(vendor_id, 0x0C45);
        EXPECT_EQ(product_id, 0x5004);
        std::lock_guard lock(mutex_);
        return listed_;
    }
    // A refused node returns -1 with EACCES, as a real open would. Otherwise the pair's first end
    // goes to the transport and the second end is kept to feed it and read from it.
    int Open(const std::string& path, int* error_number) override {
        std::lock_guard lock(mutex_);
        if (denied_.count(path) > 0) {
            *error_number = EACCES;
            return -1;
        }
        int ends[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends), 0);
        open_[ends[0]] = {path, ends[1]};
        ++opens_;
        return ends[0];
    }
    void Close(int fd) override {
        std::lock_guard lock(mutex_);
        const auto it = open_.find(fd);
        // A second Close of one descriptor, or a Close of one never opened, fails the test.
        ASSERT_NE(it, open_.end()) << "closed twice or never opened";
        if (it->second.far_end >= 0) close(it->second.far_end);
        open_.erase(it);
        close(fd);
    }
    // A node opened without a descriptor plugged for its path fails the descriptor read with EIO.
    bool ReadDescriptor(int fd, std::vector<uint8_t>* descriptor, int* error_number) override {
        std::lock_guard lock(mutex_);
        const auto it = descriptors_.find(open_.at(fd).path);
        if (it == descriptors_.end()) {
            *error_number = EIO;
            return false;
        }
        *descriptor = it->second;
        return true;
    }
    // The transport owns the monitor. The fake keeps a plain pointer so that Plug, Unplug and
    // Allow can signal it; nothing is signalled before WatchNodes has run.
    std::unique_ptr<NodeMonitor> WatchNodes(std::string* /*error*/) override {
        auto monitor = std::make_unique<FakeMonitor>();
        std::lock_guard lock(mutex_);
        monitor_ = monitor.get();
        return monitor;
    }

private:
    // A node handle holds the node's path and the test's end of the pair, which is set to -1 once
    // the node is unplugged.
    struct Handle {
        std::string path;
        int far_end;
    };
    void Notify() {
        if (monitor_ != nullptr) monitor_->Signal();
    }

    std::mutex mutex_;
    std::vector<HidCollectionInfo> listed_;
    std::map<std::string, Bytes> descriptors_;
    std::set<std::string> denied_;
    std::map<int, Handle> open_;
    FakeMonitor* monitor_ = nullptr;
    // These counters are atomic because the test reads them without taking the mutex.
    std::atomic<int> opens_{0};
    bool init_ok_ = true;
    std::atomic<int> exit_calls_{0};
};

// Records what the transport reports, from whichever thread calls it. Each Wait waits up to
// kLongWait for at least n entries and then returns what is there, so a missing entry fails the
// comparison instead of hanging the test.
class RecordingSink final : public TransportSink {
public:
    struct Input {
        InputChannel channel;
        Bytes report;
        bool operator==(const Input&) const = default;
    };
    void OnInputReport(InputChannel channel, std::span<const uint8_t> report) override {
        std::lock_guard lock(mutex_);
        inputs_.push_back({channel, Bytes(report.begin(), report.end())});
        changed_.notify_all();
    }
    void OnDeviceCountChanged(uint32_t count) override {
        std::lock_guard lock(mutex_);
        counts_.push_back(count);
        changed_.notify_all();
    }
    void OnAccessRefused(const std::string& path, int error_number) override {
        std::lock_guard lock(mutex_);
        refusals_.push_back(path + " " + std::to_string(error_number));
        changed_.notify_all();
    }
    std::vector<Input> WaitForInputs(size_t n) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, kLongWait, [&] { return inputs_.size() >= n; });
        return inputs_;
    }
    std::vector<uint32_t> WaitForCounts(size_t n) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, kLongWait, [&] { return counts_.size() >= n; });
        return counts_;
    }
    std::vector<std::string> WaitForRefusals(size_t n) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, kLongWait, [&] { return refusals_.size() >= n; });
        return refusals_;
    }
    std::vector<uint32_t> Counts() {
        std::lock_guard lock(mutex_);
        return counts_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Input> inputs_;
    std::vector<uint32_t> counts_;
    std::vector<std::string> refusals_;
};

const std::string kBootNode = "/dev/hidraw0";
const std::string kSecondNode = "/dev/hidraw1";
// One boot keyboard collection on interface 0; its node must not be opened.
const std::vector<HidCollectionInfo> kBootCollections = {{"", 0x0001, 0x0006, 0, ""}};
// hidapi lists each top-level collection of the second interface.
const std::vector<HidCollectionInfo> kSecondCollections = {
    {"", 0x000C, 0x0001, 1, ""}, {"", 0x0001, 0x0080, 1, ""}, {"", 0xFF1C, 0x0092, 1, ""}, {"", 0x0008, 0x0089, 1, ""}};

// Builds a 64-byte report with id 4, a command code in byte 3 and a mark in byte 63 that tells
// answers apart. It serves both as an answer arriving from the keyboard and as a command to write.
Bytes CommandAnswer(uint8_t code, uint8_t mark) {
    Bytes answer(64, 0);
    answer[0] = 0x04;
    answer[3] = code;
    answer[63] = mark;
    return answer;
}

class HidrawTransportTest : public ::testing::Test {
protected:
    // Both interfaces are plugged under the default device key, so they form one keyboard. The
    // second node's path and descriptor can be changed for each test.
    void PlugKeyboard(const std::string& second_node = kSecondNode, Bytes second = SecondInterface()) {
        api_.Plug(kBootNode, kBootKeyboard, kBootCollections);
        api_.Plug(second_node, std::move(second), kSecondCollections);
    }
    // An access_retry of 20 ms makes quiet retries of a refused node come quickly. The grace time
    // decides how long a refusal may last before it is reported.
    void StartTransport(bool watch_nodes = true, std::chrono::milliseconds access_grace = 0ms) {
        HidrawOptions options;
        options.watch_nodes = watch_nodes;
        options.access_grace = access_grace;
        options.access_retry = 20ms;
        options.report_error = [this](const std::string& message) {
            // Errors are kept under a lock because the test thread reads them while the transport
            // runs.
            std::lock_guard lock(errors_mutex_);
            errors_.push_back(message);
        };
        transport_ = std::make_unique<HidrawTransport>(api_, options);
        std::string error;
        ASSERT_TRUE(transport_->Start(sink_, &error)) << error;
    }
    std::vector<std::string> Errors() {
        std::lock_guard lock(errors_mutex_);
        return errors_;
    }
    // Stopping here ends the transport's threads before errors_ and its mutex are destroyed, since
    // those are declared after transport_.
    void TearDown() override {
        if (transport_ != nullptr) transport_->Stop();
    }

    FakeHidApi api_;
    RecordingSink sink_;
    std::unique_ptr<HidrawTransport> transport_;
    std::mutex errors_mutex_;
    std::vector<std::string> errors_;
};

// Without node watching, only the listing made at Start is seen. It finds one keyboard and opens
// only the second interface.
TEST_F(HidrawTransportTest, TheSecondInterfaceIsOpenedOnceAndCarriesEveryChannel) {
    PlugKeyboard();
    StartTransport(false);
    EXPECT_EQ(transport_->DeviceCount(), 1u);
    EXPECT_EQ(sink_.Counts(), std::vector<uint32_t>{1});
    EXPECT_EQ(api_.OpenHandles(kBootNode), 0) << "the boot keyboard's key presses are none of ours";
    EXPECT_EQ(api_.OpenHandles(kSecondNode), 1);

    Bytes command(64);
    // Counting up from 0x04 makes byte 0 the command report id.
    std::iota(command.begin(), command.end(), 0x04);
    ASSERT_TRUE(transport_->WriteCommand(command));
    ASSERT_TRUE(transport_->WriteStatus(Bytes{0x05, 0x03}));
    // Both writes land on the one handle in the order sent, each as a whole report.
    EXPECT_EQ(api_.Written(kSecondNode), (std::vector<Bytes>{command, {0x05, 0x03}}));
    EXPECT_TRUE(Errors().empty());
}

// The collections are split across two nodes of one device. Command and status reports go to
// hidraw5, where the vendor and LED collections live, and an id-2 report from hidraw4 still
// reaches the event channel.
TEST_F(HidrawTransportTest, CollectionsSpreadOverTwoNodesAreEachWrittenWhereTheyLive) {
    api_.Plug("/dev/hidraw4", Join({kConsumer, kSystemControl}), {kSecondCollections[0], kSecondCollections[1]});
    api_.Plug("/dev/hidraw5", Join({Vendor(), Leds()}), {kSecondCollections[2], kSecondCollections[3]});
    StartTransport(false);
    EXPECT_EQ(transport_->DeviceCount(), 1u);
    ASSERT_TRUE(transport_->WriteCommand(CommandAnswer(0x01, 0)));
    ASSERT_TRUE(transport_->WriteStatus(Bytes{0x05, 0x02}));
    EXPECT_TRUE(api_.Written("/dev/hidraw4").empty());
    EXPECT_EQ(api_.Written("/dev/hidraw5").size(), 2u);
    api_.Input("/dev/hidraw4", {0x02, 0xFF, 0x02});
    EXPECT_EQ(sink_.WaitForInputs(1), (std::vector<RecordingSink::Input>{{InputChannel::kEvent, {0x02, 0xFF, 0x02}}}));
}

// Id-4 reports reach the control channel and id-2 reports the event channel. The two id-3 reports,
// the id-9 report and the id-5 report are dropped, four in all.
TEST_F(HidrawTransportTest, StrayReportsBetweenAnswersReachNoChannel) {
    PlugKeyboard();
    StartTransport(false);
    // System control and unknown ids come in between the answers, and the event
    // collection's id is the only one that reaches the event channel.
    const std::vector<Bytes> arriving = {{0x03, 0x01},       CommandAnswer(0x07, 1), {0x03, 0x00},
                                         {0x09, 0x01, 0x04}, CommandAnswer(0x07, 2), {0x02, 0x10, 0x18},
                                         {0x05, 0x02},       CommandAnswer(0x07, 3)};
    for (const Bytes& report : arriving) api_.Input(kSecondNode, report);
    const std::vector<RecordingSink::Input> expected = {
        {InputChannel::kControl, CommandAnswer(0x07, 1)},
        {InputChannel::kControl, CommandAnswer(0x07, 2)},
        {InputChannel::kEvent, {0x02, 0x10, 0x18}},
        {InputChannel::kControl, CommandAnswer(0x07, 3)},
    };
    EXPECT_EQ(sink_.WaitForInputs(expected.size()), expected);
    transport_->Stop();  // the reader has handled everything sent before it stops
    EXPECT_EQ(transport_->DroppedReports(), 4u);
}

// Each descriptor lacks or misstates something the commands need. The transport still starts, but
// it counts no keyboard, leaves no handle open, refuses writes and reports one error that gives
// the reason.
TEST_F(HidrawTransportTest, AKeyboardWithoutTheReportsTheCommandsNeedIsRefused) {
    struct Case {
        const char* name;
        Bytes descriptor;
        const char* message;
    };
    const Case cases[] = {
        {"no report 4", Join({kConsumer, Vendor(0x06), Leds()}), "no command report (id 4)"},
        {"report 4 of 32 bytes", Join({kConsumer, Vendor(0x04, 32), Leds()}), "32 bytes in and 32 bytes out"},
        {"no status report", Join({kConsumer, Vendor(), Leds(0x06)}), "no status report (id 5)"},
        {"malformed descriptor", {0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01}, "a Collection is never closed"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh fake, transport and sink are made for each case, so no state passes from one
        // case to the next.
        FakeHidApi api;
        api.Plug(kSecondNode, test.descriptor, kSecondCollections);
        std::vector<std::string> errors;
        HidrawOptions options;
        options.watch_nodes = false;
        options.report_error = [&errors](const std::string& message) { errors.push_back(message); };
        HidrawTransport transport(api, options);
        RecordingSink sink;
        std::string error;
        ASSERT_TRUE(transport.Start(sink, &error)) << error;
        EXPECT_EQ(transport.DeviceCount(), 0u);
        EXPECT_EQ(api.OpenHandles(kSecondNode), 0);
        EXPECT_FALSE(transport.WriteCommand(CommandAnswer(0x01, 0)));
        transport.Rescan();  // reported once, not on every listing
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], ::testing::HasSubstr("the keyboard is not used"));
        EXPECT_THAT(errors[0], ::testing::HasSubstr(test.message));
        EXPECT_TRUE(sink.Counts().empty());
        transport.Stop();
    }
}

// With node watching on, the monitor's signal is what lets the transport see the unplug (count 0)
// and the replug on hidraw7 (count 1); no Rescan is called.
TEST_F(HidrawTransportTest, UnplugAndReplugOnANewNodeAreSeenThroughTheMonitor) {
    PlugKeyboard();
    StartTransport();
    EXPECT_EQ(sink_.Counts(), std::vector<uint32_t>{1});

    api_.Unplug(kSecondNode);
    api_.Unplug(kBootNode);
    EXPECT_EQ(sink_.WaitForCounts(2), (std::vector<uint32_t>{1, 0}));
    EXPECT_EQ(api_.OpenHandles(kSecondNode), 0);
    EXPECT_FALSE(transport_->WriteCommand(CommandAnswer(0x01, 0)));

    PlugKeyboard("/dev/hidraw7");
    EXPECT_EQ(sink_.WaitForCounts(3), (std::vector<uint32_t>{1, 0, 1}));
    ASSERT_TRUE(transport_->WriteCommand(CommandAnswer(0x01, 0)));
    EXPECT_EQ(api_.Written("/dev/hidraw7").size(), 1u);

    // Stop closes the new node's handle and calls the fake's Exit exactly once.
    transport_->Stop();
    EXPECT_EQ(api_.OpenHandles("/dev/hidraw7"), 0);
    EXPECT_EQ(api_.ExitCalls(), 1);
}

// Without watching, only Rescan sees the change. It finds the same keyboard on a new node with no
// listing in between that lacked it, and still announces 0 and then 1.
TEST_F(HidrawTransportTest, AKeyboardSeenOnNewNodesWithoutAGoneInBetweenIsAnnouncedAgain) {
    PlugKeyboard();
    StartTransport(false);
    api_.Unplug(kSecondNode);
    api_.Plug("/dev/hidraw9", SecondInterface(), kSecondCollections);
    transport_->Rescan();
    EXPECT_EQ(sink_.Counts(), (std::vector<uint32_t>{1, 0, 1})) << "so that the program reads it again";
}

// A grace of ten minutes keeps the refusal unreported for the whole test. An Allow that sends no
// notification can only be found by the retry every 20 ms.
TEST_F(HidrawTransportTest, ANodeRefusedForPermissionCountsOnlyOnceItOpens) {
    PlugKeyboard();
    api_.Deny(kSecondNode);
    StartTransport(true, 10min);
    EXPECT_EQ(transport_->DeviceCount(), 0u);
    EXPECT_FALSE(transport_->WriteCommand(CommandAnswer(0x01, 0)));

    // udev applied the access list a moment later and said nothing: the quiet retry finds it.
    api_.Allow(kSecondNode, false);
    EXPECT_EQ(sink_.WaitForCounts(1), std::vector<uint32_t>{1});
    EXPECT_TRUE(transport_->WriteCommand(CommandAnswer(0x01, 0)));
    EXPECT_TRUE(Errors().empty()) << "nothing to report within the grace time";
}

// With a 50 ms grace, the refusal reaches the sink with the path and error number. It is also
// reported once as an error with the system's text for EACCES.
TEST_F(HidrawTransportTest, ANodeStillRefusedAfterTheGraceTimeIsReportedOnceWithItsPath) {
    PlugKeyboard();
    api_.Deny(kSecondNode);
    StartTransport(true, 50ms);
    EXPECT_EQ(sink_.WaitForRefusals(1), std::vector<std::string>{kSecondNode + " " + std::to_string(EACCES)});
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr(kSecondNode));
    EXPECT_THAT(errors[0], ::testing::HasSubstr("Permission denied"));
    EXPECT_TRUE(sink_.Counts().empty());

    // The rule is installed and udev re-applies it: the keyboard comes.
    api_.Allow(kSecondNode, true);
    // The "change" notification lets the transport open the node, while the list of refusals stays
    // at one.
    EXPECT_EQ(sink_.WaitForCounts(1), std::vector<uint32_t>{1});
    EXPECT_EQ(sink_.WaitForRefusals(1).size(), 1u) << "reported once";
}

// Twenty signals land while the transport's threads wait. The node must stay open with one open in
// all, the count must stay unchanged and a later answer must still be delivered; the previous
// handler is restored at the end.
TEST_F(HidrawTransportTest, ASignalDuringAReadIsNoUnplug) {
    struct sigaction action {};
    struct sigaction previous {};
    action.sa_handler = [](int) {};  // no SA_RESTART: a wait it lands in fails with EINTR
    sigaction(SIGUSR1, &action, &previous);
    PlugKeyboard();
    StartTransport();
    for (int i = 0; i < 20; ++i) {
        // kill sends the signal to the process, so any thread that does not block SIGUSR1 can take
        // it.
        kill(getpid(), SIGUSR1);
        std::this_thread::sleep_for(1ms);
    }
    api_.Input(kSecondNode, CommandAnswer(0x03, 1));
    EXPECT_EQ(sink_.WaitForInputs(1).size(), 1u);
    EXPECT_EQ(api_.Opens(), 1) << "the node was closed and opened again";
    EXPECT_EQ(sink_.Counts(), std::vector<uint32_t>{1});
    sigaction(SIGUSR1, &previous, nullptr);
}

// Runs a reader on one end of a socket pair. The report callback checks, on the reader's own
// thread, that SIGINT and SIGUSR1 are blocked there, and the gone callback must not run because
// Stop comes while the other end is still open.
TEST(NodeReader, RunsWithSignalsBlockedAndStopsWithoutATimeOut) {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends), 0);
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Bytes> reports;
    bool signals_blocked = false;
    NodeReader reader;
    ASSERT_TRUE(reader.Start(
        ends[0],
        [&](std::span<const uint8_t> report) {
            sigset_t mask;
            // A null new set makes pthread_sigmask only fetch the thread's current mask.
            pthread_sigmask(SIG_BLOCK, nullptr, &mask);
            std::lock_guard lock(mutex);
            signals_blocked = sigismember(&mask, SIGINT) == 1 && sigismember(&mask, SIGUSR1) == 1;
            reports.emplace_back(report.begin(), report.end());
            changed.notify_all();
        },
        [] { ADD_FAILURE() << "the node is still there"; }));
    const Bytes first = {0x04, 1, 2, 3}, second = {0x02, 0x01};
    ASSERT_EQ(write(ends[1], first.data(), first.size()), 4);
    ASSERT_EQ(write(ends[1], second.data(), second.size()), 2);
    {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, kLongWait, [&] { return reports.size() == 2; });
        EXPECT_EQ(reports, (std::vector<Bytes>{first, second})) << "one read, one whole report";
        EXPECT_TRUE(signals_blocked);
    }
    // Stop is called while the node is still open, so the reader must end without seeing the node
    // go; the pair is closed only afterwards.
    reader.Stop();
    close(ends[0]);
    close(ends[1]);
}

// When the fake's Init fails, Start returns false with an error that names hidapi.
TEST_F(HidrawTransportTest, HidapiThatCannotStartFailsStart) {
    api_.FailInit();
    HidrawTransport transport(api_, HidrawOptions{});
    std::string error;
    EXPECT_FALSE(transport.Start(sink_, &error));
    EXPECT_THAT(error, ::testing::HasSubstr("hidapi"));
}

// The whole way from a hidraw node to the program's callbacks.
std::mutex g_records_mutex;
std::condition_variable g_records_changed;
// The callback is a plain function with no context, so its records go to these globals. Each
// record holds the notification kind, the length-or-count field and a copy of the data.
std::vector<std::tuple<int32_t, uint32_t, Bytes>> g_records;  // kind, length or count, data

// Copies the report bytes for a data notification and the NUL-terminated path for an access
// refusal; a device change carries no data. length_or_count holds the report length, the error
// number or the device count.
int RecordNotification(const void* notification) {
    const auto& record = *static_cast<const NotificationRecord*>(notification);
    const RequestRecord& request = *record.request;
    Bytes data;
    if (record.kind == kNotifyData) data.assign(request.data, request.data + request.length_or_count);
    if (record.kind == kNotifyAccessRefused) {
        const auto* path = reinterpret_cast<const char*>(request.data);
        data.assign(path, path + std::strlen(path));
    }
    std::lock_guard lock(g_records_mutex);
    g_records.emplace_back(record.kind, request.length_or_count, std::move(data));
    g_records_changed.notify_all();
    return 1;
}

// Two keyboards are plugged but only one is served, so the device count reaches 1. The served
// keyboard's second node is refused at first.
TEST_F(HidrawTransportTest, AnswersAndAccessRefusalsReachTheControlChannelsCallback) {
    PlugKeyboard();
    api_.Plug("/dev/hidraw8", SecondInterface(), kSecondCollections, "usb2");  // a second keyboard, not served
    api_.Deny(kSecondNode);
    HidrawOptions options;
    options.access_grace = 100ms;  // the callback is registered well within it
    options.access_retry = 20ms;
    options.report_error = [](const std::string&) {};
    HidrawTransport transport(api_, options);
    HidService service;
    std::string error;
    ASSERT_TRUE(service.Start(transport, &error)) << error;

    const Identifier control = MakeIdentifier(kControlCollection);
    uint32_t unit = 0;
    // The check is computed over the same identifier, callback and tag that the request passes,
    // and the request must return 1.
    ASSERT_EQ(service.RequestAsyncRead(control.data(), RecordNotification, kControlTag,
                                       ComputeCheck(control.data(), reinterpret_cast<const void*>(&RecordNotification),
                                                    kControlTag, nullptr, 0),
                                       &unit),
              1);
    {
        std::unique_lock lock(g_records_mutex);
        // The first record is the refusal, reported after the grace time with the path and EACCES.
        g_records_changed.wait_for(lock, kLongWait, [] { return !g_records.empty(); });
    }
    // The "change" signal lets the node open, which gives a device change with count 1.
    api_.Allow(kSecondNode, true);
    {
        std::unique_lock lock(g_records_mutex);
        g_records_changed.wait_for(lock, kLongWait, [] { return g_records.size() >= 2; });
    }
    // The answer reaches the callback as a 64-byte data notification.
    api_.Input(kSecondNode, CommandAnswer(0x03, 9));
    {
        std::unique_lock lock(g_records_mutex);
        g_records_changed.wait_for(lock, kLongWait, [] { return g_records.size() >= 3; });
    }
    // The service is stopped first, so the records are compared only after it has finished.
    service.Stop();
    std::lock_guard lock(g_records_mutex);
    const Bytes path(kSecondNode.begin(), kSecondNode.end());
    const std::vector<std::tuple<int32_t, uint32_t, Bytes>> expected = {
        {kNotifyAccessRefused, EACCES, path},
        {kNotifyDeviceChange, 1, {}},
        {kNotifyData, 64, CommandAnswer(0x03, 9)},
    };
    EXPECT_EQ(g_records, expected);
}

}  // namespace
}  // namespace quovex::hidserv
