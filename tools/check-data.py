#!/usr/bin/env python3
"""Check the game's data files.

Monster stat files (monsters/stat-*.txt) must have exactly six lines, each
ending in CR LF:

    name <shown name>
    health <integer>
    attack <integer>
    reward <integer>
    description <one line>
    eof

Sprite files (sprites/*-spr.txt) must look like:

    sprite <width> <height>
    <height rows of printable ASCII, each at most <width> long>
    end

with LF line ends, at least one row exactly <width> long, and nothing after
the "end" line.

The ranges of the numbers, the length of the description and the largest sprite are the
loader's own, read from catalogue/MonsterManager.h.

Usage: check-data.py [REPO_ROOT]
Prints one line per problem and exits with status 1 if there are any.
"""

import glob
import os
import re
import sys

STAT_KEYS = ["name", "health", "attack", "reward", "description", "eof"]
INT_KEYS = {"health", "attack", "reward"}
LIMITS_HEADER = os.path.join("catalogue", "MonsterManager.h")
CONSTANT = re.compile(r"static constexpr int ([A-Z_]+) = ([0-9]+);")


def read_limits(root):
    """The loader's limits: the int constants of the monster manager, by name."""
    path = os.path.join(root, LIMITS_HEADER)
    with open(path) as f:
        limits = {name: int(value) for name, value in CONSTANT.findall(f.read())}
    needed = ["MIN_HEALTH", "MAX_HEALTH", "MIN_ATTACK", "MAX_ATTACK", "MIN_REWARD", "MAX_REWARD",
              "MAX_DESCRIPTION", "MAX_SPRITE_WIDTH", "MAX_SPRITE_HEIGHT"]
    missing = [name for name in needed if name not in limits]
    if missing:
        sys.exit(f"{path}: no constant {', '.join(missing)}")
    return limits


LIMITS = {}
NUMBER = re.compile(r"(0|[1-9][0-9]*)")
SPRITE_HEADER = re.compile(r"sprite ([0-9]+) ([0-9]+)")


def printable(text):
    return all(0x20 <= ord(c) <= 0x7E for c in text)


def check_stat(path, problems):
    def bad(msg):
        problems.append(f"{path}: {msg}")

    with open(path, "rb") as f:
        data = f.read()
    try:
        text = data.decode("ascii")
    except UnicodeDecodeError:
        bad("contains non-ASCII bytes")
        return

    if not text.endswith("\r\n"):
        bad("last line does not end in CR LF")
    # Every LF must be preceded by CR and every CR followed by LF.
    for i, c in enumerate(text):
        if c == "\n" and (i == 0 or text[i - 1] != "\r"):
            bad(f"bare LF at byte {i}")
        elif c == "\r" and (i + 1 >= len(text) or text[i + 1] != "\n"):
            bad(f"bare CR at byte {i}")

    lines = text.split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    if len(lines) != len(STAT_KEYS):
        bad(f"has {len(lines)} lines, expected {len(STAT_KEYS)}")

    for number, (line, key) in enumerate(zip(lines, STAT_KEYS), start=1):
        where = f"line {number}"
        line = line.replace("\r", "").replace("\n", "")
        if not printable(line):
            bad(f"{where}: non-printable character")
        if key == "eof":
            if line != "eof":
                bad(f"{where}: expected 'eof', got {line!r}")
            continue
        prefix = key + " "
        if not line.startswith(prefix):
            bad(f"{where}: expected key '{key}' followed by one space, got {line!r}")
            continue
        value = line[len(prefix):]
        if value == "":
            bad(f"{where}: '{key}' has no value")
            continue
        if value[0] == " ":
            bad(f"{where}: more than one space after '{key}'")
        if value != value.rstrip(" "):
            bad(f"{where}: trailing spaces")
        if key in INT_KEYS:
            if not NUMBER.fullmatch(value):
                bad(f"{where}: '{key}' is not a whole number: {value!r}")
            else:
                lowest = LIMITS["MIN_" + key.upper()]
                highest = LIMITS["MAX_" + key.upper()]
                if not lowest <= int(value) <= highest:
                    bad(f"{where}: '{key}' {value} is outside {lowest}..{highest}")
        if key == "description" and len(value) > LIMITS["MAX_DESCRIPTION"]:
            bad(f"{where}: description is {len(value)} characters, "
                f"at most {LIMITS['MAX_DESCRIPTION']} allowed")


def check_sprite(path, problems):
    def bad(msg):
        problems.append(f"{path}: {msg}")

    with open(path, "rb") as f:
        data = f.read()
    try:
        text = data.decode("ascii")
    except UnicodeDecodeError:
        bad("contains non-ASCII bytes")
        return
    if "\r" in text:
        bad("contains CR; sprite files use plain LF line ends")
        text = text.replace("\r", "")
    if not text.endswith("end\n"):
        bad("does not end with the line 'end'")

    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if not lines:
        bad("is empty")
        return

    header = SPRITE_HEADER.fullmatch(lines[0])
    if not header or not all(NUMBER.fullmatch(g) for g in header.groups()):
        bad(f"line 1: expected 'sprite <width> <height>', got {lines[0]!r}")
        return
    width, height = int(header.group(1)), int(header.group(2))
    if not 1 <= width <= LIMITS["MAX_SPRITE_WIDTH"]:
        bad(f"line 1: width {width} is outside 1..{LIMITS['MAX_SPRITE_WIDTH']}")
    if not 1 <= height <= LIMITS["MAX_SPRITE_HEIGHT"]:
        bad(f"line 1: height {height} is outside 1..{LIMITS['MAX_SPRITE_HEIGHT']}")

    if len(lines) != height + 2:
        bad(f"has {len(lines) - 2} picture rows (or lines after 'end'), "
            f"header says {height}")
    rows = lines[1:1 + height]
    for number, row in enumerate(rows, start=2):
        if not printable(row):
            bad(f"line {number}: non-printable character (tabs are not allowed)")
        if len(row) > width:
            bad(f"line {number}: row is {len(row)} characters, wider than {width}")
    if rows and max(len(r) for r in rows) != width:
        bad(f"no row is exactly {width} characters wide "
            f"(widest is {max(len(r) for r in rows)})")
    if len(lines) < height + 2 or lines[height + 1] != "end":
        bad(f"line {height + 2}: expected 'end'")


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), os.pardir)
    root = os.path.relpath(os.path.normpath(root))
    LIMITS.update(read_limits(root))
    problems = []

    stats = sorted(glob.glob(os.path.join(root, "monsters", "stat-*.txt")))
    sprites = sorted(glob.glob(os.path.join(root, "sprites", "*-spr.txt")))
    if not stats:
        problems.append(f"{root}: no monster stat files found in monsters/")
    if not sprites:
        problems.append(f"{root}: no sprite files found in sprites/")

    for path in stats:
        check_stat(path, problems)
    for path in sprites:
        check_sprite(path, problems)

    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"ok: {len(stats)} stat files, {len(sprites)} sprite files")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
