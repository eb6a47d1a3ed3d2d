#!/bin/sh
# Builds the fuzzers with clang under AddressSanitizer and UndefinedBehaviorSanitizer and runs
# each for a while (default ten minutes), in parallel. What they find lands in found/<kind>/.
#   tests/xbase/fuzz/run.sh [seconds]
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
build="$root/build/fuzz"
seconds=${1:-600}
flags="-O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -Wno-unknown-warning-option -Wno-error=unused-private-field"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang-16 \
  -DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_CXX_FLAGS="$flags" -DVELMORA_FUZZ=ON -DVELMORA_TESTS=ON \
  -DVELMORA_BENCH=OFF >/dev/null
cmake --build "$build" -j4 --target fuzz_dbf fuzz_memo fuzz_ntx
for kind in dbf memo ntx; do
  mkdir -p "$build/corpus/$kind" "$here/found/$kind"
  (cd "$here/found/$kind" && "$build/tests/xbase/fuzz/fuzz_$kind" -max_total_time="$seconds" \
     -max_len=8192 -timeout=10 "$build/corpus/$kind" "$here/seeds/$kind" \
     > "$build/fuzz_$kind.log" 2>&1 || echo "fuzz_$kind stopped: see $build/fuzz_$kind.log") &
done
wait
