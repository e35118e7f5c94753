#!/usr/bin/env bash
# What starting and keeping Quovex costs, measured from outside on the real
# program against the virtual keyboard, side by side with a bare Qt Widgets
# window of the same size (quovex_bare_window: a picture painted in paintEvent
# and as many push buttons as the main window has key buttons), in one run
# under a private Xvfb, with the two started in turn so that the machine's load
# falls on both alike:
#   - start-up: from just before the process is started until the X server
#     maps its first top-level window (quovex_start_watch sleeps on the
#     server's map events, so the watch costs no processor time), and the
#     processor time of the program's threads by then; RUNS starts each after
#     one warm-up start each, medians printed;
#   - resident memory (VmRSS) 3 s after the window was mapped, median;
#   - over SECONDS each: the share of one core (user + system time from
#     /proc/PID/stat) and the voluntary context switches per second of all the
#     program's threads, with the window shown and idle (Quovex: the function
#     keys view), hidden (Quovex: in the tray, by Cancel; the bare window:
#     unmapped), and Quovex previewing mode 1 in the lighting view;
#   - `quovexctl info` on the virtual keyboard against a bare QCoreApplication
#     program (quovex_bare_core_app): time from start to end and processor time,
#     medians of RUNS;
#   - Apply of one key map with a full macro memory at 1 ms per report
#     (quovex_bench_link's ApplyKeyMapFullMacros): measured time / (reports x
#     1 ms + the 10 ms pause), when quovex_bench_link is built.
# Prints one table with the ratios Quovex / bare.
#   bench/bench_startup.sh [PROGRAM_DIR] [--quovex-dir DIR] [--runs N] [--seconds S]
# PROGRAM_DIR (default build-rel/bin) holds the yardsticks and, unless
# --quovex-dir names another folder, quovex, quovexctl and libHidServ.so.
set -euo pipefail

program_dir=build-rel/bin
quovex_dir=""
runs=5
seconds=10
while [ $# -gt 0 ]; do
  case "$1" in
    --quovex-dir) quovex_dir=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    *) program_dir=$1; shift ;;
  esac
done
[ -n "$quovex_dir" ] || quovex_dir=$program_dir
quovex="$(realpath "$quovex_dir")/quovex"
quovexctl="$(realpath "$quovex_dir")/quovexctl"
skin_ini="$quovex_dir/Skins/Main.ini"
bare_window="$(realpath "$program_dir")/quovex_bare_window"
bare_core_app="$(realpath "$program_dir")/quovex_bare_core_app"
start_watch="$(realpath "$program_dir")/quovex_start_watch"
bench_link="$(realpath "$program_dir")/quovex_bench_link"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "bench_startup: $tool is not installed (scripts/install-deps)" >&2; exit 2; }
done
for program in "$quovex" "$quovexctl" "$bare_window" "$bare_core_app" "$start_watch"; do
  [ -x "$program" ] || { echo "bench_startup: $program is missing (build it first)" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=""
quovex_pid=""
bare_pid=""
source "$(dirname "$0")/../tests/support/x_session.sh"
finish() {
  if [ -n "$bare_pid" ]; then kill "$bare_pid" 2>/dev/null || true; fi
  end_session
}
trap finish EXIT
fail() { echo "bench_startup: $*" >&2; exit 1; }

use_private_user_folders
start_private_display
# A system tray, so that Cancel hides Quovex in it (without one it would minimise).
start_system_tray
export QUOVEX_SIM_STATE="$work/virtual-keyboard.json"
ticks_per_second=$(getconf CLK_TCK)

# utime + stime of a process, in clock ticks (fields 14 and 15 after the name).
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }
# Voluntary context switches of every thread of a process: its wake-ups.
wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n + 0}'; }
rss_kb() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
median() { printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"; }
field() { sed -n "s/.*\b$1=\([^ ]*\).*/\1/p" <<<"$2"; }
# Waits (up to 10 s) until process $1 has ended.
await_end() {
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  fail "process $1 did not end"
}
end_quovex() {
  timeout 10 "$quovex" /Kill >/dev/null 2>&1 || true
  await_end "$quovex_pid"
  quovex_pid=""
}
end_bare() {
  kill "$bare_pid" 2>/dev/null || true
  await_end "$bare_pid"
  bare_pid=""
}

# One start of PROGRAM...: sets $started to the watch's line (pid, map_ms, cpu_ms, window).
start_mapped() {
  started=$("$start_watch" map "$@" 2>"$work/start.log") || fail "$1 did not map a window: $(cat "$work/start.log")"
}
start_quovex() {
  start_mapped "$quovex" --simulate="$QUOVEX_SIM_STATE"
  quovex_pid=$(field pid "$started")
  quovex_window=$(field window "$started")
}
start_bare() {
  start_mapped "$bare_window" "$window_width" "$window_height" "$key_buttons"
  bare_pid=$(field pid "$started")
  bare_window_id=$(field window "$started")
}

# The yardstick's size and buttons: those of Quovex's main window (its first,
# warm-up start).
key_buttons=$(grep -cE '^(KEY_[0-9A-Z]+|FUNC_G[0-9]+)=' "$skin_ini")
start_quovex
eval "$(xdotool getwindowgeometry --shell "$quovex_window")"
window_width=$WIDTH
window_height=$HEIGHT
end_quovex
start_bare
end_bare

# Start-up and memory, RUNS times, in turn.
bare_ms=(); bare_cpu=(); bare_rss=(); quovex_ms=(); quovex_cpu=(); quovex_rss=()
for _ in $(seq "$runs"); do
  start_bare
  bare_ms+=("$(field map_ms "$started")"); bare_cpu+=("$(field cpu_ms "$started")")
  sleep 3
  bare_rss+=("$(rss_kb "$bare_pid")")
  end_bare
  start_quovex
  quovex_ms+=("$(field map_ms "$started")"); quovex_cpu+=("$(field cpu_ms "$started")")
  sleep 3
  quovex_rss+=("$(rss_kb "$quovex_pid")")
  end_quovex
done
echo "start-up, ms: bare ${bare_ms[*]}; Quovex ${quovex_ms[*]}"
echo "processor time by then, ms: bare ${bare_cpu[*]}; Quovex ${quovex_cpu[*]}"
echo "resident 3 s later, kB: bare ${bare_rss[*]}; Quovex ${quovex_rss[*]}"

# "share-of-one-core wake-ups-per-second" of process $1 over SECONDS.
measure() {
  local cpu0 wake0 cpu1 wake1
  cpu0=$(cpu_ticks "$1"); wake0=$(wakeups "$1")
  sleep "$seconds"
  cpu1=$(cpu_ticks "$1"); wake1=$(wakeups "$1")
  awk -v c=$((cpu1 - cpu0)) -v w=$((wake1 - wake0)) -v t="$ticks_per_second" -v s="$seconds" \
    'BEGIN {printf "%.2f %.1f\n", 100 * c / t / s, w / s}'
}

# Idle means nobody points at the window: the pointer rests in the screen's
# bottom-left corner, below both windows, so that no hover or tooltip of a
# control under it counts as a wake-up.
park_pointer() {
  local screen_height
  screen_height=$(xdotool getdisplaygeometry | cut -d' ' -f2)
  xdotool mousemove 0 $((screen_height - 1))
}

# The bare window shown, then unmapped.
start_bare
park_pointer
sleep 1
read -r bare_shown_cpu bare_shown_wake <<<"$(measure "$bare_pid")"
xdotool windowunmap --sync "$bare_window_id"
sleep 1
read -r bare_hidden_cpu bare_hidden_wake <<<"$(measure "$bare_pid")"
end_bare

# Quovex shown in the function keys view, hidden in the tray by Cancel, then
# opened again by a second start with mode 1 previewed in the lighting view.
start_quovex
park_pointer
sleep 1
read -r quovex_shown_cpu quovex_shown_wake <<<"$(measure "$quovex_pid")"
click_control "$skin_ini" "$quovex_window" CONTROL_CANCEL
sleep 1
[ -z "$(xdotool search --onlyvisible --name "virtual keyboard" 2>/dev/null)" ] || fail "Cancel left the window shown"
read -r quovex_hidden_cpu quovex_hidden_wake <<<"$(measure "$quovex_pid")"
timeout 10 "$quovex" >/dev/null 2>&1 || fail "the second start did not open the window"
for _ in $(seq 100); do
  [ -n "$(xdotool search --onlyvisible --name "virtual keyboard" 2>/dev/null)" ] && break
  sleep 0.1
done
sleep 0.5
click_control "$skin_ini" "$quovex_window" CONTROL_DengStaPic
click_control "$skin_ini" "$quovex_window" CONTROL_XGcombox
xdotool key Home Return
sleep 1
read -r quovex_preview_cpu quovex_preview_wake <<<"$(measure "$quovex_pid")"
end_quovex

# quovexctl info against the bare QCoreApplication program, in turn.
core_ms=(); core_cpu=(); ctl_ms=(); ctl_cpu=()
QUOVEX_DEVICE=sim "$quovexctl" info >/dev/null 2>&1 || fail "quovexctl info failed"
for _ in $(seq "$runs"); do
  line=$("$start_watch" exit "$bare_core_app" 2>/dev/null)
  core_ms+=("$(field exit_ms "$line")"); core_cpu+=("$(field cpu_ms "$line")")
  line=$(QUOVEX_DEVICE=sim "$start_watch" exit "$quovexctl" info 2>/dev/null)
  [ "$(field status "$line")" = 0 ] || fail "quovexctl info ended with status $(field status "$line")"
  ctl_ms+=("$(field exit_ms "$line")"); ctl_cpu+=("$(field cpu_ms "$line")")
done
echo "quovexctl info, ms: bare ${core_ms[*]}; quovexctl ${ctl_ms[*]}"

apply_ratio="-"
if [ -x "$bench_link" ]; then
  apply_ratio=$("$bench_link" --benchmark_filter=ApplyKeyMapFullMacros --benchmark_format=csv 2>/dev/null |
    awk -F, '/^name,/ {gsub(/"/, ""); for (i = 1; i <= NF; i++) if ($i == "ratio") column = i}
             /_median"?,/ && column {printf "%.2f\n", $column}' | tail -n 1)
  [ -n "$apply_ratio" ] || apply_ratio="-"
fi

row() { # LABEL BARE QUOVEX GOAL: the ratio Quovex / bare when bare is not 0
  awk -v l="$1" -v b="$2" -v q="$3" -v g="$4" 'BEGIN {
    r = (b + 0 > 0) ? sprintf("%.2f", q / b) : "-";
    printf "%-46s %12s %12s %8s   %s\n", l, b, q, r, g }'
}
mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
echo
echo "Load while measured: $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min) on $(nproc) cores"
printf '%-46s %12s %12s %8s   %s\n' "" "bare" "Quovex" "ratio" "goal"
row "start-up to mapped window, ms" "$(median "${bare_ms[@]}")" "$(median "${quovex_ms[@]}")" "<= 1.5"
row "processor time by then, ms" "$(median "${bare_cpu[@]}")" "$(median "${quovex_cpu[@]}")" "<= 1.5"
bare_mb=$(mb "$(median "${bare_rss[@]}")"); quovex_mb=$(mb "$(median "${quovex_rss[@]}")")
row "resident memory 3 s later, MB" "$bare_mb" "$quovex_mb" "<= bare + 15 MB ($(awk -v q="$quovex_mb" -v b="$bare_mb" 'BEGIN {printf "%+.1f", q - b}'))"
row "shown idle: % of one core" "$bare_shown_cpu" "$quovex_shown_cpu" ""
row "shown idle: wake-ups per second" "$bare_shown_wake" "$quovex_shown_wake" "0"
row "hidden: % of one core" "$bare_hidden_cpu" "$quovex_hidden_cpu" ""
row "hidden: wake-ups per second" "$bare_hidden_wake" "$quovex_hidden_wake" "0"
row "preview of mode 1: % of one core" "-" "$quovex_preview_cpu" "< 3"
row "preview of mode 1: wake-ups per second" "-" "$quovex_preview_wake" ""
row "quovexctl info vs QCoreApplication, ms" "$(median "${core_ms[@]}")" "$(median "${ctl_ms[@]}")" "<= 1.5"
row "quovexctl info: processor time, ms" "$(median "${core_cpu[@]}")" "$(median "${ctl_cpu[@]}")" ""
row "Apply, key map + full macros, 1 ms/report" "-" "$apply_ratio" "<= 1.10 of reports x 1 ms + 10 ms"
