// The main window's numbers: its dialog id and the ids of its controls and
// menu commands. Behaviour keyed by these numbers (a command handler, a
// control looked up by id) uses the names below, never the bare numbers.
#pragma once

namespace quovex::gui {

inline constexpr int kMainDialogTemplateId = 102;
inline constexpr int kAboutDialogTemplateId = 100;

// Commands: the buttons' ids, the menus' items and the tray's clicks.
namespace command {
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kProfileName = 1005;  // the profile-name button: opens the profile dialog
inline constexpr int kApply = 1006;
inline constexpr int kMacroEdit = 1007;        // behaves like a click on G9 (1143), macro pages only
inline constexpr int kTrayProfileMenu = 1009;  // single click on the tray icon
// The flip view's own buttons, in the second view of the function-key area.
inline constexpr int kFlipBrightnessDown = 1016;
inline constexpr int kFlipBrightnessUp = 1017;
inline constexpr int kFlipSpeedDown = 1018;
inline constexpr int kFlipSpeedUp = 1019;
inline constexpr int kFlipEffectPrevious = 1020;
inline constexpr int kFlipEffectNext = 1021;
inline constexpr int kLink = 1121;
inline constexpr int kHelp = 1122;
inline constexpr int kMinimise = 1123;
inline constexpr int kClose = 1124;
inline constexpr int kFlipArea = 1129;
inline constexpr int kFlipLeft = 1130;
inline constexpr int kFlipRight = 1131;
inline constexpr int kArrowLeft = 1132;
inline constexpr int kArrowRight = 1133;
inline constexpr int kProfile1 = 1135;  // + on-board profile 0..2
inline constexpr int kRestoreDefaults = 1138;
inline constexpr int kMainMenu = 1139;
inline constexpr int kOpen = 32771;
inline constexpr int kAbout = 32773;
inline constexpr int kExit = 32774;
inline constexpr int kImport = 32776;
inline constexpr int kExport = 32777;
inline constexpr int kUpdate = 32780;    // sent from outside only: the firmware update dialog
inline constexpr int kAppRules = 32820;  // main menu: the profile-per-program dialog
}  // namespace command

// Buttons that carry no command of their own; the window gives them ids in a
// free range so that they can be found like every other control.
namespace control {
inline constexpr int kLockCaps = 1240;
inline constexpr int kLockNum = 1241;
inline constexpr int kLockScroll = 1242;
inline constexpr int kBankLight = 1243;      // "LOCK_AB": which G-key bank is active
inline constexpr int kKeyViewSwitch = 1244;  // "FUNC_SWITCH"
inline constexpr int kVersion = 1245;        // "PELMAR_VER", a disabled label
}  // namespace control

// Controls of the About box.
namespace about_control {
inline constexpr int kLink = 1124;
inline constexpr int kDescription = 1206;  // GUANYU_JIESHAO
inline constexpr int kCopyright = 1205;    // GUANYU_BANQUAN
}  // namespace about_control

}  // namespace quovex::gui
