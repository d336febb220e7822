#!/usr/bin/env bash
# The driver's pointer as the window's own cursor, in a real window under
# Xvfb at scale 2: the arrow at twice its size while the program shows the
# pointer and the mouse is over the picture, nothing while the program hides
# it, the desktop's own cursor over the black band.
#   run_cursor_test.sh DEMO CURSORPROBE OUTDIR
# Exit status 77 (skipped) only when Xvfb or xdotool is not installed.
set -u
demo=$1 probe=$2 out=$3
mkdir -p "$out"
fail() { echo "FAIL: $*" >&2; exit 1; }
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "Xvfb or xdotool is not installed: skipped"
  exit 77
fi
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done' EXIT
rm -f "$out/xvfb_cursor.display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$out/xvfb_cursor.display" 2>"$out/xvfb_cursor.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$out/xvfb_cursor.display" ] && break; sleep 0.05; done
[ -s "$out/xvfb_cursor.display" ] || fail "Xvfb did not start (see $out/xvfb_cursor.log)"
export DISPLAY=":$(head -1 "$out/xvfb_cursor.display")"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

TRAZAS_BACKEND=window TRAZAS_SCALE=2 TRAZAS_SCRIPT= TRAZAS_NODISPLAY= TRAZAS_NOMOUSE= TRAZAS_PRESENT= \
  "$demo" >"$out/cursor.stdout" 2>"$out/cursor.stderr" &
demo_pid=$!
pids+=($demo_pid)
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Trazas: trazas_demo$' | head -1)
[ -n "$wid" ] || fail "the demo window did not appear"
xdotool windowsize "$wid" 1400 1000 || fail "xdotool windowsize"  # bands of 60 and 20
sleep 0.3

# cursor_until WANT X Y ...: the cursor is WANT (size, hot spot, pixels), soon.
cursor_until() {
  local want=$1 shown=""
  shift
  for _ in $(seq 40); do
    shown=$("$probe" "$@") && [ "$shown" = "$want" ] && return 0
    sleep 0.05
  done
  echo "$(echo $shown)"
  return 1
}
# The arrow: 11 x 17 screen pixels at scale 2, its hot spot at the tip; the
# tip black, the pixel inside the second row's outline white, the top right
# corner transparent.
arrow=$'22x34 0,0\nFF000000\nFF000000\nFFFFFFFF\n00000000'
xdotool mousemove --window "$wid" $((60 + 300)) $((20 + 300)) || fail "xdotool mousemove"
got=$(cursor_until "$arrow" 0 0 1 1 2 4 21 0) || fail "over the picture the cursor is $got"
# Moving it keeps the arrow (and the program sees the move).
xdotool mousemove --window "$wid" $((60 + 700)) $((20 + 500))
got=$(cursor_until "$arrow" 0 0 1 1 2 4 21 0) || fail "after a move the cursor is $got"
# Over the black band: the desktop's cursor, not the arrow.
xdotool mousemove --window "$wid" 20 500
for _ in $(seq 40); do
  shown=$("$probe" 0 0 1 1 2 4 21 0)
  [ "$shown" != "$arrow" ] && break
  sleep 0.05
done
[ "$shown" != "$arrow" ] || fail "over the band the arrow still shows"
# Back over the picture, a click: the program hides the pointer, and no
# cursor shows (transparent everywhere).
xdotool mousemove --window "$wid" $((60 + 300)) $((20 + 300))
got=$(cursor_until "$arrow" 0 0 1 1 2 4 21 0) || fail "back over the picture the cursor is $got"
xdotool click 1 || fail "xdotool click"
clear="00000000 00000000 00000000 00000000 "
for _ in $(seq 40); do
  pixels=$("$probe" 0 0 1 1 2 4 10 10 | tail -n +2 | tr '\n' ' ')
  [ "$pixels" = "$clear" ] && break
  sleep 0.05
done
[ "$pixels" = "$clear" ] || fail "with the pointer hidden the cursor's pixels are $pixels"
kill "$demo_pid" 2>/dev/null
wait "$demo_pid" 2>/dev/null
grep -q "click 150 150 left" "$out/cursor.stdout" || fail "stdout: $(cat "$out/cursor.stdout")"
echo "ok"
