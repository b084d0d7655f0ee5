#!/usr/bin/env bash
# Builds the browser version and plays it in Debian's chromium, headless, through its DevTools
# protocol (tests/web/run.js); the desktop build in build/debug gives the messages and pictures
# the browser's must match. Installs chromium and Node when missing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-missing.sh" chromium nodejs
# The page's server on its own, before anything is built.
node "$root/tests/web/serve.js"
"$root/scripts/web.sh"
node "$root/tests/web/files.js" "$root/build/web"
desktop="${DESKTOP_BINARY:-$root/build/debug/app/voidrift}"
[ -x "$desktop" ] || cmake --build "$root/build/debug" --target voidrift
node "$root/tests/web/run.js" "$root/build/web" "$desktop"
