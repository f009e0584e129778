#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""The packaged mivosk.exe under Wine, as a user drives it with the
keyboard: the window in the system's button face, every calculation of
mainwindow.STEPS with its weight or its failure box, then Exit, with status
0. Screenshots of the window and the box go into SCREENSHOT_DIR.

Usage: end_to_end.py STAGE_DIR SCREENSHOT_DIR"""

import subprocess
import sys
from pathlib import Path

from desktop import Desktop, check, run_test, say
from mainwindow import STEPS, MainWindow, calculate
from wine import BUTTON_FACE, Wine


def button_face_share(picture):
    """The share of the picture's pixels in the system's button face."""
    colour = f"rgb({','.join(map(str, BUTTON_FACE))})"
    return float(subprocess.run(["convert", picture, "-fill", "black", "+opaque", colour, "-fill", "white", "-opaque",
                                 colour, "-colorspace", "Gray", "-format", "%[fx:mean]", "info:"],
                                capture_output=True, text=True, check=True).stdout)


def main(stage, shots):
    shots = Path(shots)
    shots.mkdir(parents=True, exist_ok=True)
    with Desktop() as desktop, Wine(desktop, dll_dirs=False) as wine:
        programs = wine.package_copy(stage)
        window = MainWindow(desktop, wine.spawn("mivosk", ["mivosk.exe"], cwd=programs))
        desktop.settled_screenshot(shots / "window-kind0.png")
        desktop.screenshot(desktop.work / "window.png", window.id)
        share = button_face_share(desktop.work / "window.png")
        check(share > 0.4, f"only {share:.2f} of the window is in the system button face {BUTTON_FACE}")
        for step in STEPS:
            calculate(window, step, on_box=lambda box: desktop.settled_screenshot(shots / "failure-box.png"))
            say("end_to_end", f"{step.name}: {step.weight or 'the failure box'}")
        window.exit()
        say("end_to_end", "every calculation gave its outcome, Exit ended mivosk.exe with 0")


if __name__ == "__main__":
    run_test("end_to_end", lambda: main(*sys.argv[1:]), time_limit=270)
