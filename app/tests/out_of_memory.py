#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""An allocation that fails, in the real window and application object on a
private Xvfb server, ends the program within 10 s with one line and status
1: in an event handler, by operator new or by a Qt container, and while the
window is built. Once it gave an error box over a Qt in an unsound state,
which crashed later. AddressSanitizer ends the program itself where
operator new fails, so the sanitizer build leaves that row out; for the
others it is told to let malloc fail as glibc's does, and the warning it
then prints is not counted.

Usage: out_of_memory.py PATH_TO_OUT_OF_MEMORY_PROBE plain|sanitized"""

import os
import subprocess
import sys

from desktop import Desktop, check, run_test, say

ROWS = (
    ("operator new in an event handler", "handler-new"),
    ("a Qt container in an event handler", "handler-qt"),
    ("a Qt container while the window is built", "window-qt"),
)
ASAN_WARNING = "WARNING: AddressSanitizer failed to allocate"


def main(probe, build_kind):
    sanitized = build_kind == "sanitized"
    with Desktop():
        env = dict(os.environ)
        if sanitized:
            env["ASAN_OPTIONS"] = ":".join(filter(None, (env.get("ASAN_OPTIONS"), "allocator_may_return_null=1")))
        for name, mode in ROWS:
            if sanitized and mode == "handler-new":
                say("out of memory", f"{name}: left out under AddressSanitizer")
                continue
            try:
                done = subprocess.run([probe, mode], env=env, capture_output=True, text=True, timeout=10)
            except subprocess.TimeoutExpired:
                check(False, f"{name}: still running after 10 s")
            said = "".join(line for line in (done.stdout + done.stderr).splitlines(keepends=True)
                           if not (sanitized and ASAN_WARNING in line))
            check(done.returncode == 1, f"{name}: exit status {done.returncode}, expected 1; it said: {said}")
            check(said == "mivosk: out of memory\n", f"{name}: expected the one line 'mivosk: out of memory', got: {said!r}")
            say("out of memory", f"{name}: {said.strip()}")


if __name__ == "__main__":
    run_test("out_of_memory", lambda: main(*sys.argv[1:]))
