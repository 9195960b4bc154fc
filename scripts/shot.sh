#!/usr/bin/env bash
# Renders each named scene to <build>/shots/<scene>.png with SDL's offscreen driver (no X server needed).
set -euo pipefail
build=$1; shift
mkdir -p "$build/shots"
for scene in "$@"; do
  SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    "$build/glyphward" --scene "$scene" --frames 90 --screenshot "$build/shots/$scene.png" \
    --data-dir "$build/shot-data"
  echo "wrote $build/shots/$scene.png"
done
