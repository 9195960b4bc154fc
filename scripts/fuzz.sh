#!/usr/bin/env bash
# Runs each libFuzzer target for the given number of seconds, with a corpus kept under the build tree.
set -euo pipefail
build=$1; seconds=$2
shopt -s nullglob
# Any sanitizer report fails the run (the build does not recover from them either).
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=abort_on_error=1
canary="$build/fuzz/canary_ub"
if [ -x "$canary" ]; then
  input=$(mktemp); trap 'rm -f "$input"' EXIT
  printf overflow > "$input"
  if UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=0 "$canary" "$input" > "$input.log" 2>&1; then
    echo "fuzz: the canary's undefined behaviour did not fail its run; sanitizer reports would pass unseen" >&2
    cat "$input.log" >&2; rm -f "$input.log"
    exit 1
  fi
  grep -q "runtime error" "$input.log" || { echo "fuzz: the canary failed without a sanitizer report" >&2; cat "$input.log" >&2; rm -f "$input.log"; exit 1; }
  rm -f "$input.log"
  echo "== sanitizer reports fail the run (canary)"
fi
for f in "$build"/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus="$build/corpus/$name"; mkdir -p "$corpus"
  seeds="fuzz/seeds/${name#fuzz_}"
  echo "== $name for ${seconds}s"
  args=("$corpus"); [ -d "$seeds" ] && args+=("$seeds")
  "$f" -max_total_time="$seconds" -print_final_stats=1 "${args[@]}"
done
