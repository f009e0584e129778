#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""The installer's pages under Wine, stepped through with Enter as a user who
accepts every default would, with a screenshot of each in SCREENSHOT_DIR.
An administrator's default is to install for all users; the finish page
starts the installed program.

Usage: installer_pages.py INSTALLER SCREENSHOT_DIR"""

import sys
from pathlib import Path

import installation
from desktop import Desktop, check, run_test, say, wait_until
from wine import Wine

PAGES = ("welcome", "licence", "install-mode", "directory", "finish")


def main(installer, shots):
    shots = Path(shots)
    shots.mkdir(parents=True, exist_ok=True)
    with Desktop() as desktop, Wine(desktop, dll_dirs=False) as wine:
        setup = wine.spawn("setup", [installer])
        # The pages after the first add a blank to the title.
        setup_window = lambda: next(iter(desktop.visible_windows(lambda title: (title or "").startswith("Mivosk Setup"))),
                                    None)
        previous = None
        for page in PAGES:
            window = wait_until(setup_window, 60, f"an installer window for the {page} page")
            desktop.focus(window)
            # A page is taken once it has stood still for a second and a
            # half, but for the caret blinking in the licence text: the
            # copying, under load, pauses for longer than a moment.
            desktop.settled_screenshot(shots / f"installer-{page}.png", still=1.5, unlike=previous, timeout=180,
                                       tolerance=100)
            previous = shots / f"installer-{page}.png"
            desktop.keys("Return")
        status = setup.wait(120, "the installer, after its finish page,")
        check(status == 0, f"the installer ended with {status}: {setup.output()}")
        folder = installation.folder(wine, "AllUsers")
        check((folder / "mivosk.exe").is_file(), f"the installer's pages did not install into {folder}")
        window = desktop.window("Mivosk")
        desktop.focus(window)
        desktop.keys("alt+F4")
        wine.wait()
        say("installer_pages", "installer pages stepped through, mivosk.exe installed and started from the finish page")


if __name__ == "__main__":
    run_test("installer_pages", lambda: main(*sys.argv[1:]), time_limit=270)
