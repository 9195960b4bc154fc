#!/usr/bin/env bash
# A recorded autoplay run, played back, ends with the same wallet, level and save file; a broken
# replay is refused with the line it breaks on.
set -euo pipefail
game=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
recorded=$("$game" --headless --autoplay novice --levels 2 --seed 11 --data-dir "$tmp/run" --record "$tmp/run.replay" 2>/dev/null | grep '^result')
replayed=$("$game" --headless --replay "$tmp/run.replay" 2>/dev/null | grep '^result')
[ -n "$recorded" ] || { echo "the recorded run printed no result"; exit 1; }
[ "$recorded" = "$replayed" ] || { echo "replay differs: recorded '$recorded', replayed '$replayed'"; exit 1; }
grep -q '^e ' "$tmp/run.replay" || { echo "the recording holds no input events"; exit 1; }

# A replay cut short, and one with a bad event line.
head -n 20 "$tmp/run.replay" > "$tmp/short.replay"
sed '8s/.*/e x/' "$tmp/run.replay" > "$tmp/bad.replay"
for broken in short bad; do
  if "$game" --headless --replay "$tmp/$broken.replay" > "$tmp/out" 2>&1; then echo "$broken replay was accepted"; exit 1; fi
  grep -q "replay line" "$tmp/out" || { echo "$broken replay: no line named"; cat "$tmp/out"; exit 1; }
done
