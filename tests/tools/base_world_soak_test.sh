#!/usr/bin/env bash
# The bot plays the base world for a long stretch in one run (under the sanitizers in make soak):
# the run ends cleanly (no crash, no sanitizer report), reaches some player levels, and its save
# reloads to exactly what its last save moment wrote.
#   base_world_soak_test.sh GAME FRAMES [SEED]
set -euo pipefail
game=$1
frames=$2
seed=${3:-7}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
"$game" --headless --autoplay skilled --base-world --scene Game_Base --frames "$frames" --seed "$seed" \
  --data-dir "$tmp/data" > "$tmp/out" 2> "$tmp/err" || status=$?
if [ "$status" != 0 ] || grep -qE 'runtime error|Sanitizer' "$tmp/err"; then
  grep -E -A20 'runtime error|Sanitizer' "$tmp/err" | head -60 || true
  echo "FAILED after $(grep -c '^base ' "$tmp/out" || true) milestones (exit $status)"
  exit 1
fi
reached=$(grep -c '^base player ' "$tmp/out" || true)
((reached > 0)) || { echo "no player level reached in $frames frames"; exit 1; }
last=$(grep '^saved ' "$tmp/out" | tail -n 1 | sed 's/^saved //')
saved=$("$game" --progress --data-dir "$tmp/data" 2>/dev/null | sed 's/^progress //')
[ "$last" = "$saved" ] || { echo "the save reloads as '$saved', the last save moment wrote '$last'"; exit 1; }
echo "$frames frames: $reached player levels, $(grep -c '^base building ' "$tmp/out" || true) building levels; the save reloads to: $saved"
