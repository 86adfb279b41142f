"""The log on a disk with no room for it: a full file system (a preloaded library fills it
after a number of bytes) and a file-size limit (ulimit -f). The game plays on without its log,
ends as the player leaves it, and then says on one line which log stopped and why; the log, cut
where the disk stopped it, replays its whole lines and stops before the game's end (status 3).
"""

import os
import subprocess
import sys

from tmuxgame import Failure, TmuxGame, SEEDS, bar_position, case, finish

binary, project = sys.argv[1], sys.argv[2]
replay = os.environ.get("DUNGEON_REPLAY") or os.path.join(
    os.path.dirname(os.path.abspath(binary)), "tools", "dungeon-replay")

FULL_DISK = "dungeon: the log could not be written to the end: dungeon.log: No space left on device."
TOO_LARGE = "dungeon: the log could not be written to the end: dungeon.log: File too large."
# A disk that takes this many bytes cuts the seeded walk's log inside its fifth line: after the
# seed line, the rules line and the first two monsters loaded.
CUT_AT_BYTES = 120
WHOLE_LINES_AT_CUT = 4


def full_disk_library():
    library = os.environ.get("DUNGEON_FULL_DISK_LIBRARY", "")
    if not os.path.isfile(library):
        raise Failure("a full disk needs DUNGEON_FULL_DISK_LIBRARY (set by ctest)")
    return library


def file_size_limit(blocks):
    """The bytes `ulimit -f blocks` allows in the shell the games are launched from."""
    out = subprocess.run(["sh", "-c", "ulimit -f %d; exec %s -c 'import resource; "
                          "print(resource.getrlimit(resource.RLIMIT_FSIZE)[0])'"
                          % (blocks, sys.executable)], capture_output=True, text=True).stdout
    return int(out)


def play_on_and_leave(game, log, size):
    """Waits until the log has stopped at `size` bytes, sees the walk go on two more steps,
    leaves with q then y, and gives the pane's text once the game has ended with status 0."""
    game.wait_for(lambda r: os.path.exists(log) and os.path.getsize(log) >= size
                  and bar_position(r) is not None, timeout=30, what="the log at %d bytes" % size)
    at = bar_position(game.screen())
    game.wait_for(lambda r: (bar_position(r) or 0) >= at + 2, timeout=30,
                  what="the walk going on without its log")
    game.leave("q")
    game.expect_exit(0)
    if os.path.getsize(log) != size:
        raise Failure("the log holds %d bytes, the disk took %d" % (os.path.getsize(log), size))
    # Wrapped rows joined again: the line is longer than the window.
    return game.tmux("capture-pane", "-p", "-J")


def check_cut_log_replays(log, cut_inside_a_line):
    result = subprocess.run([replay, "--data", project, log], capture_output=True, text=True)
    said = result.stdout + result.stderr
    if result.returncode != 3 or "stops before the game's end" not in said:
        raise Failure("the cut log replays with status %d:\n%s" % (result.returncode, said))
    if cut_inside_a_line != ("then a line cut off" in said):
        raise Failure("the replay does not say how the log was cut:\n" + said)


def check_said_once(pane, line):
    if pane.count(line) != 1:
        raise Failure("the pane does not say %r once:\n%s" % (line, pane))


@case("a disk full from the start: the game plays, then says the log is empty and why")
def _():
    # A question in the first steps would hold the walk this case watches go on.
    game = TmuxGame(binary, project, seed=SEEDS["walk"],
                    env={"LD_PRELOAD": full_disk_library(), "DUNGEON_DISK_BYTES": "0"})
    try:
        log = os.path.join(game.folder, "dungeon.log")
        check_said_once(play_on_and_leave(game, log, 0), FULL_DISK)
    finally:
        game.close()


@case("a disk that fills up inside a line: the game plays on; the cut log replays to its cut")
def _():
    game = TmuxGame(binary, project, seed=SEEDS["walk"],
                    env={"LD_PRELOAD": full_disk_library(), "DUNGEON_DISK_BYTES": str(CUT_AT_BYTES)})
    try:
        log = os.path.join(game.folder, "dungeon.log")
        check_said_once(play_on_and_leave(game, log, CUT_AT_BYTES), FULL_DISK)
        with open(log, "rb") as f:
            text = f.read()
        if text.count(b"\n") != WHOLE_LINES_AT_CUT or text.endswith(b"\n"):
            raise Failure("the log was not cut inside its fifth line: %r" % text)
        check_cut_log_replays(log, True)
    finally:
        game.close()


@case("a file-size limit (ulimit -f 1): the game plays on, then says the log is cut and why")
def _():
    limit = file_size_limit(1)
    game = TmuxGame(binary, project, seed=SEEDS["walk"], launch="(ulimit -f 1; {game})")
    try:
        log = os.path.join(game.folder, "dungeon.log")
        check_said_once(play_on_and_leave(game, log, limit), TOO_LARGE)
        with open(log, "rb") as f:
            cut_inside_a_line = not f.read().endswith(b"\n")
        check_cut_log_replays(log, cut_inside_a_line)
    finally:
        game.close()


finish()
