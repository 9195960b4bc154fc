#!/usr/bin/env bash
# Runs each libFuzzer target for the given number of seconds, with a corpus kept under the build tree.
set -euo pipefail
build=$1; seconds=$2
shopt -s nullglob
for f in "$build"/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus="$build/corpus/$name"; mkdir -p "$corpus"
  seeds="fuzz/seeds/${name#fuzz_}"
  echo "== $name for ${seconds}s"
  args=("$corpus"); [ -d "$seeds" ] && args+=("$seeds")
  "$f" -max_total_time="$seconds" -print_final_stats=1 "${args[@]}"
done
