// The JSON profile file: written, read and written again gives the same bytes;
// every byte of the binary profile layout survives a trip through it; and a
// file that is wrong anywhere is refused with its line and field.
#include <gtest/gtest.h>

#include <cstring>

#include "core/model/assign_type.h"
#include "core/model/key_layout.h"
#include "core/model/profile_file.h"
#include "core/profiles/profile_json.h"

namespace quovex {
namespace {

// Builds a MacroRecord whose repeat count is always 3, which the error cases below rely on when
// they look for "\"repeat\": 3". The actions are copied into the fixed array from its start, and
// action_count records how many of them are meaningful.
MacroRecord Macro(uint16_t id, std::u16string_view name, std::vector<MacroAction> actions) {
    MacroRecord record{};
    record.id = id;
    record.repeat_count = 3;
    SetMacroName(record, name);
    record.action_count = static_cast<uint16_t>(actions.size());
    std::copy(actions.begin(), actions.end(), record.actions.begin());
    return record;
}

// Finds the entry through the key code's slot within the given profile's block and overwrites only
// type and value. aux, light and every other field keep what the image already had.
void Assign(ProfileImage& image, int profile, KeyCode key, uint16_t type, uint32_t value) {
    KeyEntry& entry = image.entries[EntryIndex(profile, SlotFromKeyCode(key))];
    entry.type = type;
    entry.value = value;
}

// A configuration with every kind of assignment, strings, light flags,
// macros, lighting and presets, as the program builds them.
CompleteProfile RichProfile() {
    CompleteProfile profile;
    profile.contents.image = MakeDefaultImage(0);
    ProfileImage& image = *profile.contents.image;
    // Blocks 1 and 2 get G-key ids in aux for both banks, as a block read from the keyboard has
    // them. Without this they stay 0, which the default-image test below expects to see written as
    // "aux": 0.
    for (int p = 1; p < 3; ++p) {
        for (int j = 0; j < kGKeyCount; ++j) {
            image.entries[EntryIndex(p, GKeySlot(j, 0))].aux = static_cast<uint16_t>(kGKeyIdBankA + j);
            image.entries[EntryIndex(p, GKeySlot(j, 1))].aux = static_cast<uint16_t>(kGKeyIdBankB + j);
        }
    }
    Assign(image, 0, 0x03A, ASSIGN_KEY, 0x01D);                        // Caps Lock sends Ctrl
    Assign(image, 0, 0x045, ASSIGN_MACRO, 2);                          // Pause plays macro 2
    Assign(image, 1, 0x03B, ASSIGN_MEDIA, 6);                          // F1: volume up
    Assign(image, 1, 0x03C, ASSIGN_FUNCTION, 4);                       // F2: copy
    Assign(image, 2, 0x03D, ASSIGN_DISABLED, 0);                       // F3
    Assign(image, 2, 0x03E, ASSIGN_STOP_MACRO, 0);                     // F4
    Assign(image, 2, 0x03F, ASSIGN_PROGRAM, 0);                        // F5: a program
    Assign(image, 2, 0x040, ASSIGN_TEXT, 0);                           // F6: a text
    // F7 gets a program assignment but, unlike F5, no string in the table, so the file must carry
    // a program entry without a path.
    Assign(image, 2, 0x041, ASSIGN_PROGRAM, 0);                        // F7: a program whose path was lost
    Assign(image, 0, 0x036, ASSIGN_KEY, 0x136);                        // Right Shift sends the second Right Shift code
    // G keys are reached through GKeySlot(index, bank) rather than a key code, so index 2 of bank
    // 1 is the key the file names "G3 bank B".
    image.entries[EntryIndex(1, GKeySlot(2, 1))].type = ASSIGN_MACRO;  // G3 of bank B
    image.entries[EntryIndex(1, GKeySlot(2, 1))].value = 1;
    image.entries[EntryIndex(0, 0)].light = 1;   // A lit
    image.entries[EntryIndex(2, 40)].light = 1;  // Space lit
    // Strings are keyed by the same entry index as the assignment they belong to. The non-ASCII
    // characters here, and the newline and quotes in the next string, check that the writer
    // escapes them ("\\n", "\\\"") and that the reader turns them back.
    profile.contents.strings.Set(EntryIndex(2, SlotFromKeyCode(0x03F)), u"/usr/bin/gimp «Ω»");
    profile.contents.strings.Set(EntryIndex(2, SlotFromKeyCode(0x040)), u"line one\nline \"two\"");
    // The Copy macro (id 2) is pushed before id 1, and the error cases address it as macros[0].
    // For example, its second delay of 120 is "macros[0].actions[1].delay", so the list order
    // survives the file rather than being sorted by id.
    profile.contents.macros.push_back(Macro(
        2, u"Copy",
        {{30, 0x01D, kMacroPress}, {120, 0x02E, kMacroPress}, {0, 0x02E, kMacroRelease}, {0, 0x01D, kMacroRelease}}));
    profile.contents.macros.push_back(Macro(1, u"Volume «up»", {{10, 0x130, kMacroPress}, {0, 0x136, kMacroRelease}}));
    // Each profile's lighting block starts as a copy of the default block. Its mode then becomes 5
    // for profile 0, 6 for profile 1 and 20 for profile 2.
    LightingBlocks lighting{};
    for (int p = 0; p < 3; ++p) {
        std::memcpy(&lighting[p], kDefaultLightingBlock.data(), kDefaultLightingBlock.size());
        lighting[p].mode = static_cast<uint8_t>(p == 2 ? 20 : 5 + p);
        lighting[p].unknown35[0] = 0;
    }
    // With this byte changed, profile 1's effect colour is expected in the file as "FF8000", which
    // is the text the colour error case replaces.
    lighting[1].effect_colour[1] = 0x80;
    profile.lighting = lighting;
    std::array<ProfilePresets, 3> presets{};
    for (int p = 0; p < 3; ++p) {
        // selected runs 1 to 3, so profile 0 writes "\"selected\": 1", the text the wrong-type
        // case turns into a string.
        presets[p].selected = p + 1;
        for (int n = 0; n < kPresetsPerProfile; ++n) {
            PresetContents& preset = presets[p].presets[n];
            // Only preset 3 gets non-ASCII characters in its name, so that the preset names are
            // written and read with them.
            preset.name = "Preset " + std::to_string(n) + (n == 3 ? " «bleu»" : "");
            preset.tools = {n % 2, {0, 0, static_cast<uint8_t>(n)}, {static_cast<uint8_t>(p), 255, 0}};
            // Every key starts at kDefaultKeyColour. Each slot from PresetKeySlots is then set to
            // the colour (slot, n, 7), flagged when slot % 3 == 0. For Esc in preset 0 the colour
            // is 00 00 07 with the flag set, which is written as "000007 base".
            preset.keys.fill(kDefaultKeyColour);
            for (const PresetKeySlot& key : PresetKeySlots()) {
                preset.keys[key.slot] = {{static_cast<uint8_t>(key.slot), static_cast<uint8_t>(n), 7},
                                         key.slot % 3 == 0};
            }
        }
    }
    profile.presets = presets;
    return profile;
}

// Compares profiles through the binary working-file serialization. The image is copied into a new
// unique_ptr because Replace takes the contents by move, and the caller's contents must stay
// intact. Lighting and presets are not part of these bytes, so the tests compare them separately.
std::vector<uint8_t> BinaryBytes(const ProfileContents& contents) {
    WorkingProfile working;
    ProfileContents copy;
    copy.image = std::make_unique<ProfileImage>(*contents.image);
    copy.macros = contents.macros;
    copy.strings = contents.strings;
    working.Replace(std::move(copy));
    return SerializeWorkingProfile(working);
}

// A failed read records a test failure with the error text and returns an empty CompleteProfile.
// Callers must therefore check the image before they use it.
CompleteProfile ReadOrFail(const std::string& text) {
    ProfileJsonError error;
    auto profile = ReadProfileJson(text, TextTable(), &error);
    EXPECT_TRUE(profile.has_value()) << error.Text();
    return profile ? std::move(*profile) : CompleteProfile{};
}

TEST(ProfileJsonTest, WritingWhatWasReadGivesTheSameBytesAndTheSameConfiguration) {
    const TextTable texts;
    const CompleteProfile original = RichProfile();
    // The first text is later compared byte for byte with a second write of what was read back, so
    // any field the reader drops or changes makes the texts differ.
    const std::string text = WriteProfileJson(original, texts);
    const CompleteProfile read = ReadOrFail(text);
    ASSERT_TRUE(read.contents.image);
    EXPECT_EQ(WriteProfileJson(read, texts), text);
    EXPECT_EQ(BinaryBytes(read.contents), BinaryBytes(original.contents));
    ASSERT_TRUE(read.lighting && read.presets);
    // The lighting blocks are compared as raw memory over the whole array, so unnamed fields such
    // as unknown35 must survive too.
    EXPECT_EQ(std::memcmp(read.lighting->data(), original.lighting->data(), sizeof(LightingBlocks)), 0);
    EXPECT_TRUE(*read.presets == *original.presets);

    // What a person reads: names, not numbers, and nothing left over as raw bytes.
    for (const char* expected :
         {"\"Caps Lock\": {\"type\": \"key\", \"key\": \"Ctrl\"}", "\"Pause\": {\"type\": \"macro\", \"macro\": 2}",
          "\"G3 bank B\": {\"type\": \"macro\", \"macro\": 1}",
          "\"F5\": {\"type\": \"program\", \"program\": \"/usr/bin/gimp «Ω»\"}",
          "\"F6\": {\"type\": \"text\", \"text\": \"line one\\nline \\\"two\\\"\"}",
          "{\"key\": \"Ctrl\", \"state\": \"press\", \"delay\": 30}", "\"lit keys\": [\n        \"A\"\n      ]",
          "\"effect colour\": \"FF8000\"", "\"Esc\": \"000007 base\"", "\"direction\": \"second\""}) {
        // On a miss, the expected fragment and the first 3000 characters of the file are printed
        // for diagnosis.
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text.substr(0, 3000);
    }
    // Right Shift's second code has the name of the first: it is written as a code.
    EXPECT_NE(text.find("\"Right Shift\": {\"type\": \"key\", \"key\": \"0x136\"}"), std::string::npos);
    // The writer falls back to an "other entries" section only when something has no named field,
    // as the next test shows. Its absence here means every assignment in RichProfile was expressed
    // by name.
    EXPECT_EQ(text.find("other entries"), std::string::npos);
}

TEST(ProfileJsonTest, WhatNoNamedFieldSaysIsKeptByteForByte) {
    CompleteProfile profile = RichProfile();
    ProfileImage& image = *profile.contents.image;
    image.device[30] = 0x5A;                                                        // the device block
    image.entries[EntryIndex(0, 300)].aux = 7;                                      // an unused entry of a block
    image.entries[1600].value = 0xDEADBEEF;                                         // the fourth block
    image.entries[EntryIndex(1, 5)].light = 5;                                      // a light word other than 0 and 1
    image.entries[EntryIndex(1, 120)].light = 1;                                    // a light word past the 104 keys
    Assign(image, 1, 0x01E, ASSIGN_MEDIA, 30);                                      // A: a media index out of range
    Assign(image, 1, 0x030, 12, 1);                                                 // B: an unknown type
    image.entries[EntryIndex(1, SlotFromKeyCode(0x02E))].reserved_12 = 9;           // C
    Assign(image, 2, 0x041, ASSIGN_PROGRAM, 0x1234);                                // F7: a lost path's offset
    profile.contents.strings.Set(EntryIndex(0, SlotFromKeyCode(0x020)), u"stray");  // D: a string on a default key
    const std::string text = WriteProfileJson(profile, TextTable());
    // The odd values above force both fallback sections into the file. The read-back must still
    // rebuild exactly the binary bytes and write exactly the same text.
    EXPECT_NE(text.find("\"other entries\""), std::string::npos);
    EXPECT_NE(text.find("\"device block\""), std::string::npos);
    const CompleteProfile read = ReadOrFail(text);
    ASSERT_TRUE(read.contents.image);
    EXPECT_EQ(BinaryBytes(read.contents), BinaryBytes(profile.contents));
    EXPECT_EQ(WriteProfileJson(read, TextTable()), text);
}

TEST(ProfileJsonTest, ADefaultImageWithoutLightingOrPresetsKeepsItsGKeyIds) {
    CompleteProfile profile;
    profile.contents.image = MakeDefaultImage(0);
    const std::string text = WriteProfileJson(profile, TextTable());
    const CompleteProfile read = ReadOrFail(text);
    // Lighting and presets that were absent when written must read back as empty optionals, not as
    // defaults.
    EXPECT_FALSE(read.lighting.has_value());
    EXPECT_FALSE(read.presets.has_value());
    EXPECT_EQ(BinaryBytes(read.contents), BinaryBytes(profile.contents));
    // Blocks 1 and 2 of a default image carry no G-key ids, unlike a block read from the keyboard.
    EXPECT_NE(text.find("\"G9 bank B\": {\"type\": \"default\", \"aux\": 0}"), std::string::npos) << text;
    EXPECT_EQ(text.find("other entries"), std::string::npos) << text;
}

// A file that is wrong in one place: the line and field named, the reason given.
TEST(ProfileJsonTest, AWrongFileIsRefusedWithItsLineAndField) {
    const std::string good = WriteProfileJson(RichProfile(), TextTable());
    // Gives the 1-based line of the first occurrence of needle in the good text by counting the
    // newlines before it. Each replacement stays on that same line, so this is the line the error
    // must report.
    const auto line_of = [&](std::string_view needle) {
        const size_t at = good.find(needle);
        EXPECT_NE(at, std::string::npos) << needle;
        return 1 + static_cast<int>(std::count(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    };
    // Replaces only the first occurrence. If `from` is missing, the test fails and the good text
    // is returned unchanged.
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    const struct {
        std::string what;
        std::string text;
        int line;
        // The field is a dotted path with array indices, and names with spaces are quoted, as in
        // profiles[1].keys.F1.media. It is empty for syntax and truncation errors, which belong to
        // no field.
        std::string field;
        // The error message need only contain this text, so a case can check a reason such as
        // "from 0 to 17" without the whole sentence.
        std::string message;
        // clang-format off
    } cases[] = {
        {"unknown key name", replaced("\"Caps Lock\": {", "\"Caps Lok\": {"), line_of("\"Caps Lock\": {"),
         "profiles[0].keys.\"Caps Lok\"", "unknown key name 'Caps Lok'; closest: Caps Lock"},
        {"unknown target key", replaced("\"key\": \"Ctrl\"}", "\"key\": \"Ctrll\"}"), line_of("\"key\": \"Ctrl\"}"),
         "profiles[0].keys.\"Caps Lock\".key", "unknown key name 'Ctrll'"},
        {"unknown macro key", replaced("{\"key\": \"Ctrl\", \"state\"", "{\"key\": \"Crtl\", \"state\""),
         line_of("{\"key\": \"Ctrl\", \"state\""), "macros[0].actions[0].key", "unknown key name 'Crtl'"},
        {"repeat out of range", replaced("\"repeat\": 3", "\"repeat\": 256"), line_of("\"repeat\": 3"),
         "macros[0].repeat", "a whole number from 1 to 255 was expected"},
        {"brightness out of range", replaced("\"brightness\": 4", "\"brightness\": 5"), line_of("\"brightness\": 4"),
         "profiles[0].lighting.brightness", "a whole number from 0 to 4 was expected"},
        {"delay out of range", replaced("\"delay\": 120", "\"delay\": 40001"), line_of("\"delay\": 120"),
         "macros[0].actions[1].delay", "from 0 to 40000"},
        {"media index out of range", replaced("\"media\": 6", "\"media\": 18"), line_of("\"media\": 6"),
         "profiles[1].keys.F1.media", "from 0 to 17"},
        {"a colour that is not one", replaced("\"effect colour\": \"FF8000\"", "\"effect colour\": \"FF80\""),
         line_of("\"effect colour\": \"FF8000\""), "profiles[1].lighting.\"effect colour\"", "six hexadecimal digits"},
        {"wrong version", replaced("\"version\": 1", "\"version\": 2"), 3, "version", "version 2 is not known"},
        {"another keyboard", replaced("\"5004\"", "\"5005\""), 4, "device.product", "another keyboard"},
        {"unknown field", replaced("\"repeat\": 3", "\"repeats\": 3"), line_of("\"repeat\": 3"), "macros[0].repeats",
         "unknown field"},
        {"a string for a number", replaced("\"selected\": 1", "\"selected\": \"1\""), line_of("\"selected\": 1"),
         "profiles[0].presets.selected", "a whole number from 0 to 9"},
        {"duplicate macro id", replaced("\"id\": 1,", "\"id\": 2,"), line_of("\"id\": 1,"), "macros[1].id",
         "another macro has this id"},
        {"two profiles", replaced("\"profile\": 3", "\"profile\": 2"), line_of("\"profile\": 3"),
         "profiles[2].profile", "profile 3 was expected here"},
        {"wrong preset key colour", replaced("\"Esc\": \"000007 base\"", "\"Esc\": \"000007 bas\""),
         line_of("\"Esc\": \"000007 base\""), "profiles[0].presets.list[0].keys.Esc", "\"RRGGBB base\""},
        {"truncated", good.substr(0, good.size() / 2),
         1 + static_cast<int>(std::count(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2), '\n')),
         "", "the document ends inside"},
        {"syntax", replaced("\"repeat\": 3,", "\"repeat\": 3,,"), line_of("\"repeat\": 3,"), "",
         "a member name was expected"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileJsonError error;
        // Each broken text must be refused, and the error must then carry the line, field and
        // message checked below.
        EXPECT_FALSE(ReadProfileJson(c.text, TextTable(), &error).has_value());
        EXPECT_EQ(error.line, c.line) << error.Text();
        EXPECT_EQ(error.field, c.field) << error.Text();
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.Text();
    }
}

}  // namespace
}  // namespace quovex
