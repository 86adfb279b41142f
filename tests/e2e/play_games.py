#!/usr/bin/env python3
"""Plays N whole games of the real binary in tmux, like a player, and prints how they ended.

    tests/e2e/play_games.py [N] [binary] [project] [seed]

With a seed every game is that game, answered 1 and 2 in turn; without, each game has a seed
of its own drawn at random. Each game's line names its seed, which plays it again.
"""

import os
import random
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxgame import Failure, play_whole_game  # noqa: E402

here = os.path.dirname(os.path.abspath(__file__))
count = int(sys.argv[1]) if len(sys.argv) > 1 else 2
project = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else os.path.abspath(os.path.join(here, "../.."))
binary = sys.argv[2] if len(sys.argv) > 2 else os.path.join(project, "build/play/dungeon")
seed = int(sys.argv[4]) if len(sys.argv) > 4 else None

results = [None] * count
lock = threading.Lock()


def play(index):
    game_seed = seed if seed is not None else random.randrange(2 ** 32)
    answer = "1" if index % 2 == 0 else "2"
    # q leaves an end screen at once, as the space bar does.
    leave_key = "Space" if index % 2 == 0 else "q"
    try:
        ending, screens = play_whole_game(binary, project, answer, leave_key=leave_key,
                                          seed=game_seed)
        results[index] = (True, "%s (answering %s, %d screens checked, left with %s)"
                          % (ending, answer, screens, leave_key))
    except Failure as error:
        results[index] = (False, str(error))
    with lock:
        print("game %d (seed %d): %s %s" % (index + 1, game_seed,
                                            "ok  " if results[index][0] else "FAIL",
                                            results[index][1]), flush=True)


# Two at a time: each game waits on its own 30-frame clock, so they overlap well.
threads = []
for i in range(count):
    t = threading.Thread(target=play, args=(i,))
    threads.append(t)
    t.start()
    if len(threads) >= 2:
        threads.pop(0).join()
for t in threads:
    t.join()

won = sum(1 for ok, text in results if ok and text.startswith("You won!"))
lost = sum(1 for ok, text in results if ok and text.startswith("Game over."))
failed = sum(1 for ok, _ in results if not ok)
print("%d games: %d won, %d lost, %d failed" % (count, won, lost, failed))
sys.exit(1 if failed else 0)
