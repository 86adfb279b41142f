#!/usr/bin/python3
"""Records a game of the real binary in tmux for tests/replays: the player of tests/e2e plays
it to the end screen and leaves, and the game's dungeon.log is kept as OUT.

    tests/replays/record.py SEED ANSWER OUT [--resize-in-battle] [--binary PATH]

SEED is the number the game gives srand (time() is fixed to it while recording), ANSWER the
key the player gives every question (1 or 2); the player sends in the first living member.
With --resize-in-battle the window is shrunk below the game's size during the first battle,
the space bar is pressed there (and dropped), and the window is restored.
"""

import argparse
import os
import shutil
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
project = os.path.abspath(os.path.join(here, "../.."))
sys.path.insert(0, os.path.join(project, "tests/e2e"))
from tmuxgame import TmuxGame, bar_position, ended, in_battle, play_until  # noqa: E402


def record(seed, answer, out, binary, resize_in_battle=False):
    folder = tempfile.mkdtemp(prefix="dungeon-record-")
    try:
        for data in ("monsters", "sprites"):
            os.symlink(os.path.join(project, data), os.path.join(folder, data))
        game = TmuxGame(binary, folder, seed=seed)
        try:
            game.wait_for(lambda r: bar_position(r) is not None, what="the walk")
            if resize_in_battle:
                play_until(game, in_battle, answer=answer)
                game.resize(80, 18)
                game.wait_for_text("enlarge")
                game.send("Space")
                game.resize(80, 41)
                game.wait_for(in_battle, what="the battle back")
            rows = play_until(game, ended, timeout=900, answer=answer)
            game.send("Space")
            game.expect_exit(0)
            ending = rows[20].strip()
        finally:
            game.close()
        shutil.copyfile(os.path.join(folder, "dungeon.log"), out)
        return ending
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("seed", type=int)
    parser.add_argument("answer", choices=["1", "2"])
    parser.add_argument("out")
    parser.add_argument("--resize-in-battle", action="store_true")
    parser.add_argument("--binary", default=os.path.join(project, "build/play/dungeon"))
    args = parser.parse_args()
    ending = record(args.seed, args.answer, args.out, args.binary, args.resize_in_battle)
    print("%s: %s" % (args.out, ending))


if __name__ == "__main__":
    main()
