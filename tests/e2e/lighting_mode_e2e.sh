#!/usr/bin/env bash
# End to end: the real program under its own X server, driven by real X input.
# Starts `quovex --simulate=FILE /Start`, opens its window with a second start,
# turns the lighting view on, picks mode 12 in the effect list with the arrow
# keys, clicks Apply and OK, ends the program with `quovex /Kill`, then reads
# the virtual keyboard's state file: profile 1's lighting record must start with
# mode 12 (0x0c). Every click lands on a control's rectangle from the generated
# Main.ini, relative to the window.
#   lighting_mode_e2e.sh PROGRAM_DIR
# Exit 77 (skipped) only when Xvfb or xdotool is missing.
set -euo pipefail

program_dir=${1:?usage: lighting_mode_e2e.sh PROGRAM_DIR}
quovex="$program_dir/quovex"
skin_ini="$program_dir/Skins/Main.ini"

source "$(dirname "$0")/../support/x_session.sh"
require_programs "$quovex"
require_files "$skin_ini"
begin_e2e_session trayer

use_private_user_folders
start_private_display
start_system_tray
click() { click_control "$skin_ini" "$window" "$1"; }

state="$work/virtual-keyboard.json"
start_in_tray_and_open "$state"
window=$(find_window "virtual keyboard") ||
  fail "no window whose caption names the virtual keyboard"
caption=$(xdotool getwindowname "$window")
echo "window $window: $caption"
sleep 0.5

click CONTROL_DengStaPic  # the lighting view switch
click CONTROL_XGcombox    # the effect list opens
xdotool key Home
for _ in $(seq 11); do xdotool key Down; done
xdotool key Return
sleep 0.5
click CONTROL2_APPLY
click CONTROL_OK
xdotool search --onlyvisible --name "virtual keyboard" >/dev/null 2>&1 && fail "OK left the window open"

kill_program

[ -s "$state" ] || fail "the virtual keyboard saved no state file"
lighting=$(tr -d ' \n' <"$state" | sed -n 's/.*"lighting":"\([0-9a-f]*\)".*/\1/p')
[ -n "$lighting" ] || fail "no lighting bytes in $state"
mode=${lighting:0:2}
[ "$mode" = "0c" ] || fail "profile 1's lighting mode is 0x$mode, not 0x0c (mode 12)"
grep -q "^DengCheck=1" "$XDG_DOCUMENTS_DIR/Gaming Keyboard/lxkb.ini" || fail "lxkb.ini does not keep the lighting view on"
echo "PASS: lighting mode 12 reached the virtual keyboard ($caption)"
