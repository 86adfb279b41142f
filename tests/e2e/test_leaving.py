"""Leaving asks first: q or Esc during a walk or a battle puts the question "Leave the game?"
on the bottom row and holds the game; y leaves, n, Esc or the space bar carry on where the game
was. (An end screen leaves at once; play_games.py leaves one of its games so.)"""

import sys

from tmuxgame import (SEEDS, Failure, TmuxGame, asking, asks_to_leave, attacker_keys,
                      bar_position, case, finish, health, in_battle, last_log_line, play_until)

binary, project = sys.argv[1], sys.argv[2]


def walk_shown(rows):
    return bar_position(rows) is not None and bool(health(rows))


def ask_and_hold(game, rows, key, seconds=2):
    """Presses key and checks that only the bottom row changed and that the game then holds
    (a walk would take a step each second). Returns the screen with the question."""
    game.send(key)
    asked = game.wait_for(asks_to_leave, what="the question to leave")
    if asked[:40] != rows[:40]:
        raise Failure("the screen changed above the bottom row:\n%s" % "\n".join(asked))
    if game.wait_change(asked, timeout=seconds) is not None:
        raise Failure("the game went on under the question:\n%s" % game.text())
    return asked


@case("q then n at a question: held, then the same question on the same screen takes 1")
def _():
    game = TmuxGame(binary, project, seed=SEEDS["prompt"])
    try:
        game.wait_for(walk_shown, what="the walk")
        # The seeded question comes at the first step, before any key is pressed.
        rows = game.wait_for(asking, timeout=30, what="the question")
        ask_and_hold(game, rows, "q")
        # Keys other than the answers do not reach the game.
        game.send("1")
        game.send("n")
        game.wait_for(lambda r: r == rows, what="the same screen again")
        game.send("1")
        game.wait_for(lambda r: not asking(r), what="the question answered")
        game.leave()
        game.expect_exit(0)
    finally:
        game.close()


@case("Esc on the walk holds the bar; the space bar carries on and the walk goes on")
def _():
    game = TmuxGame(binary, project, seed=SEEDS["walk"])
    try:
        game.wait_for(walk_shown, what="the walk")

        def bare(r):
            return walk_shown(r) and not r[2].strip() and not in_battle(r)

        # Just after a step of a bare walk, with most of a second before the next.
        rows = play_until(game, bare, timeout=240)
        while True:
            rows = game.wait_change(rows, timeout=3) or game.settled_screen()
            if bare(rows):
                break
            rows = play_until(game, bare, timeout=240)
        held = bar_position(ask_and_hold(game, rows, "Escape", seconds=3))
        game.send("Space")
        game.wait_for(lambda r: not asks_to_leave(r), what="the hint again")
        rows = game.wait_for(lambda r: walk_shown(r) and bar_position(r) != held, timeout=10,
                             what="the next step")
        if bar_position(rows) != held + 1:
            raise Failure("the bar went from %d to %d" % (held, bar_position(rows)))
        game.leave("Escape")
        game.expect_exit(0)
    finally:
        game.close()


@case("q then y in a battle: status 0, the terminal given back; the hint named the living")
def _():
    game = TmuxGame(binary, project, seed=SEEDS["battle"])
    try:
        game.wait_for(walk_shown, what="the walk")

        # The question is on screen, not only its hint: the battle then waits for the key.
        def choosing(r):
            return in_battle(r) and attacker_keys(r) and any(
                "Who is going to attack?" in row for row in r)

        # The seeded battle comes at the first step and asks at once: no key is pressed before
        # it, so none can reach it after the screen is read.
        rows = game.wait_for(choosing, timeout=30, what="the choice of attacker")
        living = {str(i + 1): name for i, name in enumerate(["Paladin", "Cleric", "Wizard", "Rogue"])
                  if health(rows)[name] > 0}
        if attacker_keys(rows) != living:
            raise Failure("the hint offers %s, the living are %s" % (attacker_keys(rows), living))
        ask_and_hold(game, rows, "q")
        game.send("y")
        game.expect_exit(0)
        if last_log_line(project) != "Game shutting down":
            raise Failure("last log line %r" % last_log_line(project))
    finally:
        game.close()


finish()
