#!/usr/bin/env bash
# End-to-end runs of trazas_demo.
#   run_demo_test.sh headless DEMO PROBE SCRIPT OUTDIR   scripted, headless
#   run_demo_test.sh window   DEMO PROBE SCRIPT OUTDIR   real window under Xvfb at scale 2, made
#                                                        larger (letterboxed), a real click and
#                                                        key (ñ) by xdotool
#   run_demo_test.sh window_cursor DEMO CURSORPROBE - OUTDIR
#                                 the pointer as the window's own cursor at scale 2, read
#                                 back from the X server: the arrow over the picture, the
#                                 desktop's over the band, nothing while the program hides it
#   run_demo_test.sh window_fullscreen DEMO PROBE - OUTDIR
#                                 full screen on a 1366x768 screen: the picture fills its height
#                                 (sharply at 1.6x), black bands beside it, a real click lands
#                                 on its screen pixel
#   run_demo_test.sh window_close DEMO WMCLOSE - OUTDIR
#                                 the window closed while the program waits: exit status 0
#   run_demo_test.sh script_window DEMO PROBE SCRIPT OUTDIR
#                                 the script played in real time in a window under Xvfb,
#                                 the speaker recorded by SDL's file audio driver
#   run_demo_test.sh record DEMO GIFPROBE - OUTDIR
#                                 a window session driven by xdotool, recorded with
#                                 TRAZAS_RECORD and TRAZAS_GIF, then replayed headless
#                                 from the recorded script to the same final screenshot
#   run_demo_test.sh signal DEMO GIFPROBE - OUTDIR
#                                 a window session recorded with TRAZAS_RECORD and TRAZAS_GIF
#                                 ended by SIGTERM, SIGINT and SIGHUP in turn: status 128 + the
#                                 signal, the GIF whole (its trailer), the record with its end
# Exit status 77 (skipped) only when Xvfb or xdotool is not installed.
set -u
# xdotool reads the letter it types in the locale's character set, and a
# C or POSIX locale (as under `su -` or in a build chroot) has no "ñ": the
# test runs in a UTF-8 locale of its own whatever the caller's.
export LC_ALL=C.UTF-8
unset LANGUAGE
mode=$1 demo=$2 probe=$3 script=$4 out=$5
mkdir -p "$out"
shot="$out/demo_$mode.png"
rm -f "$shot"

fail() { echo "FAIL: $*" >&2; exit 1; }

# The marks the demo draws for a click at (123, 234) and a key.
check_shot() {
  local got
  got=$("$probe" "$shot" 123 234 120 231 126 237 130 240 615 455) || fail "cannot read $shot"
  local want=$'FF5555\nFFFF55\nFFFF55\n0000AA\n55FF55'
  [ "$got" = "$want" ] || fail "screenshot $shot: got $(echo $got) instead of $(echo $want)"
}

# ended_status PID WHY STDERR: the demo must have ended (else it is stopped and
# the test fails for WHY, showing its standard error); its exit status.
ended_status() {
  if kill -0 "$1" 2>/dev/null; then
    kill "$1"
    fail "$2; stderr: $(cat "$3")"
  fi
  wait "$1"
}

start_xvfb() {
  if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "Xvfb or xdotool is not installed: skipped"
    exit 77
  fi
  pids=()
  trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done' EXIT
  rm -f "$out/xvfb_$mode.display"
  Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1600x1200x24}" -nolisten tcp 3>"$out/xvfb_$mode.display" 2>"$out/xvfb_$mode.log" &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$out/xvfb_$mode.display" ] && break; sleep 0.05; done
  [ -s "$out/xvfb_$mode.display" ] || fail "Xvfb did not start (see $out/xvfb_$mode.log)"
  export DISPLAY=":$(head -1 "$out/xvfb_$mode.display")"
  # The display and audio libraries keep allocations until exit; the
  # toolkit's own leaks are the headless run's business.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

}

case "$mode" in
  headless)
    stdout=$(TRAZAS_SCRIPT="$script" TRAZAS_BACKEND= TRAZAS_NODISPLAY= TRAZAS_NOMOUSE= "$demo" "$shot")
    status=$?
    [ "$status" -eq 107 ] || fail "exit status $status, expected 107 (the key k)"
    grep -qx "click 123 234 left" <<<"$stdout" || fail "stdout: $stdout"
    check_shot
    # The failure paths: no mouse driver, no display.
    stdout=$(TRAZAS_SCRIPT="$script" TRAZAS_NOMOUSE=1 "$demo")
    status=$?
    [ "$status" -eq 4 ] && [ "$stdout" = "RATON NO INSTALADO" ] || fail "without a mouse: status $status, stdout $stdout"
    stdout=$(TRAZAS_SCRIPT="$script" TRAZAS_NODISPLAY=1 "$demo")
    status=$?
    [ "$status" -eq 1 ] && [ "${stdout:0:1}" = $'\a' ] || fail "without a display: status $status, stdout $stdout"
    ;;
  window)
    # Without any display the window cannot open: the graphics do not start.
    stdout=$(env -u DISPLAY -u WAYLAND_DISPLAY TRAZAS_BACKEND=window TRAZAS_SCRIPT= timeout 20 "$demo" 2>/dev/null)
    status=$?
    [ "$status" -eq 1 ] && [ "${stdout:0:1}" = $'\a' ] || fail "without DISPLAY: status $status, stdout $stdout"
    start_xvfb
    TRAZAS_BACKEND=window TRAZAS_SCALE=2 TRAZAS_SCRIPT= TRAZAS_NODISPLAY= TRAZAS_NOMOUSE= \
      "$demo" "$shot" >"$out/window.stdout" 2>"$out/window.stderr" &
    demo_pid=$!
    pids+=($demo_pid)
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Trazas: trazas_demo$' | head -1)
    [ -n "$wid" ] || fail "the demo window did not appear"
    read -r ww wh < <(xdotool getwindowgeometry --shell "$wid" | awk -F= '/WIDTH/{w=$2} /HEIGHT/{h=$2} END{print w, h}')
    [ "$ww" = 1280 ] && [ "$wh" = 960 ] || fail "window is ${ww}x${wh}, expected 1280x960 at scale 2"
    # A larger window keeps the picture at 2x, centred: black bands of 60 and 20.
    xdotool windowsize "$wid" 1400 1000 || fail "xdotool windowsize"
    ox=60 oy=20
    sleep 0.3
    # grab_until WANT X Y ...: the window shows these colours there, soon.
    grab_until() {
      local want=$1 shown=""
      shift
      for _ in $(seq 30); do
        import -window "$wid" "$out/window_grab.png" 2>/dev/null &&
          shown=$("$probe" "$out/window_grab.png" "$@") && [ "$shown" = "$want" ] && return 0
        sleep 0.1
      done
      echo "$(echo $shown)"
      return 1
    }
    # Screen pixel (x, y) is window pixel (2x, 2y) at scale 2, past the band.
    xdotool mousemove --window "$wid" $((ox + 246)) $((oy + 468)) || fail "xdotool mousemove"
    if command -v import >/dev/null; then
      # The pointer is the window's own cursor, not in the window's pixels:
      # under it the picture; the band and the border.
      got=$(grab_until $'0000AA\n0000AA\n000000\nFFFFFF\n0000AA' \
              $((ox + 246)) $((oy + 468)) $((ox + 248)) $((oy + 473)) \
              $((ox - 1)) $((oy - 1)) $ox $oy $((ox + 2)) $((oy + 2))) ||
        fail "the window shows $got for the pointer, the band and the picture's corner"
    else
      sleep 0.2
    fi
    xdotool click 1 || fail "xdotool click"
    if command -v import >/dev/null; then
      # The mark at twice the screen position, the pointer hidden off it.
      got=$(grab_until $'FF5555\nFF5555\nFFFF55' \
              $((ox + 246)) $((oy + 468)) $((ox + 247)) $((oy + 469)) $((ox + 240)) $((oy + 462))) ||
        fail "the window shows $got at the click"
    fi
    # The pointer is over the window: with no window manager the focus follows it.
    # A letter the desktop's keyboard does not have arrives in code page 850.
    # xdotool types a letter the keymap lacks by remapping a spare key for a
    # moment, and now and then the window reads the key after the mapping is
    # gone; the demo ends on the first key it reads, so a lost one is typed again.
    for _ in $(seq 5); do
      xdotool type 'ñ' || fail "xdotool type"
      for _ in $(seq 40); do kill -0 "$demo_pid" 2>/dev/null || break; sleep 0.05; done
      kill -0 "$demo_pid" 2>/dev/null || break
    done
    ended_status "$demo_pid" "the demo never read the typed key" "$out/window.stderr"
    status=$?
    [ "$status" -eq 164 ] || fail "exit status $status, expected 164 (ñ in code page 850); stderr: $(cat "$out/window.stderr")"
    grep -qx "click 123 234 left" "$out/window.stdout" || fail "stdout: $(cat "$out/window.stdout")"
    check_shot
    ;;
  window_fullscreen)
    XVFB_SCREEN=1366x768x24 start_xvfb
    TRAZAS_BACKEND=window TRAZAS_FULLSCREEN=1 TRAZAS_SCALE= TRAZAS_SCRIPT= TRAZAS_NODISPLAY= TRAZAS_NOMOUSE= \
      "$demo" "$shot" >"$out/fullscreen.stdout" 2>"$out/fullscreen.stderr" &
    demo_pid=$!
    pids+=($demo_pid)
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Trazas: trazas_demo$' | head -1)
    [ -n "$wid" ] || fail "the demo window did not appear"
    # With no window manager here nothing makes the window as large as the
    # screen (a desktop's would): it is made so.
    xdotool windowmove "$wid" 0 0 && xdotool windowsize "$wid" 1366 768 || fail "xdotool windowsize"
    for _ in $(seq 40); do
      read -r ww wh < <(xdotool getwindowgeometry --shell "$wid" | awk -F= '/WIDTH/{w=$2} /HEIGHT/{h=$2} END{print w, h}')
      [ "$ww" = 1366 ] && [ "$wh" = 768 ] && break
      sleep 0.05
    done
    [ "$ww" = 1366 ] && [ "$wh" = 768 ] || fail "the full-screen window is ${ww}x${wh}, expected 1366x768"
    sleep 0.3
    # The picture: 1024x768 from x = 171; screen pixel (x, y) is about window
    # pixel (171 + 1.6x, 1.6y).
    if command -v import >/dev/null; then
      shown=""
      for _ in $(seq 30); do
        import -window "$wid" "$out/fullscreen_grab.png" 2>/dev/null &&
          shown=$("$probe" "$out/fullscreen_grab.png" 170 384 1195 384 187 100 1178 752) &&
          [ "$shown" = $'000000\n000000\n0000AA\n0000AA' ] && break
        sleep 0.1
      done
      [ "$shown" = $'000000\n000000\n0000AA\n0000AA' ] ||
        fail "the full screen shows $(echo $shown) at the bands and inside the picture's corners"
    fi
    xdotool mousemove --window "$wid" $((171 + 123 * 8 / 5 + 1)) $((234 * 8 / 5 + 1)) || fail "xdotool mousemove"
    sleep 0.2
    xdotool click 1 || fail "xdotool click"
    for _ in $(seq 5); do
      xdotool type 'k' || fail "xdotool type"
      for _ in $(seq 40); do kill -0 "$demo_pid" 2>/dev/null || break; sleep 0.05; done
      kill -0 "$demo_pid" 2>/dev/null || break
    done
    ended_status "$demo_pid" "the demo never read the typed key" "$out/fullscreen.stderr"
    grep -qx "click 123 234 left" "$out/fullscreen.stdout" ||
      fail "the click at screen pixel (123, 234): stdout $(cat "$out/fullscreen.stdout")"
    ;;
  window_cursor)
    start_xvfb
    cursorprobe=$probe
    TRAZAS_BACKEND=window TRAZAS_SCALE=2 TRAZAS_SCRIPT= TRAZAS_NODISPLAY= TRAZAS_NOMOUSE= TRAZAS_PRESENT= \
      "$demo" >"$out/window_cursor.stdout" 2>"$out/window_cursor.stderr" &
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
        shown=$("$cursorprobe" "$@") && [ "$shown" = "$want" ] && return 0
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
      shown=$("$cursorprobe" 0 0 1 1 2 4 21 0)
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
      pixels=$("$cursorprobe" 0 0 1 1 2 4 10 10 | tail -n +2 | tr '\n' ' ')
      [ "$pixels" = "$clear" ] && break
      sleep 0.05
    done
    [ "$pixels" = "$clear" ] || fail "with the pointer hidden the cursor's pixels are $pixels"
    kill "$demo_pid" 2>/dev/null
    wait "$demo_pid" 2>/dev/null
    grep -q "click 150 150 left" "$out/window_cursor.stdout" || fail "stdout: $(cat "$out/window_cursor.stdout")"
    ;;
  window_close)
    start_xvfb
    TRAZAS_BACKEND=window TRAZAS_SCALE=1 TRAZAS_SCRIPT= TRAZAS_NODISPLAY= TRAZAS_NOMOUSE= \
      "$demo" >"$out/window_close.stdout" 2>"$out/window_close.stderr" &
    demo_pid=$!
    pids+=($demo_pid)
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Trazas: trazas_demo$' | head -1)
    [ -n "$wid" ] || fail "the demo window did not appear"
    sleep 0.3
    "$probe" "$wid" || fail "cannot ask the window to close"
    for _ in $(seq 100); do kill -0 "$demo_pid" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$demo_pid" 2>/dev/null && fail "the program went on after its window was closed"
    wait "$demo_pid"
    status=$?
    [ "$status" -eq 0 ] || fail "exit status $status after closing the window, expected 0"
    ;;
  script_window)
    start_xvfb
    rm -f "$out/speaker.raw"
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/speaker.raw" \
      TRAZAS_BACKEND=window TRAZAS_SCRIPT="$script" TRAZAS_SCALE=1 TRAZAS_NODISPLAY= TRAZAS_NOMOUSE= \
      timeout 30 "$demo" "$shot" >"$out/script_window.stdout" 2>"$out/script_window.stderr"
    status=$?
    [ "$status" -eq 107 ] || fail "exit status $status, expected 107 (the key k); stderr: $(cat "$out/script_window.stderr")"
    grep -qx "click 123 234 left" "$out/script_window.stdout" || fail "stdout: $(cat "$out/script_window.stdout")"
    check_shot
    # The 60 ms beep at 44.1 kHz: about 2650 samples of a square wave, the rest silence.
    # On a loaded machine the audio thread may be scheduled too late for the
    # whole beep before the program ends, so fewer samples are no fault; a
    # beep that does not stop is.
    if [ -s "$out/speaker.raw" ]; then
      read -r loud levels < <(od -An -v -td2 -w2 "$out/speaker.raw" |
        awk '$1 != 0 { n++; seen[$1 < 0 ? -$1 : $1] = 1 } END { k = 0; for (v in seen) k++; print n + 0, k }')
      [ "$loud" -ge 1 ] && [ "$loud" -le 5000 ] || fail "speaker: $loud samples sounded, expected about 2650"
      [ "$levels" -eq 1 ] || fail "speaker: $levels different levels, expected a square wave"
    else
      fail "the speaker recorded nothing"
    fi
    ;;
  record)
    start_xvfb
    rec="$out/recorded.script" gif="$out/recorded_window.gif" replayed="$out/demo_replayed.png"
    rm -f "$rec" "$gif" "$replayed"
    TRAZAS_BACKEND=window TRAZAS_SCALE=1 TRAZAS_SCRIPT= TRAZAS_NODISPLAY= TRAZAS_NOMOUSE= \
      TRAZAS_RECORD="$rec" TRAZAS_GIF="$gif" \
      "$demo" "$shot" >"$out/record.stdout" 2>"$out/record.stderr" &
    demo_pid=$!
    pids+=($demo_pid)
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Trazas: trazas_demo$' | head -1)
    [ -n "$wid" ] || fail "the demo window did not appear"
    sleep 0.3
    # A wander of the pointer, a click, a pause and a key, as a student would.
    for p in "50 60" "200 150" "333 222"; do
      xdotool mousemove --window "$wid" $p || fail "xdotool mousemove"
      sleep 0.05
    done
    sleep 0.2
    xdotool click 1 || fail "xdotool click"
    sleep 0.4
    xdotool key k || fail "xdotool key"
    for _ in $(seq 100); do kill -0 "$demo_pid" 2>/dev/null || break; sleep 0.05; done
    ended_status "$demo_pid" "the demo did not end on the key" "$out/record.stderr"
    status=$?
    [ "$status" -eq 107 ] || fail "window: exit status $status, expected 107; stderr: $(cat "$out/record.stderr")"
    grep -qx "click 333 222 left" "$out/record.stdout" || fail "window stdout: $(cat "$out/record.stdout")"
    grep -qx "click 333 222 left" "$rec" || fail "the recorded script has no click: $(cat "$rec")"
    grep -qx "type k" "$rec" || fail "the recorded script has no key: $(cat "$rec")"
    # The script replayed headless: the same ending, the same screen.
    stdout=$(TRAZAS_SCRIPT="$rec" TRAZAS_BACKEND= TRAZAS_RECORD= TRAZAS_GIF= "$demo" "$replayed" 2>"$out/replay.stderr")
    status=$?
    [ "$status" -eq 107 ] || fail "replay: exit status $status, expected 107; stderr: $(cat "$out/replay.stderr")"
    [ "$stdout" = "$(cat "$out/record.stdout")" ] || fail "replay stdout: $stdout"
    cmp -s "$shot" "$replayed" || fail "the replayed screen $replayed differs from the window's $shot"
    # The window's animation: several pictures (the pointer wandering, the
    # mark, the key's box, the closed display) over the real time of the session.
    info=$("$probe" "$gif") || fail "cannot read $gif"
    frames=$(awk '/^frames/{print $2}' <<<"$info")
    total=$(awk '/^delays/{s = 0; for (i = 2; i <= NF; i++) s += $i; print s}' <<<"$info")
    [ "$frames" -ge 4 ] || fail "the GIF has $frames frames: $info"
    [ "$total" -ge 100 ] || fail "the GIF lasts $total cs, less than the session: $info"
    ;;
  signal)
    start_xvfb
    for sig in TERM INT HUP; do
      num=$(kill -l "$sig")
      rec="$out/signal_$sig.script" gif="$out/signal_$sig.gif"
      rm -f "$rec" "$gif" "$out"/.signal_"$sig".*
      # With job control on, so that the background program does not start
      # with SIGINT ignored (as a shell script's background jobs otherwise do).
      set -m
      TRAZAS_BACKEND=window TRAZAS_SCALE=1 TRAZAS_SCRIPT= TRAZAS_NODISPLAY= TRAZAS_NOMOUSE= \
        TRAZAS_RECORD="$rec" TRAZAS_GIF="$gif" \
        "$demo" >"$out/signal.stdout" 2>"$out/signal.stderr" &
      demo_pid=$!
      set +m
      pids+=($demo_pid)
      wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Trazas: trazas_demo$' | head -1)
      [ -n "$wid" ] || fail "the demo window did not appear"
      sleep 0.3
      xdotool mousemove --window "$wid" 333 222 || fail "xdotool mousemove"
      sleep 0.2
      xdotool click 1 || fail "xdotool click"
      sleep 0.5
      kill -s "$sig" "$demo_pid"
      for _ in $(seq 100); do kill -0 "$demo_pid" 2>/dev/null || break; sleep 0.05; done
      ended_status "$demo_pid" "SIG$sig did not end the demo" "$out/signal.stderr"
      status=$?
      [ "$status" -eq $((128 + num)) ] ||
        fail "SIG$sig: exit status $status, expected $((128 + num)); stderr: $(cat "$out/signal.stderr")"
      grep -q "stopped by SIG$sig" "$out/signal.stderr" || fail "SIG$sig: stderr: $(cat "$out/signal.stderr")"
      info=$("$probe" "$gif") || fail "SIG$sig: the GIF $gif cannot be read whole"
      frames=$(awk '/^frames/{print $2}' <<<"$info")
      [ "$frames" -ge 2 ] || fail "SIG$sig: the GIF has $frames frames: $info"
      grep -qx "click 333 222 left" "$rec" || fail "SIG$sig: the record has no click: $(cat "$rec")"
      grep -q "^# the session ended" "$rec" || fail "SIG$sig: the record has no end: $(cat "$rec")"
      ls "$out"/.signal_"$sig".* >/dev/null 2>&1 && fail "SIG$sig: a temporary file was left behind"
    done
    ;;
  *)
    fail "unknown mode $mode"
    ;;
esac
echo "ok"
