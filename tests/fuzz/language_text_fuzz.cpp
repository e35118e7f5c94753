// The language file: any bytes load into the text table without fault, every
// text is cut to its entry's room and stays valid UTF-8, and a text read on
// demand (one key an input, each reading parses the file anew) is the one the
// table loaded from the same file.
#include <cstdlib>

#include "core/base/text_table.h"
#include "core/base/unicode.h"
#include "fuzz_support.h"

using quovex::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quovex;
    static fuzz::ScratchFile language("language.ini");
    const auto& file = language.Write(data, size);
    TextTable table;
    table.LoadTextTable(file);
    for (const TextKeyInfo& info : TextKeys()) {
        if (!info.in_startup_table) continue;
        const std::string& text = table.Text(info.key);
        Check(SanitizeUtf8(text) == text);
        Check(CutUtf8(text, info.room) == text);
    }
    const TextKeyInfo& picked = TextKeys()[size % TextKeys().size()];
    if (picked.in_startup_table) Check(ReadText(file, picked.key) == table.Text(picked.key));
    return 0;
}
