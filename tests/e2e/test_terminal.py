"""The real game in tmux: first frame, leaving with q, signals, a small window, no terminal."""

import atexit
import os
import shutil
import signal
import sys
import tempfile

from tmuxgame import (SEEDS, Failure, TmuxGame, bar_position, case, check_end_line, end_line,
                      end_line_shown, finish, health, last_log_line, player_key, press_and_wait,
                      run_replay_commands)

binary, project = sys.argv[1], sys.argv[2]


def started(**kwargs):
    game = TmuxGame(binary, project, **kwargs)
    return game


@case("first frame, then q and y leave with status 0 and the terminal given back; then one "
      "line says how the game went")
def _():
    game = started()
    try:
        rows = game.wait_for(lambda r: bar_position(r) is not None and health(r), what="the walk")
        if health(rows) != {"Paladin": 100, "Cleric": 150, "Wizard": 50, "Rogue": 100}:
            raise Failure("status lines: %s" % health(rows))
        if not rows[40].startswith("Gold: 0 "):
            raise Failure("gold line: %r" % rows[40])
        game.leave()
        game.expect_exit(0)
        if last_log_line(project) != "Game shutting down":
            raise Failure("last log line %r" % last_log_line(project))
        if check_end_line(game).group(1) != "You left the game":
            raise Failure("the end line does not say the game was left")
    finally:
        game.close()


@case("the commands the end line names run as printed, in a shell from another folder: in the "
      "folder ./play plays in, and in a folder named caf\u00e9")
def _():
    cafe = os.path.join(tempfile.mkdtemp(prefix="dungeon-e2e-"), "caf\u00e9")
    atexit.register(shutil.rmtree, os.path.dirname(cafe), ignore_errors=True)
    os.mkdir(cafe)
    for data in ("monsters", "sprites"):
        os.symlink(os.path.join(project, data), os.path.join(cafe, data))
    for folder in (project, cafe):
        game = TmuxGame(binary, folder, seed=SEEDS["walk"])
        try:
            game.wait_for(lambda r: bar_position(r) is not None, what="the walk")
            game.leave()
            game.expect_exit(0)
            run_replay_commands(check_end_line(game).group(9))
        finally:
            game.close()


@case("under the line after the game, one more says where the game stands among the games of "
      "the logs kept beside its own")
def _():
    folder = tempfile.mkdtemp(prefix="dungeon-e2e-kept-")
    atexit.register(shutil.rmtree, folder, ignore_errors=True)
    for data in ("monsters", "sprites"):
        os.symlink(os.path.join(os.path.abspath(project), data), os.path.join(folder, data))
    recorded = os.path.join(project, "tests", "replays")
    # Kept as dungeon.log.1 and .2 when the game starts.
    shutil.copy(os.path.join(recorded, "won-answers-1.log"), os.path.join(folder, "dungeon.log"))
    shutil.copy(os.path.join(recorded, "lost-in-battle-answers-2.log"),
                os.path.join(folder, "dungeon.log.1"))
    game = TmuxGame(binary, folder, seed=SEEDS["walk"])
    try:
        game.wait_for(lambda r: bar_position(r) is not None, what="the walk")
        game.leave()
        game.expect_exit(0)
        said = end_line(game)
        pane = game.tmux("capture-pane", "-p", "-J").split("\n")
        under = pane[pane.index(said.string) + 1].rstrip() if said.string in pane else None
        expected = ("Your best of the last 3: won at step 60 with 108 gold, seed 1765800617 "
                    "(dungeon.log.1); this game is your 3rd.")
        if under != expected:
            raise Failure("under the end line %r, not %r" % (under, expected))
    finally:
        game.close()


@case("the bar's ! advances one place per step")
def _():
    game = started(seed=SEEDS["walk"])
    try:
        rows = game.wait_for(lambda r: bar_position(r) is not None)
        seen = [bar_position(rows)]
        while len(seen) < 4:
            # events on the way hold the walk until a player deals with them
            key = player_key(rows)
            if key:
                rows = press_and_wait(game, rows, key) or game.settled_screen()
            else:
                rows = game.wait_change(rows, timeout=5) or game.settled_screen()
            position = bar_position(rows)
            if position is None or position == seen[-1]:
                continue
            if position != seen[-1] + 1:
                raise Failure("the bar moved from %d to %d" % (seen[-1], position))
            seen.append(position)
        game.leave()
        game.expect_exit(0)
    finally:
        game.close()


@case("Ctrl-C leaves with status 130 and the terminal given back, without the end's line")
def _():
    game = started()
    try:
        game.wait_for(lambda r: bar_position(r) is not None)
        game.send("C-c")
        game.expect_exit(130)
        if not last_log_line(project).startswith("Stopped by signal 2"):
            raise Failure("last log line %r" % last_log_line(project))
        if end_line_shown(game):
            raise Failure("a line after a signal: %r" % end_line_shown(game).group(0))
    finally:
        game.close()


@case("SIGTERM ends the game as the signal does and gives the terminal back")
def _():
    game = started()
    try:
        game.wait_for(lambda r: bar_position(r) is not None)
        game.kill(signal.SIGTERM)
        game.expect_exit(128 + signal.SIGTERM)
        if not last_log_line(project).startswith("Stopped by signal 15"):
            raise Failure("last log line %r" % last_log_line(project))
    finally:
        game.close()


@case("at 80 x 18 the size line shows and the game holds until the window is larger")
def _():
    game = started(width=80, height=18)
    try:
        game.wait_for_text("Please enlarge the window to 80 x 19 (it is 80 x 18).")
        # Three seconds would bring three steps of a walk that did not hold.
        try:
            game.wait_for(lambda r: bar_position(r) is not None, timeout=3)
            raise Failure("the walk shows in a small window")
        except Failure as error:
            if "timed out" not in str(error):
                raise
        game.resize(80, 41)
        rows = game.wait_for(lambda r: bar_position(r) is not None, what="the walk after enlarging")
        if bar_position(rows) > 1:
            raise Failure("the walk went on while the window was small (at %d)" % bar_position(rows))
        game.leave()
        game.expect_exit(0)
    finally:
        game.close()


@case("stdin not a terminal: one plain line and status 255")
def _():
    game = started(stdin="/dev/null")
    try:
        game.wait_for_text("dungeon: cannot start: standard input is not a terminal.")
        game.expect_exit(255)
        if last_log_line(project) != "Failed to start game manager":
            raise Failure("last log line %r" % last_log_line(project))
    finally:
        game.close()


finish()
