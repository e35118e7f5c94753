#!/usr/bin/env bash
# End to end: the keyboard's history from the main menu, with real X input.
# quovexctl makes Caps Lock send A and applies it to the virtual keyboard (the
# keyboard as it was is kept as a snapshot first); the window is opened (a
# snapshot on attach), "Restore…" in the main menu opens the restore dialog,
# the older snapshot is chosen with a click and the Down key, and Restore is
# clicked. After /Kill the virtual keyboard's state file must hold Caps Lock's
# default record again, and `quovexctl history` must list the restore. With
# QUOVEX_SHOTS_DIR set, pictures of the dialog are saved there.
#   history_e2e.sh PROGRAM_DIR
# Exit 77 (skipped) only when Xvfb or xdotool is missing.
set -euo pipefail

program_dir=${1:?usage: history_e2e.sh PROGRAM_DIR}
quovex="$program_dir/quovex"
quovexctl="$program_dir/quovexctl"
main_ini="$program_dir/Skins/Main.ini"
history_ini="$program_dir/Skins/HistoryDlg.ini"

source "$(dirname "$0")/../support/x_session.sh"
require_programs "$quovex" "$quovexctl"
require_files "$main_ini" "$history_ini"
begin_e2e_session trayer

shoot() {
  [ -n "${QUOVEX_SHOTS_DIR:-}" ] && command -v import >/dev/null || return 0
  mkdir -p "$QUOVEX_SHOTS_DIR"
  import -window "$1" "$QUOVEX_SHOTS_DIR/$2.png" || echo "note: no picture of $2"
}
# The 3-byte record of key-map position $1 of profile 1 in the state file, as hex.
caps_lock_record() {
  tr -d ' \n' <"$state" | sed -n 's/.*"keymaps":"\([0-9a-f]*\)".*/\1/p' | cut -c $(($1 * 6 + 1))-$(($1 * 6 + 6))
}

use_private_user_folders
start_private_display
start_system_tray

state="$work/virtual-keyboard.json"
# Position 11 of the key map is Caps Lock: 02 02 39 at the factory, 02 02 04 (A) after the apply.
"$quovexctl" --simulate="$state" key "Caps Lock" key A >>"$work/quovex.log" 2>&1 || fail "quovexctl key failed"
"$quovexctl" --simulate="$state" apply >>"$work/quovex.log" 2>&1 || fail "quovexctl apply failed"
[ "$(caps_lock_record 11)" = "020204" ] || fail "the apply did not reach the keyboard: $(caps_lock_record 11)"

start_in_tray_and_open "$state"
window=$(find_window "virtual keyboard") || fail "no window whose caption names the virtual keyboard"
sleep 0.5

# The main menu: Import, Export, About, the two desktop items, Profile per program…,
# Undo last Apply, Restore….
click_control "$main_ini" "$window" CONTROL_MENU
sleep 0.5
if [ -n "${QUOVEX_SHOTS_DIR:-}" ] && command -v import >/dev/null; then
  mkdir -p "$QUOVEX_SHOTS_DIR"
  import -window root "$QUOVEX_SHOTS_DIR/main-menu-history.png" || echo "note: no picture of the menu"
fi
for _ in $(seq 8); do xdotool key Down; done
xdotool key Return
dialog=$(find_window "Restore a snapshot") || fail "\"Restore…\" opened no restore dialog"
sleep 0.5
read -r width height <<<"$(xdotool getwindowgeometry "$dialog" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')"
[ "$width" = 640 ] && [ "$height" = 372 ] || fail "the restore dialog is ${width}x${height}, not the skin's 640x372"
shoot "$dialog" restore-dialog

# A click in the list takes the newest row; Down moves to the older one, taken before the apply.
read -r list_x list_y <<<"$(skin_centre "$history_ini" HISTORY_LIST)"
xdotool mousemove --window "$dialog" "$list_x" 100 click 1
sleep 0.3
xdotool key Down
sleep 0.3
shoot "$dialog" restore-dialog-oldest-chosen
click_control "$history_ini" "$dialog" CONTROL_OK
sleep 1
xdotool search --onlyvisible --name "Restore a snapshot" >/dev/null 2>&1 && fail "Restore left the dialog open"

kill_program
[ "$(caps_lock_record 11)" = "020239" ] || fail "Caps Lock is not back at its default record: $(caps_lock_record 11)"
listing=$("$quovexctl" --simulate="$state" history 2>>"$work/quovex.log") || fail "quovexctl history failed"
echo "$listing" | head -n 1 | grep -q "before a restore" || fail "the newest snapshot is not the one before the restore: $listing"
echo "PASS: the restore dialog put the keyboard back as it was before the apply"
