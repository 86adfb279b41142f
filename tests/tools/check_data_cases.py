"""dungeon-check-data on copies of the game's data, each spoiled its own way: its status and
every line it prints. Usage: check_data_cases.py CHECKER PROJECT"""

import os
import shutil
import subprocess
import sys
import tempfile

checker, project = sys.argv[1], sys.argv[2]


def rewrite(path, data):
    os.remove(path)
    with open(path, "wb") as f:
        f.write(data)


def stat(label):
    return os.path.join("monsters", "stat-%s.txt" % label)


def sprite(name):
    return os.path.join("sprites", "mon-%s-spr.txt" % name)


def named(label, name):
    def change():
        with open(stat(label), "rb") as f:
            lines = f.read().split(b"\r\n")
        lines[0] = b"name " + name.encode()
        rewrite(stat(label), b"\r\n".join(lines))
    return change


def replaced(path, old, new, count=-1):
    def change():
        with open(path, "rb") as f:
            rewrite(path, f.read().replace(old, new, count))
    return change


def sprite_of(name, width, height):
    def change():
        rewrite(sprite(name), ("sprite %d %d\n" % (width, height)
                               + ("#" * width + "\n") * height + "end\n").encode())
    return change


def removed(path):
    return lambda: os.remove(path)


def both(*changes):
    def change():
        for each in changes:
            each()
    return change


OVER_WIDE = "more than the 54 columns a sprite may have here"

# (what, how the copy is spoiled, the status, every line printed)
CASES = [
    ("the game's own data", lambda: None, 0,
     ["ok: the 8 monsters load, each within the screen's limits"]),
    ("a name at the limit", named("centaur", "N" * 44), 0,
     ["ok: the 8 monsters load, each within the screen's limits"]),
    # Text after a number is not read, by the game or by the check.
    ("words after the health", replaced(stat("imp"), b"health 30\r\n", b"health 30 hp\r\n"), 0,
     ["ok: the 8 monsters load, each within the screen's limits"]),
    ("a name one over the limit", named("centaur", "N" * 45), 1,
     ["monsters/stat-centaur.txt line 0: name length 45 is outside 0 to 44"]),
    ("a name of 200", named("imp", "N" * 200), 1,
     ["monsters/stat-imp.txt line 0: name length 200 is outside 0 to 44"]),
    ("a description one over", replaced(
        stat("imp"), b"description ", b"description " + b"x" * 81 + b"\r\ndescription "), 1,
     ["monsters/stat-imp.txt line 4: description length 81 is outside 0 to 80"]),
    ("the name line in LF alone", replaced(stat("centaur"), b"\r\n", b"\n", 1), 1,
     ["monsters/stat-centaur.txt line 0: ends in LF alone where the others end in CR LF"]),
    ("every line in LF alone", replaced(stat("dragon"), b"\r\n", b"\n"), 1,
     ["monsters/stat-dragon.txt: its lines end in LF where the stat files end in CR LF"]),
    # The game draws printable ASCII only: the loader takes these, the check does not.
    ("a name in UTF-8", named("imp", "Imp\u00e9"), 1,
     ["monsters/stat-imp.txt line 0 column 8: byte 0xc3 in the name cannot be drawn "
      "(the game shows printable ASCII only)"]),
    ("a tab in a description", replaced(stat("imp"), b"description ", b"description A\t"), 1,
     ["monsters/stat-imp.txt line 4 column 13: byte 0x09 in the description cannot be drawn "
      "(the game shows printable ASCII only)"]),
    ("a sprite at the limit", sprite_of("dragon", 54, 8), 0,
     ["ok: the 8 monsters load, each within the screen's limits"]),
    ("a sprite as large as the screen", sprite_of("werewolf", 80, 41), 1,
     ["Cannot load sprite 'werewolf': sprites/mon-werewolf-spr.txt:1: width 80 is " + OVER_WIDE]),
    # Two monsters share the slime's picture: each is a problem of its own.
    ("a sprite one row too tall", sprite_of("slime", 18, 9), 1,
     ["Cannot load sprite '%s': sprites/mon-slime-spr.txt:1: height 9 is more than the 8 rows "
      "a sprite may have here" % label for label in ("slime", "advslime")]),
    ("a sprite one column too wide", sprite_of("imp", 55, 6), 1,
     ["Cannot load sprite 'imp': sprites/mon-imp-spr.txt:1: width 55 is " + OVER_WIDE]),
    ("a stat file removed and another spoiled",
     both(removed(stat("statue")), replaced(stat("satyr"), b"attack", b"Attack")), 1,
     ["Could not load monsters/stat-statue.txt. Error at line 0",
      "Could not load monsters/stat-satyr.txt. Error at line 2"]),
]

failures = 0
for what, spoil, status, expected in CASES:
    folder = tempfile.mkdtemp(prefix="dungeon-check-data-")
    try:
        for part in ("monsters", "sprites"):
            shutil.copytree(os.path.join(project, part), os.path.join(folder, part))
        here = os.getcwd()
        os.chdir(folder)
        try:
            spoil()
        finally:
            os.chdir(here)
        run = subprocess.run([checker, folder], capture_output=True, text=True, timeout=60)
        lines = run.stdout.splitlines()
        if run.returncode != status or lines != expected or run.stderr:
            failures += 1
            print("FAIL %s: status %d, expected %d\n  printed %r\n  expected %r\n  stderr %r"
                  % (what, run.returncode, status, lines, expected, run.stderr))
        else:
            print("ok   %s" % what)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
sys.exit(1 if failures else 0)
