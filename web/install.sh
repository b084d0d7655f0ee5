#!/usr/bin/env bash
# Puts the page beside the compiled program in OUT (voidrift.js/.wasm/.data must be there
# already): page files, icons drawn from the desktop icon, and the service worker's cache
# version taken from the program's files so a new build replaces the old one offline too.
set -euo pipefail
out="${1:?usage: web/install.sh OUT}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
icon="$here/../packaging/voidrift.svg"

for f in voidrift.js voidrift.wasm voidrift.data; do
  [ -f "$out/$f" ] || { echo "web/install.sh: $out/$f is missing (build the program first)" >&2; exit 1; }
done

cp "$here/index.html" "$here/page.css" "$here/args.js" "$here/page.js" \
   "$here/manifest.webmanifest" "$out/"
mkdir -p "$out/icons"
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" "$icon" -o "$out/icons/icon-$size.png"
done

version="$(cd "$out" && cat voidrift.js voidrift.wasm voidrift.data index.html page.css args.js \
  page.js manifest.webmanifest | sha256sum | cut -c1-16)"
sed "s/__BUILD_VERSION__/$version/" "$here/sw.js" > "$out/sw.js"
