// The fault matrix: every operation of the command set against every fault the
// virtual keyboard can inject, through libHidServ.so and the device link with
// short answer waits. Each cell checks the result code, that the operation
// ends within its time-outs, what a successful operation moved, and that the
// next operation of the same command (the one a stale answer would fool,
// since answers echo only the command code) gets its own answer.
//
// One test per operation, its faults as a table: ctest runs the operations
// in parallel, each process with its own virtual keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "core/device/command_set.h"
#include "core/device/device_link.h"
#include "core/device/state_block.h"
#include "support/byte_patterns.h"
#include "support/long_wait.h"
#include "support/virtual_keyboard.h"

namespace quovex {
namespace {

using namespace std::chrono_literals;
using sim::FaultCounters;
using sim::Memory;
using testing::VirtualKeyboard;

constexpr auto kAnswerWait = 50ms;
constexpr DeviceLinkTiming kTiming{kAnswerWait, 1ms};
// Past the link's time-out, but within the next try's wait.
constexpr uint32_t kLateByMs = 75;
using quovex::testing::kLongWait;

using Bytes = std::vector<uint8_t>;

using quovex::testing::Pattern;
using quovex::testing::Slice;

// What the matrix expects of a fault: the result of an operation that one
// fault of its kind hits on its first report.
enum class Fault {
    kNone,
    kNoAnswerOnce,
    kNoAnswerAlways,
    kWrongEchoOnce,
    kWrongEchoAlways,
    kBusyOnce,
    kBusyAlways,
    kErrorOnce,
    kErrorAlways,
    kLateOnce,
    kLateTwice,
    kCorruptWrite,
    kDetachMidTransfer,
    kReplug,
};

struct FaultCase {
    const char* name;
    Fault fault;
};

constexpr FaultCase kFaults[] = {
    {"none", Fault::kNone},
    {"one lost answer", Fault::kNoAnswerOnce},
    {"every answer lost", Fault::kNoAnswerAlways},
    {"one wrong echo", Fault::kWrongEchoOnce},
    {"every echo wrong", Fault::kWrongEchoAlways},
    {"one busy answer", Fault::kBusyOnce},
    {"every answer busy", Fault::kBusyAlways},
    {"one error answer", Fault::kErrorOnce},
    {"every answer an error", Fault::kErrorAlways},
    {"one answer late", Fault::kLateOnce},
    {"two answers late", Fault::kLateTwice},
    {"a write stored wrongly", Fault::kCorruptWrite},
    {"unplugged in the middle", Fault::kDetachMidTransfer},
    {"unplugged and plugged in again", Fault::kReplug},
};

FaultCounters CountersFor(Fault fault) {
    FaultCounters counters;
    counters.late_answer_delay_ms = kLateByMs;
    switch (fault) {
        case Fault::kNoAnswerOnce: counters.no_answer = 1; break;
        case Fault::kNoAnswerAlways: counters.no_answer = DeviceLink::kTries; break;
        case Fault::kWrongEchoOnce: counters.wrong_echo = 1; break;
        case Fault::kWrongEchoAlways: counters.wrong_echo = DeviceLink::kTries; break;
        case Fault::kBusyOnce: counters.busy = 1; break;
        case Fault::kBusyAlways: counters.busy = DeviceLink::kTries; break;
        case Fault::kErrorOnce: counters.error = 1; break;
        case Fault::kErrorAlways: counters.error = DeviceLink::kTries; break;
        case Fault::kLateOnce: counters.late_answer = 1; break;
        case Fault::kLateTwice: counters.late_answer = 2; break;
        case Fault::kCorruptWrite: counters.corrupt_write = 1; break;
        case Fault::kReplug: counters.replug = 1; break;
        case Fault::kNone:
        case Fault::kDetachMidTransfer: break;
    }
    return counters;
}

enum class Kind { kRead, kWrite, kBeginAccess, kEndAccess, kSend };

// One operation of the command set. `target` 0 is the operation the fault
// hits, 1 the same command on other bytes right after it.
struct Operation {
    const char* name;
    Kind kind;
    bool needs_access_group;
    size_t reports;  // exchanges the operation makes
    Memory memory;
    std::function<size_t(int target)> offset;  // where the target's bytes are in `memory`
    std::function<size_t(int target)> length;
    // Runs the operation; a read fills `read`, a write sends `write`.
    std::function<int(CommandSet&, int target, Bytes& read, const Bytes& write)> run;
};

KeyMapBytes AsKeyMap(const Bytes& bytes) {
    KeyMapBytes map{};
    std::copy_n(bytes.begin(), map.size(), map.begin());
    return map;
}

std::vector<Operation> Operations() {
    const auto fixed = [](size_t value) { return [value](int) { return value; }; };
    const auto two = [](size_t first, size_t second) {
        return [first, second](int target) { return target == 0 ? first : second; };
    };
    return {
        {"BeginAccess", Kind::kBeginAccess, false, 1, Memory::kState, fixed(0), fixed(0),
         [](CommandSet& set, int, Bytes&, const Bytes&) { return set.BeginAccess(); }},
        {"EndAccess", Kind::kEndAccess, true, 1, Memory::kState, fixed(0), fixed(0),
         [](CommandSet& set, int, Bytes&, const Bytes&) { return set.EndAccess(); }},
        {"ReadState", Kind::kRead, false, 1, Memory::kState, fixed(0), fixed(kStateBlockSize),
         [](CommandSet& set, int, Bytes& read, const Bytes&) {
             StateBlock state{};
             const int result = set.ReadState(state);
             read.assign(state.begin(), state.end());
             return result;
         }},
        {"WriteState", Kind::kWrite, false, 1, Memory::kState, fixed(0), fixed(kStateBlockSize),
         [](CommandSet& set, int, Bytes&, const Bytes& write) {
             StateBlock state{};
             std::copy_n(write.begin(), state.size(), state.begin());
             return set.WriteState(state);
         }},
        {"ReadLighting", Kind::kRead, false, 1, Memory::kLighting, two(0, 56), fixed(kChunkSize),
         [](CommandSet& set, int target, Bytes& read, const Bytes&) {
             LightingChunk chunk{};
             const int result = set.ReadLighting(42, target == 0 ? 0 : 56, chunk);
             read.assign(chunk.begin(), chunk.end());
             return result;
         }},
        {"WriteLighting", Kind::kWrite, true, 1, Memory::kLighting, two(0, 42), fixed(42),
         [](CommandSet& set, int target, Bytes&, const Bytes& write) {
             return set.WriteLighting(target == 0 ? 0 : 42, write);
         }},
        {"ReadKeyMap", Kind::kRead, false, 7, Memory::kKeyMaps, two(0, 2 * kKeyMapSize), fixed(kKeyMapSize),
         [](CommandSet& set, int target, Bytes& read, const Bytes&) {
             KeyMapBytes map{};
             const int result = set.ReadKeyMap(target == 0 ? 0 : 2, map);
             read.assign(map.begin(), map.end());
             return result;
         }},
        {"WriteKeyMap", Kind::kWrite, true, 7, Memory::kKeyMaps, two(kKeyMapSize, 2 * kKeyMapSize), fixed(kKeyMapSize),
         [](CommandSet& set, int target, Bytes&, const Bytes& write) {
             return set.WriteKeyMap(target == 0 ? 1 : 2, AsKeyMap(write));
         }},
        {"ReadDefaultKeyMap", Kind::kRead, false, 7, Memory::kDefaultKeyMap, fixed(0), fixed(kKeyMapSize),
         [](CommandSet& set, int, Bytes& read, const Bytes&) {
             KeyMapBytes map{};
             const int result = set.ReadDefaultKeyMap(map);
             read.assign(map.begin(), map.end());
             return result;
         }},
        // The follow-up reads and writes less, so that its first chunk's
        // bytes differ from the operation's last chunk's.
        {"ReadMacros", Kind::kRead, false, 2, Memory::kMacros, fixed(0), two(112, 56),
         [](CommandSet& set, int target, Bytes& read, const Bytes&) {
             read.assign(target == 0 ? 112 : 56, 0);
             return set.ReadMacros(read);
         }},
        {"WriteMacros", Kind::kWrite, true, 2, Memory::kMacros, fixed(0), two(112, 56),
         [](CommandSet& set, int, Bytes&, const Bytes& write) { return set.WriteMacros(write); }},
        {"ReadKeyColours", Kind::kRead, false, 1, Memory::kKeyColours, two(0, 515), fixed(kChunkSize),
         [](CommandSet& set, int target, Bytes& read, const Bytes&) {
             read.assign(kChunkSize, 0);
             return set.ReadKeyColours(target == 0 ? 0 : 515, read);
         }},
        {"WriteKeyColours", Kind::kWrite, true, 1, Memory::kKeyColours, two(3, 515), fixed(48),
         [](CommandSet& set, int target, Bytes&, const Bytes& write) {
             return set.WriteKeyColours(target == 0 ? 3 : 515, write);
         }},
        {"EnterUpdate", Kind::kSend, false, 1, Memory::kState, fixed(0), fixed(0),
         [](CommandSet& set, int, Bytes&, const Bytes&) { return set.EnterUpdate(); }},
    };
}

// The result the device link promises for `operation` under `fault`.
int ExpectedResult(const Operation& operation, Fault fault) {
    if (operation.kind == Kind::kSend) return 1;  // sent; nothing waits for an answer
    switch (fault) {
        case Fault::kNoAnswerAlways:
        case Fault::kWrongEchoAlways: return kResultNoAnswer;
        case Fault::kBusyAlways: return kResultKeyboardBusy;
        case Fault::kErrorAlways: return kResultKeyboardError;
        case Fault::kDetachMidTransfer: return kResultNoKeyboard;
        case Fault::kReplug:
            // Plugged in again, the keyboard has no open access group, and refuses block writes.
            return operation.kind == Kind::kWrite && operation.needs_access_group ? kResultKeyboardError : kResultDone;
        default: return kResultDone;
    }
}

class FaultMatrixTest : public ::testing::TestWithParam<size_t> {
protected:
    void SetUp() override {
        std::string error;
        keyboard_ = VirtualKeyboard::Get(&error);
        ASSERT_NE(keyboard_, nullptr) << error;
    }

    sim::VirtualKeyboardControl& Control() { return keyboard_->Control(); }

    // Memories whose every chunk differs from its neighbours, so that an
    // answer taken for the wrong report shows.
    void FillMemories() {
        const Memory memories[] = {Memory::kKeyMaps, Memory::kDefaultKeyMap, Memory::kMacros, Memory::kLighting,
                                   Memory::kKeyColours};
        uint8_t first = 1;
        for (const Memory memory : memories) {
            const size_t size = Control().ReadMemory(memory).size();
            ASSERT_TRUE(Control().WriteMemory(memory, 0, Pattern(size, first, 7)));
            first = static_cast<uint8_t>(first + 40);
        }
    }

    // Bytes a write sends to `target`: for the state block, the keyboard's own
    // with another current profile.
    Bytes WriteData(const Operation& operation, int target) {
        if (operation.memory == Memory::kState) {
            Bytes state = Control().ReadMemory(Memory::kState);
            state[kStateCurrentProfileOffset] = static_cast<uint8_t>(target + 1);
            return state;
        }
        return Pattern(operation.length(target), static_cast<uint8_t>(0xA0 + target * 0x20), 3);
    }

    Bytes KeyboardBytes(const Operation& operation, int target) {
        return Slice(Control().ReadMemory(operation.memory), operation.offset(target), operation.length(target));
    }

    // Checks that a successful run of `operation` on `target` did its work: a
    // read holds the keyboard's bytes, a write is in the keyboard's memory, an
    // access group is open or closed, the keyboard is in update mode.
    void ExpectDone(const Operation& operation, int target, const Bytes& read, const Bytes& written) {
        switch (operation.kind) {
            case Kind::kRead:
                EXPECT_EQ(read, KeyboardBytes(operation, target)) << "read bytes not the keyboard's";
                break;
            case Kind::kWrite:
                EXPECT_EQ(KeyboardBytes(operation, target), written) << "not in the keyboard when done";
                break;
            case Kind::kBeginAccess: EXPECT_TRUE(Control().InAccessGroup()); break;
            case Kind::kEndAccess: EXPECT_FALSE(Control().InAccessGroup()); break;
            case Kind::kSend:
                ASSERT_TRUE(Control().WaitUntilIdle(kLongWait));
                EXPECT_TRUE(Control().InUpdateMode());
                break;
        }
    }

    void RunCell(const Operation& operation, Fault fault) {
        keyboard_->Reset();
        FillMemories();
        DeviceLink link(keyboard_->Library(), kTiming);
        link.OpenChannels();
        CommandSet commands(link);
        if (operation.needs_access_group) {
            ASSERT_EQ(commands.BeginAccess(), kResultDone);
        }

        Control().SetFaults(CountersFor(fault));
        if (fault == Fault::kDetachMidTransfer) Control().DetachAfterReports(operation.reports / 2);

        Bytes read;
        const Bytes written = WriteData(operation, 0);
        const auto started = std::chrono::steady_clock::now();
        const int result = operation.run(commands, 0, read, written);
        const auto took = std::chrono::steady_clock::now() - started;

        const int expected = ExpectedResult(operation, fault);
        EXPECT_EQ(result, expected) << ResultMeaning(result);
        // Every report: three tries, then the wait for late answers, with room for a loaded machine.
        EXPECT_LT(took, operation.reports * (DeviceLink::kTries + 3) * kAnswerWait + 2s);
        // A stored-wrong write answers success: the read-back after a write catches it, not the link.
        // The update report is sent whatever the faults; unplugged, the keyboard never takes it.
        const bool checks_work =
            fault != Fault::kCorruptWrite && !(operation.kind == Kind::kSend && fault == Fault::kDetachMidTransfer);
        if (result == expected && expected == kResultDone && checks_work) ExpectDone(operation, 0, read, written);
        if (operation.kind == Kind::kSend) return;

        // The same command again at once, while the keyboard may still owe
        // answers: it must get its own.
        if (fault == Fault::kDetachMidTransfer) {
            Control().Attach();
            ASSERT_TRUE(Control().WaitUntilIdle(kLongWait));
        }
        if (operation.needs_access_group && !Control().InAccessGroup()) {
            ASSERT_EQ(commands.BeginAccess(), kResultDone);
        }
        Bytes next_read;
        const Bytes next_written = WriteData(operation, 1);
        ASSERT_EQ(operation.run(commands, 1, next_read, next_written), kResultDone) << "the next operation";
        ExpectDone(operation, 1, next_read, next_written);

        ASSERT_TRUE(Control().WaitUntilIdle(kLongWait));
        Control().DetachAfterReports(std::nullopt);
    }

    VirtualKeyboard* keyboard_ = nullptr;
};

TEST_P(FaultMatrixTest, EveryFaultEndsWithThePromisedResultAndNoStrayAnswer) {
    const Operation operation = Operations().at(GetParam());
    for (const FaultCase& fault : kFaults) {
        SCOPED_TRACE(std::string(operation.name) + ", " + fault.name);
        RunCell(operation, fault.fault);
    }
}

INSTANTIATE_TEST_SUITE_P(CommandSet, FaultMatrixTest, ::testing::Range<size_t>(0, Operations().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(Operations().at(info.param).name);
                         });

}  // namespace
}  // namespace quovex
