#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""The real program on a private Xvfb server through the xcb platform
plug-in, bare or under a window manager, used as a user uses it, with the
keyboard: the window and the failure box are centred by their outer size,
frame included; every calculation of mainwindow.STEPS gives its weight or
its box, and the focus comes back after the box; under a window manager the
window takes the focus, keeps its size when another program resizes or
maximises it and offers neither; Exit ends the program with status 0.
QT_SCALE_FACTOR, when set, is kept.

Usage: e2e.py PATH_TO_MIVOSK [WINDOW_MANAGER]"""

import os
import subprocess
import sys

from desktop import SCREEN, Desktop, check, run_test, say, wait_for, wait_until
from mainwindow import STEPS, MainWindow, calculate


def centred(desktop, name, window):
    """The outer rectangle is where the formula puts it, to within a pixel
    (a scale factor leaves the logical position half a pixel off), once the
    window manager is done with it."""
    def good(outer):
        x, y, width, height = outer
        return abs(x - (SCREEN[0] - width) // 2) <= 1 and abs(y - (SCREEN[1] - height) // 2) <= 1

    x, y, width, height = wait_for(lambda: desktop.outer(window), good, 2, f"the {name} centred (x, y, width, height)")
    say("e2e", f"the {name} is centred by its outer size {width}x{height} at {x},{y}")


def keeps_its_size(desktop, window):
    """Nothing offers to resize or maximise it, and what another program or
    the window manager does to its size is taken back."""
    actions = [desktop.x.get_atom_name(a) for a in desktop.property(window, "_NET_WM_ALLOWED_ACTIONS") or ()]
    offered = [a for a in actions if a in ("_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                           "_NET_WM_ACTION_MAXIMIZE_VERT")]
    check(not offered, f"the window offers to change its size: {offered}")
    size = desktop.size(window)
    requests = {
        "resized": ["xdotool", "windowsize", str(window), "800", "600"],
        "maximised": ["wmctrl", "-i", "-r", str(window), "-b", "add,maximized_vert,maximized_horz"],
    }
    for done, command in requests.items():
        desktop.reconfigured(window, lambda: subprocess.run(command, check=True))
        wait_until(lambda: desktop.size(window) == size, 5,
                   f"{done} from outside, the window back at {size[0]}x{size[1]}")
    say("e2e", f"the window stays {size[0]}x{size[1]} when resized or maximised from outside")


def main(program, window_manager=None):
    with Desktop(window_manager, atspi=True) as desktop:
        window = MainWindow(desktop, desktop.spawn("mivosk", [program]))
        if window_manager:
            wait_until(lambda: desktop.active_window() == window.id, 10, "the window with the keyboard focus")
        scale = float(os.environ.get("QT_SCALE_FACTOR", 1))
        size = tuple(round(length / scale) for length in desktop.size(window.id))
        check(window.design.fits(size), f"the window is {size} logical pixels, not its design size at any text height")
        centred(desktop, "window", window.id)
        for step in STEPS:
            calculate(window, step, on_box=lambda box: centred(desktop, "failure box", box))
            say("e2e", f"{step.name}: {step.weight or 'the failure box'}")
        if window_manager:
            keeps_its_size(desktop, window.id)
        window.exit()
        say("e2e", "every calculation gave its outcome, Exit ended the program with 0")


if __name__ == "__main__":
    run_test("e2e", lambda: main(*sys.argv[1:]))
