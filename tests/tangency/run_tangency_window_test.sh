#!/usr/bin/env bash
# tangency in a real window under Xvfb, driven by xdotool: keys struck while
# a construction draws are dropped before the next screen reads input. The
# involute (entry 5) draws its spokes for some eight seconds; Esc, a letter
# and Enter struck then must not end the click wait at the return sign
# (Enter or any key goes back to the menu), nor leave the menu (Esc) or start
# an entry unseen there (a letter chooses the highlighted one). So: the
# program is still at the return sign after the drawing, the click back
# brings the menu, the menu stays, and Esc then ends the program (status 0).
# Every wait is on what the window shows, read back from the X server.
#   run_tangency_window_test.sh TANGENCY XCOUNT OUTDIR
# Exit status 77 (skipped) when Xvfb or xdotool is not installed.
set -u
tangency=$1 xcount=$2 out=$3
. "$(dirname "$0")/../support/xwindow.sh"
need_xvfb
start_xvfb "$out" 1280x1024
spanish_home "$out"

alive() { kill -0 "$pid" 2>/dev/null; }
# count X1 Y1 X2 Y2 RRGGBB: the pixels of that colour in the window's rectangle.
count() { "$xcount" "$wid" "$@" 2>/dev/null || echo 0; }
dark=555555 blue=0000AA
# The menu's highlighted row k (of 12, rows 20 pixels apart from row 210):
# the light grey under it shows dark grey.
highlighted() { [ "$(count 140 $((213 + 20 * ($1 - 1))) 470 $((225 + 20 * ($1 - 1))) $dark)" -ge 2000 ]; }
# A construction's screen: the status line's dark top edge along row 450.
construction() { [ "$(count 100 450 600 450 $dark)" -ge 400 ]; }
menu() { ! construction && highlighted 1; }
# The involute's explanation on the status line: its 62 letters end at
# column 505, where the circle's prompt (68) goes on to 553; the return sign
# follows the explanation once the drawing is done.
explained() { [ "$(count 420 453 505 466 $blue)" -ge 20 ] && [ "$(count 546 453 600 466 $blue)" -eq 0 ]; }
return_sign() { [ "$(count 514 453 537 466 $blue)" -ge 5 ]; }
drawing() { construction && explained && ! return_sign; }
at_return_sign() { construction && explained && return_sign; }
stderr_text() { cat "$out/tangency.stderr"; }

TRAZAS_SCALE=1 "$tangency" >"$out/tangency.stdout" 2>"$out/tangency.stderr" &
pid=$!
pids+=($pid)
until_ "tangency's window did not appear" shown '^Trazas: Tangencias'
wid=$(visible '^Trazas: Tangencias')
until_ "the menu did not appear" menu

# Entry 5 with the button held on its row: the first look at the button moves
# the highlight there, the next chooses it. Then the button held again until
# the circle is taken (at the pointer, the radius 30 it starts with) and the
# spokes are being drawn.
xdotool mousemove --window "$wid" 200 299 mousedown 1 || fail "xdotool mousedown"
until_ "entry 5 did not start" construction
xdotool mouseup 1 || fail "xdotool mouseup"
xdotool mousedown 1 || fail "xdotool mousedown"
until_ "the involute was not drawn" drawing
xdotool mouseup 1 || fail "xdotool mouseup"

# While the spokes are drawn: Esc, a letter and Enter.
xdotool key Escape a Return || fail "xdotool key"
drawing || fail "the keys were struck after the drawing ended (too late to tell anything)"

# A key kept from the drawing would end the wait at the return sign at once,
# the screen cleared for the menu.
until_ "the return sign did not appear" eval 'at_return_sign || ! construction'
kept="keys struck while the involute was drawn ended the wait at the return sign"
at_return_sign || fail "$kept"
# Only an absence can be seen here: the screen stays a while. (On a machine
# too loaded to act on a kept key within it, the test passes unknowing; it
# never fails for being slow.)
sleep 1.5
at_return_sign || fail "$kept"
alive || fail "tangency ended; stderr: $(stderr_text)"

# The click back: the menu, row 1 highlighted; a kept Esc would end the
# program there, a kept letter would start entry 1.
xdotool mousemove --window "$wid" 580 300 mousedown 1 || fail "xdotool mousedown"
until_ "the click back did not bring the menu; stderr: $(stderr_text)" menu
xdotool mouseup 1 || fail "xdotool mouseup"
sleep 1.5  # again an absence: no entry starts
alive || fail "tangency ended at the menu; stderr: $(stderr_text)"
menu || fail "the menu did not stay: an entry started unseen"

# Esc in the menu ends the program.
xdotool key Escape || fail "xdotool key"
until_ "tangency did not end on Esc in the menu" eval '! alive'
wait "$pid"
status=$?
[ $status -eq 0 ] || fail "tangency ended with status $status; stderr: $(stderr_text)"
echo ok
