#!/usr/bin/env bash
# make balance: every profile plays the whole campaign from a fresh install over several seeds,
# in parallel, shopping in the menu as its policy says; the per-level results become
# build/balance/report.md and build/balance/chart.png.
#   scripts/balance.sh BUILD_DIR [SEEDS] [ATTEMPTS]
set -euo pipefail
build=${1:-build}
seeds=${2:-8}
attempts=${3:-160}   # played levels per campaign, retries included
out="$build/balance"
rm -rf "$out/runs"
mkdir -p "$out/runs"
# One campaign per core at a time: each holds a whole game in memory, and hundreds at once swap.
parallel=${BALANCE_JOBS:-$(nproc)}
campaign() {  # profile seed
  local run="$out/runs/$1-$2"
  mkdir -p "$run"
  "$build/glyphward" --headless --autoplay "$1" --levels "$attempts" --seed "$2" --data-dir "$run/data" \
    2>/dev/null | grep -E '^(level|stroke) ' > "$run/levels.txt" || true
  rm -rf "$run/data"
}
export -f campaign
export out build attempts
for profile in novice skilled; do
  for ((seed = 1; seed <= seeds; seed++)); do echo "$profile $seed"; done
done | xargs -P "$parallel" -L 1 bash -c 'campaign $0 $1'
python3 "$(dirname "$0")/balance_report.py" "$out" "$(dirname "$0")/../assets/Data/Game_Data/LEVELS.csv"
echo "wrote $out/report.md and $out/chart.png"
