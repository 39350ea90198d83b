#!/usr/bin/python3
"""The web edition in a real browser (headless Chromium driven by Selenium):
the same sessions give the same state and canvas pixels as the desktop's
scripted mode, and real clicks, long presses, taps, the file input and help
work on the page, with no console error and no network request.

    web_test.py KOLMAR_BINARY PAGE EXAMPLES_DIR
"""
import base64
import io
import json
import math
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

KOLMAR, PAGE, EXAMPLES = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
del sys.argv[1:4]


def browser(profile):
    o = Options()
    for a in ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
              "--disable-background-networking", "--disable-component-update", "--disable-sync",
              "--window-size=1300,1000", "--user-data-dir=" + profile]:
        o.add_argument(a)
    o.binary_location = "/usr/bin/chromium"
    o.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(options=o, service=Service(executable_path="/usr/bin/chromedriver"))


# The screens the page is laid out for: name, CSS width and height, device
# pixel ratio, touch. A laptop's zoom is its CSS size at a larger ratio.
SCREENS = [("a phone upright", 360, 740, 3, True), ("a phone sideways", 740, 360, 3, True),
           ("a tablet upright", 768, 1024, 2, True), ("a tablet sideways", 1024, 768, 2, True),
           ("a laptop at zoom 150 %", 911, 512, 1.5, False), ("a laptop at zoom 200 %", 683, 384, 2, False)]


def emulate(d, width, height=0, ratio=1, touch=False):
    """Chromium as that screen (or as itself, given None)."""
    if width is None:
        d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        return
    d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                      {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": touch})
    d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5 if touch else 1})


def started(d):
    """Waits until the page's core has started: its step buttons are there."""
    WebDriverWait(d, 60).until(lambda d: d.find_elements(By.ID, "Button1"))


def pixels(png):
    return Image.open(io.BytesIO(png)).convert("RGB")


def fitted(d, run):
    """The page's canvas while Compare shows its surface: the box the surface
    is drawn in on the window's colour (device pixels of the canvas), the
    canvas's size, and the surface as `canvas` gives it at the page's scale."""
    from PIL import ImageChops
    c = d.execute_script("const c = document.getElementById('canvas'); return {w: c.width, png: c.toDataURL('image/png')}")
    shown = pixels(base64.b64decode(c["png"].split(",", 1)[1]))
    surface = pixels(base64.b64decode(run("canvas s.png %r" % (c["w"] / 628))[0]["png"].split(",", 1)[1]))
    colour = shown.getpixel((1, shown.height - 2))  # under the area, where the panels lie on the desktop
    box = ImageChops.difference(shown, Image.new("RGB", shown.size, colour)).getbbox()
    return box, shown.size, surface


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.profile = tempfile.TemporaryDirectory(prefix="kolmar-chromium-")
        cls.d = browser(cls.profile.name)
        cls.d.get("file://" + os.path.abspath(PAGE))
        started(cls.d)

    @classmethod
    def tearDownClass(cls):
        cls.d.quit()
        cls.profile.cleanup()

    def setUp(self):
        # a fresh session, with no dialog or help left open by the test before
        self.d.execute_script("document.querySelectorAll('dialog[open]').forEach(d => d.close());"
                              "document.getElementById('help').hidden = true;")
        self.script("reset")

    def tearDown(self):
        errors = [l for l in self.d.get_log("browser") if l["level"] == "SEVERE"]
        self.assertEqual(errors, [], "console errors")
        fetched = self.d.execute_script(
            "return performance.getEntriesByType('resource').map(e => e.name)"
            ".filter(n => !n.startsWith('data:'))")
        self.assertEqual(fetched, [], "network requests")

    def script(self, text):
        """The page's window.kolmar.script: the JSON objects it printed."""
        r = self.d.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "window.kolmar.script(arguments[0]).then(o => done({out: o}),"
            " e => done({error: e.message, out: e.output}));", text)
        if "error" in r:
            raise AssertionError("page script failed: %s" % r["error"])
        return [json.loads(l) for l in r["out"].splitlines() if l]

    def state(self):
        return self.script("state")[0]

    def until(self, condition, seconds=10):
        """Waits for a condition of the page, at most `seconds`."""
        end = time.monotonic() + seconds
        while not condition():
            self.assertLess(time.monotonic(), end, "the page did not get there")
            time.sleep(0.05)

    def desktop(self, text, kinds=(".png",)):
        """The same lines in the desktop's scripted mode: the JSON objects,
        and the pictures (or other files of these kinds) it wrote, by file name."""
        def example(m):
            name = m.group(1)
            if os.path.exists(os.path.join(EXAMPLES, name)):  # a built-in example, as on the page
                name = os.path.join(EXAMPLES, name)
            return "answer " + name
        with tempfile.TemporaryDirectory() as tmp:
            text = re.sub(r"^answer (?!cancel)(\S+\.(?:txt|json))$", example, text, flags=re.M)
            path = os.path.join(tmp, "session.kolmar")
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            env = dict(os.environ, DISPLAY="")
            r = subprocess.run([KOLMAR, "--script", path], capture_output=True, env=env, timeout=120)
            self.assertEqual(r.returncode, 0, r.stderr.decode())
            pictures = {}
            for name in os.listdir(tmp):
                if name.endswith(kinds):
                    with open(os.path.join(tmp, name), "rb") as f:
                        pictures[name] = f.read()
            return [json.loads(l) for l in r.stdout.decode().splitlines() if l], pictures

    # ---------------------------------------------------------------- side by side

    def test_the_same_sessions_give_the_same_state_and_pixels(self):
        demos = self.demonstrations()
        first, last = demos[0]["menu"], demos[-1]["menu"]
        grid = "".join("rclick %d %d\n" % (100 + 60 * (i % 4), 80 + 60 * (i * 7 % 3)) for i in range(20))
        clicks = "".join("rclick %d %d\n" % (40 + 37 * i % 560, 20 + 53 * i % 300) for i in range(30))
        sessions = {}
        for d in demos:  # each demonstration on a small file, 49 points, clicks and a grid with duplicates
            m = d["menu"]
            sessions[d["mode"] + " on the square"] = (
                "answer square-with-centre.txt\nmenu File\nmenu %s\n" % m + "key Space\n" * 2 + "canvas a.png\n"
                + "key Space\nstate\n" + "key Space\n" * 6 + "caption\ncanvas b.png\nmenu Help\nstate\n"
                + "key Escape\ncanvas c.png\nstate\n")
            sessions[d["mode"] + " on 49 points"] = (
                "answer general-position-49.txt\nmenu File\nmenu %s\n" % m + "key Space\n" * 3
                + "canvas a.png\n" + "key Space\n" * 40 + "state\ncanvas b.png\n" + "key Space\n" * 120
                + "state\ncanvas c.png\n")
            sessions[d["mode"] + " on clicks"] = (
                clicks + "menu %s\n" % m + "key Space\ncanvas a.png\n" + "key Space\n" * 20 + "state\ncanvas b.png\n"
                + "key Space\n" * 100 + "state\ncaption\nheight 600\ncanvas c.png\ncanvas d.png 2.5\nstate\n")
            sessions[d["mode"] + " on a grid with duplicates, keys and practice"] = (
                grid + "menu %s\n" % m + "key Space\ncanvas a.png\n" + "key Space\n" * 12
                + "state\ncanvas b.png\nkey Left\nkey Left\nstate\nmenu Help\n" + "key Space\n" * 80
                + "state\ncaption\ncanvas c.png\nkey Home\nmenu Practice\nkey Space\nkey Space\nkey Space\nstate\n"
                "key 0\nkey Enter\nstate\ncanvas d.png\nkey Space\nstate\nkey Escape\nkey Ctrl+Z\nstate\n")
        for d in demos:  # its timeline: a jump back and forth, Exit, and its points back by Points > Undo
            sessions[d["mode"] + " by its timeline"] = (
                "answer general-position-49.txt\nmenu File\nmenu %s\nstate\ngoto 7\nstate\ncanvas a.png\n"
                "goto 2\nstate\ncanvas b.png\nkey Right\nstate\nkey Escape\nstate\nmenu Undo\nstate\n" % d["menu"])
        sessions["typed, random, cleared, undone"] = (
            "seed 42\nanswer 30\nmenu Random\nstate\ncanvas a.png\n"
            "answer 100 100\\n300 50\\n200 250\nmenu Keyboard\n"
            "answer 10 x\nmenu Keyboard\nmenu Clear\nkey Ctrl+Z\n"
            "key Ctrl+Z\nstate\ncanvas b.png\nmenu %s\npress 1\n"
            "press 2\npress 3\nkey Ctrl+Z\nstate\ncanvas c.png\n" % last)
        sessions["refusals and messages"] = (
            "answer no-such-file.txt\nmenu File\nrclick 100 100\nrclick 300 100\n"
            "menu %s\nrclick 200 200\nanswer square-with-centre.txt\nmenu File\n"
            "press 3\npress 1\nstate\n" % first)
        sessions["the algorithm's counts through practice, a step back and home"] = (
            "answer square-with-centre.txt\nmenu File\nmenu Algorithm\nmenu Practice\nmenu %s\npress 1\n"
            "state\nkey 1\nkey Enter\npress 1\nstate\npress 2\nstate\nkey 2\nkey Enter\npress 2\npress 3\n"
            "state\nkey Left\nstate\nkey Home\nstate\nmenu Practice\nkey Escape\nkey Ctrl+Z\n" % first
            + "".join("menu %s\n" % d["menu"] + "key Space\n" * 9 + "state\nkey Escape\nkey Ctrl+Z\n" for d in demos[1:])
            + "menu Algorithm\n")
        for name, text in sessions.items():
            with self.subTest(name):
                self.script("reset")
                page = self.script(text)
                desk, pictures = self.desktop(text)
                shots = [o for o in page if "png" in o]
                self.assertEqual([o for o in page if "png" not in o], desk)
                # state.code the same on both: the line run, the watch and the counts
                codes = [o["code"] for o in desk if "PointCount" in o and o["code"]]
                if "algorithm" in name:
                    self.assertGreaterEqual(len(codes), 8)
                    self.assertTrue(all(c["counts"]["orientation"] > 0 for c in codes[-2:]))
                self.assertEqual(sorted(o["file"] for o in shots), sorted(pictures))
                for o in shots:
                    got = pixels(base64.b64decode(o["png"].split(",", 1)[1]))
                    want = pixels(pictures[o["file"]])
                    self.assertEqual(got.size, want.size)
                    self.assertEqual(got.tobytes(), want.tobytes(), "%s: %s" % (name, o["file"]))

    def test_an_exercise_gives_the_same_sets_and_state_on_both_editions(self):
        # a seed's set, the questions, the grading and the record: the same on both editions
        for demo in self.demonstrations():
            with self.subTest(demo=demo["mode"]):
                text = ("exercise %s 3\nlesson\nstate\nkey Space\nchoose 1\nstate\nkey Space\nshow\nkey Space\n"
                        "key 0\nstate\nkey Space\nkey 2\nkey Enter\nstate\ncanvas a.png\nlesson\n"
                        "answer %s 5\nmenu Exercise\nstate\n" % (demo["mode"], demo["mode"]))
                self.script("reset")
                page = self.script(text)
                desk, _ = self.desktop(text)
                self.assertEqual([o for o in page if "png" not in o], desk)
                self.assertEqual(len(page[0]["lesson"]["exercise"]["points"]), 10)
                self.assertEqual(page[-1]["exercise"]["seed"], 5)

    def test_compare_gives_the_same_state_copies_and_plot_on_both_editions(self):
        demos = self.demonstrations()
        # a guess, ticks, a step back, to the end, the plot, an undo that waits and the exit
        text = ("answer general-position-49.txt\nmenu File\nmenu Compare\nstate\ncanvas a.png\nchoose 2\n"
                + "key Space\n" * 6 + "key Left\nstate\ncanvas b.png 2\n" + "key Space\n" * 200
                + "state\ncanvas c.png\nkey G\nstate\ncanvas d.png\nplot e.png\nplot f.png 2\n"
                "key Ctrl+Z\nkey Escape\nstate\ncanvas g.png\n")
        page = self.script(text)
        desk, pictures = self.desktop(text)
        self.assertEqual([o for o in page if "png" not in o], desk)
        states = [o for o in desk if "PointCount" in o]
        self.assertIsNone(states[0]["compare"]["prediction"])
        self.assertEqual(states[1]["compare"]["prediction"], {"chosen": demos[1]["mode"], "correct": None})
        self.assertEqual({c["presses"] for c in states[1]["compare"]["counts"].values()}, {5})
        self.assertEqual(sorted(states[2]["compare"]["ranking"]), sorted(d["mode"] for d in demos))
        self.assertIsNone(states[-1]["compare"])
        self.assertEqual(states[-1]["PointCount"], 49)  # Compare's points kept, no undo under it
        shots = {o["file"]: o for o in page if "png" in o}
        self.assertEqual(sorted(shots), sorted(pictures))
        for name, o in shots.items():
            got = pixels(base64.b64decode(o["png"].split(",", 1)[1]))
            want = pixels(pictures[name])
            self.assertEqual(got.size, want.size, name)
            self.assertEqual(got.tobytes(), want.tobytes(), name)
        self.assertEqual(shots["d.png"]["png"], shots["e.png"]["png"])  # G shows what plot writes
        # the page shows the copies three abreast fitted into the picture: across its whole
        # width, centred down, in the surface's proportions
        self.script("reset\nanswer general-position-49.txt\nmenu File\nmenu Compare")
        box, size, surface = fitted(self.d, self.script)
        self.assertGreater(surface.width / surface.height, 2)
        self.assertEqual((box[0], box[2]), (0, size[0]))
        self.assertAlmostEqual((box[2] - box[0]) / (box[3] - box[1]), surface.width / surface.height, delta=0.02)
        self.assertLessEqual(abs(box[1] - (round((450 - 91) * size[0] / 628) - box[3])), 2)
        # a click on the third copy guesses it; the control bar ticks and steps back; Esc ends it
        c, dx, dy = self.canvas_offset(628 * 5 / 6, (450 - 91) / 4)
        ActionChains(self.d).move_to_element_with_offset(c, dx, dy).click().perform()
        self.assertEqual(self.state()["compare"]["prediction"]["chosen"], demos[2]["mode"])
        bar = lambda k: self.d.find_element(By.CSS_SELECTOR, "#bar [data-key='%s']" % k)
        self.assertEqual([bar(k).is_enabled() for k in ["Left", "Home", "Right", "Ctrl+Z"]], [False, False, True, False])
        bar("Right").click()
        bar("Right").click()
        bar("Left").click()
        self.assertEqual({c["presses"] for c in self.state()["compare"]["counts"].values()}, {1})
        self.assertTrue(bar("Home").is_enabled())
        ActionChains(self.d).send_keys(Keys.ESCAPE).perform()
        self.assertIsNone(self.state()["compare"])

    def test_a_bad_line_rejects_with_the_output_before_it(self):
        r = self.d.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "window.kolmar.script('caption\\nfly away\\nstate').then(o => done({out: o}),"
            " e => done({error: e.message, out: e.output}));")
        self.assertIn("line 2", r["error"])
        self.assertEqual(r["out"], '{"caption":""}\n')
        # a line that cannot reach the core whole, and a number out of its range, say so
        # (the NUL and the lone surrogate made in the page: WebDriver carries neither)
        for line, says in [("caption<NUL>", "NUL"), ("menu <SURROGATE>", "surrogate"),
                           ("height 99", "out of range: 99 (from 100 to 10000)"),
                           ("rclick 1 99999999999", "out of range")]:
            r = self.d.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "const text = arguments[0].replace('<NUL>', '\\0').replace('<SURROGATE>', '\\ud800');"
                "window.kolmar.script(text).then(o => done({out: o}),"
                " e => done({error: e.message, out: e.output}));", "caption\n" + line + "\nstate")
            self.assertIn("line 2", r.get("error", ""), line)
            self.assertIn(says, r["error"])
            self.assertEqual(r["out"], '{"caption":""}\n')

    # ---------------------------------------------------------------- real input

    def canvas_offset(self, x, y):
        """Offsets from the canvas's centre (as WebDriver finds it: rounded
        down) of a point inside the client pixel (x, y)."""
        c = self.d.find_element(By.ID, "canvas")
        r = self.d.execute_script("return arguments[0].getBoundingClientRect().toJSON()", c)
        # the first whole CSS pixel inside the client pixel, which is wider than one
        kx, ky = r["width"] / 628, r["height"] / 410
        return (c, math.ceil(r["left"] + x * kx + 0.01) - math.floor(r["left"] + r["width"] / 2),
                math.ceil(r["top"] + y * ky + 0.01) - math.floor(r["top"] + r["height"] / 2))

    def menu(self, *path):
        for caption in path:
            self.d.find_element(By.XPATH, "//nav[@id='menubar']//button[text()='%s']" % caption).click()

    def test_right_clicks_menus_and_step_buttons(self):
        for x, y in [(100, 100), (300, 250), (450, 80)]:
            c, dx, dy = self.canvas_offset(x, y)
            ActionChains(self.d).move_to_element_with_offset(c, dx, dy).context_click().perform()
        c, dx, dy = self.canvas_offset(200, 200)
        ActionChains(self.d).move_to_element_with_offset(c, dx, dy).click().perform()  # a left click adds none
        s = self.state()
        self.assertEqual([(p["x"], 450 - p["y"]) for p in s["points"]], [(100, 100), (300, 250), (450, 80)])
        self.menu("Convex Hull", "Jarvis")
        self.assertEqual(self.state()["mode"], "jarvis")
        self.d.find_element(By.ID, "Button1").click()
        self.d.find_element(By.ID, "Button2").click()
        self.assertFalse(self.d.find_element(By.ID, "Button2").is_enabled())
        self.assertEqual(self.d.find_element(By.ID, "Panel2").text, self.script("caption")[0]["caption"].strip())
        self.assertIn("Опорный вектор", self.d.find_element(By.ID, "Panel2").text)

    def touch(self, element, dx=0, dy=0, hold=0.0):
        finger = PointerInput(interaction.POINTER_TOUCH, "finger")
        actions = ActionBuilder(self.d, mouse=finger)
        actions.pointer_action.move_to(element, dx, dy).pointer_down().pause(hold).pointer_up()
        actions.perform()

    def test_a_long_press_adds_a_point_and_a_tap_presses_a_button(self):
        c, dx, dy = self.canvas_offset(200, 150)
        self.touch(c, dx, dy, hold=0.8)
        c, dx, dy = self.canvas_offset(400, 250)
        self.touch(c, dx, dy, hold=0.8)
        c, dx, dy = self.canvas_offset(300, 300)
        self.touch(c, dx, dy)  # a short tap adds none
        s = self.state()
        self.assertEqual([(p["x"], 450 - p["y"]) for p in s["points"]], [(200, 150), (400, 250)])
        self.script("menu FastConv")
        self.touch(self.d.find_element(By.ID, "Button1"))
        self.assertEqual(self.script("caption")[0]["caption"],
                         "Нашли лексикографически наименьшую и наибольшую точки.")

    def test_a_tap_answers_a_practice_question(self):
        self.script("answer square-with-centre.txt\nmenu File\nmenu Practice\nmenu Jarvis\nkey Space")
        self.assertEqual(self.state()["practice"]["question"],
                         "Какая точка лексикографически минимальна? Щёлкните её.")
        c, dx, dy = self.canvas_offset(20, 328)  # 12 px above point 1, at client (20, 340)
        self.touch(c, dx, dy)
        s = self.state()
        self.assertEqual(s["practice"], {"question": None, "asked": 1, "right": 1,
                                         "last": {"chosen": 1, "answer": 1, "correct": True}})
        self.assertEqual(s["panels"]["Panel2"]["caption"], "Верно. Счёт: 1 из 1.")
        self.script("menu Practice")

    def test_a_file_chosen_through_the_file_input(self):
        with tempfile.TemporaryDirectory() as tmp:
            bad = os.path.join(tmp, "bad.txt")
            with open(bad, "w") as f:
                f.write("3 1 2 x 4")
            self.menu("Points", "File")
            files = self.d.find_element(By.ID, "files")
            self.assertTrue(files.is_displayed())
            files.find_element(By.CSS_SELECTOR, "input[type=file]").send_keys(
                os.path.join(EXAMPLES, "square-with-centre.txt"))
            self.until(lambda: self.state()["PointCount"] == 5)  # the page reads the file a moment later
            self.menu("Points", "File")
            files.find_element(By.CSS_SELECTOR, "input[type=file]").send_keys(bad)
            message = self.d.find_element(By.ID, "message")
            self.until(message.is_displayed)
            self.assertIn("«bad.txt» не загружен", message.text)
            message.find_element(By.TAG_NAME, "button").click()
            self.assertEqual(self.state()["PointCount"], 5)
            # a built-in example from the list
            self.menu("Points", "File")
            files.find_element(By.XPATH, ".//button[text()='points-on-one-line.txt']").click()
            self.assertEqual(self.state()["PointCount"], 6)

    def test_keys_drive_a_demonstration_as_on_the_desktop(self):
        from selenium.webdriver.common.keys import Keys
        start = "answer square-with-centre.txt\nmenu File\nmenu Grahem\n"
        self.script(start)
        self.d.find_element(By.ID, "Button1").click()  # a step button clicked first keeps no focus
        names = {Keys.PAGE_DOWN: "PageDown", Keys.SPACE: "Space", Keys.ARROW_RIGHT: "Right",
                 Keys.PAGE_UP: "PageUp", Keys.HOME: "Home", Keys.ENTER: "Enter", Keys.ARROW_DOWN: "Down"}
        keys = [Keys.PAGE_DOWN, Keys.SPACE, Keys.ARROW_RIGHT, Keys.PAGE_UP, Keys.ENTER, Keys.ARROW_DOWN,
                Keys.HOME, Keys.SPACE]
        page = []
        for k in keys:
            ActionChains(self.d).send_keys(k).perform()
            page.append(self.state())
        desk, _ = self.desktop(start + "press 1\n" + "".join("key %s\nstate\n" % names[k] for k in keys))
        self.assertEqual(page, desk)

    def test_autoplay_on_the_page_and_save_in_a_script(self):
        out = self.script("answer square-with-centre.txt\nmenu File\nanswer lesson.txt\nmenu Save\n"
                          "menu Jarvis\nkey P\nwait 30000\ncaption\nkey F11")
        self.assertEqual(out[0]["file"], "lesson.txt")
        self.assertTrue(out[0]["text"].startswith("5\n20 340\n"), out[0]["text"])
        self.assertIn("Выпуклая оболочка построена.", out[1]["caption"])
        self.assertIn("error", out[2])

    def test_the_points_editor_and_random_points_in_real_dialogs(self):
        self.menu("Points", "Keyboard")
        box = self.d.find_element(By.ID, "input")
        self.assertTrue(box.is_displayed())
        area = box.find_element(By.TAG_NAME, "textarea")
        area.clear()
        area.send_keys("100 100\n300 200\n\n200 50")
        box.find_element(By.XPATH, ".//button[@value='ok']").click()
        s = self.state()
        self.assertEqual([(p["x"], 450 - p["y"]) for p in s["points"]], [(100, 100), (300, 200), (200, 50)])
        self.menu("Points", "Keyboard")  # it shows the points as they stand; cancel keeps them
        self.assertEqual(area.get_attribute("value"), "100 100\n300 200\n200 50\n")
        box.find_element(By.XPATH, ".//button[@value='cancel']").click()
        self.assertEqual(self.state()["PointCount"], 3)
        # a text with an error: the message names the line, and the editor is open
        # again with the text as typed and that line selected; Cancel keeps the points
        self.menu("Points", "Keyboard")
        area.clear()
        area.send_keys("100 100\n300 x\n200 50")
        box.find_element(By.XPATH, ".//button[@value='ok']").click()
        message = self.d.find_element(By.ID, "message")
        self.assertTrue(message.is_displayed())
        self.assertTrue(message.text.startswith("Строка 2"), message.text)
        message.find_element(By.TAG_NAME, "button").click()
        self.assertTrue(box.is_displayed())
        self.assertEqual(area.get_attribute("value"), "100 100\n300 x\n200 50")
        self.assertEqual(self.d.execute_script("const a = arguments[0];"
                                               "return a.value.slice(a.selectionStart, a.selectionEnd)", area),
                         "300 x")
        box.find_element(By.XPATH, ".//button[@value='cancel']").click()
        self.assertEqual(self.state()["PointCount"], 3)
        self.menu("Points", "Random…")
        line = box.find_element(By.CSS_SELECTOR, "input[type=text]")
        self.assertEqual(line.get_attribute("value"), "20")
        line.clear()
        line.send_keys("7")
        box.find_element(By.XPATH, ".//button[@value='ok']").click()
        self.assertEqual(self.state()["PointCount"], 7)
        ActionChains(self.d).key_down(Keys.CONTROL).send_keys("z").key_up(Keys.CONTROL).perform()
        self.assertEqual(self.state()["PointCount"], 3)

    def test_the_page_in_english_gives_the_desktops_english_state(self):
        text = "answer square-with-centre.txt\nmenu File\nmenu Graham\npress 1\npress 2\nmenu Help\nstate\n"
        try:
            self.d.get("file://" + os.path.abspath(PAGE) + "?lang=en")
            started(self.d)
            self.script("reset")
            page = self.script(text)
            self.assertEqual(self.d.title, "METHODS OF COMPUTATIONAL GEOMETRY")
            self.assertIn("Quick hull", self.d.find_element(By.ID, "menubar").get_attribute("textContent"))
        finally:
            self.d.get("file://" + os.path.abspath(PAGE))
            started(self.d)
        desk, _ = self.desktop("lang en\n" + text)
        self.assertEqual(page, desk)
        self.assertEqual(page[0]["lang"], "en")
        self.assertEqual(page[0]["help"], {"file": "Geom.en.hlp", "context": 1})

    def test_help_opens_at_the_running_demonstrations_topic(self):
        with open(os.path.join(os.path.dirname(EXAMPLES), "help", "Geom.hlp"), encoding="utf-8") as f:
            html = f.read()
        topics = set()
        for demo in [None] + [d["menu"] for d in self.demonstrations()]:
            self.script("reset\nrclick 100 100\nrclick 300 200" + ("\nmenu " + demo if demo else ""))
            self.menu("Help")
            topic = self.state()["help"]["context"]
            self.assertEqual(topic == 0, demo is None)  # each demonstration its own topic
            self.assertNotIn(topic, topics)
            topics.add(topic)
            top = self.d.execute_script(
                "const t = document.querySelector('#help .text'), r = t.getBoundingClientRect();"
                "const e = document.elementFromPoint(r.left + 20, r.top + 12);"
                "return e ? e.textContent : null;")
            want = re.search(r'<a name="topic%d"></a>([^<]*)<' % topic, html).group(1)
            self.assertEqual(top, want)
            self.assertEqual(self.state()["help"], {"file": "Geom.hlp", "context": topic})
            self.d.find_element(By.CSS_SELECTOR, "#help .bar button").click()
            self.script("reset\nrclick 100 100\nrclick 300 200" + ("\nmenu " + demo if demo else ""))
            ActionChains(self.d).send_keys(Keys.F1).perform()  # F1 as the menu
            self.assertTrue(self.d.find_element(By.ID, "help").is_displayed())
            self.assertEqual(self.state()["help"], {"file": "Geom.hlp", "context": topic})
            self.d.find_element(By.CSS_SELECTOR, "#help .bar button").click()

    def test_every_caption_is_drawn_in_the_embedded_face(self):
        from fontTools.ttLib import TTFont
        with open(PAGE, encoding="utf-8") as f:
            data = re.search(r"font/woff2;base64,([A-Za-z0-9+/=]+)", f.read()).group(1)
        cmap = TTFont(io.BytesIO(base64.b64decode(data))).getBestCmap()
        seen = set()
        for lang in ["ru", "en"]:
            for demo in [d["menu"] for d in self.demonstrations()]:
                self.script("reset\nlang %s\nrclick 100 100\nrclick 300 200\nrclick 200 50\nmenu %s\n"
                            "press 1\npress 2\npress 3" % (lang, demo))
                seen |= set(self.d.execute_script(
                    "return [...document.querySelectorAll('#menubar button, #client button, #client .panel,"
                    " dialog, #help .bar')].map(e => e.textContent).join('')"))
        missing = sorted(c for c in seen if c.strip() and ord(c) not in cmap)
        self.assertEqual(missing, [])


    def demonstrations(self):
        """The program's demonstrations in menu order, as the page and the desktop both list them."""
        page = self.script("demonstrations")[0]["demonstrations"]
        desk, _ = self.desktop("demonstrations")
        self.assertEqual(desk[0]["demonstrations"], page)
        self.assertGreaterEqual(len(page), 2)
        return page

    def picture(self):
        """The page's canvas as RGB bytes."""
        png = self.script("canvas x.png")[0]["png"]
        return pixels(base64.b64decode(png.split(",", 1)[1])).tobytes()

    def lesson_state(self):
        """The state without what a lesson does not keep: practice's counts
        and question, and the help request."""
        s = self.state()
        s["practice"] = s["practice"] is not None
        s["help"] = None
        return s

    def link(self, text):
        code = base64.urlsafe_b64encode(text.strip().encode()).decode().rstrip("=")
        return "file://" + os.path.abspath(PAGE) + "#lesson=" + code

    def wait_for(self, condition):
        for _ in range(100):
            if condition():
                return
            time.sleep(0.05)
        self.fail("the page did not change")

    LESSON_SESSION = ("answer general-position-49.txt\nmenu File\nmenu Grahem\n" + "press 1\npress 2\npress 3\n"
                      + "press 4\n" * 12 + "menu Practice\n")

    def test_lesson_and_save_print_the_same_on_both_editions(self):
        text = self.LESSON_SESSION + "lesson\nanswer l.json\nmenu Save\nanswer p.txt\nkey Ctrl+S\n"
        page = self.script(text)
        desk, files = self.desktop(text, kinds=(".json", ".txt"))
        self.assertEqual(page[0], desk[0])
        self.assertEqual(page[0]["lesson"]["presses"], 15)
        self.assertEqual(page[1], {"file": "l.json", "text": files["l.json"].decode()})
        self.assertEqual(page[2], {"file": "p.txt", "text": files["p.txt"].decode()})
        self.assertEqual(json.loads(page[1]["text"]), page[0]["lesson"])

    def test_a_lesson_saved_on_one_edition_opens_on_the_other(self):
        with tempfile.TemporaryDirectory() as tmp:
            # the desktop's lesson, chosen on the page through the file input
            path = os.path.join(tmp, "desk.json")
            desk, pictures = self.desktop(self.LESSON_SESSION + "answer %s\nmenu Save\nreset\nanswer %s\n"
                                          "menu File\nstate\ncanvas d.png\n" % (path, path))
            self.menu("Points", "File")
            self.d.find_element(By.CSS_SELECTOR, "#files input[type=file]").send_keys(path)
            page = self.script("state\ncanvas d.png")
            self.assertEqual(page[0], desk[0])
            self.assertEqual(page[0]["mode"], "graham")
            self.assertEqual(pixels(base64.b64decode(page[1]["png"].split(",", 1)[1])).tobytes(),
                             pixels(pictures["d.png"]).tobytes())
            # the page's lesson, opened by the desktop
            self.script("reset")
            saved = self.script("answer square-with-centre.json\nmenu File\npress 1\npress 2\npress 3\n"
                                "menu Practice\nanswer p.json\nmenu Save\nstate\ncanvas p.png")
            path = os.path.join(tmp, "page.json")
            with open(path, "w", encoding="utf-8") as f:
                f.write(saved[0]["text"])
            desk, pictures = self.desktop("answer %s\nmenu File\nstate\ncanvas p.png\n" % path)
            self.assertEqual(desk[0], saved[1])
            self.assertEqual(pixels(pictures["p.png"]).tobytes(),
                             pixels(base64.b64decode(saved[2]["png"].split(",", 1)[1])).tobytes())

    def test_a_link_opens_the_same_lesson_and_a_reload_keeps_it(self):
        self.script(self.LESSON_SESSION)
        state, canvas = self.lesson_state(), self.picture()
        link = self.link(json.dumps(self.script("lesson")[0]["lesson"]))
        try:
            # a page opened with the link
            self.script("reset")
            self.d.get("about:blank")
            self.d.get(link)
            started(self.d)
            self.assertEqual(self.lesson_state(), state)
            self.assertEqual(self.picture(), canvas)
            self.assertEqual(self.d.execute_script("return location.hash"), "")  # a reload is the session's
            # a reload, then Back and Forward, keep the session
            self.d.refresh()
            started(self.d)
            self.assertEqual(self.lesson_state(), state)
            self.assertEqual(self.picture(), canvas)
            self.d.get("about:blank")
            self.d.back()
            started(self.d)
            self.assertEqual(self.lesson_state(), state)
            # pasted into the address bar of an open page
            self.script("reset\nrclick 100 100")
            self.d.execute_script("location.hash = arguments[0]", link.split("#", 1)[1])
            self.wait_for(lambda: self.state()["mode"] == "graham")
            self.assertEqual(self.lesson_state(), state)
            self.assertEqual(self.picture(), canvas)
            # a new tab starts empty
            first = self.d.current_window_handle
            self.d.switch_to.new_window("tab")
            self.d.get("file://" + os.path.abspath(PAGE))
            started(self.d)
            self.assertEqual(self.state()["PointCount"], 0)
            self.d.close()
            self.d.switch_to.window(first)
        finally:
            self.d.get("file://" + os.path.abspath(PAGE))
            started(self.d)

    def test_a_bad_link_is_refused_with_nothing_changed(self):
        self.script("rclick 100 100\nrclick 300 200\nmenu Jarvis\npress 1")
        before, canvas = self.state(), self.picture()
        good = '{"kolmar":1,"points":[[20,110],[300,200]],"algorithm":"jarvis","presses":0,"practice":false}'
        for bad in ['{"kolmar": 1}', "not base64 ~~~", '{"kolmar":1,"points":[[20,110]],"algorithm":"jarvis",'
                                                        '"presses":0,"practice":false}', good + "\0junk"]:
            with self.subTest(bad):
                code = self.link(bad).split("#", 1)[1] if "~" not in bad else "#lesson=~~~"
                self.d.execute_script("location.hash = arguments[0]", code)
                message = self.d.find_element(By.ID, "message")
                self.wait_for(message.is_displayed)
                self.assertIn("file://", message.text)  # the link, cut short
                self.assertLess(len(message.text), 400)
                message.find_element(By.TAG_NAME, "button").click()
                self.assertEqual(self.state(), before)
                self.assertEqual(self.picture(), canvas)

    def dismiss(self):
        """Closes the message the page shows; its text."""
        message = self.d.find_element(By.ID, "message")
        self.wait_for(message.is_displayed)
        text = message.text
        message.find_element(By.TAG_NAME, "button").click()
        return text

    def test_text_of_any_length_leaves_a_working_page(self):
        two_mb = 2 * 1024 * 1024 - 4096  # under Chromium's limit for an address
        self.script("rclick 100 100\nrclick 300 200\nmenu Jarvis\npress 1")
        before = self.state()
        # a link two megabytes long
        self.d.execute_script("location.hash = arguments[0]", "lesson=" + "A" * (two_mb - 100))
        self.assertIn("64", self.dismiss())
        self.assertEqual(self.state(), before)
        # a script line as long
        r = self.d.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "window.kolmar.script(arguments[0]).then(o => done('ran'), e => done(e.message));", "x" * two_mb)
        self.assertIn("unknown command", r)
        self.assertEqual(self.state(), before)
        # a stored session as long: refused once, dropped, and the next reload starts clean
        try:
            self.d.execute_script("const junk = '{' + 'x'.repeat(arguments[0]);"
                                  "addEventListener('pagehide', () => sessionStorage.setItem('kolmar.lesson', junk));",
                                  two_mb)
            self.d.refresh()
            started(self.d)
            self.assertIn("sessionStorage", self.dismiss())
            self.assertEqual(self.state()["PointCount"], 0)
            self.assertLess(len(self.d.execute_script("return sessionStorage.getItem('kolmar.lesson') || ''")), 1000)
            self.d.refresh()
            started(self.d)
            self.assertFalse(self.d.find_element(By.ID, "message").is_displayed())
            self.script("rclick 100 100")  # and the page works
            self.assertEqual(self.state()["PointCount"], 1)
        finally:
            self.d.execute_script("sessionStorage.clear()")

    def test_share_save_and_the_example_lessons_in_real_dialogs(self):
        self.d.execute_script(
            "window.saved = []; window.realClick = HTMLAnchorElement.prototype.click;"
            "HTMLAnchorElement.prototype.click = function () { window.saved.push([this.download, this.href]); };")
        try:
            self.menu("Points", "File")
            files = self.d.find_element(By.ID, "files")
            files.find_element(By.XPATH, ".//button[text()='jarvis-many-steps.json']").click()
            self.assertEqual(self.state()["mode"], "jarvis")
            self.script("press 1\npress 2")
            lesson = self.script("lesson")[0]["lesson"]
            self.assertEqual(self.script("menu Share link"), [{"share": lesson}])  # a script prints it
            # Share link…: the page's own address with the lesson, selected
            self.menu("Points", "Share link…")
            share = self.d.find_element(By.ID, "share")
            self.assertTrue(share.is_displayed())
            line = share.find_element(By.TAG_NAME, "input")
            self.assertEqual(line.get_attribute("value"), self.link(json.dumps(lesson, separators=(",", ":"))))
            self.assertTrue(self.d.execute_script("return document.activeElement === arguments[0]"
                                                  " && arguments[0].selectionEnd === arguments[0].value.length", line))
            self.assertTrue(share.find_element(By.CSS_SELECTOR, ".t-locallink").is_displayed())  # from file://
            share.find_element(By.CSS_SELECTOR, "form button").click()
            # Save… asks which of the two to download
            ActionChains(self.d).key_down(Keys.CONTROL).send_keys("s").key_up(Keys.CONTROL).perform()
            save = self.d.find_element(By.ID, "save")
            self.assertTrue(save.is_displayed())
            save.find_element(By.CSS_SELECTOR, "button[value='lesson.json']").click()
            self.menu("Points", "Save…")
            save.find_element(By.CSS_SELECTOR, "button[value='points.txt']").click()
            saved = self.d.execute_script("return window.saved")
            self.assertEqual([n for n, _ in saved], ["lesson.json", "points.txt"])
            from urllib.parse import unquote
            self.assertEqual(json.loads(unquote(saved[0][1].split(",", 1)[1])), lesson)
            self.assertTrue(unquote(saved[1][1].split(",", 1)[1]).startswith("28\n"))
        finally:
            self.d.execute_script("HTMLAnchorElement.prototype.click = window.realClick;")



class Browser(unittest.TestCase):
    """A browser of its own for the tests of a class."""

    @classmethod
    def setUpClass(cls):
        cls.profile = tempfile.TemporaryDirectory(prefix="kolmar-chromium-")
        cls.d = browser(cls.profile.name)

    @classmethod
    def tearDownClass(cls):
        cls.d.quit()
        cls.profile.cleanup()


class Resolution(Browser):
    """The canvas drawn at the resolution it is shown at: its backing store
    is its displayed size in device pixels, and the screen shows those
    pixels as they are."""


    def test_the_canvas_is_drawn_at_device_resolution(self):
        d = self.d
        # a browser zoom gives the page a smaller viewport of CSS pixels at a higher ratio
        for name, width, height, ratio, mobile in [("a 1366x768 laptop at zoom 150 %", 911, 512, 1.5, False),
                                                   ("a 1366x768 laptop at zoom 200 %", 683, 384, 2, False),
                                                   ("a 1600x900 laptop at zoom 125 %", 1280, 720, 1.25, False),
                                                   ("a 4K screen at 150 %", 2560, 1440, 1.5, False),
                                                   ("a phone of ratio 3 held sideways", 740, 360, 3, True),
                                                   ("a phone of ratio 3 held upright", 360, 740, 3, True),
                                                   ("a projector at 1280x800", 1280, 800, 1, False)] + SCREENS:
            with self.subTest(name):
                emulate(d, width, height, ratio, mobile)
                d.get("file://" + os.path.abspath(PAGE))
                started(d)
                d.execute_async_script(
                    "const done = arguments[arguments.length - 1];"
                    "window.kolmar.script(arguments[0]).then(done, done);",
                    "reset\nanswer square-with-centre.txt\nmenu File\nmenu Grahem\npress 1\npress 2\npress 3\npress 4")
                c = d.execute_script(
                    "const c = document.getElementById('canvas'), r = c.getBoundingClientRect();"
                    "return {w: c.width, h: c.height, left: r.left, top: r.top, cw: r.width, ch: r.height,"
                    " ratio: devicePixelRatio, png: c.toDataURL('image/png')};")
                self.assertEqual(c["ratio"], ratio)
                self.assertEqual(c["w"], round(c["cw"] * ratio))
                self.assertEqual(c["h"], round(c["ch"] * ratio))
                # drawn larger, not enlarged (beside or above a column of controls, above 1x)
                flow = "flow" in d.execute_script("return document.body.className")
                self.assertGreater(c["w"], 628 if flow else 628 * min(ratio, 1.5) * 0.95)
                drawn = pixels(base64.b64decode(c["png"].split(",", 1)[1]))
                # the drawing area, where points go (x 10 to 621, y 10 to 340): the panels lie
                # over the canvas's lowest rows, and on the other layouts a shade around it
                k = c["w"] / 628
                inside = (math.ceil(10 * k) + 1, math.ceil(10 * k) + 1, int(622 * k) - 1, int(341 * k) - 1)
                drawn = drawn.crop(inside)
                shot = d.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})
                screen = pixels(base64.b64decode(shot["data"]))
                left, top = round(c["left"] * ratio) + inside[0], round(c["top"] * ratio) + inside[1]
                shown = screen.crop((left, top, left + drawn.width, top + drawn.height))
                self.assertEqual(shown.tobytes(), drawn.tobytes(), "the screen resamples the canvas")
        emulate(d, None)


class StartUp(Browser):
    """The page shows the start-up window before its core has loaded, from a
    report made with the page, pixel for pixel as the core then shows it."""

    def test_the_window_before_the_core_is_the_cores_own(self):
        d = self.d
        text = open(PAGE, encoding="utf-8").read()
        # the same page with its core's loader left out (nothing, deflated): it never starts
        held = re.sub(r'(<script type="application/octet-stream" id="loader">).*?(</script>)', r"\1AwA=\2", text, count=1, flags=re.S)
        self.assertLess(len(held), len(text))
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "held.html")
            with open(path, "w", encoding="utf-8") as f:
                f.write(held)
            for name, screen, query in [("a laptop", (1300, 1000), ""), ("in English", (1300, 1000), "?lang=en"),
                                        ("a phone upright, in the room view", (360, 740, 3, True), ""),
                                        ("a laptop at zoom 150 %", (911, 512, 1.5, False), "")]:
                with self.subTest(name):
                    emulate(d, *screen)
                    shots = []
                    # storage cleared on the held page, which keeps nothing there
                    d.get("file://" + path)
                    d.execute_script("localStorage.clear(); sessionStorage.clear()")
                    for url in ["file://" + path + query, "file://" + os.path.abspath(PAGE) + query]:
                        d.get(url)
                        mark = "kolmarFirstFrame" if url.startswith("file://" + path) else "kolmarReady"
                        d.set_script_timeout(60)
                        d.execute_async_script(
                            "const done = arguments[0];"
                            "(function wait() { window.%s ? document.fonts.ready.then(() => requestAnimationFrame("
                            "() => requestAnimationFrame(done))) : setTimeout(wait, 5); })();" % mark)
                        shots.append(pixels(d.get_screenshot_as_png()))
                        self.assertEqual(bool(d.find_elements(By.ID, "Button1")), mark == "kolmarReady")
                    from PIL import ImageChops
                    self.assertIsNone(ImageChops.difference(*shots).getbbox())
        emulate(d, None)
        d.get("file://" + os.path.abspath(PAGE))
        started(d)
        d.execute_script("localStorage.clear(); sessionStorage.clear()")


class Screens(Browser):
    """The page on phones, tablets and zoomed laptops, by touch, keyboard and
    screen reader: everything on screen, large enough to touch, and named."""


    def tearDown(self):
        self.assertEqual([l for l in self.d.get_log("browser") if l["level"] == "SEVERE"], [], "console errors")
        emulate(self.d, None)

    script = Page.script
    state = Page.state
    touch = Page.touch

    def open(self, *screen):
        if screen:
            emulate(self.d, *screen)
        self.d.get("file://" + os.path.abspath(PAGE))
        started(self.d)
        self.script("reset")

    def tap(self, element, touch):
        if touch:
            self.touch(element)
        else:
            element.click()

    def test_a_finger_on_a_phone_answers_fairly(self):
        d = self.d
        self.open(360, 740, 3, True)
        self.script("answer square-with-centre.txt\nmenu File\nmenu Practice\nmenu Jarvis\nkey Space")
        c = d.find_element(By.ID, "canvas")
        r = d.execute_script("return arguments[0].getBoundingClientRect().toJSON()", c)
        k = r["width"] / 628  # CSS pixels a client pixel
        centre = lambda x, y: (round(r["left"] + x * k - math.floor(r["left"] + r["width"] / 2)),
                               round(r["top"] + y * k - math.floor(r["top"] + r["height"] / 2)))
        p1 = self.state()["points"][0]
        x, y = centre(p1["x"], 450 - p1["y"])
        none = d.find_element(By.CSS_SELECTOR, "#bar [data-key='0']")
        self.assertTrue(none.is_displayed())  # "none" has a button of its own while a question waits
        self.touch(c, x, y - 20)  # 20 CSS pixels above point 1, the right answer
        self.assertEqual(self.state()["practice"]["last"], {"chosen": 1, "answer": 1, "correct": True})
        self.assertFalse(none.is_displayed())
        for _ in range(5):  # on to the next question
            if self.state()["practice"]["question"]:
                break
            self.script("key Space")
        asked = self.state()["practice"]["asked"]
        self.touch(c, *centre(100, 250))  # near no point: asked again
        s = self.state()
        self.assertEqual(s["practice"]["asked"], asked)
        self.assertIsNotNone(s["practice"]["question"])
        self.assertIn("Ни одной", s["panels"]["Panel2"]["caption"])
        self.touch(none)
        self.assertEqual(self.state()["practice"]["last"]["chosen"], 0)
        self.script("menu Practice")

    GRAHAM = "answer general-position-49.txt\nmenu File\nmenu Grahem\npress 1\npress 2\npress 3\npress 4"

    def test_every_screen_shows_everything_large_enough_to_touch(self):
        d = self.d
        for name, width, height, ratio, touch in SCREENS:
            with self.subTest(name):
                self.open(width, height, ratio, touch)
                self.script(self.GRAHAM)
                layout = "narrow" if height > width else "short" if touch or height < 449 + 30 else "wide"
                self.assertIn(layout, d.execute_script("return document.body.className") or "wide")
                box = d.execute_script(
                    "const r = (e) => e.getBoundingClientRect().toJSON(), shown = (e) => e.offsetParent !== null;"
                    "const buttons = [...document.querySelectorAll('#Panel1 button, #bar button')].filter(shown);"
                    "const s = document.getElementById('Panel2'), side = document.getElementById('side');"
                    "return {w: innerWidth, h: innerHeight, sw: document.documentElement.scrollWidth,"
                    " sh: document.documentElement.scrollHeight, canvas: r(document.getElementById('canvas')),"
                    " stage: r(document.getElementById('stage')), status: r(s), bar: r(document.getElementById('bar')),"
                    " cut: s.scrollHeight - s.clientHeight, sideCut: side.scrollHeight - side.clientHeight,"
                    " buttons: buttons.map((b) => [b.id || b.dataset.key, r(b)])}")
                self.assertLessEqual(box["sw"], box["w"], "overflow across")
                self.assertLessEqual(box["sh"], box["h"], "overflow down")
                self.assertEqual(len(box["buttons"]), 5 + 7)  # Graham's five step buttons and the control bar
                for what, r in [("canvas", box["canvas"]), ("status", box["status"]), ("bar", box["bar"])] + box["buttons"]:
                    self.assertGreaterEqual(r["left"], 0, what)
                    self.assertGreaterEqual(r["top"], 0, what)
                    self.assertLessEqual(r["right"], box["w"] + 0.01, what)
                    self.assertLessEqual(r["bottom"], box["h"] + 0.01, what)
                    if touch and what != "canvas":
                        self.assertGreaterEqual(r["height"], 44, what)
                if layout != "wide":  # the picture whole in its place, the status line and column never cut
                    self.assertLessEqual(box["canvas"]["right"], box["stage"]["right"] + 0.01)
                    self.assertLessEqual(box["canvas"]["bottom"], box["stage"]["bottom"] + 0.01)
                    self.assertLessEqual(box["cut"], 0)
                    self.assertLessEqual(box["sideCut"], 0)
                # taps step, step back, go back to the start and undo
                start = self.state()
                self.tap(d.find_element(By.ID, "Button4"), touch)
                stepped = self.state()
                self.assertNotEqual(stepped["panels"]["Panel2"], start["panels"]["Panel2"])
                self.tap(d.find_element(By.CSS_SELECTOR, "#bar [data-key=Left]"), touch)
                self.assertEqual(self.state(), start)
                self.tap(d.find_element(By.CSS_SELECTOR, "#bar [data-key=Home]"), touch)
                self.assertEqual(self.state(), self.script("reset\n" + self.GRAHAM.split("\npress")[0] + "\nstate")[0])
                self.assertFalse(d.find_element(By.CSS_SELECTOR, "#bar [data-key=Home]").is_enabled())
                undo = d.find_element(By.CSS_SELECTOR, "#bar [data-key='Ctrl+Z']")
                self.assertFalse(undo.is_enabled())  # not while a demonstration runs
                self.tap(d.find_element(By.ID, "Button5"), touch)  # the exit empties the point set
                self.assertEqual(self.state()["PointCount"], 0)
                self.tap(undo, touch)
                self.assertEqual(self.state()["PointCount"], 49)

    def test_the_monotone_chain_by_its_menu_its_buttons_and_the_bar(self):
        d = self.d
        for name, width, height, ratio, touch in [SCREENS[0], SCREENS[4]]:  # narrow by touch, wide by mouse
            with self.subTest(name):
                self.open(width, height, ratio, touch)
                if "monotone" not in [m["mode"] for m in self.script("demonstrations")[0]["demonstrations"]]:
                    self.skipTest("no monotone chain in the table")
                self.script("answer square-with-centre.txt\nmenu File")
                if d.find_element(By.ID, "menubutton").is_displayed():  # the menus behind it
                    self.tap(d.find_element(By.ID, "menubutton"), touch)
                for caption in ["Convex Hull", "Monotone"]:
                    self.tap(d.find_element(By.XPATH, "//nav[@id='menubar']//button[text()='%s']" % caption), touch)
                self.assertEqual(self.state()["mode"], "monotone")
                shown = [b.get_attribute("id") for b in d.find_elements(By.CSS_SELECTOR, "#Panel1 button")
                         if b.is_displayed()]
                self.assertEqual(shown, ["Button1", "Button2", "Button3"])
                for b in shown + ["bar"]:
                    r = d.execute_script("return arguments[0].getBoundingClientRect().toJSON()",
                                         d.find_element(By.ID, b))
                    self.assertTrue(0 <= r["left"] and r["right"] <= width + 0.01 and 0 <= r["top"]
                                    and r["bottom"] <= height + 0.01, b)
                self.tap(d.find_element(By.ID, "Button1"), touch)
                for _ in range(3):
                    self.tap(d.find_element(By.ID, "Button2"), touch)
                self.tap(d.find_element(By.CSS_SELECTOR, "#bar [data-key=Left]"), touch)
                two = "reset\nanswer square-with-centre.txt\nmenu File\nmenu Monotone\npress 1\npress 2\npress 2\nstate"
                stepped = self.state()
                self.assertEqual(stepped, self.script(two)[0])
                self.tap(d.find_element(By.CSS_SELECTOR, "#bar [data-key=Home]"), touch)
                self.assertEqual(self.state()["panels"]["Panel2"]["caption"], "")
                self.tap(d.find_element(By.ID, "Button3"), touch)  # the exit, and undo brings the points back
                self.tap(d.find_element(By.CSS_SELECTOR, "#bar [data-key='Ctrl+Z']"), touch)
                self.assertEqual(self.state()["PointCount"], 5)

    RECT = "const r = (e) => e.getBoundingClientRect().toJSON(), q = (s) => document.querySelector(s);"

    def test_the_algorithm_panel_beside_the_window_under_the_picture_or_in_the_column(self):
        d = self.d
        overlap = lambda a, b: min(a["right"], b["right"]) - max(a["left"], b["left"]) > 0.5 and \
            min(a["bottom"], b["bottom"]) - max(a["top"], b["top"]) > 0.5
        for name, width, height, ratio, touch in [("a laptop", 1280, 800, 1, False), ("a small phone upright", 360, 640, 3, True),
                                                  ("a small phone sideways", 640, 360, 3, True), SCREENS[2]] + SCREENS[:2]:
            with self.subTest(name):
                self.open(width, height, ratio, touch)
                self.script(self.GRAHAM + "\nmenu Algorithm\npress 4")
                box = d.execute_script(self.RECT +
                    "const c = q('#code'), t = c.querySelector('.text');"
                    "return {w: innerWidth, h: innerHeight, sw: document.documentElement.scrollWidth,"
                    " sh: document.documentElement.scrollHeight, code: r(c), shown: !c.hidden,"
                    " window: r(q('#window')), canvas: r(q('#canvas')), side: r(q('#side')), steps: r(q('#Panel1')),"
                    " status: r(q('#Panel2')), bar: r(q('#bar')),"
                    " on: [...c.querySelectorAll('li.on')].map(l => l.textContent), lines: c.querySelectorAll('li').length,"
                    " scrolls: getComputedStyle(t).overflowY, body: document.body.className}")
                self.assertTrue(box["shown"])
                self.assertEqual(box["lines"], 8)
                self.assertEqual(len(box["on"]), 1)  # the line the last press ran
                self.assertLessEqual(box["sw"], box["w"], "overflow across")
                self.assertLessEqual(box["sh"], box["h"], "overflow down")
                for what in ["code", "status", "steps", "bar", "canvas"] if "flow" in box["body"] else ["code", "bar", "window"]:
                    r = box[what]
                    self.assertGreaterEqual(r["left"], -0.01, what)
                    self.assertGreaterEqual(r["top"], -0.01, what)
                    self.assertLessEqual(r["right"], box["w"] + 0.01, what)
                    self.assertLessEqual(r["bottom"], box["h"] + 0.01, what)
                    if what != "code":  # never over the points, the status line or the controls
                        self.assertFalse(overlap(box["code"], r), what)  # (in the window, they lie over the canvas)
                self.assertEqual(box["scrolls"], "auto")  # scrolling inside itself
                self.assertGreaterEqual(box["code"]["height"], 100)  # a few lines of it, at the least
                if "narrow" in box["body"]:  # under the picture, above the column
                    self.assertGreaterEqual(box["code"]["top"], box["canvas"]["bottom"] - 0.01)
                    self.assertLessEqual(box["code"]["bottom"], box["side"]["top"] + 0.01)
                elif "short" in box["body"]:  # in the column beside the picture, under the step buttons
                    self.assertGreaterEqual(box["code"]["left"], box["canvas"]["right"] - 0.01)
                    self.assertGreaterEqual(box["code"]["top"], box["steps"]["bottom"] - 0.01)
                else:  # beside the window
                    self.assertGreaterEqual(box["code"]["left"], box["window"]["right"])
                # the open menu lies over it
                if d.find_element(By.ID, "menubutton").is_displayed():
                    self.tap(d.find_element(By.ID, "menubutton"), touch)
                self.tap(d.find_element(By.XPATH, "//nav[@id='menubar']//button[text()='Convex Hull']"), touch)
                self.assertTrue(d.execute_script(
                    "const b = [...document.querySelectorAll('#menubar .open .items button')].pop(),"
                    " r = b.getBoundingClientRect(), m = document.getElementById('menubar').getBoundingClientRect();"
                    "const y = Math.min(r.top + r.height / 2, m.bottom - 30);"
                    "return document.getElementById('menubar').contains(document.elementFromPoint(r.left + r.width / 2, y))"))
                d.execute_script("document.body.click()")
                state = self.state()
                self.tap(d.find_element(By.CSS_SELECTOR, "#code .bar button"), touch)
                self.assertFalse(d.find_element(By.ID, "code").is_displayed())
                self.assertEqual(self.state(), state)  # closing it changes nothing else
                self.assertEqual(d.execute_script("return localStorage.getItem('kolmar.algorithm')"), "0")
        # the choice is remembered for the next visit
        emulate(d, None)
        self.open()
        d.execute_script("localStorage.setItem('kolmar.algorithm', '1')")
        d.get("file://" + os.path.abspath(PAGE))
        started(d)
        self.assertTrue(d.find_element(By.ID, "code").is_displayed())
        d.execute_script("localStorage.setItem('kolmar.algorithm', '0')")

    def test_the_wide_window_is_placed_by_the_style_sheet_centred_on_whole_device_pixels(self):
        d = self.d
        for (name, width, height, ratio), code in [(s, c) for s in [("a 1280x800 desktop", 1280, 800, 1),
                                                                     ("a 1366x768 laptop at 125 %", 1093, 614, 1.25),
                                                                     ("a 1920x1080 desktop", 1920, 1080, 1)]
                                                    for c in (False, True)]:
            with self.subTest(name, code=code):
                self.open(width, height, ratio, False)
                self.script(self.GRAHAM + ("\nmenu Algorithm" if code else ""))
                box = d.execute_script(self.RECT +
                    "const w = q('#window'), c = q('#code');"
                    "return {w: innerWidth, body: document.body.className, window: r(w), code: r(c), canvas: r(q('#canvas')),"
                    " inline: [w.style.left, w.style.top, w.style.width, c.style.left, c.style.top, c.style.width, c.style.height]}")
                self.assertNotIn("flow", box["body"])
                self.assertEqual(box["inline"], [""] * 7)  # no position of the script's
                win = box["window"]
                q = next(q for q in range(1, 9) if abs(q * ratio - round(q * ratio)) < 1e-6)  # the grid, in CSS pixels
                self.assertEqual(win["top"], 0)
                self.assertAlmostEqual(win["left"] / q, round(win["left"] / q), places=6)
                self.assertAlmostEqual(win["width"], box["canvas"]["width"], places=6)  # the window as wide as its picture
                pad = 8 if code else 0
                room = box["w"] - (360 + 2 * pad if code else 0)
                self.assertLessEqual(win["width"], room)
                self.assertLess(abs(win["left"] - pad - (room - win["width"]) / 2), q)  # centred in its room
                if code:  # 8 pixels beside it, as high
                    self.assertAlmostEqual(box["code"]["left"], win["right"] + 8, places=6)
                    self.assertEqual((box["code"]["top"], box["code"]["height"]), (win["top"], win["height"]))
                    self.assertAlmostEqual(box["code"]["width"], 356, places=6)
                    self.script("menu Algorithm")

    # Screens the testers named: a small phone both ways, a 412-px phone, a
    # 1366x768 laptop at 125 % and 200 % (its CSS size at that ratio), a
    # desktop, each with and without the Algorithm panel.
    LAYOUTS = [("a small phone upright", 360, 640, 3, True), ("a small phone sideways", 640, 360, 3, True),
               ("a 412-px phone of ratio 2.6", 412, 915, 2.6, True), ("a 412-px phone of ratio 2.625", 412, 915, 2.625, True),
               ("a 1366x768 laptop at 125 %", 1093, 614, 1.25, False), ("a 1366x768 laptop at 200 %", 683, 384, 2, False),
               ("a 1280x800 desktop", 1280, 800, 1, False)] + SCREENS

    def test_nothing_is_clipped_no_word_breaks_and_every_target_takes_a_finger(self):
        d = self.d
        for (name, width, height, ratio, touch), code in [(s, c) for s in self.LAYOUTS for c in (False, True)]:
            with self.subTest(name + (" with the Algorithm panel" if code else "")):
                self.open(width, height, ratio, touch)
                self.script(self.GRAHAM + ("\nmenu Algorithm" if code else ""))
                box = d.execute_script(self.RECT + r"""
                    const shown = (e) => e.offsetParent !== null;
                    const targets = [...document.querySelectorAll('#Panel1 button, #bar button, #menubutton, #code button')]
                      .filter(shown).map((b) => [b.id || b.dataset.key || b.textContent, r(b)]);
                    // a word is broken when its letters lie on more than one line
                    const broken = [];
                    for (const e of document.querySelectorAll('#Panel1 button, #Panel2, #caption'))
                      for (const n of e.childNodes) if (n.nodeType === 3)
                        for (const m of n.nodeValue.matchAll(/\S+/g)) {
                          const range = document.createRange();
                          range.setStart(n, m.index);
                          range.setEnd(n, m.index + m[0].length);
                          const tops = new Set([...range.getClientRects()].map((x) => Math.round(x.top)));
                          if (tops.size > 1) broken.push(m[0]);
                        }
                    const cut = [...document.querySelectorAll('#Panel1 button, #Panel2')].filter(shown)
                      .filter((e) => e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1).map((e) => e.id);
                    let grid = 1; // CSS pixels that are whole device pixels
                    while (grid < 8 && Math.abs(grid * devicePixelRatio - Math.round(grid * devicePixelRatio)) > 1e-6) ++grid;
                    return {targets, broken, cut, grid, client: r(q('#client')), canvas: r(q('#canvas')), stage: r(q('#stage')),
                      steps: [...document.querySelectorAll('#Panel1 button')].filter(shown).map(r),
                      body: document.body.className};""")
                self.assertEqual(box["broken"], [])
                self.assertEqual(box["cut"], [])
                for r in box["steps"] if "flow" not in box["body"] else []:  # whole on the client area, at the canvas's factor
                    self.assertLessEqual(r["bottom"], box["client"]["bottom"] + 0.01)
                    self.assertGreaterEqual(r["top"], box["client"]["top"] - 0.01)
                self.assertEqual(box["client"]["height"], box["canvas"]["height"])
                if "flow" in box["body"]:  # the picture as wide or as high as its place, to a grid step
                    self.assertTrue(box["stage"]["width"] - box["canvas"]["width"] < box["grid"] or
                                    box["stage"]["height"] - box["canvas"]["height"] < box["grid"] + 1, box)
                if touch:
                    for what, r in box["targets"]:
                        self.assertGreaterEqual(r["width"], 44, what)
                        self.assertGreaterEqual(r["height"], 44, what)

    def test_a_menu_that_scrolls_shows_that_it_does(self):
        d = self.d
        marks = lambda: d.execute_script(
            "const m = document.getElementById('menubar'), s = (p) => getComputedStyle(m, p);"
            "return [s('::before').content !== 'none' && s('::before').display !== 'none',"
            " s('::after').content !== 'none' && s('::after').display !== 'none', m.scrollHeight > m.clientHeight + 1]")
        for name, width, height, ratio, touch in [("a small phone sideways", 640, 360, 3, True), SCREENS[1],
                                                  ("a 1366x768 laptop at 200 %", 683, 384, 2, False)]:
            with self.subTest(name):
                self.open(width, height, ratio, touch)
                self.tap(d.find_element(By.ID, "menubutton"), touch)
                self.assertEqual(marks(), [False, False, False])  # the titles alone fit
                self.tap(d.find_element(By.XPATH, "//nav[@id='menubar']//button[text()='Convex Hull']"), touch)
                self.assertEqual(marks(), [False, True, True])  # more below
                d.execute_script("const m = document.getElementById('menubar'); m.scrollTop = m.scrollHeight;")
                self.until(lambda: marks() == [True, False, True])  # at the end: more above
                d.execute_script("document.body.click()")
        self.open(1280, 800, 1, False)  # the desktop's menus never scroll
        self.menu("Convex Hull")
        self.assertEqual(marks()[:2], [False, False])

    menu = Page.menu
    until = Page.until

    def test_the_page_shows_where_a_point_can_go(self):
        d = self.d
        for name, width, height, ratio, touch in [("a small phone upright", 360, 640, 3, True),
                                                  ("a small phone sideways", 640, 360, 3, True),
                                                  ("a 1366x768 laptop at 200 %", 683, 384, 2, False)]:
            with self.subTest(name):
                self.open(width, height, ratio, touch)
                a = d.execute_script(self.RECT + "const a = q('#area'), s = getComputedStyle(a);"
                                     "return {area: r(a), canvas: r(q('#canvas')), shown: a.offsetParent !== null,"
                                     " shade: s.boxShadow, through: s.pointerEvents};")
                self.assertTrue(a["shown"])
                self.assertNotEqual(a["shade"], "none")
                self.assertEqual(a["through"], "none")  # taps reach the canvas
                c, k = a["canvas"], a["canvas"]["width"] / 628
                # x 10 to 621, y 10 to 340 of the client area: the core's DrawingArea
                for edge, v in [("left", 10), ("right", 622), ("top", 10), ("bottom", 341)]:
                    at = c["left" if edge in ("left", "right") else "top"] + v * k
                    self.assertAlmostEqual(a["area"][edge], at, delta=1 / ratio + 0.01)
                # a long press just inside the shown area adds a point; in the shade under it, none
                canvas = d.find_element(By.ID, "canvas")
                mid = lambda y: (0, math.floor(y) - math.floor(c["top"] + c["height"] / 2))
                self.touch(canvas, *mid(a["area"]["bottom"] - 2), hold=0.8) if touch else \
                    ActionChains(d).move_to_element_with_offset(canvas, *mid(a["area"]["bottom"] - 2)).context_click().perform()
                self.touch(canvas, *mid(a["area"]["bottom"] + 3), hold=0.8) if touch else \
                    ActionChains(d).move_to_element_with_offset(canvas, *mid(a["area"]["bottom"] + 3)).context_click().perform()
                s = self.state()
                self.assertEqual(s["PointCount"], 1)
                self.assertGreaterEqual(450 - s["points"][0]["y"], 333)  # near the area's lowest row, 340
        self.open(1280, 800, 1, False)  # in the window its panels cover the rest, as on the desktop
        self.assertFalse(d.find_element(By.ID, "area").is_displayed())

    def test_the_help_follows_the_windows_factor_and_leaves_the_menu(self):
        d = self.d
        for name, width, height, ratio, touch in [("a full screen", 1920, 1080, 1, False), ("a 1280x800 desktop", 1280, 800, 1, False),
                                                  ("a 1366x768 laptop at 125 %", 1093, 614, 1.25, False),
                                                  ("a small phone upright", 360, 640, 3, True)]:
            with self.subTest(name):
                self.open(width, height, ratio, touch)
                self.script("answer square-with-centre.txt\nmenu File\nmenu Jarvis")
                if d.find_element(By.ID, "menubutton").is_displayed():
                    self.tap(d.find_element(By.ID, "menubutton"), touch)
                self.tap(d.find_element(By.XPATH, "//nav[@id='menubar']//button[text()='Help']"), touch)
                h = d.execute_script(self.RECT +
                    "const flow = document.body.classList.contains('flow'), m = q(flow ? '#top' : '#menubar');"
                    "const t = m.querySelector('button'), b = t.getBoundingClientRect();"
                    "return {help: r(q('#help')), menu: r(m), window: r(q('#window')), w: innerWidth, h: innerHeight,"
                    " font: parseFloat(getComputedStyle(q('#help')).fontSize), k: parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--k')),"
                    " seen: !q('#help').contains(document.elementFromPoint(b.left + b.width / 2, b.top + b.height / 2))}")
                self.assertTrue(d.find_element(By.ID, "help").is_displayed())
                self.assertAlmostEqual(h["font"], 14 * h["k"], delta=0.01)
                if not touch:
                    self.assertGreater(h["k"], 1.2)
                self.assertTrue(h["seen"])  # the menu stays in sight
                self.assertGreaterEqual(h["help"]["top"], h["menu"]["bottom"] - 0.01)
                self.assertGreaterEqual(h["help"]["left"], h["window"]["left"] - 0.01)
                self.assertLessEqual(h["help"]["right"], min(h["window"]["right"], h["w"]) + 0.01)
                self.assertLessEqual(h["help"]["bottom"], h["h"] + 0.01)
                close = d.find_element(By.CSS_SELECTOR, "#help .bar button")
                if touch:
                    self.assertGreaterEqual(close.size["height"], 44)
                self.tap(close, touch)
                self.assertFalse(d.find_element(By.ID, "help").is_displayed())

    def test_the_control_bar_does_what_its_keys_do(self):
        self.open()
        bar = lambda k: self.d.find_element(By.CSS_SELECTOR, "#bar [data-key='%s']" % k)
        enabled = lambda: {k: bar(k).is_enabled() for k in ["Left", "Home", "P", "Minus", "Plus", "Ctrl+Z"]}
        # nothing to do: all disabled, as the keys would do nothing
        self.assertEqual(enabled(), dict.fromkeys(["Left", "Home", "P", "Minus", "Plus", "Ctrl+Z"], False))
        self.script("answer square-with-centre.txt\nmenu File\nmenu Jarvis")
        self.assertEqual(enabled(), {"Left": False, "Home": False, "P": True, "Minus": True, "Plus": True,
                                     "Ctrl+Z": False})
        bar("P").click()
        self.assertEqual(bar("P").get_attribute("aria-pressed"), "true")
        for _ in range(3):
            bar("Plus").click()  # 1000, 500, 250 ms: no faster
        self.assertFalse(bar("Plus").is_enabled())
        bar("P").click()
        self.assertEqual(bar("P").get_attribute("aria-pressed"), "false")
        # the same presses by keys and by the bar give the same state
        by_keys = self.script("reset\nanswer square-with-centre.txt\nmenu File\nmenu Jarvis\npress 1\npress 2\n"
                              "key Left\nstate")[0]
        self.script("reset\nanswer square-with-centre.txt\nmenu File\nmenu Jarvis\npress 1\npress 2")
        bar("Left").click()
        self.assertEqual(self.state(), by_keys)

    def test_compare_on_a_phone_two_abreast_the_plot_across_and_its_table(self):
        d = self.d
        self.open(390, 844, 3, True)
        demos = self.script("demonstrations")[0]["demonstrations"]
        self.script("answer general-position-49.txt\nmenu File\nmenu Compare")
        box, size, surface = fitted(d, self.script)
        self.assertLess(surface.width / surface.height, 1.5)  # two copies abreast, not three
        self.assertAlmostEqual((box[2] - box[0]) / (box[3] - box[1]), surface.width / surface.height, delta=0.02)
        # a tap on the third copy (the second row's first) guesses it
        c = d.find_element(By.ID, "canvas")
        r = d.execute_script("return arguments[0].getBoundingClientRect().toJSON()", c)
        k = r["width"] / size[0]
        rows = math.ceil(len(demos) / 2)
        x, y = (box[0] + (box[2] - box[0]) / 4) * k, (box[1] + (box[3] - box[1]) * 1.5 / rows) * k
        self.touch(c, round(r["left"] + x - math.floor(r["left"] + r["width"] / 2)),
                   round(r["top"] + y - math.floor(r["top"] + r["height"] / 2)))
        self.assertEqual(self.state()["compare"]["prediction"]["chosen"], demos[2]["mode"])
        self.touch(d.find_element(By.ID, "Button2"))  # the plot, across the whole width
        box, size, _ = fitted(d, self.script)
        self.assertEqual((box[0], box[2]), (0, size[0]))
        self.assertAlmostEqual(r["width"], d.execute_script("return innerWidth"), delta=1)
        # its figures as a table: a family's rows at n = 10 to 50, as --plot-data has them
        table = d.execute_script("return [...document.querySelectorAll('#plot tr')].map((r) =>"
                                 " [...r.cells].map((c) => c.textContent))")
        self.assertTrue(d.find_element(By.ID, "plot").get_attribute("hidden") is None)
        self.assertEqual(table[0][1:], ["n"] + [m["menu"] for m in demos])
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "plot.csv")
            subprocess.run([KOLMAR, "--plot-data", path], check=True, env=dict(os.environ, DISPLAY=""), timeout=120)
            with open(path, encoding="utf-8") as f:
                csv = [l.split(",") for l in f.read().splitlines()[1:]]
        families = list(dict.fromkeys(l[0] for l in csv))
        want = [[str(n)] + [l[3] for l in csv if l[0] == family and l[1] == str(n)]
                for family in families for n in range(10, 51, 10)]
        self.assertEqual([row[1:] for row in table[1:]], want)
        self.touch(d.find_element(By.ID, "Button2"))
        self.assertTrue(d.find_element(By.ID, "plot").get_attribute("hidden") is not None)
        self.touch(d.find_element(By.ID, "Button5"))
        self.assertIsNone(self.state()["compare"])

    def test_next_a_counter_and_a_timeline_hold_the_run(self):
        d = self.d
        bar = lambda k: d.find_element(By.CSS_SELECTOR, "#bar [data-key='%s']" % k)
        slider = lambda: d.find_element(By.ID, "slider")
        for screen in [(), (360, 740, 3, True)]:
            self.open(*screen)
            # the empty page says how to begin; no timeline without a demonstration
            hint = d.find_element(By.ID, "Panel3")
            self.assertTrue(hint.is_displayed())
            self.assertIn("Points > Keyboard, Random…, File", hint.text)
            self.assertFalse(d.find_element(By.ID, "timeline").is_displayed())
            for demo in self.script("demonstrations")[0]["demonstrations"]:
                with self.subTest(screen=screen, demo=demo["mode"]):
                    self.script("reset\nanswer square-with-centre.txt\nmenu File\nmenu %s" % demo["menu"])
                    steps = self.state()["timeline"]["steps"]
                    self.assertEqual(d.find_element(By.ID, "counter").text, "Шаг 0 из %d" % steps)
                    # Next alone takes the run to its end, in as many presses as the total says
                    clicks = 0
                    while bar("Right").is_enabled() and clicks < 100:
                        self.tap(bar("Right"), bool(screen))
                        clicks += 1
                    self.assertEqual(clicks, steps)
                    self.assertEqual(self.state()["timeline"], {"step": steps, "steps": steps})
                    self.assertEqual(slider().get_attribute("aria-valuetext"), "Шаг %d из %d" % (steps, steps))
                    # a drag to k: the state and the picture of k presses
                    k = steps // 2
                    d.execute_script("const s = arguments[0]; s.value = arguments[1];"
                                     "s.dispatchEvent(new Event('input', {bubbles: true}));", slider(), k)
                    self.until(lambda: self.state()["timeline"]["step"] == k)
                    dragged = self.script("state\ncanvas k.png")
                    pressed = self.script("reset\nanswer square-with-centre.txt\nmenu File\nmenu %s\n" % demo["menu"]
                                          + "key Space\n" * k + "state\ncanvas k.png")
                    self.assertEqual(dragged, pressed)
            if screen:  # across the width, its thumb a finger's size
                box = d.execute_script("const r = document.getElementById('slider').getBoundingClientRect();"
                                       "return [r.width, r.height, innerWidth];")
                self.assertGreater(box[0], box[2] * 0.6)
                self.assertGreaterEqual(box[1], 44)
            # Exit says how to get the points back; Undo brings them, and the next demonstration runs on them
            self.script("key Escape")
            self.assertIn("Points > Undo", d.find_element(By.ID, "Panel3").text)
            self.script("menu Undo\nmenu Jarvis")
            self.assertEqual(self.state()["mode"], "jarvis")
            self.assertEqual(self.state()["PointCount"], 5)
        # the announcement of a press carries the counter
        status = d.find_element(By.ID, "Panel2")
        self.assertIn("Шаг 0 из", d.execute_script("return arguments[0].textContent", status))

    def test_an_exercise_shows_its_buttons_and_hides_the_runs_total(self):
        d = self.d
        # on a phone: its buttons in the control bar, the total and the timeline hidden
        self.open(360, 740, 3, True)
        bar = lambda k: d.find_element(By.CSS_SELECTOR, "#bar [data-key='%s']" % k)
        self.assertFalse(bar("S").is_displayed())
        self.script("exercise jarvis 3")
        self.assertTrue(bar("S").is_displayed() and bar("N").is_displayed())
        self.assertFalse(d.find_element(By.ID, "slider").is_displayed())
        self.assertEqual(d.find_element(By.ID, "counter").text, "Шаг 0")
        self.tap(bar("Right"), True)
        self.assertIsNotNone(self.state()["exercise"]["question"])
        self.assertFalse(bar("Right").is_enabled())  # the step waits for the answer
        self.tap(bar("S"), True)
        e = self.state()["exercise"]
        self.assertEqual((e["decisions"], e["right"], e["last"]["correct"]), (1, 0, False))
        self.tap(bar("N"), True)
        self.assertNotEqual(self.state()["exercise"]["seed"], 3)
        box = d.execute_script("const r = arguments[0].getBoundingClientRect(); return [r.width, r.height];", bar("S"))
        self.assertGreaterEqual(min(box), 44)

    def ax(self):
        """Chromium's accessibility tree: (role, name) of every node."""
        self.d.execute_cdp_cmd("Accessibility.enable", {})
        nodes = self.d.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        return [((n.get("role") or {}).get("value"), (n.get("name") or {}).get("value")) for n in nodes
                if not n.get("ignored")]

    def active(self):
        return self.d.execute_script("const a = document.activeElement;"
                                     "return a === document.body ? 'body' : a.id || a.textContent")

    def test_a_screen_reader_hears_the_steps_and_the_picture(self):
        self.open()
        self.script("answer square-with-centre.txt\nmenu File\nmenu FastConv\n" + "press 1\n" + "press 2\n" * 12)
        tree = self.ax()
        roles = [r for r, _ in tree]
        self.assertIn("menubar", roles)
        self.assertGreaterEqual(roles.count("menuitem"), 4)
        self.assertIn(("status", ""), [(r, "") for r, _ in tree if r == "status"])
        self.assertEqual(self.d.find_element(By.CSS_SELECTOR, "[role=status]").get_attribute("id"), "Panel2")
        # every press is said, the same words again too (the quick hull's lifts repeat theirs)
        self.script("reset\nanswer square-with-centre.txt\nmenu File\nmenu FastConv")
        # (the step counter that goes with each announcement changes on its own)
        self.d.execute_script("window.said = 0; new MutationObserver((ms) => ms.forEach((m) => {"
                              " const t = m.target.nodeType === 3 ? m.target.parentNode : m.target;"
                              " if (t.closest('.sr')) return;"
                              " window.said += m.addedNodes.length + (m.type === 'characterData' ? 1 : 0); }))"
                              ".observe(document.getElementById('Panel2'),"
                              " {childList: true, characterData: true, subtree: true});")
        captions = [self.script("key Space\ncaption")[0]["caption"] for _ in range(6)]
        self.assertLess(len(set(captions)), 6, captions)  # some press repeats the caption before it
        self.assertEqual(self.d.execute_script("return window.said"), 6)
        self.script("reset\nanswer square-with-centre.txt\nmenu File\nmenu FastConv\n" + "press 1\n" + "press 2\n" * 12)
        picture = [n for r, n in tree if r == "image"]
        self.assertEqual(len(picture), 1)
        # the picture in words: its points, the hull's ring by numbers, the points left out
        self.assertTrue(picture[0].startswith("Рисунок: точек 5."), picture[0])
        ring = re.search(r"Оболочка по порядку: ([\d, ]+)\.", picture[0]).group(1).split(", ")
        self.assertEqual(sorted(int(k) for k in ring), [1, 2, 3, 4])  # the square's corners, the centre 5 inside
        # the Graham scan crosses out the centre (renumbered) and marks it
        self.script("reset\nanswer square-with-centre.txt\nmenu File\nmenu Grahem\npress 1\npress 2\npress 3"
                    + "\npress 4" * 7)
        s = self.state()
        inside = [k + 1 for k, p in enumerate(s["points"]) if not p["ext"]]
        self.assertEqual(len(inside), 1)
        picture = [n for r, n in self.ax() if r == "image"]
        self.assertEqual(len(picture), 1)
        # what the step keeps, in words, then the points crossed out and marked
        self.assertTrue(picture[0].startswith("Рисунок: точек 5. "), picture[0])
        self.assertIn(" Оболочка по порядку: ", picture[0])
        self.assertTrue(picture[0].endswith(" Не вершины оболочки: %d. Выделены: %d." % (inside[0], inside[0])),
                        picture[0])
        names = {n for r, n in tree if r == "button"}
        self.assertLessEqual({"Шаг назад", "К началу", "Автопоказ", "Медленнее", "Быстрее", "Отменить"}, names)
        self.assertEqual(self.d.execute_script("return document.documentElement.lang"), "ru")
        self.script("lang en")
        tree = self.ax()
        self.assertTrue([n for r, n in tree if r == "image"][0].startswith("The picture: 5 points."))
        self.assertLessEqual({"Step back", "Back to the start", "Autoplay", "Slower", "Faster", "Undo"},
                             {n for r, n in tree if r == "button"})
        self.assertEqual(self.d.execute_script("return document.documentElement.lang"), "en")

    def test_the_picture_in_words_names_the_points_at_one_place(self):
        self.open()
        self.script("reset\nanswer duplicate-points.txt\nmenu File")
        picture = [n for r, n in self.ax() if r == "image"]
        self.assertTrue(picture[0].endswith(" Точки в одном месте: 1=2, 3=4=5."), picture[0])
        self.script("reset\nanswer square-with-centre.txt\nmenu File")
        self.assertNotIn("одном месте", [n for r, n in self.ax() if r == "image"][0])

    def test_a_phone_starts_in_the_room_view_and_the_choice_is_remembered(self):
        d = self.d
        page = "file://" + os.path.abspath(PAGE)

        def start(*screen):
            emulate(d, *screen)
            d.get(page)
            started(d)
            return self.state()["view"]

        d.get(page)
        d.execute_script("localStorage.removeItem('kolmar.view')")
        try:
            self.assertEqual(start(360, 740, 3, True), "room")
            # the labels at least 8 CSS pixels tall, beside their points
            self.script("answer square-with-centre.txt\nmenu File")
            p = self.state()["points"][0]
            c = d.execute_script(
                "const c = document.getElementById('canvas');"
                "return {w: c.width, css: c.getBoundingClientRect().width, png: c.toDataURL('image/png')};")
            k, ratio = c["w"] / 628, c["w"] / c["css"]
            img = pixels(base64.b64decode(c["png"].split(",", 1)[1]))
            x, y = p["x"], 450 - p["y"]
            rows = [Y for Y in range(int((y - 15) * k), int((y + 15) * k))
                    if any(img.getpixel((X, Y)) == (0, 0, 0) for X in range(int((x + 11) * k), int((x + 45) * k)))]
            self.assertGreaterEqual((max(rows) - min(rows) + 1) / ratio, 8)
            d.find_element(By.TAG_NAME, "body").send_keys("v")  # the user turns it off
            self.assertEqual(self.state()["view"], "standard")
            self.assertEqual(start(360, 740, 3, True), "standard")
            emulate(d, None)
            d.execute_script("localStorage.removeItem('kolmar.view')")
            self.assertEqual(start(None), "standard")  # a laptop starts in the standard view
            d.find_element(By.TAG_NAME, "body").send_keys("v")
            self.assertEqual(start(None), "room")
            self.script("reset")
            self.assertEqual(self.state()["view"], "standard")
        finally:
            d.execute_script("localStorage.removeItem('kolmar.view')")

    def test_menus_help_and_dialogs_by_keyboard(self):
        d = self.d
        self.open()
        self.script("answer square-with-centre.txt\nmenu File\nmenu Jarvis\npress 1")
        before = self.state()
        keys = lambda *k: ActionChains(d).send_keys(*k).perform()
        title = d.find_element(By.XPATH, "//nav[@id='menubar']//button[text()='Points']")
        d.execute_script("arguments[0].focus()", title)
        keys(Keys.ENTER)  # opens the menu, takes no step
        self.assertEqual(title.get_attribute("aria-expanded"), "true")
        self.assertEqual(self.active(), "File")
        self.assertIn(("menu", "Points"), self.ax())
        keys(Keys.ARROW_DOWN)
        self.assertEqual(self.active(), "Keyboard")
        keys(Keys.ARROW_UP, Keys.ARROW_UP)
        self.assertEqual(self.active(), "Share link…")  # round to the last
        keys(Keys.PAGE_DOWN, Keys.ESCAPE)  # only the menu's keys act
        self.assertEqual(title.get_attribute("aria-expanded"), "false")
        self.assertEqual(self.active(), "Points")
        self.assertEqual(self.state(), before)
        keys(Keys.ARROW_DOWN)
        self.assertEqual(self.active(), "File")
        keys(Keys.ARROW_RIGHT)
        self.assertEqual(self.active(), "Jarvis")
        keys(Keys.ESCAPE)
        self.assertEqual(self.active(), "Convex Hull")
        keys(Keys.ARROW_RIGHT)
        self.assertEqual(self.active(), "Help")
        keys(Keys.ARROW_LEFT, Keys.ARROW_LEFT, Keys.SPACE)
        self.assertEqual(title.get_attribute("aria-expanded"), "true")
        keys(Keys.ESCAPE)
        self.assertEqual(self.state(), before)
        keys(Keys.PAGE_DOWN)  # the step keys act on a focused title
        self.assertNotEqual(self.state(), before)
        # the help: takes the focus, Esc closes it and gives the focus back
        help_title = d.find_element(By.XPATH, "//nav[@id='menubar']//button[text()='Help']")
        d.execute_script("arguments[0].focus()", help_title)
        keys(Keys.ENTER)
        self.assertTrue(d.find_element(By.ID, "help").is_displayed())
        self.assertEqual(d.execute_script("return document.activeElement.closest('#help') !== null"), True)
        self.assertIn(("dialog", "Справка"), self.ax())
        keys(Keys.PAGE_DOWN, Keys.ESCAPE)
        self.assertFalse(d.find_element(By.ID, "help").is_displayed())
        self.assertEqual(self.active(), "Help")
        # Random…: Enter confirms, Esc cancels; the focus comes back
        self.script("reset")  # a new window: its menu is made anew
        title = d.find_element(By.XPATH, "//nav[@id='menubar']//button[text()='Points']")
        d.execute_script("arguments[0].focus()", title)
        keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_DOWN)
        self.assertEqual(self.active(), "Random…")
        keys(Keys.ENTER)
        box = d.find_element(By.ID, "input")
        self.assertTrue(box.is_displayed())
        line = box.find_element(By.CSS_SELECTOR, "input[type=text]")
        line.clear()
        line.send_keys("7", Keys.ENTER)
        self.assertFalse(box.is_displayed())
        self.assertEqual(self.state()["PointCount"], 7)
        self.assertEqual(self.active(), "Points")
        d.execute_script("arguments[0].focus()", title)
        keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ENTER)
        self.assertTrue(box.is_displayed())
        keys(Keys.ESCAPE)
        self.assertFalse(box.is_displayed())
        self.assertEqual(self.state()["PointCount"], 7)
        # a demonstration chosen by keys: the picture takes the focus, and Space steps it
        hull = d.find_element(By.XPATH, "//nav[@id='menubar']//button[text()='Convex Hull']")
        d.execute_script("arguments[0].focus()", hull)
        keys(Keys.ENTER)
        self.assertEqual(self.active(), "Jarvis")
        keys(Keys.ENTER)
        self.assertEqual(self.state()["mode"], "jarvis")
        self.assertEqual(d.execute_script("return document.activeElement.id"), "canvas")
        started = self.state()
        keys(Keys.SPACE)
        self.assertEqual(hull.get_attribute("aria-expanded"), "false")
        self.assertNotEqual(self.state(), started)

    def test_tab_reaches_every_control_with_a_visible_ring_and_text_keeps_its_contrast(self):
        d = self.d
        self.open()
        self.script("answer square-with-centre.txt\nmenu File\nmenu Grahem\npress 1")
        seen = []
        for _ in range(30):
            ActionChains(d).send_keys(Keys.TAB).perform()
            a = d.execute_script("const a = document.activeElement, s = getComputedStyle(a);"
                                 "return a === document.body ? null"
                                 " : [a.id || a.dataset.key || a.textContent, s.outlineStyle, s.outlineWidth]")
            if a:  # not past the page's last control
                seen.append(a[0])
                self.assertEqual(a[1], "solid", a[0])
        visible = [b.get_attribute("id") for b in d.find_elements(By.CSS_SELECTOR, "#Panel1 button") if b.is_displayed()]
        enabled = [b.get_attribute("data-key") for b in d.find_elements(By.CSS_SELECTOR, "#bar button") if b.is_enabled()]
        enabled_steps = [b for b in visible if d.find_element(By.ID, b).is_enabled()]
        self.assertLessEqual(set(enabled_steps + enabled), set(seen))
        # contrast of every enabled control's text on what lies under it
        low = d.execute_script(r"""
            const rgb = (c) => (c.match(/[\d.]+/g) || []).map(Number);
            const lum = ([r, g, b]) => [r, g, b].map((v) => { v /= 255; return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; })
              .reduce((s, v, i) => s + v * [0.2126, 0.7152, 0.0722][i], 0);
            const under = (e) => { for (; e; e = e.parentElement) { const c = rgb(getComputedStyle(e).backgroundColor);
              if (c.length === 3 || c[3] > 0) return c.slice(0, 3); } return [255, 255, 255]; };
            return [...document.querySelectorAll('button, #caption, #Panel2, #Panel3')].filter((e) => e.offsetParent !== null
                && !e.disabled && e.textContent.trim()).map((e) => {
              const a = lum(rgb(getComputedStyle(e).color)), b = lum(under(e));
              return [e.id || e.textContent, (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05)];
            }).filter(([, k]) => k < 4.5);""")
        self.assertEqual(low, [])

    def test_printing_gives_the_picture_and_the_status_line_dark_on_white(self):
        d = self.d
        for screen in [(1300, 900, 1, False), (360, 740, 3, True)]:
            with self.subTest(screen):
                self.open(*screen)
                self.script(self.GRAHAM)
                d.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
                try:
                    p = d.execute_script(
                        "const shown = (id) => getComputedStyle(document.getElementById(id)).display !== 'none';"
                        "const s = getComputedStyle(document.getElementById('Panel2'));"
                        "const c = document.getElementById('canvas').getBoundingClientRect(),"
                        " t = document.getElementById('Panel2').getBoundingClientRect();"
                        "return {controls: ['top', 'menubar', 'bar', 'Panel1'].filter(shown), status: shown('Panel2'),"
                        " color: s.color, background: s.backgroundColor, body: getComputedStyle(document.body).backgroundColor,"
                        " below: t.top >= c.bottom - 0.5, width: c.width, page: document.documentElement.clientWidth};")
                finally:
                    d.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
                self.assertEqual(p["controls"], [])
                self.assertTrue(p["status"])
                self.assertEqual((p["color"], p["background"], p["body"]),
                                 ("rgb(0, 0, 0)", "rgb(255, 255, 255)", "rgb(255, 255, 255)"))
                self.assertTrue(p["below"])
                self.assertLessEqual(p["width"], p["page"])

    def test_a_random_touch_session_logs_nothing(self):
        import random
        d = self.d
        self.open(360, 740, 3, True)
        d.get_log("browser")
        self.script(self.GRAHAM)
        rnd = random.Random(23)
        canvas = d.find_element(By.ID, "canvas")
        w, h = d.execute_script("const r = arguments[0].getBoundingClientRect(); return [r.width, r.height]", canvas)
        for k in range(40):
            targets = [b for b in d.find_elements(By.CSS_SELECTOR, "#Panel1 button, #bar button") if b.is_displayed()]
            if k % 3 == 0 and targets:
                self.touch(rnd.choice(targets))
            else:
                self.touch(canvas, int(rnd.uniform(-w / 2 + 2, w / 2 - 2)), int(rnd.uniform(-h / 2 + 2, h / 2 - 2)),
                           hold=0.6 if k % 5 == 1 else 0.0)
        self.assertEqual(d.get_log("browser"), [])
        self.assertGreater(self.state()["PointCount"], 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
