#!/usr/bin/env bash
# End to end: the key assignment dialog of the real program under its own X
# server, driven by real X input. Starts `quovex --simulate=FILE /Start`,
# opens its window with a second start, then for each of eight keys clicks
# the key, presses a real key into the dialog's key page (Delete, KP_Delete,
# Control_R, Print, Super_L, KP_Enter, a held key) and presses OK; opens the
# Macros button's dialog, adds a macro, records a held A, Print and Super_L,
# applies and closes it, gives key K that macro; then clicks the main
# window's Apply and OK, ends the program with `quovex /Kill` and reads the
# virtual keyboard's state file: profile 1's key map and the macro memory
# bytes must be what those keys make.
#   key_assignment_e2e.sh PROGRAM_DIR
# Exit 77 (skipped) only when Xvfb or xdotool is missing.
set -euo pipefail

program_dir=${1:?usage: key_assignment_e2e.sh PROGRAM_DIR}
quovex="$program_dir/quovex"
main_ini="$program_dir/Skins/Main.ini"
composite_ini="$program_dir/Skins/Composite.ini"

source "$(dirname "$0")/../support/x_session.sh"
require_programs "$quovex"
require_files "$main_ini" "$composite_ini"
begin_e2e_session trayer

use_private_user_folders
start_private_display
start_system_tray

state="$work/virtual-keyboard.json"
start_in_tray_and_open "$state"
window=$(find_window "virtual keyboard") ||
  fail "no window whose caption names the virtual keyboard"
sleep 0.5

# The assignment dialog, once it is shown; its id in $dialog.
wait_for_dialog() {
  dialog=$(find_window "^Key assignment$") ||
    fail "no key assignment dialog after $1"
  sleep 0.4
}
dialog_closed() {
  for _ in $(seq 30); do
    xdotool search --onlyvisible --name "^Key assignment$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the dialog stayed open after $1"
}

# Key button (by its code), the real keys pressed on the key page.
assign_key() {
  local key_control=$1
  shift
  click_control "$main_ini" "$window" "$key_control"
  wait_for_dialog "a click on $key_control"
  "$@"
  sleep 0.3
  click_control "$composite_ini" "$dialog" CONTROL_OK
  dialog_closed "OK for $key_control"
}
press() { xdotool key "$@"; }
hold_b() { xdotool keydown b; sleep 0.8; xdotool keyup b; }

assign_key KEY_01E press Delete                 # A
assign_key KEY_01F press KP_Delete              # S
assign_key KEY_020 press Control_R              # D
assign_key KEY_021 press Print                  # F
assign_key KEY_022 press Super_L                # G
assign_key KEY_023 press KP_Enter               # H
assign_key KEY_024 hold_b                       # J: held, taken once

# The Macros button: a new macro, recorded from real keys, applied.
click_control "$main_ini" "$window" FUNC_MACRO
wait_for_dialog "the Macros button"
click_control "$composite_ini" "$dialog" FUNC_MACRO_ADD
click_control "$composite_ini" "$dialog" FUNC_MACRO_RECORD
xdotool keydown a; sleep 0.8; xdotool keyup a
press Print Super_L
click_control "$composite_ini" "$dialog" FUNC_MACRO_RECORD
click_control "$composite_ini" "$dialog" CONTROL2_APPLY
click_control "$composite_ini" "$dialog" CONTROL_OK
dialog_closed "OK in the macro dialog"

# Key K plays it.
click_control "$main_ini" "$window" KEY_025
wait_for_dialog "a click on K"
click_control "$composite_ini" "$dialog" CONTROL_MACRO
click_control "$composite_ini" "$dialog" CONTROL_OK
dialog_closed "OK for K"

click_control "$main_ini" "$window" CONTROL2_APPLY
sleep 1
click_control "$main_ini" "$window" CONTROL_OK

kill_program

[ -s "$state" ] || fail "the virtual keyboard saved no state file"
field() { tr -d ' \n' <"$state" | sed -n "s/.*\"$1\":\"\([0-9a-f]*\)\".*/\1/p"; }
keymaps=$(field keymaps)
default_keymap=$(field default_keymap)
macro_memory=$(field macro_memory)
[ -n "$keymaps" ] && [ -n "$default_keymap" ] && [ -n "$macro_memory" ] || fail "no key maps or macro memory in $state"

# Profile 1's record at the position whose default record is DEFAULT.
record_at() {
  local position
  for position in $(seq 0 125); do
    if [ "${default_keymap:position*6:6}" = "$1" ]; then echo "${keymaps:position*6:6}"; return; fi
  done
  echo "none"
}
check_key() {
  local got
  got=$(record_at "$1")
  [ "$got" = "$3" ] || fail "key $2 carries $got in profile 1's key map, not $3"
}
check_key 020204 A 02024c   # Delete
check_key 020216 S 020263   # KP_Delete: keypad . (Num Lock off)
check_key 020207 D 020110   # right Ctrl: modifier bit 0x10
check_key 020209 F 020246   # Print Screen
check_key 02020a G 020108   # left Super: modifier bit 0x08
check_key 02020b H 020258   # keypad Enter
check_key 02020d J 020205   # B
check_key 02020e K 050100   # the macro at position 0

# The macro memory: header (size 0x3a, one macro, names), the offset 0x12,
# then 6 actions, repeat 1, name "Macro1" (6 characters): A down/up, Print
# down/up, Super down/up, each 5 units (50 ms) after, the last 0, then the name.
expected="aa553a0001000100000000000000000012000600010605a0020405200204"
expected+="05a0024605200246"
expected+="05a0010800200108"
expected+="4d006100630072006f003100"
[ "${macro_memory:0:${#expected}}" = "$expected" ] ||
  fail "macro memory starts with ${macro_memory:0:${#expected}}, not $expected"
echo "PASS: eight keys and a recorded macro reached the virtual keyboard"
