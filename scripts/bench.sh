#!/usr/bin/env bash
# Runs every benchmark program; JSON results go to <build>/bench-results/.
# Fails when a program fails or any benchmark reports an error (a benchmark that stops with an
# error measures nothing, and Google Benchmark still exits 0 for it).
# Usage: bench.sh <build> [filter]   (filter: a --benchmark_filter regex, e.g. "Combat")
set -euo pipefail
build=$1
filter=${2:-}
out="$build/bench-results"
mkdir -p "$out"
shopt -s nullglob
status=0
args=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
[ -n "$filter" ] && args+=(--benchmark_filter="$filter")
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  echo "== $name"
  json="$out/$name.json"
  rm -f "$json"
  if ! "$b" --benchmark_out="$json" --benchmark_out_format=json "${args[@]}"; then
    echo "!! $name exited with an error" >&2
    status=1
  fi
  if [ -f "$json" ] && grep -q '"error_occurred": true' "$json"; then
    echo "!! $name: a benchmark reported an error:" >&2
    grep -A1 '"error_occurred": true' "$json" | grep '"error_message"' | sort -u >&2 || true
    status=1
  fi
done
exit $status
