#!/usr/bin/python3
"""Captures the game's screens from the real binary in tmux and writes them, whole, into
build/screens/SCREENS.md, or with --docs into the committed docs/SCREENS.md: each as it stays on
screen, the walk, a question and a battle also in a window of 80 x 24, and a battle in colour on
a dark and on a light background (screens/battle-dark.svg, screens/battle-light.svg beside it).

    tests/e2e/capture_screens.py [--docs] [binary] [project]
"""

import os
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxgame import (ROWS_SHOWN_AT_24, TmuxGame, asking, asks_to_leave,  # noqa: E402
                      attacker_keys, bar_position, battle_message, ended, in_battle, play_until,
                      unfold)

here = os.path.dirname(os.path.abspath(__file__))
arguments = sys.argv[1:]
into_docs = "--docs" in arguments
if into_docs:
    arguments.remove("--docs")
project = os.path.abspath(arguments[1]) if len(arguments) > 1 else os.path.abspath(os.path.join(here, "../.."))
binary = arguments[0] if arguments else os.path.join(project, "build/play/dungeon")
# The page and its pictures: docs/SCREENS.md and docs/screens/, or their like under build/screens.
out = os.path.join(project, "docs") if into_docs else os.path.join(project, "build", "screens")

WANTED = [
    ("walk", "The walk"),
    ("walk 24", "The walk at 80 x 24"),
    ("prompt", "A question"),
    ("prompt 24", "A question at 80 x 24"),
    ("attacker", "A battle: who is going to attack?"),
    ("battle", "A battle: a blow struck"),
    ("battle 24", "A battle at 80 x 24"),
    ("leave", "Leaving asks first (q or Esc)"),
    ("won", "The game won"),
    ("lost", "The game lost"),
]
captured = {}
coloured = {}
lock = threading.Lock()


def wanted(name):
    with lock:
        return name not in captured


def keep(name, rows, colours=None):
    with lock:
        if name not in captured:
            captured[name] = "\n".join(r.rstrip() for r in rows).rstrip("\n")
            if colours is not None:
                coloured[name] = colours


def watcher(game):
    def watch(rows):
        position = bar_position(rows)
        if wanted("walk") and position is not None and position >= 5 and not rows[2].strip() \
                and not in_battle(rows):
            keep("walk", rows)
        if wanted("prompt") and asking(rows):
            keep("prompt", rows)
        if in_battle(rows) and attacker_keys(rows):
            if wanted("attacker"):
                keep("attacker", rows)
            if wanted("leave"):
                game.send("q")
                asked = game.wait_for(asks_to_leave, what="the question to leave")
                keep("leave", asked)
                game.send("n")
                game.wait_for(lambda r: r == rows, what="the battle again")
        if wanted("battle") and in_battle(rows) and " points of damage to " in battle_message(rows):
            keep("battle", rows, game.coloured_screen())
    return watch


def small_watcher(game):
    """For a game in a window of 24 rows: reads the screen as the grid, keeps the window."""
    def watch(rows):
        window = game.window()[:24]
        if unfold(window, ROWS_SHOWN_AT_24) != rows:
            return  # moved on meanwhile
        position = bar_position(rows)
        if wanted("walk 24") and position is not None and position >= 5 and not rows[2].strip() \
                and not in_battle(rows):
            keep("walk 24", window)
        if wanted("prompt 24") and asking(rows):
            keep("prompt 24", window)
        if wanted("battle 24") and in_battle(rows) and " points of damage to " in battle_message(rows):
            keep("battle 24", window)
    return watch


def one_game(answer, height=41):
    small = height == 24
    # 256 colours, as most terminals have them today.
    game = TmuxGame(binary, project, height=height, env={"TERM": "tmux-256color"},
                    shown_rows=ROWS_SHOWN_AT_24 if small else None)
    try:
        game.wait_for(lambda r: bar_position(r) is not None)
        watch = small_watcher(game) if small else watcher(game)
        rows = play_until(game, ended, timeout=900, answer=answer, on_screen=watch)
        rows = game.settled_screen()
        if not small:
            keep("won" if rows[20].strip() == "You won!" else "lost", rows)
        game.send("Space")
        game.exit_status()
    finally:
        game.close()


# The xterm palette: the 16 standard colours, the 6 x 6 x 6 cube and the greys.
def palette(index):
    base = ["#000000", "#cd0000", "#00cd00", "#cdcd00", "#0000ee", "#cd00cd", "#00cdcd", "#e5e5e5",
            "#7f7f7f", "#ff0000", "#00ff00", "#ffff00", "#5c5cff", "#ff00ff", "#00ffff", "#ffffff"]
    if index < 16:
        return base[index]
    if index < 232:
        levels = [0, 95, 135, 175, 215, 255]
        i = index - 16
        return "#%02x%02x%02x" % (levels[i // 36], levels[(i // 6) % 6], levels[i % 6])
    grey = 8 + 10 * (index - 232)
    return "#%02x%02x%02x" % (grey, grey, grey)


def svg(cells, background, text):
    """The screen as an SVG picture, in the colours a terminal with this background shows."""
    width, height, size = 80, len(cells), 14
    step_x, step_y = size * 0.6, size * 1.2
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" font-family="monospace" '
           'font-size="%d">' % (width * step_x + 16, height * step_y + 16, size),
           '<rect width="100%%" height="100%%" fill="%s"/>' % background]
    for y, row in enumerate(cells):
        runs = []
        for ch, colour in row[:width]:
            if runs and runs[-1][1] == colour:
                runs[-1][0] += ch
            else:
                runs.append([ch, colour])
        x = 0
        for chars, colour in runs:
            if chars.strip():
                escaped = chars.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
                out.append('<text x="%.1f" y="%.1f" fill="%s" xml:space="preserve">%s</text>'
                           % (8 + x * step_x, 8 + (y + 0.8) * step_y,
                              text if colour is None else palette(colour), escaped))
            x += len(chars)
    out.append("</svg>")
    return "\n".join(out) + "\n"


games = 0
while len(captured) < len(WANTED) and games < 60:
    # Three at a time, one of them at 80 x 24; answering 2 to every question loses more often.
    plays = [("1", 41), ("2", 41), ("1" if games % 2 else "2", 24)]
    threads = [threading.Thread(target=one_game, args=play) for play in plays]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    games += len(plays)
    print("%d games played, captured: %s" % (games, ", ".join(sorted(captured))), flush=True)

pictures = []
if "battle" in coloured:
    screens = os.path.join(out, "screens")
    os.makedirs(screens, exist_ok=True)
    for name, background, text in (("dark", "#000000", "#e5e5e5"), ("light", "#ffffff", "#1a1a1a")):
        with open(os.path.join(screens, "battle-%s.svg" % name), "w") as f:
            f.write(svg(coloured["battle"], background, text))
    pictures = ["## The battle in colour, on a dark and on a light background", "",
                "![The battle above on a dark background](screens/battle-dark.svg)", "",
                "![The battle above on a light background](screens/battle-light.svg)", ""]

page = ["# Screens", "",
        "<!-- Written by tests/e2e/capture_screens.py: run it again rather than edit this page. -->", "",
        "Captured from the real binary in tmux at 80 x 41 (TERM=tmux-256color), and the walk, a",
        "question and a battle also at 80 x 24, by `tests/e2e/capture_screens.py`, which plays games",
        "until it has seen each screen and keeps each as it stays on screen (not a frame in passing).",
        "Run it again after a change to what the game shows (it needs build/play/dungeon and tmux):", "",
        "    cmake --preset play && cmake --build --preset play && tests/e2e/capture_screens.py --docs",
        ""]
for name, title in WANTED:
    if name in captured:
        page += ["## " + title, "", "```", captured[name], "```", ""]
        if name == "battle":
            page += pictures

os.makedirs(out, exist_ok=True)
with open(os.path.join(out, "SCREENS.md"), "w") as f:
    f.write("\n".join(page).rstrip("\n") + "\n")
missing = [n for n, _ in WANTED if n not in captured]
print(os.path.relpath(os.path.join(out, "SCREENS.md"), project) + " written" + (" (missing: %s)" % ", ".join(missing) if missing else ""))
