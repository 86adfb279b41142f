#!/usr/bin/python3
"""Draws the page's screenshots from the real page in headless Chromium, each on a dark and on a
light scheme: a battle on a phone held upright (390 x 844) and
sideways (844 x 390) and on a desktop (1280 x 800); a question on a phone upright, its words in
reading size beside the answer buttons; the end panel of a game left on a desktop, with the
player's games under it; and a game watched from its link on a phone upright, four times as
fast: page-*.png into build/screens/, or with --docs into docs/screens/, the committed ones.
Needs Debian's python3 with python3-websocket, and chromium.

    tests/web/capture_page.py [--docs] [PAGE] [PROJECT]
"""

import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
from browser import Browser  # noqa: E402
from tmuxgame import SEEDS, asking, bar_position, play_until  # noqa: E402

arguments = sys.argv[1:]
into_docs = "--docs" in arguments
if into_docs:
    arguments.remove("--docs")
project = os.path.abspath(arguments[1]) if len(arguments) > 1 else os.path.abspath(
    os.path.join(here, "../.."))
page_path = arguments[0] if arguments else os.path.join(project, "build/web/dungeon.html")
address = "file://" + os.path.abspath(page_path)
url = "%s?seed=%d" % (address, SEEDS["battle"])
out = os.path.join(project, "docs" if into_docs else "build", "screens")
os.makedirs(out, exist_ok=True)

SIZES = [("phone", 390, 844, True), ("phone-sideways", 844, 390, True),
         ("desktop", 1280, 800, False)]
PHONE = dict(width=390, height=844, mobile=True)


def choosing_attacker(page):
    return "Who is going to attack?" in page.text() and page.evaluate("dungeon.keys().length > 1")


def shoot(page, name):
    path = os.path.join(out, "page-%s.png" % name)
    page.screenshot(path)
    print(path)


def leave(page):
    page.send("q")
    page.wait_for(lambda: "Leave the game?" in page.text(), what="the question to leave")
    page.send("y")
    page.wait_for(lambda: page.evaluate("dungeon.ended"), what="the end")


def played_games(browser):
    """Two games of the walk's seed left at its first steps, for the end panel's table; the
    link of the second."""
    link = None
    for step in (3, 5):
        page = browser.page("%s?seed=%d" % (address, SEEDS["walk"]), width=1280, height=800)
        try:
            page.wait_for_screen(lambda rows: (bar_position(rows) or 0) >= step, what="the step")
            leave(page)
            link = address + "#game=" + page.evaluate("dungeon.gameCode")
        finally:
            page.close()
    return link


browser = Browser()
try:
    watched = played_games(browser)
    for scheme in ("dark", "light"):
        for name, width, height, mobile in SIZES:
            page = browser.page(url, width=width, height=height, scheme=scheme, mobile=mobile)
            try:
                page.wait_for(lambda: choosing_attacker(page), timeout=30, what="the battle")
                shoot(page, "%s-%s" % (name, scheme))
                if name == "desktop":
                    leave(page)
                    shoot(page, "end-%s" % scheme)
            finally:
                page.close()
        page = browser.page("%s?seed=%d" % (address, SEEDS["prompt"]), scheme=scheme, **PHONE)
        try:
            play_until(page, asking, timeout=30)
            page.wait_for(lambda: page.evaluate("document.getElementById('words').innerText"),
                          what="the question's words")
            shoot(page, "phone-question-%s" % scheme)
        finally:
            page.close()
        page = browser.page(watched, scheme=scheme, **PHONE)
        try:
            page.send("f")
            page.wait_for(lambda: page.evaluate(
                "document.querySelector('#keys button[aria-pressed=\"true\"]') !== null"),
                what="f pressed")
            shoot(page, "phone-watch-%s" % scheme)
        finally:
            page.close()
finally:
    browser.close()
