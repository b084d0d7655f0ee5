#!/usr/bin/env bash
# Puts the page and the compiled program (voidrift.js/.wasm/.data in PROGRAM) together in OUT:
# page files, icons drawn from the desktop icon, the service worker's cache version taken from
# the program's files so a new build replaces the old one offline too, content-hashed names for
# every file the page loads, and a brotli and a gzip copy beside each file worth compressing.
#   web/install.sh PROGRAM OUT
set -euo pipefail
program="${1:?usage: web/install.sh PROGRAM OUT}"
out="${2:?usage: web/install.sh PROGRAM OUT}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
icon="$here/../packaging/voidrift.svg"

for f in voidrift.js voidrift.wasm voidrift.data; do
  [ -f "$program/$f" ] || { echo "web/install.sh: $program/$f is missing (build the program first)" >&2; exit 1; }
done

mkdir -p "$out"
# What an earlier build left: hashed names and compressed copies.
find "$out" -maxdepth 1 -type f -regextype posix-extended \
  \( -regex '.*\.[0-9a-f]{12}\.[a-z]+(\.br|\.gz)?' -o -regex '.*\.(br|gz)' \) -delete
cp "$program/voidrift.js" "$program/voidrift.wasm" "$program/voidrift.data" "$out/"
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
# The offline cache takes the small icon on a first visit, the browser the large ones when it
# installs the game: recompressed losslessly, a quarter smaller.
optipng -quiet -o7 -strip all "$out"/icons/*.png

version="$(cd "$out" && cat voidrift.js voidrift.wasm voidrift.data index.html page.css args.js \
  page.js manifest.webmanifest | sha256sum | cut -c1-16)"
sed "s/__BUILD_VERSION__/$version/" "$here/sw.js" > "$out/sw.js"

# A file's name carries its content's hash, so a server may let browsers keep it for good; the
# page and the worker, which name them, are the files asked for afresh.
for file in voidrift.js voidrift.wasm voidrift.data page.css args.js page.js; do
  hash="$(sha256sum "$out/$file" | cut -c1-12)"
  hashed="${file%.*}.$hash.${file##*.}"
  mv "$out/$file" "$out/$hashed"
  sed -i "s/\([\"']\)${file//./\\.}\([\"']\)/\1$hashed\2/g" "$out/index.html" "$out/sw.js"
done

# The page's loading bar counts the bytes that arrive against each file's size, written on its
# preload link: a compressed transfer's Content-Length is not what arrives.
for extension in wasm data; do
  file="$(cd "$out" && ls voidrift.*."$extension")"
  bytes="$(stat -c %s "$out/$file")"
  sed -i "s|href=\"${file//./\\.}\"|& data-bytes=\"$bytes\"|" "$out/index.html"
done

# Compressed once here instead of on each request; a server sends the copy the browser takes.
find "$out" -type f \( -name '*.html' -o -name '*.js' -o -name '*.css' -o -name '*.wasm' \
  -o -name '*.data' -o -name '*.webmanifest' -o -name '*.svg' \) -print0 |
  while IFS= read -r -d '' file; do
    brotli --best --force --keep "$file"
    gzip --best --force --keep --no-name "$file"
    # The server sends a copy no older than its file; brotli keeps whole seconds only.
    touch -r "$file" "$file.br" "$file.gz"
  done
