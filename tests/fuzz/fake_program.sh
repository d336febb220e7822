#!/bin/sh
# A stand-in for a program under the monkey: its script decides how it ends.
# key ESC: a sanitizer report; key F05: a hang; key F06: killed by SIGSEGV;
# key F07: exit status 9; key F08: it stops after 10 steps (as a run past its
# time limit does); otherwise it waits for input after its script. It says how
# many steps it played, as a program does with TRAZAS_MONKEY set. Like a
# program that is not told it runs headless, it writes a result and a setting
# wherever its environment says (TRAZAS_RESULTS, XDG_DATA_HOME or HOME,
# XDG_CONFIG_HOME).
script="$TRAZAS_SCRIPT"
write() { mkdir -p "$(dirname "$1")" && echo "fake" >>"$1"; }
if [ -n "${TRAZAS_RESULTS:-}" ]; then write "$TRAZAS_RESULTS"
elif [ -n "${XDG_DATA_HOME:-}" ]; then write "$XDG_DATA_HOME/trazas/resultados.csv"
elif [ -n "${HOME:-}" ]; then write "$HOME/.local/share/trazas/resultados.csv"
fi
[ -n "${XDG_CONFIG_HOME:-}" ] && write "$XDG_CONFIG_HOME/trazas/trazas.conf"
if grep -qx "key ESC" "$script"; then
  echo "==1==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x602000000010" >&2
  echo "    #0 0x55d0 in uikit::PutImage(int, int) /src/bgi/image.cpp:10:3" >&2
  exit 1
fi
grep -qx "key F05" "$script" && exec sleep 30
grep -qx "key F06" "$script" && kill -SEGV $$
grep -qx "key F07" "$script" && exit 9
steps=$(grep -vc '^#' "$script")
if grep -qx "key F08" "$script"; then
  echo "$script: stopped: the program ran past its time limit" >&2
  echo "$script: played 10 of $steps steps (0 not taken up, dropped)" >&2
  exit 3
fi
echo "$script: stopped: the script has ended and the program is still waiting for input" >&2
[ "$TRAZAS_MONKEY" = 1 ] && echo "$script: played $steps of $steps steps (0 not taken up, dropped)" >&2
exit 3
