#!/usr/bin/env bash
# Makes a SCORM 1.2 package of the exercises for a course's LMS (Moodle,
# Canvas, Blackboard, ILIAS, ...): a zip with imsmanifest.xml and the page.
#   ./scorm.sh --algorithm NAME|choice --sets N --pass P [OUT.zip]
# NAME is jarvis, graham, fast, monotone, divide or chan; choice lets the
# student choose. N sets (1 to 10) are done, each on a new set of points; the
# score is the right answers over the decisions of all of them, and P (0 to
# 100) per cent passes. OUT.zip is kolmar-exercise.zip unless given. The page
# is built first when it is missing.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
PAGE="$ROOT/build-web/kolmar.html"
usage() { echo "usage: ./scorm.sh --algorithm jarvis|graham|fast|monotone|divide|chan|choice --sets N --pass P [OUT.zip]" >&2; exit 2; }
algorithm="" sets="" pass="" out="kolmar-exercise.zip"
while [ $# -gt 0 ]; do
  case "$1" in
    --algorithm) [ $# -ge 2 ] || usage; algorithm="$2"; shift 2 ;;
    --sets) [ $# -ge 2 ] || usage; sets="$2"; shift 2 ;;
    --pass) [ $# -ge 2 ] || usage; pass="$2"; shift 2 ;;
    -h|--help) usage ;;
    -*) echo "scorm: unknown option $1" >&2; usage ;;
    *) out="$1"; shift ;;
  esac
done
case "$algorithm" in jarvis|graham|fast|monotone|divide|chan|choice) ;; *) echo "scorm: --algorithm names one of jarvis, graham, fast, monotone, divide, chan, or choice" >&2; usage ;; esac
[[ "$sets" =~ ^[0-9]+$ ]] && [ "$sets" -ge 1 ] && [ "$sets" -le 10 ] || { echo "scorm: --sets is a whole number from 1 to 10" >&2; usage; }
[[ "$pass" =~ ^[0-9]+$ ]] && [ "$pass" -le 100 ] || { echo "scorm: --pass is a whole number from 0 to 100" >&2; usage; }
[ -f "$PAGE" ] || "$ROOT/web.sh"
python3 - "$PAGE" "$out" "$algorithm" "$sets" "$pass" <<'END'
import sys, zipfile
from xml.sax.saxutils import escape
page, out, algorithm, sets, passing = sys.argv[1:]
title = "Convex hulls: exercises" if algorithm == "choice" else "Convex hulls: exercises (%s)" % algorithm
manifest = """<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="kolmar-exercise" version="1.0"
  xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
  xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"
  xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
  xsi:schemaLocation="http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="kolmar-course">
    <organization identifier="kolmar-course">
      <title>%(title)s</title>
      <item identifier="kolmar-item" identifierref="kolmar-page" isvisible="true">
        <title>%(title)s</title>
        <adlcp:masteryscore>%(passing)s</adlcp:masteryscore>
        <adlcp:datafromlms>%(launch)s</adlcp:datafromlms>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="kolmar-page" type="webcontent" adlcp:scormtype="sco" href="kolmar.html">
      <file href="kolmar.html"/>
    </resource>
  </resources>
</manifest>
""" % {"title": escape(title), "passing": passing,
       "launch": escape("algorithm=%s;sets=%s;pass=%s" % (algorithm, sets, passing))}
with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("imsmanifest.xml", manifest)
    z.write(page, "kolmar.html")
END
echo "scorm: wrote $out ($algorithm, $sets sets, pass at $pass %)"
