"""The installed game: the build installed (cmake --install) into a staging folder, and the
staged game started from an empty folder under a home of its own. It plays on the installed
data, writes nothing in the working directory and keeps its log in the player's state folder; a
working directory with data of its own is read instead, its log beside that data; with no data
anywhere it says on one line every place it looked."""

import atexit
import os
import shutil
import stat
import subprocess
import sys
import tempfile

from tmuxgame import case, finish, Failure, TmuxGame, SEEDS, in_battle

binary, project = sys.argv[1], sys.argv[2]

# A description that is no monster's: the folder's own data, not the installed, is read.
OWN_DESCRIPTION = "A centaur of this folder's own data."

root = os.path.realpath(tempfile.mkdtemp(prefix="dungeon-install-"))
atexit.register(shutil.rmtree, root, ignore_errors=True)


def install():
    """Installs the game's build into a staging folder: the staged game and its data folder."""
    stage = os.path.join(root, "stage")
    build = os.path.dirname(os.path.abspath(binary))
    result = subprocess.run(["cmake", "--install", build, "--prefix", stage],
                            capture_output=True, text=True)
    if result.returncode != 0:
        print("FAIL cmake --install %s:\n%s%s" % (build, result.stdout, result.stderr))
        sys.exit(1)
    game = data = None
    for folder, folders, files in os.walk(stage):
        if "dungeon" in files and os.access(os.path.join(folder, "dungeon"), os.X_OK):
            game = os.path.join(folder, "dungeon")
        if "monsters" in folders and "sprites" in folders:
            data = folder
    if not game or not data:
        print("FAIL the staging folder holds no game or no data:", stage)
        sys.exit(1)
    return game, data


staged, staged_data = install()


def description_of(stat_file):
    """The description a stat file gives its monster, as the game shows it."""
    with open(stat_file, "rb") as f:
        for line in f.read().decode().split("\r\n"):
            if line.startswith("description "):
                return line[len("description "):]
    print("FAIL no description in", stat_file)
    sys.exit(1)


# The centaur as installed, whatever the data say of it.
CENTAUR_FILE = os.path.join(staged_data, "monsters", "stat-centaur.txt")
CENTAUR = description_of(CENTAUR_FILE)


def new_folder(name):
    folder = os.path.join(root, name)
    os.mkdir(folder)
    return folder


def play_first_battle(cwd, home, description, state_home=""):
    """Plays the seeded game whose first step brings the centaur, reads its description, and
    leaves as a player does."""
    game = TmuxGame(staged, cwd, env={"HOME": home, "XDG_STATE_HOME": state_home},
                    seed=SEEDS["battle"])
    try:
        game.wait_for(in_battle, what="the first battle")
        game.wait_for_text(description)
        game.leave()
        game.expect_exit(0)
    finally:
        game.close()


def log_lines(path):
    if not os.path.isfile(path):
        raise Failure("no log at " + path)
    with open(path, errors="replace") as f:
        return [line.rstrip("\n") for line in f]


@case("from an empty folder: the installed data, nothing written there, the log in the state folder")
def _():
    home, empty = new_folder("home"), new_folder("empty")
    play_first_battle(empty, home, CENTAUR)
    if os.listdir(empty):
        raise Failure("the game wrote in the working directory: %s" % os.listdir(empty))
    state = os.path.join(home, ".local", "state", "dungeon")
    lines = log_lines(os.path.join(state, "dungeon.log"))
    if lines[:1] != ["Random seed %d" % SEEDS["battle"]]:
        raise Failure("the log does not start with its seed: %s" % lines[:1])
    mode = stat.S_IMODE(os.stat(state).st_mode)
    if mode != 0o700:
        raise Failure("the state folder has mode %o, not 700" % mode)


@case("a working directory with data of its own is read instead, its log beside it")
def _():
    home, own = new_folder("home-own"), new_folder("own")
    for data in ("monsters", "sprites"):
        shutil.copytree(os.path.join(staged_data, data), os.path.join(own, data))
    centaur = os.path.join(own, "monsters", "stat-centaur.txt")
    with open(centaur, "rb") as f:
        text = f.read()
    with open(centaur, "wb") as f:
        f.write(text.replace(("description " + CENTAUR).encode(),
                             ("description " + OWN_DESCRIPTION).encode()))
    if description_of(centaur) != OWN_DESCRIPTION:
        raise Failure("the folder's centaur was not rewritten: %s" % centaur)
    play_first_battle(own, home, OWN_DESCRIPTION)
    if not log_lines(os.path.join(own, "dungeon.log")):
        raise Failure("the log beside the data is empty")
    if os.listdir(home):
        raise Failure("the game wrote in the home folder: %s" % os.listdir(home))


@case("no data anywhere: one line names every place looked, the log in $XDG_STATE_HOME")
def _():
    empty, state_home = new_folder("empty-again"), os.path.join(root, "state")
    moved = staged_data + ".away"
    os.rename(staged_data, moved)
    try:
        game = TmuxGame(staged, empty, env={"HOME": new_folder("home-none"),
                                            "XDG_STATE_HOME": state_home})
        try:
            said = "dungeon: no monster could be loaded from %s nor from %s" % (empty, staged_data)
            # The line is longer than the window: it wraps.
            game.wait_for(lambda rows: said in "".join(rows), what=repr(said))
            game.expect_exit(1)
        finally:
            game.close()
    finally:
        os.rename(moved, staged_data)
    if os.listdir(empty):
        raise Failure("the game wrote in the working directory: %s" % os.listdir(empty))
    lines = log_lines(os.path.join(state_home, "dungeon", "dungeon.log"))
    if not any(line.startswith("ERROR: No monster could be loaded from ") for line in lines):
        raise Failure("the log does not say that no monster loaded: %s" % lines)


finish()
