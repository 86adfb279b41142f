"""How soon the page shows its first screen, as a player following a link sees it (printed
figures, no test: nothing here can fail on a slow machine).

    first_screen.py PAGE [PAGE ...] [--loads N] [--rates 1,4,6] [--steps]

Each load starts a new Chromium with a new profile (nothing cached, nothing compiled), opens the
page from file:// in a 390 x 844 phone-sized tab with the CPU slowed by Chromium's throttling
(1x, 4x and 6x; 4x is about a mid-range phone) and reads two times from the moment of opening:
the first screen's rows handed to the page (dungeon.firstScreenMs) and the first contentful
paint. Several pages are measured side by side, their loads alternating, since the machine is
shared and remembered figures mislead. Prints the median of the loads, the fastest and the loads
themselves, and the CPU time the renderers' main threads spent in tasks until the first screen
(from a trace of the load): a busy machine lengthens the times, far less that one.

With --steps, each load also notes when the document began, when its parsing ended, when the
WebAssembly was fetched, compiled and instantiated, and when the game's main began, and prints,
in the order they came, the medians of the steps between them: where the time to the first
screen goes (a performance trace says more: what each step spends its time on).
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import time

from browser import Browser, Failure

WIDTH, HEIGHT = 390, 844

# Notes the moments of the page's start-up, without changing what the page does: installed
# before the page's own script runs.
STEP_HOOKS = r"""
(() => {
  const steps = window.__steps = {};
  const note = name => { if (!(name in steps)) steps[name] = performance.now(); };
  note('document');
  document.addEventListener('DOMContentLoaded', () => note('parsed'));
  const fetchFirst = window.fetch;
  window.fetch = function (...args) {
    note('fetch');
    return fetchFirst.apply(this, args).then(response => {
      note('fetched');
      return response;
    });
  };
  for (const name of ['instantiate', 'compile', 'instantiateStreaming', 'compileStreaming']) {
    const first = WebAssembly[name];
    WebAssembly[name] = function (...args) {
      note('compile');
      return first.apply(this, args).then(result => { note('instantiated'); return result; });
    };
  }
  const FirstModule = WebAssembly.Module;
  WebAssembly.Module = function (...args) {
    note('compile');
    const module = new FirstModule(...args);
    note('compiled');
    return module;
  };
  WebAssembly.Module.prototype = FirstModule.prototype;
  const FirstInstance = WebAssembly.Instance;
  WebAssembly.Instance = function (...args) {
    const instance = new FirstInstance(...args);
    note('instantiated');
    return instance;
  };
  WebAssembly.Instance.prototype = FirstInstance.prototype;
  window.Module = { onRuntimeInitialized: () => note('main') };
})();
"""

# Each step is the time up to the moment named, from the one before it.
STEPS = [("document", "to the document's start (navigation, reading the file)"),
         ("fetch", "to the WebAssembly's fetch"),
         ("fetched", "to the fetch's end (decoding the base64)"),
         ("parsed", "to the end of parsing (HTML, the script compiled and run)"),
         ("compile", "to the WebAssembly's compilation"),
         ("instantiated", "to its instance (compiling, instantiating)"),
         ("main", "to main (the runtime's start, the files)"),
         ("screen", "to the first screen (the game's start-up)"),
         ("paint", "to the first contentful paint (layout, paint)")]


def main_thread_work(browser):
    """Ends the trace begun before the load: the CPU time that the renderers' main threads spent
    in tasks (thread time: what waiting for a busy machine's CPU does not lengthen), in ms."""
    browser.call("Tracing.end")
    events = []
    while True:
        for event in [e for e in browser.events if e["method"] == "Tracing.dataCollected"]:
            events += event["params"]["value"]
            browser.events.remove(event)
        if any(e["method"] == "Tracing.tracingComplete" for e in browser.events):
            break
        reply = json.loads(browser.socket.recv())
        if "method" in reply:
            browser.events.append(reply)
    mains = {(e["pid"], e["tid"]) for e in events
             if e.get("ph") == "M" and e.get("args", {}).get("name") == "CrRendererMain"}
    tasks = sorted((e for e in events if (e.get("pid"), e.get("tid")) in mains
                    and e.get("ph") == "X" and "tdur" in e), key=lambda e: (e["ts"], -e["dur"]))
    total, ends = 0, {}
    for task in tasks:
        thread = (task["pid"], task["tid"])
        if task["ts"] >= ends.get(thread, 0):
            total += task["tdur"]
            ends[thread] = task["ts"] + task["dur"]
    return total / 1000


def one_load(url, rate, steps):
    browser = Browser()
    try:
        target = browser.call("Target.createTarget", url="about:blank")["targetId"]
        session = browser.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]

        def call(method, **params):
            return browser.call(method, session=session, **params)

        def value(expression):
            return call("Runtime.evaluate", expression=expression, returnByValue=True,
                        awaitPromise=True)["result"].get("value")

        call("Runtime.enable")
        call("Page.enable")
        call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
             deviceScaleFactor=3, mobile=True)
        call("Emulation.setCPUThrottlingRate", rate=rate)
        if steps:
            call("Page.addScriptToEvaluateOnNewDocument", source=STEP_HOOKS)
        browser.call("Tracing.start", transferMode="ReportEvents",
                     traceConfig={"includedCategories": ["toplevel"]})
        call("Page.navigate", url=url)
        expression = ("(() => { const p = performance.getEntriesByName('first-contentful-paint');"
                      " return window.dungeon && dungeon.firstScreenMs !== null && p.length > 0"
                      " && [dungeon.firstScreenMs, p[0].startTime, window.__steps]; })()")
        deadline = time.time() + 60
        while True:
            result = value(expression)
            if result:
                break
            if time.time() > deadline:
                raise Failure("no first screen within 60 s")
            time.sleep(0.02)
        screen, paint, noted = result
        noted = dict(noted or {})
        noted.update(screen=screen, paint=paint, work=main_thread_work(browser))
        return noted
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pages", nargs="+")
    parser.add_argument("--loads", type=int, default=5)
    parser.add_argument("--rates", default="1,4,6")
    parser.add_argument("--steps", action="store_true")
    options = parser.parse_args()
    rates = [float(r) for r in options.rates.split(",")]
    for path in options.pages:
        gzipped = subprocess.run(["gzip", "-c", path], stdout=subprocess.PIPE, check=True).stdout
        print("%s: %d bytes, %d as gzip -c gives it" % (path, os.path.getsize(path), len(gzipped)))
    urls = ["file://%s?seed=9" % os.path.abspath(path) for path in options.pages]
    for rate in rates:
        loads = {path: [] for path in options.pages}
        for _ in range(options.loads):
            for path, url in zip(options.pages, urls):
                loads[path].append(one_load(url, rate, options.steps))
        for path in options.pages:
            screens = [load["screen"] for load in loads[path]]
            paints = [load["paint"] for load in loads[path]]
            work = [load["work"] for load in loads[path]]
            print("CPU %gx slower, %s, %d loads: first screen median %.0f ms, fastest %.0f ms "
                  "(%s); first paint median %.0f ms; main-thread CPU time to the first screen "
                  "median %.0f ms"
                  % (rate, path, len(screens), statistics.median(screens), min(screens),
                     ", ".join("%.0f" % s for s in screens), statistics.median(paints),
                     statistics.median(work)))
            if options.steps:
                named = sorted(((name, what) for name, what in STEPS
                                if all(name in load for load in loads[path])),
                               key=lambda step: statistics.median(load[step[0]]
                                                                  for load in loads[path]))
                previous = None
                for name, what in named:
                    took = [load[name] - (load[previous] if previous else 0.0)
                            for load in loads[path]]
                    at = statistics.median(load[name] for load in loads[path])
                    print("    %-60s %6.0f ms  (at %5.0f ms)" % (what, statistics.median(took), at))
                    previous = name
        sys.stdout.flush()


if __name__ == "__main__":
    main()
