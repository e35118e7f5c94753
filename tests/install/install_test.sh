#!/usr/bin/env bash
# Installs the build tree BUILD into a temporary prefix, moves the prefix
# elsewhere, and checks that the installed files are the expected ones, that the
# desktop entry and the AppStream file validate, and that the installed
# quovexctl and window run from the moved prefix against the virtual keyboard.
set -euo pipefail
build=$1
work=$(mktemp -d)
quovex_pid=""
cleanup() {
  [ -z "$quovex_pid" ] || kill "$quovex_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
prefix=$work/moved

# The file list, less the pictures of the skin (the skin's own tests check those).
expected=$(cat <<'LIST'
bin/quovex
bin/quovexctl
lib/quovex/libHidServ.so
lib/udev/rules.d/70-quovex.rules
share/applications/org.quovex.Quovex.desktop
share/doc/quovex/changelog.gz
share/doc/quovex/copyright
share/icons/hicolor/16x16/apps/quovex.png
share/icons/hicolor/22x22/apps/quovex.png
share/icons/hicolor/24x24/apps/quovex.png
share/icons/hicolor/256x256/apps/quovex.png
share/icons/hicolor/32x32/apps/quovex.png
share/icons/hicolor/48x48/apps/quovex.png
share/icons/hicolor/64x64/apps/quovex.png
share/man/man1/quovex.1.gz
share/man/man1/quovexctl.1.gz
share/metainfo/org.quovex.Quovex.metainfo.xml
share/quovex/Help/index.html
share/quovex/Skins/Main.ini
share/quovex/Skins/UserDengColor_3.userd
share/quovex/Skins/language.ini
LIST
)
actual=$(cd "$prefix" && find . -type f | sed 's|^\./||' | grep -v '^share/quovex/Skins/.*\.\(jpg\|bmp\|png\|gif\)$' |
         grep -v '^share/quovex/Skins/\(Composite\|Profile\|UpdateDlg\|AppRules\|HistoryDlg\)\.ini$' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  fail "the installed files differ from the expected list (< expected, > installed)"
fi
[ -x "$prefix/bin/quovex" ] && [ -x "$prefix/bin/quovexctl" ] || fail "the installed programs are not executable"
for program in quovex quovexctl; do
  if readelf -d "$prefix/bin/$program" | grep -q 'R\(UN\)\?PATH'; then fail "bin/$program keeps a run path into the build tree"; fi
done

desktop-file-validate "$prefix/share/applications/org.quovex.Quovex.desktop" || fail "desktop-file-validate refused the desktop entry"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.quovex.Quovex.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli refused the metainfo file"; }
grep -qx 'SUBSYSTEM=="hidraw", ATTRS{idVendor}=="0c45", ATTRS{idProduct}=="5004", TAG+="uaccess"' \
  "$prefix/lib/udev/rules.d/70-quovex.rules" || fail "the udev rule is not the keyboard's hidraw rule"

# The installed programs, from the moved prefix, with private user folders.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DOCUMENTS_DIR="$work/home/Documents"
export XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen
unset QUOVEX_DEVICE QUOVEX_SIM_STATE QUOVEX_SIM_TRACE QUOVEX_HIDSERV_TRACE
mkdir -p "$XDG_DOCUMENTS_DIR" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
info=$("$prefix/bin/quovexctl" --simulate="$work/keyboard.json" info) || fail "the installed quovexctl --simulate info failed"
grep -q "profile" <<<"$info" || fail "quovexctl info printed no profile: $info"

# The window: it must load its skin and libHidServ.so from the moved prefix and
# keep running until asked to end.
"$prefix/bin/quovex" --simulate="$work/keyboard.json" >"$work/quovex.log" 2>&1 &
quovex_pid=$!
sleep 3
kill -0 "$quovex_pid" 2>/dev/null || { cat "$work/quovex.log" >&2; fail "the installed quovex ended at start"; }
"$prefix/bin/quovex" /Kill || fail "quovex /Kill failed"
for _ in $(seq 50); do kill -0 "$quovex_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$quovex_pid" 2>/dev/null && fail "the installed quovex did not end on /Kill"
wait "$quovex_pid" || { cat "$work/quovex.log" >&2; fail "the installed quovex ended with an error"; }
quovex_pid=""
echo "installed into a moved prefix: files, desktop entry, metainfo, quovexctl and the window all right"
