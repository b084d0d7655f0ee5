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
# The maskable icon: a launcher crops it to its own shape, so the background reaches every edge
# and the picture keeps to the middle four fifths.
maskable="$(mktemp)"
trap 'rm -f "$maskable"' EXIT
{
  echo '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
  echo '<rect width="256" height="256" fill="#05060f"/>'
  echo '<g transform="translate(25.6 25.6) scale(0.8)">'
  sed '1d;$d' "$icon"
  echo '</g></svg>'
} >"$maskable"
rsvg-convert -w 512 -h 512 "$maskable" -o "$out/icons/icon-maskable-512.png"

version="$(cd "$out" && cat voidrift.js voidrift.wasm voidrift.data index.html page.css args.js \
  page.js manifest.webmanifest | sha256sum | cut -c1-16)"
sed "s/__BUILD_VERSION__/$version/" "$here/sw.js" > "$out/sw.js"
