#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""Pastes from clipboard owners that are busy, slow, boastful or broken
(testsupport/desktop/selection_owner.py, and xclip with 250 MB), into the
real window under openbox, by each way of pasting. While the paste is on its way the window answers
at once (a key typed into another field shows within 100 ms); a paste that
is too large, not there within the limit or no text is refused with the
failure box; the field keeps its text; and the program's peak memory grows
by a few megabytes at most, also with 250 MB on the clipboard under an
address-space limit of 256 MiB (which AddressSanitizer cannot start under:
the sanitizer build runs that row without the limit).

Usage: hostile_pastes.py PATH_TO_MIVOSK plain|sanitized"""

import resource
import sys
import time
from pathlib import Path

from desktop import Desktop, check, run_test, say, wait_until
from mainwindow import MainWindow

OWNER = Path(__file__).resolve().parents[2] / "testsupport/desktop/selection_owner.py"
ECHO_MS = 100
# AddressSanitizer keeps freed memory aside and maps its shadow of what is
# used, so the sanitizer build's peak grows more for the same work.
PEAK_GROWTH_MIB = {"plain": 8, "sanitized": 64}

# The keys that paste, and where they paste from.
ROUTES = {
    "ctrl+v": (("Control_L", "v"),),
    "shift+Insert": (("Shift_L", "Insert"),),
    "the context menu": (("Menu",), ("p",)),
    "the middle button": (),
}

# name, the route, the owner's mode and bytes (xclip-250MB: xclip with 250 MB
# of digits), and whether the paste is still on its way when a key is typed
# (the others are refused as soon as their size or bytes are seen)
ROWS = (
    ("an owner that never answers", "ctrl+v", ("silent",), True),
    ("an owner that never answers", "shift+Insert", ("silent",), True),
    ("an owner that never answers", "the context menu", ("silent",), True),
    ("an owner that never answers", "the middle button", ("silent",), True),
    ("an owner that sends a byte every 4 s", "ctrl+v", ("trickle",), True),
    ("an owner that announces 2 GiB", "ctrl+v", ("huge",), False),
    ("bytes that are no UTF-8", "ctrl+v", ("bytes", "36 30 ff 30"), False),
    ("250 MB, the program under ulimit -v 262144", "ctrl+v", ("xclip-250MB",), False),
)


def owner(desktop, selection, mode):
    """Starts the owner of the selection for the row; returns it."""
    if mode[0] == "xclip-250MB":
        digits = desktop.work / "250MB"
        digits.write_bytes(b"6" * (250 << 20))
        started = desktop.spawn("xclip", ["xclip", "-quiet", "-selection", selection.lower(), "-i", digits])
        # It says so once it owns the selection, having read all of it.
        wait_until(lambda: "Waiting for selection requests" in started.output(), 30, "xclip owning 250 MB")
        return started
    started = desktop.spawn(mode[0], ["/usr/bin/python3", OWNER, selection, *mode])
    wait_until(lambda: "owning" in started.output(), 10, f"the owner owning {selection}")
    return started


def paste(desktop, window, route):
    if route == "the middle button":
        window.click("Edit4", button=2)
    for keys in ROUTES[route]:
        desktop.tap(*keys)


def main(mivosk, build_kind):
    limit = 256 << 20
    with Desktop("openbox", atspi=True) as desktop:
        for number, (name, route, mode, hangs) in enumerate(ROWS):
            name = f"{name}, by {route}"
            limited = None
            if "ulimit" in name and build_kind != "sanitized":
                limited = lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
            program = desktop.spawn(f"mivosk-{number}", [mivosk], preexec_fn=limited)
            window = MainWindow(desktop, program)
            window.choose_kind(1)
            window.fill("规格", "20a")
            window.fill("长度", "6000")
            clipboard = owner(desktop, "PRIMARY" if route == "the middle button" else "CLIPBOARD", mode)
            before = program.peak_memory_kib()

            seen = "the box at once"
            if hangs:
                # The window answers while the paste is on its way (the
                # owner has been asked): back in the field before, a key
                # shows at once.
                paste(desktop, window, route)
                wait_until(lambda: "asked" in clipboard.output(), 10, f"{name}: the owner asked for the text")
                started = time.monotonic()
                desktop.tap("Shift_L", "Tab")
                desktop.tap("b")
                wait_until(lambda: window.text("Edit3") == "b", 30, f"{name}: the key in 规格")
                echo = (time.monotonic() - started) * 1000
                check(echo <= ECHO_MS, f"{name}: a key took {echo:.0f} ms to show, more than {ECHO_MS} ms")
                window.focused = "Edit3"
                seen = f"a key showed in {echo:.0f} ms, then the box"
            else:
                paste(desktop, window, route)
            window.close_box(window.failure_box(timeout=10))
            check(window.text("Edit4") == "6000", f"{name}: 长度 reads {window.text('Edit4')!r}")
            growth = (program.peak_memory_kib() - before) / 1024
            check(growth <= PEAK_GROWTH_MIB[build_kind], f"{name}: the peak memory grew by {growth:.1f} MiB")
            check(program.running(), f"{name}: the program ended: {program.output()[-500:]}")
            say("hostile_pastes", f"{name}: {seen}; peak memory {growth:+.1f} MiB")
            window.exit()
            clipboard.stop()


if __name__ == "__main__":
    run_test("hostile_pastes", lambda: main(*sys.argv[1:]))
