#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""The window's pixels at scale factors 1, 1.25, 1.5 and 2, on a private bare
Xvfb server: each screenshot, once the window has stopped changing, must be
the one kept for this Qt version in ui/tests/pixels/qt-VERSION/, pixel for
pixel (compare -metric AE 0). A changed picture is left in the current
folder with a second one that marks the pixels that differ. Without kept
pictures for this Qt version the test is skipped (status 77). With
--update it keeps the pictures it takes instead.

Usage: window_pixels.py PATH_TO_MIVOSK QT_VERSION [--update]"""

import shutil
import subprocess
import sys
from pathlib import Path

from desktop import Desktop, check, run_test, same_pictures, say

SCALES = ("1", "1.25", "1.5", "2")
KEPT = Path(__file__).resolve().parent / "pixels"


def differing_pixels(shot, kept, marked):
    compared = subprocess.run(["compare", "-metric", "AE", str(shot), str(kept), str(marked)], capture_output=True,
                              text=True)
    return compared.stderr.strip()


def main(mivosk, qt_version, update=None):
    kept_folder = KEPT / f"qt-{qt_version}"
    if update != "--update" and not kept_folder.is_dir():
        say("window pixels", f"skipped: no pictures kept for Qt {qt_version} in {kept_folder}")
        return 77
    kept_folder.mkdir(parents=True, exist_ok=True)
    changed = []
    with Desktop() as desktop:
        for scale in SCALES:
            # The window's texts, the decimal separator among them, are the
            # same whatever locale the test runs in.
            program = desktop.spawn(f"mivosk-{scale}", [mivosk],
                                    env={"QT_SCALE_FACTOR": scale, "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
            window = desktop.window("Mivosk", program=program)
            shot = desktop.work / f"window-scale-{scale}.png"
            desktop.settled_screenshot(shot, window, still=0.5)
            program.stop()
            kept = kept_folder / f"scale-{scale}.png"
            if update == "--update":
                shutil.copy(shot, kept)
                say("window pixels", f"scale {scale}: kept {kept}")
            elif same_pictures(shot, kept):
                say("window pixels", f"scale {scale}: the same pixels as {kept.name}")
            else:
                left = Path.cwd() / shot.name
                shutil.copy(shot, left)
                marked = left.with_name(f"window-scale-{scale}-differences.png")
                changed.append(f"scale {scale}: {differing_pixels(shot, kept, marked)} pixels differ from {kept} "
                               f"(now {left}, marked in {marked})")
    check(not changed, "; ".join(changed))
    return 0


if __name__ == "__main__":
    run_test("window_pixels", lambda: main(*sys.argv[1:]))
