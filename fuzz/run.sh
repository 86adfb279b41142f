#!/usr/bin/env bash
# Builds the fuzz targets with clang (in build-fuzz/, once) and runs one of them for a while.
#   fuzz/run.sh TARGET SECONDS   (the targets: fuzz/fuzz_*.cpp)
# What the run learns goes to build-fuzz/corpus/TARGET (the seeds in fuzz/corpus stay as they
# are); crashes, leaks, timeouts and oversized allocations to build-fuzz/findings/TARGET/.
set -uo pipefail

#   fuzz/run.sh build [TARGET...]   builds the targets (every fuzz/fuzz_*.cpp when none is named)
# A target is fuzz/TARGET.cpp with its seeds in fuzz/corpus/TARGET and fuzz/TARGET.dict.
root=$(cd "$(dirname "$0")/.." && pwd)
usage() {
    echo "usage: $0 TARGET SECONDS | $0 build [TARGET...]" >&2
    echo "targets: $(cd "$root/fuzz" && ls fuzz_*.cpp | sed 's/\.cpp$//' | tr '\n' ' ')" >&2
    exit 2
}
if [ "${1:-}" = build ]; then
    shift
    targets=("$@")
    if [ ${#targets[@]} -eq 0 ]; then
        for source in "$root"/fuzz/fuzz_*.cpp; do
            targets+=("$(basename "$source" .cpp)")
        done
    fi
    seconds=
else
    targets=("${1:-}")
    seconds=${2:-}
    [[ "$seconds" =~ ^[1-9][0-9]*$ ]] || usage
fi
for target in "${targets[@]}"; do
    [ -n "$target" ] && [ -f "$root/fuzz/$target.cpp" ] || usage
done
target=${targets[0]}

build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
for tool in clang clang++ cmake ninja; do
    if ! command -v "$tool" >/dev/null; then
        echo "fuzz: $tool is missing; install it with: apt-get install clang cmake ninja-build" >&2
        exit 2
    fi
done

# Warnings are errors here as in every other build (a build-fuzz/ of older days had them off).
if ! grep -qx 'DUNGEON_WERROR:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DDUNGEON_FUZZ=ON -DDUNGEON_BENCH=OFF -DDUNGEON_WERROR=ON -DCMAKE_UNITY_BUILD=ON \
        >/dev/null || exit 2
fi
# FUZZ_BUILT=1: the targets are built already (./test builds them once, then runs two at a time).
if [ -z "${FUZZ_BUILT:-}" ]; then
    cmake --build "$build" --target "${targets[@]}" -j2 || exit 2
fi
[ -n "$seconds" ] || exit 0

corpus=$build/corpus/$target
findings=$build/findings/$target
mkdir -p "$corpus" "$findings"
log=$build/$target.log

# One process; an allocation over 64 MB or a resident size over 512 MB is a finding, as is an
# input that takes more than 10 seconds. AddressSanitizer keeps freed memory aside to catch a
# late use of it, 256 MB by default: the whole game's target then sat at 507 MB after a few
# thousand runs, so a grown corpus crossed the limit with no fault of the game's. With 64 MB
# aside it sits near 170 MB, and a late use of what was freed a short while ago is still caught.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=64"
seeds=()
[ -d "$root/fuzz/corpus/$target" ] && seeds+=("$root/fuzz/corpus/$target")
[ -f "$root/fuzz/$target.dict" ] && seeds+=(-dict="$root/fuzz/$target.dict")
"$build/fuzz/$target" "$corpus" "${seeds[@]}" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=512 -malloc_limit_mb=64 -artifact_prefix="$findings/" \
    -print_final_stats=1 2>&1 | tee "$log" | grep -E '^(INFO: seed|#[0-9]+[[:space:]]+(INITED|DONE)|==[0-9]+==|SUMMARY|artifact_prefix)'
status=${PIPESTATUS[0]}

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
echo "$target: ${executions:-unknown} executions in $seconds s (log: $log)"
if [ "$status" -ne 0 ] || [ -n "$(ls -A "$findings")" ]; then
    echo "$target: FINDINGS in $findings:" >&2
    ls -l "$findings" >&2
    # What was found and where, so that a run read only through ./test's summary says it too.
    grep -m 1 -E '^==[0-9]+== *(ERROR|WARNING)|^SUMMARY' "$log" | sed "s|^|$target: found: |" >&2
    grep -m 1 -E "^ +#[0-9]+ .* $root/[^ ]+:[0-9]+" "$log" | sed -E "s|^ +#[0-9]+ 0x[0-9a-f]+ in |$target: at |" >&2
    exit 1
fi
echo "$target: no findings"
