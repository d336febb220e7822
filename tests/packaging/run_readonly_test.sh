#!/usr/bin/env bash
# ./trazas in a checkout it cannot write: its own message naming the build
# directory, status 1, and nothing of CMake. The checkout is a copy of the
# script in a folder the running user cannot write (as root, the folder is
# made for the user nobody and the script runs as nobody).
#   run_readonly_test.sh SOURCEDIR OUTDIR
set -u
source=$1 out=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out"
# Under /tmp, where another user can reach it.
checkout=$(mktemp -d /tmp/trazas-readonly.XXXXXX) || fail "mktemp"
trap 'chmod -R u+w "$checkout"; rm -rf "$checkout"' EXIT
cp "$source/trazas" "$checkout/trazas"
as=()
if [ "$(id -u)" -eq 0 ]; then
  command -v runuser >/dev/null && id nobody >/dev/null 2>&1 || { echo "runuser or the user nobody missing: skipped"; exit 77; }
  chmod 755 "$checkout"
  as=(runuser -u nobody --)
fi
chmod a-w "$checkout"
for cmd in run package; do
  (cd /tmp && "${as[@]}" env HOME=/nonexistent DEBEMAIL=ro-test@example.org "$checkout/trazas" $cmd) \
    >"$out/$cmd.out" 2>"$out/$cmd.err"
  status=$?
  [ $status -eq 1 ] || fail "./trazas $cmd in a read-only checkout: status $status: $(cat "$out/$cmd.err")"
  grep -qx "trazas: cannot write $checkout/build/[a-z]*: the checkout is read-only" "$out/$cmd.err" ||
    fail "./trazas $cmd in a read-only checkout: $(cat "$out/$cmd.err")"
  grep -qi cmake "$out/$cmd.err" && fail "./trazas $cmd: CMake spoke: $(cat "$out/$cmd.err")"
done
echo ok
