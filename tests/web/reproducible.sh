#!/bin/sh
# reproducible.sh SOURCE HOST SITE FOLDER TOOLS WORK: builds the browser
# version a second time, in a directory of another name and depth under WORK,
# and compares both outputs byte for byte with SITE and FOLDER (the build
# ./trazas web made): the pages hold nothing of where they were built.
# Exit status 77 (skipped) when there is no first build or no Emscripten.
set -eu
source="$1" host="$2" site="$3" folder="$4" tools="$5" work="$6"
if [ ! -f "$site/index.html" ] || [ ! -f "$folder/index.html" ] || ! command -v emcmake >/dev/null; then
  echo "SKIP: no web build to compare with (./trazas web makes it), or no Emscripten"
  exit 77
fi
other="$work/elsewhere/an other place"
export NODE_PATH=/usr/share/nodejs  # Emscripten's own tools (acorn)
mkdir -p "$other"
if [ ! -f "$other/build/build.ninja" ]; then
  emcmake cmake -S "$source" -B "$other/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTRAZAS_HOST_BUILD="$host" -DTRAZAS_WEB_SITE="$other/site" -DTRAZAS_WEB_FOLDER="$other/folder" \
    -DTRAZAS_WEB_TOOLS="$tools" >/dev/null
fi
cmake --build "$other/build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-4}" --target trazas_web >/dev/null
status=0
for pair in "$site|$other/site" "$folder|$other/folder"; do
  a="${pair%%|*}" b="${pair#*|}"
  if diff -r "$a" "$b" >/dev/null; then
    echo "ok   $(basename "$a"): $(find "$a" -type f | wc -l) files byte-identical"
  else
    echo "FAIL $(basename "$a") differs from a build elsewhere:"
    diff -rq "$a" "$b" | head -20
    status=1
  fi
done
if grep -rl -F -e "$other" -e "$source" "$other/site" "$other/folder" 2>/dev/null | head -5 | grep .; then
  echo "FAIL the pages above hold a path of the build machine"
  status=1
fi
exit $status
