#!/usr/bin/env bash
# End to end: the real program on a desktop with a window manager (openbox) but
# no system tray. `quovex --simulate=FILE /Start` must open its window all the
# same, since there is nowhere to wait unseen; the Cancel button and the window
# manager's close (Alt+F4) iconify the window instead of hiding it, and a second
# start brings it back. Ends the program with `quovex /Kill`.
#   no_tray_e2e.sh PROGRAM_DIR
# Exit 77 (skipped) only when Xvfb, xdotool, xprop or openbox is missing.
set -euo pipefail

program_dir=${1:?usage: no_tray_e2e.sh PROGRAM_DIR}
quovex="$program_dir/quovex"
skin_ini="$program_dir/Skins/Main.ini"

source "$(dirname "$0")/../support/x_session.sh"
require_programs "$quovex"
require_files "$skin_ini"
begin_e2e_session xprop openbox

use_private_user_folders
start_private_display
start_window_manager

# "Normal" or "Iconic": the state the window manager gives the window.
window_state() { xprop -id "$window" WM_STATE 2>/dev/null | sed -n 's/^[[:space:]]*window state: //p'; }
expect_state() {
  for _ in $(seq 100); do
    [ "$(window_state)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$2 (the window's state is '$(window_state)', not $1)"
}

state="$work/virtual-keyboard.json"
"$quovex" --simulate="$state" /Start >"$work/quovex.log" 2>&1 &
quovex_pid=$!
window=$(find_window "virtual keyboard") ||
  fail "/Start without a tray left the window closed"
expect_state Normal "the window did not open"
sleep 0.5

click_control "$skin_ini" "$window" CONTROL_CANCEL
expect_state Iconic "Cancel did not minimise the window"

timeout 10 "$quovex" --simulate="$state" >>"$work/quovex.log" 2>&1 || fail "the second start did not reach the first"
expect_state Normal "the second start did not bring the window back"

xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
expect_state Iconic "the window manager's close did not minimise the window"
kill -0 "$quovex_pid" 2>/dev/null || fail "the window manager's close ended the program"

kill_program
echo "PASS: without a tray the window opened at /Start and minimised on Cancel and on close"
