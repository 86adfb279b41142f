"""The game as a web page, played in headless Chromium from file://: the walk, leaving asks
first, a seeded game played by taps alone on a phone upright and sideways (the screen and its
key buttons fit) to its end screen and end panel, whose log replays natively and whose screens
are the memory display's, the page's own keys and the end's, the live region, a short window
folding rows, the colours on a dark and on a light scheme, and a console left clean.

    test_browser.py PAGE PROJECT DUNGEON_REPLAY MEMORY_SCREENS
"""

import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import time
import urllib.parse
import zlib

from browser import Browser, Failure, wait_change
from tmuxgame import (ROWS_SHOWN_AT_24, SEEDS, asking, asks_to_leave, bar_position, case, ended,
                      finish, health, hint, in_battle, play_until, player_key, unfold)

# The names of the keys the tests press, as the key buttons' codes.
KEY_CODES = {"Space": 32, "Escape": 27, "Enter": 13}

page_path, project, replay_tool, screens_tool = sys.argv[1:5]
url = "file://" + os.path.abspath(page_path)

browser = Browser()
# Screenshots to look at (the end panel's sharing, the watch's end).
shots = tempfile.mkdtemp(prefix="dungeon-web-shots-")
print("     screenshots in %s" % shots, flush=True)


def game_page(seed, **size):
    return browser.page("%s?seed=%d" % (url, seed), **size)


def walk_shown(rows):
    return bar_position(rows) is not None and bool(health(rows))


def words(text):
    return " ".join(text.split())


def hint_row(rows):
    return rows[40] if len(rows) > 40 else ""


def answer_label(rows, key):
    """The words the screen gives the answer of key 1 or 2 ("1) Jump"), as its button says
    them ("1 Jump")."""
    row = rows[30] if key == "1" else rows[40]
    m = re.search(r"%s\) (.+?)(?:  |$)" % key, row.strip())
    return "%s %s" % (key, m.group(1)) if m else None


def spoken_line(page):
    """The live region's lines, each as the accessibility tree has it (spaces collapsed); the
    page's other live region, its status bar, aside."""
    regions = [r for r in page.spoken() if "download its log so far" not in r]
    return regions[-1].split("\n") if regions else []


@case("from file:// the page shows the walk, the key hint, and says the hint")
def _():
    page = game_page(SEEDS["walk"])
    try:
        rows = page.wait_for_screen(walk_shown, what="the walk")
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
        page.wait_for_screen(walk_shown, what="the walk")
        page.send("q")
        asked = page.wait_for_screen(asks_to_leave, what="the question to leave")
        page.wait_for(lambda: spoken_line(page) == [words("Leave the game?  y yes  n no")],
                      what="the question spoken")
        frames = page.evaluate("dungeon.framesRun()")
        if page.wait_change(asked, timeout=2) is not None or \
                page.evaluate("dungeon.framesRun()") != frames:
            raise Failure("the game went on under the question:\n" + page.text())
        page.send("n")
        back = page.wait_for_screen(lambda r: hint(r) == "", what="the walk back")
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


class Taps:
    """The page played with a finger: a key is a tap on its key button, and the screen is the
    whole grid also when the window folds it to 24 rows."""

    def __init__(self, page):
        self.page = page

    @staticmethod
    def grid(shot):
        rows = shot[0]
        return unfold(rows, ROWS_SHOWN_AT_24) if len(rows) == 24 else rows

    def wait_for_screen(self, predicate, timeout=20, what="the screen"):
        return self.page.wait_for_screen(predicate, timeout, what, rows=self.grid)

    def settled_screen(self):
        return self.wait_for_screen(lambda rows: True, what="a screen the game holds")

    def send(self, key):
        # The screen the key answers: the last one the game was seen to hold.
        rows = self.grid(self.page.held)
        if key in ("1", "2") and asking(rows):
            # An answer is tapped by its words.
            self.tap_by_words(answer_label(rows, key))
            return
        code = KEY_CODES.get(key, ord(key[0]))
        if not self.page.tap_element('#keys button[data-key="%d"]' % code):
            raise Failure("no key button for %s among %s" % (key, self.page.evaluate(
                "dungeon.keys()")))

    def tap_by_words(self, label):
        at = self.page.evaluate("dungeon.keys().indexOf(%s)" % json.dumps(label))
        if at < 0 or not self.page.tap_element("#keys button:nth-child(%d)" % (at + 1)):
            raise Failure("no key button %r among %s" % (label, self.page.evaluate(
                "dungeon.keys()")))

    def wait_change(self, rows, timeout=3):
        return wait_change(self, rows, timeout)


def fit(page, where):
    """The screen's font and what shows of it, the key buttons' sizes, and whether anything
    scrolls, measured; a Failure when the page does not fit the phone."""
    m = page.evaluate("""(() => {
        const rows = Array.from(document.querySelectorAll('#screen .row'),
                                r => r.getBoundingClientRect());
        const keys = Array.from(document.querySelectorAll('#keys button'),
                                b => b.getBoundingClientRect());
        const cell = document.getElementById('probe').getBoundingClientRect();
        const root = document.documentElement;
        const words = document.getElementById('words');
        const font = e => parseFloat(getComputedStyle(e).fontSize);
        return {font: dungeon.fontPx,
                words: getComputedStyle(words).display === 'none' ? null : font(words),
                wordsText: words.innerText.trim(),
                keyFont: Math.min(...Array.from(document.querySelectorAll('#keys button'), font)),
                cellHeight: cell.height, rows: rows.length,
                left: Math.min(...rows.map(r => r.left)), right: Math.max(...rows.map(r => r.right)),
                widest: Math.max(...rows.map(r => r.width)), columns: 80 * cell.width / 10,
                bottom: Math.max(...rows.map(r => r.bottom)),
                keys: keys.map(k => [k.width, k.height, k.right, k.bottom]),
                width: innerWidth, height: innerHeight,
                scrollWidth: root.scrollWidth, scrollHeight: root.scrollHeight};
    })()""")
    print("     %s: font %.2f px (cells %.1f px tall), %d rows, 80 columns %.0f px wide in %d x %d; "
          "key buttons %s, their words %.0f px; the words beside them %s; page %d x %d"
          % (where, m["font"], m["cellHeight"], m["rows"], m["columns"], m["width"], m["height"],
             ", ".join("%.0f x %.0f" % (w, h) for w, h, _, _ in m["keys"]), m["keyFont"],
             "not shown" if m["words"] is None else "%.0f px" % m["words"], m["scrollWidth"],
             m["scrollHeight"]), flush=True)
    if m["scrollWidth"] > m["width"] or m["scrollHeight"] > m["height"]:
        raise Failure("%s the page scrolls: %s" % (where, m))
    if m["left"] < 0 or m["right"] > m["width"] or m["bottom"] > m["height"] or \
            m["widest"] + 0.5 < m["columns"]:
        raise Failure("%s the screen does not show whole: %s" % (where, m))
    if not m["keys"] or any(w < 44 or h < 44 or right > m["width"] or bottom > m["height"]
                            for w, h, right, bottom in m["keys"]):
        raise Failure("%s the key buttons are too small or out of reach: %s" % (where, m["keys"]))
    return m


def end_panel(page):
    return page.evaluate("document.getElementById('end').hidden ? '' :"
                         " document.getElementById('end').innerText")


def check_end_panel(page):
    """The end panel states the facts of the log's last state line, and nothing the keys no
    longer obey stays on the page."""
    said = words(end_panel(page))
    state = [line for line in page.evaluate("dungeon.log") if line.startswith("State end ")][-1]
    how, step, gold, hp = re.fullmatch(r"State end (\w+) step (\d+) gold (-?\d+) health (.*)",
                                       state).groups()
    title = {"won": "You won!", "lost": "The party fell.", "quit": "You left the game."}[how]
    facts = "%s Step %s of 60, %s gold, seed %d. %s" % (
        title, step, gold, page.evaluate("dungeon.seed"),
        " ".join("%s: %s health" % (name, value) for name, value in
                 zip(["Paladin", "Cleric", "Wizard", "Rogue"], hp.split())))
    if not said.startswith(facts + " New game Play this dungeon yourself Download the log"):
        raise Failure("the end panel says %r, the log %r" % (said, state))
    stale = page.evaluate("[dungeon.keys(), document.getElementById('screen').hidden]")
    if stale != [[], True]:
        raise Failure("left on the page after the end: %s" % stale)
    return how


def state_lines(log):
    return [line for line in log if line.startswith("State ")]


def watch_link(link, played_log):
    """The code of a game played in the page, as a link to the page, opened in a fresh page: the
    same game watched to the same state lines (f four times as fast, the space bar holding it),
    then the same code played again by dungeon-replay."""
    code = link.split("#game=", 1)[1]
    replay = subprocess.run([replay_tool, "--data", project, code], capture_output=True,
                            text=True, timeout=120)
    if replay.returncode != 0 or "the replay matches" not in replay.stdout:
        raise Failure("dungeon-replay on the page's code said %d:\n%s%s"
                      % (replay.returncode, replay.stdout, replay.stderr))
    before = len(browser.events)
    page = browser.page(link)
    try:
        said, above = page.evaluate("(() => { const line = document.getElementById('watching');"
                                    " return [line.textContent, line.getBoundingClientRect().bottom"
                                    " <= document.getElementById('screen').getBoundingClientRect()"
                                    ".top]; })()")
        if not said.startswith("A replay of game %d" % SEEDS["whole games"]) or not above:
            raise Failure("the watched page says %r, above the screen: %s" % (said, above))
        # The corner and the buttons name the watcher's keys, each showing whether it is on.
        page.wait_for_screen(lambda rows: hint_row(rows).endswith("space pause  f fast"),
                             what="the watcher's keys in the corner")

        def pressed():
            return page.evaluate("Array.from(document.querySelectorAll('#keys button'),"
                                 " b => b.textContent + ' ' + b.getAttribute('aria-pressed'))")
        if pressed() != ["space pause false", "f fast false"]:
            raise Failure("the watcher's buttons: %s" % pressed())
        page.send("Space")
        held = page.wait_for(lambda: "Paused" in page.evaluate(
            "document.getElementById('watching').textContent") and page.evaluate(
            "dungeon.framesRun()"), what="the replay paused")
        if pressed() != ["space pause true", "f fast false"]:
            raise Failure("paused, the watcher's buttons: %s" % pressed())
        if page.wait_change(page.screen(), timeout=1) is not None or \
                page.evaluate("dungeon.framesRun()") != held:
            raise Failure("the replay went on while paused")
        page.send("Space")
        page.send("f")
        page.wait_for(lambda: "Four times" in page.evaluate(
            "document.getElementById('watching').textContent"), what="f to run faster")
        if pressed() != ["space pause false", "f fast true"]:
            raise Failure("four times as fast, the watcher's buttons: %s" % pressed())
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
            raise Failure("'Play this dungeon yourself' leads to %r" % again)
    finally:
        page.close()


@case("a seeded game played by taps alone on a phone upright, the answers tapped by their words, "
      "and held sideways for a while: the screen and the key buttons fit, the question's words "
      "read at 16 px or more, the end panel says what the log's last state line says, its log "
      "replays natively and its screens are the memory display's")
def _():
    page = browser.page("%s?seed=%d" % (url, SEEDS["whole games"]), width=390, height=844,
                        mobile=True)
    phone = Taps(page)
    try:
        captured = {}
        question = {}

        def capture(rows):
            # Screens that wait for a key, upright, with the frame count they were read at.
            text, frames = page.held_text_and_frames()
            if player_key(rows, "2") and len(captured) < 8 and text.count("\n") == 41:
                captured[frames] = text
            # The first question upright: its words in reading size beside the buttons.
            if asking(rows) and not question and text.count("\n") == 41:
                page.wait_for(lambda: page.evaluate("document.getElementById('words').innerText"),
                              what="the question's words")
                question.update(fit(page, "390 x 844 at a question"))
                if question["words"] < 16 or question["keyFont"] < 16 or \
                        question["wordsText"] != words(rows[2] + " " + rows[3]):
                    raise Failure("upright, the question reads %r at %s px, its buttons %s px"
                                  % (question["wordsText"], question["words"],
                                     question["keyFont"]))

        page.wait_for_screen(walk_shown, what="the walk")
        if not page.held[1]:
            raise Failure("the walk without a key button")
        viewport = page.evaluate("document.querySelector('meta[name=viewport]').content")
        if "user-scalable" in viewport or "maximum-scale" in viewport:
            raise Failure("the page blocks pinch zoom: %r" % viewport)
        upright = fit(page, "390 x 844")
        if upright["rows"] != 41:
            raise Failure("upright, the whole screen is not shown: %d rows" % upright["rows"])
        play_until(phone, lambda r: ended(r) or (bar_position(r) or 0) >= 12, timeout=120,
                   answer="2", on_screen=capture)
        page.resize(844, 390)
        page.wait_for_screen(lambda r: len(r) == 24, what="the screen folded sideways")
        sideways = fit(page, "844 x 390")
        if sideways["font"] < 12:
            raise Failure("sideways, characters of %.2f px" % sideways["font"])
        play_until(phone, lambda r: ended(r) or (bar_position(r) or 0) >= 14, timeout=120,
                   answer="2", on_screen=capture)
        page.resize(390, 844)
        page.wait_for_screen(lambda rows: len(rows) == 41, what="the whole screen upright again")
        play_until(phone, ended, timeout=240, answer="2", on_screen=capture)
        if not question:
            raise Failure("no question came upright")
        phone.send("Space")
        page.wait_for(lambda: page.evaluate("dungeon.ended"), what="the game to end")
        if check_end_panel(page) != "lost":
            raise Failure("this game is lost, the end panel says %r" % end_panel(page))
        # Opened from a file, the page offers the code, and no link that opens only here; the
        # clipboard is written only when asked.
        shared = page.evaluate("""[document.getElementById('game-code').value,
            !!document.getElementById('game-link'), document.getElementById('copy-code').textContent,
            document.getElementById('share-note').textContent]""")
        if not shared[0] or shared[1] or shared[2] != "Copy the code" or \
                "opened from a file" not in shared[3]:
            raise Failure("the end panel shares %r" % shared)
        page.screenshot(os.path.join(shots, "end-panel-from-file.png"))
        page_link = url + "#game=" + shared[0]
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


def leave_at_step(step):
    """A game of the walk's seed left (q, then y) once the party stands at `step`: its page,
    ended, and its row as the games table shows it, from its log's last state line."""
    page = game_page(SEEDS["walk"])
    page.wait_for_screen(lambda rows: (bar_position(rows) or 0) >= step, what="step %d" % step)
    page.send("q")
    page.wait_for_screen(asks_to_leave, what="the question to leave")
    page.send("y")
    page.wait_for(lambda: page.evaluate("dungeon.ended"), what="the game to end")
    state = [line for line in page.evaluate("dungeon.log") if line.startswith("State end ")][-1]
    step, gold = re.fullmatch(r"State end quit step (\d+) gold (-?\d+) health .*", state).groups()
    return page, (int(step), int(gold), "%d left %s %s" % (SEEDS["walk"], step, gold))


def games_shown(page, where):
    """The rows of a games table as "seed end step gold", in their order."""
    return page.evaluate("Array.from(document.querySelectorAll('%s tbody'), body => Array.from("
                         "body.rows[0].cells).slice(1).map(c => c.textContent).join(' '))" % where)


@case("the player's games are kept in the browser and shown under the end panel and behind "
      "\"Your games\", the best first, then the newest; a record the page cannot read is set "
      "aside with one sentence; the list clears")
def _():
    unreadable = '{"version": 99, "games": "many"}'
    page, _ = leave_at_step(1)
    # The record the next game's end finds.
    page.evaluate("localStorage.setItem('dungeon.games', %s), 1" % json.dumps(unreadable))
    page.close()
    played = []
    for step in (3, 2, 1):
        page, game = leave_at_step(step)
        played.insert(0, game)
        if step == 3:
            said = page.evaluate("document.getElementById('end-games').innerText")
            aside = page.evaluate("localStorage.getItem('dungeon.games.setAside')")
            if said.count("could not be read, so it was set aside") != 1 or aside != unreadable:
                raise Failure("after an unreadable record the end panel says %r, set aside %r"
                              % (said, aside))
        if step != 1:
            page.close()
    try:
        # The best (the most steps, then the most gold; the newest of equals) first, then the
        # others, newest first.
        best = max(played, key=lambda game: game[:2])
        expected = [best[2]] + [game[2] for game in played if game is not best]
        if games_shown(page, "#end-games") != expected:
            raise Failure("the games under the end panel: %s, not %s"
                          % (games_shown(page, "#end-games"), expected))
        links = page.evaluate("Array.from(document.querySelector('#end-games tbody')"
                              ".querySelectorAll('a'), a => a.textContent + ' ' + a.href)")
        if len(links) != 2 or not re.fullmatch(r"watch file://.*#game=[A-Za-z0-9_-]+", links[0]) \
                or not links[1].endswith("play this dungeon file://%s?seed=%d"
                                         % (os.path.abspath(page_path), SEEDS["walk"])):
            raise Failure("the best game's links: %s" % links)
        page.evaluate("document.getElementById('games-open').click(), 1")
        if games_shown(page, "#games") != expected or \
                not page.evaluate("document.getElementById('games').open"):
            raise Failure("\"Your games\" shows %s" % games_shown(page, "#games"))
        page.evaluate("document.getElementById('games-clear').click(), 1")
        if games_shown(page, "#games") or page.evaluate("localStorage.getItem('dungeon.games')"):
            raise Failure("cleared, the list still shows %s" % games_shown(page, "#games"))
    finally:
        page.evaluate("localStorage.clear()")
        page.close()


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


# A game's code as tools/README-replay.md writes it down, read and written here on its own, so
# that the test can make the codes a hand (or a closed terminal) makes.
ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"
COMMON_KEYS = [32, ord("1"), ord("2"), ord("3"), ord("4"), ord("y"), ord("n")]


def code_fields(code):
    """(format, rules, seed, digest bytes, [(frame, key)], ending) of a code."""
    bits = "".join(format(ALPHABET.index(ch), "06b") for ch in code)
    data = bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits) - 7, 8))[:-4]
    at = 0

    def number():
        nonlocal at
        value, shift = 0, 0
        while True:
            byte = data[at]
            at += 1
            value |= (byte & 0x7f) << shift
            shift += 7
            if byte < 0x80:
                return value

    form, rules, seed = number(), number(), number()
    digest = data[at:at + 4]
    at += 4
    keys, frame = [], 0
    for _ in range(number()):
        packed = number()
        frame += packed >> 3
        keys.append((frame, number() if packed & 7 == 7 else COMMON_KEYS[packed & 7]))
    return form, rules, seed, digest, keys, number()


def code_of(form, rules, seed, digest, keys, ending):
    def number(value):
        out = bytearray()
        while value >= 0x80:
            out.append(value & 0x7f | 0x80)
            value >>= 7
        return bytes(out + bytes([value]))

    body, last = bytearray([form]) + number(rules) + number(seed) + digest + number(len(keys)), 0
    for frame, key in keys:
        index = COMMON_KEYS.index(key) if key in COMMON_KEYS else 7
        body += number((frame - last) << 3 | index) + (number(key) if index == 7 else b"")
        last = frame
    body += number(ending)
    body += zlib.crc32(bytes(body)).to_bytes(4, "big")
    bits = "".join(format(byte, "08b") for byte in body)
    bits += "0" * (-len(bits) % 6)
    return "".join(ALPHABET[int(bits[i:i + 6], 2)] for i in range(0, len(bits), 6))


def recorded_code_fields():
    """code_fields of the code dungeon-replay gives the recorded won-answers-1."""
    made = subprocess.run([replay_tool, "--code", "--data", project,
                           os.path.join(project, "tests", "replays", "won-answers-1.log")],
                          capture_output=True, text=True, timeout=120)
    return code_fields(made.stdout.strip())


def watching_line(page):
    return page.evaluate("(document.getElementById('watching') || {}).textContent || ''")


@case("a link's code is judged as dungeon-replay judges it: q without its y and keys that stop "
      "at a question stop the watch there and say why; more keys in a frame than the game takes "
      "are refused; a game whose end screen was never left ends there")
def _():
    form, rules, seed, digest, keys, ending = recorded_code_fields()
    first = keys[0][0]
    cases = [
        ("q without its y", [(first, ord("q"))], "the game did not take key 113, the code's key "
         "1, in frame %d" % first, 1),
        ("keys that stop at a question", keys[:1], "the game waits for a key and the code holds "
         "no more", 1),
        ("more keys in a frame than the game takes", [(first, 32)] * 65, "has 65 keys at frame", 2),
        ("the end screen never left", keys[:-1], "won (the end screen still up)", 0),
    ]
    for what, changed, said, status in cases:
        code = code_of(form, rules, seed, digest, changed, ending)
        native = subprocess.run([replay_tool, "--data", project, code], capture_output=True,
                                text=True, timeout=120)
        if native.returncode != status or said not in native.stdout + native.stderr:
            raise Failure("%s: dungeon-replay said %d:\n%s%s" % (what, native.returncode,
                                                                  native.stdout, native.stderr))
        page = browser.page(url + "?seed=abc#game=" + code, game=status != 2)
        try:
            if status == 2:
                page.wait_for(lambda: "does not hold a game" in watching_line(page),
                              what="the refusal")
                if said not in watching_line(page):
                    raise Failure("%s: the page says %r" % (what, watching_line(page)))
                continue
            page.send("f")
            page.wait_for(lambda: page.evaluate("dungeon.ended"), timeout=120,
                          what="%s: the watch's end" % what)
            title = page.evaluate("document.getElementById('end-title').textContent")
            line = watching_line(page)
            if status == 1 and (title != "The replay stopped." or said not in line or
                                said not in end_panel(page).lower()):
                raise Failure("%s: the page ends %r / %r" % (what, title, line))
            if status == 0 and (title != "You won!" or "has ended" not in line):
                raise Failure("%s: the page ends %r / %r" % (what, title, line))
            bar = page.evaluate("document.getElementById('bar').textContent")
            if "which is not a whole number" in bar or "chosen at random" in bar:
                raise Failure("%s: the bar says %r of a link's seed" % (what, bar))
            if what == "q without its y":
                page.screenshot(os.path.join(shots, "watch-stopped.png"))
        finally:
            page.close()


@case("a still screen of a watched game is shown for a few seconds, and the page says how long "
      "the game waited there; its frames stay the game's; a page only watching is left without "
      "a question")
def _():
    form, rules, seed, digest, keys, ending = recorded_code_fields()
    late = 1000000000 - keys[-1][0]
    code = code_of(form, rules, seed, digest, [(frame + late, key) for frame, key in keys], ending)
    page = browser.page(url + "#game=" + code)
    try:
        # About 347 days of frames at a question, shown for 3 s (0.75 s four times as fast).
        page.wait_for(lambda: re.search(r"The game waited [\d.]+ days at this screen",
                                        watching_line(page)), timeout=30, what="the wait said")
        page.send("f")
        page.wait_for(lambda: page.evaluate("dungeon.ended"), timeout=120, what="the end")
        keyed = [line for line in page.evaluate("dungeon.log") if line.startswith("Key ")]
        if keyed[0] != "Key %d at frame %d" % (keys[0][1], keys[0][0] + late):
            raise Failure("the first key came as %r" % keyed[0])
    finally:
        page.close()
    # Only watching, the page lets itself be left without asking: its own listener does not
    # hold a leaving (a playing page's does, as the Enter case below shows with the dialog).
    page = browser.page(url + "#game=" + code)
    try:
        held = page.evaluate("(() => { const leaving = new Event('beforeunload', "
                             "{cancelable: true}); dispatchEvent(leaving); "
                             "return leaving.defaultPrevented; })()")
        if held:
            raise Failure("the watching page asks before it is left")
    finally:
        page.close()


@case("an address's seed with leading zeros is that seed")
def _():
    page = browser.page(url + "?seed=00000000007")
    try:
        bar = page.evaluate("document.getElementById('bar').textContent")
        if page.evaluate("dungeon.seed") != 7 or "not a whole number" in bar:
            raise Failure("seed %r: %r" % (page.evaluate("dungeon.seed"), bar))
    finally:
        page.close()


@case("served over http from a folder whose name a shell would run, the end panel's link opens "
      "the same game and percent-encodes every character a shell treats specially")
def _():
    served = tempfile.mkdtemp(prefix="dungeon-web-served-")
    folder = os.path.join(served, "z'$(id)' (x)")
    os.mkdir(folder)
    with open(page_path, "rb") as f, open(os.path.join(folder, "dungeon.html"), "wb") as out:
        out.write(f.read())
    server = subprocess.Popen([sys.executable, "-u", "-m", "http.server", "--bind", "127.0.0.1",
                               "--directory", served, "0"], stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True)
    try:
        port = int(re.search(r"port (\d+)", server.stdout.readline()).group(1))
        address = "http://127.0.0.1:%d/%s/dungeon.html" % (port, urllib.parse.quote(
            os.path.basename(folder), safe="'$()"))
        page = browser.page(address + "?seed=%d" % SEEDS["walk"])
        try:
            page.wait_for(lambda: walk_shown(page.screen()), what="the walk")
            page.send("q")
            page.wait_for(lambda: asks_to_leave(page.screen()), what="the question to leave")
            page.send("y")
            page.wait_for(lambda: page.evaluate("dungeon.ended"), what="the end panel")
            link = page.evaluate("document.getElementById('game-link').getAttribute('href')")
            code = page.evaluate("document.getElementById('game-code').value")
            if not link.endswith("#game=" + code) or \
                    re.search(r"[^A-Za-z0-9\-._~:/%@#=]", link) or "z%27%24%28id%29%27" not in link:
                raise Failure("the link is %r" % link)
        finally:
            page.close()
        quoted = subprocess.run("%s --data %s %s" % (shlex.quote(replay_tool),
                                                     shlex.quote(project), link),
                                shell=True, capture_output=True, text=True, timeout=120)
        if quoted.returncode != 0 or "left the game" not in quoted.stdout:
            raise Failure("the link unquoted in a shell: %d\n%s%s" % (
                quoted.returncode, quoted.stdout, quoted.stderr))
    finally:
        server.terminate()
        server.wait()


@case("the page's own controls take Enter, Tab reaches them, the log so far downloads, leaving "
      "mid-game asks first; Enter is the game's until the end and then starts a new game; a seed "
      "that is no seed is said")
def _():
    page = browser.page(url + "?seed=12x")
    try:
        said = page.evaluate("document.getElementById('bar').textContent")
        seed = page.evaluate("dungeon.seed")
        if 'seed "12x", which is not a whole number from 0 to 4294967295, so this is game %d ' \
                'instead' % seed not in said:
            raise Failure("the page says %r" % said)
        page.wait_for_screen(walk_shown, what="the walk")
        log_path, _ = page.download("#log-so-far")
        with open(log_path) as f:
            if f.readline().strip() != "Random seed %d" % seed:
                raise Failure("the log so far does not start with the game's seed")
        # Tab goes from control to control; Enter on the heading's fold folds it (remembered),
        # and is no key of the game's.
        reached = []
        for _ in range(6):
            page.send("Tab")
            reached.append(page.evaluate("document.activeElement.id || "
                                         "document.activeElement.textContent"))
        if not {"How to play", "seed", "log-so-far", "q quit"} <= set(reached):
            raise Failure("Tab reached %s" % reached)
        page.evaluate("document.querySelector('#about summary').focus()")
        page.send("Enter")
        page.wait_for(lambda: page.evaluate("[document.getElementById('about').open,"
                                            " localStorage.getItem('dungeon.introFolded')]")
                      == [False, "yes"], timeout=3, what="Enter to fold the heading's words")
        if any(line.startswith("Key 13 ") for line in page.evaluate("dungeon.log")):
            raise Failure("Enter on the fold reached the game")
        # Another fragment mid-game (#top) changes nothing: the page's own listener, which
        # hears it first, does not leave (a listener added now hears it after that one).
        page.evaluate("addEventListener('hashchange', () => { window.leftFor = !!dungeon.leaving; "
                      "}); location.hash = 'top'; 1")
        if page.wait_for(lambda: page.evaluate("window.leftFor !== undefined") and
                         [page.evaluate("window.leftFor")], what="#top heard") != [False]:
            raise Failure("the page leaves for #top")
        # Leaving the page mid-game asks first.
        page.evaluate("setTimeout(() => { location.href = 'about:blank'; }, 0), 1")
        dialog = page.browser.event("Page.javascriptDialogOpening", timeout=10)
        if dialog["type"] != "beforeunload":
            raise Failure("leaving asked %r" % dialog)
        page.call("Page.handleJavaScriptDialog", accept=False)
        page.evaluate("document.getElementById('screen').focus()")
        page.send("Enter")
        page.wait_for(lambda: any(line.startswith("Key 13 ") for line in page.evaluate(
            "dungeon.log")), what="Enter as the game's key")
        page.send("q")
        page.wait_for_screen(asks_to_leave, what="the question to leave")
        page.send("y")
        page.wait_for(lambda: page.evaluate("dungeon.ended"), what="the game to end")
        if check_end_panel(page) != "quit":
            raise Failure("the end panel says %r" % end_panel(page))
        page.send("Enter")
        page.wait_for(lambda: page.evaluate("location.search === '' && window.dungeon &&"
                                            " dungeon.firstScreenMs !== null"),
                      what="a new game")
        if page.evaluate("document.getElementById('about').open"):
            raise Failure("the heading's words did not stay folded")
    finally:
        page.evaluate("localStorage.clear()")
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
        rows = page.wait_for_screen(lambda r: walk_shown(unfold(r, ROWS_SHOWN_AT_24)),
                                    what="the walk in 24 rows")
        if len(rows) != 24 or hint(unfold(rows, ROWS_SHOWN_AT_24)) != "":
            raise Failure("not the folded walk:\n" + "\n".join(rows))
        # Too small even for the smallest font the page chooses: fewer rows than the fewest the
        # game folds to.
        page.resize(1000, 200)

        def size_line():
            return re.fullmatch(r"Please enlarge the window to 80 x 19 \(it is \d+ x 1[0-8]\)\.",
                                page.text().strip())
        page.wait_for(size_line, what="the size line")
        # The page may lay itself out again once for the short window (the size line's figures
        # then change); the game must hold whatever the line says.
        frames = page.evaluate("dungeon.framesRun()")
        time.sleep(2)
        if not size_line() or page.evaluate("dungeon.framesRun()") != frames:
            raise Failure("the game went on in a too small window:\n" + page.text())
        page.resize(1000, height(41))
        page.wait_for_screen(lambda r: walk_shown(r) and len(r) == 41,
                      what="the whole walk again")
    finally:
        page.close()


@case("a too small window (1000 x 200) shows and says the question to leave under its size "
      "line, as the terminal does")
def _():
    page = game_page(SEEDS["walk"], width=1000, height=200)
    question = "Leave the game?  y yes  n no"
    try:
        size = page.wait_for(lambda: re.fullmatch(
            r"Please enlarge the window to 80 x 19 \(it is \d+ x \d+\)\.", page.text().strip())
            and page.text().strip(), what="the size line")
        page.send("q")
        page.wait_for_screen(lambda r: r == [size, question], what="the question under it")
        page.wait_for(lambda: spoken_line(page) == [words(size), words(question)],
                      what="the size line and the question spoken")
        page.send("n")
        page.wait_for_screen(lambda r: r == [size], what="the question gone after n")
        page.wait_for(lambda: spoken_line(page) == [words(size)], what="the size line alone")
        page.send("q")
        page.wait_for_screen(lambda r: r == [size, question], what="the question again")
        page.send("y")
        page.wait_for(lambda: page.evaluate("dungeon.ended"), what="the game to end")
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


@case("the console stayed clean through every page and every end")
def _():
    problems = browser.console_problems()
    if problems:
        raise Failure("the console: %s" % problems)


browser.close()
finish()
