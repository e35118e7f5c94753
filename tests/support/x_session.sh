# Shared by the end-to-end tests and the start-up benchmark (sourced, bash):
# a private X server, private user folders, and clicks on the main window's
# controls at their rectangles from the generated Main.ini.
#
# Expects: $work (a scratch folder, removed by end_session) and a `fail`
# function that reports and exits (begin_e2e_session sets both up for the
# end-to-end tests).
# Sets DISPLAY, HOME and the XDG folders.

# Exit 77 (the test is skipped, not failed) when Xvfb, xdotool or one of the
# further tools named as arguments is missing.
require_x_tools() {
  local tool
  for tool in Xvfb xdotool "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (scripts/install-deps installs it)"
      exit 77
    fi
  done
}

# Exit 1 with one line unless every program named is built (executable).
require_programs() {
  local program
  for program in "$@"; do [ -x "$program" ] || { echo "FAIL: $program is missing"; exit 1; }; done
}

# Exit 1 with one line unless every file named (the skin's INI files) is there.
require_files() {
  local file
  for file in "$@"; do [ -r "$file" ] || { echo "FAIL: $file is missing"; exit 1; }; done
}

# Opens an end-to-end test's session: the scratch folder $work, end_session at
# exit, `fail` as e2e_fail, and the X tools it needs besides Xvfb and xdotool
# (the test is skipped, exit 77, when one is missing).
begin_e2e_session() {
  work=$(mktemp -d)
  xvfb_pid=""
  quovex_pid=""
  trap end_session EXIT
  fail() { e2e_fail "$@"; }
  require_x_tools "$@"
}

# One failure line, then what the program wrote ($work/quovex.log).
e2e_fail() {
  echo "FAIL: $*"
  [ -s "$work/quovex.log" ] && { echo "--- program output"; cat "$work/quovex.log"; }
  exit 1
}

# Starts `$quovex --simulate=STATE /Start`, which stays in the tray (its pid in
# $quovex_pid; start_system_tray first), then opens its window with a second start.
start_in_tray_and_open() {
  # NAME=VALUE arguments after the state file are set for the first start only.
  env "${@:2}" "$quovex" --simulate="$1" /Start >"$work/quovex.log" 2>&1 &
  quovex_pid=$!
  # The second start needs the first one listening (its socket in the runtime
  # folder, late on a starved machine) and the keyboard attached, which takes
  # a moment more: before that the window would say no keyboard is found.
  local _
  for _ in $(seq 600); do
    kill -0 "$quovex_pid" 2>/dev/null || fail "quovex ended at start"
    [ -n "$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s 2>/dev/null)" ] && break
    sleep 0.1
  done
  sleep 1
  timeout 10 "$quovex" --simulate="$1" >>"$work/quovex.log" 2>&1 || fail "the second start did not reach the first"
}

# Ends the program with `quovex /Kill` and checks that it ended cleanly.
kill_program() {
  timeout 10 "$quovex" /Kill >>"$work/quovex.log" 2>&1 || fail "quovex /Kill failed"
  for _ in $(seq 100); do kill -0 "$quovex_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$quovex_pid" 2>/dev/null && fail "quovex did not end after /Kill"
  wait "$quovex_pid" || fail "quovex ended with status $?"
  quovex_pid=""
}

# The program's own user folders under $work, away from the real user's.
use_private_user_folders() {
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DOCUMENTS_DIR="$work/home/Documents"
  export XDG_RUNTIME_DIR="$work/run"
  mkdir -p "$XDG_DOCUMENTS_DIR" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  unset WAYLAND_DISPLAY QUOVEX_DEVICE QUOVEX_SIM_STATE
  export QT_QPA_PLATFORM=xcb
}

# Stops the program ($quovex_pid), the tray and window manager where started,
# and the X server ($xvfb_pid), and removes $work: for `trap end_session EXIT`.
end_session() {
  if [ -n "$quovex_pid" ] && kill -0 "$quovex_pid" 2>/dev/null; then kill "$quovex_pid" 2>/dev/null || true; fi
  local helper
  for helper in "${tray_pid:-}" "${window_manager_pid:-}"; do
    if [ -n "$helper" ]; then kill "$helper" 2>/dev/null || true; fi
  done
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}

# Starts Xvfb on a display number nobody uses; its pid in $xvfb_pid.
start_private_display() {
  local n display=""
  for n in $(seq 90 160); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || fail "no free X display number between 90 and 160"
  # -noreset: the server would otherwise reset when its last client leaves, and
  # refuse the next program that connects during the reset.
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY="$display"
  for _ in $(seq 100); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.1
  done
  fail "Xvfb on $display did not answer"
}

# Starts a system tray (trayer) on the display, so that the program finds one
# and puts its icon there; its pid in $tray_pid.
start_system_tray() {
  trayer --edge top --align right --widthtype pixel --width 120 --heighttype pixel --height 24 \
    >"$work/trayer.log" 2>&1 &
  tray_pid=$!
  for _ in $(seq 100); do
    xdotool search --classname trayer >/dev/null 2>&1 && return 0
    kill -0 "$tray_pid" 2>/dev/null || fail "trayer did not start: $(cat "$work/trayer.log")"
    sleep 0.1
  done
  fail "trayer did not show its window"
}

# Starts a window manager (openbox), which iconifies and closes windows on
# request; its pid in $window_manager_pid.
start_window_manager() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  window_manager_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    kill -0 "$window_manager_pid" 2>/dev/null || fail "openbox did not start: $(cat "$work/openbox.log")"
    sleep 0.1
  done
  fail "openbox did not take the display"
}

# The first visible window whose name matches NAME, within 10 s. xdotool dies
# with BadWindow when a window (a menu just chosen from, a tooltip) is
# destroyed while it lists the windows, so each failed look is tried again.
find_window() {
  local id _
  for _ in $(seq 50); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

# "x y": the centre of control KEY's rectangle (x,y,w,h in the window) in SKIN_INI.
skin_centre() {
  local rect x y w h
  rect=$(sed -n "s/^$2=\([0-9]*,[0-9]*,[0-9]*,[0-9]*\).*/\1/p" "$1" | head -n 1)
  [ -n "$rect" ] || fail "$1 has no rectangle $2"
  IFS=, read -r x y w h <<<"$rect"
  echo "$((x + w / 2)) $((y + h / 2))"
}

# A left click on control KEY of SKIN_INI in WINDOW, with a moment for the program to handle it.
click_control() {
  local x y
  read -r x y <<<"$(skin_centre "$1" "$3")"
  xdotool mousemove --window "$2" "$x" "$y" click 1
  sleep 0.3
}
