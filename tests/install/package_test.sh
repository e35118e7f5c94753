#!/usr/bin/env bash
# Makes the Debian package of the build tree BUILD with cpack (left in
# BUILD/package/), checks its contents and declared dependencies, and runs
# lintian on it: any error fails the test.
set -euo pipefail
build=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" -B "$build/package" >"$build/package.log" 2>&1 ||
  { cat "$build/package.log" >&2; fail "cpack could not make the package"; }
deb=$(ls "$build"/package/quovex_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no quovex_*.deb in $build/package"

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
for file in ./usr/bin/quovex ./usr/bin/quovexctl ./usr/lib/udev/rules.d/70-quovex.rules \
            ./usr/share/applications/org.quovex.Quovex.desktop ./usr/share/quovex/Skins/Main.ini; do
  grep -qx "$file" <<<"$contents" || fail "the package lacks $file"
done
grep -q '^\./usr/lib/.*quovex/libHidServ\.so$' <<<"$contents" || fail "the package lacks libHidServ.so"

depends=$(dpkg-deb --field "$deb" Depends)
for package in libqt6widgets6 libhidapi-hidraw0 qt6-qpa-plugins libc6; do
  grep -q "\b$package\b" <<<"$depends" || fail "the package does not depend on $package: $depends"
done

lintian --fail-on error --tag-display-limit 0 "$deb" >"$build/package/lintian.log" 2>&1 ||
  { cat "$build/package/lintian.log" >&2; fail "lintian found errors in $deb"; }
cat "$build/package/lintian.log"
echo "package $deb made; lintian found no errors"
