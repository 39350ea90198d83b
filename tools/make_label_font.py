#!/usr/bin/python3
"""Writes the header of the point labels' face: the digits 0 to 9, "=" and "×" of FACE
(DejaVu Sans), as a TrueType subset in a byte array. The canvas draws labels
above 1x from its outlines, the same on every edition. The build runs it
(CMakeLists.txt names the face):
  make_label_font.py FACE OUT
"""
import io
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FACE, OUT = sys.argv[1:]

options = subset.Options()
options.hinting = False
options.layout_features = []
options.name_IDs = [0, 1, 2]  # copyright, family, style
options.drop_tables += ["GDEF", "GPOS", "GSUB", "FFTM", "kern"]
options.notdef_outline = False
font = TTFont(FACE, recalcTimestamp=False)  # the same bytes every time
sub = subset.Subsetter(options)
sub.populate(unicodes=list(range(ord("0"), ord("9") + 1)) + [ord("="), 0xD7])
sub.subset(font)
out = io.BytesIO()
font.save(out)
data = out.getvalue()

f = open(OUT, "w", encoding="ascii")
w = f.write
w("// The point labels' face above 1x: the digits, the equals and the\n"
  "// multiplication sign of DejaVu Sans (Bitstream\n"
  "// Vera licence; its copyright kept in the name table), made by\n"
  "// tools/make_label_font.py at build time.\n"
  "#pragma once\n\n"
  f"constexpr unsigned char LabelFont[{len(data)}] = {{\n")
for i in range(0, len(data), 16):
    w("    " + ", ".join(f"0x{b:02x}" for b in data[i:i + 16]) + ",\n")
w("};\n")
f.close()
