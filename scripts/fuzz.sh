#!/bin/sh
# Builds a libFuzzer target with clang and the sanitizers, and runs it.
#   scripts/fuzz.sh expr_fuzzer [seconds]    (default 600)
# Findings land in build/fuzz/findings/<target>/; keep each as a test case.
set -eu
target=${1:?target, e.g. expr_fuzzer}
seconds=${2:-600}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/fuzz
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 \
  -DCMAKE_CXX_FLAGS="-O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
  -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF -DVELMORA_FUZZ=ON -DVELMORA_WERROR=OFF >/dev/null
cmake --build "$build" --target "$target" -j4
corpus=$build/corpus/$target
findings=$build/findings/$target
mkdir -p "$corpus" "$findings"
name=$(echo "$target" | sed 's/_fuzzer$//')
seeds=$root/fuzz/xbase/${name}_seeds
[ -d "$seeds" ] || seeds=$root/fuzz/velmora/${name}_seeds
exec "$build/fuzz/$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -rss_limit_mb=4096 -artifact_prefix="$findings/" "$corpus" "$seeds"
