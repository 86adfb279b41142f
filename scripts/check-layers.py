#!/usr/bin/env python3
"""The include order of the code's folders, checked before any build.

    scripts/check-layers.py [ROOT]

Each folder may include its own headers and those of the folders below it, never one above
(docs/ARCHITECTURE.md draws them). The engine is at the bottom and names nothing of the game.
Prints every include that points up and exits 1; prints one line and exits 0 when all is in order.
"""

import os
import re
import sys

# From the bottom up. Folders on one line share a level and may not include one another.
LAYERS = [
    ["engine"],
    ["scenes"],
    ["creatures"],
    ["record"],
    ["catalogue"],
    ["battle"],
    ["dungeon"],
    ["start"],
    ["web", "tools"],
]
# Tests, fuzz targets and benchmarks stand above everything and may include anything.
UNCHECKED = {"tests", "fuzz", "bench", "build", "docs", "debian", "scripts", "monsters", "sprites"}
# Words of the game that the engine must not name (its party, its state lines, its files).
GAME_WORDS = re.compile(r"Paladin|Cleric|Wizard|Rogue|State (step|battle|end)|monsters/|sprites/|"
                        r"dungeon_")

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/')
level = {folder: i for i, names in enumerate(LAYERS) for folder in names}


def sources(root):
    for folder in sorted(level):
        for base, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if name.endswith((".h", ".cpp", ".js")):
                    yield folder, os.path.join(base, name)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    faults = []
    checked = 0
    for folder, path in sources(root):
        checked += 1
        with open(path, encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                where = "%s:%d" % (os.path.relpath(path, root), number)
                included = INCLUDE.match(line)
                if included:
                    target = included.group(1)
                    if target not in level and target not in UNCHECKED:
                        faults.append("%s: includes %s/, a folder of no layer" % (where, target))
                    elif target in UNCHECKED or level[target] > level[folder] or (
                            level[target] == level[folder] and target != folder):
                        faults.append("%s: %s/ includes %s/, which is above it" % (where, folder, target))
                if folder == "engine" and GAME_WORDS.search(line):
                    faults.append("%s: the engine names the game: %s" % (where, line.strip()))
    for fault in faults:
        print(fault)
    if faults:
        print("%d include(s) against the order: %s" % (len(faults), " < ".join("/".join(l) for l in LAYERS)))
        return 1
    print("%d files in order: %s" % (checked, " < ".join("/".join(l) for l in LAYERS)))
    return 0


sys.exit(main())
