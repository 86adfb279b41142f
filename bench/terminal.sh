#!/usr/bin/env bash
# Measures the real game in a real terminal (tmux, 80 x 41), nothing pressed:
#   CPU of the frame loop, bytes written to the terminal, frame period, start-up time.
# Usage: bench/terminal.sh [seconds]   (default 20). Prints figures; never fails on them.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
binary=build/play/dungeon
[ -x "$binary" ] || { echo "build first: ./play (or ./test)" >&2; exit 2; }

work=$(mktemp -d)
socket="bench-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 41 -c "$PWD" "$binary; sleep 5"
tmux -L "$socket" pipe-pane -o "cat >> $work/output"

pid=""
for _ in $(seq 100); do
    pid=$(pgrep -n -f "^$binary\$" || true)
    [ -n "$pid" ] && break
    sleep 0.05
done
[ -n "$pid" ] || { echo "the game did not start" >&2; exit 1; }
sleep 1
# Nanoseconds on the CPU, exact (tick-based utime and stime are far too coarse here).
cpu_ns() { awk '{print $1}' "/proc/$1/schedstat"; }
cpu_before=$(cpu_ns "$pid")
bytes_before=$(stat -c %s "$work/output" 2>/dev/null || echo 0)
start=$(date +%s.%N)
sleep "$seconds"
cpu_after=$(cpu_ns "$pid")
bytes_after=$(stat -c %s "$work/output" 2>/dev/null || echo 0)
end=$(date +%s.%N)
bar=$(tmux -L "$socket" capture-pane -p | head -1)
tmux -L "$socket" send-keys q
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done

elapsed=$(echo "$end - $start" | bc -l)
steps=$(echo "$bar" | tr -cd '!' | wc -c)
position=$(echo "$bar" | awk '{print index($0, "!") - 2}')
printf 'interval                 %.1f s\n' "$elapsed"
printf 'CPU of the frame loop    %.3f %% of one core\n' \
    "$(echo "($cpu_after - $cpu_before) / 1000000000 / $elapsed * 100" | bc -l)"
printf 'bytes to the terminal    %d in total, %.1f per second\n' \
    "$((bytes_after - bytes_before))" "$(echo "($bytes_after - $bytes_before) / $elapsed" | bc -l)"
printf 'party position at end    step %s (the bar changes two cells a step)\n' "$position"
grep -E '^(First frame|Frames:)' dungeon.log | sed 's/^/log: /'
