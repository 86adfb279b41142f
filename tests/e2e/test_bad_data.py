"""The real game started on broken monster and sprite files, each case in a copy of the data:
the game still starts, its log names the monster that failed, the others load, and q leaves
with status 0. Without any monster it says so on one line and leaves with status 1."""

import os
import random
import shutil
import signal
import sys
import tempfile

from tmuxgame import case, end_line, finish, Failure, TmuxGame, bar_position, health

binary, project = sys.argv[1], sys.argv[2]

# The catalogue in load order; the slimes share one sprite file.
LABELS = ["centaur", "statue", "werewolf", "imp", "slime", "advslime", "satyr", "dragon"]
SPRITE_LABELS = {"slime": ["slime", "advslime"]}
BIG = 50 * 1024 * 1024


def stat_path(folder, label):
    return os.path.join(folder, "monsters", "stat-%s.txt" % label)


def sprite_path(folder, name):
    return os.path.join(folder, "sprites", "mon-%s-spr.txt" % name)


def garbage():
    # looks like the start of a program file, then noise with NULs and high bytes
    noise = random.Random(7)
    return b"\x7fELF\x02\x01\x01\x00" + bytes(noise.randrange(256) for _ in range(4096))


def rewrite(path, data):
    os.remove(path)
    with open(path, "wb") as f:
        f.write(data)


def truncated(lines, extra=b""):
    """Keeps the first whole lines of the file and then the extra bytes."""
    def change(path):
        with open(path, "rb") as f:
            kept = f.read().split(b"\n")[:lines]
        rewrite(path, b"".join(line + b"\n" for line in kept) + extra)
    return change


def removed(path):
    os.remove(path)


def lf_ends(path):
    with open(path, "rb") as f:
        rewrite(path, f.read().replace(b"\r\n", b"\n"))


def made_garbage(path):
    rewrite(path, garbage())


def huge(prefix):
    def change(path):
        os.remove(path)
        with open(path, "wb") as f:
            f.write(prefix)
            chunk = b"x" * (1024 * 1024)
            for _ in range(BIG // len(chunk)):
                f.write(chunk)
    return change


def named(name):
    """Gives the stat file this name, keeping its CR LF line ends."""
    def change(path):
        with open(path, "rb") as f:
            lines = f.read().split(b"\r\n")
        lines[0] = b"name " + name.encode()
        rewrite(path, b"\r\n".join(lines))
    return change


def first_line_in_lf(path):
    with open(path, "rb") as f:
        rewrite(path, f.read().replace(b"\r\n", b"\n", 1))


def sprite_of(width, height):
    def change(path):
        rewrite(path, ("sprite %d %d\n" % (width, height) + ("#" * width + "\n") * height
                       + "end\n").encode())
    return change


def made_directory(path):
    os.remove(path)
    os.mkdir(path)


def stat_error(label, line):
    return "ERROR: Could not load monsters/stat-%s.txt. Error at line %d" % (label, line)


NO_EOF = "ERROR: No eof in monster stat"


def sprite_error(label, name, reason):
    return "ERROR: Cannot load sprite '%s': sprites/mon-%s-spr.txt:%s" % (label, name, reason)


# (what, label whose stat file is spoiled, how, the log line that must report it)
STAT_CASES = [
    ("removed", "centaur", removed, stat_error("centaur", 0)),
    ("truncated to nothing", "statue", truncated(0), stat_error("statue", 0)),
    ("truncated inside the attack key", "werewolf", truncated(2, b"at"), stat_error("werewolf", 2)),
    ("truncated before the eof line", "imp", truncated(5), NO_EOF),
    ("truncated inside the eof line", "satyr", truncated(5, b"eo"), NO_EOF),
    ("saved with LF ends", "dragon", lf_ends, NO_EOF),
    ("binary garbage", "slime", made_garbage, stat_error("slime", 0)),
    # Read no further than 1 MiB, and far too long a name.
    ("50 MB with no line end", "advslime", huge(b"name "), stat_error("advslime", 0)),
    ("a directory", "werewolf", made_directory, stat_error("werewolf", 0)),
    # The longest name that fits the battle's messages is 44 characters.
    ("with a name of 45 characters", "centaur", named("N" * 45),
     "ERROR: monsters/stat-centaur.txt line 0: name length 45 is outside 0 to 44"),
    ("with a name of 200 characters", "imp", named("N" * 200),
     "ERROR: monsters/stat-imp.txt line 0: name length 200 is outside 0 to 44"),
    # Read as "Centau" if it were let through.
    ("with its name line in LF alone among CR LF", "centaur", first_line_in_lf,
     "ERROR: monsters/stat-centaur.txt line 0: ends in LF alone where the others end in CR LF"),
]

# (what, sprite name, how, the reason the engine gives after "<file>:")
SPRITE_CASES = [
    ("removed", "dragon", removed, "0: cannot open the file"),
    ("binary garbage", "imp", made_garbage, "1: "),
    ("a directory", "slime", made_directory, "0: not a regular file"),
    ("50 MB with no line end", "statue", huge(b"sprite "), "1: line too long"),
    # A picture has 54 x 8 cells, clear of the status lines.
    ("as large as the screen", "werewolf", sprite_of(80, 41),
     "1: width 80 is more than the 54 columns a sprite may have here"),
    ("one row too tall", "satyr", sprite_of(14, 9),
     "1: height 9 is more than the 8 rows a sprite may have here"),
]


class DataCopy:
    """A temporary folder holding a copy of the game's monsters/ and sprites/."""

    def __enter__(self):
        self.folder = tempfile.mkdtemp(prefix="dungeon-bad-data-")
        for part in ("monsters", "sprites"):
            shutil.copytree(os.path.join(project, part), os.path.join(self.folder, part))
        return self.folder

    def __exit__(self, *exc):
        shutil.rmtree(self.folder, ignore_errors=True)


def close(game):
    """Ends the tmux session, and the game with it even if it hangs while loading (it only
    takes note of SIGHUP there)."""
    try:
        os.kill(game.game_pid(timeout=0.05), signal.SIGKILL)
    except (Failure, ProcessLookupError):
        pass
    game.close()


def play_and_quit(folder):
    """Starts the game in the folder, waits for the walk and leaves with q."""
    game = TmuxGame(binary, folder)
    try:
        game.wait_for(lambda r: bar_position(r) is not None and health(r), what="the walk")
        game.leave()
        game.expect_exit(0)
    finally:
        close(game)


def log_lines(folder):
    with open(os.path.join(folder, "dungeon.log"), encoding="utf-8", errors="replace") as f:
        return [line.rstrip("\n") for line in f]


def check_log(folder, broken, expected):
    """The broken monsters did not load, every other one did, and each expected line is among
    the lines written while the broken monsters were being loaded."""
    lines = log_lines(folder)
    loaded = [label for label in LABELS if "Loaded %s successfully" % label in lines]
    if set(loaded) & set(broken):
        raise Failure("loaded anyway: %s\n%s" % (set(loaded) & set(broken), "\n".join(lines)))
    missing = [label for label in LABELS if label not in broken and label not in loaded]
    if missing:
        raise Failure("not loaded: %s\n%s" % (missing, "\n".join(lines)))
    first = LABELS.index(broken[0])
    start = lines.index("Loaded %s successfully" % LABELS[first - 1]) + 1 if first > 0 else 0
    after = [lines.index("Loaded %s successfully" % label) for label in LABELS[first + 1:]
             if label not in broken]
    block = lines[start:min(after) if after else len(lines)]
    for line in expected:
        if not any(found.startswith(line) for found in block):
            raise Failure("no %r where %s loads:\n%s" % (line, broken[0], "\n".join(block)))


for what, label, spoil, error in STAT_CASES:
    @case("stat file of %s %s" % (label, what))
    def _(label=label, spoil=spoil, error=error):
        with DataCopy() as folder:
            spoil(stat_path(folder, label))
            play_and_quit(folder)
            check_log(folder, [label], [error])

for what, name, spoil, reason in SPRITE_CASES:
    @case("sprite file of %s %s" % (name, what))
    def _(name=name, spoil=spoil, reason=reason):
        with DataCopy() as folder:
            spoil(sprite_path(folder, name))
            play_and_quit(folder)
            labels = SPRITE_LABELS.get(name, [name])
            check_log(folder, labels, [sprite_error(label, name, reason) for label in labels])


@case("every stat file removed: one plain line and status 1")
def _():
    with DataCopy() as folder:
        for label in LABELS:
            os.remove(stat_path(folder, label))
        game = TmuxGame(binary, folder)
        try:
            game.wait_for_text("dungeon: no monster could be loaded from ")
            game.expect_exit(1)
        finally:
            close(game)
        if not any(line.startswith("ERROR: No monster could be loaded") for line in log_lines(folder)):
            raise Failure("the log does not say that no monster loaded")


# Which paths are no log of the game's own (a link, a second name, a folder, a pipe), and that
# each is left alone, is the log's own behaviour (tests/engine/LogTest.cpp). What only the real
# game shows: it starts without waiting on the pipe, plays on, and says why on stderr and in its
# end line.
@case("a named pipe as the log: the game plays without it and says so on stderr, and once "
      "left, that it cannot be watched again")
def _():
    with DataCopy() as folder:
        os.mkfifo(os.path.join(folder, "dungeon.log"))
        game = TmuxGame(binary, folder)
        try:
            game.wait_for(lambda r: bar_position(r) is not None and health(r), what="the walk")
            game.leave()
            game.expect_exit(0)
            game.wait_for_text("dungeon: playing without a log: dungeon.log: it is not a regular file.")
            said = end_line(game)
            if said.group(1) != "You left the game" or \
                    said.group(9) != " It was played without a log (it is not a regular file), " \
                    "so it cannot be watched again.":
                raise Failure("the end line: %r" % said.group(0))
        finally:
            close(game)


@case("the last game's log survives the next starts, also ones that fail at once")
def _():
    with DataCopy() as folder:
        play_and_quit(folder)
        game_log = log_lines(folder)
        if game_log[-1] != "Game shutting down":
            raise Failure("the game's log: %r" % game_log[-3:])
        for failed_starts in (1, 2):
            game = TmuxGame(binary, folder, stdin="/dev/null")
            try:
                game.wait_for_text("dungeon: cannot start: standard input is not a terminal.")
                game.expect_exit(255)
            finally:
                close(game)
            kept = os.path.join(folder, "dungeon.log.%d" % failed_starts)
            with open(kept, encoding="utf-8", errors="replace") as f:
                if [line.rstrip("\n") for line in f] != game_log:
                    raise Failure("%s is not the game's log" % kept)


@case("two games in one folder: the second plays without the log, the first keeps it whole")
def _():
    with DataCopy() as folder:
        first = TmuxGame(binary, folder)
        second = None
        try:
            first.wait_for(lambda r: bar_position(r) is not None and health(r), what="the walk")
            second = TmuxGame(binary, folder)
            second.wait_for(lambda r: bar_position(r) is not None and health(r), what="the walk")
            second.leave()
            second.expect_exit(0)
            second.wait_for_text("dungeon: playing without a log: dungeon.log: another game is "
                                 "writing it.")
            first.leave()
            first.expect_exit(0)
        finally:
            close(first)
            if second is not None:
                close(second)
        lines = log_lines(folder)
        if lines.count("Loaded centaur successfully") != 1 or lines[-1] != "Game shutting down":
            raise Failure("the log is not one game's:\n%s" % "\n".join(lines))


@case("a folder name with an escape sequence is printed escaped")
def _():
    base = tempfile.mkdtemp(prefix="dungeon-bad-data-")
    try:
        folder = os.path.join(base, "odd\x1b]0;pwned\x07name")
        os.mkdir(folder)
        # Without data there the log goes to the player's state folder.
        game = TmuxGame(binary, folder, env={"XDG_STATE_HOME": base})
        try:
            # The line is longer than the pane: its rows are read as one. It names the other
            # places looked after the folder.
            needle = "odd\\x1b]0;pwned\\x07name nor from "
            game.wait_for(lambda rows: needle in "".join(rows), what=repr(needle))
            game.expect_exit(1)
        finally:
            close(game)
    finally:
        shutil.rmtree(base, ignore_errors=True)


finish()
