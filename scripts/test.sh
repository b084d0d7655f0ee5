#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole suite twice: a normal build and one
# under AddressSanitizer and UndefinedBehaviorSanitizer; then the browser build in headless chromium.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
jobs="$(nproc)"
run_suite() {
  local dir="$1"; shift
  cmake -S "$root" -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  (cd "$dir" && ctest --output-on-failure -j"$jobs")
}
run_suite "$root/build/debug" -DCMAKE_BUILD_TYPE=Debug
run_suite "$root/build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DVOIDRIFT_SANITIZE=ON
# The browser build, played in headless chromium against the desktop build above.
DESKTOP_BINARY="$root/build/debug/app/voidrift" "$root/scripts/test-web.sh"
