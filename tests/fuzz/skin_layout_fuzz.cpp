// A skin's layout INI file (Main.ini and the dialogs' files), as a skin author
// may write it: the pictures, rectangles, labels and mode names read from the
// file without fault, labels and names within their room, and a language
// without a section of its own reads no label or name.
#include <cstdlib>

#include "core/base/text_table.h"
#include "core/base/unicode.h"
#include "core/skin/skin_layout.h"
#include "fuzz_support.h"

using quovex::fuzz::Check;

namespace {

void CheckText(const std::optional<std::string>& text) {
    Check(text && quovex::CutUtf8(*text, quovex::kTextMaxCharacters) == *text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quovex::skin;
    static quovex::fuzz::ScratchFile skin_file("Main.ini");
    const SkinLayoutFile layout(skin_file.Write(data, size));
    (void)layout.Background();
    (void)layout.Mask();
    (void)layout.Link();
    (void)layout.Rect("CONTROL", "CONTROL_OK");
    (void)layout.ButtonRect("CONTROL2_APPLY");
    for (int language : {0, 1}) {
        CheckText(layout.PanelLabel("Speed", language));
        CheckText(layout.ModeName(1 + static_cast<int>(size % 20), language));
    }
    Check(!layout.PanelLabel("Speed", 2) && !layout.ModeName(1, 2));
    return 0;
}
