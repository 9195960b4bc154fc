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
jobs=()
for profile in novice skilled; do
  for ((seed = 1; seed <= seeds; seed++)); do
    run="$out/runs/$profile-$seed"
    mkdir -p "$run"
    ( "$build/glyphward" --headless --autoplay "$profile" --levels "$attempts" --seed "$seed" --data-dir "$run/data" \
        2>/dev/null | grep -E '^(level|stroke) ' > "$run/levels.txt" || true ) &
    jobs+=($!)
  done
done
for j in "${jobs[@]}"; do wait "$j"; done
python3 "$(dirname "$0")/balance_report.py" "$out" "$(dirname "$0")/../assets/Data/Game_Data/LEVELS.csv"
rm -rf "$out"/runs/*/data
echo "wrote $out/report.md and $out/chart.png"
