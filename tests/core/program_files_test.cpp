// Where the program finds its data and libHidServ.so: beside itself in a build
// tree, in the installed layout relative to its own folder otherwise, so that
// a moved prefix still finds its files.
#include <gtest/gtest.h>

#include "core/base/program_folder.h"
#include "support/temporary_folder.h"

namespace quovex {
namespace {

using test_support::TemporaryFolder;
using test_support::WriteText;

TEST(ProgramFilesTest, BuildTreeKeepsEverythingBesideTheExecutable) {
    TemporaryFolder skin_tree, library_tree;
    std::filesystem::create_directories(skin_tree / "Skins");
    WriteText(library_tree / "libHidServ.so", "");
    for (const TemporaryFolder* tree : {&skin_tree, &library_tree}) {
        const ProgramFiles files = LocateProgramFiles(tree->Path());
        EXPECT_EQ(files.data_folder, tree->Path());
        EXPECT_EQ(files.library_folder, tree->Path());
    }
}

TEST(ProgramFilesTest, InstalledExecutableLooksUnderItsOwnPrefix) {
    TemporaryFolder prefix;
    std::filesystem::create_directories(prefix / "bin");
    const ProgramFiles files = LocateProgramFiles(prefix / "bin");
    EXPECT_EQ(files.data_folder, prefix / "share" / "quovex");
    // The library folder's depth follows the configured library directory (lib or lib/<triplet>).
    EXPECT_TRUE(files.library_folder.string().starts_with((prefix / "lib").string())) << files.library_folder;
    EXPECT_EQ(files.library_folder.filename(), "quovex");
    EXPECT_EQ(files.library_folder, files.library_folder.lexically_normal());

    EXPECT_EQ(LocateProgramFiles({}).data_folder, std::filesystem::path());
}

}  // namespace
}  // namespace quovex
