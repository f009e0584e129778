#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""QT_SCALE_FACTOR through the real program on a private 1280x1024 Xvfb
server: a value that is not a positive number, or at which the window would
be smaller than its normal size or larger than the screen, ends it within
5 s with one line and status 2 (once it idled with no window, or opened one
of 32767x32767 or 4x4 pixels); a good one opens the window, says nothing,
and Exit ends it with status 0.

Usage: scale_factor.py PATH_TO_MIVOSK"""

import os
import subprocess
import sys

from desktop import Desktop, check, run_test, say
from mainwindow import MainWindow

NOT_NUMBER = "is not a positive number"
TOO_LARGE = "makes the window larger than the screen"
TOO_SMALL = "makes the window smaller than its normal size"
WINDOW = None

# name, value, the end of the line that refuses it (or WINDOW)
ROWS = (
    ("zero", "0", NOT_NUMBER),
    ("not a number", "nan", NOT_NUMBER),
    ("infinite", "inf", NOT_NUMBER),
    ("negative", "-1", NOT_NUMBER),
    ("a word", "abc", NOT_NUMBER),
    ("ten billion", "1e10", TOO_LARGE),
    ("a thousand", "1000", TOO_LARGE),
    ("a hundredth", "0.01", TOO_SMALL),
    ("one half", "0.5", TOO_SMALL),
    ("one", "1", WINDOW),
    ("one and a half", "1.5", WINDOW),
    ("two", "2", WINDOW),
)


def main(mivosk):
    with Desktop() as desktop:
        for name, value, refusal in ROWS:
            if refusal is WINDOW:
                program = desktop.spawn(f"scale-{value}", [mivosk], env={"QT_SCALE_FACTOR": value})
                MainWindow(desktop, program, desktop.window("Mivosk", timeout=10)).exit()
                check(not program.output(), f"{name}: it said: {program.output()}")
                say("scale factor", f"{name}: the window opened, Exit gave 0")
                continue
            try:
                done = subprocess.run([mivosk], env={**os.environ, "QT_SCALE_FACTOR": value}, capture_output=True,
                                      text=True, timeout=5)
            except subprocess.TimeoutExpired:
                check(False, f"{name}: still running after 5 s")
            line = f"mivosk: QT_SCALE_FACTOR={value} {refusal}"
            said = done.stdout + done.stderr
            check(done.returncode == 2, f"{name}: exit status {done.returncode}, expected 2; it said: {said}")
            check(said == line + "\n", f"{name}: expected the one line {line!r}, got: {said!r}")
            say("scale factor", f"{name}: {line}")


if __name__ == "__main__":
    run_test("scale_factor", lambda: main(*sys.argv[1:]))
