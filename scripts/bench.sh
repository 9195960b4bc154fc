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
# A headless hour of the base-world bot on one core (goal: at least 200x real time), timed in the
# process's CPU seconds so a busy machine does not slow the figure.
if [ -x "$build/glyphward" ] && { [ -z "$filter" ] || [[ "BaseWorldBotHour" =~ $filter ]]; }; then
  echo "== base-world bot hour"
  data=$(mktemp -d)
  times="$data/times"
  if /usr/bin/time -o "$times" -f "%U %S" taskset -c 0 "$build/glyphward" --headless --autoplay skilled --base-world \
      --scene Game_Base --seed 4 --data-dir "$data/save" --frames 216000 > "$data/out" 2>&1; then
    read -r user sys < "$times"
    level=$(grep '^base player' "$data/out" | tail -1 | awk '{print $3}')
    awk -v u="$user" -v s="$sys" -v l="${level:-1}" 'BEGIN { cpu = u + s; printf "base-world bot hour: %.2f s CPU, %.0fx real time, player level %s\n", cpu, 3600 / cpu, l;
      if (3600 / cpu < 200) { print "!! under 200x real time" > "/dev/stderr" } }'
    awk -v u="$user" -v s="$sys" 'BEGIN { printf "{\"cpu_seconds\": %.3f, \"x_real_time\": %.1f}\n", u + s, 3600 / (u + s) }' > "$out/base_world_bot_hour.json"
  else
    echo "!! the base-world bot hour exited with an error:" >&2
    tail -5 "$data/out" >&2
    status=1
  fi
  rm -rf "$data"
fi
exit $status
