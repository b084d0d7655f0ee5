#!/usr/bin/env bash
# Builds the browser version and plays it in Debian's chromium, headless, through its DevTools
# protocol (tests/web/run.js); the desktop build in build/debug gives the messages and pictures
# the browser's must match. Installs chromium and Node when missing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
missing=()
[ -x /usr/bin/chromium ] || missing+=(chromium)
command -v node >/dev/null || missing+=(nodejs)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
"$root/scripts/web.sh"
desktop="${DESKTOP_BINARY:-$root/build/debug/app/voidrift}"
[ -x "$desktop" ] || cmake --build "$root/build/debug" --target voidrift
node "$root/tests/web/run.js" "$root/build/web" "$desktop"
