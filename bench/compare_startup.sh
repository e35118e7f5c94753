#!/usr/bin/env bash
# Start-up of two builds of Quovex side by side: the two are started in turn,
# RUNS times each after one warm-up start each, under one private Xvfb with a
# system tray, each start with a fresh home; printed are the medians of the
# time from launch to the mapped main window and of the processor time by then
# (quovex_start_watch), and B's change against A. Alternating the two builds
# lets the machine's drift fall on both alike, which a change of a few
# milliseconds needs: bench_startup.sh's ratios move more than that between runs.
#   bench/compare_startup.sh DIR_A DIR_B [--runs N] [--state FILE]
# DIR_A and DIR_B hold quovex, libHidServ.so and the skins; the watch is taken
# from DIR_B. --state FILE: the virtual keyboard's state file each start begins
# with (for instance one with "latency_ms": 1, a report's time on a real
# keyboard); without it the virtual keyboard answers at once.
set -euo pipefail

runs=10
state_template=""
dirs=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --state) state_template=$(realpath "$2"); shift 2 ;;
    *) dirs+=("$(realpath "$1")"); shift ;;
  esac
done
[ ${#dirs[@]} -eq 2 ] || { echo "usage: compare_startup.sh DIR_A DIR_B [--runs N] [--state FILE]" >&2; exit 2; }
start_watch="${dirs[1]}/quovex_start_watch"
for program in "${dirs[0]}/quovex" "${dirs[1]}/quovex" "$start_watch"; do
  [ -x "$program" ] || { echo "compare_startup: $program is missing (build it first)" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=""
quovex_pid=""
source "$(dirname "$0")/../tests/support/x_session.sh"
trap end_session EXIT
fail() { echo "compare_startup: $*" >&2; exit 1; }
use_private_user_folders
start_private_display
start_system_tray
state="$work/virtual-keyboard.json"

field() { sed -n "s/.*\b$1=\([^ ]*\).*/\1/p" <<<"$2"; }
median() { printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"; }

# One start of the build in $1, with fresh user folders and keyboard; prints the watch's line.
one_start() {
  local line
  rm -rf "$HOME" "$state"
  mkdir -p "$XDG_DOCUMENTS_DIR" "$XDG_CONFIG_HOME"
  if [ -n "$state_template" ]; then cp "$state_template" "$state"; fi
  line=$("$start_watch" map "$1/quovex" --simulate="$state" 2>"$work/start.log") ||
    fail "$1/quovex did not map a window: $(cat "$work/start.log")"
  quovex_pid=$(field pid "$line")
  sleep 0.5
  timeout 10 "$1/quovex" /Kill >/dev/null 2>&1 || true
  for _ in $(seq 100); do kill -0 "$quovex_pid" 2>/dev/null || break; sleep 0.1; done
  quovex_pid=""
  echo "$line"
}

one_start "${dirs[0]}" >/dev/null
one_start "${dirs[1]}" >/dev/null
a_ms=(); a_cpu=(); b_ms=(); b_cpu=()
for _ in $(seq "$runs"); do
  line=$(one_start "${dirs[0]}")
  a_ms+=("$(field map_ms "$line")"); a_cpu+=("$(field cpu_ms "$line")")
  line=$(one_start "${dirs[1]}")
  b_ms+=("$(field map_ms "$line")"); b_cpu+=("$(field cpu_ms "$line")")
done

am=$(median "${a_ms[@]}"); ac=$(median "${a_cpu[@]}"); bm=$(median "${b_ms[@]}"); bc=$(median "${b_cpu[@]}")
printf '%-40s %10s %10s %8s\n' "medians of $runs starts each" "A" "B" "B - A"
printf '%-40s %10.1f %10.1f %+8.1f\n' "start-up to mapped window, ms" "$am" "$bm" "$(awk -v a="$am" -v b="$bm" 'BEGIN {print b - a}')"
printf '%-40s %10.1f %10.1f %+8.1f\n' "processor time by then, ms" "$ac" "$bc" "$(awk -v a="$ac" -v b="$bc" 'BEGIN {print b - a}')"
echo "A: ${dirs[0]}"
echo "B: ${dirs[1]}"
