"""Drives the real dungeon binary in a tmux pane, as a player at a terminal would.

Every wait polls the screen with a timeout; nothing sleeps for a fixed time. A screen a wait
gives back is one the game has finished drawing and holds (see TmuxGame.snapshot), so a case
never keeps a frame the game is still writing, or one it shows for a single frame only.
Every game is seeded: a failing case names its games' seeds, which play it again by hand
(DUNGEON_FIXED_TIME=SEED LD_PRELOAD=build/sanitize/tests/libfixed_time.so build/play/dungeon).
"""

import atexit
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import uuid

STATUS_ROWS = {"Paladin": 21, "Cleric": 26, "Wizard": 31, "Rogue": 36}
PARTY = ["Paladin", "Cleric", "Wizard", "Rogue"]
GRID_ROWS = 41
# The rows of the game's 80 x 41 grid a window of 24 rows shows, top to bottom: the game
# leaves out rows that are blank on every screen.
ROWS_SHOWN_AT_24 = [0, 1, 2, 3, 5, 7, 8, 15, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30, 31,
                    32, 36, 37, 40]


def unfold(rows, shown):
    """A folded screen put back on the grid: rows[i] is grid row shown[i], the rest blank."""
    grid = [""] * GRID_ROWS
    for y, row in zip(shown, rows):
        grid[y] = row
    return grid

# Games chosen by their seed (TmuxGame(..., seed=...)), so that a case gets what it needs at once.
SEEDS = {
    "walk": 9,  # nothing happens until step 8
    "battle": 3,  # a centaur at the first step
    "prompt": 1,  # the chasm at the first step
    "slime then prompt": 22,  # a slime at step 2, the chasm at step 3
    "whole games": 8,  # answering 1 it is won, answering 2 lost at step 26
}
# The game a case gets when it asks for none: one where nothing happens on the first steps.
DEFAULT_SEED = SEEDS["walk"]

# Timeouts are for a machine loaded to twice its cores: the game then still keeps its frames,
# but each tmux call and each process the test starts may wait behind the load.
FRAME_SECONDS = 0.03
# A wait of the game's longer than this follows a frame that changed nothing: the game's loop
# runs the next frame at its time (at most one frame early, for a key) after any frame that
# changed a cell, and sleeps longer only after one that changed none.
SETTLED_SECONDS = 2 * FRAME_SECONDS
# Between two reads of a screen: each read is a tmux call (and two of /proc), and the e2e
# scripts' games, eight side by side, would otherwise keep a core from the stages beside them.
POLL_SECONDS = 0.05


class Failure(Exception):
    pass


failures = []
# The seeds of the games the running case started, for its FAIL line.
seeds_played = []


def case(name):
    """Runs the decorated function at once as one named case; a Failure marks it failed, and
    its line names the seeds of the games it played. With E2E_CASES set, only the cases whose
    names contain it run."""
    def run(function):
        if os.environ.get("E2E_CASES", "") not in name:
            return function
        del seeds_played[:]
        try:
            function()
            print("ok   %s" % name, flush=True)
        except Failure as error:
            failures.append(name)
            seeds = " (seeds %s)" % ", ".join(map(str, seeds_played)) if seeds_played else ""
            print("FAIL %s: %s%s" % (name, error, seeds), flush=True)
        return function
    return run


def finish():
    """Ends a script of cases: "all passed" and status 0, or the count failed and status 1."""
    if failures:
        print("%d failed" % len(failures))
        sys.exit(1)
    print("all passed")


# Every game started here (its tmux server takes this environment) checks each frame it lets
# pass unseen: a broken promise ends it with status 70 and an "ERROR: Frame ..." log line.
os.environ.setdefault("DUNGEON_CHECK_PROMISES", "1")

# The game folder each project folder was last played in: see TmuxGame and last_log_line.
_played_in = {}


def is_project(folder):
    return os.path.isfile(os.path.join(folder, "CMakeLists.txt"))


def fixed_time_library():
    """The preloaded library that fixes what time() returns in the game: the one ctest names,
    else the one a test build of this checkout made."""
    library = os.environ.get("DUNGEON_FIXED_TIME_LIBRARY", "")
    checkout = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    for candidate in [library] + [os.path.join(checkout, "build", preset, "tests",
                                               "libfixed_time.so")
                                  for preset in ("sanitize", "default", "debug")]:
        if os.path.isfile(candidate):
            return candidate
    raise Failure("a seeded game needs libfixed_time.so: build the tests (./test, or cmake "
                  "--build --preset sanitize) or name it in DUNGEON_FIXED_TIME_LIBRARY")


class TmuxGame:
    """The game in a tmux pane. Started in the project folder it plays in a folder of its own
    (self.folder, with links to monsters/ and sprites/), so that its dungeon.log is its own and
    the project stays clean; any other folder it plays in as it is. With a seed the game's dice
    are seeded with it instead of the clock (DEFAULT_SEED when none is asked for), so the test
    knows which game it gets."""

    def __init__(self, binary, cwd, width=80, height=41, env=None, stdin=None, launch="{game}",
                 shown_rows=None, seed=DEFAULT_SEED, seeded=True):
        """launch: the shell words that start the game, with {game} where the game goes (a
        shell loop, setsid, ...); the exit status recorded is that of the whole launch.
        seeded=False for a program that is no game of its own (the replay tool watching a log:
        its seed is the log's).
        With shown_rows (the grid rows the window shows), screen() gives the whole grid."""
        self.binary = os.path.abspath(binary)
        self.shown_rows = shown_rows
        self.cwd = cwd
        # One tmux server per game: games played side by side must never share one.
        self.socket = "e2e-%d-%s" % (os.getpid(), uuid.uuid4().hex[:12])
        self.work = tempfile.mkdtemp(prefix="dungeon-e2e-")
        # Kept until the script ends: a test may still read the log after closing the game.
        atexit.register(shutil.rmtree, self.work, ignore_errors=True)
        self.status_file = os.path.join(self.work, "status")
        self.stty_file = os.path.join(self.work, "stty")
        self.folder = cwd
        if is_project(cwd):
            self.folder = os.path.join(self.work, "game")
            os.mkdir(self.folder)
            for data in ("monsters", "sprites"):
                if os.path.isdir(os.path.join(cwd, data)):
                    os.symlink(os.path.abspath(os.path.join(cwd, data)),
                               os.path.join(self.folder, data))
            _played_in[os.path.abspath(cwd)] = self.folder
        env = dict(env or {})
        self.seed = None
        if seeded:
            self.seed = DEFAULT_SEED if seed is None else seed
            env["LD_PRELOAD"] = " ".join(filter(None, [env.get("LD_PRELOAD"),
                                                       fixed_time_library()]))
            env["DUNGEON_FIXED_TIME"] = str(self.seed)
            seeds_played.append(self.seed)
        self.pid = None
        # env(1) sets them, so that a launcher that runs its first word (exec, setsid) runs it.
        prefix = "env " + " ".join("%s=%s" % (k, shlex.quote(v)) for k, v in env.items()) \
            if env else ""
        redirect = " < %s" % shlex.quote(stdin) if stdin else ""
        game = "%s %s%s" % (prefix, shlex.quote(self.binary), redirect)
        # The terminal's modes are written aside and renamed, so a reader never sees half a file.
        command = (
            "trap : INT; cd %s && %s; echo $? > %s; stty -a > %s.part 2>&1; mv %s.part %s;"
            " sleep 600"
            % (shlex.quote(self.folder), launch.format(game=game),
               shlex.quote(self.status_file), shlex.quote(self.stty_file),
               shlex.quote(self.stty_file), shlex.quote(self.stty_file))
        )
        self.tmux("new-session", "-d", "-x", str(width), "-y", str(height), "sh", "-c", command)

    def last_log_line(self):
        return last_log_line(self.folder)

    # tmux plumbing

    def tmux(self, *args, check=True):
        result = subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", *args],
                                capture_output=True, text=True)
        if check and result.returncode != 0:
            raise Failure("tmux %s: %s" % (" ".join(args), result.stderr.strip()))
        return result.stdout

    def close(self):
        self.tmux("kill-server", check=False)

    def window(self):
        """The window's rows as they are."""
        return self.tmux("capture-pane", "-p").split("\n")

    def screen(self):
        rows = self.window()
        return unfold(rows, self.shown_rows) if self.shown_rows else rows

    def coloured_screen(self):
        """The screen as rows of (character, foreground) cells; the foreground is a colour
        number of the 256-colour palette, or None for the terminal's own text colour."""
        rows, carried = [], ""
        for line in self.tmux("capture-pane", "-p", "-e").split("\n"):
            # tmux writes a colour only where it changes, also across rows: a row goes on in
            # the colour the rows above left.
            rows.append(parse_sgr_row(carried + line))
            carried += "".join(re.findall(r"\x1b\[[0-9;]*m", line))
        return rows

    def row(self, y):
        rows = self.screen()
        return rows[y] if y < len(rows) else ""

    def text(self):
        return "\n".join(self.screen())

    def send(self, *keys):
        self.tmux("send-keys", *keys)

    def type_literal(self, text):
        # As bytes: an argument ending in ";" would be taken for tmux's command separator.
        self.tmux("send-keys", "-H", *("%02x" % byte for byte in text.encode()))

    def resize(self, width, height):
        self.tmux("resize-window", "-x", str(width), "-y", str(height))

    def pane_pid(self):
        return int(self.tmux("display", "-p", "#{pane_pid}").strip())

    def game_pid(self, timeout=10):
        """The game's process id (the game's or the replay tool's), also when a launcher (a
        shell, setsid) stands between."""
        deadline = time.time() + timeout
        while True:
            parents = [self.pane_pid()]
            while parents:
                parent = parents.pop()
                children = subprocess.run(["pgrep", "-P", str(parent)], capture_output=True,
                                          text=True).stdout.split()
                for child in map(int, children):
                    try:
                        with open("/proc/%d/comm" % child) as f:
                            if f.read().strip() in GAME_PROCESSES:
                                return child
                    except OSError:
                        continue
                    parents.append(child)
            if time.time() >= deadline:
                raise Failure("the game process did not appear")
            time.sleep(0.02)

    def kill(self, sig):
        os.kill(self.game_pid(), sig)

    def leave(self, key="q"):
        """Leaves as a player does: q (or Esc), then y where the game asks first."""
        at_end = ended(self.settled_screen())
        self.send(key)
        if not at_end:
            self.wait_for(asks_to_leave, what="the question to leave")
            self.send("y")

    def cursor(self):
        """The cursor's (x, y) in the pane."""
        x, y = self.tmux("display", "-p", "#{cursor_x} #{cursor_y}").split()
        return int(x), int(y)

    def cursor_visible(self):
        return self.tmux("display", "-p", "#{cursor_flag}").strip() == "1"

    # waiting

    def _running_game(self):
        """The game's process id while it runs (cached), or None."""
        if self.pid is not None and _process_state(self.pid) is not None:
            return self.pid
        self.pid = None
        # Once the launch has written its status the game has gone: no process tree to search.
        if os.path.exists(self.status_file):
            return None
        try:
            self.pid = self.game_pid(timeout=0)
        except Failure:
            pass
        return self.pid

    def while_asleep(self, read):
        """read()'s value, read while the game slept before and after with no wake-up between
        (the whole of the last frame it wrote has then reached tmux, which reads the game's
        output before it answers a later command); None while the game is awake. While no game
        runs (before it starts, after it ends) simply read()."""
        pid = self._running_game()
        if not pid:
            return read()
        before = _process_state(pid)
        if before is None or not before[0]:
            return None
        value = read()
        return value if _process_state(pid) == before else None

    def snapshot(self):
        """(rows, when): the screen while_asleep, and when it was read; None while the game
        is awake."""
        rows = self.while_asleep(self.screen)
        return None if rows is None else (rows, time.monotonic())

    def wait_for(self, predicate, timeout=10, what="the screen", settled=True):
        """The first screen predicate(rows) holds on, once the game holds it: read twice, at
        least SETTLED_SECONDS apart, with the game asleep at both reads and the same rows. The
        game then either ran whole frames between that changed nothing, or never woke in a
        wait longer than a frame changed by it allows. settled=False takes any screen read,
        for a watched replay whose frames come faster than that."""
        deadline = time.time() + timeout
        held = None
        while time.time() < deadline:
            if not settled:
                rows = self.screen()
                if predicate(rows):
                    return rows
            else:
                shot = self.snapshot()
                if shot is not None:
                    rows, when = shot
                    if not predicate(rows):
                        held = None
                    elif held is None or held[0] != rows:
                        held = shot
                    elif when - held[1] >= SETTLED_SECONDS:
                        return rows
            time.sleep(POLL_SECONDS)
        raise Failure("timed out waiting for %s; screen was:\n%s" % (what, "\n".join(self.screen())))

    def settled_screen(self, timeout=10):
        """The screen as soon as the game holds it."""
        return self.wait_for(lambda rows: True, timeout, "a screen the game holds")

    def wait_for_text(self, needle, timeout=10):
        return self.wait_for(lambda rows: any(needle in r for r in rows), timeout, repr(needle))

    def wait_change(self, before, timeout=3):
        """The screen once the game holds one other than `before`, or None after `timeout` s."""
        try:
            return self.wait_for(lambda rows: rows != before, timeout, "a change")
        except Failure:
            return None

    def exit_status(self, timeout=10):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if os.path.exists(self.status_file) and os.path.exists(self.stty_file):
                with open(self.status_file) as f:
                    status = f.read().strip()
                if status:
                    return int(status)
            time.sleep(0.02)
        raise Failure("the game did not exit; screen was:\n" + self.text())

    def expect_exit(self, expected):
        """The game ended with this status and gave the terminal back; Failure otherwise."""
        status = self.exit_status()
        if status != expected:
            raise Failure("exit status %d, expected %d" % (status, expected))
        problems = self.terminal_given_back()
        if problems:
            raise Failure("terminal not given back: " + ", ".join(problems))

    def terminal_given_back(self):
        """Echo and canonical mode are on again and the cursor shows."""
        with open(self.stty_file) as f:
            modes = f.read().split()
        problems = []
        if "echo" not in modes:
            problems.append("echo is off")
        if "icanon" not in modes:
            problems.append("canonical mode is off")
        if not self.cursor_visible():
            problems.append("the cursor is hidden")
        return problems


# The names of the processes that draw a game: the game, and the replay tool watching one.
GAME_PROCESSES = ("dungeon", "dungeon-replay")


def _process_state(pid):
    """(asleep, sleeps) of a process: whether it sleeps in a wait of its own (not in a write
    to the terminal), and how many times it went to sleep (so an equal state read later means
    it never woke between); None when it is gone."""
    try:
        with open("/proc/%d/status" % pid) as f:
            status = f.read()
        with open("/proc/%d/wchan" % pid) as f:
            waits_in = f.read().strip()
    except OSError:
        return None
    state = re.search(r"^State:\s+(\S)", status, re.M).group(1)
    sleeps = int(re.search(r"^voluntary_ctxt_switches:\s+(\d+)", status, re.M).group(1))
    if state == "Z":
        return None
    # Where the kernel hides the wait's name (wchan "0"), the state alone tells.
    own_wait = waits_in in ("", "0") or "poll" in waits_in or "sleep" in waits_in
    return state == "S" and own_wait, sleeps


def parse_sgr_row(line):
    cells = []
    foreground = None
    bold = False
    for text, params in re.findall(r"([^\x1b]*)(?:\x1b\[([0-9;]*)m|$)", line):
        for ch in text:
            colour = foreground
            if bold and colour is not None and colour < 8:
                colour += 8
            cells.append((ch, colour))
        codes = [int(c) if c else 0 for c in params.split(";")] if params is not None else []
        i = 0
        while i < len(codes):
            code = codes[i]
            if code == 0:
                foreground, bold = None, False
            elif code == 1:
                bold = True
            elif code == 22:
                bold = False
            elif 30 <= code <= 37:
                foreground = code - 30
            elif 90 <= code <= 97:
                foreground = code - 90 + 8
            elif code == 39:
                foreground = None
            elif code in (38, 48) and i + 2 < len(codes) and codes[i + 1] == 5:
                if code == 38:
                    foreground = codes[i + 2]
                i += 2
            i += 1
    return cells


# Reading the game's screens

def bar(rows):
    return rows[0] if rows else ""


def bar_position(rows):
    b = bar(rows)
    if not (b.startswith("*") and b.rstrip().endswith("*")):
        return None
    return b.find("!") - 1 if "!" in b else 60


def health(rows):
    """Each member's health from the status lines, or {} off the walk screen."""
    result = {}
    for name, y in STATUS_ROWS.items():
        # a monster's picture may stand further along the same row
        m = re.match(r"^%s: (-?\d+)(\s|$)" % name, rows[y]) if y < len(rows) else None
        if m:
            result[name] = int(m.group(1))
    return result


def in_battle(rows):
    return any("HP " in r for r in rows[10:21])


def asking(rows):
    # the second option shares the bottom row with the gold counter
    return len(rows) > 40 and rows[30].strip().startswith("1) ") and " 2) " in rows[40]


def ended(rows):
    middle = rows[20].strip() if len(rows) > 20 else ""
    return middle in ("You won!", "Game over.")


def message(rows):
    return rows[2].strip() if len(rows) > 2 else ""


def battle_message(rows):
    return rows[15].strip() if len(rows) > 15 else ""


def first_alive(rows):
    hp = health(rows)
    for i, name in enumerate(PARTY):
        if hp.get(name, 0) > 0:
            return i
    return 0


ATTACKERS = r"\d [A-Z][a-z]+(?:  \d [A-Z][a-z]+)*"
LEAVE_QUESTION = "Leave the game?  y yes  n no"


def hint(rows):
    """The key hint at the end of the bottom row, without its "q quit"."""
    bottom = rows[40].rstrip() if len(rows) > 40 else ""
    m = re.search(r"(space continue|space leave|1/2 pick  space skip|%s)?\s*q quit$" % ATTACKERS,
                  bottom)
    return (m.group(1) or "") if m else None


def attacker_keys(rows):
    """The members the hint offers as attackers, by key ({"1": "Paladin", ...}), or None."""
    said = hint(rows)
    if not said or not re.fullmatch(ATTACKERS, said):
        return None
    return dict(pair.split(" ") for pair in said.split("  "))


def asks_to_leave(rows):
    return len(rows) > 40 and rows[40].rstrip().endswith(LEAVE_QUESTION)


def player_key(rows, answer="1"):
    """The key a player presses on this screen, reading it as a player does (the hint line
    says what the keys do), or None to wait."""
    said = hint(rows)
    if ended(rows) or said == "space leave":
        return "Space"
    if (said and said.startswith("1/2 ")) or asking(rows):
        return answer
    if attacker_keys(rows) or (
            in_battle(rows) and battle_message(rows).startswith("Who is going to attack?")):
        return str(first_alive(rows) + 1)
    if said == "space continue":
        return "Space"
    # no hint to go by: a battle's last message, or an event's message on the walk
    if in_battle(rows) and (battle_message(rows).startswith("Who are they attacking?")
                            or not battle_message(rows)):
        return None
    if battle_message(rows) or message(rows):
        return "Space"
    return None


def press_and_wait(game, rows, key, timeout=3):
    """Presses the key and waits for the screen to change (None when it did not)."""
    game.send(key)
    return game.wait_change(rows, timeout)


def play_until(game, predicate, timeout=120, answer="1", on_screen=None):
    """Plays like a player until predicate(rows) holds; returns those rows. Every screen it
    reads is one the game holds (settled_screen, wait_change)."""
    rows = game.settled_screen()
    deadline = time.time() + timeout
    while not predicate(rows):
        if time.time() > deadline:
            raise Failure("timed out playing; screen was:\n" + "\n".join(rows))
        if on_screen:
            on_screen(rows)
        key = player_key(rows, answer)
        if key and not ended(rows):
            rows = press_and_wait(game, rows, key) or game.settled_screen()
        else:
            rows = game.wait_change(rows, timeout=5) or game.settled_screen()
    return rows


def last_log_line(folder):
    """The last line of the log in the folder; for the project folder, the log of the game
    last started there (which played in a folder of its own)."""
    folder = _played_in.get(os.path.abspath(folder), folder)
    with open(os.path.join(folder, "dungeon.log"), errors="replace") as f:
        lines = [line.rstrip("\n") for line in f if line.strip()]
    return lines[-1] if lines else ""


def frame_times(folder):
    """(median, worst) lateness of the frames shown, in ms, from the log's "Frames:" line, or
    None."""
    folder = _played_in.get(os.path.abspath(folder), folder)
    with open(os.path.join(folder, "dungeon.log"), errors="replace") as f:
        for line in f:
            m = re.match(r"Frames: \d+, \d+ shown, late by median ([\d.]+) ms, worst ([\d.]+) ms",
                         line)
            if m:
                return float(m.group(1)), float(m.group(2))
    return None


def frame_count(folder):
    """The number of frames from the log's "Frames:" line, or None."""
    folder = _played_in.get(os.path.abspath(folder), folder)
    with open(os.path.join(folder, "dungeon.log"), errors="replace") as f:
        for line in f:
            m = re.match(r"Frames: (\d+),", line)
            if m:
                return int(m.group(1))
    return None


class ScreenChecks:
    """What a player relies on, checked on every screen read during a game."""

    def __init__(self):
        self.last_position = None
        self.screens = 0

    def __call__(self, rows):
        self.screens += 1
        for y, row in enumerate(rows):
            if len(row.rstrip()) > 80:
                raise Failure("row %d wider than the screen: %r" % (y, row))
        if ended(rows) and rows[20].strip() == "Game over.":
            return
        position = bar_position(rows)
        if position is None:
            raise Failure("no progress bar:\n" + "\n".join(rows))
        if len(rows[0].rstrip()) != 62 or rows[0].count("!") > 1:
            raise Failure("bad progress bar %r" % rows[0])
        if self.last_position is not None and position < self.last_position:
            raise Failure("the bar went back from %d to %d" % (self.last_position, position))
        self.last_position = position
        hp = health(rows)
        if sorted(hp) != sorted(PARTY):
            raise Failure("status lines cut or covered:\n" + "\n".join(rows[20:37]))
        for name, value in hp.items():
            if value < 0:
                raise Failure("%s shows %d health" % (name, value))
        if not re.match(r"^Gold: -?\d+(\s|$)", rows[40]):
            raise Failure("gold counter cut or covered: %r" % rows[40])
        if not rows[40].rstrip().endswith("q quit"):
            raise Failure("key hint missing: %r" % rows[40])
        offered = attacker_keys(rows)
        if offered is not None:
            living = {str(i + 1): name for i, name in enumerate(PARTY) if hp[name] > 0}
            if offered != living:
                raise Failure("the attacker hint offers %s, the living are %s" % (offered, living))
        if in_battle(rows):
            if not re.search(r"HP \d+", rows[18]):
                raise Failure("battle without its HP line: %r" % rows[18])
            if not rows[5].strip():
                raise Failure("battle without the monster's name")


# The line the terminal game prints once a game has ended and the terminal is given back.
END_LINE = re.compile(r"(You won|The party fell|You left the game) at step (\d+) of 60 with (-?\d+) "
                      r"gold\. Health: Paladin (-?\d+), Cleric (-?\d+), Wizard (-?\d+), "
                      r"Rogue (-?\d+)\. Seed (\d+)\.(.*)$")
END_HOW = {"You won": "won", "The party fell": "lost", "You left the game": "quit"}


def end_line_shown(game):
    """The match of the line the game printed after its end, read from the pane with its wrapped
    rows joined, or None."""
    for line in game.tmux("capture-pane", "-p", "-J").split("\n"):
        m = END_LINE.search(line.rstrip())
        if m:
            return m
    return None


def end_line(game, timeout=5):
    """end_line_shown, waiting for it."""
    deadline = time.time() + timeout
    while True:
        m = end_line_shown(game)
        if m:
            return m
        if time.time() > deadline:
            raise Failure("no line after the game's end; the pane:\n%s" % game.text())
        time.sleep(0.02)


def check_end_line(game):
    """The line after the game states the facts of the log's last state line and its seed line,
    and how to watch the log again."""
    said = end_line(game)
    log = os.path.join(game.folder, "dungeon.log")
    with open(log, errors="replace") as f:
        lines = [line.rstrip("\n") for line in f]
    state = [line for line in lines if line.startswith("State end ")][-1]
    facts = "State end %s step %s gold %s health %s %s %s %s" % ((END_HOW[said.group(1)],)
                                                                  + said.groups()[1:7])
    if facts != state or lines[0] != "Random seed " + said.group(8):
        raise Failure("the end line says %r; the log %r and %r" % (said.group(0), lines[0], state))
    check_replay_commands(said.group(9), built_replay_tool(game.binary), os.path.realpath(log),
                          os.path.realpath(game.folder))
    return said


def play_whole_game(binary, project, answer="1", timeout=600, leave_key="Space",
                    seed=SEEDS["whole games"],
                    **window):
    """One whole game from the first frame to the end screen and out with leave_key (the space
    bar, or q or Esc, which leave an end screen at once). Returns the ending. `window` goes to
    TmuxGame (a smaller window with the rows it shows)."""
    game = TmuxGame(binary, project, seed=seed, **window)
    checks = ScreenChecks()
    try:
        game.wait_for(lambda r: bar_position(r) is not None, what="the walk")
        rows = play_until(game, ended, timeout, answer, on_screen=checks)
        checks(rows)
        ending = rows[20].strip()
        game.send(leave_key)
        game.expect_exit(0)
        said = check_end_line(game)
        if END_HOW[said.group(1)] != {"You won!": "won", "Game over.": "lost"}[ending]:
            raise Failure("the end line %r after %r" % (said.group(0), ending))
        return ending, checks.screens
    finally:
        game.close()


# The commands the line after a game names, read and run as the player pastes them.


def built_replay_tool(binary):
    """The replay tool the build of `binary` puts beside it."""
    return os.path.join(os.path.dirname(os.path.abspath(binary)), "tools", "dungeon-replay")


def replay_commands(tail):
    """The two commands the end line names after its facts: (to watch, to share)."""
    m = re.fullmatch(r" Watch it again: (.*); share it as a link: (.*)", tail)
    if not m:
        raise Failure("the end line names no commands to watch and share the game: %r" % tail)
    return m.group(1), m.group(2)


def shell_words(command):
    """The words bash reads in a pasted command, as strings of the file system's bytes."""
    result = subprocess.run(["bash", "-c", "printf '%s\\0' " + command], capture_output=True)
    if result.returncode != 0:
        raise Failure("bash cannot read %r: %s" % (command, result.stderr.decode(errors="replace")))
    return [os.fsdecode(word) for word in result.stdout.split(b"\0")[:-1]]


def check_replay_commands(tail, tool, log, data=None):
    """The end line names `tool` (a name or a path) on `log`, with --data `data` when given, to
    watch and to share the game, each word as bash gives it back byte for byte."""
    for option, command in zip(("--watch", "--code"), replay_commands(tail)):
        expected = [tool, option] + (["--data", data] if data else []) + [log]
        if shell_words(command) != expected:
            raise Failure("the end line says %r, which bash reads as %r, not %r"
                          % (command, shell_words(command), expected))


def run_replay_commands(tail, env=None):
    """Runs the two commands the end line names exactly as printed, in bash, from a folder of
    neither the game nor its data: the game's code comes out, and the watch shows the walk
    (then q)."""
    environment = dict(os.environ, **(env or {}))
    elsewhere = tempfile.mkdtemp(prefix="dungeon-elsewhere-")
    atexit.register(shutil.rmtree, elsewhere, ignore_errors=True)
    watch, share = replay_commands(tail)
    result = subprocess.run(["bash", "-c", share], cwd=elsewhere, env=environment,
                            capture_output=True, text=True, errors="replace", timeout=60)
    if result.returncode != 0 or not re.fullmatch(r"[A-Za-z0-9_-]+\n", result.stdout):
        raise Failure("%r gave status %d, %r%s" % (share, result.returncode, result.stdout,
                                                    result.stderr))
    # The watcher, a whole terminal program, plays in a pane of its own.
    launch = "{game} -c " + shlex.quote(watch).replace("{", "{{").replace("}", "}}")
    viewer = TmuxGame("/bin/bash", elsewhere, env=env, launch=launch, seeded=False)
    try:
        viewer.wait_for(lambda rows: bar_position(rows) is not None, what="the watched walk",
                        settled=False)
        viewer.send("q")
        # q stops a watch still playing (3), or leaves its last screen (0).
        if viewer.exit_status() not in (0, 3):
            raise Failure("%r ended with status %d" % (watch, viewer.exit_status()))
    finally:
        viewer.close()
