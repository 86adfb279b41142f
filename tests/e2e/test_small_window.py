"""The real game in tmux in a window of 80 x 24: a whole game to its end screen, and the window
resized from 80 x 41 to 80 x 24 and back in a battle and at a question."""

import sys

from tmuxgame import (PARTY, ROWS_SHOWN_AT_24, SEEDS, Failure, TmuxGame, asking, bar_position,
                      battle_message, case, finish, health, in_battle, play_until,
                      play_whole_game)

binary, project = sys.argv[1], sys.argv[2]


QUESTION = "Leave the game?  y yes  n no"


def walk_shown(rows):
    return bar_position(rows) is not None and len(health(rows)) == 4


def selecting(rows):
    return in_battle(rows) and battle_message(rows) == "Who is going to attack?"


def folded(rows):
    """The 41-row screen as a window of 24 rows shows it."""
    return [rows[y] for y in ROWS_SHOWN_AT_24]


@case("a whole game at 80 x 24, every screen whole, to its end screen")
def _():
    ending, screens = play_whole_game(binary, project, answer="2", width=80, height=24,
                                      shown_rows=ROWS_SHOWN_AT_24)
    if ending not in ("You won!", "Game over."):
        raise Failure("the game ended on %r" % ending)
    print("     %s after %d screens" % (ending, screens))


for where, seen, reached, seed in (("a battle", in_battle, selecting, SEEDS["battle"]),
                                   ("a question", asking, asking, SEEDS["prompt"])):
    @case("80 x 41 -> 80 x 24 -> 80 x 41 at %s: each size redrawn with every text" % where)
    def _(seen=seen, reached=reached, seed=seed):
        game = TmuxGame(binary, project, seed=seed)
        try:
            game.wait_for(walk_shown, what="the walk")
            # Stop at the first sight of it, before the player presses anything there.
            play_until(game, seen, timeout=240)
            before = game.wait_for(reached)[:41]
            game.resize(80, 24)
            small = game.wait_for(lambda rows: rows[:24] == folded(before),
                                  what="the screen without its blank rows")
            if any(row.strip() for row in small[24:]):
                raise Failure("rows below the window: %r" % small[24:])
            # The question to leave comes on the bottom row, and n gives the screen back.
            game.send("q")
            game.wait_for(lambda rows: rows[23].endswith("Leave the game?  y yes  n no"),
                          what="the question to leave on the bottom row")
            game.send("n")
            game.wait_for(lambda rows: rows[:24] == folded(before), what="the screen again")
            game.resize(80, 41)
            game.wait_for(lambda rows: rows[:41] == before, what="the screen as it was")
            game.leave()
            game.expect_exit(0)
        finally:
            game.close()


@case("at 80 x 18 the size line names 80 x 19, and the game plays once the window has 19 rows")
def _():
    game = TmuxGame(binary, project, width=80, height=18)
    try:
        game.wait_for_text("Please enlarge the window to 80 x 19 (it is 80 x 18).")
        # q and Esc ask on the size screen, under its line; n and Esc carry on.
        for ask, carry_on in (("q", "n"), ("Escape", "Escape")):
            game.send(ask)
            game.wait_for(lambda rows: rows[1] == QUESTION, what="the question under the size line")
            game.send(carry_on)
            game.wait_for(lambda rows: rows[0].startswith("Please enlarge") and not rows[1].strip(),
                          what="the size screen without the question")
        game.resize(80, 19)
        rows = game.wait_for(lambda r: bar_position(r) is not None and "Gold: 0" in r[18],
                             what="the walk in 19 rows")
        names = [r.split(":")[0] for r in rows[:19] if r.startswith(tuple(PARTY))]
        if names != PARTY:
            raise Failure("status lines at 19 rows:\n" + "\n".join(rows))
        game.send("q")
        game.wait_for(lambda rows: rows[18].endswith("Leave the game?  y yes  n no"),
                      what="the question to leave on the bottom row")
        game.send("y")
        game.expect_exit(0)
    finally:
        game.close()


@case("at 80 x 18 q asks on the size screen and y leaves")
def _():
    game = TmuxGame(binary, project, width=80, height=18)
    try:
        game.wait_for_text("Please enlarge the window to 80 x 19 (it is 80 x 18).")
        game.send("q")
        game.wait_for(lambda rows: rows[1] == QUESTION, what="the question under the size line")
        game.send("y")
        game.expect_exit(0)
    finally:
        game.close()


finish()
