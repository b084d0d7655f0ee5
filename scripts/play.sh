#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it; extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build/release" --target voidrift -j"$(nproc)"
exec "$root/build/release/app/voidrift" --data "$root/data" "$@"
