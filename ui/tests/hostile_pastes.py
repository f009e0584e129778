#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""Pastes from clipboard owners that are busy, slow, boastful or broken
(testsupport/desktop/selection_owner.py, and xclip with 250 MB), into the
real window under openbox. While the paste is on its way the window answers
at once (a key typed into another field shows within 100 ms); a paste that
is too large, not there within the limit or no text is refused with the
failure box; the field keeps its text; and the program's peak memory grows
by a few megabytes at most, also with 250 MB on the clipboard under an
address-space limit of 256 MiB (which AddressSanitizer cannot start under:
the sanitizer build runs that row without the limit).

Usage: hostile_pastes.py PATH_TO_MIVOSK plain|sanitized"""

import resource
import subprocess
import sys
import time
from pathlib import Path

from desktop import Desktop, check, run_test, say, wait_until
from mainwindow import MainWindow

OWNER = Path(__file__).resolve().parents[2] / "testsupport/desktop/selection_owner.py"
ECHO_MS = 100
PEAK_GROWTH_MIB = 8

# name, the owner's mode and bytes (xclip-250MB: xclip with 250 MB of
# digits), and whether the paste is still on its way when a key is typed
# (the others are refused as soon as their size or bytes are seen)
ROWS = (
    ("an owner that never answers", ("silent",), True),
    ("an owner that sends a byte every 4 s", ("trickle",), True),
    ("an owner that announces 2 GiB", ("huge",), False),
    ("bytes that are no UTF-8", ("bytes", "36 30 ff 30"), False),
    ("250 MB, the program under ulimit -v 262144", ("xclip-250MB",), False),
)


def owner(desktop, mode):
    """Starts the clipboard's owner for the row; returns it."""
    if mode[0] == "xclip-250MB":
        digits = desktop.work / "250MB"
        digits.write_bytes(b"6" * (250 << 20))
        started = desktop.spawn("xclip", ["xclip", "-quiet", "-selection", "clipboard", "-i", digits])
        wait_until(lambda: subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"],
                                          capture_output=True, timeout=5).returncode == 0, 30, "xclip owning 250 MB")
        return started
    started = desktop.spawn(mode[0], ["/usr/bin/python3", OWNER, "CLIPBOARD", *mode])
    wait_until(lambda: "owning" in started.output(), 10, "the owner owning the clipboard")
    return started


def main(mivosk, build_kind):
    limit = 256 << 20
    with Desktop("openbox", atspi=True) as desktop:
        for number, (name, mode, hangs) in enumerate(ROWS):
            limited = None
            if "ulimit" in name and build_kind != "sanitized":
                limited = lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
            program = desktop.spawn(f"mivosk-{number}", [mivosk], preexec_fn=limited)
            window = MainWindow(desktop, program)
            window.choose_kind(1)
            window.fill("规格", "20a")
            window.fill("长度", "6000")
            clipboard = owner(desktop, mode)
            before = program.peak_memory_kib()

            seen = "the box at once"
            if hangs:
                # The window answers while the paste is on its way: back in
                # the field before, a key shows at once.
                started = time.monotonic()
                desktop.tap("Control_L", "v")
                desktop.tap("Shift_L", "Tab")
                desktop.tap("b")
                wait_until(lambda: window.text("Edit3") == "b", 30, f"{name}: the key in 规格")
                echo = (time.monotonic() - started) * 1000
                check(echo <= ECHO_MS, f"{name}: a key took {echo:.0f} ms to show, more than {ECHO_MS} ms")
                window.focused = "Edit3"
                seen = f"a key showed in {echo:.0f} ms, then the box"
            else:
                desktop.keys("ctrl+v")
            window.close_box(window.failure_box(timeout=10))
            check(window.text("Edit4") == "6000", f"{name}: 长度 reads {window.text('Edit4')!r}")
            growth = (program.peak_memory_kib() - before) / 1024
            check(growth <= PEAK_GROWTH_MIB, f"{name}: the peak memory grew by {growth:.1f} MiB")
            check(program.running(), f"{name}: the program ended: {program.output()[-500:]}")
            say("hostile_pastes", f"{name}: {seen}; peak memory {growth:+.1f} MiB")
            window.exit()
            clipboard.stop()


if __name__ == "__main__":
    run_test("hostile_pastes", lambda: main(*sys.argv[1:]))
