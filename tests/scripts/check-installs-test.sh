#!/usr/bin/env bash
# scripts/check-installs.sh fails, naming the package, on a file from a package the setup script
# does not install (the stb header once taken from libstb-dev), on a needed package taken out of
# the list, and on a file no package owns; it passes on files from listed packages and their
# dependencies.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
check="$root/scripts/check-installs.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# expect STATUS TEXT ARGS...: the check exits with STATUS (0 or non-zero) and, when TEXT is set,
# says it.
expect() {
  local want="$1" text="$2"
  shift 2
  local output status
  output="$("$check" "$@" 2>&1)"
  status=$?
  if { [ "$want" = 0 ] && [ $status -ne 0 ]; } || { [ "$want" != 0 ] && [ $status -eq 0 ]; } ||
    { [ -n "$text" ] && [[ "$output" != *"$text"* ]]; }; then
    echo "FAILED: ${PACKAGES_FROM:-setup.sh} $* gave status $status, wanted $want with '$text':"
    echo "$output"
    failures=$((failures + 1))
  fi
}

echo "libstb-dev /usr/include/stb/stb_image.h" >"$work/stb"
expect 1 "/usr/include/stb/stb_image.h comes from libstb-dev" --owners "$work/stb"

printf '%s\n' "libsdl2-dev /usr/include/SDL2/SDL.h" \
  "libc6 /lib/x86_64-linux-gnu/libc.so.6" "libsdl2-dev,libsdl2-doc /usr/include/SDL2" >"$work/listed"
expect 0 "" --owners "$work/listed"

echo "- /usr/local/include/glm/glm.hpp" >"$work/unowned"
expect 1 "/usr/local/include/glm/glm.hpp is from no Debian package" --owners "$work/unowned"

# dpkg's own answer for a file that is there, and for one no package owns.
echo /usr/include/stdio.h >"$work/paths"
expect 0 "" --paths "$work/paths"
touch "$work/by-hand.h"
echo "$work/by-hand.h" >>"$work/paths"
expect 1 "$work/by-hand.h is from no Debian package" --paths "$work/paths"

# The setup script's list less libsdl2-dev.
cat >"$work/setup-less-sdl.sh" <<SH
#!/bin/sh
"$root/scripts/setup.sh" --list | sed 's/libsdl2-dev//'
SH
chmod +x "$work/setup-less-sdl.sh"
PACKAGES_FROM="$work/setup-less-sdl.sh" expect 1 "/usr/include/SDL2/SDL.h comes from libsdl2-dev" \
  --owners "$work/listed"

[ $failures -eq 0 ] && echo "all cases behave" || exit 1
