#!/usr/bin/env bash
# scripts/bench.sh must fail when a benchmark stops with an error, and pass when none does.
set -euo pipefail
script=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/bench"
# A stand-in benchmark program: writes its JSON like Google Benchmark, with or without an error.
cat > "$tmp/bench/bench_fake" <<'FAKE'
#!/usr/bin/env bash
for a in "$@"; do case $a in --benchmark_out=*) out=${a#--benchmark_out=} ;; esac; done
if [ "${FAKE_ERROR:-0}" = 1 ]; then
  printf '{"benchmarks": [{"name": "BM_X", "error_occurred": true,\n "error_message": "no clip"}]}\n' > "$out"
else
  printf '{"benchmarks": [{"name": "BM_X", "real_time": 1.0}]}\n' > "$out"
fi
FAKE
chmod +x "$tmp/bench/bench_fake"
"$script" "$tmp" > /dev/null 2>&1 || { echo "a clean run failed"; exit 1; }
if FAKE_ERROR=1 "$script" "$tmp" > /dev/null 2>&1; then echo "a benchmark error was reported as success"; exit 1; fi
echo ok
