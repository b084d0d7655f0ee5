#!/usr/bin/env bash
# The browser build. `./scripts/web.sh` installs the Debian packages it needs when missing, builds
# into build/web/ (the program, its data and the page, under content-hashed names, each with a
# brotli and a gzip copy) and prints that folder;
# `./scripts/web.sh serve [--host H] [--port N]` builds, then serves it and prints the address.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/build/web"
work="$root/build/web-build"

packages=(
  build-essential cmake python3 emscripten fonttools fonts-nanum
  nlohmann-json3-dev libglm-dev librsvg2-bin optipng nodejs brotli
)
"$root/scripts/install-missing.sh" "${packages[@]}"

# Debian's emscripten finds its JavaScript packages here.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
emcmake cmake -S "$root" -B "$work" -DCMAKE_BUILD_TYPE=Release -DVOIDRIFT_WEB_OUT="$work/program" >&2
cmake --build "$work" -j"$(nproc)" >&2
# The page itself beside the program: its files, icons, the offline cache's version, hashed
# names and compressed copies.
"$root/web/install.sh" "$work/program" "$out" >&2

if [ "${1:-}" = "serve" ]; then
  shift
  exec node "$root/scripts/web-serve.js" "$out" "$@"
fi
echo "$out"
