#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when any is missing.
# Idempotent and quick when everything is present (one dpkg-query call).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache clang libclang-rt-14-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libbullet-dev nlohmann-json3-dev libglm-dev libstb-dev
  libgl1-mesa-dri libegl-dev libgles-dev mesa-utils xvfb xauth fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev sox
)

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "deps: missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "deps: run this once, then try again:"
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
  exit 1
fi
