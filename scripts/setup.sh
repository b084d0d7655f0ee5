#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need; does nothing when they are there.
#   scripts/setup.sh [--list]    --list prints the packages instead (scripts/check-installs.sh)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libfontconfig-dev fonts-nanum
  nlohmann-json3-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
  xvfb python3
)
if [ "${1:-}" = "--list" ]; then
  echo "${packages[@]}"
  exit 0
fi
"$root/scripts/install-missing.sh" "${packages[@]}"
