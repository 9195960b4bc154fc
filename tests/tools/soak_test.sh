#!/usr/bin/env bash
# Autoplayed levels in one run with the save written at every level end: the run ends cleanly
# (no crash, no sanitizer report when the game is a sanitizer build), plays every level asked
# for, and its save reloads to the wallet and level the last level left.
#   soak_test.sh GAME LEVELS [SEED]
set -euo pipefail
game=$1
levels=$2
seed=${3:-7}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
"$game" --headless --autoplay skilled --levels "$levels" --seed "$seed" --data-dir "$tmp/data" > "$tmp/out" 2> "$tmp/err" ||
  status=$?
played=$(grep -c '^level ' "$tmp/out" || true)
if [ "$status" != 0 ] || grep -qE 'runtime error|Sanitizer' "$tmp/err"; then
  grep -E -A20 'runtime error|Sanitizer' "$tmp/err" | head -60 || true
  echo "FAILED after $played levels (exit $status)"
  exit 1
fi
[ "$played" = "$levels" ] || { echo "played $played of $levels levels"; exit 1; }
field() { awk -v name="$1" '{ for (i = 1; i < NF; i++) if ($i == name) { print $(i + 1); exit } }' <<< "$2"; }
last=$(grep '^level ' "$tmp/out" | tail -n 1)
saved=$("$game" --progress --data-dir "$tmp/data" 2>/dev/null)
if [ "$(field wallet "$last")" != "$(field wallet "$saved")" ] || [ "$(field current "$last")" != "$(field current "$saved")" ]; then
  echo "the save reloads as '$saved', the last level left '$last'"
  exit 1
fi
echo "$levels levels; the save reloads to: $saved"
