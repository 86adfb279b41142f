#!/usr/bin/env bash
# Measures the real game in a real terminal (tmux, 80 x 41), side by side with moon-buggy (a
# frugal real-time curses game) in the same run, kept playing (nothing pressed but a new game
# whenever its buggy has crashed for the last time):
#   - walking: wake-ups per step of the party, nothing pressed;
#   - at a waiting screen (the first message, question or battle of the walk), nothing
#     pressed for [seconds]: CPU (from /proc/PID/schedstat), wake-ups/s (voluntary context
#     switches from /proc/PID/status) and bytes/s written to the terminal, for both programs.
# Usage: bench/terminal.sh [seconds]   (default 30); DUNGEON_BINARY=path measures another
# build of the game. Prints figures; never fails on them.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
binary=${DUNGEON_BINARY:-build/play/dungeon}
peer=/usr/games/moon-buggy
[ -x "$binary" ] || { echo "build first: ./play (or ./test)" >&2; exit 2; }
if [ ! -x "$peer" ]; then
    echo "moon-buggy is not installed (apt-get install moon-buggy): measuring the game alone"
    peer=""
fi

work=$(mktemp -d)
socket="bench-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
tmux -L "$socket" -f /dev/null new-session -d -s game -x 80 -y 41 -c "$PWD" "exec $binary"
tmux -L "$socket" pipe-pane -t game -o "cat >> $work/game.out"
if [ -n "$peer" ]; then
    tmux -L "$socket" new-session -d -s peer -x 80 -y 41 -c "$work" "exec $peer"
    tmux -L "$socket" pipe-pane -t peer -o "cat >> $work/peer.out"
fi

pane_pid() { tmux -L "$socket" display-message -p -t "$1" '#{pane_pid}'; }
game=$(pane_pid game)
peer_pid=""
[ -n "$peer" ] && peer_pid=$(pane_pid peer)

# Nanoseconds on the CPU, exact (tick-based utime and stime are far too coarse here).
cpu_ns() { awk '{print $1}' "/proc/$1/schedstat"; }
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/status"; }
bytes() { stat -c %s "$work/$1.out" 2>/dev/null || echo 0; }
screen() { tmux -L "$socket" capture-pane -p -t game; }
# The hint line without "q quit": empty while the party walks.
hint() { screen | grep 'q quit' | tail -1 | cut -c41- | sed -E -e 's/q quit.*//' -e 's/ +$//' -e 's/.*  +//' -e 's/^ +//'; }
position() { screen | head -1 | awk '{print index($0, "!") - 2}'; }
now() { date +%s.%N; }

sleep 1
# Walking: sum the wake-ups and steps over the intervals that the party only walked.
walk_steps=0
walk_wakeups=0
waited=no
deadline=$(echo "$(now) + $seconds + 90" | bc -l)
last_position=$(position)
last_wakeups=$(wakeups "$game")
while kill -0 "$game" 2>/dev/null && [ "$(echo "$(now) < $deadline" | bc -l)" = 1 ]; do
    sleep 1
    current_hint=$(hint)
    if [ -z "$current_hint" ]; then
        p=$(position)
        w=$(wakeups "$game")
        if [ "$p" -gt "$last_position" ]; then
            walk_steps=$((walk_steps + p - last_position))
            walk_wakeups=$((walk_wakeups + w - last_wakeups))
        fi
        last_position=$p
        last_wakeups=$w
        if [ "$waited" = yes ] && [ "$walk_steps" -ge 15 ]; then
            break
        fi
        continue
    fi
    if [ "$waited" = no ]; then
        waited=yes
        echo "waiting screen: \"$current_hint\", nothing pressed for $seconds s"
        sleep 1
        game_cpu=$(cpu_ns "$game"); game_wake=$(wakeups "$game"); game_bytes=$(bytes game)
        if [ -n "$peer_pid" ]; then
            peer_cpu=$(cpu_ns "$peer_pid"); peer_wake=$(wakeups "$peer_pid"); peer_bytes=$(bytes peer)
        fi
        [ -n "$peer_pid" ] && tmux -L "$socket" send-keys -t peer Space
        start=$(now)
        end_by=$(echo "$start + $seconds" | bc -l)
        while [ "$(echo "$(now) < $end_by" | bc -l)" = 1 ]; do
            sleep 1
            if [ -n "$peer_pid" ] &&
                tmux -L "$socket" capture-pane -p -t peer | grep -q 'new game'; then
                tmux -L "$socket" send-keys -t peer y
            fi
        done
        end=$(now)
        elapsed=$(echo "$end - $start" | bc -l)
        report() { # name pid cpu_before wakeups_before bytes_before file
            printf '  %-11s CPU %.4f %% of one core, %6.2f wake-ups/s, %8.1f bytes/s\n' "$1" \
                "$(echo "($(cpu_ns "$2") - $3) / 1000000000 / $elapsed * 100" | bc -l)" \
                "$(echo "($(wakeups "$2") - $4) / $elapsed" | bc -l)" \
                "$(echo "($(bytes "$6") - $5) / $elapsed" | bc -l)"
        }
        report dungeon "$game" "$game_cpu" "$game_wake" "$game_bytes" game
        if [ -n "$peer_pid" ]; then
            report moon-buggy "$peer_pid" "$peer_cpu" "$peer_wake" "$peer_bytes" peer
        fi
    fi
    # Answer whatever waits, then measure the walk again from the next sample.
    case "$current_hint" in
    *space*) tmux -L "$socket" send-keys -t game Space ;;
    *) tmux -L "$socket" send-keys -t game 1 ;;
    esac
    sleep 0.5
    last_position=$(position)
    last_wakeups=$(wakeups "$game")
done
if [ "$walk_steps" -gt 0 ]; then
    printf 'walking: %d wake-ups over %d steps, %.1f wake-ups per step\n' \
        "$walk_wakeups" "$walk_steps" "$(echo "$walk_wakeups / $walk_steps" | bc -l)"
else
    echo "walking: no step measured (the walk ended first)"
fi
[ "$waited" = yes ] || echo "waiting screen: none reached (the walk ended first)"
# q asks "Leave the game?" first; y leaves, and the game writes its "Frames:" line.
tmux -L "$socket" send-keys -t game q
sleep 0.5
tmux -L "$socket" send-keys -t game y
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.05; done
grep -aE '^(First frame|Frames:)' dungeon.log | tail -2 | sed 's/^/log: /' || true
