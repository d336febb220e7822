#!/usr/bin/env bash
# Every C++ file of the tree is as .clang-format lays it out: the names of
# the files that are not, and the first lines clang-format would change.
set -u
root="$1"
cd "$root" || exit 1
command -v clang-format >/dev/null 2>&1 || { echo "clang-format is not installed"; exit 77; }
files=$(git ls-files '*.cpp' '*.cc' '*.h' 2>/dev/null)
[ -n "$files" ] || files=$(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.cc' -o -name '*.h' \) -print)
bad=0
for f in $files; do
  if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then
    echo "not formatted: $f (clang-format -i $f)"
    clang-format "$f" | diff "$f" - | head -n 6
    bad=$((bad + 1))
  fi
done
[ "$bad" -eq 0 ] || { echo "$bad files not formatted"; exit 1; }
echo "every C++ file is formatted"
