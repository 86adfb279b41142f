#!/usr/bin/python3
"""Measures the game's pace in a real terminal under a storm of keys or of window resizes.

The game plays in a pseudo-terminal of this script's own, shown in a tmux pane (80 x 41) so
that its screen can be read. From the start the storm runs for [seconds]: a harmless key ('x')
written to the terminal [rate] times a second, or the terminal's size switched between 80 and
81 columns [rate] times a second (each switch sends the game SIGWINCH). Then q and y leave.

Prints the frames the game ran per second (the log's "Frames:" line over the time from start to
q; the grid is 33.3 at 30 ms a frame) and the steps the party walked in the 4 s from 0.5 s to
4.5 s (the "!" of the top row). A seeded game (--seed, needs the fixed-time library of the
tests) walks the same corridor every time; seed 3 meets no event in its first 16 steps.

Usage: bench/storm.py keys|resizes RATE [--seconds S] [--seed N] [--binary PATH]
Prints figures; never fails on them.
"""
import argparse
import fcntl
import os
import pty
import re
import select
import shlex
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROWS = 41


def set_size(fd, columns, rows=ROWS):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))


def bar_position():
    """The party's place on the corridor, from the top row of this pane; -1 when not shown."""
    top = subprocess.run(["tmux", "capture-pane", "-p", "-t", os.environ["TMUX_PANE"]],
                         capture_output=True, text=True).stdout.split("\n")[0]
    return top.find("!") - 1 if "!" in top else -1


def inner(args):
    """Runs inside the tmux pane: the game on a pseudo-terminal, the storm, the figures."""
    env = dict(os.environ)
    if args.seed is not None:
        env["LD_PRELOAD"] = args.fixed_time
        env["DUNGEON_FIXED_TIME"] = str(args.seed)
    started = time.monotonic()
    pid, master = pty.fork()
    if pid == 0:
        set_size(0, 80)
        os.chdir(args.folder)
        os.execve(args.binary, [args.binary], env)
    interval = 1.0 / args.rate
    next_at = started
    storm_end = started + args.seconds
    samples = {0.5: None, 4.5: None}
    wide = False
    sent = 0

    def pump(until):
        while True:
            left = until - time.monotonic()
            if left <= 0:
                return True
            ready, _, _ = select.select([master], [], [], left)
            if ready:
                try:
                    data = os.read(master, 65536)
                except OSError:
                    return False
                if not data:
                    return False
                os.write(1, data)

    alive = True
    while alive and time.monotonic() < storm_end:
        alive = pump(min(next_at, storm_end))
        now = time.monotonic()
        for at in samples:
            if samples[at] is None and now - started >= at:
                samples[at] = bar_position()
        if now >= next_at and now < storm_end:
            if args.what == "keys":
                os.write(master, b"x")
            else:
                wide = not wide
                set_size(master, 81 if wide else 80)
            sent += 1
            next_at += interval
    quit_at = time.monotonic()
    for key in (b"q", b"y"):
        os.write(master, key)
        pump(time.monotonic() + 0.3)
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    os.waitpid(pid, 0)
    elapsed = quit_at - started
    frames = None
    with open(os.path.join(args.folder, "dungeon.log"), errors="replace") as f:
        for line in f:
            m = re.match(r"Frames: (\d+),", line)
            if m:
                frames = int(m.group(1))
    steps = (samples[4.5] - samples[0.5]
             if None not in samples.values() and -1 not in samples.values() else None)
    with open(args.result, "w") as f:
        f.write("%s at %g/s (%d sent in %.2f s): %s frames/s; steps from 0.5 s to 4.5 s: %s\n"
                % (args.what, args.rate, sent, elapsed,
                   "%.1f" % (frames / elapsed) if frames else "no Frames line",
                   steps if steps is not None else "not seen"))


def outer(args):
    project = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
    work = tempfile.mkdtemp(prefix="storm-")
    folder = os.path.join(work, "game")
    os.mkdir(folder)
    for data in ("monsters", "sprites"):
        os.symlink(os.path.join(project, data), os.path.join(folder, data))
    result = os.path.join(work, "result")
    socket = "storm-%d" % os.getpid()
    command = [sys.executable, os.path.abspath(__file__), args.what, str(args.rate),
               "--seconds", str(args.seconds), "--binary", os.path.abspath(args.binary),
               "--inner", "--folder", folder, "--result", result,
               "--fixed-time", args.fixed_time]
    if args.seed is not None:
        command += ["--seed", str(args.seed)]
    try:
        subprocess.run(["tmux", "-L", socket, "-f", "/dev/null", "new-session", "-d", "-x", "80",
                        "-y", str(ROWS), " ".join(shlex.quote(c) for c in command)], check=True)
        deadline = time.time() + args.seconds + 30
        while not os.path.exists(result) and time.time() < deadline:
            time.sleep(0.2)
        with open(result) as f:
            print(f.read(), end="")
    finally:
        subprocess.run(["tmux", "-L", socket, "kill-server"], capture_output=True)
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("what", choices=["keys", "resizes"])
    parser.add_argument("rate", type=float)
    parser.add_argument("--seconds", type=float, default=6)
    parser.add_argument("--seed", type=int)
    parser.add_argument("--binary", default="build/play/dungeon")
    parser.add_argument("--fixed-time", default="build/sanitize/tests/libfixed_time.so")
    parser.add_argument("--inner", action="store_true")
    parser.add_argument("--folder")
    parser.add_argument("--result")
    args = parser.parse_args()
    args.fixed_time = os.path.abspath(args.fixed_time)
    if args.inner:
        inner(args)
    else:
        outer(args)


if __name__ == "__main__":
    main()
