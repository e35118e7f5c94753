/*
 * Holds the program's texts by key. A constant table lists every key with its built-in text, the
 * room it may take and whether it belongs to the start-up table. TextTable starts from the
 * built-in texts, and LoadTextTable replaces the start-up entries with what the chosen section of
 * the language file holds, each cut to its room. On-demand keys are read from the file at the time
 * of need with ReadText. The section is chosen by the "language" value of the file's LANGUAGE
 * section.
 */
#include "core/base/text_table.h"

#include <array>

#include "core/base/decimal_text.h"
#include "core/base/unicode.h"

namespace quovex {

namespace {

// The "，" in two texts is the full-width comma U+FF0C, as the language files store it.
constexpr std::string_view kHelloWorld = "Hello world";
// These are the rooms of the tray menu's three on-demand entries, each equal to the length of its
// built-in text, so "About(&A)" fits its room of 9 exactly. The firmware-update rows in the table
// follow the same rule in characters: the built-in text of MAIN_UPDATE_BACKUP_OK has five
// characters and a room of 5.
constexpr size_t kTrayOpenRoom = 8, kTrayAboutRoom = 9, kTrayExitRoom = 8;

// The start-up table in loading order, then the on-demand keys with a built-in text or a room.
// clang-format off
constexpr auto kTextKeys = std::to_array<TextKeyInfo>({
    // Macros
    {"MACRO_ACTION_RECORD_DELAY", "RecordDelay"},
    {"MACRO_NEW_PREFIX", "Macro"},
    {"MACRO_ERR_MAX", "The maximum number of macro: %d   "},
    {"MACRO_DEFAULT_NAME", "Empty Macro"},
    {"MACRO_KEYS_TISHI", "hello world"},
    {"MACRO_ACTION_TISHI", "hello world"},
    {"MACRO_DELAY_MS", "hello world"},
    {"MACRO_ACTION_CLEAR_CONFIRM", "Really need to clear the macro action? "},
    {"MACRO_ACTION_ERR_MODIFY", "You can not edit, use the macro record button. "},
    {"MACRO_ACTION_ERR_DELAY_MAX", "Maximum delay time is: %d(ms) "},
    {"MACRO_ACTION_RECORD", "Record"},
    {"MACRO_ACTION_STOP_RECORD", "Stop Record"},
    {"MACRO_DELETE_CONFIRM_OF_KEYS",
     "Detect some key points to set this macro, \n  really need to remove this macro?  "},
    {"EXTRA_MACRO_TOO_LONG",
     "Macro space exceeds the hardware space.\r\n Please reduce the number of macros or macro action "
     "number，and then download."},
    // Key names
    {"UNKNOWN_KEY", "Unknown Key: %03x"},
    // Multimedia functions, in media-index order
    {"MEDIA_PALYER_1", kHelloWorld},
    {"MEDIA_PALY_PAUSE_2", kHelloWorld},
    {"MEDIA_STOP_PALY_3", kHelloWorld},
    {"MEDIA_PREV_TRACK_4", kHelloWorld},
    {"MEDIA_Next_TRACK_5", kHelloWorld},
    {"MEDIA_V_LOW_6", kHelloWorld},
    {"MEDIA_V_ADD_7", kHelloWorld},
    {"MEDIA_MUTE_8", kHelloWorld},
    {"MEDIA_WWW_HOME_9", kHelloWorld},
    {"MEDIA_WWW_REFRESH_10", kHelloWorld},
    {"MEDIA_WWW_STOP_11", kHelloWorld},
    {"MEDIA_WWW_BACK_12", kHelloWorld},
    {"MEDIA_WWW_FORWARD_13", kHelloWorld},
    {"MEDIA_WWW_FAVORITE_14", kHelloWorld},
    {"MEDIA_WWW_SEARCH_15", kHelloWorld},
    {"MEDIA_MY_PC_16", kHelloWorld},
    {"MEDIA_CALC_17", kHelloWorld},
    {"MEDIA_MAIL_18", kHelloWorld},
    // Shortcut functions, in function-index order
    {"FUNC_KEY_DESC1", "Open"},
    {"FUNC_KEY_DESC2", "New"},
    {"FUNC_KEY_DESC3", "Undo"},
    {"FUNC_KEY_DESC4", "Save"},
    {"FUNC_KEY_DESC5", "Copy"},
    {"FUNC_KEY_DESC6", "Cut"},
    {"FUNC_KEY_DESC7", "Paste"},
    {"FUNC_KEY_DESC8", "Find"},
    {"FUNC_KEY_DESC9", "Select All"},
    {"FUNC_KEY_DESC10", "Zoom-"},
    {"FUNC_KEY_DESC11", "Zoom+"},
    // Key tooltips
    {"KEY_PROMPT_SET", "Keys, Set: "},
    {"KEY_PROMPT_SINGLE", "Key("},
    {"KEY_PROMPT_MACRO", "Macro("},
    {"KEY_PROMPT_MEDIA", "Media("},
    {"KEY_PROMPT_FUNCTION", "Function("},
    // Profiles
    {"DEFAULT_PROFILE_NAME", "<Default Profile>"},
    {"PROFILE_SELECT_PROMPT", "Whether to save the profile settings made?"},
    {"PROFILE_SEELCT_PROMPT2", "When fast switch scene mode, you must first close the editor dialog box."},
    {"PROFILE_FORMAT_ERROR", "wrong file format, revert to the default values: \n  %s"},
    {"PROFILE_NEW", "\\The new contextual  mode"},
    {"PROFILE_TIP", "The current contextual  mode: "},
    {"EXTRA_PROFILE_SPACE_TIGHT", "shortage of hardware space, cancelled the macro name of storage."},
    // Firmware update: these entries only have room for their built-in texts.
    {"MAIN_UPDATE_ERROR_TEXT", "请选择正确的更新文件! ", 12},
    {"MAIN_BOOT_ERROR_TEXT", "无法进入Boot模式! ", 12},
    {"MAIN_SHELL_ERROR_TEXT", "无法执行更新文件! ", 10},
    {"MAIN_UPDATE_BACKUP_OK", "备份成功!", 5},
    {"MAIN_UPDATE_BACKUP_NG", "备份失败,请重新备份!", 11},
    // Main window and tray
    {"KEYBOARD_TRAY_DESC", "Orbel Deck"},
    {"MAIN_CAPTION", "Gaming Keyboard Settings"},
    {"MAIN_HELP_PROMPT", "Help"},
    {"MAIN_MINIMIZE_PROMPT", "Minimize"},
    {"MAIN_MENU_PROMPT", "Menu"},
    {"MAIN_CLOSE_PROMPT", "Close"},
    {"MAIN_BUTTON_PELMAR_VER", ""},
    {"MAIN_PROMPT_DEFAULT", "Do you want to restore the default settings?"},
    {"MAIN_PROMPT_INPORT", "File format error, import failed! "},
    {"MAIN_SWITCH_FUNCTION_TEXT", "Switch to the color keys mode"},
    {"MAIN_SWITCH_COLOR_TEXT", "Switch to the function keys mode"},
    {"MAIN_DEFAULT_MATRIX_PROMPT", "Reads the default keyboard layout failure"},
    {"MAIN_NO_DEVICE_PROMPT", "Device is not detected，the key settings can not be displayed! "},
    // History: snapshots, undo, restore, factory reset, read-back.
    {"HISTORY_PART_KEY_MAP", "key map of profile %d"},
    {"HISTORY_PART_MACROS", "macros"},
    {"HISTORY_PART_LIGHTING", "lighting of profile %d"},
    {"HISTORY_PART_KEY_COLOURS", "key colours of profile %d"},
    {"HISTORY_PART_PROFILE", "current profile"},
    {"HISTORY_PART_ALL", "the keyboard's configuration"},
    {"HISTORY_SAME", "same as the keyboard"},
    {"HISTORY_NOT_COMPARED", "not compared: the keyboard was not read"},
    {"HISTORY_REASON_1", "attached"},
    {"HISTORY_REASON_2", "before Apply"},
    {"HISTORY_REASON_3", "before a restore"},
    {"HISTORY_REASON_4", "before a factory reset"},
    {"HISTORY_REASON_5", "before a lighting change"},
    {"HISTORY_REASON_6", "before key colours"},
    {"HISTORY_NOTHING_TO_UNDO", "There is no Apply to undo."},
    {"HISTORY_RESET_CONFIRM", "Reset the keyboard to its factory settings? The key maps, macros, lighting and key colours of all three profiles are replaced. A snapshot is kept first."},
    {"HISTORY_WRITE_FAILED", "The keyboard did not take the configuration (result %s)."},
    {"HISTORY_SNAPSHOT_UNREADABLE", "The snapshot cannot be read: %s"},
    {"HISTORY_READ_BACK_DIFFERS", "The keyboard holds other bytes than were written: %s"},
    {"HISTORY_TITLE", "Restore a snapshot"},
    {"HISTORY_COLUMN_TIME", "Taken"},
    {"HISTORY_COLUMN_REASON", "When"},
    {"HISTORY_COLUMN_CHANGES", "Restoring it changes"},
    {"HISTORY_RESTORE", "Restore"},
    {"HISTORY_CANCEL", "Cancel"},
    {"HISTORY_EMPTY", "No snapshots yet."},
    // Importing a JSON profile file, and the keyboard held by another process.
    {"IMPORT_PREVIEW_CAPTION", "Import a profile file"},
    {"IMPORT_PREVIEW_QUESTION", "Write these changes to the keyboard and the profile files?"},
    {"IMPORT_FILE_REFUSED", "The profile file was refused, nothing was changed: %s"},
    {"IMPORT_CHANGE_MACROS", "Macros: %s"},
    {"IMPORT_CHANGE_PROFILE", "Profile %d:"},
    {"IMPORT_CHANGE_NONE", "no change"},
    {"IMPORT_CHANGE_KEYS", "keys"},
    {"IMPORT_CHANGE_LIGHT_FLAGS", "light flags"},
    {"IMPORT_CHANGE_LIGHTING", "lighting"},
    {"IMPORT_CHANGE_COLOURS", "colours"},
    {"IMPORT_CHANGE_SELECTED_PRESET", "selected preset"},
    {"IMPORT_CHANGE_ADDED", "added"},
    {"IMPORT_CHANGE_REMOVED", "removed"},
    {"IMPORT_CHANGE_CHANGED", "changed"},
    {"IMPORT_CHANGE_ORDER", "new order"},
    {"IMPORT_CHANGE_OTHER", "Other entries of the profile image change"},
    {"DEVICE_LOCK_BUSY", "Another Quovex process is using the keyboard; try again when it has finished."},
    // Read on demand: main-window captions, menus, About box.
    {"PROFILE_1", "hello", kTextMaxCharacters, false},
    {"PROFILE_2", "hello", kTextMaxCharacters, false},
    {"PROFILE_3", "hello", kTextMaxCharacters, false},
    {"PROFILE_MACRO", "hello", kTextMaxCharacters, false},
    {"PROFILE_DEFAULT", "hello", kTextMaxCharacters, false},
    {"PROFILE_OK", "hello", kTextMaxCharacters, false},
    {"PROFILE_CANCLE", "hello", kTextMaxCharacters, false},
    {"PROFILE_APPLY", "hello", kTextMaxCharacters, false},
    {"MENU_1", "Import", kTextMaxCharacters, false},
    {"MENU_2", "Export", kTextMaxCharacters, false},
    {"MENU_3", "About", kTextMaxCharacters, false},
    {"MENU_4", "Start with the desktop", kTextMaxCharacters, false},
    {"MENU_5", "Record a trace…", kTextMaxCharacters, false},
    {"MENU_UNDO_APPLY", "Undo last Apply", kTextMaxCharacters, false},
    {"MENU_RESTORE", "Restore…", kTextMaxCharacters, false},
    {"MENU_FACTORY_RESET", "Factory reset…", kTextMaxCharacters, false},
    {"MENU_VERIFY_WRITES", "Verify writes", kTextMaxCharacters, false},
    {"MENU_11", "Open(&O)", kTrayOpenRoom, false},
    {"MENU_22", "About(&A)", kTrayAboutRoom, false},
    {"MENU_33", "Exit(&X)", kTrayExitRoom, false},
    {"GUANYU_JIESHAO", "", kTextMaxCharacters, false},
    {"GUANYU_BANQUAN", "", kTextMaxCharacters, false},
    // Tooltips of the flip view's buttons.
    {"FLIP_BRIGHTNESS_DOWN", "Brightness down", kTextMaxCharacters, false},
    {"FLIP_BRIGHTNESS_UP", "Brightness up", kTextMaxCharacters, false},
    {"FLIP_SPEED_DOWN", "Speed down", kTextMaxCharacters, false},
    {"FLIP_SPEED_UP", "Speed up", kTextMaxCharacters, false},
    {"FLIP_EFFECT_PREVIOUS", "Previous effect", kTextMaxCharacters, false},
    {"FLIP_EFFECT_NEXT", "Next effect", kTextMaxCharacters, false},
    // The profile-per-program dialog and its main-menu item.
    {"MENU_APP_RULES", "Profile per program…", kTextMaxCharacters, false},
    {"APP_RULES_TITLE", "Profile per program", kTextMaxCharacters, false},
    {"APP_RULES_ON", "Switch the profile with the program in front", kTextMaxCharacters, false},
    {"APP_RULES_NO_X11",
     "This desktop session has no X11 connection: the program in front cannot be seen, so profiles are not switched.", kTextMaxCharacters, false},
    {"APP_RULES_COLUMN_MATCH", "Window class or program", kTextMaxCharacters, false},
    {"APP_RULES_COLUMN_PROFILE", "Profile", kTextMaxCharacters, false},
    {"APP_RULES_ADD", "Add", kTextMaxCharacters, false},
    {"APP_RULES_PICK", "Pick a window", kTextMaxCharacters, false},
    {"APP_RULES_PICKING", "Click the window of the program…", kTextMaxCharacters, false},
    {"APP_RULES_PICK_BUSY", "The pointer is held by another program; try again.", kTextMaxCharacters, false},
    {"APP_RULES_REMOVE", "Remove", kTextMaxCharacters, false},
    {"APP_RULES_UP", "Up", kTextMaxCharacters, false},
    {"APP_RULES_DOWN", "Down", kTextMaxCharacters, false},
    {"APP_RULES_DEFAULT", "Other programs:", kTextMaxCharacters, false},
    {"APP_RULES_LEAVE", "Leave as it is", kTextMaxCharacters, false},
    {"APP_RULES_CLOSE", "Close", kTextMaxCharacters, false},
    {"APP_RULES_BAD_MATCH", "Enter a window class or program name of at most 255 bytes.", kTextMaxCharacters, false},
    {"APP_RULES_SAVE_FAILED", "The rules cannot be saved to %s.", kTextMaxCharacters, false},
});
// clang-format on

const TextKeyInfo* FindKey(std::string_view key) {
    // A linear scan over start-up and on-demand keys alike. The first entry whose key matches
    // wins, and a key not in the table gives null.
    for (const TextKeyInfo& info : kTextKeys) {
        if (info.key == key) return &info;
    }
    return nullptr;
}

std::string ReadFromSection(const CIniFile& file, std::string_view section, std::string_view key, size_t room) {
    // A single space is the default, so a key missing from the section yields " " rather than the
    // built-in text. Whatever is read is then cut by CutUtf8 to `room`.
    return CutUtf8(file.GetString(section, key, " ", kTextMaxCharacters), room);
}

}  // namespace

// Returned in the same order as TextTable's entries, so an index into one is an index into the
// other.
std::span<const TextKeyInfo> TextKeys() { return kTextKeys; }

std::filesystem::path LanguageFilePath(const std::filesystem::path& program_folder) {
    // The language file lies in the skin folder: /opt/q/bin gives /opt/q/bin/Skins/language.ini.
    return program_folder / "Skins" / "language.ini";
}

std::string_view ChooseLanguageSection(std::string_view language_value) {
    // Only a value that reads as 1 picks the English section; every other value picks the Chinese
    // one.
    return ReadLeadingDecimal(language_value) == 1 ? kLanguageSectionEnglish : kLanguageSectionChinese;
}

std::string_view ChooseLanguageSection(const CIniFile& language_file) {
    // The value is looked up as "language" in section LANGUAGE, with " " as the default.
    return ChooseLanguageSection(language_file.GetString("LANGUAGE", "language", " "));
}

std::string ReadText(const std::filesystem::path& language_file, std::string_view key) {
    const CIniFile file(language_file);
    const TextKeyInfo* info = FindKey(key);
    // A new CIniFile is built for each call rather than kept. A key outside the table is still
    // read, with kTextMaxCharacters as its room.
    return ReadFromSection(file, ChooseLanguageSection(file), key, info ? info->room : kTextMaxCharacters);
}

TextTable::TextTable() {
    // Entries line up one to one with kTextKeys, and each starts as its built-in text, so start-up
    // texts can be used before LoadTextTable runs.
    for (const TextKeyInfo& info : kTextKeys) entries_.emplace_back(info.built_in);
}

// Call again with the same or another file to reload the start-up texts; every start-up entry is
// overwritten each time.
void TextTable::LoadTextTable(const std::filesystem::path& language_file) {
    const CIniFile file(language_file);
    const std::string_view section = ChooseLanguageSection(file);
    for (size_t i = 0; i < kTextKeys.size(); ++i) {
        // Only start-up entries are replaced. On-demand entries keep their built-in texts here,
        // but Text never returns them.
        if (kTextKeys[i].in_startup_table) {
            // A key absent from the section becomes " " here (see ReadFromSection), so after
            // loading the built-in text is gone.
            entries_[i] = ReadFromSection(file, section, kTextKeys[i].key, kTextKeys[i].room);
        }
    }
}

const std::string& TextTable::Text(std::string_view key) const {
    // One static empty string lets every miss be returned by reference.
    static const std::string kNoText;
    for (size_t i = 0; i < kTextKeys.size(); ++i) {
        // An on-demand key gives the empty text here even though it has a built-in one:
        // Text("MENU_1") returns "", and such texts come from ReadText instead.
        if (kTextKeys[i].key == key) return kTextKeys[i].in_startup_table ? entries_[i] : kNoText;
    }
    // A key not in kTextKeys also gives the empty text.
    return kNoText;
}

}  // namespace quovex
