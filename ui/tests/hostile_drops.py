#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""Drops from other programs onto a field of the real window under openbox,
by the XDND protocol (testsupport/desktop/drag_source.py), each offered for
moving. The drop is always taken as a copy, so that its source deletes
nothing. A cell dragged from a spreadsheet lands without its line break;
while the data of a source that never answers is on its way, the window
answers at once (a key typed into another field shows within 100 ms), and
then the failure box says it did not come; bytes that are no UTF-8 are
refused with the box; a refused drop leaves the field as it was; and the
program's peak memory grows by a few megabytes at most.

Usage: hostile_drops.py PATH_TO_MIVOSK plain|sanitized"""

import sys
import time
from pathlib import Path

from desktop import Desktop, check, run_test, say, wait_for, wait_until
from mainwindow import MainWindow

SOURCE = Path(__file__).resolve().parents[2] / "testsupport/desktop/drag_source.py"
ECHO_MS = 100
# AddressSanitizer keeps freed memory aside and maps its shadow of what is
# used, so the sanitizer build's peak grows more for the same work.
PEAK_GROWTH_MIB = {"plain": 8, "sanitized": 64}

# name, the source's mode and bytes, the field's text afterwards (None:
# refused with the box, the field as it was)
ROWS = (
    ("a cell dragged from a spreadsheet", ("bytes", b"6000\r\n".hex()), "6000"),
    ("a source that never answers", ("silent",), None),
    ("bytes that are no UTF-8", ("bytes", "36 30 ff 30"), None),
)


def main(mivosk, build_kind):
    with Desktop("openbox", atspi=True) as desktop:
        program = desktop.spawn("mivosk", [mivosk])
        window = MainWindow(desktop, program)
        window.choose_kind(1)
        window.fill("规格", "20a")
        for number, (name, mode, after) in enumerate(ROWS):
            window.fill("长度", "")
            window.fill("规格", "20a")
            x, y = window.atspi.centre(window.accessible("Edit4"))
            before = program.peak_memory_kib()
            source = desktop.spawn(f"drag-{number}", ["/usr/bin/python3", SOURCE, window.id, x, y, *mode])
            wait_until(lambda: "dropped" in source.output() or not source.running(), 10, f"{name}: the drop")
            check(source.running(), f"{name}: {source.output()}")
            seen = "at once"
            if mode[0] == "silent":
                # The window answers while the data is on its way.
                started = time.monotonic()
                desktop.tap("b")
                wait_until(lambda: window.text("Edit3") == "20ab", 30, f"{name}: the key in 规格")
                echo = (time.monotonic() - started) * 1000
                check(echo <= ECHO_MS, f"{name}: a key took {echo:.0f} ms to show, more than {ECHO_MS} ms")
                seen = f"a key showed in {echo:.0f} ms"
            finished = wait_until(lambda: next((line for line in source.output().splitlines()
                                                if line.startswith("finished")), None), 10, f"{name}: finished")
            check(finished == "finished 1 XdndActionCopy", f"{name}: the target said {finished!r}, not a copy")
            if after is None:
                window.close_box(window.failure_box())
            wait_for(lambda: window.text("Edit4"), lambda text: text == (after or ""), 5,
                     f"{name}: 长度 reading {after or ''!r}")
            growth = (program.peak_memory_kib() - before) / 1024
            check(growth <= PEAK_GROWTH_MIB[build_kind], f"{name}: the peak memory grew by {growth:.1f} MiB")
            say("hostile_drops", f"{name}: taken as a copy, {seen}; 长度 reads {window.text('Edit4')!r}"
                f"{'' if after else ', the box shown'}; peak memory {growth:+.1f} MiB")
            source.stop()


if __name__ == "__main__":
    run_test("hostile_drops", lambda: main(*sys.argv[1:]))
