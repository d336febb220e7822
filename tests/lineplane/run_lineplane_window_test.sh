#!/usr/bin/env bash
# lineplane in a real window under Xvfb, driven by xdotool: keys struck while
# the program is busy are dropped before the next screen reads input. The
# scenes' icon keeps the program busy for two seconds; an Escape struck then
# must not leave the icon bar once it is back (it would have led to the final
# panel, which a click closes). Then an Escape on the bar leads to the final
# panel, and a click there ends the program with status 0.
#   run_lineplane_window_test.sh LINEPLANE OUTDIR
# Exit status 77 (skipped) when Xvfb or xdotool is not installed.
set -u
lineplane=$1 out=$2
. "$(dirname "$0")/../support/xwindow.sh"
need_xvfb
start_xvfb "$out" 1280x1024
unset TRAZAS_RESULTS

alive() { kill -0 "$pid" 2>/dev/null; }

TRAZAS_SCALE=1 "$lineplane" >"$out/lineplane.stdout" 2>"$out/lineplane.stderr" &
pid=$!
pids+=($pid)
until_ "lineplane's window did not appear" shown '^Trazas: Rectas'
wid=$(visible '^Trazas: Rectas')
sleep 1
# The scenes' icon (the ninth of the bar): the program shows a scene and is
# busy for two seconds.
xdotool mousemove --window "$wid" 467 375 click 1 || fail "xdotool click"
sleep 0.4
# The pointer rests on SALIR while the key is struck: a key kept for the bar,
# or taken there as a click where the pointer rests, would end the questions.
xdotool mousemove --window "$wid" 372 430 || fail "xdotool mousemove"
sleep 0.2
xdotool key Escape || fail "xdotool key"
sleep 3
# Back on the icon bar: a click on the central panel picks no icon. Had the
# Escape been kept, the program would be on its final panel, which this
# click closes.
xdotool mousemove --window "$wid" 250 170 click 1 || fail "xdotool click"
sleep 1.5
alive || fail "an Escape struck while lineplane was busy ended it; stderr: $(cat "$out/lineplane.stderr")"
# Now an Escape on the bar leads to the final panel, and a click closes it.
xdotool key Escape || fail "xdotool key"
sleep 1.5
alive || fail "lineplane ended before its final panel"
xdotool mousemove --window "$wid" 250 170 click 1 || fail "xdotool click"
for _ in $(seq 200); do alive || break; sleep 0.05; done
alive && fail "lineplane did not end from its final panel; stderr: $(cat "$out/lineplane.stderr")"
wait "$pid"
status=$?
[ $status -eq 0 ] || fail "lineplane ended with status $status; stderr: $(cat "$out/lineplane.stderr")"
echo ok
