#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""The real program's start under an address-space limit (ulimit -v) on a
private Xvfb server: below what start-up needs it ends within 10 s with one
line and status 1 (once it crashed in fontconfig, hung waiting for a thread
that could not start, or drew faces or the help picture wrong); above, the
window opens within 10 s, looks exactly as without a limit, nothing is
said, and Exit ends it with status 0. AddressSanitizer reserves terabytes of
address space for its shadow memory and cannot start under any such limit,
so the sanitizer build skips this (status 77).

Usage: memory_limits.py PATH_TO_MIVOSK plain|sanitized"""

import re
import resource
import subprocess
import sys

from desktop import Desktop, check, run_test, same_pictures, say
from mainwindow import MainWindow

# limit in MiB, and whether start-up is refused
ROWS = ((100, True), (120, True), (180, True), (260, False), (400, False))


def limited(mebibytes):
    return lambda: resource.setrlimit(resource.RLIMIT_AS, (mebibytes << 20, mebibytes << 20))


def shows(desktop, program, picture):
    """The window opens within 10 s; its picture, once drawn in full, goes
    to PICTURE; Exit ends it."""
    window = MainWindow(desktop, program, desktop.window("Mivosk", timeout=10))
    desktop.settled_screenshot(picture, window.id)
    window.exit()


def main(mivosk, build_kind):
    if build_kind == "sanitized":
        say("memory limits", "skipped: AddressSanitizer cannot run under ulimit -v")
        return 77
    with Desktop() as desktop:
        # The pointer away from where the windows open.
        subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)
        unlimited = desktop.work / "unlimited.png"
        shows(desktop, desktop.spawn("unlimited", [mivosk]), unlimited)
        for limit, refused in ROWS:
            name = f"limit-{limit}"
            program = desktop.spawn(name, [mivosk], preexec_fn=limited(limit))
            if refused:
                status = program.wait(10, name)
                line = program.output()
                expected = re.compile(rf"mivosk: {limit} MiB of address space \(ulimit -v {limit * 1024}\) is too "
                                      r"little to start; it needs \d+ MiB\n")
                check(status == 1, f"{name}: exit status {status}, expected 1; it said: {line}")
                check(expected.fullmatch(line), f"{name}: expected one line of refusal, got: {line!r}")
                say("memory limits", f"{limit} MiB: {line.strip()}")
                continue
            picture = desktop.work / f"{name}.png"
            shows(desktop, program, picture)
            check(not program.output(), f"{name}: it said: {program.output()[:500]}")
            check(same_pictures(unlimited, picture), f"{name}: the window looks different from without a limit")
            say("memory limits", f"{limit} MiB: the window opened as without a limit, Exit gave 0")


if __name__ == "__main__":
    run_test("memory_limits", lambda: main(*sys.argv[1:]))
