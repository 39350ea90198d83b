#!/usr/bin/env python3
"""Makes the web edition's one self-contained page: the page template with
the script (the page's modules, with the start-up window's report), the
core's loader and its WebAssembly (each deflated, in base64) as data blocks the
script runs once the window is on the screen, and the controls' face, cut
down to the characters the program's texts use, inlined as WOFF2.

    web_page.py TEMPLATE CORE_JS CORE_WASM FONT OUT --texts TEXTS... --modules MODULE_JS...

The modules are joined in the order given, in one block: they share its
names, which stay out of the core's script. The start-up window's report
comes from the core itself, run under Node.js (tools/startup_report.js).
"""
import argparse
import base64
import io
import json
import os
import re
import subprocess
import sys
import zlib

from fontTools import subset
from fontTools.ttLib import TTFont


def font_subset(path, texts):
    chars = set(chr(c) for c in range(32, 127)) | set("«»—–…№ё")
    for t in texts:
        with open(t, encoding="utf-8", errors="replace") as f:
            chars |= set(f.read())
    font = TTFont(path)
    options = subset.Options()
    options.layout_features = ["kern", "liga"]
    options.name_IDs = ["*"]
    sub = subset.Subsetter(options)
    sub.populate(text="".join(sorted(c for c in chars if c.isprintable())))
    sub.subset(font)
    # WOFF2: the same outlines, compressed by Brotli to about half the bytes
    font.flavor = "woff2"
    out = io.BytesIO()
    font.save(out)
    return base64.b64encode(out.getvalue()).decode("ascii")


def compact(js):
    """The page's script without its indentation, blank lines and whole-line
    comments: the same program in a quarter fewer bytes. (It has no template
    literals and no line continued by a backslash, so no line lies inside a
    string.)"""
    lines = (l.strip() for l in js.split("\n"))
    return "\n".join(l for l in lines if l and not l.startswith("//"))


def startup(core_js, core_wasm):
    """The core's start-up report in each language and view, and its first events."""
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "startup_report.js")
    r = json.loads(subprocess.run(["node", script, core_js, core_wasm], check=True, capture_output=True).stdout)
    table = {lang: {view: r[lang][view]["ui"] for view in r[lang]} for lang in r}
    table["events"] = r["ru"]["standard"]["events"]
    return json.dumps(table, ensure_ascii=False, separators=(",", ":"))


def deflated(path):
    """The file deflated (raw, as DecompressionStream('deflate-raw') takes it), in base64."""
    z = zlib.compressobj(9, zlib.DEFLATED, -15, 9)
    data = z.compress(open(path, "rb").read()) + z.flush()
    return base64.b64encode(data).decode("ascii")


def no_end_tag(text):
    return text.replace("</script", "<\\/script").replace("</SCRIPT", "<\\/SCRIPT")


def main():
    args = argparse.ArgumentParser()
    for a in ["template", "core_js", "core_wasm", "font", "out"]:
        args.add_argument(a)
    args.add_argument("--texts", nargs="+", required=True)
    args.add_argument("--modules", nargs="+", required=True)
    a = args.parse_args()
    template, core_js, font, texts, out = a.template, a.core_js, a.font, a.texts, a.out
    page = "\n".join(open(m, encoding="utf-8").read() for m in a.modules)
    if "`" in page or re.search(r"\\$", page, re.M):
        sys.exit("web_page.py: the page's script has a template literal or a continued line; compact() would break it")
    script = "'use strict';\n{\nconst STARTUP = " + startup(core_js, a.core_wasm) + ";\n" + compact(page) + "\n}\n"
    html = open(template, encoding="utf-8").read()
    html = html.replace("@FONT@", font_subset(font, texts)).replace("@SCRIPT@", no_end_tag(script))
    html = html.replace("@LOADER@", deflated(core_js)).replace("@WASM@", deflated(a.core_wasm))
    with open(out, "w", encoding="utf-8") as f:
        f.write(html)


if __name__ == "__main__":
    main()
