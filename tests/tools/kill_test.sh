#!/usr/bin/env bash
# Kill safety of progress: the game is killed (SIGKILL) at random moments of autoplayed levels and
# their end screens; after every kill the save the next start loads must hold at least the
# level and wallet the last completed level left.
#   kill_test.sh GAME KILLS [SEED]
set -euo pipefail
game=$1
kills=${2:-5}
RANDOM=${3:-1}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
data="$tmp/data"
best_level=0
best_wallet=0
# The number after the word NAME in a line of words.
field() { awk -v name="$1" '{ for (i = 1; i < NF; i++) if ($i == name) { print $(i + 1); exit } }' <<< "$2"; }
for ((k = 1; k <= kills; k++)); do
  # Without shopping, so the wallet only grows and any drop is a loss.
  "$game" --headless --autoplay novice --no-upgrades --seed "$k" --data-dir "$data" > "$tmp/log" 2>/dev/null &
  pid=$!
  # Between 20 ms and 1 s of a run that plays a level in a few hundred milliseconds.
  sleep "0.$(printf '%03d' $((20 + RANDOM % 980)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # The last level this run completed (its line is printed once the level has been left).
  if line=$(grep '^level ' "$tmp/log" | tail -n 1) && [ -n "$line" ]; then
    best_level=$(field current "$line")
    best_wallet=$(field wallet "$line")
  fi
  saved=$("$game" --progress --data-dir "$data")
  current=$(field current "$saved")
  wallet=$(field wallet "$saved")
  if ((current < best_level || wallet < best_wallet)); then
    echo "kill $k: the save holds level $current and $wallet coins, below level $best_level and $best_wallet coins"
    exit 1
  fi
  best_level=$current
  best_wallet=$wallet
done
echo "$kills kills: progress kept (level $best_level, $best_wallet coins)"
