// The history folder: snapshot files with a version and a checksum, newest
// first, deduplicated by content, pruned to a number of entries and a size,
// and damaged files skipped with a line naming them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/base/text_table.h"
#include "core/history/keyboard_configuration.h"
#include "core/history/snapshot_store.h"
#include "core/model/default_key_map.h"
#include "support/temporary_folder.h"

namespace quovex {
namespace {

using test_support::ReadBytes;
using test_support::TemporaryFolder;

// A configuration told apart from others by `seed`, with a 4096-byte macro memory.
KeyboardConfiguration Configuration(uint8_t seed) {
    // Each part and profile gets its own fill value from seed, so configurations with different
    // seeds differ in every part; the profile is seed % 3.
    KeyboardConfiguration configuration;
    for (int p = 0; p < kOnBoardProfiles; ++p) {
        configuration.key_maps[p].fill(static_cast<uint8_t>(seed + p));
        configuration.lighting[p].fill(static_cast<uint8_t>(seed + 10 + p));
        configuration.key_colours[p].fill(static_cast<uint8_t>(seed + 20 + p));
    }
    configuration.macro_memory.assign(4096, seed);
    configuration.profile = static_cast<uint8_t>(seed % 3);
    return configuration;
}

// Overwrites the whole file with the given bytes; the damaged-file test uses it to put back a
// corrupted snapshot.
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(SnapshotFileTest, EncodesItsHeaderAndDecodesToTheSameSnapshot) {
    const Snapshot snapshot{Configuration(7), 1765600000, 42, SnapshotReason::kApply};
    const std::vector<uint8_t> bytes = EncodeSnapshot(snapshot);
    // The size is fixed for a given macro memory length.
    ASSERT_EQ(bytes.size(), 32u + 1134 + 126 + 1296 + 1 + 4096 + 4);
    // The header opens with an 8-byte magic; byte 8 holds the format version, 1, which the
    // damaged-file test changes.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 12),
              (std::vector<uint8_t>{'Q', 'V', 'X', 'S', 'N', 'A', 'P', 0x1A, 0x01, 0x00, 0x20, 0x00}));
    EXPECT_EQ(bytes[24], 42);  // sequence, little-endian
    // SnapshotReason::kApply is stored as 2 in byte 28; the sequence 42 sits little-endian from
    // byte 24.
    EXPECT_EQ(bytes[28], 2);   // reason: before Apply

    std::string error;
    const auto decoded = DecodeSnapshot(bytes, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->configuration, snapshot.configuration);
    EXPECT_EQ(decoded->time, snapshot.time);
    EXPECT_EQ(decoded->sequence, 42u);
    EXPECT_EQ(decoded->reason, SnapshotReason::kApply);
}

// The reason text tells the damage apart: an empty file or a changed magic gives "not a snapshot",
// a shortened file a size mismatch, a flipped bit a checksum failure. A changed version byte is
// reported as the version, not as a checksum problem.
TEST(SnapshotFileTest, DamagedFilesAreRefusedWithTheirReason) {
    const std::vector<uint8_t> good = EncodeSnapshot({Configuration(1), 0, 1, SnapshotReason::kAttach});
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, "not a snapshot"});
    cases.push_back({"cut short", {good.begin(), good.end() - 100}, "size does not match"});
    auto flipped = good;
    flipped[500] ^= 0x01;
    cases.push_back({"one bit flipped", flipped, "checksum"});
    auto version = good;
    version[8] = 2;
    cases.push_back({"a later version", version, "format version 2"});
    auto magic = good;
    magic[0] = 'X';
    cases.push_back({"another file", magic, "not a snapshot"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(DecodeSnapshot(c.bytes, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Saving a configuration equal to one already stored leaves a single entry for it, at the front
// with the newest time and reason.
TEST(SnapshotStoreTest, KeepsNewestFirstAndMovesARepeatedConfigurationToTheFront) {
    TemporaryFolder folder;
    SnapshotStore store(folder.Path() / "History");
    std::string error;
    ASSERT_TRUE(store.Save(Configuration(1), SnapshotReason::kAttach, 100, &error)) << error;
    ASSERT_TRUE(store.Save(Configuration(2), SnapshotReason::kApply, 200, &error)) << error;
    ASSERT_TRUE(store.Save(Configuration(1), SnapshotReason::kLighting, 300, &error)) << error;

    const SnapshotListing listing = store.List();
    EXPECT_TRUE(listing.problems.empty());
    ASSERT_EQ(listing.entries.size(), 2u) << "the repeated configuration is kept once";
    EXPECT_EQ(listing.entries[0].time, 300);
    EXPECT_EQ(listing.entries[0].reason, SnapshotReason::kLighting);
    EXPECT_EQ(store.Load(listing.entries[0], &error)->configuration, Configuration(1));
    EXPECT_EQ(store.Load(listing.entries[1], &error)->configuration, Configuration(2));
    // Nothing but the two snapshots is left in the folder: no temporary files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(store.Folder()), {}), 2);
}

TEST(SnapshotStoreTest, PrunesTheOldestBeyondTheEntryAndSizeLimits) {
    TemporaryFolder folder;
    // Every snapshot here has the same size, because the macro memory is always 4096 bytes, so one
    // file's size measures the limits.
    const uintmax_t one_file = EncodeSnapshot({Configuration(0), 0, 0, SnapshotReason::kApply}).size();
    struct Case {
        const char* name;
        size_t max_entries;
        uintmax_t max_bytes;
        size_t kept;
    };
    // A limit of 2.5 files keeps 2. A one-byte limit still keeps the newest snapshot. Kept times
    // run 4, 3, 2… since the listing is newest first.
    const Case cases[] = {
        {"by count", 3, 1u << 30, 3},
        {"by size", 50, one_file * 2 + one_file / 2, 2},
        {"the newest always stays", 50, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SnapshotStore store(folder.Path() / c.name, c.max_entries, c.max_bytes);
        std::string error;
        for (uint8_t seed = 0; seed < 5; ++seed)
            ASSERT_TRUE(store.Save(Configuration(seed), SnapshotReason::kApply, seed, &error)) << error;
        const SnapshotListing listing = store.List();
        ASSERT_EQ(listing.entries.size(), c.kept);
        for (size_t i = 0; i < c.kept; ++i) EXPECT_EQ(listing.entries[i].time, static_cast<int64_t>(4 - i));
    }
}

TEST(SnapshotStoreTest, ADamagedFileIsSkippedWithALineAndTheOthersStillList) {
    TemporaryFolder folder;
    SnapshotStore store(folder.Path() / "History");
    std::string error;
    ASSERT_TRUE(store.Save(Configuration(1), SnapshotReason::kAttach, 100, &error));
    ASSERT_TRUE(store.Save(Configuration(2), SnapshotReason::kApply, 200, &error));
    SnapshotListing listing = store.List();
    // Entries are newest first, so entries[1] is the older file, time 100.
    const std::filesystem::path damaged = listing.entries[1].file;
    auto bytes = ReadBytes(damaged);
    // Inverting one byte breaks the checksum, so listing skips this file and reports it.
    bytes[100] ^= 0xFF;
    WriteFile(damaged, bytes);

    listing = store.List();
    ASSERT_EQ(listing.entries.size(), 1u);
    EXPECT_EQ(listing.entries[0].time, 200);
    ASSERT_EQ(listing.problems.size(), 1u);
    // The problem line names the file and gives the reason.
    EXPECT_NE(listing.problems[0].find(damaged.filename().string()), std::string::npos) << listing.problems[0];
    EXPECT_NE(listing.problems[0].find("checksum"), std::string::npos) << listing.problems[0];
    EXPECT_FALSE(store.Load({damaged}, &error));
    EXPECT_TRUE(std::filesystem::exists(damaged)) << "a user's file is not deleted for being unreadable";
    // A new snapshot still goes in beside it.
    EXPECT_TRUE(store.Save(Configuration(3), SnapshotReason::kApply, 300, &error)) << error;
}

TEST(KeyboardConfigurationTest, DifferencesNameEachPartAndItsProfile) {
    const TextTable texts;
    // Entries come in a fixed order: key map, macros, key colours, current profile. Profile
    // numbers are shown from 1, so key_maps[1] reads "profile 2".
    const KeyboardConfiguration a = Configuration(1);
    KeyboardConfiguration b = a;
    EXPECT_EQ(DescribeDifferences(texts, CompareConfigurations(a, b)), "same as the keyboard");
    b.key_maps[1][5] ^= 1;
    b.macro_memory[100] ^= 1;
    b.lighting[2][40] ^= 1;  // beyond the written bytes: not a difference
    b.key_colours[0][0] ^= 1;
    b.profile = 2;
    const auto differences = CompareConfigurations(a, b);
    EXPECT_EQ(DescribeDifferences(texts, differences),
              "key map of profile 2, macros, key colours of profile 1, current profile");
    // first_offset is the first byte that differs within each part: 5 in the key map and 100 in
    // the macro memory.
    EXPECT_EQ(differences[0].first_offset, 5u);
    EXPECT_EQ(differences[1].first_offset, 100u);
}

TEST(KeyboardConfigurationTest, FactoryConfigurationHoldsTheDefaultsForAllThreeProfiles) {
    KeyboardConfiguration current = Configuration(9);
    // The macro memory becomes zeros of the given size. Only the default lighting block's length
    // is overwritten, and the current profile is taken from the passed configuration.
    const KeyboardConfiguration factory = FactoryConfiguration(kBuiltInDefaultKeyMap, 4096, current);
    for (int p = 0; p < kOnBoardProfiles; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(factory.key_maps[p], kBuiltInDefaultKeyMap);
        EXPECT_TRUE(
            std::equal(kDefaultLightingBlock.begin(), kDefaultLightingBlock.end(), factory.lighting[p].begin()));
        EXPECT_EQ(factory.lighting[p][40], current.lighting[p][40]) << "bytes never written stay";
        EXPECT_TRUE(std::ranges::all_of(factory.key_colours[p], [](uint8_t b) { return b == 0; }));
    }
    EXPECT_EQ(factory.macro_memory, std::vector<uint8_t>(4096, 0));
    EXPECT_EQ(factory.profile, current.profile);
}

}  // namespace
}  // namespace quovex
