#!/usr/bin/env bash
# Runs every benchmark program; JSON results go to <build>/bench-results/.
set -euo pipefail
build=$1
out="$build/bench-results"
mkdir -p "$out"
shopt -s nullglob
status=0
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  echo "== $name"
  "$b" --benchmark_out="$out/$name.json" --benchmark_out_format=json \
       --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || status=1
done
exit $status
