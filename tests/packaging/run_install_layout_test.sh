#!/usr/bin/env bash
# The installed suite as a desktop expects it: the programs under their
# installed names answering from there, the launcher starting them, the
# desktop entries, icons, metainfo and manual page valid, the licence and the
# documents, and no path of the build machine compiled into a program.
#   run_install_layout_test.sh CMAKE BUILDDIR SOURCEDIR SANITIZED VERSION OUTDIR PROGRAM...
set -u
cmake=$1 build=$2 source=$3 sanitized=$4 version=$5 out=$6
shift 6
programs=("$@")
fail() { echo "FAIL: $*" >&2; exit 1; }
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset TRAZAS_SCRIPT TRAZAS_BACKEND TRAZAS_NODISPLAY TRAZAS_NOMOUSE TRAZAS_GIF TRAZAS_RECORD

prefix="$out/prefix"
rm -rf "$out"
mkdir -p "$out"
"$cmake" --install "$build" --prefix "$prefix" >"$out/install.log" 2>&1 || fail "cmake --install: $(cat "$out/install.log")"

# PNG width and height from the IHDR chunk.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}'; }

names=(trazas)
for p in "${programs[@]}"; do names+=("trazas-$p"); done
for name in "${names[@]}"; do
  [ -x "$prefix/bin/$name" ] || fail "no $prefix/bin/$name"
  got=$("$prefix/bin/$name" --version) || fail "$name --version failed"
  [ "$got" = "$name (Trazas) $version" ] || fail "$name --version: $got"
  desktop="$prefix/share/applications/$name.desktop"
  [ -f "$desktop" ] || fail "no $desktop"
  desktop-file-validate "$desktop" >"$out/validate.log" 2>&1 || fail "desktop-file-validate $desktop: $(cat "$out/validate.log")"
  [ -s "$out/validate.log" ] && fail "desktop-file-validate $desktop: $(cat "$out/validate.log")"
  for key in "Name=" "Name\[es\]=" "Comment=" "Comment\[es\]=" "Exec=$name" "Icon=$name" "Categories=Education;Math;" \
             "Actions=.*guide;" "Name\[es\]=Guía$" "Exec=$name --guide$" \
             "Actions=.*fullscreen;" "Name\[es\]=Pantalla completa$" "Exec=env TRAZAS_FULLSCREEN=1 $name" \
             "Name=Guide$" "Name\[ca\]=Guia$" "Name=Full screen$" "Name\[eu\]=Pantaila osoa$"; do
    grep -q "^$key" "$desktop" || fail "$desktop has no $key"
  done
  # Every translated key in every catalogue's language, beside the
  # untranslated (English) one and the Spanish: each group has as many of
  # each language's keys as of untranslated ones.
  for lang in es $(grep -v '^#' "$source/po/LINGUAS"); do
    [ "$lang" = en ] && continue
    for key in Name GenericName Comment Keywords; do
      want=$(grep -c "^$key=" "$desktop")
      got=$(grep -c "^$key\[$lang\]=" "$desktop")
      [ "$got" -eq "$want" ] || fail "$desktop: $got $key[$lang] for $want $key"
    done
  done
  for size in 48 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$name.png"
    [ -f "$icon" ] || fail "no $icon"
    [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon")"
  done
  grep -q "$name" "$prefix/share/man/man1/trazas.1" || fail "the manual page does not name $name"
  [ -f "$prefix/share/man/man1/$name.1" ] || fail "no manual page $name.1"
done
for p in "${programs[@]}"; do
  [ -e "$prefix/bin/$p" ] && fail "$p is installed under its short name too"
done
[ "$(ls "$prefix/share/applications" | wc -l)" -eq "${#names[@]}" ] || fail "other desktop entries: $(ls "$prefix/share/applications")"

metainfo="$prefix/share/metainfo/trazas.metainfo.xml"
appstream-util validate-relax --nonet "$metainfo" >"$out/appstream.log" 2>&1 || fail "appstream-util: $(cat "$out/appstream.log")"
for name in "${names[@]}"; do
  grep -q "<binary>$name</binary>" "$metainfo" || fail "the metainfo does not provide $name"
done
# appstreamcli: nothing beyond the one warning a suite without a domain of
# its own cannot avoid (its id is not a reverse domain name).
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic --no-color "$metainfo" >"$out/appstreamcli.log" 2>&1
  others=$(grep -E '^[EWIP]: ' "$out/appstreamcli.log" | grep -v '^W: trazas:[0-9]*: cid-desktopapp-is-not-rdns trazas$')
  [ -z "$others" ] || fail "appstreamcli: $others"
fi
for want in "Trazas contributors</developer_name>" '<content_rating type="oars-1.1"' \
            "<release version=\"$version\""; do
  grep -qF "$want" "$metainfo" || fail "the metainfo has no $want"
done
# Its summary and each paragraph and list entry in English (untranslated),
# in Spanish and in every catalogue's language.
for tag in summary p li; do
  want=$(grep -c "<$tag>" "$metainfo")
  [ "$want" -gt 0 ] || fail "the metainfo has no <$tag> in English"
  for lang in es $(grep -v '^#' "$source/po/LINGUAS"); do
    [ "$lang" = en ] && continue
    got=$(grep -c "<$tag xml:lang=\"$lang\">" "$metainfo")
    [ "$got" -eq "$want" ] || fail "the metainfo has $got <$tag> in $lang for $want in English"
  done
done
grep -qF '<summary xml:lang="ca">Sis programes de dibuix tècnic i geometria descriptiva</summary>' "$metainfo" ||
  fail "the metainfo's Catalan summary: $(grep '<summary' "$metainfo")"
warnings=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/trazas.1" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page: $warnings"
# Every setting of the table in docs/programs.md, and the options.
readme_settings=$(sed -n '/^## Settings/,/^## /p' "$source/docs/programs.md" | grep -oE '^\| `TRAZAS_[A-Z_<>]+' | sed 's/^| `//')
[ -n "$readme_settings" ] || fail "no settings found in docs/programs.md"
for setting in $readme_settings --help --version --guide; do
  grep -qF -- "$(sed 's/-/\\-/g; s/_<NAME>/_ NAME/' <<<"$setting")" "$prefix/share/man/man1/trazas.1" ||
    fail "the manual page does not explain $setting"
done
# Its Spanish words with their accents, through preconv, and no warning.
if command -v groff >/dev/null && command -v preconv >/dev/null; then
  # (the justified lines' spaces and tabs squeezed to one space)
  page=$(preconv "$prefix/share/man/man1/trazas.1" | groff -man -Tutf8 -ww 2>"$out/groff.log" | col -bx | tr -s " ")
  [ -s "$out/groff.log" ] && fail "groff: $(cat "$out/groff.log")"
  for want in "DIBUJO TÉCNICO" "Intersección de planos" "Inversión" "Guía"; do
    grep -qF "$want" <<<"$page" || fail "the manual page does not show $want"
  done
fi
for doc in LICENSE README.md docs/THIRD_PARTY.md html/index.html html/launcher/index.html; do
  [ -f "$prefix/share/doc/trazas/$doc" ] || fail "no share/doc/trazas/$doc"
done
for p in "${programs[@]}"; do
  [ -f "$prefix/share/doc/trazas/html/$p/index.html" ] || fail "no page of the guide of $p"
  grep -q "<html[^>]* lang=\"es\"" "$prefix/share/doc/trazas/html/$p/index.html" || fail "the page of $p is not in Spanish"
done
# The README's, the guides' and the pages' links all lead inside the tree.
python3 "$(dirname "$0")/check_doc_links.py" "$prefix" "$prefix/share/doc/trazas" >"$out/links.log" 2>&1 ||
  fail "links of the documents: $(cat "$out/links.log")"
grep -q "Trazas contributors" "$prefix/share/doc/trazas/LICENSE" || fail "the licence names no holder"
[ -d "$prefix/share/doc/Trazas" ] && fail "documents also in share/doc/Trazas"

# No path of this machine's build in a program (its debugging information
# aside). A sanitized build keeps the sanitizers' own source locations (file
# names of sources, some of them made in the build tree); nothing else.
for name in "${names[@]}"; do
  strip -o "$out/stripped" "$prefix/bin/$name" || fail "cannot strip $name"
  paths=$(strings "$out/stripped" | grep -F -e "$build" -e "$source/")
  [ "$sanitized" = ON ] && paths=$(grep -vE '\.(cpp|cc|h)$' <<<"$paths")
  [ -n "$paths" ] && fail "$name contains paths of the build: $(head -3 <<<"$paths")"
done

# The installed launcher starts an installed program (its own script: a
# screenshot, then the window closed) and comes back.
for i in "${!programs[@]}"; do
  [ "${programs[$i]}" = planecut ] || continue
  mkdir -p "$out/elsewhere"
  printf 'wait 300\nshot %s\nclose\n' "$out/launched.png" >"$out/child.script"
  printf 'wait 300\nkey 3\nwait 300\nkey ESC\n' >"$out/launcher.script"
  (cd "$out/elsewhere" && TRAZAS_SCRIPT="$out/launcher.script" TRAZAS_SCRIPT_PLANECUT="$out/child.script" \
    "$prefix/bin/trazas" 2>"$out/launcher.err")
  status=$?
  [ $status -eq 0 ] || fail "the installed launcher: status $status, $(cat "$out/launcher.err")"
  [ -f "$out/launched.png" ] || fail "the installed launcher did not start trazas-planecut: $(cat "$out/launcher.err")"
done
echo ok
