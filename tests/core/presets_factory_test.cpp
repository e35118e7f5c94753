// The default skin's factory presets: the committed file is what its generator
// writes, and every preset colours each key of the picture.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "../../skin/presets/factory_presets.h"

namespace quovex {
namespace {

// The path climbs from the test data folder to the skin folder of the source tree.
const char* const kFactoryFile = QUOVEX_TEST_DATA_DIR "/../../../skin/presets/UserDengColor_3.userd";

// Reads in binary so line endings compare exactly. A file that cannot be opened reads as an empty
// string, so the comparison fails instead of the test stopping.
std::string ReadText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FactoryPresetsTest, CommittedFileIsWhatTheGeneratorWrites) {
    EXPECT_EQ(ReadText(kFactoryFile), factory_presets::MakeFactoryPresetFile())
        << "regenerate with skin/presets/make_factory_presets";
}

TEST(FactoryPresetsTest, TenNamedPresetsEachColourTheHundredAndFourKeysAndFn) {
    const auto places = factory_presets::KeyPlacesBySlot();
    ASSERT_EQ(places.size(), 105u);
    EXPECT_TRUE(places.contains(110)) << "Fn";
    EXPECT_TRUE(places.contains(112)) << "Right Win";

    std::set<std::string> names;
    for (const auto& preset : factory_presets::Presets()) {
        SCOPED_TRACE(preset.name);
        names.insert(preset.name);
        int own_colours = 0;
        // A key counts when its look does not follow the preset's base colour.
        for (const auto& [slot, place] : places) own_colours += !preset.look(slot, place).follows_base;
        EXPECT_GT(own_colours, 0) << "a preset shows at least some keys in their own colour";
    }
    EXPECT_EQ(names.size(), 10u) << "names are distinct";
}

}  // namespace
}  // namespace quovex
