#!/usr/bin/env bash
# Renders each named scene to <build>/shots/<scene>.png. Without a display SDL's offscreen driver
# (EGL on Mesa) draws with no X server; under a display (xvfb-run make shot) SDL uses it.
set -euo pipefail
build=$1; shift
mkdir -p "$build/shots"
driver=${SDL_VIDEODRIVER:-}
if [ -z "$driver" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then driver=offscreen; fi
for scene in "$@"; do
  # A fresh data directory per scene, so a picture never depends on what an earlier run saved.
  rm -rf "$build/shot-data/$scene"
  SDL_VIDEODRIVER=$driver SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    "$build/glyphward" --scene "$scene" --frames "${SHOT_FRAMES:-90}" --screenshot "$build/shots/$scene.png" \
    --data-dir "$build/shot-data/$scene"
  echo "wrote $build/shots/$scene.png"
done
