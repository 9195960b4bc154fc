#!/usr/bin/env bash
# Kill safety of base-world progress: the bot plays the island and the game is killed (SIGKILL)
# at random moments; the next start must load exactly what one of the last save moments wrote
# (each prints "saved ..." just before its write: the last one, or, for a kill during that write,
# the one before), so every building level, the player level and the inventory are never lower
# than at the last completed save. The runs carry on from one another.
#   base_world_kill_test.sh GAME KILLS [SEED]
set -euo pipefail
game=$1
kills=${2:-5}
RANDOM=${3:-1}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
data="$tmp/data"
saves=0
for ((k = 1; k <= kills; k++)); do
  "$game" --headless --autoplay skilled --base-world --scene Game_Base --seed "$k" --data-dir "$data" \
    > "$tmp/log" 2>/dev/null &
  pid=$!
  # Between 0.1 and 1.5 s: a few simulated minutes of play, with harvests, deliveries, upgrades.
  sleep "$(awk -v r=$((RANDOM % 1400)) 'BEGIN { printf "%.3f", 0.1 + r / 1000 }')"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  loaded=$("$game" --progress --data-dir "$data" 2>/dev/null | sed 's/^progress //')
  # What the save may hold: what the last save moment wrote, or, killed during that write, what
  # the one before it wrote (in this run, or what the run before left).
  mapfile -t wrote < <({ [ -n "${before:-}" ] && echo "$before"; grep '^saved ' "$tmp/log" | sed 's/^saved //'; } | tail -n 2)
  saves=$((saves + $(grep -c '^saved ' "$tmp/log" || true)))
  if ((${#wrote[@]} > 0)) && [ "$loaded" != "${wrote[-1]}" ] && { ((${#wrote[@]} < 2)) || [ "$loaded" != "${wrote[0]}" ]; }; then
    echo "kill $k: the next start loads '$loaded'"
    printf '  the last save moments wrote: %s\n' "${wrote[@]}"
    exit 1
  fi
  before=$loaded
done
echo "$kills kills over $saves save moments: the island kept (${before:-nothing saved})"
