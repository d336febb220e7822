#!/bin/sh
# The monkey sorts the outcomes of a stand-in program and shrinks each fault
# to the one line that causes it; its sessions write nothing in the user's
# results, settings or home.
# usage: monkey_sorts_outcomes.sh PYTHON MONKEY FAKE OUTDIR
set -u
python="$1" monkey="$2" fake="$3" out="$4"
user="$out.user"
rm -rf "$user"
mkdir -p "$user/home"
report=$(TRAZAS_RESULTS="$user/results.csv" XDG_DATA_HOME="$user/data" XDG_CONFIG_HOME="$user/config" \
  HOME="$user/home" "$python" "$monkey" --program fake --binary "$fake" --data-dir /tmp --runs 60 --steps 100 \
  --seed 3 --jobs 4 --limit 1 --out "$out" --shrink-seconds 60)
status=$?
echo "$report"
fail() { echo "FAILED: $1"; exit 1; }
written=$(find "$user" -type f)
[ -z "$written" ] || fail "the sessions wrote the user's files: $written"
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
for outcome in "script ended" "ended early" "crash" "sanitizer report" "hang" "unexpected exit"; do
  echo "$report" | grep -q "^  $outcome  *[0-9]" || fail "no '$outcome' line"
done
for line in "key ESC" "key F05" "key F06" "key F07"; do
  found=no
  for f in "$out"/minimal/*.txt; do
    [ "$(grep -vc '^#' "$f")" -eq 1 ] && grep -qx "$line" "$f" && found=yes
  done
  [ "$found" = yes ] || fail "no one-line reproducer '$line'"
done
echo "$report" | grep -q "^  steps played: [0-9]* of 6000; per session median 100, fewest 10, most 100$" ||
  fail "no count of the steps played"
ls "$out"/scripts/*.txt >/dev/null 2>&1 || fail "failing scripts not kept"
echo "ok"
