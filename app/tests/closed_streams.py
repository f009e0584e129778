#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""The real program started with a standard stream closed, as some launchers
do through su or sudo, on a private Xvfb server: its window opens within
10 s and Exit ends it with status 0. With standard error closed and
XDG_RUNTIME_DIR unset, Qt's warning about the runtime folder once went into
the X connection, which had taken its number, and start-up hung.

Usage: closed_streams.py PATH_TO_MIVOSK"""

import os
import sys

from desktop import Desktop, run_test, say
from mainwindow import MainWindow

ROWS = (
    ("standard error closed", (2,)),
    ("standard output closed", (1,)),
    ("standard input closed", (0,)),
    ("all three closed", (0, 1, 2)),
)


def main(mivosk):
    with Desktop() as desktop:
        for name, closed in ROWS:
            program = desktop.spawn(name.replace(" ", "-"), [mivosk], env={"XDG_RUNTIME_DIR": None},
                                    preexec_fn=lambda: [os.close(fd) for fd in closed])
            window = MainWindow(desktop, program, desktop.window("Mivosk", timeout=10))
            window.exit()
            say("closed streams", f"{name}: the window opened, Exit gave 0")


if __name__ == "__main__":
    run_test("closed_streams", lambda: main(*sys.argv[1:]))
