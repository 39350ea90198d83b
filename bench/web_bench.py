#!/usr/bin/python3
"""Benchmarks of the web edition in headless Chromium: the time of a press
with its drawing on 50 points (each demonstration pressed through, by the
page's own step buttons), at the page's own size and with the canvas drawn
at about 3 times (a device pixel ratio of 1.5 on a large window), the page's
size, and the time from navigation to the first drawn frame next to a blank
page with one canvas, the two loaded in turn; Compare's cost plot from
nothing (every demonstration run on every family's set of every size), on a
fresh page each time; then the same presses and loads on a slow phone: the
CPU throttled 4 times, 360x740 CSS pixels at a ratio of 3.

    bench/web_bench.py build-web/kolmar.html [LOADS]
"""
import os
import statistics
import sys
import tempfile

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

PRESSES = """
const presses = [], first = {Grahem: [1, 2, 3], Jarvis: [1], FastConv: [1]};
const again = {Grahem: 4, Jarvis: null, FastConv: 2};
function press(n) {
  const b = document.getElementById('Button' + n);
  if (b.disabled || b.style.display === 'none') return false;
  const t = performance.now(); b.click(); presses.push(performance.now() - t); return true;
}
for (const demo of ['Jarvis', 'Grahem', 'FastConv']) {
  await window.kolmar.script('reset\\n' + points + '\\nmenu ' + demo);
  for (const n of first[demo]) press(n);
  for (let k = 0; k < 200; ++k) {
    if (demo === 'Jarvis') { if (!press(2) || !press(3)) break; }
    else if (!press(again[demo])) break;
  }
}
return presses;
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


def main():
    with tempfile.TemporaryDirectory() as tmp:
        blank = os.path.join(tmp, "blank.html")
        with open(blank, "w") as f:
            f.write(BLANK)
        d = browser(os.path.join(tmp, "profile"))
        try:
            d.get("file://" + PAGE)
            started(d)
            # 50 points in general position
            points = "\n".join("rclick %d %d" % (20 + (i * 151) % 590, 15 + (i * 97) % 320) for i in range(50))
            d.set_script_timeout(120)

            def measure():
                p = d.execute_async_script(
                    "const done = arguments[arguments.length - 1]; const points = arguments[0];"
                    "(async () => {" + PRESSES + "})().then(done, (e) => done(String(e)));", points)
                return sorted(p), d.execute_script("return document.getElementById('canvas').width / 628")

            presses, scale = measure()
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
            large, large_scale = measure()
            d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
            page, bare = first_frames(d, ["file://" + PAGE, "file://" + blank])
            # a slow phone
            d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                              {"width": 360, "height": 740, "deviceScaleFactor": 3, "mobile": True})
            d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            d.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 4})
            d.get("file://" + PAGE)
            started(d)
            phone, phone_scale = measure()
            phone_page, phone_bare = first_frames(d, ["file://" + PAGE, "file://" + blank])
            d.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
        finally:
            d.quit()
    print("presses measured: %d (Jarvis, Graham and the quick hull on 50 points)" % len(presses))
    for name, p, k in [("press with its drawing", presses, scale), ("the same, drawn larger", large, large_scale),
                       ("the same on a slow phone (CPU 4x slower, 360x740, ratio 3)", phone, phone_scale)]:
        print("%s at %.2fx: mean %.3f ms, median %.3f ms, 99th percentile %.3f ms, slowest %.3f ms" % (
            name, k, statistics.mean(p), statistics.median(p), p[int(len(p) * 0.99)], p[-1]))
    if all(isinstance(t, (int, float)) for t in plots):
        print("Compare's cost plot from nothing (G), median of %d fresh pages: %.0f ms" % (len(plots), statistics.median(plots)))
    else:
        print("Compare's cost plot could not be timed: %s" % plots)
    print("page size: %d bytes (%.0f KiB)" % (os.path.getsize(PAGE), os.path.getsize(PAGE) / 1024))
    for name, p, b in [("", page, bare), (" on the slow phone", phone_page, phone_bare)]:
        print("navigation to first drawn frame%s, median of %d: page %.1f ms, blank page with one canvas %.1f ms"
              " (%.2f times)" % (name, LOADS, p[0], b[0], p[0] / b[0]))
        print("navigation to a page that takes input%s, median of %d: page %.1f ms, blank page %.1f ms"
              " (%.2f times)" % (name, LOADS, p[1], b[1], p[1] / b[1]))


if __name__ == "__main__":
    main()
