#!/usr/bin/env bash
# Wake-ups per second of Quovex idle in the tray with the hidraw transport,
# measured from outside on the real program (started with /Start, so its window
# stays hidden) under a private Xvfb:
#   1. with no keyboard attached;
#   2. with a fake keyboard attached (root only; skipped otherwise): the program
#      runs in a private mount namespace with a fake sysfs tree over /sys and
#      fake nodes over /dev, fake_hidraw_shim preloaded, and
#      bench/fake_hidraw_keyboard.py answering its commands. It is measured
#      once the attach work is over (no command for 3 s).
# A wake-up is a context switch of any of the program's threads
# (/proc/PID/task/*/status), counted over SECONDS after SETTLE seconds.
#   bench/bench_idle_wakeups.sh [BUILD_DIR] [--seconds S] [--settle S]
set -euo pipefail

build_dir=build
seconds=10
settle=3
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    *) build_dir=$1; shift ;;
  esac
done
here=$(cd "$(dirname "$0")" && pwd)
quovex="$build_dir/bin/quovex"
shim="$build_dir/tests/hidraw_namespace/libfake_hidraw_shim.so"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "bench_idle_wakeups: $tool is not installed (scripts/install-deps)" >&2; exit 2; }
done
[ -x "$quovex" ] || { echo "bench_idle_wakeups: $quovex is missing (build first)" >&2; exit 2; }

work=$(mktemp -d)
chmod 755 "$work"
xvfb_pid=""
quovex_pid=""
keyboard_pid=""
source "$here/../tests/support/x_session.sh"
finish() {
  if [ -n "$keyboard_pid" ]; then kill "$keyboard_pid" 2>/dev/null || true; fi
  end_session
}
trap finish EXIT
fail() { echo "bench_idle_wakeups: $*" >&2; exit 1; }

use_private_user_folders
start_private_display
# A system tray, so that /Start leaves the window hidden in it (without one it would open).
start_system_tray
export QUOVEX_DEVICE=hidraw

wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {n += $2} END {print n}'; }
measure() {
  local label=$1 w0 w1
  sleep "$settle"
  kill -0 "$quovex_pid" 2>/dev/null || fail "quovex ended: $(cat "$work/quovex.log")"
  w0=$(wakeups "$quovex_pid")
  [ "${w0:-0}" -gt 0 ] || fail "no context switches read for process $quovex_pid"
  sleep "$seconds"
  w1=$(wakeups "$quovex_pid")
  awk -v l="$label" -v w=$((w1 - w0)) -v s="$seconds" -v t="$w1" \
    'BEGIN {printf "idle in the tray, hidraw transport, %s: %.1f wake-ups per second (%d over %d s; %d since start)\n", l, w / s, w, s, t}'
}
end_program() {
  kill "$quovex_pid" 2>/dev/null || true
  wait "$quovex_pid" 2>/dev/null || true
  quovex_pid=""
}

"$quovex" /Start >"$work/quovex.log" 2>&1 &
quovex_pid=$!
measure "no keyboard"
end_program

if [ "$(id -u)" != 0 ] || ! unshare -m true 2>/dev/null; then
  echo "idle in the tray, hidraw transport, fake keyboard: skipped (needs root for a private mount namespace)"
  exit 0
fi
[ -f "$shim" ] || fail "$shim is missing (build the tests)"
fake="$work/fake"
mkdir -p "$fake"
"$here/fake_hidraw_keyboard.py" "$fake" >"$work/keyboard.log" 2>&1 &
keyboard_pid=$!
for _ in $(seq 100); do [ -S "$fake/sockets/udev" ] && break; sleep 0.1; done
[ -S "$fake/sockets/udev" ] || fail "the fake keyboard did not start: $(cat "$work/keyboard.log")"

# /dev/null and /dev/shm (named semaphores) stay reachable under the fake /dev.
touch "$fake/dev/null"
mkdir -p "$fake/dev/shm"
unshare -m bash -c '
  mount --make-rprivate /
  mount --bind /dev/null "$1/dev/null"
  mount --bind /dev/shm "$1/dev/shm"
  mount --bind "$1/sys" /sys
  mount --bind "$1/dev" /dev
  exec env LD_PRELOAD="$2" QUOVEX_FAKE_HIDRAW_SOCKETS="$1/sockets" "$3" /Start' \
  bench "$fake" "$(realpath "$shim")" "$(realpath "$quovex")" >"$work/quovex.log" 2>&1 &
quovex_pid=$!
# Until the attach work is over: no command answered for 3 s.
last=-1
quiet=0
for _ in $(seq 300); do
  now=$(cat "$fake/answered" 2>/dev/null || echo 0)
  if [ "$now" = "$last" ]; then quiet=$((quiet + 1)); else quiet=0; last=$now; fi
  [ "$quiet" -ge 30 ] && break
  sleep 0.1
done
[ "$last" -gt 0 ] || fail "the program sent the fake keyboard nothing: $(cat "$work/quovex.log")"
echo "the program read the fake keyboard: $last commands answered"
measure "fake keyboard attached"
end_program
