#!/usr/bin/env bash
# Starts the game in a window, or explains what to do where there is no display.
set -euo pipefail
bin=$1; shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  echo "No display found (neither X nor Wayland): try 'make shot' for screenshots, or '$bin --headless --frames 600 --scene Game_Menu'."
  exit 0
fi
exec "$bin" "$@"
