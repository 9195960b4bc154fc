#!/usr/bin/env bash
# make soak: 200 autoplayed levels under ASan+UBSan with the save written at every level end (0
# crashes, 0 sanitizer reports, a save that reloads to the wallet and level the last level left),
# then 100 SIGKILLs of the release build at random moments with progress kept after each; then the
# same for the base world: 2 simulated hours of the bot on the island under the sanitizers, and 100
# SIGKILLs of the bot's island play, each start loading what the last save moment wrote.
#   scripts/soak.sh ASAN_BUILD BUILD [LEVELS] [KILLS]
set -euo pipefail
asan=$1
build=$2
levels=${3:-200}
kills=${4:-100}
here=$(cd "$(dirname "$0")" && pwd)
echo "soak: $levels levels under the sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$here/lsan.supp:fast_unwind_on_malloc=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 "$here/../tests/tools/soak_test.sh" "$asan/glyphward" "$levels"
echo "soak: $kills kills"
"$here/../tests/tools/kill_test.sh" "$build/glyphward" "$kills" 19
echo "soak: 2 simulated hours of the base world under the sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$here/lsan.supp:fast_unwind_on_malloc=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 "$here/../tests/tools/base_world_soak_test.sh" "$asan/glyphward" 432000
echo "soak: $kills kills in the base world"
"$here/../tests/tools/base_world_kill_test.sh" "$build/glyphward" "$kills" 23
