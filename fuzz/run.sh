#!/usr/bin/env bash
# Builds the fuzz targets with clang (in build-fuzz/, once) and runs one of them for a while.
#   fuzz/run.sh fuzz_stat_file|fuzz_sprite_file|fuzz_whole_game|fuzz_replay_log SECONDS
# What the run learns goes to build-fuzz/corpus/TARGET (the seeds in fuzz/corpus stay as they
# are); crashes, leaks, timeouts and oversized allocations to build-fuzz/findings/TARGET/.
set -uo pipefail

usage() {
    echo "usage: $0 fuzz_stat_file|fuzz_sprite_file|fuzz_whole_game|fuzz_replay_log SECONDS" >&2
    exit 2
}
target=${1:-}
seconds=${2:-}
case "$target" in fuzz_stat_file | fuzz_sprite_file | fuzz_whole_game | fuzz_replay_log) ;; *) usage ;; esac
[[ "$seconds" =~ ^[0-9]+$ ]] || usage

root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
for tool in clang clang++ cmake ninja; do
    if ! command -v "$tool" >/dev/null; then
        echo "fuzz: $tool is missing; install it with: apt-get install clang cmake ninja-build" >&2
        exit 2
    fi
done

if [ ! -f "$build/CMakeCache.txt" ]; then
    # clang does not know some of g++'s warning flags, so warnings are not errors here.
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DDUNGEON_FUZZ=ON -DDUNGEON_BENCH=OFF -DDUNGEON_WERROR=OFF >/dev/null || exit 2
fi
cmake --build "$build" --target "$target" -j2 || exit 2

corpus=$build/corpus/$target
findings=$build/findings/$target
mkdir -p "$corpus" "$findings"
log=$build/$target.log
dict=$root/fuzz/$target.dict
[ -f "$dict" ] || dict=

# One process; an allocation over 64 MB or a resident size over 512 MB is a finding, as is an
# input that takes more than 10 seconds.
"$build/fuzz/$target" "$corpus" "$root/fuzz/corpus/$target" \
    ${dict:+-dict="$dict"} -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=512 -malloc_limit_mb=64 -artifact_prefix="$findings/" \
    -print_final_stats=1 2>&1 | tee "$log" | grep -E '^(INFO: seed|#[0-9]+[[:space:]]+(INITED|DONE)|==[0-9]+==|SUMMARY|artifact_prefix)'
status=${PIPESTATUS[0]}

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
echo "$target: ${executions:-unknown} executions in $seconds s (log: $log)"
if [ "$status" -ne 0 ] || [ -n "$(ls -A "$findings")" ]; then
    echo "$target: FINDINGS in $findings:" >&2
    ls -l "$findings" >&2
    exit 1
fi
echo "$target: no findings"
