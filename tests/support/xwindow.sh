# What the tests of real windows under Xvfb share; sourced, not run.
#   . tests/support/xwindow.sh; need_xvfb; start_xvfb OUTDIR SIZE
# fail WHAT ends the test; need_xvfb skips it (status 77) without Xvfb or
# xdotool; start_xvfb starts a server of its own, sets DISPLAY and the
# programs' settings for a window run, and stops the server (and every pid
# the test adds to `pids`) when the test ends; spanish_home gives the
# programs a home of the test's own; until_ waits for a condition.

fail() { echo "FAIL: $*" >&2; exit 1; }

need_xvfb() {
  if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "Xvfb or xdotool is not installed: skipped"
    exit 77
  fi
}

pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done' EXIT

start_xvfb() {  # OUTDIR SIZE (e.g. 1600x1200)
  local out=$1 size=$2
  mkdir -p "$out"
  rm -f "$out/xvfb.display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$out/xvfb.display" 2>"$out/xvfb.log" &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$out/xvfb.display" ] && break; sleep 0.05; done
  [ -s "$out/xvfb.display" ] || fail "Xvfb did not start (see $out/xvfb.log)"
  export DISPLAY=":$(head -1 "$out/xvfb.display")"
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  unset TRAZAS_SCRIPT TRAZAS_BACKEND TRAZAS_NODISPLAY TRAZAS_NOMOUSE TRAZAS_GIF TRAZAS_RECORD
}

# spanish_home OUTDIR: the programs speak Spanish, whatever the machine's
# language, from a home of the test's own (OUTDIR/home, empty), so no saved
# language choice or results file of the machine's user is read.
spanish_home() {
  unset XDG_CONFIG_HOME LANGUAGE LC_ALL LC_MESSAGES
  export LANG=C.UTF-8 HOME="$1/home"
  rm -rf "$HOME"
  mkdir -p "$HOME"
}

# until_ WHAT CMD...: CMD succeeds within 60 s, else the test fails for WHAT.
# The wait is long because a loaded machine (the whole suite running at
# once) may take many seconds to start a sanitized program; it ends as soon
# as CMD succeeds.
until_() {
  local what=$1
  shift
  for _ in $(seq 1200); do "$@" && return 0; sleep 0.05; done
  fail "$what"
}

# The id of a visible window whose name matches the pattern, or nothing.
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
shown() { [ -n "$(visible "$1")" ]; }
hidden() { [ -z "$(visible "$1")" ]; }
