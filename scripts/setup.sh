#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need; does nothing when they are there.
set -euo pipefail
packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libfontconfig-dev fonts-nanum
  nlohmann-json3-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
