#!/usr/bin/env python3
"""What a paper handout costs: each algorithm's whole handout and its key
steps four a page, of a point file, timed as the command runs (the median
of several runs), with the file's size and its pages.

    bench/handout_bench.py [build/kolmar] [examples/general-position-49.txt] [runs]
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

ALGORITHMS = ["jarvis", "graham", "fastconv", "monotone", "divide", "chan"]
KINDS = [("whole", []), ("key steps, 4 a page", ["--key-steps", "--per-page", "4"])]


def pages(pdf):
    try:
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    except FileNotFoundError:
        return "?"
    found = re.search(r"Pages:\s+(\d+)", info)
    return found.group(1) if found else "?"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    kolmar = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build", "kolmar")
    points = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "examples", "general-position-49.txt")
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    print(f"{os.path.basename(points)}, median of {runs} runs, {os.cpu_count()} cores")
    print(f"{'algorithm':<10} {'handout':<20} {'median s':>9} {'fastest s':>9} {'bytes':>10} {'pages':>6}")
    with tempfile.TemporaryDirectory() as folder:
        for algorithm in ALGORITHMS:
            for kind, options in KINDS:
                out = os.path.join(folder, f"{algorithm}.pdf")
                command = [kolmar, "--walkthrough", *options, algorithm, points, out]
                times = []
                for _ in range(runs):
                    start = time.perf_counter()
                    subprocess.run(command, check=True)
                    times.append(time.perf_counter() - start)
                print(f"{algorithm:<10} {kind:<20} {statistics.median(times):>9.2f} {min(times):>9.2f}"
                      f" {os.path.getsize(out):>10,} {pages(out):>6}")


if __name__ == "__main__":
    main()
