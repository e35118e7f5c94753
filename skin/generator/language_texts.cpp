/*
 * Holds every interface text of the program as a table of key, Chinese text and English text, and
 * writes that table out as the skin's language file. Build assembles the table afresh from
 * literals and splices the version text into the one entry that shows it. LanguageTexts keeps the
 * latest table in static storage and hands out a view of it. GenerateLanguageFile walks that
 * single view twice, once for each language section, so both sections carry the same keys in the
 * same order and differ only in their texts.
 */
#include "language_texts.h"

#include <vector>

#include "ini_text.h"
#include "utf8_literal.h"

namespace quovex::skin_gen {

namespace {

// Values are single lines: the INI format keeps no line breaks. Texts with %d,
// %03x or %s keep exactly the conversion of their built-in text. The update
// texts and the tray menu's entries have room for only as many characters as
// their built-in texts, and stay within it.
std::vector<LanguageText> Build(const QString& version) {
    // The braced list fixes the table's order, and each language section of the file is written in
    // exactly that order. In every entry the key comes first, then the Chinese text, then the
    // English one, which is how GenerateLanguageFile reads the fields. Only the version button's
    // entry depends on the argument: with the generator's default version 0.0.0 it reads 版本 0.0.0
    // in Chinese and Version 0.0.0 in English. The space before the version comes from the
    // literal, not from the version text.
    return {
        // Macros.
        {"MACRO_ACTION_RECORD_DELAY", U("RecordDelay"), U("RecordDelay")},  // also a settings value's name
        {"MACRO_NEW_PREFIX", U("宏"), U("Macro")},
        {"MACRO_ERR_MAX", U("宏的数量最多为 %d 个。"), U("You can have at most %d macros.")},
        {"MACRO_DEFAULT_NAME", U("空宏"), U("Empty macro")},
        {"MACRO_KEYS_TISHI", U("按键"), U("Key")},
        {"MACRO_ACTION_TISHI", U("动作"), U("Action")},
        {"MACRO_DELAY_MS", U("延时(毫秒)"), U("Delay (ms)")},
        {"MACRO_ACTION_CLEAR_CONFIRM", U("确定要清除此宏的全部动作吗？"), U("Remove all actions of this macro?")},
        {"MACRO_ACTION_ERR_MODIFY", U("此列不能编辑，请使用录制按钮添加动作。"),
         U("This column cannot be edited. Use the Record button to add actions.")},
        {"MACRO_ACTION_ERR_DELAY_MAX", U("延时最长为 %d 毫秒。"), U("The longest delay is %d ms.")},
        {"MACRO_ACTION_RECORD", U("录制"), U("Record")},
        {"MACRO_ACTION_STOP_RECORD", U("停止录制"), U("Stop")},
        {"MACRO_DELETE_CONFIRM_OF_KEYS", U("有按键正在使用此宏，仍要删除吗？"),
         U("Some keys use this macro. Delete it anyway?")},
        {"EXTRA_MACRO_TOO_LONG", U("宏超出了键盘的存储空间，请减少宏或宏动作的数量后再应用。"),
         U("The macros do not fit into the keyboard's memory. Remove some macros or actions, then apply again.")},
        // Key names.
        {"UNKNOWN_KEY", U("未知按键：%03x"), U("Unknown key: %03x")},
        // Multimedia functions, in media-index order.
        {"MEDIA_PALYER_1", U("媒体播放器"), U("Media player")},
        {"MEDIA_PALY_PAUSE_2", U("播放/暂停"), U("Play/Pause")},
        {"MEDIA_STOP_PALY_3", U("停止"), U("Stop")},
        {"MEDIA_PREV_TRACK_4", U("上一曲"), U("Previous track")},
        {"MEDIA_Next_TRACK_5", U("下一曲"), U("Next track")},
        {"MEDIA_V_LOW_6", U("音量减"), U("Volume down")},
        {"MEDIA_V_ADD_7", U("音量加"), U("Volume up")},
        {"MEDIA_MUTE_8", U("静音"), U("Mute")},
        {"MEDIA_WWW_HOME_9", U("浏览器主页"), U("Browser home")},
        {"MEDIA_WWW_REFRESH_10", U("浏览器刷新"), U("Browser refresh")},
        {"MEDIA_WWW_STOP_11", U("浏览器停止"), U("Browser stop")},
        {"MEDIA_WWW_BACK_12", U("浏览器后退"), U("Browser back")},
        {"MEDIA_WWW_FORWARD_13", U("浏览器前进"), U("Browser forward")},
        {"MEDIA_WWW_FAVORITE_14", U("浏览器收藏夹"), U("Browser favorites")},
        {"MEDIA_WWW_SEARCH_15", U("浏览器搜索"), U("Browser search")},
        {"MEDIA_MY_PC_16", U("我的电脑"), U("My computer")},
        {"MEDIA_CALC_17", U("计算器"), U("Calculator")},
        {"MEDIA_MAIL_18", U("电子邮件"), U("Email")},
        // Shortcut functions, in function-index order.
        {"FUNC_KEY_DESC1", U("打开"), U("Open")},
        {"FUNC_KEY_DESC2", U("新建"), U("New")},
        {"FUNC_KEY_DESC3", U("撤销"), U("Undo")},
        {"FUNC_KEY_DESC4", U("保存"), U("Save")},
        {"FUNC_KEY_DESC5", U("复制"), U("Copy")},
        {"FUNC_KEY_DESC6", U("剪切"), U("Cut")},
        {"FUNC_KEY_DESC7", U("粘贴"), U("Paste")},
        {"FUNC_KEY_DESC8", U("查找"), U("Find")},
        {"FUNC_KEY_DESC9", U("全选"), U("Select all")},
        {"FUNC_KEY_DESC10", U("缩小"), U("Zoom out")},
        {"FUNC_KEY_DESC11", U("放大"), U("Zoom in")},
        // Key tooltips: the key's name comes first, directly followed by these.
        {"KEY_PROMPT_SET", U("，设置为："), U(", set to: ")},
        {"KEY_PROMPT_SINGLE", U("按键("), U("Key(")},
        {"KEY_PROMPT_MACRO", U("宏("), U("Macro(")},
        {"KEY_PROMPT_MEDIA", U("多媒体("), U("Media(")},
        {"KEY_PROMPT_FUNCTION", U("快捷功能("), U("Shortcut(")},
        // Profiles. PROFILE_NEW is joined to the profile folder, so it starts with a separator.
        {"DEFAULT_PROFILE_NAME", U("<默认情景模式>"), U("<Default profile>")},
        {"PROFILE_SELECT_PROMPT", U("是否保存对当前情景模式所做的更改？"), U("Save the changes made to this profile?")},
        {"PROFILE_SEELCT_PROMPT2", U("切换情景模式前，请先关闭按键设置窗口。"),
         U("Close the key assignment window before switching profiles.")},
        {"PROFILE_FORMAT_ERROR", U("文件格式错误，已恢复为默认设置：%s"),
         U("The file has a wrong format; the default settings were restored: %s")},
        {"PROFILE_NEW", U("\\新情景模式"), U("\\New profile")},
        {"PROFILE_TIP", U("当前情景模式："), U("Active profile: ")},
        {"EXTRA_PROFILE_SPACE_TIGHT", U("键盘存储空间不足，未保存宏名称。"),
         U("The keyboard's memory is nearly full, so the macro names were not stored.")},
        // Firmware update (short: the entries have little room).
        {"MAIN_UPDATE_ERROR_TEXT", U("请选择正确的更新文件! "), U("Choose file.")},
        {"MAIN_BOOT_ERROR_TEXT", U("无法进入Boot模式! "), U("Boot failed.")},
        {"MAIN_SHELL_ERROR_TEXT", U("无法执行更新文件! "), U("Run failed")},
        {"MAIN_UPDATE_BACKUP_OK", U("备份成功!"), U("Saved")},
        {"MAIN_UPDATE_BACKUP_NG", U("备份失败,请重新备份!"), U("Save failed")},
        // Main window and tray.
        {"KEYBOARD_TRAY_DESC", U("Orbel Deck"), U("Orbel Deck")},
        {"MAIN_CAPTION", U("游戏键盘设置"), U("Gaming Keyboard Settings")},
        // The caption and tray tooltip (%s) while the program runs against its virtual keyboard.
        {"MAIN_CAPTION_VIRTUAL", U("%s（虚拟键盘）"), U("%s (virtual keyboard)")},
        {"MAIN_HELP_PROMPT", U("帮助"), U("Help")},
        // Tooltips of the flip view's buttons.
        {"FLIP_BRIGHTNESS_DOWN", U("亮度 -"), U("Brightness down")},
        {"FLIP_BRIGHTNESS_UP", U("亮度 +"), U("Brightness up")},
        {"FLIP_SPEED_DOWN", U("速度 -"), U("Speed down")},
        {"FLIP_SPEED_UP", U("速度 +"), U("Speed up")},
        {"FLIP_EFFECT_PREVIOUS", U("上一个灯效"), U("Previous effect")},
        {"FLIP_EFFECT_NEXT", U("下一个灯效"), U("Next effect")},

        {"MAIN_MINIMIZE_PROMPT", U("最小化"), U("Minimize")},
        {"MAIN_MENU_PROMPT", U("菜单"), U("Menu")},
        {"MAIN_CLOSE_PROMPT", U("关闭"), U("Close")},
        {"MAIN_BUTTON_PELMAR_VER", U("版本 ") + version, U("Version ") + version},
        {"MAIN_PROMPT_DEFAULT", U("是否恢复默认设置？"), U("Restore the default settings?")},
        {"MAIN_PROMPT_INPORT", U("文件格式错误，导入失败！"), U("The file has a wrong format; nothing was imported.")},
        {"MAIN_SWITCH_FUNCTION_TEXT", U("切换到按键灯光模式"), U("Switch to key lights view")},
        {"MAIN_SWITCH_COLOR_TEXT", U("切换到按键功能模式"), U("Switch to key functions view")},
        {"MAIN_DEFAULT_MATRIX_PROMPT", U("读取键盘默认布局失败。"), U("Could not read the keyboard's default layout.")},
        {"MAIN_NO_DEVICE_PROMPT", U("未检测到设备，无法显示按键设置！"),
         U("No keyboard found. Connect the keyboard to see and change its keys.")},
        // Main window captions.
        {"PROFILE_1", U("情景模式 1"), U("Profile 1")},
        {"PROFILE_2", U("情景模式 2"), U("Profile 2")},
        {"PROFILE_3", U("情景模式 3"), U("Profile 3")},
        {"PROFILE_MACRO", U("宏编辑"), U("Macros")},
        {"PROFILE_DEFAULT", U("恢复默认"), U("Default")},
        {"PROFILE_OK", U("确定"), U("OK")},
        {"PROFILE_CANCLE", U("取消"), U("Cancel")},
        {"PROFILE_APPLY", U("应用"), U("Apply")},
        // Menus: the main window's menu button, then the tray menu (8, 9 and 8 characters of room).
        {"MENU_1", U("导入"), U("Import")},
        {"MENU_2", U("导出"), U("Export")},
        {"MENU_3", U("关于"), U("About")},
        {"MENU_4", U("随桌面启动"), U("Start with the desktop")},
        {"MENU_5", U("记录通信…"), U("Record a trace…")},
        {"MENU_UNDO_APPLY", U("撤销上次应用"), U("Undo last Apply")},
        {"MENU_RESTORE", U("恢复快照…"), U("Restore…")},
        {"MENU_FACTORY_RESET", U("恢复出厂设置…"), U("Factory reset…")},
        {"MENU_VERIFY_WRITES", U("写入后校验"), U("Verify writes")},
        {"MENU_11", U("打开(&O)"), U("Open(&O)")},
        {"MENU_22", U("关于(&A)"), U("About(&A)")},
        {"MENU_33", U("退出(&X)"), U("Exit(&X)")},
        // History: snapshots, undo, restore, factory reset, read-back.
        {"HISTORY_PART_KEY_MAP", U("情景模式 %d 的按键映射"), U("key map of profile %d")},
        {"HISTORY_PART_MACROS", U("宏"), U("macros")},
        {"HISTORY_PART_LIGHTING", U("情景模式 %d 的灯光"), U("lighting of profile %d")},
        {"HISTORY_PART_KEY_COLOURS", U("情景模式 %d 的按键颜色"), U("key colours of profile %d")},
        {"HISTORY_PART_PROFILE", U("当前情景模式"), U("current profile")},
        {"HISTORY_PART_ALL", U("键盘的全部设置"), U("the keyboard's configuration")},
        {"HISTORY_SAME", U("与键盘相同"), U("same as the keyboard")},
        {"HISTORY_NOT_COMPARED", U("未比较：未能读取键盘"), U("not compared: the keyboard was not read")},
        {"HISTORY_REASON_1", U("连接时"), U("attached")},
        {"HISTORY_REASON_2", U("应用前"), U("before Apply")},
        {"HISTORY_REASON_3", U("恢复前"), U("before a restore")},
        {"HISTORY_REASON_4", U("恢复出厂设置前"), U("before a factory reset")},
        {"HISTORY_REASON_5", U("灯光更改前"), U("before a lighting change")},
        {"HISTORY_REASON_6", U("按键颜色更改前"), U("before key colours")},
        {"HISTORY_NOTHING_TO_UNDO", U("没有可以撤销的应用。"), U("There is no Apply to undo.")},
        {"HISTORY_RESET_CONFIRM",
         U("将键盘恢复为出厂设置？三个情景模式的按键映射、宏、灯光和按键颜色都将被替换，替换前会先保存快照。"),
         U("Reset the keyboard to its factory settings? The key maps, macros, lighting and key colours of all three "
           "profiles are replaced. A snapshot is kept first.")},
        {"HISTORY_WRITE_FAILED", U("键盘未接受设置（结果 %s）。"),
         U("The keyboard did not take the configuration (result %s).")},
        {"HISTORY_SNAPSHOT_UNREADABLE", U("无法读取快照：%s"), U("The snapshot cannot be read: %s")},
        {"HISTORY_READ_BACK_DIFFERS", U("键盘中的数据与写入的不一致：%s"),
         U("The keyboard holds other bytes than were written: %s")},
        {"HISTORY_TITLE", U("恢复快照"), U("Restore a snapshot")},
        {"HISTORY_COLUMN_TIME", U("时间"), U("Taken")},
        {"HISTORY_COLUMN_REASON", U("时机"), U("When")},
        {"HISTORY_COLUMN_CHANGES", U("恢复后将更改"), U("Restoring it changes")},
        {"HISTORY_RESTORE", U("恢复"), U("Restore")},
        {"HISTORY_CANCEL", U("取消"), U("Cancel")},
        {"HISTORY_EMPTY", U("暂无快照。"), U("No snapshots yet.")},
        // About box.
        {"GUANYU_JIESHAO", U("Quovex：Orbel Deck 游戏键盘设置程序"),
         U("Quovex: settings for the Orbel Deck gaming keyboard")},
        {"GUANYU_BANQUAN", U("© Quovex 开发者"), U("© The Quovex developers")},
        // Key assignment dialog.
        {"COMPOSITE_PROMPT_CLEAR", U("恢复按键的默认功能"), U("Restore the key's default function")},
        {"COMPOSITE_PROMPT_OSK", U("打开屏幕键盘"), U("Open the on-screen keyboard")},
        {"MACRO_CYCLES", U("循环次数"), U("Repeat count")},
        {"RECORD_DELAY", U("录制延时"), U("Record delays")},
        {"SINGLE_KEY", U("单键"), U("Key")},
        {"MACRO_SETTING", U("宏"), U("Macro")},
        {"MULTI_MEDIA", U("多媒体"), U("Multimedia")},
        {"FUNCTION_KEY", U("快捷功能"), U("Shortcut")},
        {"A_TOP", U("移到顶部"), U("To top")},
        {"A_UP", U("上移"), U("Up")},
        {"A_DOWN", U("下移"), U("Down")},
        {"A_BOTTOM", U("移到底部"), U("To bottom")},
        {"A_RECORD", U("录制"), U("Record")},
        {"A_DELETE", U("删除"), U("Delete")},
        {"A_CLEAR", U("清空"), U("Clear")},
        {"MACRO_OK", U("确定"), U("OK")},
        {"MACRO_CANCLE", U("取消"), U("Cancel")},
        {"SINGLE_STATIC", U("请按下此键要发送的按键："), U("Press the key this key should send:")},
        {"MACRO_NAME_SETTING", U("宏名称："), U("Macro:")},
        {"KEY_SETTING_TISHI", U("选择此按键的功能。"), U("Choose what this key does.")},
        {"MACRO_EDIT_TISHI", U("编辑宏及其动作。"), U("Edit the macros and their actions.")},
        {"MEDIA_EDIT_TISHI", U("选择多媒体功能："), U("Choose a multimedia function:")},
        {"FUNCTION_TISHI", U("选择快捷功能："), U("Choose a shortcut function:")},
        // Importing a JSON profile file, and the keyboard held by another process.
        {"IMPORT_PREVIEW_CAPTION", U("导入配置文件"), U("Import a profile file")},
        {"IMPORT_PREVIEW_QUESTION", U("将这些更改写入键盘和配置文件吗？"),
         U("Write these changes to the keyboard and the profile files?")},
        {"IMPORT_FILE_REFUSED", U("配置文件被拒绝，未做任何更改：%s"),
         U("The profile file was refused, nothing was changed: %s")},
        {"IMPORT_CHANGE_MACROS", U("宏：%s"), U("Macros: %s")},
        {"IMPORT_CHANGE_PROFILE", U("情景模式 %d："), U("Profile %d:")},
        {"IMPORT_CHANGE_NONE", U("无更改"), U("no change")},
        {"IMPORT_CHANGE_KEYS", U("按键"), U("keys")},
        {"IMPORT_CHANGE_LIGHT_FLAGS", U("按键灯"), U("light flags")},
        {"IMPORT_CHANGE_LIGHTING", U("灯光"), U("lighting")},
        {"IMPORT_CHANGE_COLOURS", U("颜色"), U("colours")},
        {"IMPORT_CHANGE_SELECTED_PRESET", U("所选预设"), U("selected preset")},
        {"IMPORT_CHANGE_ADDED", U("新增"), U("added")},
        {"IMPORT_CHANGE_REMOVED", U("删除"), U("removed")},
        {"IMPORT_CHANGE_CHANGED", U("修改"), U("changed")},
        {"IMPORT_CHANGE_ORDER", U("新顺序"), U("new order")},
        {"IMPORT_CHANGE_OTHER", U("配置映像的其他条目有更改"), U("Other entries of the profile image change")},
        {"DEVICE_LOCK_BUSY", U("另一个 Quovex 进程正在使用键盘，请在其完成后重试。"),
         U("Another Quovex process is using the keyboard; try again when it has finished.")},
        // The profile-per-program dialog and its main-menu item.
        {"MENU_APP_RULES", U("按程序切换情景模式…"), U("Profile per program…")},
        {"APP_RULES_TITLE", U("按程序切换情景模式"), U("Profile per program")},
        {"APP_RULES_ON", U("随前台程序切换情景模式"), U("Switch the profile with the program in front")},
        {"APP_RULES_NO_X11", U("此桌面会话没有 X11 连接，无法得知前台程序，情景模式不会自动切换。"),
         U("This desktop session has no X11 connection: the program in front cannot be seen, so profiles are not "
           "switched.")},
        {"APP_RULES_COLUMN_MATCH", U("窗口类或程序"), U("Window class or program")},
        {"APP_RULES_COLUMN_PROFILE", U("情景模式"), U("Profile")},
        {"APP_RULES_ADD", U("添加"), U("Add")},
        {"APP_RULES_PICK", U("选取窗口"), U("Pick a window")},
        {"APP_RULES_PICKING", U("请点击程序的窗口…"), U("Click the window of the program…")},
        {"APP_RULES_PICK_BUSY", U("鼠标正被其他程序占用，请重试。"),
         U("The pointer is held by another program; try again.")},
        {"APP_RULES_REMOVE", U("删除"), U("Remove")},
        {"APP_RULES_UP", U("上移"), U("Up")},
        {"APP_RULES_DOWN", U("下移"), U("Down")},
        {"APP_RULES_DEFAULT", U("其他程序："), U("Other programs:")},
        {"APP_RULES_LEAVE", U("保持不变"), U("Leave as it is")},
        {"APP_RULES_CLOSE", U("关闭"), U("Close")},
        {"APP_RULES_BAD_MATCH", U("请输入窗口类或程序名（最多 255 字节）。"),
         U("Enter a window class or program name of at most 255 bytes.")},
        {"APP_RULES_SAVE_FAILED", U("无法将规则保存到 %s。"), U("The rules cannot be saved to %s.")},
    };
}

}  // namespace

// Rebuilds the table on every call rather than once, because the version is part of one entry and
// may differ between calls. The returned span points into the function's static vector, not into a
// temporary, so it outlives the call. It stays meaningful only until the next call, which replaces
// the vector's contents and may move its storage.
std::span<const LanguageText> LanguageTexts(const QString& version) {
    // Function-local static: created empty on the first call and kept for the rest of the run. It
    // gives the returned span something to refer to once Build's temporary result is gone.
    static std::vector<LanguageText> texts;
    // Move-assigns Build's result, so the previous table, if there was one, is discarded whole;
    // old and new entries are never merged.
    texts = Build(version);
    // The vector converts implicitly to a span over exactly its elements, covering the whole
    // table.
    return texts;
}

// Writes the language file into the given output folder and returns nothing. Write failures are
// not reported here; the caller reads them from out afterwards, as main does with Errors().
void GenerateLanguageFile(OutputFolder& out, const QString& version) {
    // The whole INI is assembled in memory first and handed to the folder as one text at the end.
    IniText ini;
    // The note is for whoever edits the file. It states which value of the language setting picks
    // which of the two text sections, and it names the same section names that are written below.
    ini.Comment(
        QStringLiteral("Texts of Quovex. [LANGUAGE] language: 1 for English (ENGINSH), any other value for "
                       "Chinese (CHINESE)."));
    // The selector section is written ahead of the two text sections it chooses between.
    ini.Section("LANGUAGE");
    // Written as the text 1, the value the comment names for English, so a freshly generated file
    // starts in English; any other value would select the Chinese texts.
    ini.Value("language", QStringLiteral("1"));
    // Fetched once and reused for both loops. A second LanguageTexts call would rebuild the table,
    // while one span guarantees that both sections are written from the same entries.
    const std::span<const LanguageText> texts = LanguageTexts(version);
    ini.Section("CHINESE");
    // Every entry contributes its Chinese text under its key, in table order, with no entry
    // skipped.
    for (const LanguageText& text : texts) ini.Value(text.key, text.chinese);
    ini.Section("ENGINSH");
    // The same keys again, in the same order, now with the English texts; the section name matches
    // the one cited in the file's comment.
    for (const LanguageText& text : texts) ini.Value(text.key, text.english);
    // The file name is fixed and relative to the output folder. main passes the Skins folder, so
    // the file lands beside the skin's pictures and INIs.
    out.Text(QStringLiteral("language.ini"), ini.Text());
}

}  // namespace quovex::skin_gen
