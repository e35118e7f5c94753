// JSON profile files from outside: any text is read without crashing, and a
// text that is accepted writes back to a file that reads as the same and
// writes the same bytes again.
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/profiles/profile_json.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quovex;
    static const TextTable texts;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ProfileJsonError error;
    const auto profile = ReadProfileJson(text, texts, &error);
    if (!profile) return 0;
    const std::string written = WriteProfileJson(*profile, texts);
    const auto again = ReadProfileJson(written, texts, &error);
    Check(again.has_value());
    Check(WriteProfileJson(*again, texts) == written);
    return 0;
}
