#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""Which display the real program opens its window on, with a headless
Weston compositor beside an Xvfb server: X11 when both answer, so that the
window is centred and framed, without a word about Wayland on the way;
Wayland with its fixed size and no maximise request when no X server
answers; a platform the user names is kept; and with nothing that answers,
one line that names both variables.

Usage: display_choice.py PATH_TO_MIVOSK"""

import os
import re
import subprocess
import sys
from pathlib import Path

from desktop import Desktop, check, run_test, say, wait_for, wait_until
from mainwindow import MainWindow

RELAY = Path(__file__).with_name("xdg_toplevel_requests.py")


def on_x11(desktop, mivosk, name, env):
    """The window opens on the X server, nothing on standard error speaks of
    platforms or Wayland, and it ends with 0 when closed."""
    program = desktop.spawn(name, [mivosk], env=env)
    MainWindow(desktop, program).exit()
    spoken = re.findall(r"(?i).*(?:wayland|wl_display|plugin|platform|qt\.qpa).*", program.output())
    check(not spoken, f"{name}: it spoke of platforms: {spoken}")
    say("display_choice", f"{name}: on X11, without a word about platforms")


def on_wayland(desktop, mivosk, name, env):
    """The window is an xdg toplevel on the compositor with equal minimum and
    maximum sizes and no request to be maximised or full screen, seen by a
    relay that reads those requests from the wire protocol."""
    runtime = Path(os.environ["XDG_RUNTIME_DIR"])
    requests = desktop.work / f"{name}.requests"
    desktop.spawn(f"{name}-relay", ["/usr/bin/python3", RELAY, runtime / name, runtime / desktop.wayland_socket,
                                    requests])
    wait_until((runtime / name).is_socket, 10, f"{name}: the relay listening")
    program = desktop.spawn(name, [mivosk], env={**env, "WAYLAND_DISPLAY": name})
    asked = lambda: requests.read_text().splitlines() if requests.exists() else []
    wait_until(lambda: "set_title Mivosk" in asked(), 20, f"{name}: a Wayland window")

    def sizes(lines):
        last = lambda request: next((l.split(" ", 1)[1] for l in reversed(lines) if l.startswith(request)), None)
        return last("set_min_size "), last("set_max_size ")

    # 0 0 means no bound at all.
    fixed = lambda bounds: bounds[0] not in (None, "0 0") and bounds[0] == bounds[1]
    minimum, _ = wait_for(lambda: sizes(asked()), fixed, 5, f"{name}: of fixed size (minimum, maximum)")
    maximised = [l for l in asked() if l.startswith(("set_maximized", "set_fullscreen"))]
    check(not maximised, f"{name}: asks to be maximised: {maximised}")
    check(not desktop.visible_windows("Mivosk"), f"{name}: a window on the X server too")
    program.stop()
    say("display_choice", f"{name}: on Wayland, fixed at {minimum}")


def main(mivosk):
    with Desktop(weston=True) as desktop:
        on_x11(desktop, mivosk, "both-answer", {"WAYLAND_DISPLAY": desktop.wayland_socket})
        on_x11(desktop, mivosk, "stale-wayland-beside-x", {"WAYLAND_DISPLAY": "mivosk-stale"})
        on_wayland(desktop, mivosk, "no-x-server", {"DISPLAY": None})
        on_wayland(desktop, mivosk, "wayland-chosen", {"QT_QPA_PLATFORM": "wayland"})

        refused = subprocess.run([mivosk], env={**{k: v for k, v in os.environ.items() if k != "DISPLAY"},
                                                "WAYLAND_DISPLAY": "mivosk-stale"}, capture_output=True, text=True)
        line = "mivosk: cannot open a window: no usable display (DISPLAY=unset, WAYLAND_DISPLAY=mivosk-stale)\n"
        check(refused.returncode == 1, f"stale Wayland alone: exit status {refused.returncode}, expected 1")
        check(refused.stdout + refused.stderr == line, f"stale Wayland alone: it said: {refused.stderr!r}")
        say("display_choice", f"stale Wayland alone: {line.strip()}")


if __name__ == "__main__":
    run_test("display_choice", lambda: main(*sys.argv[1:]))
