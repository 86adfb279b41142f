"""Plays the real game in tmux like a player until a battle has been fought to its end and a
prompt answered and closed, checking on every screen what a player relies on."""

import sys
import time

from tmuxgame import (SEEDS, Failure, TmuxGame, asking, bar_position, battle_message, ended, health,
                      in_battle, message, player_key, press_and_wait)

binary, project = sys.argv[1], sys.argv[2]


def check_screen(rows, last_position):
    position = bar_position(rows)
    if position is None and not ended(rows):
        raise Failure("no progress bar:\n" + "\n".join(rows))
    if position is not None:
        if rows[0].count("!") > 1 or len(rows[0].rstrip()) != 62:
            raise Failure("bad bar %r" % rows[0])
        if last_position is not None and position < last_position:
            raise Failure("the bar went back from %d to %d" % (last_position, position))
    for name, hp in health(rows).items():
        if hp < 0:
            raise Failure("%s has %d health" % (name, hp))
    return position if position is not None else last_position


def main():
    game = TmuxGame(binary, project, seed=SEEDS["slime then prompt"])
    seen_battle_end = seen_prompt_closed = False
    answered = None
    try:
        rows = game.wait_for(lambda r: bar_position(r) is not None, what="the walk")
        last_position = None
        deadline = time.time() + 60
        while not (seen_battle_end and seen_prompt_closed):
            if time.time() > deadline:
                raise Failure("no battle and prompt within the time; battle %s, prompt %s"
                              % (seen_battle_end, seen_prompt_closed))
            if ended(rows):
                # a whole game went by: start another one
                game.send("Space")
                game.expect_exit(0)
                game.close()
                game = TmuxGame(binary, project, seed=SEEDS["slime then prompt"])
                rows = game.wait_for(lambda r: bar_position(r) is not None)
                last_position = None
                continue
            last_position = check_screen(rows, last_position)
            if battle_message(rows) == "You win!" or battle_message(rows).endswith(" has died."):
                seen_battle_end = True
            key = player_key(rows, answer="2" if seen_prompt_closed else "1")
            if asking(rows):
                answered = message(rows)
            elif answered is not None and not in_battle(rows) and key == "Space":
                seen_prompt_closed = True
                answered = None
            if key:
                rows = press_and_wait(game, rows, key) or game.settled_screen()
            else:
                rows = game.wait_change(rows, timeout=5) or game.settled_screen()
        game.leave()
        game.expect_exit(0)
    finally:
        game.close()
    print("all passed")


try:
    main()
except Failure as error:
    print("FAIL", error)
    sys.exit(1)
