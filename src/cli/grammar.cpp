/*
 * Holds the command-line grammar as constant tables and answers lookups on them. Options are
 * declared once, in a global table and a command table; each command row then names the command
 * options it takes, its usage lines, its range of operand counts and a factory that creates the
 * command. The lookup functions search these tables by name, and the help is built by walking the
 * same rows in their declared order, so the order of kCommands is the order the help shows.
 * Everything is constexpr and static, so the spans and pointers returned here stay valid for the
 * whole program.
 */
#include "cli/grammar.h"

#include <algorithm>

#include "cli/commands/commands.h"

namespace quovex::cli {
namespace {

// Each row gives the option's name with its dashes, whether it takes a value, the value's
// placeholder for the help and its help line; the help lists them in this order. Only --simulate
// takes an optional value, so it can be given bare or as --simulate=FILE.
constexpr OptionDeclaration kGlobalOptions[] = {
    {kOptionSimulate, OptionValue::kOptional, "FILE",
     "use the virtual keyboard instead of a real one; with FILE, keep its memories in FILE"},
    {kOptionTrace, OptionValue::kRequired, "FILE",
     "append every report exchanged with the keyboard to FILE, one line of hex digits each"},
    {kOptionYes, OptionValue::kNone, "", "answer yes to every confirmation"},
    {kOptionJson, OptionValue::kNone, "", "print the result of a command that shows something as JSON"},
    {kOptionNoVerify, OptionValue::kNone, "",
     "do not read back what was written to the keyboard (the fastest write; a wrong byte goes unnoticed)"},
    {kOptionHelp, OptionValue::kNone, "", "show the help (of a command, when one is named) and exit"},
    {kOptionVersion, OptionValue::kNone, "", "show the version and exit"},
};

// clang-format off
constexpr OptionDeclaration kCommandOptions[] = {
    {kOptionProfile, OptionValue::kRequired, "N",
     "on-board profile 1, 2 or 3 (default: the keyboard's current profile)"},
    {kOptionBank, OptionValue::kRequired, "A|B", "the bank of a G key (default A)"},
    {kOptionRepeat, OptionValue::kRequired, "N",
     "how many times the keyboard plays the macro, 1 to 255 (default 1)"},
    {kOptionAll, OptionValue::kNone, "", "write the key maps of all three on-board profiles"},
    {kOptionTool, OptionValue::kRequired, "paint|base",
     "paint with the preset's paint colour, or with its base colour (default paint)"},
};
// clang-format on

constexpr std::span<const std::string_view> kNone{};
// Every name in these lists must be declared in one of the option tables, because UsageSynopsis
// dereferences FindOption's result without checking it. The order here is the order a synopsis
// shows, so colours paint lists --tool before --profile.
constexpr std::string_view kProfileOption[] = {kOptionProfile};
constexpr std::string_view kKeyOptions[] = {kOptionProfile, kOptionBank};
constexpr std::string_view kRepeatOption[] = {kOptionRepeat};
constexpr std::string_view kAllOption[] = {kOptionAll};
constexpr std::string_view kPaintOptions[] = {kOptionTool, kOptionProfile};

// An empty operands string stands for the command with nothing after it; each usage line becomes
// one row of the general help and one synopsis in the command's own help.
constexpr UsageLine kInfoUsage[] = {
    {"",
     "show whether the keyboard is present, its current on-board profile, macro memory size and "
     "lighting modes"},
};
constexpr UsageLine kDoctorUsage[] = {
    {"",
     "show what a bug report needs: versions, the keyboard's hidraw nodes and their permissions, the udev "
     "rule, the user's folders and one exchange with the keyboard"},
};
// The two lines, without and with N, match the profile row's operand range of 0 to 1 in kCommands.
constexpr UsageLine kProfileUsage[] = {
    {"", "show the keyboard's current on-board profile (1 to 3)"},
    {"N", "switch the keyboard to on-board profile N (1 to 3)"},
};
constexpr UsageLine kKeysUsage[] = {
    {"", "list every key and G key of a profile that is not at its default, with its assignment"},
};
// The lines run from one operand (KEY) to three (KEY key TARGET), matching the key row's range of
// 1 to 3; the operand text here is only displayed, never parsed.
constexpr UsageLine kKeyUsage[] = {
    {"KEY", "show the assignment of KEY (a key name, or G1 to G9)"},
    {"KEY default|disabled|stop-macro", "give KEY back its default, no function, or stop the playing macro"},
    {"KEY key TARGET", "make KEY send the key TARGET"},
    {"KEY macro ID|NAME", "make KEY play a macro"},
    {"KEY media INDEX|NAME", "make KEY a multimedia key (0 to 17)"},
    {"KEY function INDEX|NAME", "make KEY a shortcut function (0 to 10)"},
};
constexpr UsageLine kMacrosUsage[] = {
    {"", "list the macros: id, name, repeat count, number of actions"},
};
constexpr UsageLine kMacroShowUsage[] = {
    {"ID|NAME", "show a macro's actions: key, press or release, delay"},
};
// NAME plus at least one ACTION gives macro add its minimum of two operands, and kAnyNumber leaves
// it no maximum.
constexpr UsageLine kMacroAddUsage[] = {
    {"NAME ACTION...", "add a macro; ACTION is +KEY (press) or -KEY (release), with :DELAY in ms after it"},
};
constexpr UsageLine kMacroRemoveUsage[] = {
    {"ID|NAME", "remove a macro (asks first when keys still play it)"},
};
constexpr UsageLine kApplyUsage[] = {
    {"", "write the macros and the current profile's key map to the keyboard"},
};
constexpr UsageLine kSnapshotUsage[] = {
    {"", "read the keyboard into the working file, replacing what it held"},
};
// clang-format off
constexpr UsageLine kExportUsage[] = {
    {"FILE", "save the working profile (all three profiles and the macros) to FILE; FILE.json also holds the "
             "lighting and the colour presets"},
};
// clang-format on
// clang-format off
constexpr UsageLine kImportUsage[] = {
    {"FILE", "load a profile file into the working profile and write all three profiles to the keyboard; a JSON "
             "file (told by its content) lists what it changes and asks first"},
};
// clang-format on
constexpr UsageLine kBackupUsage[] = {
    {"[FILE]", "save the working profile before a firmware update, to FILE or a dated file in the profile folder"},
};
constexpr UsageLine kLightingUsage[] = {
    {"", "show the lighting of a profile and the lighting modes the keyboard offers"},
};
// Each lighting setting takes exactly one operand except defaults, which takes none, and every one
// of them accepts --profile.
constexpr UsageLine kLightingModeUsage[] = {{"ID|NAME", "choose a lighting mode by its id or name"}};
constexpr UsageLine kLightingBrightnessUsage[] = {{"0-4", "set the brightness"}};
constexpr UsageLine kLightingSpeedUsage[] = {{"0-4", "set the speed, as the window's slider shows it"}};
constexpr UsageLine kLightingDirectionUsage[] = {
    {"first|second", "set the direction: left, up or spread (first); right, down or gather (second)"}};
constexpr UsageLine kLightingColourUsage[] = {{"RRGGBB", "set a single effect colour (multicolour off)"}};
constexpr UsageLine kLightingMultiColourUsage[] = {{"on|off", "turn multicolour on or off"}};
constexpr UsageLine kLightingSwatchUsage[] = {{"red|yellow|green|blue", "choose a colour swatch"}};
constexpr UsageLine kLightingRateUsage[] = {{"0-3", "choose the report rate"}};
constexpr UsageLine kLightingDefaultsUsage[] = {{"", "restore the profile's lighting and colour presets"}};
constexpr UsageLine kColoursPresetUsage[] = {
    {"0-9", "choose a colour preset of the profile and send its key colours"},
};
// At least one KEY plus the trailing colour makes the two-operand minimum of colours paint.
constexpr UsageLine kColoursPaintUsage[] = {
    {"KEY... RRGGBB", "paint keys (names, G1 to G9, Fn) in lighting mode 20"},
};
constexpr UsageLine kHistoryUsage[] = {
    {"", "list the snapshots of the keyboard, newest first (1), with what restoring each would change"},
};
constexpr UsageLine kRestoreUsage[] = {
    {"N", "write snapshot N of the history back to the keyboard (a snapshot of it is kept first)"},
};
// clang-format off
constexpr UsageLine kResetUsage[] = {
    {"", "reset the key maps, macros, lighting and key colours of all three profiles to the factory state (asks first)"},
};
// clang-format on
constexpr UsageLine kUpdateUsage[] = {
    {"FILE", "put the keyboard into update mode and start the update program FILE (asks first)"},
};

// clang-format off
constexpr UsageLine kRulesUsage[] = {
    {"", "list the profile-per-program rules: the focused program's window class or executable chooses the "
         "on-board profile"},
};
// clang-format on
// clang-format off
constexpr UsageLine kRulesAddUsage[] = {
    {"MATCH N", "add a rule at the end: a window class (either part of WM_CLASS) or executable name, "
                "without regard to case, gets on-board profile N (1 to 3)"},
};
// clang-format on
constexpr UsageLine kRulesRemoveUsage[] = {{"I", "remove rule I (as numbered by rules)"}};
constexpr UsageLine kRulesDefaultUsage[] = {
    {"N|none", "the profile of every other program, or none: leave the profile as it is"},
};

// The rows are matched by exact name, so a second row with the same name would never be found. The
// lighting settings share one factory, as do the four rules commands; because create takes no
// arguments, a factory is not told which row invoked it.
constexpr CommandDeclaration kCommands[] = {
    {"info", kInfoUsage, kNone, 0, 0, &MakeInfoCommand},
    {"doctor", kDoctorUsage, kNone, 0, 0, &MakeDoctorCommand},
    {"profile", kProfileUsage, kNone, 0, 1, &MakeProfileCommand},
    {"keys", kKeysUsage, kProfileOption, 0, 0, &MakeKeysCommand},
    {"key", kKeyUsage, kKeyOptions, 1, 3, &MakeKeyCommand},
    {"macros", kMacrosUsage, kNone, 0, 0, &MakeMacrosCommand},
    {"macro show", kMacroShowUsage, kNone, 1, 1, &MakeMacroShowCommand},
    {"macro add", kMacroAddUsage, kRepeatOption, 2, kAnyNumber, &MakeMacroAddCommand},
    {"macro remove", kMacroRemoveUsage, kNone, 1, 1, &MakeMacroRemoveCommand},
    {"apply", kApplyUsage, kAllOption, 0, 0, &MakeApplyCommand},
    {"snapshot", kSnapshotUsage, kNone, 0, 0, &MakeSnapshotCommand},
    {"export", kExportUsage, kNone, 1, 1, &MakeExportCommand},
    {"import", kImportUsage, kNone, 1, 1, &MakeImportCommand},
    {"backup", kBackupUsage, kNone, 0, 1, &MakeBackupCommand},
    {"lighting", kLightingUsage, kProfileOption, 0, 0, &MakeLightingCommand},
    {"lighting mode", kLightingModeUsage, kProfileOption, 1, 1, &MakeLightingSettingCommand},
    {"lighting brightness", kLightingBrightnessUsage, kProfileOption, 1, 1, &MakeLightingSettingCommand},
    {"lighting speed", kLightingSpeedUsage, kProfileOption, 1, 1, &MakeLightingSettingCommand},
    {"lighting direction", kLightingDirectionUsage, kProfileOption, 1, 1, &MakeLightingSettingCommand},
    {"lighting colour", kLightingColourUsage, kProfileOption, 1, 1, &MakeLightingSettingCommand},
    {"lighting multicolour", kLightingMultiColourUsage, kProfileOption, 1, 1, &MakeLightingSettingCommand},
    {"lighting swatch", kLightingSwatchUsage, kProfileOption, 1, 1, &MakeLightingSettingCommand},
    {"lighting rate", kLightingRateUsage, kProfileOption, 1, 1, &MakeLightingSettingCommand},
    {"lighting defaults", kLightingDefaultsUsage, kProfileOption, 0, 0, &MakeLightingSettingCommand},
    {"colours preset", kColoursPresetUsage, kProfileOption, 1, 1, &MakeColoursPresetCommand},
    {"colours paint", kColoursPaintUsage, kPaintOptions, 2, kAnyNumber, &MakeColoursPaintCommand},
    {"update", kUpdateUsage, kNone, 1, 1, &MakeUpdateCommand},
    {"rules", kRulesUsage, kNone, 0, 0, &MakeRulesCommand},
    {"rules add", kRulesAddUsage, kNone, 2, 2, &MakeRulesCommand},
    {"rules remove", kRulesRemoveUsage, kNone, 1, 1, &MakeRulesCommand},
    {"rules default", kRulesDefaultUsage, kNone, 1, 1, &MakeRulesCommand},
    {"history", kHistoryUsage, kNone, 0, 0, &MakeHistoryCommand},
    {"restore", kRestoreUsage, kNone, 1, 1, &MakeRestoreCommand},
    {"reset", kResetUsage, kNone, 0, 0, &MakeResetCommand},
};

}  // namespace

// The returned spans view the static arrays, so they stay valid after the call.
std::span<const OptionDeclaration> GlobalOptions() { return kGlobalOptions; }

std::span<const OptionDeclaration> CommandOptions() { return kCommandOptions; }

std::span<const CommandDeclaration> Commands() { return kCommands; }

const OptionDeclaration* FindOption(std::string_view name) {
    // Global options are searched first, so a name declared in both tables would give the global
    // declaration; nullptr means neither table has it.
    for (const auto table : {GlobalOptions(), CommandOptions()}) {
        const auto found = std::ranges::find(table, name, &OptionDeclaration::name);
        if (found != table.end()) return &*found;
    }
    return nullptr;
}

// Names match whole and exactly: "macro" alone finds nothing, since only "macro show", "macro add"
// and "macro remove" exist.
const CommandDeclaration* FindCommand(std::string_view name) {
    const auto found = std::ranges::find(kCommands, name, &CommandDeclaration::name);
    return found != std::end(kCommands) ? &*found : nullptr;
}

// Compares by name rather than by address, so a copy of a declaration is still recognised.
bool IsGlobalOption(const OptionDeclaration& option) {
    return std::ranges::find(kGlobalOptions, option.name, &OptionDeclaration::name) != std::end(kGlobalOptions);
}

// True only when the command's row lists the option; the rows list command options only, so this
// is false for every global option.
bool TakesOption(const CommandDeclaration& command, std::string_view option) {
    return std::ranges::find(command.options, option) != command.options.end();
}

// find returns npos when there is no space, and substr(0, npos) takes the whole string: "macro
// add" gives "macro", "info" gives "info".
std::string_view FirstWord(std::string_view command_name) { return command_name.substr(0, command_name.find(' ')); }

}  // namespace quovex::cli
