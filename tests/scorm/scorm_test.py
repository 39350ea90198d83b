#!/usr/bin/env python3
"""The exercises as a SCORM 1.2 package: its manifest read with an XML
parser, and its page under an LMS run-time (scorm-again, from npm) in
headless Chromium on a loopback server: the score, the status and the
session time it reports, a relaunch that resumes from suspend_data, and a
refused value said on the page.

    scorm_test.py KOLMAR_BINARY SCORM_SH RUNTIME_DIR
"""
import functools
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse
import xml.etree.ElementTree as ET
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
KOLMAR, SCORM, RUNTIME = sys.argv[1], sys.argv[2], sys.argv[3]
del sys.argv[1:4]
sys.argv[1:1] = [KOLMAR, "unused", "unused"]
import web_test  # noqa: E402  (its browser)
from selenium.webdriver.common.by import By  # noqa: E402

CP = "{http://www.imsproject.org/xsd/imscp_rootv1p1p2}"
ADL = "{http://www.adlnet.org/xsd/adlcp_rootv1p2}"


def package(folder, *args):
    out = os.path.join(folder, "kolmar-exercise.zip")
    subprocess.run(["bash", SCORM, *args, out], check=True, capture_output=True)
    return out


class Package(unittest.TestCase):
    def test_the_manifest_has_what_scorm_1_2_requires(self):
        with tempfile.TemporaryDirectory() as tmp:
            with zipfile.ZipFile(package(tmp, "--algorithm", "graham", "--sets", "4", "--pass", "65")) as z:
                self.assertEqual(sorted(z.namelist()), ["imsmanifest.xml", "kolmar.html"])
                root = ET.fromstring(z.read("imsmanifest.xml"))
                names = z.namelist()
        self.assertEqual(root.tag, CP + "manifest")
        self.assertTrue(root.get("identifier"))
        self.assertEqual(root.find(CP + "metadata/" + CP + "schemaversion").text, "1.2")
        orgs = root.find(CP + "organizations")
        org = orgs.find(CP + "organization")
        self.assertEqual(orgs.get("default"), org.get("identifier"))
        item = org.find(CP + "item")
        self.assertEqual(item.find(ADL + "masteryscore").text, "65")
        self.assertEqual(item.find(ADL + "datafromlms").text, "algorithm=graham;sets=4;pass=65")
        scos = [r for r in root.iter(CP + "resource") if r.get(ADL + "scormtype") == "sco"]
        self.assertEqual(len(scos), 1)
        self.assertEqual(item.get("identifierref"), scos[0].get("identifier"))
        self.assertIn(scos[0].get("href"), names)

    def test_bad_settings_are_refused(self):
        for args in [["--algorithm", "bogus", "--sets", "3", "--pass", "80"],
                     ["--algorithm", "jarvis", "--sets", "0", "--pass", "80"],
                     ["--algorithm", "jarvis", "--sets", "3", "--pass", "101"]]:
            with self.subTest(args=args), tempfile.TemporaryDirectory() as tmp:
                r = subprocess.run(["bash", SCORM, *args, os.path.join(tmp, "x.zip")], capture_output=True)
                self.assertEqual(r.returncode, 2)
                self.assertFalse(os.path.exists(os.path.join(tmp, "x.zip")))


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class UnderAnLms(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp()
        with zipfile.ZipFile(package(cls.tmp, "--algorithm", "jarvis", "--sets", "2", "--pass", "70")) as z:
            z.extractall(cls.tmp)
        shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), "host.html"), cls.tmp)
        shutil.copy(os.path.join(RUNTIME, "scorm12.min.js"), cls.tmp)
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=cls.tmp))
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.d = web_test.browser(tempfile.mkdtemp())

    @classmethod
    def tearDownClass(cls):
        cls.d.quit()
        cls.server.shutdown()
        shutil.rmtree(cls.tmp)

    def launch(self, **query):
        query.setdefault("launch", "algorithm=jarvis;sets=2;pass=70")
        query.setdefault("mastery", "70")
        d = self.d
        d.switch_to.default_content()
        d.get("http://127.0.0.1:%d/host.html?%s" % (self.server.server_port, urllib.parse.urlencode(query)))
        d.switch_to.frame(d.find_element(By.ID, "sco"))
        end = time.monotonic() + 20
        while not d.execute_script("return !!(window.kolmar && document.getElementById('Button1'))"):
            self.assertLess(time.monotonic(), end, "the page did not start")
            time.sleep(0.05)

    def script(self, text):
        r = self.d.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "window.kolmar.script(arguments[0]).then(o => done(o), e => done('ERROR ' + e.message));", text)
        self.assertFalse(r.startswith("ERROR"), r)
        return [json.loads(l) for l in r.splitlines() if l]

    def exercise(self):
        return self.script("state")[0]["exercise"]

    def cmi(self, name):
        self.d.switch_to.default_content()
        v = self.d.execute_script("return API.LMSGetValue(arguments[0])", name)
        self.d.switch_to.frame(self.d.find_element(By.ID, "sco"))
        return v

    def answers(self, seed):
        """The model answers of the seed's Jarvis march, as Show me gives them on the desktop."""
        r = subprocess.run([KOLMAR, "--script", "-"], input=("exercise jarvis %d\n" % seed + "show\nstate\n" * 80).encode(),
                           capture_output=True, env=dict(os.environ, DISPLAY=""), timeout=60)
        out = [json.loads(l) for l in r.stdout.decode().splitlines() if l]
        shown = []
        for o in out:
            e = o.get("exercise")
            if e and e["last"] and len(shown) < e["decisions"]:
                shown.append(e["last"]["answer"])
        return shown

    def answer(self, answers, wrong_at=(), stop_after=None):
        """Answers the running exercise's decisions; a wrong point where asked."""
        given = 0
        while True:
            e = self.exercise()
            if e["done"] or (stop_after is not None and given == stop_after):
                return
            if e["question"] is None:
                self.script("key Space")
                continue
            right = answers[given]
            self.script("choose %d" % ((2 if right == 1 else 1) if given in wrong_at else right))
            given += 1

    def test_scores_status_and_time_reach_the_lms(self):
        self.launch()
        self.assertEqual(self.d.find_element(By.ID, "learner").text, "Lovelace, Ada")
        e = self.exercise()
        self.assertEqual(e["algorithm"], "jarvis")
        first = self.answers(e["seed"])
        self.answer(first)
        self.assertEqual(self.cmi("cmi.core.lesson_status"), "incomplete")
        self.assertIn("Набор 1 из 2 выполнен", self.d.find_element(By.CSS_SELECTOR, "#message p").text)
        self.d.execute_script("document.getElementById('message').close()")
        self.script("key N")
        second = self.answers(self.exercise()["seed"])
        self.answer(second, wrong_at=(0, 1, 2))
        decisions = len(first) + len(second)
        score = round(100 * (decisions - 3) / decisions)
        self.assertEqual(self.cmi("cmi.core.score.raw"), str(score))
        self.assertEqual((self.cmi("cmi.core.score.min"), self.cmi("cmi.core.score.max")), ("0", "100"))
        self.assertEqual(self.cmi("cmi.core.lesson_status"), "passed" if score >= 70 else "failed")
        self.d.switch_to.default_content()
        self.assertTrue(self.d.execute_script("return window.finished"))
        self.assertRegex(self.d.execute_script("return window.values['cmi.core.session_time']"), r"^\d{4}:\d{2}:\d{2}$")
        self.d.switch_to.frame(self.d.find_element(By.ID, "sco"))
        fetched = self.d.execute_script("return performance.getEntriesByType('resource').map(e => e.name)"
                                        ".filter(n => !n.startsWith('data:'))")
        self.assertEqual(fetched, [], "the page's own network requests")

    def test_a_relaunch_resumes_at_the_same_decision(self):
        self.launch()
        e = self.exercise()
        shown = self.answers(e["seed"])
        self.answer(shown, wrong_at=(1,), stop_after=3)
        before = self.exercise()
        suspend = self.cmi("cmi.suspend_data")
        self.assertLessEqual(len(suspend), 4096)
        self.launch(suspend=suspend, status="incomplete")
        after = self.exercise()
        self.assertEqual(after["seed"], e["seed"])
        self.assertEqual((after["right"], after["decisions"]), (2, 4))  # the fourth question waits
        self.assertIsNotNone(after["question"])
        self.assertEqual(before["right"], 2)

    def test_a_refused_value_is_said_on_the_page(self):
        self.launch(launch="algorithm=jarvis;sets=1;pass=70", refuse="cmi.core.score.raw")
        self.answer(self.answers(self.exercise()["seed"]))
        text = self.d.find_element(By.CSS_SELECTOR, "#message p").text
        self.assertIn("cmi.core.score.raw", text)
        self.assertIn("405", text)
        self.assertIn("Ctrl+S", text)


if __name__ == "__main__":
    unittest.main(verbosity=2)
