// libHidServ.so loaded as the program loads it, running the virtual keyboard:
// the exported names, calls refused for a wrong check value or identifier,
// channels and their notification records, attach and detach, events, the
// status word, latency, update mode, the state file at Init, End and process
// exit, and the report trace.
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "hidserv/hidserv_abi.h"
#include "sim/command_report.h"
#include "sim/sim_control.h"
#include "sim/state_file.h"
#include "sim_test_support.h"
#include "support/long_wait.h"

// Tests the hidserv library by loading it with dlopen and driving a virtual keyboard through the
// control accessor the library also exports. Library resolves each entry point once for the whole
// process. Two global Recorders collect the notifications that the plain-function callbacks
// receive, so tests can wait for them across threads. The fixture ends and restarts the library
// before each test with a factory keyboard attached. Tests open channels, send reports, steer the
// keyboard, and then compare notifications, keyboard memories or state files. Two tests outside
// the fixture cover Init with no simulated device and the save when the process exits.
extern char** environ;

namespace quovex::hidserv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;
using sim::Memory;

using quovex::testing::kLongWait;

// The library's entry points, resolved once; the library stays loaded.
struct Library {
    HidServInitFn Init;
    HidServEndFn End;
    HidServDebugFn Debug;
    HidServRequestGetDeviceCountFn RequestGetDeviceCount;
    HidServDeleteRequestFromUnitIdFn DeleteRequestFromUnitId;
    HidServRequestWriteOneFn RequestWriteOne;
    HidServRequestStatusWriteFn RequestStatusWrite;
    HidServRequestAsyncReadFn RequestAsyncRead;
    HidServDeleteRequestFromHandleFn DeleteRequestFromHandle;
    HidServRequestWriteFn RequestWrite;
    HidServRequestStatusGetFn RequestStatusGet;
    HidServRequestStatusSetFeatureFn RequestStatusSetFeature;
    // Returns the virtual keyboard's control object, or null when Init ran without the sim device
    // selected (see InitSucceedsWithNoKeyboardAttached).
    sim::ControlAccessor SimControl;
};

// QUOVEX_PROGRAM_DIR is a build-time macro, so the test loads the library from the same folder the
// program uses.
const fs::path kLibraryPath = fs::path(QUOVEX_PROGRAM_DIR) / kLibraryFileName;

const Library& TheLibrary() {
    // A function-local static is initialised once, even if callbacks on library threads call
    // TheLibrary at the same time. The handle is never closed, so the function pointers stay valid
    // until the process exits.
    static const Library library = [] {
        // RTLD_NOW makes any unresolved dependency fail here, not at a later first call.
        // RTLD_LOCAL keeps the library's symbols out of the global namespace.
        void* handle = dlopen(kLibraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            // Aborts instead of returning, because every test dereferences these pointers and a
            // half-filled Library would crash later with less information.
            ADD_FAILURE() << dlerror();
            std::abort();
        }
        auto resolve = [&](const char* name) {
            void* symbol = dlsym(handle, name);
            if (symbol == nullptr) {
                ADD_FAILURE() << "no entry point " << name;
                std::abort();
            }
            return symbol;
        };
        Library l;
        l.Init = reinterpret_cast<HidServInitFn>(resolve("Init"));
        l.End = reinterpret_cast<HidServEndFn>(resolve("End"));
        l.Debug = reinterpret_cast<HidServDebugFn>(resolve("Debug"));
        l.RequestGetDeviceCount = reinterpret_cast<HidServRequestGetDeviceCountFn>(resolve("RequestGetDeviceCount"));
        l.DeleteRequestFromUnitId =
            reinterpret_cast<HidServDeleteRequestFromUnitIdFn>(resolve("DeleteRequestFromUnitId"));
        l.RequestWriteOne = reinterpret_cast<HidServRequestWriteOneFn>(resolve("RequestWriteOne"));
        l.RequestStatusWrite = reinterpret_cast<HidServRequestStatusWriteFn>(resolve("RequestStatusWrite"));
        l.RequestAsyncRead = reinterpret_cast<HidServRequestAsyncReadFn>(resolve("RequestAsyncRead"));
        l.DeleteRequestFromHandle =
            reinterpret_cast<HidServDeleteRequestFromHandleFn>(resolve("DeleteRequestFromHandle"));
        l.RequestWrite = reinterpret_cast<HidServRequestWriteFn>(resolve("RequestWrite"));
        l.RequestStatusGet = reinterpret_cast<HidServRequestStatusGetFn>(resolve("RequestStatusGet"));
        l.RequestStatusSetFeature =
            reinterpret_cast<HidServRequestStatusSetFeatureFn>(resolve("RequestStatusSetFeature"));
        l.SimControl = reinterpret_cast<sim::ControlAccessor>(resolve(sim::kControlAccessorName));
        return l;
    }();
    return library;
}

// One identifier for each collection. Every call below must name the one that fits it, and calls
// on the wrong collection are refused.
const Identifier kEventId = MakeIdentifier(kEventCollection);
const Identifier kControlId = MakeIdentifier(kControlCollection);
const Identifier kStatusId = MakeIdentifier(kStatusCollection);

// The check value covers the identifier, the callback's address, the tag and the bytes. Changing
// any of them without recomputing it gets the call refused. Empty data passes a null pointer with
// size 0, as the count and read calls do.
uint32_t Check(const Identifier& id, HidServCallback callback, uint32_t tag, const Bytes& data = {}) {
    return ComputeCheck(id.data(), reinterpret_cast<const void*>(callback), tag, data.empty() ? nullptr : data.data(),
                        data.size());
}

// What the callbacks received, copied out of the records while they were valid.
struct Notification {
    int32_t kind;
    uint32_t tag;
    // Holds the byte count for data notifications and the device count for device-change ones (0
    // after a detach, 1 after an attach).
    uint32_t length_or_count;
    Bytes data;
    // Read through the consumer's usage pointer for every kind. Control answers carry 0 here, and
    // events carry their event code.
    uint16_t code;
};

class Recorder {
public:
    // Runs on the library's notification thread. Everything is copied before the lock is taken, so
    // the lock guards only the vector. Bytes are copied only for data notifications, because a
    // device change carries a count, not bytes.
    void Add(const void* raw) {
        const auto& record = *static_cast<const NotificationRecord*>(raw);
        const RequestRecord& request = *record.request;
        Notification notification{record.kind, request.tag, request.length_or_count, {}, 0};
        if (record.kind == kNotifyData) notification.data.assign(request.data, request.data + request.length_or_count);
        notification.code = *request.consumer->UsagePointer();
        std::lock_guard lock(mutex_);
        received_.push_back(std::move(notification));
        changed_.notify_all();
    }
    // Waits at most kLongWait and then returns everything received, possibly fewer or more than n.
    // Callers therefore check the size themselves, and an exact size check also proves that
    // nothing extra arrived.
    std::vector<Notification> WaitFor(size_t n) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, kLongWait, [&] { return received_.size() >= n; });
        return received_;
    }
    std::vector<Notification> All() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        received_.clear();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Notification> received_;
};

// Globals, because a callback is a bare function pointer with no context argument. Restart clears
// both between tests.
Recorder g_control;
Recorder g_event;
int RecordControl(const void* notification) {
    g_control.Add(notification);
    return 1;
}
int RecordEvent(const void* notification) {
    g_event.Add(notification);
    return 1;
}

// Yields a full 64-byte report. Tests pass 64 as its length, and dropping the last byte gives the
// refused 63-byte case.
Bytes Command(uint8_t code, uint8_t length = 0, uint16_t address = 0, const Bytes& data = {}) {
    const sim::ReportBytes bytes = sim::testing::MakeRequest(code, length, address, data);
    return {bytes.begin(), bytes.end()};
}

class HidServLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Selects the simulated keyboard. Clearing the state and trace variables makes each test
        // start with no state file and no trace unless it sets them itself.
        setenv("QUOVEX_DEVICE", "sim", 1);
        unsetenv("QUOVEX_SIM_STATE");
        unsetenv("QUOVEX_SIM_TRACE");
        Restart();
    }
    void TearDown() override {
        // Ends the library so the next test, including the plain TESTs that have no fixture, finds
        // it stopped.
        lib_.End();
        unsetenv("QUOVEX_SIM_STATE");
        unsetenv("QUOVEX_SIM_TRACE");
    }

    // As the program starts: End what a previous test left, Init, a factory keyboard plugged in.
    void Restart() {
        // End comes first because a second Init keeps the running library (see
        // EndedLibraryRefusesCallsUntilInitAgain). Environment changes such as QUOVEX_SIM_TRACE
        // therefore take effect only after an End.
        lib_.End();
        ASSERT_EQ(lib_.Init(0), 1);
        // The control object is fetched after Init, because it belongs to the library instance
        // that Init started.
        keyboard_ = lib_.SimControl();
        ASSERT_NE(keyboard_, nullptr);
        keyboard_->ResetToFactory();
        keyboard_->Attach();
        // Waits until the attach has been processed, then clears both recorders so that nothing
        // from the attach or an earlier test is counted.
        ASSERT_TRUE(keyboard_->WaitUntilIdle(kLongWait));
        g_control.Clear();
        g_event.Clear();
    }

    uint32_t OpenChannel(const Identifier& id, HidServCallback callback, uint32_t tag) {
        uint32_t unit = 0;
        // EXPECT, not ASSERT, because the helper returns a value. On failure the unit stays 0 and
        // the next EXPECT reports it. The unit id is what DeleteRequestFromUnitId takes.
        EXPECT_EQ(lib_.RequestAsyncRead(id.data(), callback, tag, Check(id, callback, tag), &unit), 1);
        EXPECT_NE(unit, 0u);
        return unit;
    }
    void OpenChannels() {
        OpenChannel(kEventId, RecordEvent, kEventTag);
        OpenChannel(kControlId, RecordControl, kControlTag);
    }
    int Send(const Bytes& report) {
        // Sends with no callback and tag 0, and the check is computed over the same bytes. A 1
        // means the report was accepted, not answered: the answer comes later on the control
        // channel.
        return lib_.RequestWriteOne(kControlId.data(), nullptr, 0, report.data(), static_cast<uint32_t>(report.size()),
                                    Check(kControlId, nullptr, 0, report), nullptr);
    }
    int DeviceCount() {
        return lib_.RequestGetDeviceCount(kControlId.data(), nullptr, 0, Check(kControlId, nullptr, 0), nullptr);
    }

    const Library& lib_ = TheLibrary();
    sim::VirtualKeyboardControl* keyboard_ = nullptr;
};

TEST_F(HidServLibraryTest, ExportsTheEntryPointsAndTheControlAccessorOnly) {
    // --defined-only leaves out the symbols the library imports, so the set holds only what it
    // exports.
    const std::string command = "nm -D --defined-only " + kLibraryPath.string();
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> exported;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        // Each nm line is split into address, type and name, and only the name is kept.
        std::istringstream fields(line);  // address, type, name
        std::string address, type, name;
        fields >> address >> type >> name;
        exported.insert(name);
    }
    // A non-zero close status means nm itself failed, and then the comparison below would mean
    // nothing.
    ASSERT_EQ(pclose(pipe), 0) << command;
    // An exact set comparison: an extra export fails the test just as a missing one does.
    EXPECT_EQ(exported, (std::set<std::string>{"Init", "End", "Debug", "RequestGetDeviceCount",
                                               "DeleteRequestFromUnitId", "RequestWriteOne", "RequestStatusWrite",
                                               "RequestAsyncRead", "DeleteRequestFromHandle", "RequestWrite",
                                               "RequestStatusGet", "RequestStatusSetFeature", "QuovexSimControl"}));
}

TEST_F(HidServLibraryTest, CallsWithAWrongCheckOrIdentifierAreRefused) {
    const Bytes report = Command(CMD_READ_STATE, 44);
    Identifier other_vendor = kControlId;
    // Copies of the control identifier with a single byte changed. Their check values are
    // recomputed over the changed identifier, so only the identifier can be the reason for
    // refusal.
    other_vendor[4] = 0x46;
    Identifier nonzero_tail = kControlId;
    nonzero_tail[15] = 1;
    const uint8_t status[] = {0x05, 0x02};
    struct Case {
        const char* name;
        std::function<int()> call;
    };
    const uint32_t write_check = Check(kControlId, nullptr, 0, report);
    // clang-format off
    const Case cases[] = {
        {"write: check off by one",
         [&] {
             return lib_.RequestWriteOne(kControlId.data(), nullptr, 0, report.data(), 64, write_check + 1,
                                         nullptr);
         }},
        {"write: check over other bytes",
         [&] {
             Bytes changed = report;
             // The check was computed over the unchanged report, so changing byte 63 alone must be
             // enough to refuse the call.
             changed[63] = 1;
             return lib_.RequestWriteOne(kControlId.data(), nullptr, 0, changed.data(), 64, write_check,
                                         nullptr);
         }},
        {"write: another vendor's identifier",
         [&] {
             return lib_.RequestWriteOne(other_vendor.data(), nullptr, 0, report.data(), 64,
                                         Check(other_vendor, nullptr, 0, report), nullptr);
         }},
        {"write: identifier with a non-zero tail",
         [&] {
             return lib_.RequestWriteOne(nonzero_tail.data(), nullptr, 0, report.data(), 64,
                                         Check(nonzero_tail, nullptr, 0, report), nullptr);
         }},
        {"write: on the event collection",
         [&] {
             return lib_.RequestWriteOne(kEventId.data(), nullptr, 0, report.data(), 64,
                                         Check(kEventId, nullptr, 0, report), nullptr);
         }},
        {"write: 63 bytes",
         [&] {
             const Bytes short_report(report.begin(), report.end() - 1);
             return lib_.RequestWriteOne(kControlId.data(), nullptr, 0, short_report.data(), 63,
                                         Check(kControlId, nullptr, 0, short_report), nullptr);
         }},
        {"write: no identifier",
         [&] { return lib_.RequestWriteOne(nullptr, nullptr, 0, report.data(), 64, write_check, nullptr); }},
        {"count: wrong check",
         [&] {
             return lib_.RequestGetDeviceCount(kControlId.data(), nullptr, 0,
                                               Check(kControlId, nullptr, 0) + 1, nullptr);
         }},
        {"read: wrong check",
         [&] {
             uint32_t unit = 77;
             // The check is computed with tag 0 while kControlTag is passed, so the tag alone
             // makes it wrong.
             const int result = lib_.RequestAsyncRead(kControlId.data(), RecordControl, kControlTag,
                                                      Check(kControlId, RecordControl, 0), &unit);
             EXPECT_EQ(unit, 77u) << "a refused call stores no unit id";
             return result;
         }},
        {"read: on the status collection",
         [&] {
             return lib_.RequestAsyncRead(kStatusId.data(), RecordControl, kStatusTag,
                                          Check(kStatusId, RecordControl, kStatusTag), nullptr);
         }},
        {"status: wrong check",
         [&] {
             return lib_.RequestStatusWrite(kStatusId.data(), nullptr, kStatusTag, status, 2,
                                            Check(kStatusId, nullptr, kStatusTag), nullptr);
         }},
        {"status: on the control collection",
         [&] {
             return lib_.RequestStatusWrite(kControlId.data(), nullptr, kStatusTag, status, 2,
                                            Check(kControlId, nullptr, kStatusTag, Bytes{0x05, 0x02}),
                                            nullptr);
         }},
        {"calls the program never makes",
         [&] {
             uint8_t buffer[2];
             // The four results are summed, so the case passes only when each call returns 0.
             return lib_.DeleteRequestFromHandle(nullptr) +
                    lib_.RequestStatusGet(kStatusId.data(), nullptr, 0, buffer, 2, 0, nullptr) +
                    lib_.RequestWrite(kControlId.data(), nullptr, 0, report.data(), 64, write_check,
                                      nullptr) +
                    lib_.RequestStatusSetFeature(kStatusId.data(), nullptr, 0, status, 2, 0, nullptr);
         }},
    };
    // clang-format on
    OpenChannels();
    // Channels are open before the loop, so a call that got through by mistake would show up as a
    // control notification below.
    for (const Case& test : cases) {
        // Names the failing case in the failure output.
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.call(), 0);
    }
    // Idle first, so a refused report cannot be counted just because it was still in flight.
    ASSERT_TRUE(keyboard_->WaitUntilIdle(kLongWait));
    EXPECT_EQ(keyboard_->ReportsReceived(), 0u);
    EXPECT_EQ(keyboard_->StatusWord(), (std::array<uint8_t, 2>{0x05, 0x02}));
    EXPECT_TRUE(g_control.All().empty());

    // The same calls with the right check value are served.
    EXPECT_EQ(DeviceCount(), 1);
    EXPECT_EQ(Send(report), 1);
    EXPECT_EQ(g_control.WaitFor(1).size(), 1u);
}

TEST_F(HidServLibraryTest, AnswerArrivesOnTheControlChannelUnchanged) {
    OpenChannels();
    const Bytes request = Command(CMD_READ_STATE, 44);
    ASSERT_EQ(Send(request), 1);
    const std::vector<Notification> answers = g_control.WaitFor(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].kind, kNotifyData);
    EXPECT_EQ(answers[0].tag, kControlTag);
    ASSERT_EQ(answers[0].length_or_count, 64u);
    // Byte 3 echoes the command and byte 7 carries the status. Bytes 8 to 51 hold the 44 state
    // bytes the request asked for.
    EXPECT_EQ(answers[0].data[3], CMD_READ_STATE);
    EXPECT_EQ(answers[0].data[7], kStatusSuccess);
    EXPECT_EQ(Bytes(answers[0].data.begin() + 8, answers[0].data.begin() + 52), keyboard_->ReadMemory(Memory::kState));
    EXPECT_EQ(answers[0].code, 0);
    EXPECT_EQ(keyboard_->ReportsReceived(), 1u);
    ASSERT_TRUE(keyboard_->WaitUntilIdle(kLongWait));
    EXPECT_TRUE(g_event.All().empty());
}

TEST_F(HidServLibraryTest, WritesReachTheKeyboardsMemories) {
    OpenChannels();
    const Bytes colours = {0x10, 0x20, 0x30};
    for (const Bytes& report :
         {Command(CMD_BEGIN_ACCESS), Command(CMD_WRITE_KEY_COLOURS, 3, 512 + 3, colours), Command(CMD_END_ACCESS)}) {
        ASSERT_EQ(Send(report), 1);
    }
    const std::vector<Notification> answers = g_control.WaitFor(3);
    ASSERT_EQ(answers.size(), 3u);
    for (const Notification& answer : answers) EXPECT_EQ(answer.data[7], kStatusSuccess);
    const Bytes memory = keyboard_->ReadMemory(Memory::kKeyColours);
    EXPECT_EQ(Bytes(memory.begin() + 515, memory.begin() + 518), colours);
    // The END_ACCESS report closed the access group that BEGIN_ACCESS opened.
    EXPECT_FALSE(keyboard_->InAccessGroup());
}

TEST_F(HidServLibraryTest, AttachAndDetachNotifyTheControlChannelWithTheCount) {
    OpenChannels();
    keyboard_->Detach();
    std::vector<Notification> changes = g_control.WaitFor(1);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].kind, kNotifyDeviceChange);
    EXPECT_EQ(changes[0].tag, kControlTag);
    EXPECT_EQ(changes[0].length_or_count, 0u);
    EXPECT_EQ(DeviceCount(), 0);
    // Send returns 0 while no keyboard is attached; the report is not accepted for later.
    EXPECT_EQ(Send(Command(CMD_READ_STATE, 44)), 0) << "nothing to send to";

    // A second detach produces no notification. The size check after WaitFor(2) proves this,
    // because the attach must be the second record.
    keyboard_->Detach();  // already detached: nothing
    keyboard_->Attach();
    changes = g_control.WaitFor(2);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].kind, kNotifyDeviceChange);
    EXPECT_EQ(changes[1].length_or_count, 1u);
    EXPECT_EQ(DeviceCount(), 1);
    ASSERT_TRUE(keyboard_->WaitUntilIdle(kLongWait));
    EXPECT_TRUE(g_event.All().empty()) << "presence is reported on the control channel only";
}

TEST_F(HidServLibraryTest, CablePulledMidTransferLeavesTheReportUnanswered) {
    OpenChannels();
    // The keyboard detaches after one report: the first read is answered, and the second is
    // accepted but is followed only by a device change with count 0.
    keyboard_->DetachAfterReports(1);
    ASSERT_EQ(Send(Command(CMD_READ_STATE, 44)), 1);
    ASSERT_EQ(Send(Command(CMD_READ_STATE, 44)), 1);
    const std::vector<Notification> received = g_control.WaitFor(2);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].kind, kNotifyData);
    EXPECT_EQ(received[1].kind, kNotifyDeviceChange);
    EXPECT_EQ(received[1].length_or_count, 0u);
    EXPECT_EQ(DeviceCount(), 0);
}

TEST_F(HidServLibraryTest, KeyboardEventsCarryTheirCode) {
    OpenChannels();
    // Switching the bank raises event 767, and a lighting change raises 1025. The two direct
    // events follow in the order they were sent.
    keyboard_->SwitchBank();
    keyboard_->ReportLightingChanged();
    keyboard_->SendEvent(6161);
    keyboard_->SendEvent(6160);
    const std::vector<Notification> events = g_event.WaitFor(4);
    ASSERT_EQ(events.size(), 4u);
    const uint16_t codes[] = {767, 1025, 6161, 6160};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(codes[i]);
        EXPECT_EQ(events[i].kind, kNotifyData);
        EXPECT_EQ(events[i].tag, kEventTag);
        EXPECT_EQ(events[i].code, codes[i]);
        // An event's bytes are 0x02 followed by the code low byte first. For example, 6161 =
        // 0x1811 gives {0x02, 0x11, 0x18}.
        EXPECT_EQ(events[i].data,
                  (Bytes{0x02, static_cast<uint8_t>(codes[i] & 0xFF), static_cast<uint8_t>(codes[i] >> 8)}));
    }
    // One switch from the factory bank 0 leaves bank 1.
    EXPECT_EQ(keyboard_->Bank(), 1);
    ASSERT_TRUE(keyboard_->WaitUntilIdle(kLongWait));
    EXPECT_TRUE(g_control.All().empty());

    keyboard_->Detach();
    keyboard_->SendEvent(6161);
    ASSERT_TRUE(keyboard_->WaitUntilIdle(kLongWait));
    EXPECT_EQ(g_event.All().size(), 4u) << "an unplugged keyboard sends no events";
}

TEST_F(HidServLibraryTest, StatusWordIsRecordedAndItsRequestEnded) {
    const Bytes bank_b = {0x05, 0x03};
    uint32_t unit = 0;
    // The status write takes effect before the call returns, so the status word is checked at once
    // with no wait.
    ASSERT_EQ(lib_.RequestStatusWrite(kStatusId.data(), RecordEvent, kStatusTag, bank_b.data(), 2,
                                      Check(kStatusId, RecordEvent, kStatusTag, bank_b), &unit),
              1);
    EXPECT_NE(unit, 0u);
    EXPECT_EQ(keyboard_->StatusWord(), (std::array<uint8_t, 2>{0x05, 0x03}));
    // The request's unit can be deleted once. A second delete of the same unit, or a delete of
    // unit 0, returns 0.
    EXPECT_EQ(lib_.DeleteRequestFromUnitId(unit), 1);
    EXPECT_EQ(lib_.DeleteRequestFromUnitId(unit), 0);
    EXPECT_EQ(lib_.DeleteRequestFromUnitId(0), 0);
}

TEST_F(HidServLibraryTest, EndedChannelReceivesNothingMore) {
    const uint32_t unit = OpenChannel(kControlId, RecordControl, kControlTag);
    // Once the channel is deleted, neither the later answer nor the detach notification reaches
    // the callback.
    ASSERT_EQ(lib_.DeleteRequestFromUnitId(unit), 1);
    ASSERT_EQ(Send(Command(CMD_READ_STATE, 44)), 1);
    keyboard_->Detach();
    ASSERT_TRUE(keyboard_->WaitUntilIdle(kLongWait));
    EXPECT_TRUE(g_control.All().empty());
}

// The program's callback may send the next report, or the status word, from
// inside the notification; the library must not hold a lock that those need.
std::atomic<int> g_chain_left{0};
// Atomics, because the library thread in the callback and the test thread both read and write
// these counters.
std::atomic<int> g_chain_answers{0};
// Device-change records are ignored. An event answer writes the status word, and each control
// answer sends another read until the budget runs out. Both calls happen inside the notification.
int SendNextFromCallback(const void* raw) {
    const auto& record = *static_cast<const NotificationRecord*>(raw);
    if (record.kind != kNotifyData) return 1;
    ++g_chain_answers;
    const Library& lib = TheLibrary();
    if (record.request->tag == kEventTag) {
        const Bytes status = {0x05, 0x03};
        lib.RequestStatusWrite(kStatusId.data(), nullptr, kStatusTag, status.data(), 2,
                               Check(kStatusId, nullptr, kStatusTag, status), nullptr);
    } else if (g_chain_left.fetch_sub(1) > 0) {
        const Bytes next = Command(CMD_READ_STATE, 44);
        lib.RequestWriteOne(kControlId.data(), nullptr, 0, next.data(), 64, Check(kControlId, nullptr, 0, next),
                            nullptr);
    }
    return 1;
}

TEST_F(HidServLibraryTest, CallbackMaySendTheNextReport) {
    OpenChannel(kControlId, SendNextFromCallback, kControlTag);
    OpenChannel(kEventId, SendNextFromCallback, kEventTag);
    g_chain_left = 20;
    g_chain_answers = 0;
    ASSERT_EQ(Send(Command(CMD_READ_STATE, 44)), 1);
    keyboard_->SwitchBank();
    // Each next report is queued before its callback returns, so the keyboard is idle only at the chain's
    // end.
    ASSERT_TRUE(keyboard_->WaitUntilIdle(kLongWait));
    // That gives the first report plus 20 chained ones, 21 in all. The 21 control answers plus the
    // bank-switch event give 22 notifications.
    EXPECT_EQ(keyboard_->ReportsReceived(), 21u);
    EXPECT_EQ(g_chain_answers.load(), 22);
    EXPECT_EQ(keyboard_->StatusWord(), (std::array<uint8_t, 2>{0x05, 0x03}));
}

TEST_F(HidServLibraryTest, AnswerWaitsForTheLatencyButTheSendDoesNot) {
    OpenChannels();
    keyboard_->SetLatency(50ms);
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_EQ(Send(Command(CMD_READ_STATE, 44)), 1);
    // Checked immediately after Send: with 50 ms of latency, no answer can be there yet.
    EXPECT_TRUE(g_control.All().empty()) << "the send returned before the answer";
    ASSERT_EQ(g_control.WaitFor(1).size(), 1u);
    // steady_clock is used because wall-clock changes cannot make the measured delay shorter or
    // longer.
    EXPECT_GE(std::chrono::steady_clock::now() - sent, 50ms);
}

TEST_F(HidServLibraryTest, FaultsSpoilTheNextAnswers) {
    OpenChannels();
    // Each counter spoils one answer. No-answer drops one entirely, so five reads yield four
    // notifications, and the fifth read's answer is the clean one.
    keyboard_->SetFaults({.no_answer = 1, .wrong_echo = 1, .busy = 1, .error = 1});
    for (int i = 0; i < 5; ++i) ASSERT_EQ(Send(Command(CMD_READ_STATE, 44)), 1);
    const std::vector<Notification> answers = g_control.WaitFor(4);
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_NE(answers[0].data[3], CMD_READ_STATE);
    EXPECT_EQ(answers[1].data[7], kStatusBusy);
    EXPECT_EQ(answers[2].data[7], kStatusError);
    EXPECT_EQ(answers[3].data[7], kStatusSuccess);
    // Each fault counter is used up once it has spoiled its answer.
    EXPECT_EQ(keyboard_->Faults(), sim::FaultCounters{});
}

TEST_F(HidServLibraryTest, UpdateModeAnswersNothingUntilReplugged) {
    OpenChannels();
    // A hand-built report with bytes 0, 3 and 4 set, which the tests after it show to put the
    // keyboard in update mode.
    Bytes enter(64, 0);
    enter[0] = 0x04;
    enter[3] = 0xEE;
    enter[4] = 0xEE;
    ASSERT_EQ(Send(enter), 1);
    ASSERT_EQ(Send(Command(CMD_READ_STATE, 44)), 1);
    ASSERT_TRUE(keyboard_->WaitUntilIdle(kLongWait));
    EXPECT_TRUE(keyboard_->InUpdateMode());
    // In update mode even the read that follows is accepted but never answered.
    EXPECT_TRUE(g_control.All().empty());

    keyboard_->Detach();
    keyboard_->Attach();
    // Replugging gives two device changes, the detach and then the attach. The read's answer is
    // therefore the third notification.
    ASSERT_EQ(g_control.WaitFor(2).size(), 2u);
    ASSERT_EQ(Send(Command(CMD_READ_STATE, 44)), 1);
    const std::vector<Notification> received = g_control.WaitFor(3);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[2].data[7], kStatusSuccess);
}

TEST_F(HidServLibraryTest, EndedLibraryRefusesCallsUntilInitAgain) {
    ASSERT_EQ(lib_.End(), 1);
    EXPECT_EQ(DeviceCount(), 0);
    EXPECT_EQ(Send(Command(CMD_READ_STATE, 44)), 0);
    EXPECT_EQ(lib_.Init(0), 1);
    // Init on a library that is already running returns 1 and keeps it, without starting a second
    // one.
    EXPECT_EQ(lib_.Init(0), 1) << "a second Init keeps the running library";
    EXPECT_EQ(DeviceCount(), 1);
}

using sim::testing::ReadText;
using sim::testing::TemporaryFolder;

TEST_F(HidServLibraryTest, StateFileIsLoadedAtInitAndSavedAtEnd) {
    TemporaryFolder folder;
    const fs::path path = folder.Path() / "keyboard.json";
    std::ofstream(path) << R"({"bank": 1, "present": false, "latency_ms": 3, "faults": {"busy": 2}})";
    setenv("QUOVEX_SIM_STATE", path.c_str(), 1);
    // End and Init again, because the state file is read only when Init starts the library.
    lib_.End();
    ASSERT_EQ(lib_.Init(0), 1);
    EXPECT_EQ(keyboard_->StatePath(), path.string());
    EXPECT_EQ(keyboard_->Bank(), 1);
    EXPECT_FALSE(keyboard_->IsPresent());
    // The file said the keyboard is not present, so the library counts no device.
    EXPECT_EQ(DeviceCount(), 0);
    EXPECT_EQ(keyboard_->Latency(), 3ms);
    EXPECT_EQ(keyboard_->Faults(), (sim::FaultCounters{.busy = 2}));

    // Latency and faults from the file are cleared so the writes below are answered at once and
    // cleanly.
    keyboard_->SetLatency(0ms);
    keyboard_->SetFaults({});
    // The channels first, so that the attach notification cannot come before them.
    OpenChannels();
    keyboard_->Attach();
    const Bytes chunk(56, 0xAB);
    for (const Bytes& report :
         {Command(CMD_BEGIN_ACCESS), Command(CMD_WRITE_KEYMAP, 56, 378, chunk), Command(CMD_END_ACCESS)}) {
        ASSERT_EQ(Send(report), 1);
    }
    // Four notifications: the attach and three answers.
    ASSERT_EQ(g_control.WaitFor(4).size(), 4u);
    // End writes the state file. The saved file shows the attach as present, the bank from the
    // file, and the written key map.
    ASSERT_EQ(lib_.End(), 1);

    const sim::LoadedState saved = sim::ParseStateText(ReadText(path));
    EXPECT_TRUE(saved.problems.empty());
    EXPECT_TRUE(saved.state.present);
    EXPECT_EQ(saved.state.bank, 1);
    EXPECT_EQ(Bytes(saved.state.memories.key_maps.begin() + 378, saved.state.memories.key_maps.begin() + 434), chunk);
    // A valid file is not renamed to the .bad copy.
    EXPECT_FALSE(fs::exists(folder.Path() / "keyboard.json.bad"));
}

TEST_F(HidServLibraryTest, CorruptStateFileGivesAnErrorAndFactoryValues) {
    TemporaryFolder folder;
    const fs::path path = folder.Path() / "keyboard.json";
    std::ofstream(path) << R"({"bank": 1, "lighting": "not hex"})";
    setenv("QUOVEX_SIM_STATE", path.c_str(), 1);
    lib_.End();
    ::testing::internal::CaptureStderr();
    const int started = lib_.Init(0);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(started, 1);
    // The error names the file, the field at fault, and the .bad copy it was moved to.
    EXPECT_THAT(errors, ::testing::HasSubstr(path.string()));
    EXPECT_THAT(errors, ::testing::HasSubstr("\"lighting\" is not hex"));
    EXPECT_THAT(errors, ::testing::HasSubstr("keyboard.json.bad"));
    // Bank 1 comes from the same file, so a valid field is still used while the bad field falls
    // back to its factory value.
    EXPECT_EQ(keyboard_->Bank(), 1);
    EXPECT_EQ(keyboard_->ReadMemory(Memory::kLighting)[0], 0x01) << "factory lighting";
    // The .bad copy holds the original text unchanged.
    EXPECT_EQ(ReadText(folder.Path() / "keyboard.json.bad"), R"({"bank": 1, "lighting": "not hex"})");
}

TEST_F(HidServLibraryTest, SaveStateWithoutAFileSaysSo) {
    std::string error;
    // SetUp unset QUOVEX_SIM_STATE, so there is no file to save to, and the error names that
    // variable.
    EXPECT_FALSE(keyboard_->SaveState(&error));
    EXPECT_THAT(error, ::testing::HasSubstr("QUOVEX_SIM_STATE"));
}

TEST_F(HidServLibraryTest, TraceHasOneLinePerReportAndEvent) {
    TemporaryFolder folder;
    const fs::path trace = folder.Path() / "trace.txt";
    setenv("QUOVEX_SIM_TRACE", trace.c_str(), 1);
    // Restart after setting the variable, because the trace is opened by the Init that Restart
    // runs after its End.
    Restart();
    OpenChannels();
    ASSERT_EQ(Send(Command(CMD_READ_STATE, 44)), 1);
    ASSERT_EQ(g_control.WaitFor(1).size(), 1u);
    keyboard_->SwitchBank();
    keyboard_->Detach();
    ASSERT_TRUE(keyboard_->WaitUntilIdle(kLongWait));
    // End before reading, so the trace holds every line written during the test.
    lib_.End();

    std::istringstream lines(ReadText(trace));
    std::vector<std::string> found;
    for (std::string line; std::getline(lines, line);) found.push_back(line);
    // A line is a direction mark followed by the 64 report bytes as 128 hex digits. Here that is
    // 10 fixed digits plus 118 zeros. 2c is 44, the length the read asked for.
    const std::regex received("> 042f00032c0{118}");
    // Bytes 1 and 2 of the answer may take any value. The rest must match the echo, and 112 more
    // digits make up the 128.
    const std::regex answered("< 04[0-9a-f]{4}032c000000[0-9a-f]{112}");
    ASSERT_GE(found.size(), 4u) << ReadText(trace);
    // Only the last four lines are compared, because lines from the earlier attach may come before
    // them.
    const std::vector<std::string> last(found.end() - 4, found.end());
    EXPECT_TRUE(std::regex_match(last[0], received)) << last[0];
    EXPECT_TRUE(std::regex_match(last[1], answered)) << last[1];
    EXPECT_EQ(last[2], "! event-767");
    EXPECT_EQ(last[3], "! detach");
}

TEST(HidServLibraryHidraw, InitSucceedsWithNoKeyboardAttached) {
    const Library& lib = TheLibrary();
    // No fixture runs here, so the test ends whatever library state an earlier test left before it
    // changes the device selection.
    lib.End();
    unsetenv("QUOVEX_DEVICE");
    ASSERT_EQ(lib.Init(0), 1);
    // Without the sim device, Init still succeeds but exposes no virtual keyboard, and no device
    // is counted.
    EXPECT_EQ(lib.SimControl(), nullptr);
    EXPECT_EQ(lib.RequestGetDeviceCount(kControlId.data(), nullptr, 0, Check(kControlId, nullptr, 0), nullptr), 0);
    EXPECT_EQ(lib.End(), 1);
}

// The state is saved when the process ends without End, as the program ends.
// The test runs itself again as the child that ends that way.
TEST(HidServLibraryExit, StateIsSavedWhenTheProcessEnds) {
    // The variable marks the child. The child never calls End, and std::exit runs the process's
    // exit handlers, where the library must save its state.
    if (std::getenv("QUOVEX_TEST_EXIT_CHILD") != nullptr) {
        const Library& lib = TheLibrary();
        // _Exit skips those handlers, so a failed Init cannot write a state file the parent might
        // mistake for a successful save.
        if (lib.Init(0) != 1) std::_Exit(2);
        sim::VirtualKeyboardControl* keyboard = lib.SimControl();
        keyboard->ResetToFactory();
        keyboard->SwitchBank();
        keyboard->WaitUntilIdle(kLongWait);
        std::exit(0);
    }
    TemporaryFolder folder;
    const fs::path path = folder.Path() / "keyboard.json";
    // The child gets only these three variables, so the state path and the device come from here
    // and not from the parent's environment.
    std::vector<std::string> environment = {"QUOVEX_TEST_EXIT_CHILD=1", "QUOVEX_DEVICE=sim",
                                            "QUOVEX_SIM_STATE=" + path.string()};
    std::vector<char*> envp;
    // The pointers point into the strings in environment, which stay alive until posix_spawn has
    // copied them.
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    // The filter makes the child run only this test, so it takes the child branch and nothing
    // else.
    std::string filter = "--gtest_filter=HidServLibraryExit.StateIsSavedWhenTheProcessEnds";
    // /proc/self/exe is the running test binary on Linux.
    std::string self = fs::read_symlink("/proc/self/exe").string();
    char* argv[] = {self.data(), filter.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child must exit normally with status 0. Status 2 would mean Init failed.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const sim::LoadedState saved = sim::LoadStateFile(path);
    EXPECT_TRUE(saved.problems.empty());
    // The child switched the bank once from factory, so a saved bank of 1 shows that the save
    // happened at exit.
    EXPECT_EQ(saved.state.bank, 1);
}

}  // namespace
}  // namespace quovex::hidserv
