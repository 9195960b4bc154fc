#!/usr/bin/env bash
# A new player's first base-world hour, in short: from a fresh install the bot plays through the
# boot, the first combat levels and the menu to the island, and there, by touches alone, reaches
# player level 3; every level and building level it reaches is reported once, in order, with its
# simulated time, and the save it leaves reloads to that level.
#   base_world_bot_test.sh GAME [PROFILE] [SEED]
set -euo pipefail
game=$1
profile=${2:-novice}
seed=${3:-5}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
"$game" --headless --autoplay "$profile" --base-level 3 --seed "$seed" --data-dir "$tmp/data" --frames 400000 \
  > "$tmp/out" 2> "$tmp/err" || status=$?
if [ "$status" != 0 ] || grep -qE 'runtime error|Sanitizer' "$tmp/err"; then
  grep -E -A20 'runtime error|Sanitizer' "$tmp/err" | head -60 || true
  tail -n 20 "$tmp/out"
  echo "FAILED (exit $status)"
  exit 1
fi
grep -q '^level ' "$tmp/out" || { echo "no combat level was played on the way to the island"; exit 1; }
levels=$(grep '^base player ' "$tmp/out" | awk '{ print $3 }' | tr '\n' ' ')
[ "$levels" = "2 3 " ] || { echo "player levels reached: '$levels', expected '2 3 '"; tail -n 30 "$tmp/out"; exit 1; }
# Simulated time only grows from one milestone to the next.
grep '^base ' "$tmp/out" | awk '{ for (i = 1; i < NF; i++) if ($i == "seconds") print $(i + 1) }' |
  sort -c -g || { echo "milestones out of order"; exit 1; }
field() { awk -v name="$1" '{ for (i = 1; i < NF; i++) if ($i == name) { print $(i + 1); exit } }' <<< "$2"; }
saved=$("$game" --progress --data-dir "$tmp/data" 2>/dev/null)
[ "$(field player "$saved")" = 3 ] || { echo "the save reloads as '$saved', not at player level 3"; exit 1; }
echo "$profile: $(grep '^base ' "$tmp/out" | tr '\n' ';')"
