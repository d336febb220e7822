#!/usr/bin/env bash
# The Debian package: made by cpack from this build, it depends on the
# run-time libraries (never on -dev packages), and unpacked into a temporary
# root with dpkg-deb its programs answer and run a short headless script,
# finding their data in that root.
#   run_package_test.sh CPACK BUILDDIR VERSION OUTDIR
set -u
cpack=$1 build=$2 version=$3 out=$4
fail() { echo "FAIL: $*" >&2; exit 1; }
if ! command -v dpkg-deb >/dev/null || ! command -v dpkg-shlibdeps >/dev/null; then
  echo "dpkg-deb or dpkg-shlibdeps (dpkg-dev) is not installed: skipped"
  exit 77
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset TRAZAS_SCRIPT TRAZAS_BACKEND TRAZAS_NODISPLAY TRAZAS_NOMOUSE TRAZAS_GIF TRAZAS_RECORD
rm -rf "$out"
mkdir -p "$out"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out/made" >"$out/cpack.log" 2>&1 ||
  fail "cpack: $(tail -20 "$out/cpack.log")"
deb=$(ls "$out"/made/trazas_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no package made: $(tail -20 "$out/cpack.log")"
[ "$(dpkg-deb -f "$deb" Package)" = trazas ] || fail "package name $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libpng16-16 libgif7; do
  grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib: $depends"
done
grep -q -- "-dev" <<<"$depends" && fail "the package depends on a -dev package: $depends"

root="$out/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x $deb"
for f in usr/bin/trazas usr/bin/trazas-planecut usr/share/trazas/VORTELA1.vga usr/share/doc/trazas/LICENSE \
         usr/share/applications/trazas.desktop usr/share/man/man1/trazas.1 usr/share/metainfo/trazas.metainfo.xml \
         usr/share/icons/hicolor/48x48/apps/trazas-planecut.png; do
  [ -e "$root/$f" ] || fail "the package has no /$f"
done
# Only the suite's own names in the system's commands.
others=$(ls "$root/usr/bin" | grep -v -e '^trazas$' -e '^trazas-')
[ -z "$others" ] && [ -x "$root/usr/bin/trazas-planecut" ] || fail "commands of the package: $(ls "$root/usr/bin")"
got=$("$root/usr/bin/trazas-planecut" --version) || fail "trazas-planecut --version failed"
[ "$got" = "trazas-planecut (Trazas) $version" ] || fail "trazas-planecut --version: $got"
# A short session from elsewhere: the menu, the case browser (its picture
# comes from the root's share/trazas), a screenshot, the window closed.
mkdir -p "$out/elsewhere"
printf 'wait 300\nclick 236 190\nwait 400\nshot %s\nclose\n' "$out/browser.png" >"$out/session.script"
(cd "$out/elsewhere" && TRAZAS_SCRIPT="$out/session.script" "$root/usr/bin/trazas-planecut" 2>"$out/session.err")
status=$?
[ $status -eq 0 ] || fail "the packaged trazas-planecut: status $status, $(cat "$out/session.err")"
[ -s "$out/session.err" ] && fail "the packaged trazas-planecut: $(cat "$out/session.err")"
[ -f "$out/browser.png" ] || fail "the packaged trazas-planecut wrote no screenshot"
echo ok
