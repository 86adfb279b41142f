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

from tmuxgame import (case, finish, Failure, TmuxGame, SEEDS, bar_position, in_battle,
                      check_replay_commands, end_line, run_replay_commands)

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


def play_and_leave(cwd, env):
    """Starts the staged game, leaves it once the walk shows, and gives what the terminal then
    shows (the lines the game said on stderr), wrapped rows joined."""
    game = TmuxGame(staged, cwd, env=env)
    try:
        game.wait_for(lambda rows: bar_position(rows) is not None, what="the walk")
        game.leave()
        game.expect_exit(0)
        return game.tmux("capture-pane", "-p", "-J")
    finally:
        game.close()


def end_line_tail(cwd, env):
    """Plays a seeded game of the staged game, leaves it, and gives what its end line says
    after the game's facts."""
    game = TmuxGame(staged, cwd, env=env, seed=SEEDS["walk"])
    try:
        game.wait_for(lambda rows: bar_position(rows) is not None, what="the walk")
        game.leave()
        game.expect_exit(0)
        return end_line(game).group(9)
    finally:
        game.close()


def copy_data_with_own_centaur(folder):
    """The installed data copied into `folder`, its centaur described as no installed one is."""
    for data in ("monsters", "sprites"):
        shutil.copytree(os.path.join(staged_data, data), os.path.join(folder, data))
    centaur = os.path.join(folder, "monsters", "stat-centaur.txt")
    with open(centaur, "rb") as f:
        text = f.read()
    with open(centaur, "wb") as f:
        f.write(text.replace(("description " + CENTAUR).encode(),
                             ("description " + OWN_DESCRIPTION).encode()))
    if description_of(centaur) != OWN_DESCRIPTION:
        raise Failure("the folder's centaur was not rewritten: %s" % centaur)


def expect_said(pane, line):
    if line not in pane:
        raise Failure("the terminal does not show %r:\n%s" % (line, pane.strip()))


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
    copy_data_with_own_centaur(own)
    play_first_battle(own, home, OWN_DESCRIPTION)
    if not log_lines(os.path.join(own, "dungeon.log")):
        raise Failure("the log beside the data is empty")
    if os.listdir(home):
        raise Failure("the game wrote in the home folder: %s" % os.listdir(home))


@case("the end line names the installed dungeon-replay by its path, or by its name where the PATH "
      "finds it, with --data for a folder of the player's own; each command runs as printed")
def _():
    tool = os.path.join(os.path.dirname(staged), "dungeon-replay")
    state_home = os.path.join(root, "\u00e9tat")
    env = {"HOME": new_folder("home-commands"), "XDG_STATE_HOME": state_home}
    on_path = dict(env, PATH=os.path.dirname(staged) + ":" + os.environ["PATH"])
    own = new_folder("own-commands")
    copy_data_with_own_centaur(own)
    log = os.path.join(state_home, "dungeon", "dungeon.log")
    for cwd, environment, named, data in ((new_folder("empty-commands"), env, tool, None),
                                          (root, on_path, "dungeon-replay", None),
                                          (own, env, tool, own)):
        tail = end_line_tail(cwd, environment)
        check_replay_commands(tail, named, os.path.join(data, "dungeon.log") if data else log,
                              data)
        run_replay_commands(tail, environment)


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


@case("a folder among the kept logs: the game keeps its log and names the folder")
def _():
    state_home = new_folder("state-kept")
    folder = os.path.join(state_home, "dungeon")
    os.makedirs(os.path.join(folder, "dungeon.log.5", "f"))
    for name, text in (("dungeon.log", "Random seed 1\n"), ("dungeon.log.4", "Random seed 4\n")):
        with open(os.path.join(folder, name), "w") as f:
            f.write(text)
    pane = play_and_leave(new_folder("empty-kept"), {"HOME": new_folder("home-kept"),
                                                     "XDG_STATE_HOME": state_home})
    expect_said(pane, "dungeon: an earlier game's log was dropped, not kept as %s: it is a "
                "folder." % os.path.join(folder, "dungeon.log.5"))
    if "playing without a log" in pane:
        raise Failure("the game played without a log:\n" + pane.strip())
    if log_lines(os.path.join(folder, "dungeon.log.1")) != ["Random seed 1"]:
        raise Failure("the last game's log was not kept as dungeon.log.1")
    if not log_lines(os.path.join(folder, "dungeon.log"))[0].startswith("Random seed "):
        raise Failure("the game kept no log of its own")


@case("a dungeon folder that is a symbolic link (to anyone's folder) is refused, left untouched")
def _():
    state_home, other = new_folder("state-link"), new_folder("other-players-state")
    with open(os.path.join(other, "dungeon.log"), "w") as f:
        f.write("precious\n")
    os.symlink(other, os.path.join(state_home, "dungeon"))
    pane = play_and_leave(new_folder("empty-link"), {"HOME": new_folder("home-link"),
                                                     "XDG_STATE_HOME": state_home})
    expect_said(pane, "dungeon: playing without a log: %s: it is a symbolic link."
                % os.path.join(state_home, "dungeon"))
    expect_said(pane, "It was played without a log (%s: it is a symbolic link), so it cannot be "
                "watched again." % os.path.join(state_home, "dungeon"))
    if os.listdir(other) != ["dungeon.log"] or log_lines(
            os.path.join(other, "dungeon.log")) != ["precious"]:
        raise Failure("the folder behind the link was written: %s" % os.listdir(other))


@case("a dungeon folder of another user's is refused (as root; skipped otherwise)")
def _():
    if os.geteuid() != 0:
        print("skip: only root can give a folder to another user")
        return
    state_home = new_folder("state-other-user")
    folder = os.path.join(state_home, "dungeon")
    os.mkdir(folder, 0o700)
    os.chown(folder, 65534, 65534)
    pane = play_and_leave(new_folder("empty-other-user"), {"HOME": new_folder("home-other-user"),
                                                           "XDG_STATE_HOME": state_home})
    expect_said(pane, "dungeon: playing without a log: %s: it belongs to another user." % folder)
    if os.listdir(folder):
        raise Failure("the game wrote in another user's folder: %s" % os.listdir(folder))


@case("a home where no state folder can be made: the folder named, its escape bytes shown as text")
def _():
    home = os.path.join(root, "home\x1b]0;x\x07")
    with open(home, "w"):
        pass
    pane = play_and_leave(new_folder("empty-home-file"), {"HOME": home, "XDG_STATE_HOME": ""})
    expect_said(pane, "dungeon: playing without a log: cannot make %s/home\\x1b]0;x\\x07/.local: "
                "Not a directory." % root)


finish()
