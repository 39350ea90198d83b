#!/usr/bin/python3
"""Benchmarks of the web edition in headless Chromium, in one run: the
page's size; the time from navigation to the first drawn frame and to a page
that takes input, next to a blank page with one canvas, the two loaded in
turn; for every demonstration on 50 points, a press's handler with its
drawing (the control bar's Next clicked through the run) and a real tap on
Next to the next painted frame (touch events through the DevTools protocol,
from the touchend event's time stamp to a message posted from the next
animation frame); Compare's cost plot from nothing, on fresh pages. At full
speed on a window of 1300x1000, with the canvas drawn at about 3 times (a
ratio of 1.5), and on a slow phone: the CPU throttled 4 times, 360x740 CSS
pixels at a ratio of 3.

    bench/web_bench.py build-web/kolmar.html [LOADS]
"""
import os
import statistics
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

PAGE = os.path.abspath(sys.argv[1])
LOADS = int(sys.argv[2]) if len(sys.argv) > 2 else 21

BLANK = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>blank</title></head><body>
<canvas id="c" width="628" height="410"></canvas><script>
const x = document.getElementById('c').getContext('2d'); x.fillStyle = '#00ffff'; x.fillRect(0, 0, 628, 410);
requestAnimationFrame(() => { window.kolmarFirstFrame = window.kolmarReady = performance.now(); });
</script></body></html>"""

DEMONSTRATIONS = ["Jarvis", "Grahem", "FastConv", "Monotone", "Divide", "Chan"]

# A press's handler with its drawing: Next clicked until the run ends.
PRESSES = """
const presses = [], next = document.querySelector('#bar [data-key=Right]');
await window.kolmar.script('reset\\n' + points + '\\nmenu ' + demo);
while (!next.disabled && presses.length < 400) {
  const t = performance.now(); next.click(); presses.push(performance.now() - t);
}
return presses;
"""

# Each tap's time from its touchend to a message posted from the next
# animation frame after the press's click (a message comes after the paint).
TAPS = """
window.taps = [];
let ended = 0;
addEventListener('touchend', (e) => { ended = e.timeStamp; }, true);
addEventListener('click', () => requestAnimationFrame(() => postMessage('painted', '*')), true);
addEventListener('message', (e) => { if (e.data === 'painted') window.taps.push(performance.now() - ended); });
"""


def browser(profile):
    o = Options()
    for a in ["--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
              "--disable-background-networking", "--disable-component-update", "--disable-sync",
              "--window-size=1300,1000", "--user-data-dir=" + profile]:
        o.add_argument(a)
    o.binary_location = "/usr/bin/chromium"
    return webdriver.Chrome(options=o, service=Service(executable_path="/usr/bin/chromedriver"))


def started(d):
    """Waits until the page's core has started: its step buttons are there."""
    WebDriverWait(d, 60).until(lambda d: d.find_elements("id", "Button1"))


def first_frames(d, urls):
    """The median times to the first drawn frame and to a page that takes
    input (its core started) of each page, loaded in turn."""
    times = [([], []) for _ in urls]
    for _ in range(LOADS):
        for (first, ready), url in zip(times, urls):
            d.get(url)
            d.execute_async_script("const done = arguments[0];"
                                   "(function wait() { window.kolmarReady ? done() : setTimeout(wait, 5); })();")
            first.append(d.execute_script("return window.kolmarFirstFrame"))
            ready.append(d.execute_script("return window.kolmarReady"))
    return [(statistics.median(f), statistics.median(r)) for f, r in times]


PLOT = """
await window.kolmar.script('reset\\n' + points + '\\nmenu Compare');
const t = performance.now();
await window.kolmar.script('key G');
return performance.now() - t;
"""


def percentiles(p):
    p = sorted(p)
    return "mean %.2f, median %.2f, 99th percentile %.2f, slowest %.2f ms (%d)" % (
        statistics.mean(p), statistics.median(p), p[int(len(p) * 0.99)], p[-1], len(p))


def presses(d, points):
    """Each demonstration's press handler times, and the canvas's scale."""
    out = {}
    for demo in DEMONSTRATIONS:
        out[demo] = d.execute_async_script(
            "const done = arguments[arguments.length - 1], points = arguments[0], demo = arguments[1];"
            "(async () => {" + PRESSES + "})().then(done, (e) => done(String(e)));", points, demo)
    return out, d.execute_script("return document.getElementById('canvas').width / 628")


def taps(d, points):
    """Each demonstration's tap-to-frame times: Next tapped through the run."""
    d.execute_script(TAPS)
    out = {}
    for demo in DEMONSTRATIONS:
        d.execute_async_script("const done = arguments[arguments.length - 1];"
                               "window.kolmar.script(arguments[0]).then(done, done);",
                               "reset\n" + points + "\nmenu " + demo)
        d.execute_script("window.taps = []")
        r = d.execute_script("const r = document.querySelector('#bar [data-key=Right]').getBoundingClientRect();"
                             "return [r.left + r.width / 2, r.top + r.height / 2]")
        for k in range(400):
            if d.execute_script("return document.querySelector('#bar [data-key=Right]').disabled"):
                break
            d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": r[0], "y": r[1]}]})
            d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
            end = time.monotonic() + 5
            while d.execute_script("return window.taps.length") <= k and time.monotonic() < end:
                time.sleep(0.002)
        out[demo] = d.execute_script("return window.taps")
    return out


def main():
    with tempfile.TemporaryDirectory() as tmp:
        blank = os.path.join(tmp, "blank.html")
        with open(blank, "w") as f:
            f.write(BLANK)
        d = browser(os.path.join(tmp, "profile"))
        results = []  # (what, {demonstration: times})
        try:
            d.get("file://" + PAGE)
            started(d)
            # 50 points in general position
            points = "\n".join("rclick %d %d" % (20 + (i * 151) % 590, 15 + (i * 97) % 320) for i in range(50))
            d.set_script_timeout(300)
            p, scale = presses(d, points)
            results.append(("press with its drawing, the canvas at %.2fx" % scale, p))
            plots = []
            for _ in range(3):  # the plot's figures are made once a page: a fresh page each time
                d.get("file://" + PAGE)
                started(d)
                plots.append(d.execute_async_script(
                    "const done = arguments[arguments.length - 1]; const points = arguments[0];"
                    "(async () => {" + PLOT + "})().then(done, (e) => done(String(e)));", points))
            d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                              {"width": 1300, "height": 1000, "deviceScaleFactor": 1.5, "mobile": False})
            d.get("file://" + PAGE)
            started(d)
            p, scale = presses(d, points)
            results.append(("the same, drawn larger, at %.2fx" % scale, p))
            d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                              {"width": 1300, "height": 1000, "deviceScaleFactor": 1, "mobile": False})
            d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            d.get("file://" + PAGE)
            started(d)
            results.append(("a tap on Next to the next painted frame", taps(d, points)))
            d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
            d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
            page, bare = first_frames(d, ["file://" + PAGE, "file://" + blank])
            # a slow phone
            d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                              {"width": 360, "height": 740, "deviceScaleFactor": 3, "mobile": True})
            d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            d.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 4})
            phone_page, phone_bare = first_frames(d, ["file://" + PAGE, "file://" + blank])
            d.get("file://" + PAGE)
            started(d)
            p, scale = presses(d, points)
            results.append(("on the slow phone (CPU 4x slower, 360x740, ratio 3): press with its drawing at %.2fx" % scale, p))
            d.get("file://" + PAGE)
            started(d)
            results.append(("on the slow phone: a tap on Next to the next painted frame", taps(d, points)))
            d.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
        finally:
            d.quit()
    print("page size: %d bytes (%.0f KiB)" % (os.path.getsize(PAGE), os.path.getsize(PAGE) / 1024))
    for name, p, b in [("", page, bare), (" on the slow phone", phone_page, phone_bare)]:
        print("navigation to first drawn frame%s, median of %d: page %.1f ms, blank page with one canvas %.1f ms"
              " (%.2f times)" % (name, LOADS, p[0], b[0], p[0] / b[0]))
        print("navigation to a page that takes input%s, median of %d: page %.1f ms, blank page %.1f ms"
              " (%.2f times)" % (name, LOADS, p[1], b[1], p[1] / b[1]))
    for what, by in results:
        print(what + ", 50 points:")
        for demo, t in by.items():
            print("  %-9s %s" % (demo, percentiles(t) if t and all(isinstance(x, (int, float)) for x in t) else t))
    if all(isinstance(t, (int, float)) for t in plots):
        print("Compare's cost plot from nothing (G), median of %d fresh pages: %.0f ms" % (len(plots), statistics.median(plots)))
    else:
        print("Compare's cost plot could not be timed: %s" % plots)


if __name__ == "__main__":
    main()
