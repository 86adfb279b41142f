#!/usr/bin/env bash
# Runs the e2e and browser stages of ./test N times in a row while busy loops (twice the
# processors, or LOAD of them) keep the machine loaded, and prints how many runs failed and
# which cases: a case that fails only now and then shows here, not in a contributor's run.
# Builds what the stages need first, as ./test does.
#   scripts/repeat-tests.sh N              (LOAD=0 for an idle machine)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ne 1 ] || ! [ "$1" -gt 0 ] 2>/dev/null; then
    echo "usage: scripts/repeat-tests.sh N   (runs the e2e and browser stages N times, loaded)" >&2
    exit 2
fi
runs=$1
load=${LOAD:-$(($(nproc) * 2))}

. scripts/require.sh
require_tools test
cmake --preset play >/dev/null && cmake --build --preset play >/dev/null
cmake --preset sanitize >/dev/null && cmake --build --preset sanitize >/dev/null
web_python=
if command -v em++ >/dev/null 2>&1 && [ -x /usr/bin/chromium ] &&
    /usr/bin/python3 -c 'import websocket' 2>/dev/null; then
    scripts/build-web.sh >/dev/null
    web_python=/usr/bin/python3
else
    echo "the browser stage is left out: it needs emscripten, chromium and python3-websocket"
fi

loops=()
stop_loops() {
    [ ${#loops[@]} -eq 0 ] || kill "${loops[@]}" 2>/dev/null || true
}
trap stop_loops EXIT
for _ in $(seq "$load"); do
    (while :; do :; done) &
    loops+=($!)
done
echo "$runs runs of the e2e and browser stages, with $load busy loops on $(nproc) processors"

out=build/repeat
rm -rf "$out"
mkdir -p "$out"
failed_runs=0
for run in $(seq "$runs"); do
    started=$SECONDS
    e2e=$out/e2e-$run.log web=$out/web-$run.log
    # Side by side, as ./test runs them.
    ctest --preset sanitize -L e2e -j 8 --output-on-failure >"$e2e" 2>&1 &
    e2e_pid=$!
    web_status=0
    if [ -n "$web_python" ]; then
        "$web_python" tests/web/test_browser.py build/web/dungeon.html . \
            build/sanitize/tools/dungeon-replay build/sanitize/tests/web/memory-screens \
            >"$web" 2>&1 || web_status=$?
    fi
    e2e_status=0
    wait "$e2e_pid" || e2e_status=$?
    # A script's failed cases are its "FAIL name: why" lines; ctest names a script that failed
    # without one (a crash, its time limit).
    logs=("$e2e")
    [ -z "$web_python" ] || logs+=("$web")
    cases=$(sed -n -E 's/^FAIL ([^:]*):.*/\1/p' "${logs[@]}" | sort -u)
    scripts=$(sed -n -E 's/^[[:space:]]*[0-9]+ - (e2e\.[^ ]*) .*/\1/p' "$e2e" | sort -u)
    [ "$web_status" -eq 0 ] || scripts+=$'\n'"test_browser.py"
    if [ "$e2e_status" -ne 0 ] || [ "$web_status" -ne 0 ]; then
        failed_runs=$((failed_runs + 1))
        echo "run $run: FAILED in $((SECONDS - started)) s:" $scripts
        [ -z "$cases" ] || printf '%s\n' "$cases" | sed 's/^/    /'
        [ -z "$cases" ] || printf '%s\n' "$cases" >>"$out/failed-cases"
    else
        echo "run $run: passed in $((SECONDS - started)) s"
    fi
done
echo "$failed_runs of $runs runs failed (logs: $out/)"
if [ -s "$out/failed-cases" ]; then
    echo "cases that failed, with the number of runs:"
    sort "$out/failed-cases" | uniq -c | sort -rn
fi
[ "$failed_runs" -eq 0 ]
