// CIniFile: the reading rules every INI reader relies on, write-through that
// keeps the rest of the file, and the encodings and line ends of real files.
#include "core/base/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include "support/file_size_limit.h"
#include "support/temporary_folder.h"

namespace quovex {
namespace {

using test_support::FileSizeLimit;
using test_support::ReadBytes;
using test_support::ReadFileText;
using test_support::TemporaryFolder;
using test_support::WriteBytes;
using test_support::WriteText;

// Each test gets its own fixture object, so every test has its own folder and path. The members
// are initialized in declaration order, so `folder` must stay declared before `path`, which is
// built from it.
class IniFileTest : public ::testing::Test {
protected:
    TemporaryFolder folder;
    std::filesystem::path path = folder / "settings.ini";
};

// The file mixes CRLF line ends, a key before any section, padded and quoted values, a line
// without '=', a duplicate key, and a section name repeated in another case. The table records
// which value GetString returns for each.
TEST_F(IniFileTest, ReadingRules) {
    WriteText(path,
              "; comment line\r\n"
              "orphan=before any section\r\n"
              "[Keycolor]\r\n"
              "  DengCheck =  1  \r\n"
              "Empty=\r\n"
              "Quoted=\" padded \"\r\n"
              "Single='x'\r\n"
              "NoEquals\r\n"
              "dup=first\r\n"
              "dup=second\r\n"
              "[Other]\r\n"
              "DengCheck=other\r\n"
              "[KEYCOLOR]\r\n"
              "Later=from the second section of the same name\r\n");
    // Reads go through a const object, so GetString and GetInt must be callable on a const
    // CIniFile.
    const CIniFile ini(path);
    struct Case {
        std::string_view section, key, expected;
    };
    // Section and key lookups ignore case. Keys from "[Keycolor]" and the later "[KEYCOLOR]" are
    // found under one name, which is how Later is reached. "orphan" sits before any section, so
    // not even the empty section name finds it.
    const Case cases[] = {
        {"KEYCOLOR", "dengcheck", "1"},       // case-insensitive, blanks trimmed
        {"keycolor", "Empty", ""},            // present but empty: empty, not the default
        {"KEYCOLOR", "Missing", "default"},   // missing key: the default
        {"Nowhere", "DengCheck", "default"},  // missing section
        {"KEYCOLOR", "Quoted", " padded "},   // one pair of quotes removed
        {"KEYCOLOR", "Single", "x"},
        {"KEYCOLOR", "NoEquals", "default"},
        {"KEYCOLOR", "dup", "first"},  // the first one wins
        {"KEYCOLOR", "Later", "from the second section of the same name"},
        {"", "orphan", "default"},
    };
    for (const Case& c : cases) {
        // All cases share one EXPECT_EQ, so the trace labels a failure with its section and key.
        SCOPED_TRACE(std::string(c.section) + "/" + std::string(c.key));
        EXPECT_EQ(ini.GetString(c.section, c.key, "default"), c.expected);
    }
    // GetInt parses the trimmed value "1". A missing key gives back the fallback 7.
    EXPECT_EQ(ini.GetInt("KEYCOLOR", "DengCheck", 7), 1);
    EXPECT_EQ(ini.GetInt("KEYCOLOR", "Missing", 7), 7);
}

// The cut applies to stored values and to the default alike. A 3000-character value shrinks to
// kIniValueMaxCharacters, or to the optional last argument (259), and the default "abcdef" with
// limit 3 comes back as "abc".
TEST_F(IniFileTest, ValuesAreCutToTheReadersLimit) {
    WriteText(path, "[S]\nlong=" + std::string(3000, 'a') + "\n");
    const CIniFile ini(path);
    EXPECT_EQ(ini.GetString("S", "long", "").size(), kIniValueMaxCharacters);
    EXPECT_EQ(ini.GetString("S", "long", "", 259).size(), 259u);
    EXPECT_EQ(ini.GetString("S", "missing", "abcdef", 3), "abc");
    // Characters, not bytes: a cut never splits one.
    WriteText(path, "[S]\nchinese=请选择正确的更新文件\n");
    // This reads through the same object that was made before the rewrite, so it sees the file as
    // it is now. The limit 4 keeps four whole characters, each several UTF-8 bytes long.
    EXPECT_EQ(ini.GetString("S", "chinese", "", 4), "请选择正");
}

// With no file, reads return the default. The first write creates the file with LF line ends and
// no byte order mark.
TEST_F(IniFileTest, MissingFileGivesDefaultsAndWriteCreatesIt) {
    CIniFile ini(path);
    EXPECT_EQ(ini.GetString("KEYCOLOR", "DengCheck", "0"), "0");
    ASSERT_TRUE(ini.WriteString("KEYCOLOR", "DengCheck", "1"));
    EXPECT_EQ(ReadFileText(path), "[KEYCOLOR]\nDengCheck=1\n");
    // A new CIniFile on the same path reads the written value back, so the value reached the disk.
    EXPECT_EQ(CIniFile(path).GetString("KEYCOLOR", "DengCheck", "0"), "1");
}

TEST_F(IniFileTest, WriteKeepsOrderCommentsAndLineEnds) {
    WriteText(path,
              "; presets\r\n"
              "[PRESENTMODE]\r\n"
              "mode=0\r\n"
              "\r\n"
              "[MODENAME]\r\n"
              "0=First ; not a comment\r\n"
              "\r\n"
              "[Mode0]\r\n"
              "tool=0");  // last line without a line end
    CIniFile ini(path);
    // The key is matched whatever its case, and the rewritten line spells it as in the call:
    // "mode=0" becomes "MODE=3".
    ASSERT_TRUE(ini.WriteString("presentmode", "MODE", "3"));  // existing key, other case
    // A new key goes after the last key of its section, before the blank line that separates it
    // from the next section.
    ASSERT_TRUE(ini.WriteString("MODENAME", "1", "Second"));   // new key in an existing section
    // A new section goes at the end of the file. The unterminated last line gets a line end first,
    // and new lines use the file's CRLF.
    ASSERT_TRUE(ini.WriteString("Mode1", "tool", "1"));        // new section
    EXPECT_EQ(ReadFileText(path),
              "; presets\r\n"
              "[PRESENTMODE]\r\n"
              "MODE=3\r\n"
              "\r\n"
              "[MODENAME]\r\n"
              "0=First ; not a comment\r\n"
              "1=Second\r\n"
              "\r\n"
              "[Mode0]\r\n"
              "tool=0\r\n"
              "[Mode1]\r\n"
              "tool=1\r\n");
}

// Values that reading would otherwise change (outer blanks, outer quotes, '=', ';', non-ASCII)
// must read back exactly through a fresh CIniFile after each write.
TEST_F(IniFileTest, ValuesReadBackAsWrittenAndUnsafeWritesAreRefused) {
    CIniFile ini(path);
    for (std::string_view value : {" padded ", "\"quoted\"", "", "a=b;c", "請"}) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(ini.WriteString("S", "k", value));
        EXPECT_EQ(CIniFile(path).GetString("S", "k", "default"), value);
    }
    // Each refused write below must leave the file byte for byte as it is now.
    const std::string before = ReadFileText(path);
    // A line break would let a value write keys of its own; names that cannot be read back are refused.
    EXPECT_FALSE(ini.WriteString("S", "k", "1\n[Other]\nkey=evil"));
    // A lone carriage return is refused the same way as a line feed.
    EXPECT_FALSE(ini.WriteString("S", "k", "1\r2"));
    EXPECT_FALSE(ini.WriteString("S]", "k", "1"));
    EXPECT_FALSE(ini.WriteString("S", "k=1", "1"));
    // A key starting with ';' would make its line read as a comment, like the first line of
    // ReadingRules.
    EXPECT_FALSE(ini.WriteString("S", ";k", "1"));
    // Keys are trimmed on reading, so a key with a leading blank could never be found as written.
    EXPECT_FALSE(ini.WriteString("S", " k", "1"));
    // Keys outside any section are not read (see "orphan" in ReadingRules), so an empty section
    // name is refused.
    EXPECT_FALSE(ini.WriteString("", "k", "1"));
    EXPECT_FALSE(ini.WriteString("S\xFF", "k", "1"));
    // None of the refused writes touched the file.
    EXPECT_EQ(ReadFileText(path), before);
}

// WriteStrings applies all its pairs in one update or none of them. One bad key ("6=5") stops the
// valid "64" as well.
TEST_F(IniFileTest, SeveralKeysAreWrittenTogetherOrNotAtAll) {
    CIniFile ini(path);
    const CIniFile::KeyValue fill[] = {{"64", "1,2,3,1"}, {"65", "1,2,3,1"}};
    ASSERT_TRUE(ini.WriteStrings("Mode1", fill));
    EXPECT_EQ(ReadFileText(path), "[Mode1]\n64=1,2,3,1\n65=1,2,3,1\n");

    const CIniFile::KeyValue half_bad[] = {{"64", "9,9,9,1"}, {"6=5", "9,9,9,1"}};
    EXPECT_FALSE(ini.WriteStrings("Mode1", half_bad));
    EXPECT_EQ(ReadFileText(path), "[Mode1]\n64=1,2,3,1\n65=1,2,3,1\n");
    // The reader also still sees the old value, not the half-applied batch.
    EXPECT_EQ(ini.GetString("Mode1", "64", ""), "1,2,3,1");
}

// The bytes are built by hand: the FF FE order mark, then each UTF-16 code unit. The value comes
// back from GetString as UTF-8.
TEST_F(IniFileTest, Utf16LittleEndianFileIsReadAndWrittenBackInItsEncoding) {
    const std::u16string text = u"[ENGINSH]\r\nMAIN_CAPTION=Réglages\r\n";
    std::vector<uint8_t> bytes = {0xFF, 0xFE};
    // Each code unit is stored low byte first, which is little-endian order.
    for (char16_t unit : text) bytes.push_back(uint8_t(unit & 0xFF)), bytes.push_back(uint8_t(unit >> 8));
    WriteBytes(path, bytes);
    CIniFile ini(path);
    EXPECT_EQ(ini.GetString("enginsh", "main_caption", ""), "Réglages");

    // After the write the file still starts with FF FE, and both the old and the new key read
    // back. So the file is rewritten in UTF-16LE, not converted.
    ASSERT_TRUE(ini.WriteString("ENGINSH", "MENU_1", "Import"));
    const auto written = ReadBytes(path);
    ASSERT_GE(written.size(), 2u);
    EXPECT_EQ(written[0], 0xFF);
    EXPECT_EQ(written[1], 0xFE);
    EXPECT_EQ(CIniFile(path).GetString("ENGINSH", "MAIN_CAPTION", ""), "Réglages");
    EXPECT_EQ(CIniFile(path).GetString("ENGINSH", "MENU_1", ""), "Import");
}

// The UTF-8 order mark does not hide the first section from reading, and a write puts it back at
// the front unchanged.
TEST_F(IniFileTest, Utf8ByteOrderMarkIsKept) {
    WriteText(path, "\xEF\xBB\xBF[LANGUAGE]\nlanguage=1\n");
    CIniFile ini(path);
    EXPECT_EQ(ini.GetString("LANGUAGE", "language", ""), "1");
    ASSERT_TRUE(ini.WriteString("LANGUAGE", "language", "0"));
    EXPECT_EQ(ReadFileText(path), "\xEF\xBB\xBF[LANGUAGE]\nlanguage=0\n");
}

// Each of the four invalid bytes reads as one U+FFFD, which is three bytes in UTF-8. A write to
// another key copies the untouched line's original bytes, not the replacements.
TEST_F(IniFileTest, InvalidBytesReadAsReplacementButUntouchedLinesSurviveAWrite) {
    WriteText(path, "[S]\nlegacy=\xB2\xE2\xCA\xD4\nother=1\n");  // a legacy-encoded value
    CIniFile ini(path);
    EXPECT_EQ(ini.GetString("S", "legacy", ""), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    ASSERT_TRUE(ini.WriteString("S", "other", "2"));
    EXPECT_EQ(ReadFileText(path), "[S]\nlegacy=\xB2\xE2\xCA\xD4\nother=2\n");
}

// Two objects share one path. Reads are not cached, so theirs sees mine's "a". Each write starts
// from the file as it stands, so mine's later write of "c" keeps theirs' "b".
TEST_F(IniFileTest, ReadsSeeChangesMadeByOthersAndWritesDoNotLoseThem) {
    CIniFile mine(path);
    CIniFile theirs(path);
    ASSERT_TRUE(mine.WriteString("S", "a", "1"));
    EXPECT_EQ(theirs.GetString("S", "a", ""), "1");
    ASSERT_TRUE(theirs.WriteString("S", "b", "2"));
    ASSERT_TRUE(mine.WriteString("S", "c", "3"));
    EXPECT_EQ(ReadFileText(path), "[S]\na=1\nb=2\nc=3\n");
}

TEST_F(IniFileTest, FailedWriteLeavesTheFileAsItWas) {
    WriteText(path, "[S]\na=1\n");
    CIniFile ini(path);
    {
        // While `full_disk` is in scope, the write does not fit and WriteString returns false. The
        // old content, the reader's view and the single folder entry must all survive, and the
        // count of one shows no temporary file remains.
        FileSizeLimit full_disk(8);
        EXPECT_FALSE(ini.WriteString("S", "a", "a value longer than the disk has room for"));
    }
    EXPECT_EQ(ReadFileText(path), "[S]\na=1\n");
    EXPECT_EQ(ini.GetString("S", "a", ""), "1");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "no temporary file left";
    // When the parent folder does not exist, WriteString returns false instead of creating it.
    EXPECT_FALSE(CIniFile(folder / "no folder" / "x.ini").WriteString("S", "a", "1"));
}

TEST_F(IniFileTest, NoTemporaryFileIsLeftBehindAndPermissionsAreKept) {
    WriteText(path, "[S]\na=1\n");
    // The mode is set to 0640 first. After the write has replaced the file, the permission bits
    // must still be 0640, and the folder must hold only settings.ini.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    CIniFile ini(path);
    ASSERT_TRUE(ini.WriteString("S", "a", "2"));
    // The braces zero-initialize the struct before stat fills it.
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST_F(IniFileTest, ConcurrentWritersLoseNoKey) {
    CIniFile ini(path);
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        // Four threads share one CIniFile, and each writes ten distinct keys. Key number t*10+i
        // gets the value i; for example t=2, i=3 writes k23="3". The return values are ignored
        // here, and the reread checks all 40 keys.
        writers.emplace_back([&ini, t] {
            for (int i = 0; i < 10; ++i) ini.WriteString("S", "k" + std::to_string(t * 10 + i), std::to_string(i));
        });
    }
    for (auto& writer : writers) writer.join();
    const CIniFile reread(path);
    // The expected value of key k is k % 10, which matches how the writer threads built each key.
    for (int k = 0; k < 40; ++k)
        EXPECT_EQ(reread.GetString("S", "k" + std::to_string(k), "missing"), std::to_string(k % 10));
}

}  // namespace
}  // namespace quovex
