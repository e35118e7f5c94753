// Every command against the fake HID service: fields, chunking, what is
// copied from the answers, and the result codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "core/device/command_set.h"
#include "core/device/device_link.h"
#include "support/fake_hidserv.h"
#include "support/link_timing.h"

namespace quovex {
namespace {

using namespace std::chrono_literals;
using testing::FakeHidServ;
using testing::FakeReply;
using testing::FakeStep;
using testing::kTestLinkTiming;
using testing::Report;

// The address travels little-endian in bytes 5 and 6 of each report.
uint16_t AddressOf(const Report& report) { return static_cast<uint16_t>(report[5] | report[6] << 8); }

// The answer's data byte i is the low byte of (request address + i), so a read
// shows which chunk each destination byte came from.
void AnswerWithAddressPattern(const Report& request, Report& answer) {
    // For a request at address 378, the answer's byte 8 is 0x7A, the low byte of 378, and byte 9
    // is 0x7B.
    for (size_t i = 0; i < 56; ++i) answer[8 + i] = static_cast<uint8_t>(AddressOf(request) + i);
}

// Members are built in declaration order, each from the one before it: the fake's entry points,
// the library over them, the link over the library and the commands over the link.
class CommandSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake.SetResponder(AnswerWithAddressPattern);
        // The link's channels are opened before any test sends a command.
        link.OpenChannels();
    }
    // This is checked after every test, so a test passes only if no call reached the fake with a
    // wrong identifier or check.
    void TearDown() override { EXPECT_EQ(fake.RefusedCalls(), 0) << "a call carried a wrong identifier or check"; }

    // Every report sent must carry its checksum, except the update command.
    void ExpectChecksums() {
        for (const Report& report : fake.Reports()) {
            // The checksum must sit little-endian in bytes 1 and 2 of each recorded report.
            EXPECT_EQ(report[1] | report[2] << 8, CommandChecksum(report));
        }
    }

    FakeHidServ fake;
    HidServLibrary library{fake.EntryPoints()};
    DeviceLink link{library, kTestLinkTiming};
    CommandSet commands{link};
};

// A profile's key map is 378 bytes, sent as six chunks of 56 and a last chunk of 42, at addresses
// starting from profile * 378. For profile 2, the last chunk goes to 756 + 336 = 1092.
TEST_F(CommandSetTest, KeyMapTransfersAreSevenReportsPerProfile) {
    for (unsigned profile = 0; profile < 3; ++profile) {
        SCOPED_TRACE(profile);
        KeyMapBytes map;
        std::iota(map.begin(), map.end(), uint8_t{1});
        // Reports of earlier profiles are still recorded, so only those after `before` belong to
        // this profile.
        const size_t before = fake.Reports().size();
        ASSERT_EQ(commands.WriteKeyMap(profile, map), kResultDone);
        KeyMapBytes read{};
        ASSERT_EQ(commands.ReadKeyMap(profile, read), kResultDone);

        const auto reports = fake.Reports();
        ASSERT_EQ(reports.size() - before, 14u);
        for (size_t k = 0; k < 7; ++k) {
            const Report& write = reports[before + k];
            const Report& read_request = reports[before + 7 + k];
            const uint8_t length = k < 6 ? 56 : 42;
            const uint16_t address = static_cast<uint16_t>(profile * 378 + k * 56);
            EXPECT_EQ(write[3], CMD_WRITE_KEYMAP);
            EXPECT_EQ(read_request[3], CMD_READ_KEYMAP);
            EXPECT_EQ(write[4], length);
            EXPECT_EQ(read_request[4], length);
            EXPECT_EQ(AddressOf(write), address);
            EXPECT_EQ(AddressOf(read_request), address);
            EXPECT_TRUE(std::equal(map.begin() + k * 56, map.begin() + k * 56 + length, write.begin() + 8));
        }
        // Each chunk's answer starts at its own address, so byte i reads as the low byte of
        // profile * 378 + i. For profile 1, byte 60 comes from the chunk at 434 and reads (434 +
        // 4) & 0xFF.
        for (size_t i = 0; i < read.size(); ++i) {
            ASSERT_EQ(read[i], static_cast<uint8_t>(profile * 378 + i)) << "byte " << i;
        }
    }
    ExpectChecksums();
}

// The default map belongs to no profile. Its seven chunks start at address 0, so the last one is
// at 6 * 56 = 336.
TEST_F(CommandSetTest, DefaultKeyMapIsReadFromAddressZero) {
    KeyMapBytes read{};
    ASSERT_EQ(commands.ReadDefaultKeyMap(read), kResultDone);
    const auto reports = fake.Reports();
    ASSERT_EQ(reports.size(), 7u);
    EXPECT_EQ(reports[0][3], CMD_READ_DEFAULT_KEYMAP);
    EXPECT_EQ(AddressOf(reports[6]), 336);
    EXPECT_EQ(reports[6][4], 42);
    EXPECT_EQ(read[377], static_cast<uint8_t>(377));
}

// Only profiles 0 to 2 are accepted. Any other, up to the largest unsigned value, is refused
// before a report is built.
TEST_F(CommandSetTest, ProfileOutOfRangeSendsNothing) {
    KeyMapBytes map{};
    for (unsigned profile : {3u, 4u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(profile);
        EXPECT_EQ(commands.WriteKeyMap(profile, map), kResultBadProfile);
        EXPECT_EQ(commands.ReadKeyMap(profile, map), kResultBadProfile);
    }
    EXPECT_TRUE(fake.Reports().empty());
}

// 57 bytes need two chunks: 56 bytes at address 0 and a single byte at address 56.
TEST_F(CommandSetTest, MacroTransfersAreCutIn56ByteChunks) {
    std::vector<uint8_t> block(57);
    std::iota(block.begin(), block.end(), uint8_t{0x10});
    ASSERT_EQ(commands.WriteMacros(block), kResultDone);
    std::vector<uint8_t> read(57);
    ASSERT_EQ(commands.ReadMacros(read), kResultDone);

    const auto reports = fake.Reports();
    ASSERT_EQ(reports.size(), 4u);
    const struct {
        uint8_t code, length;
        uint16_t address;
    } expected[] = {
        {CMD_WRITE_MACROS, 56, 0}, {CMD_WRITE_MACROS, 1, 56}, {CMD_READ_MACROS, 56, 0}, {CMD_READ_MACROS, 1, 56}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reports[i][3], expected[i].code);
        EXPECT_EQ(reports[i][4], expected[i].length);
        EXPECT_EQ(AddressOf(reports[i]), expected[i].address);
    }
    // The second chunk's only data byte is block[56], which is 0x10 + 56, and the rest of that
    // report stays zero.
    EXPECT_EQ(reports[1][8], 0x10 + 56);
    EXPECT_EQ(reports[1][9], 0) << "zero-filled after the last chunk's data";
    // The read's byte 56 came from the chunk at address 56, whose first answer byte is 56.
    EXPECT_EQ(read[56], 56);
    ExpectChecksums();

    // An empty block sends nothing and succeeds.
    EXPECT_EQ(commands.WriteMacros({}), kResultDone);
    EXPECT_EQ(commands.ReadMacros({}), kResultDone);
    EXPECT_EQ(fake.Reports().size(), 4u);
}

// Each exchange is tried up to three times. Two chunks succeed with one report each and the third
// uses three, which gives five reports and no further chunk.
TEST_F(CommandSetTest, FirstFailingChunkEndsTheCommand) {
    // Chunks 0 and 1 answer; chunk 2 gets an error three times.
    fake.Script({{}, {}, {FakeReply::kError}, {FakeReply::kError}, {FakeReply::kError}});
    KeyMapBytes read;
    read.fill(0xEE);
    EXPECT_EQ(commands.ReadKeyMap(1, read), kResultKeyboardError);
    EXPECT_EQ(fake.Reports().size(), 5u);
    // The chunk at address 378 answered first, so byte 0 holds the low byte of 378.
    EXPECT_EQ(read[0], static_cast<uint8_t>(378));
    EXPECT_EQ(read[111], static_cast<uint8_t>(378 + 111));
    EXPECT_EQ(read[112], 0xEE) << "the failed chunk and those after it stay as they were";
    EXPECT_EQ(read[377], 0xEE);
}

// The 44-byte state block is read in one report at address 0, and its data is taken from the
// answer's byte 8 onward.
TEST_F(CommandSetTest, StateBlockIsReadFromAnswerByteEight) {
    StateBlock state{};
    ASSERT_EQ(commands.ReadState(state), kResultDone);
    const Report request = fake.Reports().at(0);
    EXPECT_EQ(request[3], CMD_READ_STATE);
    EXPECT_EQ(request[4], 44);
    EXPECT_EQ(AddressOf(request), 0);
    EXPECT_EQ(request[1] | request[2] << 8, 0x002F);
    EXPECT_EQ(state[0], 0);
    EXPECT_EQ(state[43], 43);

    StateBlock written;
    std::iota(written.begin(), written.end(), uint8_t{0x40});
    ASSERT_EQ(commands.WriteState(written), kResultDone);
    const Report write = fake.Reports().at(1);
    EXPECT_EQ(write[3], CMD_WRITE_STATE);
    EXPECT_EQ(write[4], 44);
    EXPECT_TRUE(std::equal(written.begin(), written.end(), write.begin() + 8));
    // The byte after the 44 data bytes stays zero.
    EXPECT_EQ(write[8 + 44], 0);
}

// The request asks for 10 bytes at address 42, yet all 56 answer bytes are copied, so out[10]
// holds 42 + 10 = 52.
TEST_F(CommandSetTest, ReadLightingCopiesAllFiftySixBytes) {
    LightingChunk out{};
    ASSERT_EQ(commands.ReadLighting(10, 42, out), kResultDone);
    const Report request = fake.Reports().at(0);
    EXPECT_EQ(request[3], CMD_READ_LIGHTING);
    EXPECT_EQ(request[4], 10);
    EXPECT_EQ(AddressOf(request), 42);
    EXPECT_EQ(out[10], 52);
    EXPECT_EQ(out[55], 42 + 55);
}

// The lighting address 84 + 5 = 89 and the key-colour address 17 * 3 + 2 * 512 = 1075 go out as
// given.
TEST_F(CommandSetTest, SingleReportWritesCarryTheirFields) {
    const uint8_t colours[] = {0xFF, 0x80, 0x00};
    ASSERT_EQ(commands.WriteLighting(84 + 5, colours), kResultDone);
    ASSERT_EQ(commands.WriteKeyColours(17 * 3 + 2 * 512, colours), kResultDone);
    ASSERT_EQ(commands.BeginAccess(), kResultDone);
    ASSERT_EQ(commands.EndAccess(), kResultDone);

    const auto reports = fake.Reports();
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0][3], CMD_WRITE_LIGHTING);
    EXPECT_EQ(AddressOf(reports[0]), 89);
    EXPECT_EQ(reports[1][3], CMD_WRITE_KEY_COLOURS);
    EXPECT_EQ(AddressOf(reports[1]), 1075);
    for (int i : {0, 1}) {
        EXPECT_EQ(reports[i][4], 3);
        EXPECT_EQ(reports[i][8], 0xFF);
        EXPECT_EQ(reports[i][10], 0x00);
    }
    EXPECT_EQ(reports[2][3], CMD_BEGIN_ACCESS);
    EXPECT_EQ(reports[3][3], CMD_END_ACCESS);
    ExpectChecksums();
}

// 57 bytes exceed one report's 56 data bytes, and a macro block of 0x10001 bytes would need
// addresses past the 16-bit field. Both are refused without a report.
TEST_F(CommandSetTest, DataThatDoesNotFitSendsNothing) {
    const std::vector<uint8_t> too_long(57);
    EXPECT_EQ(commands.WriteLighting(0, too_long), kResultBadLength);
    EXPECT_EQ(commands.WriteKeyColours(0, too_long), kResultBadLength);
    std::vector<uint8_t> past_the_address_range(0x10001);
    EXPECT_EQ(commands.WriteMacros(past_the_address_range), kResultBadLength);
    EXPECT_EQ(commands.ReadMacros(past_the_address_range), kResultBadLength);
    EXPECT_TRUE(fake.Reports().empty());
}

// Each case scripts the fake's answers, the number of keyboards it reports and the result of the
// library's write, then expects one result code from ReadState.
TEST_F(CommandSetTest, ExchangeFailuresBecomeResultCodes) {
    const struct {
        const char* what;
        std::vector<FakeStep> steps;
        uint32_t keyboards;
        int write_result;
        int result;
        // clang-format off
    } cases[] = {
        {"three busy answers",
         {{FakeReply::kBusy}, {FakeReply::kBusy}, {FakeReply::kBusy}},
         1,
         1,
         kResultKeyboardBusy},
        {"three error answers",
         {{FakeReply::kError}, {FakeReply::kError}, {FakeReply::kError}},
         1,
         1,
         kResultKeyboardError},
        {"three lost answers",
         {{FakeReply::kSilent}, {FakeReply::kSilent}, {FakeReply::kSilent}},
         1,
         1,
         kResultNoAnswer},
        {"no keyboard", {}, 0, 1, kResultNoKeyboard},
        {"refused by the library", {}, 1, -5, kResultRefused},
        {"answer without its status byte", {{FakeReply::kAnswer, 0ms, 7}}, 1, 1, kResultShortAnswer},
        {"answer too short for the state block", {{FakeReply::kAnswer, 0ms, 51}}, 1, 1, kResultShortAnswer},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Script, device count and write result are all set again for each case, so no case
        // inherits the previous one's settings.
        fake.Script(c.steps);
        fake.SetDeviceCount(c.keyboards);
        fake.SetWriteResult(c.write_result);
        StateBlock state;
        state.fill(0xEE);
        // An answer of 51 bytes is too short because the 44-byte block taken from byte 8 needs 52
        // bytes.
        EXPECT_EQ(commands.ReadState(state), c.result);
        // The 0xEE fill makes any byte that a failed read wrote visible.
        EXPECT_TRUE(std::all_of(state.begin(), state.end(), [](uint8_t b) { return b == 0xEE; }))
            << "a failed read leaves the destination as it was";
    }
}

// FirstFailure keeps the first result other than kResultDone since the last ForgetFailures. Later
// results, good or bad, leave it unchanged.
TEST_F(CommandSetTest, FirstFailureIsKeptUntilForgotten) {
    EXPECT_EQ(commands.FirstFailure(), kResultDone);
    StateBlock state;
    fake.Script({{FakeReply::kBusy}, {FakeReply::kBusy}, {FakeReply::kBusy}});
    EXPECT_EQ(commands.ReadState(state), kResultKeyboardBusy);
    fake.Script({{FakeReply::kError}, {FakeReply::kError}, {FakeReply::kError}});
    EXPECT_EQ(commands.ReadState(state), kResultKeyboardError);
    // Once the script is used up, the fake answers normally again.
    EXPECT_EQ(commands.ReadState(state), kResultDone);
    EXPECT_EQ(commands.FirstFailure(), kResultKeyboardBusy) << "a later failure or success keeps the first";

    commands.ForgetFailures();
    EXPECT_EQ(commands.WriteKeyMap(3, KeyMapBytes{}), kResultBadProfile);
    EXPECT_EQ(commands.FirstFailure(), kResultBadProfile) << "refusals that send nothing count too";
}

// EnterUpdate builds its report without a checksum and sends it without asking for the device
// count or waiting for an answer. It therefore goes out even with no keyboard and a silent fake.
TEST_F(CommandSetTest, EnterUpdateGoesOutWithoutChecksumDeviceCheckOrWait) {
    fake.SetDeviceCount(0);
    fake.SetDefaultStep({FakeReply::kSilent});
    const int queries = fake.DeviceCountQueries();
    EXPECT_EQ(commands.EnterUpdate(), 1);

    const auto reports = fake.Reports();
    ASSERT_EQ(reports.size(), 1u);
    Report expected{};
    expected[0] = 0x04;
    expected[3] = 0xEE;
    expected[4] = 0xEE;
    EXPECT_EQ(reports[0], expected);
    // The unchanged query count shows that no device check was made.
    EXPECT_EQ(fake.DeviceCountQueries(), queries);

    fake.SetWriteResult(0);
    EXPECT_EQ(commands.EnterUpdate(), 0) << "the send's result is handed back as it is";
    fake.SetWriteResult(2);
    EXPECT_EQ(commands.EnterUpdate(), 2);
}

}  // namespace
}  // namespace quovex
