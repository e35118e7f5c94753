#!/usr/bin/env bash
# End to end: the real program under its own X server, driven by real X input.
# Starts `quovex --simulate=FILE /Start`, opens its window with a second start,
# opens the profile dialog with a click on the profile-name button, moves to
# the third row with the arrow keys, checks it with Space, clicks Apply and OK,
# then asks the running program for its firmware update dialog
# (`quovex --update`) and closes that with Esc. It ends the program with
# `quovex /Kill` and reads the virtual keyboard's state file: state byte 10,
# the current on-board profile, must be 2. With QUOVEX_SHOTS_DIR set, pictures
# of both dialogs as the X server shows them are saved there.
#   profile_dialog_e2e.sh PROGRAM_DIR
# Exit 77 (skipped) only when Xvfb or xdotool is missing.
set -euo pipefail

program_dir=${1:?usage: profile_dialog_e2e.sh PROGRAM_DIR}
quovex="$program_dir/quovex"
main_ini="$program_dir/Skins/Main.ini"
profile_ini="$program_dir/Skins/Profile.ini"

source "$(dirname "$0")/../support/x_session.sh"
require_programs "$quovex"
require_files "$main_ini" "$profile_ini"
begin_e2e_session trayer

# A picture of WINDOW as the X server shows it, when QUOVEX_SHOTS_DIR asks for one.
shoot() {
  [ -n "${QUOVEX_SHOTS_DIR:-}" ] && command -v import >/dev/null || return 0
  mkdir -p "$QUOVEX_SHOTS_DIR"
  import -window "$1" "$QUOVEX_SHOTS_DIR/$2.png" || echo "note: no picture of $2"
}

use_private_user_folders
start_private_display
start_system_tray

state="$work/virtual-keyboard.json"
start_in_tray_and_open "$state"
window=$(find_window "virtual keyboard") || fail "no window whose caption names the virtual keyboard"
sleep 0.5

click_control "$main_ini" "$window" FUNC_PROFILES
dialog=$(find_window "Quovex: profiles") || fail "the profile-name button opened no profile dialog"
sleep 0.5
shoot "$dialog" profile-dialog
# The list has the keys: the first row's box is current; down twice, then Space checks the third.
xdotool key Down Down space
sleep 0.3
shoot "$dialog" profile-dialog-third-checked
click_control "$profile_ini" "$dialog" CONTROL2_APPLY
click_control "$profile_ini" "$dialog" CONTROL_OK
sleep 0.3
xdotool search --onlyvisible --name "Quovex: profiles" >/dev/null 2>&1 && fail "OK left the profile dialog open"

timeout 10 "$quovex" --update >>"$work/quovex.log" 2>&1 || fail "quovex --update did not reach the running program"
update=$(find_window "Quovex: firmware update") || fail "quovex --update opened no update dialog"
sleep 0.5
shoot "$update" update-dialog
xdotool key Escape
sleep 0.3
xdotool search --onlyvisible --name "Quovex: firmware update" >/dev/null 2>&1 && fail "Esc left the update dialog open"

kill_program

[ -s "$state" ] || fail "the virtual keyboard saved no state file"
state_bytes=$(tr -d ' \n' <"$state" | sed -n 's/.*"state":"\([0-9a-f]*\)".*/\1/p')
[ -n "$state_bytes" ] || fail "no state bytes in $state"
profile=${state_bytes:20:2}
[ "$profile" = "02" ] || fail "state byte 10 is 0x$profile, not 0x02 (profile 3)"
grep -q "^PROFILE00=3" "$XDG_CONFIG_HOME/Quovex_Orvane/Quovex.ini" || fail "the profile list was not recorded"
echo "PASS: the profile dialog switched the virtual keyboard to profile 3"
