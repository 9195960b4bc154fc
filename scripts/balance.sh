#!/usr/bin/env bash
# make balance: every profile plays the whole campaign from a fresh install over several seeds,
# in parallel, shopping in the menu as its policy says; the per-level results become
# build/balance/report.md and build/balance/chart.png. Then both profiles play the base world from a
# fresh install over BALANCE_BASE_SEEDS seeds (default 8) for at most BALANCE_BASE_MINUTES simulated
# minutes (default 240) or to the top player level: the report's base-world section and base_chart.png.
# BALANCE_PART=combat or base runs one half alone (base replaces its section of the report there).
#   scripts/balance.sh BUILD_DIR [SEEDS] [ATTEMPTS]
set -euo pipefail
build=${1:-build}
seeds=${2:-8}
attempts=${3:-160}   # played levels per campaign, retries included
out="$build/balance"
mkdir -p "$out"
# One campaign per core at a time: each holds a whole game in memory, and hundreds at once swap.
parallel=${BALANCE_JOBS:-$(nproc)}
part=${BALANCE_PART:-all}
base_seeds=${BALANCE_BASE_SEEDS:-8}
base_minutes=${BALANCE_BASE_MINUTES:-240}
data="$(dirname "$0")/../assets/Data/Game_Data"
campaign() {  # profile seed
  local run="$out/runs/$1-$2"
  mkdir -p "$run"
  "$build/glyphward" --headless --autoplay "$1" --levels "$attempts" --seed "$2" --data-dir "$run/data" \
    2>/dev/null | grep -E '^(level|stroke) ' > "$run/levels.txt" || true
  rm -rf "$run/data"
}
island() {  # profile seed: the bot's milestones, errands and save moments, then where the clock stopped
  local run="$out/base-runs/$1-$2"
  mkdir -p "$run"
  "$build/glyphward" --headless --autoplay "$1" --base-world --base-level 999 --bot-trace --seed "$2" \
    --frames $((base_minutes * 3600)) --data-dir "$run/data" \
    2>/dev/null | grep -E '^(base|errand|saved) ' > "$run/base.txt" || true
  echo "end $((base_minutes * 60))" >> "$run/base.txt"
  rm -rf "$run/data"
}
export -f campaign island
export out build attempts base_minutes
if [[ $part != base ]]; then
  rm -rf "$out/runs"
  mkdir -p "$out/runs"
  for profile in novice skilled; do
    for ((seed = 1; seed <= seeds; seed++)); do echo "$profile $seed"; done
  done | xargs -P "$parallel" -L 1 bash -c 'campaign $0 $1'
  python3 "$(dirname "$0")/balance_report.py" "$out" "$data/LEVELS.csv"
fi
if [[ $part != combat ]]; then
  rm -rf "$out/base-runs"
  mkdir -p "$out/base-runs"
  for profile in novice skilled; do
    for ((seed = 1; seed <= base_seeds; seed++)); do echo "$profile $seed"; done
  done | xargs -P "$parallel" -L 1 bash -c 'island $0 $1'
  python3 "$(dirname "$0")/balance_base.py" "$out" "$data/LEVEL_XP.csv" "$data/BUILDING_UPGRADE.csv" \
    $((base_minutes * 60))
fi
echo "wrote $out/report.md, $out/chart.png and $out/base_chart.png"
