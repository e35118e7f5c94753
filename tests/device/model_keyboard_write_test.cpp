// The keyboard model against libHidServ.so running the virtual keyboard: the
// write copy reaches the keyboard's macro memory and key maps byte for byte
// inside one access group, a macro set too large for the keyboard is refused
// before anything is sent, and the current on-board profile is read and switched.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/device/command_set.h"
#include "core/device/device_link.h"
#include "core/device/state_block.h"
#include "core/keys/keyboard_writer.h"
#include "core/macros/macro_memory.h"
#include "core/model/assign_type.h"
#include "core/model/current_profile.h"
#include "support/link_timing.h"
#include "support/long_wait.h"
#include "support/recording_prompter.h"
#include "support/report_recorder.h"
#include "support/virtual_keyboard.h"

namespace quovex {
namespace {

using namespace std::chrono_literals;
using sim::Memory;
using test_support::RecordingPrompter;
using testing::kTestLinkTiming;
using testing::ReportRecorder;
using testing::SentReport;
using testing::VirtualKeyboard;

using quovex::testing::kLongWait;

// Builds a test macro: the id doubles as the repeat count, and action a has time 10 * a, key 0x010
// + a % 20 and a third field alternating 0 and 1; action_count ends at actions.
MacroRecord Macro(uint16_t id, std::u16string_view name, int actions) {
    MacroRecord macro{};
    macro.id = id;
    macro.repeat_count = static_cast<uint8_t>(id);
    SetMacroName(macro, name);
    for (int a = 0; a < actions; ++a) {
        macro.actions[macro.action_count++] = {static_cast<uint32_t>(10 * a), static_cast<KeyCode>(0x010 + a % 20),
                                               static_cast<uint16_t>(a % 2)};
    }
    return macro;
}

// Each test gets the virtual keyboard, reset, behind a ReportRecorder wrapper, so every report the
// link sends is recorded with its command code and whether the keyboard was in an access group;
// the write services bundle the command set with the fixture's context, prompter and text table.
class ModelKeyboardWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        keyboard = VirtualKeyboard::Get(&error);
        ASSERT_NE(keyboard, nullptr) << error;
        keyboard->Reset();
        library = ReportRecorder::Instance().Wrap(*keyboard);
        link = std::make_unique<DeviceLink>(*library, kTestLinkTiming);
        link->OpenChannels();
        commands = std::make_unique<CommandSet>(*link);
        services = std::make_unique<KeyboardWriteServices>(KeyboardWriteServices{*commands, context, prompter, texts});
        // Take empties the recorder, dropping the reports sent while the link was set up, so tests
        // see only their own.
        ReportRecorder::Instance().Take();
    }
    void TearDown() override {
        // A detach countdown that a test left unfinished is cleared before waiting for idle.
        if (keyboard != nullptr) keyboard->Control().DetachAfterReports(std::nullopt);
        if (keyboard != nullptr) keyboard->Control().WaitUntilIdle(kLongWait);
        services.reset();
        commands.reset();
        link.reset();
    }

    sim::VirtualKeyboardControl& Control() { return keyboard->Control(); }

    // Writes the profile and the macro memory units as two bytes starting at the current profile
    // offset of the state block, and gives the context the size in bytes: 8 units make 1024 bytes,
    // 1 unit makes 128.
    void SetKeyboardState(uint8_t profile, uint8_t macro_units) {
        const uint8_t bytes[] = {profile, macro_units};
        ASSERT_TRUE(Control().WriteMemory(Memory::kState, kStateCurrentProfileOffset, bytes));
        context.SetMacroMemorySize(macro_units * static_cast<int>(kMacroMemoryUnit));
    }

    // Two macros and an assignment of every kind spread over the three profiles.
    void FillWorkingProfile() {
        // Holds the working profile's lock while its macros and entries are replaced.
        auto lock = working.Lock();
        working.Macros() = {Macro(4, u"Fire", 6), Macro(2, u"Build", 3)};
        const auto set = [&](int profile, KeyCode key, uint16_t type, uint32_t value) {
            working.Entry(EntryIndex(profile, SlotFromKeyCode(key))) = KeyEntry{type, 0, value, 0, 0};
        };
        set(0, 0x01E, ASSIGN_KEY, 0x030);
        set(0, 0x001, ASSIGN_MACRO, 2);
        set(1, 0x11D, ASSIGN_MEDIA, 7);
        set(1, 0x03B, ASSIGN_FUNCTION, 4);
        set(1, 0x039, ASSIGN_MACRO, 4);
        set(2, 0x02A, ASSIGN_DISABLED, 0);
        set(2, 0x00F, ASSIGN_STOP_MACRO, 0);
        set(2, 0x010, ASSIGN_KEY, 0x15B);
    }

    std::vector<uint8_t> KeyMapOnKeyboard(int profile) {
        const auto maps = Control().ReadMemory(Memory::kKeyMaps);
        return {maps.begin() + profile * kKeyMapSize, maps.begin() + (profile + 1) * kKeyMapSize};
    }

    // The expected bytes come from encoding the working block with the same encoder, the macros
    // and the context's default key map.
    std::vector<uint8_t> EncodedKeyMap(int profile) {
        auto lock = working.Lock();
        const KeyMap map = EncodeKeyMap(working.Block(profile), working.Macros(), context.DefaultKeyMap());
        return {map.begin(), map.end()};
    }

    int MakeWriteCopyNow(bool all_profiles) {
        auto lock = working.Lock();  // callers hold the profile lock
        const int result = MakeWriteCopy(working, copy, all_profiles, *services);
        // Waits for the keyboard to go idle so that memory reads after the call see every report
        // it received.
        Control().WaitUntilIdle(kLongWait);
        return result;
    }

    VirtualKeyboard* keyboard = nullptr;
    std::unique_ptr<HidServLibrary> library;
    std::unique_ptr<DeviceLink> link;
    std::unique_ptr<CommandSet> commands;
    KeyboardContext context;
    RecordingPrompter prompter;
    TextTable texts;
    std::unique_ptr<KeyboardWriteServices> services;
    WorkingProfile working;
    WriteCopy copy;
};

// One CMD_BEGIN_ACCESS, the macro chunks, 7 chunks per key map, one CMD_END_ACCESS;
// every write sent while the keyboard was inside the group.
void ExpectOneAccessGroup(const std::vector<SentReport>& sent, size_t macro_chunks, size_t key_maps) {
    using CodeInGroup = std::pair<uint8_t, bool>;
    std::vector<CodeInGroup> expected = {{CMD_BEGIN_ACCESS, false}};
    expected.insert(expected.end(), macro_chunks, {CMD_WRITE_MACROS, true});
    expected.insert(expected.end(), key_maps * 7, {CMD_WRITE_KEYMAP, true});
    expected.push_back({CMD_END_ACCESS, true});
    std::vector<CodeInGroup> codes;
    for (const SentReport& report : sent) codes.emplace_back(report.code, report.in_access_group);
    EXPECT_EQ(codes, expected);
}

// Rounds up: a block one byte longer than a whole number of chunks needs one more chunk.
size_t Chunks(size_t bytes) { return (bytes + kChunkSize - 1) / kChunkSize; }

TEST_F(ModelKeyboardWriteTest, CurrentProfileKeyMapAndMacrosReachTheKeyboard) {
    SetKeyboardState(1, 8);  // profile 1, 1024 bytes of macro memory
    FillWorkingProfile();
    const auto factory_maps = Control().ReadMemory(Memory::kKeyMaps);

    // Only the current profile is written; 1 means the write succeeded.
    ASSERT_EQ(MakeWriteCopyNow(false), 1);

    // The second argument, true, keeps the macro names in the encoded block.
    const auto block = EncodeMacroMemory(copy.macros, true);
    const auto memory = Control().ReadMemory(Memory::kMacros);
    // The keyboard's macro memory is the 8 units of 128 bytes set above.
    ASSERT_EQ(memory.size(), 1024u);
    EXPECT_EQ(std::vector<uint8_t>(memory.begin(), memory.begin() + static_cast<std::ptrdiff_t>(block.size())), block);
    EXPECT_EQ(KeyMapOnKeyboard(1), EncodedKeyMap(1));
    // Key map 1 starts at byte 378 = kKeyMapSize; the write changed it, while maps 0 and 2 stay as
    // read before the write.
    EXPECT_NE(KeyMapOnKeyboard(1), std::vector<uint8_t>(factory_maps.begin() + 378, factory_maps.begin() + 756));
    EXPECT_EQ(KeyMapOnKeyboard(0), std::vector<uint8_t>(factory_maps.begin(), factory_maps.begin() + 378));
    EXPECT_EQ(KeyMapOnKeyboard(2), std::vector<uint8_t>(factory_maps.begin() + 756, factory_maps.end()));

    auto sent = ReportRecorder::Instance().Take();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().code, CMD_READ_STATE) << "the current profile is asked first";
    // With the state read removed, what remains must be exactly one access group.
    sent.erase(sent.begin());
    ExpectOneAccessGroup(sent, Chunks(block.size()), 1);
    EXPECT_FALSE(Control().InAccessGroup());
    // A write that fits raises no prompt.
    EXPECT_TRUE(prompter.Prompts().empty());
}

TEST_F(ModelKeyboardWriteTest, AllThreeKeyMapsInProfileOrder) {
    SetKeyboardState(0, 8);
    FillWorkingProfile();
    // Writing all profiles puts each of the three encoded key maps on the keyboard; the group
    // holds 3 * 7 key map chunks after the macro chunks.
    ASSERT_EQ(MakeWriteCopyNow(true), 1);
    for (int profile = 0; profile < 3; ++profile) {
        EXPECT_EQ(KeyMapOnKeyboard(profile), EncodedKeyMap(profile)) << "profile " << profile;
    }
    const auto block = EncodeMacroMemory(copy.macros, true);
    ExpectOneAccessGroup(ReportRecorder::Instance().Take(), Chunks(block.size()), 3);
}

TEST_F(ModelKeyboardWriteTest, MacroSetTooLargeForTheKeyboardWritesNothing) {
    SetKeyboardState(0, 1);  // 128 bytes
    FillWorkingProfile();
    // The 40-action macro alone needs 16 + 6 + 28 + 16 + 164 = 230 bytes without names, more than
    // the 128 available.
    working.Macros().push_back(Macro(7, u"Long", 40));  // 16 + 6 + 28 + 16 + 164 bytes without names
    const auto maps_before = Control().ReadMemory(Memory::kKeyMaps);
    const auto macros_before = Control().ReadMemory(Memory::kMacros);

    EXPECT_EQ(MakeWriteCopyNow(true), 0);
    EXPECT_EQ(prompter.Keys(), std::vector<std::string>{"EXTRA_MACRO_TOO_LONG"});
    EXPECT_EQ(prompter.Prompts()[0].text, texts.Text("EXTRA_MACRO_TOO_LONG"));
    // No report at all is sent, not even the state read.
    EXPECT_TRUE(ReportRecorder::Instance().Take().empty());
    EXPECT_EQ(Control().ReadMemory(Memory::kKeyMaps), maps_before);
    EXPECT_EQ(Control().ReadMemory(Memory::kMacros), macros_before);
}

TEST_F(ModelKeyboardWriteTest, MacrosTheKeyboardRefusesMakeTheWriteFailThoughTheKeyMapsLand) {
    SetKeyboardState(0, 8);
    FillWorkingProfile();
    working.Macros().push_back(Macro(7, u"Long", 40));
    // The keyboard holds less macro memory than it said: chunks past its 128 bytes are refused.
    const uint8_t one_unit[] = {1};
    // Only the keyboard's own unit count drops to 1; the context still holds 8 units, so the size
    // check passes and the refusal comes from the keyboard.
    ASSERT_TRUE(Control().WriteMemory(Memory::kState, kStateCurrentProfileOffset + 1, one_unit));

    EXPECT_EQ(MakeWriteCopyNow(false), 0) << "a refused macro memory is a failed write";
    // The key map still lands: the failure shows only in the result.
    EXPECT_EQ(KeyMapOnKeyboard(0), EncodedKeyMap(0));
}

TEST_F(ModelKeyboardWriteTest, NamesAreLeftOutWhenOnlyTheMacrosFit) {
    // With one 128-byte unit, 102 <= 128 < 222: the macros fit only without names, so they are
    // written without them and a prompt warns that space is tight.
    working.Macros() = {Macro(1, std::u16string(60, u'n'), 20)};  // N = 16 + 2 + 84 = 102, W = 222
    SetKeyboardState(0, 1);
    ASSERT_EQ(MakeWriteCopyNow(false), 1);
    const auto memory = Control().ReadMemory(Memory::kMacros);
    const auto block = EncodeMacroMemory(copy.macros, false);
    ASSERT_EQ(block.size(), 102u);
    EXPECT_EQ(std::vector<uint8_t>(memory.begin(), memory.begin() + 102), block);
    EXPECT_EQ(prompter.Keys(), std::vector<std::string>{"EXTRA_PROFILE_SPACE_TIGHT"});
}

TEST_F(ModelKeyboardWriteTest, UnknownCurrentProfileWritesNothing) {
    SetKeyboardState(7, 8);  // a profile number the keyboard cannot have
    FillWorkingProfile();
    const auto maps_before = Control().ReadMemory(Memory::kKeyMaps);
    EXPECT_EQ(MakeWriteCopyNow(false), 0);
    // Only the state read is sent; a profile of 7 leaves the cached profile unknown and nothing is
    // written.
    EXPECT_EQ(ReportRecorder::Instance().TakeCodes(), std::vector<uint8_t>{CMD_READ_STATE});
    EXPECT_EQ(context.CachedProfile(), kProfileUnknown);
    EXPECT_EQ(Control().ReadMemory(Memory::kKeyMaps), maps_before);
}

TEST_F(ModelKeyboardWriteTest, KeyboardUnpluggedDuringTheWriteIsAFailure) {
    SetKeyboardState(0, 8);
    FillWorkingProfile();
    Control().DetachAfterReports(3);  // begin access and two macro chunks, then the cable is pulled
    // The result is 0, and the keyboard stays absent after its third report.
    EXPECT_EQ(MakeWriteCopyNow(true), 0);
    EXPECT_FALSE(Control().IsPresent());
}

TEST_F(ModelKeyboardWriteTest, CurrentProfileIsReadOnceAndSwitched) {
    SetKeyboardState(2, 8);
    EXPECT_EQ(GetCurrentProfile(*commands, context), 2);
    // The second call answers from the cached profile without sending a report.
    EXPECT_EQ(GetCurrentProfile(*commands, context), 2);
    EXPECT_EQ(ReportRecorder::Instance().TakeCodes(), std::vector<uint8_t>{CMD_READ_STATE});

    const auto state_before = Control().ReadMemory(Memory::kState);
    // Setting reads the state block afresh and writes it back, even though the profile is cached.
    EXPECT_EQ(SetCurrentProfile(*commands, context, 0), kResultDone);
    EXPECT_EQ(context.CachedProfile(), 0);
    auto state = Control().ReadMemory(Memory::kState);
    EXPECT_EQ(state[kStateCurrentProfileOffset], 0);
    state[kStateCurrentProfileOffset] = state_before[kStateCurrentProfileOffset];
    EXPECT_EQ(state, state_before) << "every other byte of the state block is written back as read";
    EXPECT_EQ(ReportRecorder::Instance().TakeCodes(), (std::vector<uint8_t>{CMD_READ_STATE, CMD_WRITE_STATE}));

    // Profile 3 and kProfileUnknown are refused before anything is sent, and the cached 0 stays.
    EXPECT_EQ(SetCurrentProfile(*commands, context, 3), kResultBadProfile);
    EXPECT_EQ(SetCurrentProfile(*commands, context, kProfileUnknown), kResultBadProfile);
    EXPECT_TRUE(ReportRecorder::Instance().Take().empty());
    EXPECT_EQ(context.CachedProfile(), 0);
}

TEST_F(ModelKeyboardWriteTest, WithoutAnAnswerTheProfileStaysUnknownAndIsAskedAgain) {
    Control().Detach();
    ASSERT_TRUE(Control().WaitUntilIdle(kLongWait));
    // With no keyboard the profile is unknown, and unknown is not kept as an answer: after
    // reattaching, the next call reads 1.
    EXPECT_EQ(GetCurrentProfile(*commands, context), kProfileUnknown);
    EXPECT_EQ(GetCurrentProfile(*commands, context), kProfileUnknown);
    Control().Attach();
    ASSERT_TRUE(Control().WaitUntilIdle(kLongWait));
    SetKeyboardState(1, 8);
    EXPECT_EQ(GetCurrentProfile(*commands, context), 1);

    // The state block is read, then the cable is pulled before the write: the profile is unknown again.
    Control().DetachAfterReports(1);
    // DetachAfterReports(1) lets the state read through and loses the write, which fails and
    // clears the cached profile.
    EXPECT_NE(SetCurrentProfile(*commands, context, 2), kResultDone);
    EXPECT_EQ(context.CachedProfile(), kProfileUnknown);
}

}  // namespace
}  // namespace quovex
