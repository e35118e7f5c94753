#!/usr/bin/env bash
# What starting Quovex costs, measured from outside on the real program under a
# private Xvfb, against the virtual keyboard:
#   - start-up: from just before the process is started until its main window
#     is mapped and visible on the X server (xdotool polled every 10 ms, so the
#     figure is up to ~15 ms late). The window opens by itself once the keyboard
#     has been read, so this is the time until the user sees it. RUNS starts;
#     the median and the fastest are printed.
#   - resident memory (VmRSS from /proc) one second after the window showed;
#   - processor use over SECONDS with the window hidden in the tray, and over
#     SECONDS with the window shown, the lighting view on and mode 1 previewed:
#     the program's user+system time from /proc/PID/stat as a share of one
#     core, and its wake-ups (context switches of all its threads from
#     /proc/PID/task/*/status). The X server's own share is printed beside it.
#   bench/bench_startup.sh [PROGRAM_DIR] [--runs N] [--seconds S]
set -euo pipefail

program_dir=build/bin
runs=5
seconds=10
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    *) program_dir=$1; shift ;;
  esac
done
quovex="$program_dir/quovex"
skin_ini="$program_dir/Skins/Main.ini"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "bench_startup: $tool is not installed (scripts/install-deps)" >&2; exit 2; }
done
[ -x "$quovex" ] || { echo "bench_startup: $quovex is missing (build first)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=""
quovex_pid=""
source "$(dirname "$0")/../tests/support/x_session.sh"
trap end_session EXIT
fail() { echo "bench_startup: $*" >&2; exit 1; }

use_private_user_folders
start_private_display
state="$work/virtual-keyboard.json"
ticks_per_second=$(getconf CLK_TCK)

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# utime + stime of a process, in clock ticks (fields 14 and 15 after the name).
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }
# Context switches of every thread of a process.
wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {n += $2} END {print n}'; }
end_program() {
  timeout 10 "$quovex" /Kill >/dev/null 2>&1 || true
  for _ in $(seq 100); do kill -0 "$quovex_pid" 2>/dev/null || break; sleep 0.1; done
  wait "$quovex_pid" 2>/dev/null || true
  quovex_pid=""
}
visible_window() { xdotool search --onlyvisible --name "virtual keyboard" 2>/dev/null | head -n 1 || true; }

# Start-up, RUNS times.
times=()
for run in $(seq "$runs"); do
  started=$(now_ms)
  "$quovex" --simulate="$state" >"$work/quovex.log" 2>&1 &
  quovex_pid=$!
  window=""
  while [ -z "$window" ]; do
    window=$(visible_window)
    [ -n "$window" ] && break
    kill -0 "$quovex_pid" 2>/dev/null || fail "quovex ended at start: $(cat "$work/quovex.log")"
    [ $(($(now_ms) - started)) -lt 20000 ] || fail "no window within 20 s"
    sleep 0.01
  done
  times+=($(($(now_ms) - started)))
  if [ "$run" -lt "$runs" ]; then end_program; fi
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
median=$(echo "$sorted" | sed -n "$(((runs + 1) / 2))p")
fastest=$(echo "$sorted" | head -n 1)
echo "start-up to window shown: median $median ms, fastest $fastest ms over $runs starts (${times[*]} ms)"

sleep 1
rss=$(awk '/^VmRSS/ {print $2, $3}' "/proc/$quovex_pid/status")
echo "resident memory with the window shown: $rss"

# A share of one core and the wake-ups of the program (and the X server) over SECONDS.
measure() {
  local label=$1 cpu0 wake0 x0 cpu1 wake1 x1
  cpu0=$(cpu_ticks "$quovex_pid"); wake0=$(wakeups "$quovex_pid"); x0=$(cpu_ticks "$xvfb_pid")
  sleep "$seconds"
  cpu1=$(cpu_ticks "$quovex_pid"); wake1=$(wakeups "$quovex_pid"); x1=$(cpu_ticks "$xvfb_pid")
  awk -v l="$label" -v c=$((cpu1 - cpu0)) -v x=$((x1 - x0)) -v w=$((wake1 - wake0)) -v t="$ticks_per_second" -v s="$seconds" \
    'BEGIN {printf "%s, %d s: %.2f %% of one core, %.1f wake-ups per second (X server: %.2f %%)\n", l, s, 100 * c / t / s, w / s, 100 * x / t / s}'
}

# Hidden: Cancel sends it to the tray.
click_control "$skin_ini" "$window" CONTROL_CANCEL
[ -z "$(visible_window)" ] || fail "Cancel left the window shown"
sleep 1
measure "window hidden in the tray"

# Shown, lighting view on, mode 1 (the first of the effect list) previewed.
timeout 10 "$quovex" >/dev/null 2>&1 || fail "the second start did not open the window"
for _ in $(seq 100); do window=$(visible_window); [ -n "$window" ] && break; sleep 0.1; done
[ -n "$window" ] || fail "the window did not open again"
sleep 0.5
click_control "$skin_ini" "$window" CONTROL_DengStaPic
click_control "$skin_ini" "$window" CONTROL_XGcombox
xdotool key Home Return
sleep 1
measure "window shown, preview of mode 1"
end_program
