#!/usr/bin/env bash
# The launcher in a real window under Xvfb, driven by xdotool: the key 3
# starts planecut in its own window while the launcher's is hidden; closing
# planecut's window brings the launcher back, and Esc leaves it (status 0).
# The language saved in ~/.config/trazas/trazas.conf (Catalan, in a home
# of the test's own) is the launcher's and planecut's: its window title.
#   run_launcher_window_test.sh LAUNCHER WMCLOSE OUTDIR
# Exit status 77 (skipped) when Xvfb or xdotool is not installed.
set -u
launcher=$1 wmclose=$2 out=$3
. "$(dirname "$0")/../support/xwindow.sh"
need_xvfb
start_xvfb "$out" 1600x1200
spanish_home "$out"
mkdir -p "$HOME/.config/trazas"
printf 'language=ca\n' >"$HOME/.config/trazas/trazas.conf"


TRAZAS_SCALE=1 "$launcher" >"$out/launcher.stdout" 2>"$out/launcher.stderr" &
lpid=$!
pids+=($lpid)
until_ "the launcher's window did not appear" shown '^Trazas: Trazas$'
wid=$(visible '^Trazas: Trazas$')
xdotool mousemove --window "$wid" 320 420 || fail "xdotool mousemove"
sleep 0.3
xdotool key 3 || fail "xdotool key"
until_ "planecut's window did not appear in Catalan" shown '^Trazas: Intersecci.* de plans$'
until_ "the launcher's window stayed on screen" hidden '^Trazas: Trazas$'
pc=$(visible '^Trazas: Intersecci.* de plans$')
sleep 0.3
"$wmclose" "$pc" || fail "cannot ask planecut's window to close"
until_ "planecut's window did not close" hidden '^Trazas: Intersecci.* de plans$'
until_ "the launcher did not come back" shown '^Trazas: Trazas$'
wid=$(visible '^Trazas: Trazas$')
xdotool mousemove --window "$wid" 320 420 || fail "xdotool mousemove"
sleep 0.3
xdotool key Escape || fail "xdotool key"
for _ in $(seq 200); do kill -0 "$lpid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$lpid" 2>/dev/null && fail "the launcher did not leave on Esc; stderr: $(cat "$out/launcher.stderr")"
wait "$lpid"
status=$?
[ $status -eq 0 ] || fail "the launcher ended with status $status; stderr: $(cat "$out/launcher.stderr")"
echo ok
