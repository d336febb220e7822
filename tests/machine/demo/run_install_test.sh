#!/usr/bin/env bash
# The install tree: `cmake --install` puts the programs in bin/ and the data
# files in share/trazas/, and a program of that tree started from another
# directory finds its data there, whatever the case of the name, unless the
# current directory has the file.
#   run_install_test.sh CMAKE BUILDDIR DATAFIND OUTDIR
set -u
cmake=$1 build=$2 datafind=$3 out=$4
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$out/prefix"
rm -rf "$out"
mkdir -p "$out/elsewhere"
"$cmake" --install "$build" --prefix "$prefix" >"$out/install.log" 2>&1 || fail "cmake --install: $(cat "$out/install.log")"
programs=$(find "$prefix/bin" -maxdepth 1 -type f -perm -u+x 2>/dev/null | wc -l)
[ "$programs" -ge 1 ] || fail "no program in $prefix/bin"
name=$(ls "$prefix/share/trazas" 2>/dev/null | head -1)
[ -n "$name" ] || fail "no data file in $prefix/share/trazas"

# The probe stands in for a program of the tree.
cp "$datafind" "$prefix/bin/trazas_datafind" || fail "cannot copy the probe"
cd "$out/elsewhere" || fail "no $out/elsewhere"
other_case=$(tr 'a-zA-Z' 'A-Za-z' <<<"$name")
got=$("$prefix/bin/trazas_datafind" "$other_case" missing.file)
want=$(printf '%s\n' "$prefix/bin/../share/trazas/$name" "")
[ "$got" = "$want" ] || fail "found \"$got\" instead of \"$want\""
# A file of that name here comes first.
echo here >"$other_case"
got=$("$prefix/bin/trazas_datafind" "$name")
[ "$got" = "$other_case" ] || fail "with the file here: found \"$got\" instead of \"$other_case\""
echo "ok"
