#!/bin/sh
# Replays a harness's seeds in a directory of its own, which is also its
# temporary directory (TMPDIR), and fails when the harness fails or leaves
# anything behind there.
# usage: replay_leaves_nothing.sh DIR HARNESS SEED...
set -u
dir="$1"
shift
rm -rf "$dir"
mkdir -p "$dir" || exit 1
(cd "$dir" && TMPDIR="$dir" exec "$@")
status=$?
[ "$status" -eq 0 ] || { echo "FAILED: $1 ended with status $status"; exit 1; }
left=$(find "$dir" -mindepth 1)
[ -z "$left" ] || { echo "FAILED: $1 left behind: $left"; exit 1; }
rmdir "$dir"
