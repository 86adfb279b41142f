#!/usr/bin/python3
"""Draws the page's screenshots from the real page in headless Chromium: a battle on a phone held
upright (390 x 844) and sideways (844 x 390) and on a desktop (1280 x 800), and the end panel of
a game left on a desktop, each on a dark and on a light scheme, as page-*.png into
build/screens/, or with --docs into docs/screens/, the committed ones. Needs Debian's python3
with python3-websocket, and chromium.

    tests/web/capture_page.py [--docs] [PAGE] [PROJECT]
"""

import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
from browser import Browser  # noqa: E402
from tmuxgame import SEEDS  # noqa: E402

arguments = sys.argv[1:]
into_docs = "--docs" in arguments
if into_docs:
    arguments.remove("--docs")
project = os.path.abspath(arguments[1]) if len(arguments) > 1 else os.path.abspath(
    os.path.join(here, "../.."))
page_path = arguments[0] if arguments else os.path.join(project, "build/web/dungeon.html")
url = "file://%s?seed=%d" % (os.path.abspath(page_path), SEEDS["battle"])
out = os.path.join(project, "docs" if into_docs else "build", "screens")
os.makedirs(out, exist_ok=True)

SIZES = [("phone", 390, 844, True), ("phone-sideways", 844, 390, True),
         ("desktop", 1280, 800, False)]


def choosing_attacker(page):
    return "Who is going to attack?" in page.text() and page.evaluate("dungeon.keys().length > 1")


browser = Browser()
try:
    for scheme in ("dark", "light"):
        for name, width, height, mobile in SIZES:
            page = browser.page(url, width=width, height=height, scheme=scheme, mobile=mobile)
            try:
                page.wait_for(lambda: choosing_attacker(page), timeout=30, what="the battle")
                path = os.path.join(out, "page-%s-%s.png" % (name, scheme))
                page.screenshot(path)
                print(path)
                if name == "desktop":
                    page.send("q")
                    page.wait_for(lambda: "Leave the game?" in page.text(), what="the question")
                    page.send("y")
                    page.wait_for(lambda: page.evaluate("dungeon.ended"), what="the end")
                    path = os.path.join(out, "page-end-%s.png" % scheme)
                    page.screenshot(path)
                    print(path)
            finally:
                page.close()
finally:
    browser.close()
