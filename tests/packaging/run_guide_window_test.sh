#!/usr/bin/env bash
# The guides open from the installed suite under Xvfb: the launcher's "Guía"
# button then the key 3 (a real click and key by xdotool), and every menu
# entry's "Guía" action (its Exec line as the desktop runs it) call xdg-open
# with the page of the right guide, an existing file inside the installed
# tree. xdg-open is a fake on PATH that writes down what it was given.
#   run_guide_window_test.sh CMAKE BUILDDIR OUTDIR PROGRAM...
# Exit status 77 (skipped) when Xvfb or xdotool is not installed.
set -u
cmake=$1 build=$2 out=$3
shift 3
programs=("$@")
. "$(dirname "$0")/../support/xwindow.sh"
need_xvfb
rm -rf "$out"
mkdir -p "$out/fake"
prefix="$out/prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$out/install.log" 2>&1 || fail "cmake --install: $(cat "$out/install.log")"
prefix=$(cd "$prefix" && pwd -P)
log="$out/opened.log"
cat >"$out/fake/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >> '$log'
EOF
chmod +x "$out/fake/xdg-open"
export PATH="$prefix/bin:$out/fake:/usr/bin:/bin"

start_xvfb "$out" 1600x1200
# No language the person running the tests saved in the launcher.
export XDG_CONFIG_HOME="$out/config"

# The launcher's window is on screen, or the test fails at once if the
# launcher ($lpid) has ended without showing it.
launcher_shown() {  # STDERR
  xdotool search --onlyvisible --name '^Trazas: Trazas$' >/dev/null 2>&1 && return 0
  kill -0 "$lpid" 2>/dev/null || fail "the launcher ended before its window appeared: $(cat "$1")"
  return 1
}
lines() { [ -f "$log" ] && [ "$(wc -l <"$log")" -ge "$1" ]; }
# Each page given: a file inside the installed tree, the guide of $2.
check_page() {  # LINE GUIDE
  local page=$1 guide=$2
  [ -f "$page" ] || fail "xdg-open was given $page, which does not exist"
  case "$(cd "$(dirname "$page")" && pwd -P)/$(basename "$page")" in
    "$prefix/share/doc/trazas/html/$guide/index.html") ;;
    *) fail "xdg-open was given $page, not the guide of $guide in $prefix" ;;
  esac
}

# The launcher: "Guía" (at 210,447 of its 640x480 picture), then the key 3.
rm -f "$log"
# Esc, struck again until the launcher leaves: a key struck while it is
# still busy with the guide it opens is dropped before its next wait.
# An xdotool that fails because the window has just gone is no fault: the
# launcher is leaving, and the wait that follows sees it end.
leave_on_esc() {
  for _ in $(seq 60); do
    xdotool mousemove --window "$wid" 320 420 key Escape 2>/dev/null
    for _ in $(seq 20); do kill -0 "$lpid" 2>/dev/null || return 0; sleep 0.05; done
  done
}
(cd "$out" && TRAZAS_SCALE=1 trazas >"$out/launcher.stdout" 2>"$out/launcher.stderr") &
lpid=$!
pids+=($lpid)
until_ "the launcher's window did not appear" launcher_shown "$out/launcher.stderr"
wid=$(xdotool search --onlyvisible --name '^Trazas: Trazas$' | head -1)
sleep 0.5
xdotool mousemove --window "$wid" 210 447 click 1 || fail "xdotool click"
sleep 0.5
xdotool key 3 || fail "xdotool key"
until_ "the launcher did not call xdg-open: $(cat "$out/launcher.stderr")" lines 1
check_page "$(head -1 "$log")" planecut
leave_on_esc
kill -0 "$lpid" 2>/dev/null && fail "the launcher did not leave on Esc"
wait "$lpid" || fail "the launcher ended with status $?: $(cat "$out/launcher.stderr")"
[ -s "$out/launcher.stderr" ] && fail "the launcher wrote: $(cat "$out/launcher.stderr")"

# Without xdg-open the launcher says why (on standard error, and on its
# message line with the low tone) and goes on.
(cd "$out" && PATH="$prefix/bin:/usr/bin/nonexistent" TRAZAS_SCALE=1 "$prefix/bin/trazas" \
  >"$out/launcher2.stdout" 2>"$out/launcher2.stderr") &
lpid=$!
pids+=($lpid)
until_ "the launcher's window did not appear again" launcher_shown "$out/launcher2.stderr"
wid=$(xdotool search --onlyvisible --name '^Trazas: Trazas$' | head -1)
sleep 0.5
xdotool mousemove --window "$wid" 210 447 click 1 || fail "xdotool click"
sleep 0.5
xdotool key 3 || fail "xdotool key"
said() { grep -q "^trazas: cannot open the guide of trazas-planecut: xdg-open is not installed" "$out/launcher2.stderr"; }
until_ "the launcher did not say why the guide cannot open: $(cat "$out/launcher2.stderr")" said
kill -0 "$lpid" 2>/dev/null || fail "the launcher ended after a guide that could not open"
leave_on_esc
wait "$lpid" || fail "the launcher ended with status $?"

# The menu: each entry's "Guía" action, its Exec line run as the desktop does.
rm -f "$log"
n=0
for name in trazas "${programs[@]/#/trazas-}"; do
  desktop="$prefix/share/applications/$name.desktop"
  exec_line=$(sed -n '/^\[Desktop Action guide\]/,/^\[/s/^Exec=//p' "$desktop")
  [ -n "$exec_line" ] || fail "$desktop has no Guía action"
  (cd "$out" && eval "$exec_line") >"$out/action.out" 2>&1 || fail "$name's Guía action: $(cat "$out/action.out")"
  n=$((n + 1))
  until_ "$name's Guía action did not call xdg-open" lines $n
  guide=${name#trazas-}
  [ "$name" = trazas ] && guide=launcher
  check_page "$(sed -n "${n}p" "$log")" "$guide"
done
echo ok
