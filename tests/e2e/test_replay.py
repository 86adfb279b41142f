"""Records a game of the real binary with the player in tmux and replays its log with
dungeon-replay, headless and on screen (--watch: the pace, pausing, q, the terminal given back).
"""

import os
import shlex
import subprocess
import sys
import tempfile

from tmuxgame import Failure, TmuxGame, bar_position, case, ended, finish, frame_count

binary, project = sys.argv[1], sys.argv[2]
# ctest names the replay tool of its build; by hand, the one beside the game.
replay = os.environ.get("DUNGEON_REPLAY") or os.path.join(
    os.path.dirname(os.path.abspath(binary)), "tools", "dungeon-replay")
sys.path.insert(0, os.path.join(project, "tests", "replays"))
from record import record  # noqa: E402

# A short game, lost in battle at step 11 (answering every question with 2).
SEED, ANSWER = 1765802634, "2"

work = tempfile.mkdtemp(prefix="dungeon-e2e-replay-")
recorded = os.path.join(work, "dungeon.log")


def replay_status(log):
    result = subprocess.run([replay, "--data", project, log], capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


def watcher(arguments, watched=None):
    """A tmux pane running dungeon-replay --watch on the recorded log (or on a code)."""
    script = os.path.join(work, "watch.sh")
    with open(script, "w") as f:
        f.write("#!/bin/sh\nexec %s --watch --data %s %s %s\n"
                % (shlex.quote(replay), shlex.quote(project), arguments,
                   shlex.quote(watched or recorded)))
    os.chmod(script, 0o755)
    return TmuxGame(script, work, seeded=False)


@case("a game recorded from the real binary replays exactly")
def recorded_game_replays():
    ending = record(SEED, ANSWER, recorded, binary)
    status, output = replay_status(recorded)
    if status != 0 or "the replay matches" not in output:
        raise Failure("replay status %d:\n%s" % (status, output))
    said = output.strip().split("\n")[-1]
    if not said.startswith("lost" if ending == "Game over." else "won"):
        raise Failure("the game showed %r, the replay says %r" % (ending, said))


@case("a game the player leaves (q, then y) ends its log with the quit state line and replays whole")
def left_game_replays():
    game = TmuxGame(binary, project, seed=SEED)
    try:
        game.wait_for(lambda r: (bar_position(r) or 0) >= 3, what="the third step")
        game.leave("q")
        game.expect_exit(0)
        log = os.path.join(game.folder, "dungeon.log")
        frames = frame_count(game.folder)
        with open(log) as f:
            lines = [line for line in f.read().splitlines()
                     if not line.startswith(("Frames: ", "First frame shown "))]
    finally:
        game.close()
    ends = [line for line in lines if line.startswith("State end ")]
    if len(ends) != 1 or not ends[0].startswith("State end quit step ") or \
            lines[-1] != "Game shutting down" or lines[-2] != ends[0]:
        raise Failure("the log ends:\n%s" % "\n".join(lines[-4:]))
    status, output = replay_status(log)
    if status != 0 or "left the game" not in output:
        raise Failure("replay status %d:\n%s" % (status, output))
    # The game ran on while it asked; the replay reports the frames the game counted.
    if ", frame %d" % frames not in output:
        raise Failure("the log counts %d frames, the replay says:\n%s" % (frames, output))


@case("--watch shows the replay to its end screen, holds it, names the watcher's keys, gives the "
      "terminal back and says how the game ended in one sentence")
def watch_to_the_end():
    game = watcher("--speed 20")
    try:
        # Twenty times as fast, the walk moves on before it could settle: any walk screen will do.
        rows = game.wait_for(lambda r: bar_position(r) is not None, what="the walk",
                             settled=False)
        if not rows[40].rstrip().endswith("space pause  q stop"):
            raise Failure("the watch's hint is %r" % rows[40])
        rows = game.wait_for(lambda r: ended(r) and r[40].rstrip().endswith("space leave"),
                             timeout=60, what="the end screen and its hint")
        if game.wait_change(rows, timeout=1) is not None:
            raise Failure("the end screen did not stay")
        game.send("Space")
        game.expect_exit(0)
        said = [line for line in game.tmux("capture-pane", "-p", "-J").split("\n") if line.strip()]
        if not said or not said[-1].startswith(recorded + ": watched to its end, every line as "
                                               "the game wrote it: lost, step 11 of 60, frame ") \
                or "as the log counts" in said[-1]:
            raise Failure("the watch ends with %r" % said[-1:])
    finally:
        game.close()


@case("--watch shows a screen the game held for a year for 3 s, and says how long it waited")
def watch_a_long_wait():
    with open(recorded) as f:
        lines = f.read().splitlines()
    last = max(int(line.rsplit(" ", 1)[1]) for line in lines if line.startswith("Key "))
    late = 1000000000 - last
    shifted = os.path.join(work, "late.log")
    with open(shifted, "w") as f:
        for line in lines:
            if line.startswith("Key "):
                head, frame = line.rsplit(" ", 1)
                line = "%s %d" % (head, int(frame) + late)
            f.write(line + "\n")
    game = watcher("", shifted)
    try:
        rows = game.wait_for(lambda r: "the game waited" in r[40], timeout=20,
                             what="the wait said")
        if not rows[40].rstrip().endswith("the game waited 347.2 days here  space pause  q stop"):
            raise Failure("the hint says %r" % rows[40])
        # The walk goes on at its pace: any screen after the wait will do.
        game.wait_for(lambda r: "the game waited" not in r[40], timeout=10,
                      what="the game going on after 3 s", settled=False)
        game.send("q")
        game.expect_exit(3)
    finally:
        game.close()


@case("--code gives the recorded game's code alone on a line; --watch on its link plays it to "
      "the same end screen")
def watch_a_code():
    made = subprocess.run([replay, "--code", "--data", project, recorded], capture_output=True,
                          text=True)
    code = made.stdout.strip()
    if made.returncode != 0 or made.stdout != code + "\n" or not code:
        raise Failure("--code said %d:\n%s%s" % (made.returncode, made.stdout, made.stderr))
    game = watcher("--speed 20", "file:///somewhere/dungeon.html#game=" + code)
    try:
        rows = game.wait_for(ended, timeout=60, what="the end screen")
        if rows[20].strip() != "Game over.":
            raise Failure("not the recorded game's end:\n" + "\n".join(rows))
        game.send("Space")
        game.expect_exit(0)
    finally:
        game.close()


@case("--watch: the space bar pauses and resumes, q stops, the terminal is given back")
def watch_pause_and_quit():
    game = watcher("")
    try:
        game.wait_for(lambda r: (bar_position(r) or 0) >= 1, what="the first step")
        game.send("Space")
        # A step takes 0.9 s: unpaused, the bar would move twice in 2 s (the key itself may
        # still meet one step on its way).
        paused_at = bar_position(game.screen())
        try:
            moved = game.wait_for(lambda r: (bar_position(r) or 0) >= paused_at + 2, timeout=2)
        except Failure:
            moved = None
        if moved is not None:
            raise Failure("the replay went on while paused")
        game.send("Space")
        game.wait_for(lambda r: (bar_position(r) or 0) >= paused_at + 2, timeout=5,
                      what="the walk going on")
        game.send("q")
        game.expect_exit(3)  # every line so far matches, but not the whole game was seen
    finally:
        game.close()


@case("--watch holds while the window is too small and goes on when it is large enough")
def watch_size_hold():
    game = watcher("")
    try:
        game.wait_for(lambda r: (bar_position(r) or 0) >= 1, what="the first step")
        game.resize(80, 18)
        held = game.wait_for_text("enlarge")
        if game.wait_change(held, timeout=1.5) is not None:
            raise Failure("the screen changed while the window was too small")
        game.resize(80, 41)
        rows = game.wait_for(lambda r: bar_position(r) is not None, what="the walk back")
        start = bar_position(rows)
        game.wait_for(lambda r: (bar_position(r) or 0) > start, timeout=5, what="the next step")
        game.send("q")
        game.expect_exit(3)
    finally:
        game.close()


finish()
