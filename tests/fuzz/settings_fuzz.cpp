// The settings file (config folder/Quovex_Orvane/Quovex.ini), as anyone may
// have edited it: every value and the profile-per-program rules read without
// fault, rules written back read back the same, and writing them keeps the
// values of the other sections.
#include <cstdlib>

#include "core/base/settings_store.h"
#include "core/profiles/app_rules_file.h"
#include "fuzz_support.h"

using quovex::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quovex;
    static fuzz::ScratchFile settings_file("Quovex.ini");
    SettingsStore settings(settings_file.Write(data, size));
    const int flip = settings.ReadFlip();
    Check(flip == 0 || flip == 1 || flip == settings.ReadFlip());
    (void)settings.ReadRecordDelay("Record delay");
    const bool verify = settings.ReadVerifyWrites();
    const std::string first_profile = settings.ReadValue(ProfileListValueName(1), "none");

    const AppRules rules = ReadAppRules(settings);
    Check(rules.rules.size() <= kMaxAppRules);
    for (const AppRule& rule : rules.rules) Check(rule.match.size() <= kMaxAppRuleMatchBytes);
    if (!WriteAppRules(settings, rules)) return 0;
    Check(ReadAppRules(settings) == rules);
    Check(settings.ReadFlip() == flip);
    Check(settings.ReadVerifyWrites() == verify);
    Check(settings.ReadValue(ProfileListValueName(1), "none") == first_profile);
    return 0;
}
