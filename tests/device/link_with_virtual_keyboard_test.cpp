// The command set and the device link against libHidServ.so running the
// virtual keyboard: what lands in the keyboard's memories, what comes back,
// faults driven through the keyboard's control API, events and presence.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/device/command_set.h"
#include "core/device/device_link.h"
#include "core/device/state_block.h"
#include "support/byte_patterns.h"
#include "support/link_timing.h"
#include "support/long_wait.h"
#include "support/recording_device_observer.h"
#include "support/virtual_keyboard.h"

namespace quovex {
namespace {

using namespace std::chrono_literals;
using sim::FaultCounters;
using sim::Memory;
using testing::kTestLinkTiming;
using testing::RecordingDeviceObserver;
using testing::VirtualKeyboard;

using quovex::testing::kLongWait;

using quovex::testing::Pattern;
using quovex::testing::Slice;

// Each test gets the virtual keyboard from Get, reset, plus a new DeviceLink over its library with
// the recording observer attached and channels open, and a CommandSet built on that link.
class LinkWithVirtualKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        keyboard = VirtualKeyboard::Get(&error);
        // An ASSERT in SetUp ends the test when no keyboard can be had; TearDown then finds
        // keyboard still null.
        ASSERT_NE(keyboard, nullptr) << error;
        keyboard->Reset();
        link = std::make_unique<DeviceLink>(keyboard->Library(), kTestLinkTiming);
        link->SetObserver(&observer);
        link->OpenChannels();
        commands = std::make_unique<CommandSet>(*link);
    }
    void TearDown() override {
        // Waiting for the keyboard to go idle lets reports still in flight finish before the link
        // goes; commands is reset before link because it was built from *link.
        if (keyboard != nullptr) keyboard->Control().WaitUntilIdle(kLongWait);
        commands.reset();
        link.reset();
    }

    sim::VirtualKeyboardControl& Control() { return keyboard->Control(); }

    VirtualKeyboard* keyboard = nullptr;
    RecordingDeviceObserver observer;
    std::unique_ptr<DeviceLink> link;
    std::unique_ptr<CommandSet> commands;
};

TEST_F(LinkWithVirtualKeyboardTest, KeyMapsLandAtTheirProfilesAddressesAndReadBack) {
    for (unsigned profile = 0; profile < 3; ++profile) {
        SCOPED_TRACE(profile);
        const std::vector<uint8_t> bytes = Pattern(kKeyMapSize, static_cast<uint8_t>(profile * 50));
        KeyMapBytes map;
        std::copy(bytes.begin(), bytes.end(), map.begin());
        ASSERT_EQ(commands->BeginAccess(), kResultDone);
        const uint64_t before = Control().ReportsReceived();
        ASSERT_EQ(commands->WriteKeyMap(profile, map), kResultDone);
        // Counting starts after BeginAccess, so only the write's reports count: 378 key map bytes
        // in 56-byte chunks take 7 reports.
        EXPECT_EQ(Control().ReportsReceived() - before, 7u);
        ASSERT_EQ(commands->EndAccess(), kResultDone);
        // Each profile's map lands at profile * kKeyMapSize in key map memory.
        EXPECT_EQ(Slice(Control().ReadMemory(Memory::kKeyMaps), profile * kKeyMapSize, kKeyMapSize), bytes);

        KeyMapBytes read{};
        ASSERT_EQ(commands->ReadKeyMap(profile, read), kResultDone);
        EXPECT_EQ(read, map);
    }
    KeyMapBytes map{};
    // Profiles run 0 to 2; 3 is refused with kResultBadProfile.
    EXPECT_EQ(commands->WriteKeyMap(3, map), kResultBadProfile);
}

TEST_F(LinkWithVirtualKeyboardTest, StateDefaultKeyMapAndLightingReadWhatTheKeyboardHolds) {
    StateBlock state{};
    ASSERT_EQ(commands->ReadState(state), kResultDone);
    EXPECT_EQ(std::vector<uint8_t>(state.begin(), state.end()), Control().ReadMemory(Memory::kState));

    KeyMapBytes default_map{};
    ASSERT_EQ(commands->ReadDefaultKeyMap(default_map), kResultDone);
    EXPECT_EQ(std::vector<uint8_t>(default_map.begin(), default_map.end()),
              Control().ReadMemory(Memory::kDefaultKeyMap));

    const std::vector<uint8_t> lighting = Pattern(128, 0x20);
    ASSERT_TRUE(Control().WriteMemory(Memory::kLighting, 0, lighting));
    LightingChunk chunk{};
    // Both arguments are 42; the answer must equal lighting bytes 42 through 97.
    ASSERT_EQ(commands->ReadLighting(42, 42, chunk), kResultDone);
    EXPECT_EQ(std::vector<uint8_t>(chunk.begin(), chunk.end()), Slice(lighting, 42, 56))
        << "all 56 bytes, whatever length was asked for";
}

TEST_F(LinkWithVirtualKeyboardTest, WritesLandInTheKeyboardsMemoriesWithinAnAccessGroup) {
    const std::vector<uint8_t> macros = Pattern(57, 0x40);
    ASSERT_EQ(commands->BeginAccess(), kResultDone);
    ASSERT_EQ(commands->WriteMacros(macros), kResultDone);
    const uint8_t colour[] = {0x11, 0x22, 0x33};
    // Addresses are passed as given: 5 * 3 + 512 = 527 in key colour memory and 2 * 42 + 5 = 89 in
    // lighting memory, where the checks below read them.
    ASSERT_EQ(commands->WriteKeyColours(5 * 3 + 1 * 512, colour), kResultDone);
    ASSERT_EQ(commands->WriteLighting(2 * 42 + 5, colour), kResultDone);
    ASSERT_EQ(commands->EndAccess(), kResultDone);

    const std::vector<uint8_t> macro_memory = Control().ReadMemory(Memory::kMacros);
    EXPECT_EQ(Slice(macro_memory, 0, 57), macros);
    EXPECT_EQ(macro_memory.at(57), 0) << "nothing past the block";
    EXPECT_EQ(Slice(Control().ReadMemory(Memory::kKeyColours), 5 * 3 + 512, 3),
              std::vector<uint8_t>(colour, colour + 3));
    EXPECT_EQ(Slice(Control().ReadMemory(Memory::kLighting), 89, 3), std::vector<uint8_t>(colour, colour + 3));
    // EndAccess took the keyboard out of the access group.
    EXPECT_FALSE(Control().InAccessGroup());

    // Outside an access group the keyboard refuses a block write.
    EXPECT_EQ(commands->WriteMacros(macros), kResultKeyboardError);

    StateBlock state{};
    ASSERT_EQ(commands->ReadState(state), kResultDone);
    state[kStateCurrentProfileOffset] = 2;
    // The whole state block read above is written back with only the current profile byte changed
    // to 2.
    ASSERT_EQ(commands->WriteState(state), kResultDone);
    EXPECT_EQ(Control().ReadMemory(Memory::kState).at(kStateCurrentProfileOffset), 2);
}

// Each row sets fault counters that the keyboard uses up one per report; a command sends at most 3
// reports, so one or two faults are retried away, while three give a result chosen by the fault
// kind, with wrong echoes and lost answers both ending as kResultNoAnswer.
TEST_F(LinkWithVirtualKeyboardTest, FaultsBecomeRetriesAndResultCodes) {
    const struct {
        const char* what;
        FaultCounters faults;
        int result;
        uint64_t reports;
        bool written;
    } cases[] = {
        {"a wrong echo is sent again", {.wrong_echo = 1}, kResultDone, 2, true},
        {"two busy answers are sent again", {.busy = 2}, kResultDone, 3, true},
        {"a lost answer is sent again", {.no_answer = 1}, kResultDone, 2, true},
        {"three busy answers", {.busy = 3}, kResultKeyboardBusy, 3, false},
        {"three error answers", {.error = 3}, kResultKeyboardError, 3, false},
        {"three wrong echoes", {.wrong_echo = 3}, kResultNoAnswer, 3, false},
        {"three lost answers", {.no_answer = 3}, kResultNoAnswer, 3, false},
    };
    const uint8_t colour[] = {0xAA, 0xBB, 0xCC};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        keyboard->Reset();
        // BeginAccess runs before the faults are set, so only the lighting write meets them.
        ASSERT_EQ(commands->BeginAccess(), kResultDone);
        Control().SetFaults(c.faults);
        const uint64_t before = Control().ReportsReceived();
        EXPECT_EQ(commands->WriteLighting(0, colour), c.result);
        // Waiting for idle lets every report that was sent reach the keyboard before they are
        // counted.
        ASSERT_TRUE(Control().WaitUntilIdle(kLongWait));
        EXPECT_EQ(Control().ReportsReceived() - before, c.reports);
        EXPECT_EQ(Slice(Control().ReadMemory(Memory::kLighting), 0, 3) == std::vector<uint8_t>(colour, colour + 3),
                  c.written);
        // Every fault must have been used, with none left over to hit the next case.
        EXPECT_EQ(Control().Faults(), FaultCounters{});
    }
}

TEST_F(LinkWithVirtualKeyboardTest, UnpluggedMidTransferEndsTheCommandAndLaterOnesFindNoKeyboard) {
    ASSERT_EQ(commands->BeginAccess(), kResultDone);
    // Only key map chunks are counted here, because BeginAccess was already sent.
    Control().DetachAfterReports(3);
    KeyMapBytes map;
    std::fill(map.begin(), map.end(), 0x5A);
    EXPECT_EQ(commands->WriteKeyMap(1, map), kResultNoKeyboard);
    ASSERT_TRUE(Control().WaitUntilIdle(kLongWait));
    const std::vector<uint8_t> written = Slice(Control().ReadMemory(Memory::kKeyMaps), kKeyMapSize, kKeyMapSize);
    EXPECT_TRUE(std::all_of(written.begin(), written.begin() + 3 * 56, [](uint8_t b) { return b == 0x5A; }))
        << "the chunks before the cable was pulled stay written";
    // The fourth chunk starts at byte 168 = 3 * 56 and does not land.
    EXPECT_NE(written[3 * 56], 0x5A);

    StateBlock state{};
    EXPECT_EQ(commands->ReadState(state), kResultNoKeyboard);
    const auto calls = observer.Calls();
    // The link told the observer that the keyboard count fell to 0.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "count 0"), calls.end());
}

TEST_F(LinkWithVirtualKeyboardTest, KeyboardEventsReachTheObserverAndTheBankReachesTheKeyboard) {
    // The link answers a bank event on the library's thread: the keyboard has
    // the new status word only some time after the event left it.
    const auto keyboard_status_becomes = [&](std::array<uint8_t, 2> word) {
        // Polls every 1 ms until the word matches or kLongWait passes, then still waits for the
        // keyboard to go idle.
        const auto deadline = std::chrono::steady_clock::now() + kLongWait;
        while (Control().StatusWord() != word) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(1ms);
        }
        return Control().WaitUntilIdle(kLongWait);
    };
    Control().SwitchBank();
    EXPECT_TRUE(keyboard_status_becomes({0x05, 0x03}));
    // The link keeps the bank from the event: 1 after the first switch.
    EXPECT_EQ(link->Bank(), 1);
    Control().SwitchBank();
    EXPECT_TRUE(keyboard_status_becomes({0x05, 0x02})) << "the bank reaches the keyboard before it is unplugged";
    Control().ReportLightingChanged();
    Control().SendEvent(6161);
    Control().SendEvent(6146);
    Control().SendEvent(6160);
    // Detach and Attach show up as the observer calls count 0 and count 1.
    Control().Detach();
    Control().Attach();
    ASSERT_TRUE(Control().WaitUntilIdle(kLongWait));
    // After reattaching, the keyboard still holds the status word it was given for bank 0.
    EXPECT_EQ(Control().StatusWord(), (std::array<uint8_t, 2>{0x05, 0x02}));
    // Event 6146 leads to no observer call; only 6161 and 6160 appear as tray calls, in the order
    // they were sent.
    EXPECT_EQ(observer.Calls(), (std::vector<std::string>{"bank 1", "bank 0", "lighting", "tray 6161", "tray 6160",
                                                          "count 0", "count 1"}));
}

TEST_F(LinkWithVirtualKeyboardTest, EnterUpdatePutsTheKeyboardInUpdateMode) {
    EXPECT_EQ(commands->EnterUpdate(), 1);
    ASSERT_TRUE(Control().WaitUntilIdle(kLongWait));
    EXPECT_TRUE(Control().InUpdateMode());
}

TEST_F(LinkWithVirtualKeyboardTest, TwoThreadsReadingAtOnceEachGetTheirOwnKeyMap) {
    // A 1 ms latency on each report makes the two threads' reads more likely to overlap.
    Control().SetLatency(1ms);
    const std::vector<uint8_t> maps = Pattern(3 * kKeyMapSize, 7);
    ASSERT_TRUE(Control().WriteMemory(Memory::kKeyMaps, 0, maps));
    // Each thread counts, in its own counter, every read that fails or returns bytes other than
    // its profile's slice, so answers swapped between threads show up as a nonzero count.
    auto read_repeatedly = [&](unsigned profile, int* wrong) {
        for (int round = 0; round < 5; ++round) {
            KeyMapBytes read{};
            if (commands->ReadKeyMap(profile, read) != kResultDone ||
                std::vector<uint8_t>(read.begin(), read.end()) != Slice(maps, profile * kKeyMapSize, kKeyMapSize)) {
                ++*wrong;
            }
        }
    };
    int wrong_0 = 0, wrong_2 = 0;
    std::thread first(read_repeatedly, 0u, &wrong_0);
    std::thread second(read_repeatedly, 2u, &wrong_2);
    first.join();
    second.join();
    EXPECT_EQ(wrong_0, 0);
    EXPECT_EQ(wrong_2, 0);
}

}  // namespace
}  // namespace quovex
