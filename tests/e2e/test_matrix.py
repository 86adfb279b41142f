"""The terminal matrix: the real game in tmux, ended or disturbed in every way a player's
terminal can end or disturb it. Each case checks the exit status, the log's last line and that
the terminal was given back (echo, canonical mode, cursor)."""

import os
import random
import shutil
import signal
import sys
import tempfile
import time

from tmuxgame import (SEEDS, case, finish, Failure, TmuxGame, asking, bar_position, battle_message, health,
                      in_battle, last_log_line, play_until, press_and_wait)

binary, project = sys.argv[1], sys.argv[2]


def walk_shown(rows):
    return bar_position(rows) is not None and len(health(rows)) == 4


def selecting(rows):
    return in_battle(rows) and battle_message(rows) == "Who is going to attack?"


def check_given_back(game, status, log_start, folder=project):
    game.expect_exit(status)
    line = last_log_line(folder)
    if not line.startswith(log_start):
        raise Failure("log's last line %r, expected %r" % (line, log_start))


def with_game(play, **options):
    game = TmuxGame(binary, project, **options)
    try:
        play(game)
    finally:
        game.close()


for where, reached, seed in (("the walk", walk_shown, SEEDS["walk"]),
                             ("a battle", selecting, SEEDS["battle"]),
                             ("a prompt", asking, SEEDS["prompt"])):
    @case("Ctrl-C during %s: status 130, terminal given back" % where)
    def _(reached=reached, seed=seed):
        def play(game):
            game.wait_for(walk_shown, what="the walk")
            play_until(game, reached, timeout=30)
            game.send("C-c")
            check_given_back(game, 130, "Stopped by signal 2")
        with_game(play, seed=seed)


@case("SIGTERM: ended by the signal, terminal given back")
def _():
    def play(game):
        game.wait_for(walk_shown)
        game.kill(signal.SIGTERM)
        check_given_back(game, 128 + signal.SIGTERM, "Stopped by signal 15")
    with_game(play)


@case("a crash signal (SIGSEGV): the terminal is given back before the process goes")
def _():
    def play(game):
        game.wait_for(walk_shown)
        game.kill(signal.SIGSEGV)
        game.expect_exit(128 + signal.SIGSEGV)
    with_game(play)


@case("SIGHUP (the pane killed): the game stops and logs it")
def _():
    game = TmuxGame(binary, project)
    try:
        game.wait_for(walk_shown)
        pid = game.game_pid()
        game.tmux("kill-pane")
        deadline = time.time() + 10
        while time.time() < deadline and os.path.exists("/proc/%d" % pid):
            time.sleep(0.02)
        if os.path.exists("/proc/%d" % pid):
            raise Failure("the game outlived its terminal")
        if not last_log_line(project).startswith("Stopped by signal 1"):
            raise Failure("log's last line %r" % last_log_line(project))
    finally:
        game.close()


@case("window shrunk to 60 x 20 during a battle and enlarged: size line, then the battle as it was")
def _():
    def play(game):
        game.wait_for(walk_shown)
        # Stop at the first sight of a battle, before the player presses anything in it.
        play_until(game, in_battle, timeout=30)
        before = game.wait_for(selecting, what="the choice of attacker")
        game.resize(60, 20)
        game.wait_for_text("Please enlarge the window to 80 x 41 (it is 60 x 20).")
        game.resize(80, 41)
        after = game.wait_for(selecting, what="the battle again")
        if after[:40] != before[:40]:
            raise Failure("the battle changed:\n%s\n---\n%s" % ("\n".join(before), "\n".join(after)))
        game.leave()
        check_given_back(game, 0, "Game shutting down")
    with_game(play, seed=SEEDS["battle"])


@case("TERM=vt100: the game plays without colours")
def _():
    def play(game):
        game.wait_for(walk_shown)
        game.leave()
        check_given_back(game, 0, "Game shutting down")
    with_game(play, env={"TERM": "vt100"})


@case("TERM=dumb: refused with one plain line")
def _():
    def play(game):
        rows = game.wait_for_text("dungeon: cannot start:")
        lines = [r for r in rows if r.strip()]
        if len(lines) != 1 or "'dumb' cannot place the cursor" not in lines[0]:
            raise Failure("not one plain line: %r" % lines)
        check_given_back(game, 255, "Failed to start game manager")
    with_game(play, env={"TERM": "dumb"})


@case("stdin not a terminal: refused with one plain line")
def _():
    def play(game):
        game.wait_for_text("dungeon: cannot start: standard input is not a terminal.")
        check_given_back(game, 255, "Failed to start game manager")
    with_game(play, stdin="/dev/null")


@case("started from a folder without monsters/ and sprites/: one plain line, status 1")
def _():
    empty = tempfile.mkdtemp(prefix="dungeon-empty-")
    try:
        game = TmuxGame(binary, empty)
        try:
            rows = game.wait_for_text("dungeon: no monster could be loaded from")
            text = " ".join(r.strip() for r in rows if r.strip())
            if empty not in text.replace(" ", "") and empty not in text:
                raise Failure("the line does not name the folder: %r" % text)
            check_given_back(game, 1, "ERROR: No monster could be loaded", folder=empty)
        finally:
            game.close()
    finally:
        shutil.rmtree(empty, ignore_errors=True)


@case("200 spaces at once and 10 s of mashed keys during a battle: the game goes on")
def _():
    def play(game):
        game.wait_for(walk_shown)
        play_until(game, selecting, timeout=30)
        game.type_literal(" " * 200)
        keys = "abcdefghijklmnoprstuvwxyz0123456789 ,./;[]-=ABCDEFGHIJKLMNOPRSTUVWXYZ"
        rng = random.Random(7)
        deadline = time.time() + 10
        while time.time() < deadline:
            game.type_literal("".join(rng.choice(keys) for _ in range(20)))
            time.sleep(0.05)
        # The mashed keys play on: they may end the game on an end screen and leave it with a
        # space, which is a game played to its end, not a fault. Half a second lets the game
        # take the last of them (it reads every key each 30 ms frame).
        time.sleep(0.5)
        if os.path.exists(game.status_file):
            game.expect_exit(0)
            return
        rows = game.wait_for(lambda r: walk_shown(r) or r[20].strip() in ("Game over.", "You won!"),
                             what="a screen of the game")
        if walk_shown(rows):
            for name, value in health(rows).items():
                if value < 0:
                    raise Failure("%s shows %d health" % (name, value))
        game.leave()
        check_given_back(game, 0, "Game shutting down")
    with_game(play, seed=SEEDS["slime then prompt"])


finish()
