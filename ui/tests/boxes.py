#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""The failure box and the error box under the openbox window manager: each
can be closed but not maximised; minimising one (openbox offers that for
every dialog, whatever the program asks) does not leave the program hidden,
the box and the window come back at once; and the error box is at least as
wide as the failure box, so that its caption is not cut off.

Usage: boxes.py PATH_TO_MIVOSK PATH_TO_ERROR_BOX_PROBE"""

import subprocess
import sys

from desktop import Desktop, check, run_test, say, wait_until
from mainwindow import MainWindow


def check_box(desktop, name, main, box):
    """Whether the box is as it should be; returns its width."""
    actions = lambda: [desktop.x.get_atom_name(a) for a in desktop.property(box, "_NET_WM_ALLOWED_ACTIONS") or ()]
    wait_until(lambda: "_NET_WM_ACTION_CLOSE" in actions(), 10, f"the {name} box offering to be closed")
    offered = [a for a in actions() if a in ("_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT")]
    check(not offered, f"the {name} box offers {offered}")
    subprocess.run(["xdotool", "windowminimize", str(box)], check=True)
    normal = lambda window: (desktop.property(window, "WM_STATE") or [0])[0] == 1
    wait_until(lambda: len(desktop.visible_windows("Mivosk")) == 2 and normal(box) and normal(main), 5,
               f"the program shown again after minimising the {name} box")
    width = desktop.size(box)[0]
    say("boxes", f"the {name} box is {width} px wide and offers {actions()}")
    return width


def main(mivosk, probe):
    with Desktop("openbox", atspi=True) as desktop:
        window = MainWindow(desktop, desktop.spawn("mivosk", [mivosk]))
        # Calculate on a tube of outer diameter x.
        window.fill("外径", "x")
        desktop.keys("Return")
        box = window.failure_box()
        failure_width = check_box(desktop, "failure", window.id, box)
        window.close_box(box)
        window.exit()

        desktop.spawn("probe", [probe])
        main = desktop.window("Mivosk")
        error_width = check_box(desktop, "error", main, desktop.box("Mivosk", main))
        check(error_width >= failure_width,
              f"the error box is {error_width} px wide, narrower than the failure box ({failure_width} px)")
        desktop.keys("Return")
        say("boxes", "both boxes close, do not maximise and come straight back when minimised; "
            f"error box {error_width} px >= failure box {failure_width} px")


if __name__ == "__main__":
    run_test("boxes", lambda: main(*sys.argv[1:]))
