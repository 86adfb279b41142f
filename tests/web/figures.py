"""The web page's figures, printed (no test: nothing here can fail on a slow machine).

    figures.py PAGE

The page's size raw and gzipped; the time from opening it to its first screen (five loads);
the page's main-thread work while the game waits at a question for 30 s, from Chromium's own
performance metrics; the time from a key to the screen that answers it (40 keys); and how late
the frames of a walk ran, from the game's log.
"""

import gzip
import os
import statistics
import sys
import time

from browser import Browser
from tmuxgame import SEEDS, asking, asks_to_leave, play_until

page_path = sys.argv[1]
url = "file://" + os.path.abspath(page_path)
raw = open(page_path, "rb").read()
print("page: %d bytes (%.0f KB), gzipped %d bytes (%.0f KB)"
      % (len(raw), len(raw) / 1024, len(gzip.compress(raw, 9)), len(gzip.compress(raw, 9)) / 1024))

browser = Browser()
try:
    firsts = []
    for load in range(5):
        page = browser.page("%s?seed=%d" % (url, SEEDS["walk"]))
        firsts.append(page.evaluate("dungeon.firstScreenMs"))
        page.close()
    print("opening to first screen: median %.0f ms (five loads: %s)"
          % (statistics.median(firsts), ", ".join("%.0f" % f for f in firsts)))

    def work_in_30_s(page, game=True):
        wakes = page.evaluate("dungeon.wakes") if game else 0
        before = page.metrics()
        time.sleep(30)
        after = page.metrics()
        woke = ("the game woke %d times, " % (page.evaluate("dungeon.wakes") - wakes)) if game \
            else ""
        return woke + ", ".join("%s %.1f ms" % (name, 1000 * (after[name] - before[name]))
                         for name in ("TaskDuration", "ScriptDuration", "LayoutDuration",
                                      "RecalcStyleDuration"))

    blank = browser.page("data:text/html,<p>A page with no script.</p>", game=False)
    print("a page with no script, 30 s: %s" % work_in_30_s(blank, game=False))
    blank.close()
    page = browser.page("%s?seed=%d" % (url, SEEDS["prompt"]))
    play_until(page, asking, timeout=60)
    # The frame after the question's is the last before the game sleeps.
    time.sleep(1)
    print("the game waiting 30 s at a question: %s" % work_in_30_s(page))

    rows = page.screen()
    for key in range(20):
        page.send("q")
        rows = page.wait_for(lambda: asks_to_leave(page.screen()) and page.screen())
        page.send("n")
        rows = page.wait_for(lambda: not asks_to_leave(page.screen()) and page.screen())
    page.wait_for(lambda: len(page.evaluate("dungeon.keyToScreenMs")) >= 40)
    for what, name in (("the rows changed", "keyToRowsMs"),
                       ("the next animation frame after them", "keyToScreenMs")):
        times = page.evaluate("dungeon." + name)
        print("key to %s, %d keys: median %.1f ms, worst %.1f ms"
              % (what, len(times), statistics.median(times), max(times)))
    page.close()

    # The frame loop's own figure, from the log: a bare walk for 7 s, then q and y.
    page = browser.page("%s?seed=%d" % (url, SEEDS["walk"]))
    time.sleep(7)
    page.send("q")
    page.wait_for(lambda: asks_to_leave(page.screen()))
    page.send("y")
    page.wait_for(lambda: page.evaluate("dungeon.ended"))
    print("the walk's frames: " + [line for line in page.evaluate("dungeon.log")
                                   if line.startswith("Frames:")][0])
    page.close()
finally:
    browser.close()
