"""The game as a web page, played in headless Chromium from file://: the walk, leaving asks
first, a seeded game played to its end screen whose log replays natively and whose screens are
the memory display's, the live region, a short window folding rows, and the colours on a dark
and on a light scheme.

    test_browser.py PAGE PROJECT DUNGEON_REPLAY MEMORY_SCREENS
"""

import os
import re
import subprocess
import sys
import tempfile

from browser import Browser, Failure
from tmuxgame import (ROWS_SHOWN_AT_24, SEEDS, asking, asks_to_leave, bar_position, case, ended,
                      finish, health, hint, in_battle, play_until, player_key, unfold)

page_path, project, replay_tool, screens_tool = sys.argv[1:5]
url = "file://" + os.path.abspath(page_path)

browser = Browser()


def game_page(seed, **size):
    return browser.page("%s?seed=%d" % (url, seed), **size)


def walk_shown(rows):
    return bar_position(rows) is not None and bool(health(rows))


def words(text):
    return " ".join(text.split())


def spoken_line(page):
    """The live region's lines, each as the accessibility tree has it (spaces collapsed); the
    page's other live region, its status bar, aside."""
    regions = [r for r in page.spoken() if "corner says what they do" not in r]
    return regions[-1].split("\n") if regions else []


@case("from file:// the page shows the walk, the key hint, and says the hint")
def _():
    page = game_page(SEEDS["walk"])
    try:
        rows = page.wait_for(lambda: walk_shown(page.screen()) and page.screen(), what="the walk")
        if len(rows) != 41 or hint(rows) != "":
            raise Failure("not the whole walk with its hint:\n" + "\n".join(rows))
        page.wait_for(lambda: spoken_line(page) == ["q quit"], what="the hint spoken")
        start = bar_position(rows)
        page.wait_for(lambda: (bar_position(page.screen()) or 0) > start, what="a step")
    finally:
        page.close()


@case("q asks, holds the game and says the question; n gives the same walk back")
def _():
    page = game_page(SEEDS["walk"])
    try:
        page.wait_for(lambda: walk_shown(page.screen()), what="the walk")
        page.send("q")
        asked = page.wait_for(lambda: asks_to_leave(page.screen()) and page.screen(),
                              what="the question to leave")
        page.wait_for(lambda: spoken_line(page) == [words("Leave the game?  y yes  n no")],
                      what="the question spoken")
        frames = page.evaluate("dungeon.framesRun()")
        if page.wait_change(asked, timeout=2) is not None or \
                page.evaluate("dungeon.framesRun()") != frames:
            raise Failure("the game went on under the question:\n" + page.text())
        page.send("n")
        back = page.wait_for(lambda: hint(page.screen()) == "" and page.screen(),
                             what="the walk back")
        # (a step may have come since: on this bare walk it moves only the bar, on row 0)
        if back[1:40] != asked[1:40]:
            raise Failure("not the same walk after n:\n" + "\n".join(back))
        page.wait_for(lambda: (bar_position(page.screen()) or 0) > bar_position(back),
                      what="the walk going on")
    finally:
        page.close()


@case("the live region says a question with its two answers and its keys")
def _():
    page = game_page(SEEDS["prompt"])
    try:
        rows = play_until(page, asking, timeout=60)
        said = page.wait_for(lambda: len(spoken_line(page)) == 3 and spoken_line(page),
                             what="the question spoken")
        expected = [words(rows[2] + " " + rows[3]), words(rows[30]),
                    words(re.sub(r"^Gold: \d+", "", rows[40]))]
        if said != expected:
            raise Failure("spoken %r, not %r" % (said, expected))
    finally:
        page.close()


def state_lines(log):
    return [line for line in log if line.startswith("State ")]


def watch_link(link, played_log):
    """The link of a game played in the page, opened in a fresh page: the same game watched to
    the same state lines (f four times as fast, the space bar holding it), then the same code
    played again by dungeon-replay."""
    code = link.split("#game=", 1)[1]
    replay = subprocess.run([replay_tool, "--data", project, code], capture_output=True,
                            text=True, timeout=120)
    if replay.returncode != 0 or "the replay matches" not in replay.stdout:
        raise Failure("dungeon-replay on the page's code said %d:\n%s%s"
                      % (replay.returncode, replay.stdout, replay.stderr))
    before = len(browser.events)
    page = browser.page(link)
    try:
        said = page.evaluate("document.getElementById('watching').textContent")
        if "replay of game %d" % SEEDS["whole games"] not in said:
            raise Failure("the watched page says %r" % said)
        page.send("Space")
        held = page.wait_for(lambda: "Paused" in page.evaluate(
            "document.getElementById('watching').textContent") and page.evaluate(
            "dungeon.framesRun()"), what="the replay paused")
        if page.wait_change(page.screen(), timeout=1) is not None or \
                page.evaluate("dungeon.framesRun()") != held:
            raise Failure("the replay went on while paused")
        page.send("Space")
        page.send("f")
        page.wait_for(lambda: "Four times" in page.evaluate(
            "document.getElementById('watching').textContent"), what="f to run faster")
        page.wait_for(lambda: page.evaluate("dungeon.ended"), timeout=120, what="the replay's end")
        watched = page.evaluate("dungeon.log")
        if state_lines(watched) != state_lines(played_log) or not state_lines(watched):
            raise Failure("the watched game's state lines differ:\n%s\nplayed:\n%s"
                          % ("\n".join(state_lines(watched)), "\n".join(state_lines(played_log))))
        thrown = [e for e in browser.events[before:] if e["method"] == "Runtime.exceptionThrown"]
        if thrown:
            raise Failure("the watched page threw %r" % thrown)
        again = page.evaluate("document.getElementById('again').href")
        if not again.endswith("?seed=%d" % SEEDS["whole games"]):
            raise Failure("'This dungeon again' leads to %r" % again)
    finally:
        page.close()


@case("a seeded game played to its end: the page says so, and its log replays natively "
      "and its screens are the memory display's at the same frames")
def _():
    page = game_page(SEEDS["whole games"])
    try:
        captured = {}

        def capture(rows):
            # Screens that wait for a key, read with the frame count in one go.
            if player_key(rows, "2") and len(captured) < 8:
                text, frames = page.screen_and_frames()
                captured[frames] = text

        rows = play_until(page, ended, timeout=240, answer="2", on_screen=capture)
        text, frames = page.screen_and_frames()
        captured[frames] = text
        page.send("Space")
        page.wait_for(lambda: page.evaluate("dungeon.ended"), what="the game to end")
        said = page.evaluate("document.getElementById('bar').textContent")
        if not said.startswith("The game has ended.") or "new game" not in said:
            raise Failure("the page says: %r" % said)
        page_link = page.evaluate("document.getElementById('game-link').href")
        played_log = page.evaluate("dungeon.log")
        log_path, name = page.download("#log")
        if name != "dungeon.log":
            raise Failure("the log downloads as %r" % name)
        with open(log_path) as f:
            first = f.readline().strip()
        if first != "Random seed %d" % SEEDS["whole games"]:
            raise Failure("the log starts %r" % first)
        replay = subprocess.run([replay_tool, "--data", project, log_path], capture_output=True,
                                text=True, timeout=120)
        if replay.returncode != 0:
            raise Failure("dungeon-replay said %d:\n%s%s" % (replay.returncode, replay.stdout,
                                                            replay.stderr))
        if len(captured) < 4:
            raise Failure("only %d screens captured" % len(captured))
        native = subprocess.run([screens_tool, project, log_path] + [str(f) for f in captured],
                                capture_output=True, text=True, timeout=120)
        if native.returncode != 0:
            raise Failure("memory-screens said %d: %s" % (native.returncode, native.stderr))
        shown = dict(re.findall(r"--- (\d+) frames\n(.*?)(?=--- \d+ frames\n|\Z)", native.stdout,
                                re.S))
        for frames, text in sorted(captured.items()):
            if shown.get(str(frames)) != text:
                raise Failure("after %d frames the page showed:\n%s\nthe memory display:\n%s"
                              % (frames, text, shown.get(str(frames))))
    finally:
        page.close()
    watch_link(page_link, played_log)


@case("a link whose code is cut short says so in one sentence, and nothing is played")
def _():
    before = len(browser.events)
    page = browser.page(url + "#game=AQHxhoDKBqHms7cz6QM4KCEY", game=False)
    try:
        said = page.wait_for(lambda: page.evaluate(
            "(document.getElementById('watching') || {}).textContent"), what="the sentence")
        page.wait_for(lambda: "cut short" in page.evaluate(
            "document.getElementById('watching').textContent"), what="the sentence")
        said = page.evaluate("document.getElementById('watching').textContent")
        if not said.startswith("This link does not hold a game") or said.count(".") != 1:
            raise Failure("the page says %r" % said)
        thrown = [e for e in browser.events[before:] if e["method"] == "Runtime.exceptionThrown"]
        if thrown or page.evaluate("dungeon.text()").strip():
            raise Failure("an exception or a game: %r" % thrown)
    finally:
        page.close()


@case("a short window folds rows as a short terminal does; a too small one holds the game")
def _():
    page = game_page(SEEDS["walk"])
    cell, chrome = page.evaluate(
        "[document.getElementById('probe').getBoundingClientRect().height,"
        " document.body.clientHeight - document.getElementById('screen').clientHeight]")
    page.close()

    def height(rows):
        return int(rows * cell + chrome + 1)

    # Opened in a window of 24 rows, as a terminal of 24 rows would be.
    page = game_page(SEEDS["walk"], height=height(24))
    try:
        rows = page.wait_for(lambda: walk_shown(unfold(page.screen(), ROWS_SHOWN_AT_24)) and
                             page.screen(), what="the walk in 24 rows")
        if len(rows) != 24 or hint(unfold(rows, ROWS_SHOWN_AT_24)) != "":
            raise Failure("not the folded walk:\n" + "\n".join(rows))
        page.resize(1000, height(15))
        small = page.wait_for(lambda: re.fullmatch(
            r"Please enlarge the window to 80 x 19 \(it is \d+ x 15\)\.", page.text().strip())
            and page.screen(), what="the size line")
        frames = page.evaluate("dungeon.framesRun()")
        if page.wait_change(small, timeout=2) is not None or \
                page.evaluate("dungeon.framesRun()") != frames:
            raise Failure("the game went on in a too small window")
        page.resize(1000, height(41))
        page.wait_for(lambda: walk_shown(page.screen()) and len(page.screen()) == 41,
                      what="the whole walk again")
    finally:
        page.close()


def contrast(a, b):
    def luminance(rgb):
        channels = [c / 255 for c in rgb]
        linear = [c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]

    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


@case("a battle is drawn in colours that read on a dark and on a light scheme")
def _():
    for scheme in ("dark", "light"):
        page = game_page(SEEDS["battle"], scheme=scheme)
        try:
            play_until(page, in_battle, timeout=60)
            used = page.evaluate("[...new Set(Array.from(document.querySelectorAll("
                                 "'#screen span'), s => s.className))]")
            if not used:
                raise Failure("the battle has no colour on the %s scheme" % scheme)
            colours = page.evaluate(
                "(() => { const back = getComputedStyle(document.body).backgroundColor;"
                " return [back, ...[0,1,2,3,4,5,6,7].map(n => { const s = document.createElement"
                "('span'); s.className = 'c' + n; document.getElementById('screen')"
                ".appendChild(s); const c = getComputedStyle(s).color; s.remove(); return c; })]"
                " })()")
            rgb = [tuple(int(v) for v in re.findall(r"\d+", c)[:3]) for c in colours]
            if (sum(rgb[0]) < 384) != (scheme == "dark"):
                raise Failure("the %s scheme has the background %s" % (scheme, colours[0]))
            for n, colour in enumerate(rgb[1:]):
                if contrast(colour, rgb[0]) < 3:
                    raise Failure("colour %d (%s) reads badly on the %s scheme (%s)"
                                  % (n, colours[n + 1], scheme, colours[0]))
        finally:
            page.close()


browser.close()
finish()
