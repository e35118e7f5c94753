// quovexctl export FILE.json and import of a JSON profile file against the
// virtual keyboard: the whole configuration (keys, macros, lighting, colour
// presets) goes out and comes back byte for byte, the binary file keeps every
// byte through JSON, the changes are listed and confirmed, and a wrong file is
// refused with its line and field, changing nothing.
#include <gtest/gtest.h>

#include "cli/exit_status.h"
#include "cli_fixture.h"
#include "core/model/key_colour_table.h"

namespace quovex::cli::test {
namespace {

class CliJsonProfileTest : public CliFixture {
protected:
    // Joins key maps, macros, lighting and key colours in that order into one vector. The order
    // matters: the prefix comparison in the first test relies on key colours coming last.
    std::vector<uint8_t> KeyboardBytes() {
        auto bytes = Memory(sim::Memory::kKeyMaps);
        for (const sim::Memory memory : {sim::Memory::kMacros, sim::Memory::kLighting, sim::Memory::kKeyColours}) {
            const auto more = Memory(memory);
            bytes.insert(bytes.end(), more.begin(), more.end());
        }
        return bytes;
    }

    // The argument is the profile number minus one, so PresetFile(0) is on-board profile 1's
    // preset file under the documents root.
    std::filesystem::path PresetFile(int profile) const {
        return roots_.documents / "Gaming Keyboard" / ("UserDengColor_" + std::to_string(profile) + ".userd");
    }

    // The macro is added first because F1 names it. "apply --all" sends the three profiles' key
    // maps. Lighting and colour commands write to the keyboard at once, with no apply. Profile 1
    // is put in mode 20 before the paint because keys are painted only in that mode.
    void Configure() {
        RunOk({"macro", "add", "Copy", "+Ctrl", "+C:30", "-C", "-Ctrl"});
        RunOk({"key", "F1", "macro", "Copy", "--profile", "1"});
        RunOk({"key", "Caps Lock", "key", "Ctrl", "--profile", "2"});
        RunOk({"key", "G2", "function", "6", "--profile", "3", "--bank", "B"});
        RunOk({"apply", "--all"});
        RunOk({"lighting", "mode", "3", "--profile", "2"});
        RunOk({"lighting", "colour", "00FF80", "--profile", "2"});
        RunOk({"lighting", "mode", "20", "--profile", "1"});
        RunOk({"colours", "paint", "W", "A", "S", "D", "112233", "--profile", "1"});
    }
};

TEST_F(CliJsonProfileTest, ExportImportExportGivesTheSameBytesAndTheKeyboardBack) {
    Configure();
    const auto keyboard = KeyboardBytes();
    const std::filesystem::path first = folder_ / "mine.json";
    RunOk({"export", first.string()});
    const auto text = ReadBytes(first);
    const std::string json(text.begin(), text.end());
    // These finds pin the exact JSON spelling of a key assignment, the effect colour and a painted
    // key colour. Any change to spacing or field names in the exporter breaks them.
    EXPECT_NE(json.find("\"Caps Lock\": {\"type\": \"key\", \"key\": \"Ctrl\"}"), std::string::npos);
    EXPECT_NE(json.find("\"effect colour\": \"00FF80\""), std::string::npos);
    EXPECT_NE(json.find("\"W\": \"112233\""), std::string::npos);
    // The preset file is read before the reset, so its presence can be compared after the round
    // trip.
    const auto presets = ReadBytes(PresetFile(0));

    // Everything changed: keyboard, working file, preset files.
    keyboard_->Reset();
    std::filesystem::remove(WorkingFile());
    RunOk({"key", "F4", "disabled"});
    RunOk({"apply", "--all"});
    // Mode 20 again, since painting W on the next line is refused in any other mode.
    RunOk({"lighting", "mode", "20", "--profile", "1"});
    RunOk({"colours", "paint", "W", "445566", "--profile", "1"});
    ASSERT_NE(KeyboardBytes(), keyboard);

    // "--yes" answers the confirmation, so the import writes without a terminal.
    const Outcome imported = Run({"import", first.string(), "--yes"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.out.find("Macros: added Copy"), std::string::npos) << imported.out;
    // F4 is listed because the import sets it back from disabled, and the colours preset is listed
    // because W was repainted.
    EXPECT_NE(imported.out.find("Profile 1: keys F1, F4; colours preset 1"), std::string::npos) << imported.out;
    EXPECT_NE(imported.out.find("Profile 2: keys Caps Lock; lighting mode, multi colour, effect colour"),
              std::string::npos)
        << imported.out;
    // Key maps, macro memory, lighting and profile 1's key colours (the
    // profile painted; the import also sends the other profiles' selected
    // presets, which the keyboard had never received): say where they differ.
    const auto now = KeyboardBytes();
    ASSERT_EQ(now.size(), keyboard.size());
    // This keeps everything before the key colours plus one profile stride of them. For example,
    // with 1000 bytes in all, 300 of key colours and a stride of 100, 800 bytes are compared. The
    // other profiles' colours are left out because the import sends presets they never had.
    const size_t compared = now.size() - Memory(sim::Memory::kKeyColours).size() + kKeyColourProfileStride;
    const auto differs =
        std::mismatch(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(compared), keyboard.begin());
    // std::mismatch returns the end of the range when all bytes are equal. A distance other than
    // `compared` is therefore the offset of the first differing byte.
    EXPECT_EQ(differs.first - now.begin(), static_cast<std::ptrdiff_t>(compared)) << "first difference";

    const std::filesystem::path second = folder_ / "again.json";
    RunOk({"export", second.string()});
    // A second export of the imported state must give the first JSON text byte for byte, so export
    // has to be deterministic.
    EXPECT_EQ(ReadBytes(second), text);
    // Only whether the profile 1 preset file exists is compared, not its content.
    EXPECT_EQ(ReadBytes(PresetFile(0)).size() > 0, presets.size() > 0);
}

TEST_F(CliJsonProfileTest, ABinaryProfileFileKeepsEveryByteThroughJson) {
    Configure();
    const std::filesystem::path binary = folder_ / "mine.qvx";
    // The .qvx export is later compared byte for byte with the working file, so it holds the
    // working file's bytes.
    RunOk({"export", binary.string()});
    const std::filesystem::path json = folder_ / "mine.json";
    RunOk({"export", json.string()});

    keyboard_->Reset();
    std::filesystem::remove(WorkingFile());
    // This edit makes the working file differ from the export, so the checks at the end show the
    // import really overwrote it.
    RunOk({"key", "F4", "disabled"});
    // The format is told by the content: a JSON file named .qvx is still JSON.
    const std::filesystem::path disguised = folder_ / "disguised.qvx";
    std::filesystem::copy_file(json, disguised);
    RunOk({"import", disguised.string(), "--yes"});
    const std::filesystem::path again = folder_ / "again.qvx";
    RunOk({"export", again.string()});
    // Binary export, JSON export, JSON import and binary export again must give identical bytes,
    // so no byte is lost in the JSON form.
    EXPECT_EQ(ReadBytes(again), ReadBytes(binary));
    EXPECT_EQ(ReadBytes(WorkingFile()), ReadBytes(binary));
}

TEST_F(CliJsonProfileTest, AWrongFileOrANoIsRefusedAndChangesNothing) {
    Configure();
    const std::filesystem::path good = folder_ / "good.json";
    RunOk({"export", good.string()});
    // F4 is disabled and applied after the export, so the keyboard and working file now differ
    // from good.json. A successful import would change them, which is what the equality checks
    // below would catch.
    RunOk({"key", "F4", "disabled"});
    RunOk({"apply"});
    const auto bytes = ReadBytes(good);
    const std::string text(bytes.begin(), bytes.end());
    const auto working_file = ReadBytes(WorkingFile());
    const auto keyboard = KeyboardBytes();
    const auto presets = ReadBytes(PresetFile(0));

    // Replaces the first occurrence of `from` in the exported text. Each `from` must be present:
    // with std::string::npos as the position, replace throws std::out_of_range.
    const auto with = [&](std::string_view from, std::string_view to) {
        std::string changed = text;
        changed.replace(changed.find(from), from.size(), to);
        return changed;
    };
    const struct {
        std::string what;
        std::string text;
        std::string reason;
    } cases[] = {
        {"unknown key name", with("\"Caps Lock\": {", "\"Caps Lck\": {"),
         "field profiles[1].keys.\"Caps Lck\": unknown key name 'Caps Lck'; closest: Caps Lock"},
        {"out of range", with("\"speed\": 1", "\"speed\": 9"),
         "field profiles[0].lighting.speed: a whole number from 0 to 4 was expected"},
        {"wrong version", with("\"version\": 1", "\"version\": 7"), "line 3, field version: version 7 is not known"},
        {"truncated", text.substr(0, text.size() - 40), "the document ends inside"},
    };
    // In the reasons, profiles[] is zero-based, so profiles[1] is on-board profile 2, where Caps
    // Lock was mapped. The speed edit hits the first "speed": 1, which is profile 1's. The
    // truncated case drops the last 40 bytes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = folder_ / "wrong.json";
        WriteBytes(file, std::vector<uint8_t>(c.text.begin(), c.text.end()));
        const Outcome outcome = Run({"import", file.string(), "--yes"});
        EXPECT_EQ(outcome.status, kExitFileProblem);
        EXPECT_NE(outcome.err.find(c.reason), std::string::npos) << outcome.err;
        // Every refusal must name a line, even where the expected reason names only a field.
        EXPECT_NE(outcome.err.find("line "), std::string::npos) << outcome.err;
        // The whole error must be exactly one line.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        // After each refusal, the working file, the keyboard and the preset file must be exactly
        // as captured before.
        EXPECT_EQ(ReadBytes(WorkingFile()), working_file);
        EXPECT_EQ(KeyboardBytes(), keyboard);
        EXPECT_EQ(ReadBytes(PresetFile(0)), presets);
    }

    // A good file answered No (and without a terminal the answer is No).
    for (const std::optional<std::string>& answer : {std::optional<std::string>("n\n"), std::optional<std::string>()}) {
        // The first answer pipes "n" and the second gives no input at all. Both must decline in
        // the same way.
        const Outcome declined = Run({"import", good.string()}, answer);
        EXPECT_EQ(declined.status, kExitDeclined) << declined.err;
        // The change list is printed even when declined: importing would set F4 back from
        // disabled.
        EXPECT_NE(declined.out.find("Profile 1: keys F4"), std::string::npos) << declined.out;
        EXPECT_NE(declined.err.find("Write these changes to the keyboard and the profile files?"), std::string::npos);
        EXPECT_EQ(ReadBytes(WorkingFile()), working_file);
        EXPECT_EQ(KeyboardBytes(), keyboard);
    }
}

}  // namespace
}  // namespace quovex::cli::test
