#!/usr/bin/env bash
# What every program of the suite says on its command line and when it
# cannot start: --help, --version, an unknown option, an argument it does not
# take, no display, a data file missing.
#   run_cli_test.sh VERSION OUTDIR PROGRAM...
set -u
version=$1 out=$2
shift 2
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$out"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset TRAZAS_SCRIPT TRAZAS_BACKEND TRAZAS_NODISPLAY TRAZAS_NOMOUSE TRAZAS_GIF TRAZAS_RECORD

for exe in "$@"; do
  name=$(basename "$exe")
  got=$("$exe" --help 2>"$out/err")
  [ $? -eq 0 ] || fail "$name --help: exit status not 0"
  [ -s "$out/err" ] && fail "$name --help wrote on standard error: $(cat "$out/err")"
  for want in "Usage: $name" "--version" "TRAZAS_SCRIPT=FILE" "TRAZAS_RECORD=FILE" "TRAZAS_GIF=FILE" \
              "TRAZAS_SCALE=N" "(the current directory)" "share/trazas" "$version"; do
    grep -qF -- "$want" <<<"$got" || fail "$name --help does not mention $want: $got"
  done
  got=$("$exe" --version)
  [ $? -eq 0 ] && [ "$got" = "$name (Trazas) $version" ] || fail "$name --version: $got"
  for bad in --bogus -x; do
    got=$("$exe" "$bad" 2>"$out/err")
    status=$?
    [ $status -eq 2 ] || fail "$name $bad: exit status $status, expected 2"
    [ -z "$got" ] || fail "$name $bad wrote on standard output: $got"
    grep -q "unknown option '$bad'" "$out/err" && grep -q "^Usage: $name" "$out/err" ||
      fail "$name $bad: $(cat "$out/err")"
  done
  # Without a display: exit status 1 and the reason on standard error (a
  # program that asks for Enter after its message gets it).
  printf 'key ENT\n' >"$out/enter.script"
  got=$(TRAZAS_NODISPLAY=1 TRAZAS_SCRIPT="$out/enter.script" "$exe" 2>"$out/err")
  status=$?
  [ $status -eq 1 ] || fail "$name without a display: exit status $status"
  grep -q "cannot open a display (TRAZAS_NODISPLAY is set)" "$out/err" || fail "$name without a display: $(cat "$out/err")"
  # No display named, or one that is not there: our one line and nothing of
  # the libraries under SDL before it.
  for display in "-u DISPLAY" DISPLAY=:9876; do
    got=$(env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR $display TRAZAS_BACKEND=window timeout 20 "$exe" 2>"$out/err" </dev/null)
    status=$?
    [ $status -eq 1 ] || fail "$name in a window with $display: exit status $status"
    head -1 "$out/err" | grep -q "^$name: cannot open a display: ." && ! grep -qv "^$name: " "$out/err" ||
      fail "$name with $display: $(cat "$out/err")"
  done
done

# A program taking no arguments refuses one; the views program takes a file.
for exe in "$@"; do
  name=$(basename "$exe")
  [ "$name" = views ] && continue
  got=$("$exe" extra 2>"$out/err")
  status=$?
  [ $status -eq 2 ] && grep -q "unexpected argument 'extra'" "$out/err" || fail "$name extra: status $status, $(cat "$out/err")"
done

# A program away from every data directory names the file it misses and
# where it looked (planecut reads its background picture in the case browser).
for exe in "$@"; do
  [ "$(basename "$exe")" = planecut ] || continue
  lone="$out/lone"
  rm -rf "$lone"
  mkdir -p "$lone/bin" "$lone/run"
  printf 'wait 300\nclick 236 190\nwait 300\nclose\n' >"$out/browser.script"
  cp "$exe" "$lone/bin/" || fail "cannot copy $exe"
  (cd "$lone/run" && TRAZAS_SCRIPT="$out/browser.script" "$lone/bin/planecut" 2>"$out/err")
  grep -qF "planecut: background picture \"VORTELA1.vga\" is missing (looked in ., $lone/bin/../share/trazas)" "$out/err" ||
    fail "planecut without its data: $(cat "$out/err")"
  # A short copy of it: named, with its size.
  head -c 1000 "$(dirname "$exe")/../data/VORTELA1.vga" >"$lone/run/VORTELA1.vga"
  (cd "$lone/run" && TRAZAS_SCRIPT="$out/browser.script" "$lone/bin/planecut" 2>"$out/err")
  grep -qF "planecut: background picture \"VORTELA1.vga\" is short (1000 of 153616 bytes)" "$out/err" ||
    fail "planecut with a short picture: $(cat "$out/err")"
done
echo ok
