#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""The README's command that starts the application, run as a newcomer types
it, from the top of the checkout, on a private desktop: the window titled
Mivosk appears (after whatever the command installs and builds first) at
its design size, and closing it with Exit ends the command with status 0.

Usage: readme_run.py [SOURCE_DIR]"""

import shlex
import sys
from pathlib import Path

from desktop import Desktop, check, run_test, say
from mainwindow import MainWindow

# Installing and building on two cores, from nothing.
LIMIT = 1800


def command(readme):
    """The indented command under the heading "Start the application"."""
    lines = readme.read_text().splitlines()
    start = lines.index("## Start the application")
    for line in lines[start + 1:]:
        check(not line.startswith("#"), f"{readme}: no command under 'Start the application'")
        if line.startswith("    ") and line.strip():
            return line.strip()


def main(source=Path(__file__).resolve().parents[2]):
    source = Path(source)
    typed = command(source / "README.md")
    say("readme_run", f"running {typed!r} in {source}")
    with Desktop() as desktop:
        program = desktop.spawn("run", shlex.split(typed), cwd=source)
        window = MainWindow(desktop, program, desktop.window("Mivosk", LIMIT, program))
        size = desktop.size(window.id)
        check(window.design.fits(size), f"the window is {size}, not its design size at any text height")
        window.exit()
        say("readme_run", f"{typed} showed the window at {size[0]}x{size[1]}; Exit ended it with 0")


if __name__ == "__main__":
    run_test("readme_run", lambda: main(*sys.argv[1:]))
