#!/bin/sh
# sizes.sh SITE PROGRAM...: the bytes of each program's page with everything
# it loads (page, runtime, texts, style, program with its data), raw and gzip -9
# compressed, and of each language's catalogue (a page other than Spanish loads
# one); written to SITE/SIZES.txt as well.
site="$1"; shift
out="$site/SIZES.txt"
: > "$out"
for p in "$@"; do
  raw=0; packed=0
  for f in "$p.html" trazas-web.js texts.js trazas-lang.js trazas-scorm.js trazas.css "$p.js" "$p.wasm"; do
    [ -f "$site/$f" ] || continue
    raw=$((raw + $(wc -c < "$site/$f")))
    packed=$((packed + $(gzip -9c "$site/$f" | wc -c)))
  done
  echo "$p: $raw bytes, $packed compressed" >> "$out"
done
for f in "$site"/locale/*.js; do
  [ -f "$f" ] || continue
  echo "locale/$(basename "$f"): $(wc -c < "$f") bytes, $(gzip -9c "$f" | wc -c) compressed" >> "$out"
done
cat "$out"
