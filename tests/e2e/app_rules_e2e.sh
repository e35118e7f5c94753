#!/usr/bin/env bash
# End to end: the profile per program, under its own X server (no window
# manager: the test moves _NET_ACTIVE_WINDOW itself, as one would).
#   1. `quovexctl rules add QvxGame 3`, then `quovex --simulate=FILE /Start`
#      stays in the tray; three small X windows of the test (classes QvxGame,
#      QvxEditor, QvxOther) come up.
#   2. The focus moves to QvxGame: the virtual keyboard's state byte 10 becomes
#      2 (profile 3), as the last state write of the report trace shows.
#   3. `quovexctl rules add qvxeditor 2` while the program runs, then the focus
#      moves to QvxEditor: byte 10 becomes 1 (the running window read the new
#      rule; case does not matter).
#   4. Focus churn: four moves at once give at most two state writes, and the
#      last window's profile wins.
#   5. `quovexctl rules default 1`: QvxOther, which no rule names, gets profile 1.
#   6. While the focus stays, the program's threads do not wake up at all:
#      voluntary and involuntary context switches over 3 s must be 0.
#   7. The window opens; the main menu's "Profile per program…" opens the
#      dialog; "Pick a window" and a real click on QvxOther fill in its class;
#      Tab and Down twice choose profile 3; Add; Close. The settings file holds
#      the new rule, and moving the focus to QvxOther switches to profile 3.
# With QUOVEX_SHOTS_DIR set, pictures of the dialog are saved there.
#   app_rules_e2e.sh PROGRAM_DIR X_TEST_WINDOW
# Exit 77 (skipped) only when Xvfb or xdotool is missing.
set -euo pipefail

program_dir=${1:?usage: app_rules_e2e.sh PROGRAM_DIR X_TEST_WINDOW}
x_test_window=${2:?usage: app_rules_e2e.sh PROGRAM_DIR X_TEST_WINDOW}
quovex="$program_dir/quovex"
quovexctl="$program_dir/quovexctl"
main_ini="$program_dir/Skins/Main.ini"
rules_ini="$program_dir/Skins/AppRules.ini"

source "$(dirname "$0")/../support/x_session.sh"
require_programs "$quovex" "$quovexctl" "$x_test_window"
require_files "$main_ini" "$rules_ini"
begin_e2e_session trayer
window_pids=()
finish() {
  local pid
  for pid in "${window_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  end_session
}
trap finish EXIT

shoot() {
  [ -n "${QUOVEX_SHOTS_DIR:-}" ] && command -v import >/dev/null || return 0
  mkdir -p "$QUOVEX_SHOTS_DIR"
  import -window "$1" "$QUOVEX_SHOTS_DIR/$2.png" || echo "note: no picture of $2"
}

# Maps a test window (INSTANCE CLASS X Y); its id in the variable named NAME.
open_test_window() {
  local name=$1 out="$work/window-$1"
  shift
  "$x_test_window" window "$@" >"$out" 2>>"$work/quovex.log" &
  window_pids+=($!)
  for _ in $(seq 100); do [ -s "$out" ] && break; sleep 0.05; done
  [ -s "$out" ] || fail "the test window $name did not come up"
  printf -v "$name" '%s' "$(head -n 1 "$out")"
}

activate() { "$x_test_window" activate "$@" || fail "cannot set _NET_ACTIVE_WINDOW"; }

# State writes (CMD_WRITE_STATE, code 04) the program sent so far, and byte 10
# of the last one (the report's data starts at byte 8: hex digits 36 and 37).
trace="$work/trace.txt"
state_writes() { grep -c '^> 04[0-9a-fA-F]\{4\}04' "$trace" || true; }
last_profile_written() { grep '^> 04[0-9a-fA-F]\{4\}04' "$trace" | tail -n 1 | cut -c 39-40; }

# Until the last state write names PROFILE (00..02), within 5 s.
expect_profile() {
  for _ in $(seq 100); do
    [ "$(last_profile_written)" = "$1" ] && return 0
    sleep 0.05
  done
  fail "$2: the last state write holds byte 10 = 0x$(last_profile_written), not 0x$1"
}

use_private_user_folders
start_private_display
start_system_tray
export QUOVEX_SIM_TRACE="$trace"
state="$work/virtual-keyboard.json"

"$quovexctl" rules add QvxGame 3 || fail "quovexctl rules add failed"
open_test_window game qvxgame QvxGame 1060 600
open_test_window editor qvxeditor QvxEditor 1060 740
open_test_window other qvxother QvxOther 1060 880

"$quovex" --simulate="$state" /Start >"$work/quovex.log" 2>&1 &
quovex_pid=$!
for _ in $(seq 100); do grep -q '^> ' "$trace" 2>/dev/null && break; sleep 0.05; done
sleep 1
kill -0 "$quovex_pid" 2>/dev/null || fail "quovex ended at start"

activate "$game"
expect_profile 02 "focus on QvxGame (rule 1: profile 3)"

"$quovexctl" rules add qvxeditor 2 || fail "quovexctl rules add failed"
sleep 0.5  # the churn period of the last switch, and the file watch
activate "$editor"
expect_profile 01 "focus on QvxEditor (a rule added while the program ran: profile 2)"

sleep 0.5
activate "$game"
expect_profile 02 "focus on QvxGame again"

# Focus churn ending on QvxEditor: four moves made at once by one program (four
# programs started in turn can outlast the churn period on a slow or
# instrumented build), at most two state writes, and the last window's profile stays.
sleep 0.5
before=$(state_writes)
activate "$editor" "$other" "$game" "$editor"
expect_profile 01 "after focus churn ending on QvxEditor"
sleep 0.6
[ "$(last_profile_written)" = 01 ] || fail "after the churn period the profile moved on to 0x$(last_profile_written)"
churn_writes=$(( $(state_writes) - before ))
[ "$churn_writes" -le 2 ] || fail "four focus moves at once sent $churn_writes state writes, not at most 2"
echo "focus churn: $churn_writes state writes for four moves"

"$quovexctl" rules default 1 || fail "quovexctl rules default failed"
sleep 0.5
activate "$other"
expect_profile 00 "focus on QvxOther (no rule, default profile 1)"

# Idle while the focus stays: no thread of the program wakes up.
sleep 1
switches() { cat /proc/"$quovex_pid"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {n += $2} END {print n}'; }
w0=$(switches)
sleep 3
w1=$(switches)
[ "${w0:-0}" -gt 0 ] || fail "no context switches read for process $quovex_pid"
echo "idle with the focus still: $((w1 - w0)) wake-ups in 3 s"
[ "$((w1 - w0))" -eq 0 ] || fail "the program woke up $((w1 - w0)) times in 3 s while the focus did not change"

# The dialog, from the main menu: Import, Export, About, the two desktop items, Profile per program….
timeout 10 "$quovex" --simulate="$state" >>"$work/quovex.log" 2>&1 || fail "the second start did not reach the first"
window=$(find_window "virtual keyboard") ||
  fail "no window whose caption names the virtual keyboard"
sleep 0.5
click_control "$main_ini" "$window" CONTROL_MENU
sleep 0.3
shoot root main-menu
for _ in $(seq 6); do xdotool key Down; done
xdotool key Return
dialog=$(find_window "Quovex: profile per program") ||
  fail "\"Profile per program…\" opened no profile-per-program dialog"
sleep 0.5
shoot "$dialog" app-rules-dialog
click_control "$rules_ini" "$dialog" FUNC_PICK
sleep 0.3
xdotool mousemove --window "$other" 100 60 click 1
sleep 0.5
xdotool key Tab Down Down
sleep 0.2
shoot "$dialog" app-rules-dialog-picked
click_control "$rules_ini" "$dialog" FUNC_ADD
shoot "$dialog" app-rules-dialog-added
settings="$XDG_CONFIG_HOME/Quovex_Orvane/Quovex.ini"
grep -q '^Rule03=3 QvxOther$' "$settings" || fail "the picked window's class was not added as rule 3: $(cat "$settings")"
click_control "$rules_ini" "$dialog" CONTROL_OK
sleep 0.3
xdotool search --onlyvisible --name "Quovex: profile per program" >/dev/null 2>&1 && fail "Close left the dialog open"

activate "$editor"
expect_profile 01 "focus on QvxEditor after the dialog"
activate "$other"
expect_profile 02 "focus on QvxOther (the picked rule: profile 3)"
sleep 0.5

kill_program
state_bytes=$(tr -d ' \n' <"$state" | sed -n 's/.*"state":"\([0-9a-f]*\)".*/\1/p')
[ "${state_bytes:20:2}" = "02" ] || fail "the saved state byte 10 is 0x${state_bytes:20:2}, not 0x02"
echo "PASS: the focused program chose the keyboard's profile (rules from quovexctl and from the dialog)"
