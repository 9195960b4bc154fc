#!/usr/bin/env bash
# Renders each named scene to <build>/shots/<scene>.png. Without a display SDL's offscreen driver
# (EGL on Mesa) draws with no X server; under a display (xvfb-run make shot) SDL uses it.
#   SHOT_FRAMES  frames to run before the picture (90)
#   SHOT_SIZE    window size, e.g. 960x540 (the portrait default otherwise); the picture is then
#                <scene>-960x540.png
#   SHOT_ARGS    more options for the game, e.g. "--level 29 --autoplay skilled"
#   SHOT_TAG     a suffix for the picture's name, e.g. boss: <scene>-boss.png
set -euo pipefail
build=$1; shift
mkdir -p "$build/shots"
driver=${SDL_VIDEODRIVER:-}
if [ -z "$driver" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then driver=offscreen; fi
size=${SHOT_SIZE:-}
suffix=${SHOT_TAG:+-$SHOT_TAG}${size:+-$size}
read -r -a extra <<< "${SHOT_ARGS:-}"
for scene in "$@"; do
  name="$scene$suffix"
  # A fresh data directory per picture, so it never depends on what an earlier run saved.
  rm -rf "$build/shot-data/$name"
  SDL_VIDEODRIVER=$driver SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    "$build/glyphward" --scene "$scene" --frames "${SHOT_FRAMES:-90}" --screenshot "$build/shots/$name.png" \
    --data-dir "$build/shot-data/$name" ${size:+--window "$size"} ${extra[@]+"${extra[@]}"}
  echo "wrote $build/shots/$name.png"
done
