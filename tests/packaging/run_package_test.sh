#!/usr/bin/env bash
# The Debian package as `./trazas package` makes it (dpkg-buildpackage from a
# copy of the sources): lintian finds no error and no warning, and every
# informational tag it leaves is explained in the README; the binaries are
# stripped and hardened, their debugging symbols in trazas-dbgsym; the manual
# pages compressed; the copyright file machine-readable; it depends on the
# run-time libraries (never on -dev packages); unpacked into a temporary root
# with dpkg-deb its programs answer and run a short headless script, finding
# their data in that root. Without any maintainer's address the command
# refuses with its own message.
#   run_package_test.sh SOURCEDIR VERSION OUTDIR
set -u
source=$1 version=$2 out=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in dpkg-buildpackage dh lintian dpkg-deb; do
  if ! command -v $tool >/dev/null; then
    echo "$tool is not installed (dpkg-dev, debhelper, lintian): skipped"
    exit 77
  fi
done
unset TRAZAS_SCRIPT TRAZAS_BACKEND TRAZAS_NODISPLAY TRAZAS_NOMOUSE TRAZAS_GIF TRAZAS_RECORD
unset DEBEMAIL DEBFULLNAME EMAIL
rm -rf "$out"
mkdir -p "$out"

# No address known (no DEBEMAIL, no EMAIL, no git identity): our message.
nogit=(env GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null GIT_DIR=/nonexistent)
"${nogit[@]}" TRAZAS_PACKAGE_DIR="$out/refused" "$source/trazas" package >"$out/refused.log" 2>&1 &&
  fail "./trazas package without a maintainer's address succeeded"
grep -q "^trazas: a Debian package names its maintainer with an e-mail address" "$out/refused.log" ||
  fail "./trazas package without an address: $(cat "$out/refused.log")"

# The package of this test names a maintainer of the test's own (thrown away
# with it); a real build takes the builder's.
TRAZAS_PACKAGE_DIR="$out/made" DEBFULLNAME="Trazas package test" DEBEMAIL="package-test@example.org" \
  "$source/trazas" package >"$out/package.log" 2>&1 || fail "./trazas package: $(tail -30 "$out/package.log")"
deb=$(ls "$out"/made/trazas_"$version"_*.deb 2>/dev/null | head -1)
dbgsym=$(ls "$out"/made/trazas-dbgsym_"$version"_*.deb 2>/dev/null | head -1)
changes=$(ls "$out"/made/trazas_"$version"_*.changes 2>/dev/null | head -1)
[ -n "$deb" ] && [ -n "$changes" ] || fail "no package made: $(ls "$out/made"; tail -20 "$out/package.log")"
[ -n "$dbgsym" ] || fail "no trazas-dbgsym package: $(ls "$out/made")"
[ -d "$out/made/trazas-$version" ] && fail "the copy of the sources was left behind"

# lintian: no error, no warning; each informational tag listed in the README.
lintian --display-info --tag-display-limit 0 "$changes" >"$out/lintian.log" 2>&1
bad=$(grep -E '^(E|W): ' "$out/lintian.log")
[ -z "$bad" ] || fail "lintian: $bad"
readme_tags=$(sed -n '/^## Installing/,/^## /p' "$source/README.md")
for tag in $(sed -nE 's/^I: [^ ]+: ([a-z0-9.+-]+).*/\1/p' "$out/lintian.log" | sort -u); do
  grep -q -- "\`$tag\`" <<<"$readme_tags" || fail "lintian's $tag is not explained in the README: $(grep -- " $tag" "$out/lintian.log")"
done

[ "$(dpkg-deb -f "$deb" Package)" = trazas ] || fail "package name $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-deb -f "$deb" Maintainer)" = "Trazas package test <package-test@example.org>" ] ||
  fail "maintainer $(dpkg-deb -f "$deb" Maintainer)"
grep -q "^Maintainer: Trazas contributors <>$" "$source/debian/control" || fail "the sources' debian/control was changed"
dpkg-deb -f "$deb" Homepage | grep -q . && fail "a homepage: $(dpkg-deb -f "$deb" Homepage)"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libpng16-16 libgif7 libc6 libstdc++6; do
  grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib: $depends"
done
grep -q -- "-dev" <<<"$depends" && fail "the package depends on a -dev package: $depends"

root="$out/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x $deb"
for f in usr/bin/trazas usr/bin/trazas-planecut usr/share/trazas/VORTELA1.vga \
         usr/share/doc/trazas/copyright usr/share/doc/trazas/changelog.gz usr/share/doc/trazas/README.md \
         usr/share/doc/trazas/html/index.html usr/share/doc/trazas/html/planecut/index.html \
         usr/share/applications/trazas.desktop usr/share/man/man1/trazas.1.gz usr/share/man/man1/trazas-planecut.1.gz \
         usr/share/metainfo/trazas.metainfo.xml usr/share/icons/hicolor/48x48/apps/trazas-planecut.png; do
  [ -e "$root/$f" ] || fail "the package has no /$f"
done
python3 "$(dirname "$0")/check_doc_links.py" "$root" "$root/usr/share/doc/trazas" >"$out/links.log" 2>&1 ||
  fail "links of the packaged documents: $(cat "$out/links.log")"
uncompressed=$(find "$root/usr/share/man" -name '*.1')
[ -z "$uncompressed" ] || fail "uncompressed manual pages: $uncompressed"
head -1 "$root/usr/share/doc/trazas/copyright" |
  grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
  fail "the copyright file is not machine-readable"
for notice in "Trazas contributors" "A. V. Hershey" "Andreas Schiffler" "License: Zlib" "License: Expat"; do
  grep -q "$notice" "$root/usr/share/doc/trazas/copyright" || fail "the copyright file lacks $notice"
done
# Only the suite's own names in the system's commands; each stripped, with
# its debugging information (by build id) in the -dbgsym package; hardened.
others=$(ls "$root/usr/bin" | grep -v -e '^trazas$' -e '^trazas-')
[ -z "$others" ] || fail "commands of the package: $(ls "$root/usr/bin")"
dpkg-deb -x "$dbgsym" "$out/dbgsym" || fail "dpkg-deb -x $dbgsym"
for exe in "$root"/usr/bin/*; do
  readelf -S "$exe" | grep -q -e '\.symtab' -e '\.debug_info' && fail "$(basename "$exe") is not stripped"
  id=$(readelf -n "$exe" | sed -n 's/^ *Build ID: *//p')
  [ -f "$out/dbgsym/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" ] ||
    fail "no debugging symbols of $(basename "$exe") in trazas-dbgsym"
  readelf -d "$exe" | grep -q 'FLAGS.*BIND_NOW' || fail "$(basename "$exe") is not linked with -z now"
  readelf -h "$exe" | grep -q 'DYN' || fail "$(basename "$exe") is not position-independent"
done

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
