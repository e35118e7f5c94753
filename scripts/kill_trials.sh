#!/usr/bin/env bash
# Kill -9 at any moment: runs quovexctl and the window against the virtual
# keyboard, kills each with SIGKILL at a random moment while it saves the
# working file, exports, writes colour presets, settings and snapshots, and
# then checks every file of the user's folders and the keyboard's state file:
# each must be its old version or its new one and load, and no temporary file
# may be left under a name the program reads.
#
#   scripts/kill_trials.sh PROGRAM_DIR [--trials N] [--seed S] [--side cli|gui|both] [--helper FILE]
#
# N trials for each side (100 by default), from seed S (the time by default;
# printed first, so that a run can be repeated). The window runs under its own
# Xvfb; --side cli needs no X server. Every other trial kills at a random
# moment after the start; the others are aimed at the writes by the helper
# kill_during_write (FILE; by default the one the build put beside the
# programs), which kills a random number of microseconds after one of
# the program's file events in the user's folders, chosen with a seeded coin.
#
# A quovexctl trial first runs the same command to its end on a copy of the
# folders: that run's files are the "new" versions. A window trial starts the
# window on a keyboard changed since the last trial, so that its start writes
# a new working file and snapshot, with a colour preset and now and then the
# profile folder's settings (lxkb.ini) removed, so that it writes them again;
# their new versions are those a first start writes.
# Files whose content holds the time (snapshots, the working file the window
# writes, the state file) must load instead: `quovexctl keys` reads the
# working file, `quovexctl history` every snapshot, `quovexctl info` the state
# file, each without a complaint.
#
# Temporary files: an atomic write makes ".NAME.tmp-PID-..." beside NAME and
# renames it over NAME; a kill before the rename leaves it, and the next write
# of NAME removes it (its process has ended). The program reads files only by
# their own names, and the history only "snapshot-*.qvxsnap", so a leftover
# is never read: every trial checks that the loaders above see no problem
# with the leftovers of earlier trials beside them, and the summary counts
# the leftovers made and those still there. Exit 0 when every trial passed.
set -euo pipefail

program_dir=${1:?usage: kill_trials.sh PROGRAM_DIR [--trials N] [--seed S] [--side cli|gui|both] [--helper FILE]}
shift
program_dir=$(cd "$program_dir" && pwd)
trials=100
seed=$(date +%s)
side=both
helper="$program_dir/kill_during_write"
while [ $# -gt 0 ]; do
  case "$1" in
    --trials) trials=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --side) side=$2; shift 2 ;;
    --helper) helper=$2; shift 2 ;;
    *) echo "kill_trials.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
quovexctl="$program_dir/quovexctl"
quovex="$program_dir/quovex"

source "$(dirname "$0")/../tests/support/x_session.sh"
require_programs "$quovexctl" "$helper"
[ "$side" = cli ] || { require_x_tools; require_programs "$quovex"; }

work=$(mktemp -d)
xvfb_pid=""
quovex_pid=""
trap end_session EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "kill trials: seed $seed, $trials trials each, side $side"
RANDOM=$seed

use_private_user_folders
unset QT_QPA_PLATFORM
state="$work/virtual-keyboard.json"
profile_folder="$XDG_DOCUMENTS_DIR/Gaming Keyboard"

# The words that start a program with the user folders of HOME_DIR and the
# keyboard STATE_FILE, NUL-separated: env, so that a program started in the
# background has the pid that the kill needs.
home_words() {
  printf '%s\0' env -C "$1" HOME="$1" XDG_CONFIG_HOME="$1/.config" XDG_DOCUMENTS_DIR="$1/Documents" \
    QUOVEX_SIM_STATE="$2" QUOVEX_DEVICE=sim
}

# Runs a command with the user folders of HOME_DIR and the keyboard STATE_FILE.
in_home() {
  local words=()
  mapfile -d '' -t words < <(home_words "$1" "$2")
  shift 2
  "${words[@]}" "$@"
}

# "HASH PATH" of every file of the user's folders and the state file, sorted by path.
hashes() {
  local home=$1 state_file=$2
  { (cd "$home" && find . -type f -print0 | sort -z | xargs -0 -r sha256sum)
    [ -f "$state_file" ] && echo "$(sha256sum <"$state_file" | cut -d' ' -f1)  ./STATE"
  } | awk '{ hash = $1; $1 = ""; sub(/^ +/, ""); print $0 "\t" hash }' | sort
}

# The folders the program writes in, where the helper watches for writes.
watched_folders() {
  echo "$profile_folder"; echo "$profile_folder/History"; echo "$XDG_CONFIG_HOME/Quovex_Orvane"
  echo "$HOME/exports"; echo "$(dirname "$state")"
}

# Runs PROGRAM..., started through the words of the array `launch` (the
# user folders for quovexctl; none for the window), and kills it: at a random
# moment up to RANGE_MS after its start, or, every other trial, at one of its
# writes through the helper. Counts the aimed kills that landed.
launch=()
aimed_kills=0
run_and_kill() {
  local range_ms=$1 pid outcome folders=()
  shift
  if [ $((RANDOM % 2)) -eq 0 ]; then
    "${launch[@]}" "$@" >>"$work/program.log" 2>&1 &
    pid=$!
    sleep_ms $((RANDOM % (range_ms + 1)))
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  else
    mapfile -t folders < <(watched_folders)
    mkdir -p "${folders[@]}"
    outcome=$("${launch[@]}" "$helper" "$RANDOM" 35 3000 "${folders[@]}" -- "$@" 2>>"$work/program.log") ||
      fail "the helper failed: $outcome"
    echo "$outcome" >>"$work/kills.log"
    [[ "$outcome" == killed* ]] && aimed_kills=$((aimed_kills + 1))
  fi
  return 0
}


sleep_ms() { sleep "$(printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)))"; }

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# The loaders: the working file, every snapshot, the settings and the state
# file read without a complaint, whatever leftovers lie beside them.
check_loads() {
  local out
  if [ -f "$profile_folder/\$Profile0" ]; then
    out=$(in_home "$HOME" "$state" "$quovexctl" keys 2>&1 >/dev/null) || fail "trial $1: the working file does not load: $out"
    [ -z "$out" ] || fail "trial $1: reading the working file complained: $out"
  fi
  out=$(in_home "$HOME" "$state" "$quovexctl" history 2>&1 >/dev/null) || fail "trial $1: quovexctl history failed: $out"
  [ -z "$out" ] || fail "trial $1: a snapshot does not load: $out"
  out=$(in_home "$HOME" "$state" "$quovexctl" rules 2>&1 >/dev/null) || fail "trial $1: the settings do not load: $out"
  [ -z "$out" ] || fail "trial $1: reading the settings complained: $out"
  out=$(in_home "$HOME" "$state" "$quovexctl" info 2>&1 >/dev/null) || fail "trial $1: the state file does not load: $out"
  [ -z "$out" ] || fail "trial $1: reading the state file complained: $out"
}

# Every file after a trial is its old version (listing BEFORE) or its new one
# (listing NEW); a file matching the pattern LOADS (whose content holds the
# time, or a keyboard changed part-way) may be anything that loads instead,
# since the loaders run next, and a snapshot may go (a newer one of the same
# configuration replaces it). Prints how many files changed.
compare_files() {
  local trial=$1 before=$2 after=$3 new=$4 loads=$5 verdict
  # One pass over the three listings: per path its old, present and new hash.
  verdict=$(awk -F'\t' -v loads="$loads" '
    FILENAME == ARGV[1] { old[$1] = $2; paths[$1] = 1; next }
    FILENAME == ARGV[2] { now[$1] = $2; paths[$1] = 1; next }
    { fresh[$1] = $2; paths[$1] = 1 }
    END {
      changed = 0
      for (path in paths) {
        n = split(path, parts, "/")
        if (parts[n] ~ /^\..*\.tmp-/) continue
        o = (path in old) ? old[path] : "absent"
        c = (path in now) ? now[path] : "absent"
        f = (path in fresh) ? fresh[path] : "absent"
        if (c == o) continue
        changed++
        if (c == f) continue
        if (path ~ loads && (c != "absent" || path ~ /\/History\/snapshot-/)) continue
        printf "%s is neither its old nor its new version (old %s, new %s, now %s)\n", path, o, f, c
        exit 1
      }
      print changed
    }' "$before" "$after" "$new") || fail "trial $trial: $verdict"
  echo "$verdict"
}

# Temporary files of the user's files left by killed writes; a later write of
# the same file removes those of processes that have ended.
count_temporaries() { find "$HOME" -name '.*.tmp-*' | wc -l; }
# The virtual keyboard's own (a test tool's, not the program's): "STATE.XXXXXX".
count_state_temporaries() { find "$(dirname "$state")" -maxdepth 1 -name "$(basename "$state").??????" | wc -l; }

# After a trial: counts the kills that left a temporary file (`in_write`)
# and all temporaries ever seen (`seen_temporaries`).
seen_temporaries=0
note_temporaries() {
  local now
  now=$(count_temporaries)
  if [ "$now" -gt "$temporaries" ]; then
    in_write=$((in_write + 1))
    seen_temporaries=$((seen_temporaries + now - temporaries))
  fi
  temporaries=$now
}

# After a kill: every file old or new (listing NEW; pattern LOADS as for
# compare_files) and loading; counts the trial.
survived=0
mid_change=0
check_trial() {
  local changed
  hashes "$HOME" "$state" >"$work/after"
  note_temporaries
  changed=$(compare_files "$1" "$work/before" "$work/after" "$2" "$3")
  [ "$changed" -gt 0 ] && mid_change=$((mid_change + 1))
  check_loads "$1"
  survived=$((survived + 1))
}

summary() {
  echo "$1: $survived of $trials trials survived (seed $seed); $aimed_kills kills aimed at a write," \
       "$in_write left a temporary file (inside an atomic write), $mid_change after some files were replaced;" \
       "$seen_temporaries temporary files left in all, $(count_temporaries) still there (the rest removed by later" \
       "writes), none read; $(count_state_temporaries) of the virtual keyboard's state file"
}

# A command for a quovexctl trial: one of the writes, with random operands.
keys=(F1 F2 F3 F4 F5 F6 F7 F8 Tab "Caps Lock" Home End)
letters=(A B C D E F G H I J K L M N O P Q R S T U V W X Y Z)
random_colour() { printf '%02X%02X%02X' $((RANDOM % 256)) $((RANDOM % 256)) $((RANDOM % 256)); }
cli_command() {
  case $((RANDOM % 6)) in
    0) echo "key|${keys[RANDOM % ${#keys[@]}]}|key|${letters[RANDOM % 26]}" ;;
    1) echo "export|exports/profile.qvx" ;;
    2) echo "export|exports/profile.json" ;;
    3) echo "colours|paint|${letters[RANDOM % 26]}|${letters[RANDOM % 26]}|$(random_colour)|--profile|$((RANDOM % 3 + 1))" ;;
    4) if [ $((RANDOM % 3)) -eq 0 ]; then echo "rules|remove|1"; else echo "rules|add|game$RANDOM|$((RANDOM % 3 + 1))"; fi ;;
    5) echo "apply" ;;
  esac
}

cli_trials() {
  local trial command args ref started took
  mkdir -p "$HOME/exports"
  # A first working file, presets, settings and snapshot, all complete.
  in_home "$HOME" "$state" "$quovexctl" key F9 key Z >/dev/null
  in_home "$HOME" "$state" "$quovexctl" rules add first 1 >/dev/null
  in_home "$HOME" "$state" "$quovexctl" apply >/dev/null
  for trial in $(seq "$trials"); do
    command=$(cli_command)
    IFS='|' read -r -a args <<<"$command"
    hashes "$HOME" "$state" >"$work/before"

    # The new versions: the same command to its end on a copy.
    ref="$work/ref"
    rm -rf "$ref" && mkdir -p "$ref" && cp -a "$HOME" "$ref/home" && cp "$state" "$ref/state.json"
    started=$(now_ms)
    in_home "$ref/home" "$ref/state.json" "$quovexctl" --yes "${args[@]}" >/dev/null 2>&1 || true
    took=$(($(now_ms) - started))
    hashes "$ref/home" "$ref/state.json" >"$work/new"

    mapfile -d '' -t launch < <(home_words "$HOME" "$state")
    run_and_kill $((took * 12 / 10)) "$quovexctl" --yes "${args[@]}"

    check_trial "$trial" "$work/new" '^\./STATE$|/History/snapshot-'
  done
  summary quovexctl
}

# The keyboard changed since the last trial, by another program: a key of its
# current profile, so that the window's start writes a new working file and
# snapshot.
change_keyboard() {
  local scratch="$work/scratch"
  mkdir -p "$scratch"
  in_home "$scratch" "$state" "$quovexctl" key "${keys[RANDOM % ${#keys[@]}]}" key "${letters[RANDOM % 26]}" >/dev/null
  in_home "$scratch" "$state" "$quovexctl" apply >/dev/null
}

gui_trials() {
  local trial took started seeded
  start_private_display
  # How long the window's start takes to write its files: the time to its
  # snapshot, measured once.
  change_keyboard
  started=$(now_ms)
  "$quovex" --simulate="$state" >"$work/quovex.log" 2>&1 &
  quovex_pid=$!
  for _ in $(seq 300); do
    [ -n "$(find "$profile_folder/History" -name 'snapshot-*' 2>/dev/null)" ] && break
    sleep 0.05
  done
  sleep 0.3
  took=$(($(now_ms) - started))
  kill -KILL "$quovex_pid"; wait "$quovex_pid" 2>/dev/null || true
  quovex_pid=""
  echo "the window's start wrote its files within $took ms"
  # The colour presets and settings the start writes when they are missing: their new versions.
  seeded="$work/seeded"
  hashes "$HOME" "$state" | grep -E 'UserDengColor|lxkb\.ini' >"$seeded" || fail "the window's start wrote no colour presets"
  [ "$(grep -c . "$seeded")" -eq 5 ] || fail "the window's start wrote not the four colour presets and lxkb.ini: $(cat "$seeded")"

  for trial in $(seq "$trials"); do
    change_keyboard
    # A colour preset missing, and now and then the profile folder's settings,
    # so that the start writes them again.
    rm -f "$profile_folder/UserDengColor_$((RANDOM % 4)).userd"
    [ $((RANDOM % 3)) -eq 0 ] && rm -f "$profile_folder/lxkb.ini"
    hashes "$HOME" "$state" >"$work/before"
    launch=()
    run_and_kill $((took * 12 / 10)) "$quovex" --simulate="$state"

    check_trial "$trial" "$seeded" '^\./STATE$|/History/snapshot-|/\$Profile0$'
  done
  summary quovex
}

temporaries=0
in_write=0
case "$side" in
  cli) cli_trials ;;
  gui) gui_trials ;;
  both)
    cli_trials
    temporaries=$(count_temporaries) in_write=0 seen_temporaries=0 aimed_kills=0 survived=0 mid_change=0
    gui_trials ;;
  *) echo "kill_trials.sh: --side is cli, gui or both" >&2; exit 2 ;;
esac
echo "PASS"
