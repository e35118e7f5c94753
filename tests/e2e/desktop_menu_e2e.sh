#!/usr/bin/env bash
# End to end: the main menu's desktop items with real X input. Opens the window
# of `quovex --simulate=FILE /Start`, chooses "Start with the desktop" in the
# main menu (the autostart entry must appear, valid, running the program with
# /Start), then "Record a trace…" (the file dialog's proposed name is taken),
# switches to on-board profile 2 and checks that the trace holds the reports.
# With QUOVEX_SHOT_DIR set, the open menu is saved there as main-menu.png.
#   desktop_menu_e2e.sh PROGRAM_DIR
# Exit 77 (skipped) only when Xvfb or xdotool is missing.
set -euo pipefail

program_dir=${1:?usage: desktop_menu_e2e.sh PROGRAM_DIR}
quovex="$program_dir/quovex"
skin_ini="$program_dir/Skins/Main.ini"

source "$(dirname "$0")/../support/x_session.sh"
require_programs "$quovex"
begin_e2e_session trayer

use_private_user_folders
start_private_display
start_system_tray
click() { click_control "$skin_ini" "$window" "$1"; }

state="$work/virtual-keyboard.json"
start_in_tray_and_open "$state"
window=$(find_window "virtual keyboard") ||
  fail "no window whose caption names the virtual keyboard"
sleep 0.5

# The main menu: Import, Export, About, then the two desktop items.
choose_menu_item() {
  click CONTROL_MENU
  sleep 0.5
  if [ -n "${QUOVEX_SHOT_DIR:-}" ] && [ "$1" = 4 ]; then
    mkdir -p "$QUOVEX_SHOT_DIR"
    import -window root "$QUOVEX_SHOT_DIR/main-menu.png" 2>/dev/null || true
  fi
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
  sleep 0.5
}

entry="$XDG_CONFIG_HOME/autostart/org.quovex.Quovex.desktop"
choose_menu_item 4
[ -f "$entry" ] || fail "\"Start with the desktop\" wrote no $entry"
grep -q "^Exec=\"$quovex\" /Start$" "$entry" || fail "the autostart entry does not run $quovex /Start: $(cat "$entry")"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "desktop-file-validate refused the autostart entry"
fi

trace="$XDG_DOCUMENTS_DIR/Gaming Keyboard/quovex-trace.txt"
choose_menu_item 5
dialog=""
for _ in $(seq 50); do
  dialog=$(xdotool search --onlyvisible --name "." 2>/dev/null | grep -v "^$window$" | tail -n 1) || true
  [ -n "$dialog" ] && break
  sleep 0.2
done
[ -n "$dialog" ] || fail "no file dialog for the trace"
sleep 0.5
xdotool key Return  # the proposed name in the profile folder
sleep 0.5
click FUNC_PROFILE2
sleep 1
[ -s "$trace" ] || fail "the trace file $trace is missing or empty"
grep -q '^> [0-9A-F]\{128\}$' "$trace" || fail "the trace holds no report sent: $(head -c 300 "$trace")"
grep -q '^< [0-9A-F]\+$' "$trace" || fail "the trace holds no answer"

kill_program
echo "PASS: the autostart entry and the trace came from the main menu (dialog $dialog)"
