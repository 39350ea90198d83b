#!/usr/bin/python3
"""Writes a header with a face cut from FACE (DejaVu Sans) as a TrueType subset
in a byte array, drawn by the core the same on every edition. The build runs it
(CMakeLists.txt names the face):
  make_label_font.py FACE OUT
      the point labels' face above 1x: the digits 0 to 9, "=" and "×", as LabelFont
  make_label_font.py FACE OUT NAME TEXTS PREFIX...
      the face NAME holding the characters of the text table's rows (TEXTS,
      src/app/Texts.cpp) whose keys begin with one of the PREFIXes, in both
      languages, and of the figures: Compare's and the plot's texts, as PlotFont
"""
import io
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FACE, OUT = sys.argv[1:3]
NAME = sys.argv[3] if len(sys.argv) > 3 else "LabelFont"
if len(sys.argv) > 4:
    table = open(sys.argv[4], encoding="utf-8").read()
    prefixes = tuple(sys.argv[5:])
    chars = set("0123456789 .,:;-–—·×=%()/+?!")
    row = re.compile(r'\{"([^"]+)",\s*"((?:[^"\\]|\\.)*)"(?:,\s*"((?:[^"\\]|\\.)*)")?\}', re.S)
    for key, ru, en in row.findall(table):
        if key.startswith(prefixes):
            chars |= set(ru) | set(en or "")
    chars.discard("\\")
    unicodes = sorted(ord(c) for c in chars if c >= " ")
    what = "the characters of Compare's and the plot's texts in both languages"
else:
    unicodes = list(range(ord("0"), ord("9") + 1)) + [ord("="), 0xD7]
    what = "the digits, the equals and the multiplication sign"

options = subset.Options()
options.hinting = False
options.layout_features = []
options.name_IDs = [0, 1, 2]  # copyright, family, style
options.drop_tables += ["GDEF", "GPOS", "GSUB", "FFTM", "kern"]
options.notdef_outline = False
font = TTFont(FACE, recalcTimestamp=False)  # the same bytes every time
sub = subset.Subsetter(options)
sub.populate(unicodes=unicodes)
sub.subset(font)
out = io.BytesIO()
font.save(out)
data = out.getvalue()

f = open(OUT, "w", encoding="ascii")
w = f.write
w(f"// A face cut from DejaVu Sans: {what} (Bitstream\n"
  "// Vera licence; its copyright kept in the name table), made by\n"
  "// tools/make_label_font.py at build time.\n"
  "#pragma once\n\n"
  f"constexpr unsigned char {NAME}[{len(data)}] = {{\n")
for i in range(0, len(data), 16):
    w("    " + ", ".join(f"0x{b:02x}" for b in data[i:i + 16]) + ",\n")
w("};\n")
f.close()
