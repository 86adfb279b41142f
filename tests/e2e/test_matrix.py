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

from tmuxgame import (SEEDS, case, finish, Failure, TmuxGame, asking, bar_position,
                      battle_message, frame_count, frame_times, health, in_battle, last_log_line,
                      play_until, press_and_wait)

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


def close_terminal(game, timeout):
    """Kills the game's pane once the walk shows (its terminal goes away) and waits for the game
    to go; returns the time left of the timeout."""
    game.wait_for(walk_shown)
    pid = game.game_pid()
    game.tmux("kill-pane")
    deadline = time.time() + timeout
    while time.time() < deadline and os.path.exists("/proc/%d" % pid):
        time.sleep(0.02)
    if os.path.exists("/proc/%d" % pid):
        raise Failure("the game outlived its terminal")
    return deadline


def expect_last_log_line(prefix):
    if not last_log_line(project).startswith(prefix):
        raise Failure("log's last line %r" % last_log_line(project))


@case("SIGHUP (the pane killed): the game stops and logs it")
def _():
    game = TmuxGame(binary, project)
    try:
        close_terminal(game, 10)
        expect_last_log_line("Stopped by signal 1")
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
        game.wait_for_text("Please enlarge the window to 80 x 19 (it is 60 x 20).")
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


@case("an unknown TERM holding an escape sequence: refused with it printed escaped")
def _():
    def play(game):
        shown = "the terminal type 'xterm\\x1b]2;pwn\\x07' is not known here."
        game.wait_for(lambda rows: shown in "".join(rows), what=repr(shown))
        check_given_back(game, 255, "Failed to start game manager")
    with_game(play, env={"TERM": "xterm\x1b]2;pwn\x07"})


@case("stdin not a terminal: refused with one plain line")
def _():
    def play(game):
        game.wait_for_text("dungeon: cannot start: standard input is not a terminal.")
        check_given_back(game, 255, "Failed to start game manager")
    with_game(play, stdin="/dev/null")


@case("started from a folder without monsters/ and sprites/: one plain line, status 1")
def _():
    empty = tempfile.mkdtemp(prefix="dungeon-empty-")
    # Without data in the working directory the log goes to the player's state folder.
    state = tempfile.mkdtemp(prefix="dungeon-state-")
    try:
        game = TmuxGame(binary, empty, env={"XDG_STATE_HOME": state})
        try:
            rows = game.wait_for_text("dungeon: no monster could be loaded from")
            text = " ".join(r.strip() for r in rows if r.strip())
            if empty not in text.replace(" ", "") and empty not in text:
                raise Failure("the line does not name the folder: %r" % text)
            check_given_back(game, 1, "ERROR: No monster could be loaded",
                             folder=os.path.join(state, "dungeon"))
        finally:
            game.close()
    finally:
        shutil.rmtree(empty, ignore_errors=True)
        shutil.rmtree(state, ignore_errors=True)


def key_lines(folder):
    """How many keys the game in the folder has taken, by its log's key lines."""
    with open(os.path.join(folder, "dungeon.log"), errors="replace") as f:
        return sum(1 for line in f if line.startswith("Key "))


@case("200 spaces at once and 10 s of mashed keys during a battle: the game goes on")
def _():
    def play(game):
        game.wait_for(walk_shown)
        play_until(game, selecting, timeout=30)
        typed = " " * 200
        game.type_literal(typed)
        keys = "abcdefghijklmnoprstuvwxyz0123456789 ,./;[]-=ABCDEFGHIJKLMNOPRSTUVWXYZ"
        rng = random.Random(7)
        deadline = time.time() + 10
        while time.time() < deadline:
            mashed = "".join(rng.choice(keys) for _ in range(20))
            game.type_literal(mashed)
            typed += mashed
            time.sleep(0.05)
        # The mashed keys play on: they may end the game on an end screen and leave it with a
        # space, which is a game played to its end, not a fault. No q among them, so every key
        # the game takes gets its line in the log: once it has taken them all, or left, it is
        # done with them.
        game.wait_for(lambda r: os.path.exists(game.status_file) or
                      key_lines(game.folder) == len(typed), timeout=60,
                      what="the game to take the %d keys (it took %d)" % (len(typed),
                                                                         key_lines(game.folder)))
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

def core_files(folder):
    return {name for name in os.listdir(folder) if name == "core" or name.startswith("core.")}


@case("Ctrl-\\ (SIGQUIT): ended by the signal, terminal given back, no core file")
def _():
    before = core_files(project)
    def play(game):
        game.wait_for(walk_shown)
        game.send("C-\\")
        check_given_back(game, 128 + signal.SIGQUIT, "Stopped by signal 3")
        if core_files(project) - before:
            raise Failure("a core file was left: %s" % sorted(core_files(project) - before))
    with_game(play, launch="trap : QUIT; ulimit -c unlimited; {game}")


for sig in (signal.SIGPIPE, signal.SIGUSR1, signal.SIGALRM, signal.SIGXFSZ):
    @case("%s: ended by the signal, terminal given back" % sig.name)
    def _(sig=sig):
        def play(game):
            game.wait_for(walk_shown)
            game.kill(sig)
            check_given_back(game, 128 + sig, "Stopped by signal %d" % sig)
        with_game(play)


@case("Ctrl-C in a shell loop of three games stops the loop")
def _():
    runs = os.path.join(tempfile.mkdtemp(prefix="dungeon-runs-"), "runs")
    def play(game):
        game.wait_for(walk_shown)
        game.send("C-c")
        check_given_back(game, 128 + signal.SIGINT, "Stopped by signal 2")
        with open(runs) as f:
            started = f.read().split()
        if len(started) != 1:
            raise Failure("the loop went on: runs %s" % started)
    with_game(play, launch="bash -c 'for i in 1 2 3; do echo $i >> %s; {game}; done'" % runs)


@case("setsid, then the terminal closed: the game ends with status 1 and says why")
def _():
    status = os.path.join(tempfile.mkdtemp(prefix="dungeon-setsid-"), "status")
    game = TmuxGame(binary, project, launch="setsid sh -c '{game}; echo $? > %s'" % status)
    try:
        deadline = close_terminal(game, 3)
        while time.time() < deadline and not os.path.exists(status):
            time.sleep(0.02)
        with open(status) as f:
            if f.read().strip() != "1":
                raise Failure("exit status not 1")
        expect_last_log_line("The terminal is gone")
    finally:
        game.close()


@case("SIGHUP blocked by the launcher, then the pane killed: the game still stops by SIGHUP")
def _():
    blocked = ("python3 -c 'import os, signal, sys; signal.pthread_sigmask(signal.SIG_BLOCK, "
               "[signal.SIGHUP]); os.execvp(sys.argv[1], sys.argv[1:])' {game}")
    game = TmuxGame(binary, project, launch=blocked)
    try:
        close_terminal(game, 3)
        expect_last_log_line("Stopped by signal 1")
    finally:
        game.close()


@case("Ctrl-S, then q: the game leaves")
def _():
    def play(game):
        game.wait_for(walk_shown)
        game.send("C-s")
        game.leave()
        check_given_back(game, 0, "Game shutting down")
    with_game(play)


@case("LINES and COLUMNS exported at 80 x 18, then the window grown: the walk shows")
def _():
    def play(game):
        game.wait_for_text("Please enlarge the window to 80 x 19 (it is 80 x 18).")
        game.resize(80, 41)
        game.wait_for(walk_shown, what="the walk after growing the window")
        game.leave()
        check_given_back(game, 0, "Game shutting down")
    with_game(play, width=80, height=18, env={"LINES": "18", "COLUMNS": "80"})


@case("a 30 s paste flood: the walk goes on under it, and the game still ends on SIGTERM")
def _():
    def play(game):
        start = bar_position(game.wait_for(walk_shown))
        started = time.time()
        # No space bar and no q in it: the flood neither ends the game nor leaves it.
        chunk = "abcdefghijklmnoprstuvwxyz0123456789" * 100
        while time.time() < started + 30:
            game.type_literal(chunk)
        # A loop starved by its input would hold the bar where it was; a step is 30 frames.
        moved = bar_position(game.settled_screen())
        game.kill(signal.SIGTERM)
        check_given_back(game, 128 + signal.SIGTERM, "Stopped by signal 15")
        if moved is None or moved <= start:
            raise Failure("the walk stood at step %s under the flood" % start)
        times, frames = frame_times(project), frame_count(project)
        print("     under the flood: from step %d to %d, %s frames, shown late by median %.2f ms,"
              " worst %.2f ms" % ((start, moved, frames) + times))
    with_game(play)


@case("TERM=vt100: the cursor stays put while the game runs, and the prompt gets a clean row")
def _():
    def play(game):
        game.wait_for(walk_shown)
        places = set()
        deadline = time.time() + 2
        while time.time() < deadline:
            # Where it rests between frames: while drawing, it goes where the cells change.
            place = game.while_asleep(game.cursor)
            if place is not None:
                places.add(place)
            time.sleep(0.05)
        if len(places) != 1:
            raise Failure("the cursor moved about: %s" % sorted(places))
        game.leave()
        check_given_back(game, 0, "Game shutting down")
        x, y = game.cursor()
        rows = game.screen()
        if x != 0 or rows[y].strip():
            raise Failure("the prompt would land on %r (cursor %d, %d)" % (rows[y], x, y))
    with_game(play, env={"TERM": "vt100"})


finish()
