#!/usr/bin/env bash
# Soak: the GUI against the virtual keyboard for a long run, with the lighting
# view (the preview) on, the keyboard's lighting changed every second and the
# keyboard unplugged and plugged in again every 10 s (unplugged for 2 s).
# Resident memory, open file descriptors and threads are sampled every 10 s,
# and everything Qt says at warning level or above is collected.
# Prints the memory curve (one line a minute) and PASS or FAIL: resident memory
# may grow by less than 1 MB after the first minute, file descriptors and
# threads not at all, and Qt may say no warning.
#   bench/soak.sh [PROGRAM_DIR] [--minutes M]     (default build/bin, 30 minutes)
# PROGRAM_DIR is a build's bin folder with quovex, libHidServ.so, the skin and
# libquovex_soak_driver.so (built with the benchmarks). Needs Xvfb, xdotool and
# trayer (scripts/install-deps). Not part of scripts/test.
set -euo pipefail

program_dir=build/bin
minutes=30
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) minutes=$2; shift 2 ;;
    *) program_dir=$1; shift ;;
  esac
done
program_dir=$(cd "$program_dir" && pwd)
quovex="$program_dir/quovex"
driver="$program_dir/libquovex_soak_driver.so"
skin_ini="$program_dir/Skins/Main.ini"
here=$(cd "$(dirname "$0")" && pwd)

source "$here/../tests/support/x_session.sh"
work=$(mktemp -d)
xvfb_pid=""
quovex_pid=""
fail() { echo "FAIL: $*"; [ -s "$work/quovex.log" ] && { echo "--- program output"; tail -n 40 "$work/quovex.log"; }; exit 1; }
trap end_session EXIT
require_x_tools trayer
require_programs "$quovex"
require_files "$driver" "$skin_ini"

use_private_user_folders
start_private_display
start_system_tray

# The program in the tray, the driver preloaded and listening on the FIFO;
# then a second start opens the window.
fifo="$work/commands"
mkfifo "$fifo"
: >"$work/driver.log"
state="$work/virtual-keyboard.json"
start_in_tray_and_open "$state" LD_PRELOAD="$driver" QUOVEX_SOAK_FIFO="$fifo" QUOVEX_SOAK_LOG="$work/driver.log" \
  QT_MESSAGE_PATTERN='qt-%{type}: %{message}'
window=$(timeout 10 xdotool search --sync --onlyvisible --name "virtual keyboard" | head -n 1) ||
  fail "no window whose caption names the virtual keyboard"
sleep 0.5
click_control "$skin_ini" "$window" CONTROL_DengStaPic  # the lighting view, whose preview runs
grep -q "^DengCheck=1" "$XDG_DOCUMENTS_DIR/Gaming Keyboard/lxkb.ini" 2>/dev/null ||
  echo "note: lxkb.ini does not show the lighting view on yet (written on exit)"

# Holds the FIFO open for writing, so the driver reads one stream of commands.
exec 3>"$fifo"
send() { echo "$1" >&3; }

# Samples: seconds rss_kB fds threads, taken while the keyboard is plugged in.
samples="$work/samples"
: >"$samples"
sample() {
  local rss threads fds
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$quovex_pid/status")
  threads=$(awk '/^Threads:/ {print $2}' "/proc/$quovex_pid/status")
  fds=$(find "/proc/$quovex_pid/fd" -mindepth 1 -maxdepth 1 | wc -l)
  echo "$1 $rss $fds $threads" >>"$samples"
}

# Lighting mode ids the keyboard offers by default, changed in turn.
modes=(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19)
total=$((minutes * 60))
start=$SECONDS
for ((t = 0; t < total; t++)); do
  kill -0 "$quovex_pid" 2>/dev/null || fail "quovex ended after $t s"
  case $((t % 10)) in
    0) sample "$t"; send detach ;;
    2) send attach ;;
  esac
  send "lighting ${modes[$((t % ${#modes[@]}))]}"
  # Paced by the clock, not by the loop's own time.
  while ((SECONDS - start < t + 1)); do sleep 0.2; done
done
sample "$total"
send quit
exec 3>&-

timeout 10 "$quovex" /Kill >>"$work/quovex.log" 2>&1 || fail "quovex /Kill failed"
for _ in $(seq 100); do kill -0 "$quovex_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$quovex_pid" 2>/dev/null && fail "quovex did not end after /Kill"
wait "$quovex_pid" || fail "quovex ended with status $?"
quovex_pid=""

echo "minute  rss_kB  fds  threads"
awk '$1 % 60 == 0 {printf "%6d  %6d  %3d  %7d\n", $1 / 60, $2, $3, $4}' "$samples"

verdict=PASS
errors=$(grep -c "^error" "$work/driver.log" || true)
commands=$(grep -c "^ok" "$work/driver.log" || true)
echo "driver: $commands commands carried out, $errors refused"
reports=$(awk '/^ok / && $NF ~ /^[0-9]+$/ {if (first == "") first = $NF; last = $NF} END {print first + 0, last + 0}' "$work/driver.log")
read -r first_reports last_reports <<<"$reports"
echo "reports the program sent the keyboard: $first_reports at the first command, $last_reports at the last"
((last_reports > first_reports)) || { verdict=FAIL; echo "the program did not talk to the keyboard during the soak"; }
[ "$errors" -eq 0 ] || { verdict=FAIL; grep "^error" "$work/driver.log" | sort | uniq -c | head; }
# From the sample at the end of the first minute (or the first sample in a
# run shorter than two minutes) to the last.
base_from=60
((minutes >= 2)) || base_from=0
read -r _ base_rss base_fds base_threads < <(awk -v from="$base_from" '$1 >= from {print; exit}' "$samples")
read -r _ end_rss end_fds end_threads < <(tail -n 1 "$samples")
max_rss=$(awk '$1 >= 60 {if ($2 > m) m = $2} END {print m + 0}' "$samples")
growth=$((end_rss - base_rss))
echo "resident memory after the first minute: $base_rss kB, at the end: $end_rss kB (growth $growth kB, highest $max_rss kB)"
echo "file descriptors: $base_fds -> $end_fds; threads: $base_threads -> $end_threads"
((growth < 1024)) || { verdict=FAIL; echo "resident memory grew by 1 MB or more"; }
((end_fds <= base_fds)) || { verdict=FAIL; echo "file descriptors grew"; }
((end_threads <= base_threads)) || { verdict=FAIL; echo "threads grew"; }
warnings=$(grep -cE "^qt-(warning|critical|fatal)" "$work/quovex.log" || true)
echo "Qt warnings: $warnings"
if [ "$warnings" -gt 0 ]; then
  verdict=FAIL
  grep -E "^qt-(warning|critical|fatal)" "$work/quovex.log" | sort | uniq -c | sort -rn | head -n 20
fi
echo "$verdict: soak of $minutes minutes"
[ "$verdict" = PASS ]
