#!/usr/bin/env python3
"""Captures the game's screens from the real binary in tmux and writes them into the README's
"Screens" section (between its two marker lines).

    tests/e2e/capture_screens.py [binary] [project]
"""

import os
import re
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxgame import (TmuxGame, asking, bar_position, battle_message, ended, in_battle,  # noqa: E402
                      play_until)

here = os.path.dirname(os.path.abspath(__file__))
project = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else os.path.abspath(os.path.join(here, "../.."))
binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(project, "build/default/dungeon")

WANTED = [
    ("walk", "The walk"),
    ("prompt", "A question"),
    ("battle", "A battle"),
    ("won", "The game won"),
    ("lost", "The game lost"),
]
captured = {}
lock = threading.Lock()


def keep(name, rows):
    with lock:
        if name not in captured:
            captured[name] = "\n".join(r.rstrip() for r in rows).rstrip("\n")


def watch(rows):
    position = bar_position(rows)
    if position is not None and position >= 5 and not rows[2].strip() and not in_battle(rows):
        keep("walk", rows)
    if asking(rows):
        keep("prompt", rows)
    if in_battle(rows) and " points of damage to " in battle_message(rows):
        keep("battle", rows)


def one_game(answer):
    game = TmuxGame(binary, project)
    try:
        game.wait_for(lambda r: bar_position(r) is not None)
        rows = play_until(game, ended, timeout=900, answer=answer, on_screen=watch)
        keep("won" if rows[20].strip() == "You won!" else "lost", rows)
        game.send("Space")
        game.exit_status()
    finally:
        game.close()


games = 0
while len(captured) < len(WANTED) and games < 40:
    # Two at a time; answering 2 to every question loses more often.
    threads = [threading.Thread(target=one_game, args=(a,)) for a in ("1", "2")]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    games += 2
    print("%d games played, captured: %s" % (games, ", ".join(sorted(captured))), flush=True)

section = ["<!-- screens:start (tests/e2e/capture_screens.py writes this part) -->", ""]
for name, title in WANTED:
    if name in captured:
        section += ["### " + title, "", "```", captured[name], "```", ""]
section.append("<!-- screens:end -->")

readme = os.path.join(project, "README.md")
with open(readme) as f:
    text = f.read()
pattern = re.compile(r"<!-- screens:start.*?<!-- screens:end -->", re.S)
if not pattern.search(text):
    raise SystemExit("README.md has no screens markers")
with open(readme, "w") as f:
    f.write(pattern.sub(lambda m: "\n".join(section), text))
missing = [n for n, _ in WANTED if n not in captured]
print("README screens written" + (" (missing: %s)" % ", ".join(missing) if missing else ""))
