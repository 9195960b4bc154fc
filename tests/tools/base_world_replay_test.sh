#!/usr/bin/env bash
# Replays cover the base world: a recorded run of the bot on the island (harvests, deliveries,
# upgrades, chests, a fight) played back ends with the same result line and save fingerprint, and
# every save moment on the way wrote the same progress.
set -euo pipefail
game=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$game" --headless --autoplay novice --base-level 4 --scene Game_Base --seed 11 --data-dir "$tmp/run" \
  --record "$tmp/run.replay" 2>/dev/null > "$tmp/recorded"
"$game" --headless --replay "$tmp/run.replay" 2>/dev/null > "$tmp/replayed"
grep -q '^base player 4 ' "$tmp/recorded" || { echo "the recorded run did not reach player level 4"; tail "$tmp/recorded"; exit 1; }
grep -q '^base building ' "$tmp/recorded" || { echo "the recorded run upgraded no building"; exit 1; }
grep -E '^(saved|result) ' "$tmp/recorded" > "$tmp/a"
grep -E '^(saved|result) ' "$tmp/replayed" > "$tmp/b"
grep -q '^result ' "$tmp/a" || { echo "the recorded run printed no result"; exit 1; }
diff "$tmp/a" "$tmp/b" > "$tmp/diff" || { echo "the replay differs from the recording:"; head -20 "$tmp/diff"; exit 1; }
echo "$(grep -c '^saved ' "$tmp/a") save moments and the result replayed: $(grep '^result ' "$tmp/a")"
