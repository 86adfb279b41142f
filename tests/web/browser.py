"""Headless Chromium driven through the DevTools protocol, for the page's tests and figures.

A Browser starts /usr/bin/chromium with a profile of its own; each Page is a tab of a given
size. Every wait polls the page with a timeout; nothing sleeps for a fixed time.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

import websocket

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
# The e2e scripts' failure and the seeds a case played, so their cases count it and name them;
# the wait longer than which the game holds its screen (the same loop runs in the page).
from tmuxgame import SETTLED_SECONDS, Failure, seeds_played  # noqa: E402

CHROMIUM = os.environ.get("CHROMIUM", "/usr/bin/chromium")

# Keys by the name the tests use: the key event's key, its code and its text.
KEYS = {"Space": (" ", "Space", " "), "Escape": ("Escape", "Escape", ""),
        "Enter": ("Enter", "Enter", "\r"), "Tab": ("Tab", "Tab", "")}
# Virtual key codes of the keys that need one.
KEY_CODES = {"Escape": 27, "Enter": 13, "Tab": 9}


def wait_change(game, rows, timeout=3):
    """The screen once the game holds one other than `rows` (game.wait_for_screen), or None
    after `timeout` s."""
    try:
        return game.wait_for_screen(lambda now: now != rows, timeout, "a change")
    except Failure:
        return None


class Browser:
    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="dungeon-chromium-")
        self.downloads = os.path.join(self.profile, "downloads")
        os.mkdir(self.downloads)
        args = [CHROMIUM, "--headless", "--disable-gpu", "--no-first-run",
                "--no-default-browser-check", "--remote-debugging-port=0",
                "--user-data-dir=" + self.profile, "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.stderr = open(os.path.join(self.profile, "chromium.log"), "w")
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=self.stderr)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while not os.path.exists(port_file) or len(open(port_file).read().split("\n")) < 2:
            if time.time() > deadline or self.process.poll() is not None:
                self.close()
                raise Failure("chromium did not start (see %s)" % self.stderr.name)
            time.sleep(0.05)
        port, path = open(port_file).read().split("\n")[:2]
        self.socket = websocket.create_connection("ws://127.0.0.1:%s%s" % (port, path),
                                                  timeout=60)
        self.next_id = 0
        self.events = []
        self.call("Browser.setDownloadBehavior", behavior="allowAndName", downloadPath=self.downloads,
                  eventsEnabled=True)

    def call(self, method, session=None, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self.socket.send(json.dumps(message))
        while True:
            reply = json.loads(self.socket.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise Failure("%s: %s" % (method, reply["error"].get("message")))
                return reply.get("result", {})
            if "method" in reply:
                self.events.append(reply)

    def event(self, method, predicate=lambda params: True, timeout=30):
        """The first event of that name whose params satisfy the predicate, waiting for it."""
        deadline = time.time() + timeout
        while True:
            for e in self.events:
                if e["method"] == method and predicate(e["params"]):
                    self.events.remove(e)
                    return e["params"]
            if time.time() > deadline:
                raise Failure("no %s within %d s" % (method, timeout))
            self.socket.settimeout(max(0.05, deadline - time.time()))
            try:
                reply = json.loads(self.socket.recv())
            except websocket.WebSocketTimeoutException:
                continue
            finally:
                self.socket.settimeout(60)
            if "method" in reply:
                self.events.append(reply)

    def page(self, url, width=1000, height=1000, scheme="dark", game=True, mobile=False):
        """A tab; mobile: a phone's (its viewport, a touch screen)."""
        return Page(self, url, width, height, scheme, game, mobile)

    def console_problems(self):
        """What the pages wrote to the console as errors, and the exceptions they left uncaught."""
        problems = []
        for e in self.events:
            params = e["params"]
            if e["method"] == "Runtime.exceptionThrown":
                details = params["exceptionDetails"]
                problems.append(details.get("exception", {}).get("description") or
                                details.get("text"))
            elif e["method"] == "Runtime.consoleAPICalled" and params["type"] in ("error",
                                                                                   "assert"):
                problems.append(" ".join(str(a.get("value", a.get("description")))
                                         for a in params["args"]))
            elif e["method"] == "Log.entryAdded" and params["entry"]["level"] == "error" and \
                    params["entry"].get("source") == "javascript":
                problems.append(params["entry"]["text"])
        return problems

    def close(self):
        try:
            if getattr(self, "socket", None):
                self.call("Browser.close")
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.stderr.close()
        shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    """A tab of the page at a size in CSS pixels, with the colour scheme it prefers."""

    def __init__(self, browser, url, width, height, scheme, game, mobile=False):
        self.browser = browser
        self.mobile = mobile
        target = browser.call("Target.createTarget", url="about:blank")["targetId"]
        self.target = target
        self.session = browser.call("Target.attachToTarget", targetId=target,
                                    flatten=True)["sessionId"]
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Log.enable")
        if mobile:
            self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.call("Page.bringToFront")
        self.resize(width, height)
        self.call("Emulation.setEmulatedMedia",
                  features=[{"name": "prefers-color-scheme", "value": scheme}])
        self.call("Page.navigate", url=url)
        if game:
            self.wait_for(lambda: self.evaluate("window.dungeon && dungeon.firstScreenMs !== null"),
                          what="the first screen")
            # The seed the page plays, also where the address gives none (a failing case names it).
            seeds_played.append(self.evaluate("dungeon.seed"))

    def call(self, method, **params):
        return self.browser.call(method, session=self.session, **params)

    def resize(self, width, height):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=2 if self.mobile else 1, mobile=self.mobile,
                  screenOrientation={"type": "portraitPrimary" if height >= width else
                                     "landscapePrimary", "angle": 0 if height >= width else 90})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise Failure("%s: %s" % (expression, result["exceptionDetails"].get("text")))
        return result["result"].get("value")

    def wait_for(self, predicate, timeout=20, what="it"):
        deadline = time.time() + timeout
        while True:
            value = predicate()
            if value:
                return value
            if time.time() > deadline:
                raise Failure("timed out waiting for %s; the screen:\n%s" % (what, self.text()))
            time.sleep(0.02)

    # The screen as a player sees it: rows of text, trailing spaces removed.
    def text(self):
        return self.evaluate("dungeon.text()")

    def screen(self):
        return self.text().split("\n")[:-1]

    def snapshot(self):
        """(rows, key buttons, frames run, ms of the wait the game is in), read in one go: the
        page's script draws a whole frame at a time, so a read never sees half of one."""
        text, keys, frames, waiting = self.evaluate(
            "[dungeon.text(), dungeon.keys(), dungeon.framesRun(), dungeon.waitingMs]")
        return text.split("\n")[:-1], keys, frames, waiting

    def wait_for_screen(self, predicate, timeout=20, what="the screen", rows=None):
        """The first screen predicate(rows) holds on, once the game holds it with its key
        buttons: the game is in a wait longer than two frames (which follows only a frame that
        changed nothing), or it ran a whole frame since the same screen and buttons were read.
        rows(snapshot) gives the rows predicate sees (Taps: the unfolded grid)."""
        rows = rows or (lambda shot: shot[0])
        deadline = time.time() + timeout
        held = None
        while True:
            shot = self.snapshot()
            if not predicate(rows(shot)):
                held = None
            elif shot[3] > SETTLED_SECONDS * 1000 or (held is not None and held[:2] == shot[:2]
                                            and shot[2] > held[2]):
                self.held = shot
                return rows(shot)
            elif held is None or held[:2] != shot[:2]:
                held = shot
            if time.time() > deadline:
                raise Failure("timed out waiting for %s; the screen:\n%s" % (what, self.text()))
            time.sleep(0.02)

    def settled_screen(self, timeout=20):
        return self.wait_for_screen(lambda rows: True, timeout, "a screen the game holds")

    def held_text_and_frames(self):
        """The text and frame count of the screen the last wait_for_screen gave."""
        return "\n".join(self.held[0]) + "\n", self.held[2]

    def send(self, key):
        name, code, text = KEYS.get(key, (key, "Key" + key.upper() if key.isalpha() else
                                          "Digit" + key, key))
        down = {"type": "keyDown", "key": name, "code": code}
        if text:
            down["text"] = text
        if name in KEY_CODES:
            down["windowsVirtualKeyCode"] = KEY_CODES[name]
        self.call("Input.dispatchKeyEvent", **down)
        self.call("Input.dispatchKeyEvent", type="keyUp", key=name, code=code)

    def tap(self, x, y):
        """A finger's tap at (x, y), in CSS pixels."""
        self.call("Input.dispatchTouchEvent", type="touchStart",
                  touchPoints=[{"x": x, "y": y, "radiusX": 4, "radiusY": 4}])
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def tap_element(self, selector):
        """Taps the middle of the element; False when there is none."""
        box = self.evaluate("(() => { const e = document.querySelector(%s); if (!e) return null;"
                            " const r = e.getBoundingClientRect();"
                            " return [r.left + r.width / 2, r.top + r.height / 2]; })()"
                            % json.dumps(selector))
        if box is None:
            return False
        self.tap(*box)
        return True

    def screenshot(self, path):
        import base64
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def wait_change(self, rows, timeout=3):
        return wait_change(self, rows, timeout)

    def spoken(self):
        """What the accessibility tree's polite live regions hold, one string per region."""
        nodes = self.call("Accessibility.getFullAXTree")["nodes"]
        by_id = {n["nodeId"]: n for n in nodes}

        def texts(node):
            own = [node["name"]["value"]] if node.get("role", {}).get("value") == "StaticText" \
                and node.get("name") else []
            return own + [t for child in node.get("childIds", []) if child in by_id
                          for t in texts(by_id[child])]

        regions = []
        for node in nodes:
            props = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
            if props.get("live") == "polite" and props.get("atomic") is not None:
                regions.append("\n".join(texts(node)))
        return regions

    def download(self, selector):
        """Clicks the link and gives the file it downloaded."""
        self.evaluate("document.querySelector(%s).click()" % json.dumps(selector))
        done = self.browser.event("Browser.downloadProgress",
                                  lambda p: p.get("state") in ("completed", "canceled"))
        if done["state"] != "completed":
            raise Failure("the download was cancelled")
        begun = [e for e in self.browser.events if e["method"] == "Browser.downloadWillBegin"]
        name = begun[-1]["params"]["suggestedFilename"] if begun else None
        path = os.path.join(self.browser.downloads, done["guid"])
        return path, name

    def metrics(self):
        self.call("Performance.enable")
        return {m["name"]: m["value"] for m in self.call("Performance.getMetrics")["metrics"]}

    def close(self):
        self.browser.call("Target.closeTarget", targetId=self.target)
