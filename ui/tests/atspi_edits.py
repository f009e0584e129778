#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""Edits that an assistive tool, a dictation program or a test robot makes to
the real window's fields over AT-SPI (SetTextContents, InsertText,
DeleteText), under openbox: each obeys the fields' rule as a key does. One
that would leave a field holding an invisible character, U+FFFD or more
than 1000 characters is refused with the failure box, and the field keeps
its text; offsets in either order or out of range are kept within the text;
and after a message of 100 MB the program still answers the bus.

Usage: atspi_edits.py PATH_TO_MIVOSK"""

import sys

from desktop import Desktop, run_test, say, wait_for
from mainwindow import MainWindow

FULL = "1" * 1000

# name, the field's text before, the call and its arguments, the text after
# (None: refused)
ROWS = (
    ("set", "0", ("set", "6000"), "6000"),
    ("set a cell", "0", ("set", "6000\r\n"), "6000"),
    ("set two cells", "20a", ("set", "6000\n3000"), None),
    ("set a zero-width space", "20a", ("set", "60\u200b00"), None),
    ("set a line separator", "20a", ("set", "6000\u2028"), None),
    ("set an escape", "20a", ("set", "\x1b6000"), None),
    ("set a right-to-left override", "20a", ("set", "\u202e0006"), None),
    ("set a replacement character", "20a", ("set", "60\ufffd00"), None),
    ("set 1001 characters", "20a", ("set", "6" * 1001), None),
    ("set 2 MB", "20a", ("set", "6" * (1 << 21)), None),
    # Past libdbus's 63 MiB of messages received and not yet freed: the
    # rows after it show that the program still reads the bus.
    ("set 100 MB", "20a", ("set", "6" * (100 << 20)), None),
    ("insert into a full field", FULL, ("insert", 500, "2"), None),
    ("insert past the end", "600", ("insert", 99, "0"), "6000"),
    ("delete", "123456", ("delete", 2, 5), "126"),
    ("delete backwards", "123456", ("delete", 5, 2), "126"),
    ("delete past the end", "123456", ("delete", 3, 99), "123"),
)


def main(mivosk):
    with Desktop("openbox", atspi=True) as desktop:
        window = MainWindow(desktop, desktop.spawn("mivosk", [mivosk]))
        window.tab_to("Edit3")
        field = window.accessible("Edit3").queryEditableText()
        for name, before, (call, *arguments), after in ROWS:
            field.setTextContents(before)
            wait_for(lambda: window.text("Edit3"), lambda text: text == before, 5, f"{name}: the field set up")
            if call == "set":
                field.setTextContents(*arguments)
            elif call == "insert":
                field.insertText(arguments[0], arguments[1], len(arguments[1]))
            else:
                field.deleteText(*arguments)
            if after is None:
                window.close_box(window.failure_box())
            wait_for(lambda: window.text("Edit3"), lambda text: text == (after or before), 5,
                     f"{name}: the field holding {(after or before)[:20]!r}")
            say("atspi_edits", f"{name}: {'refused with the box' if after is None else repr(after)}")


if __name__ == "__main__":
    run_test("atspi_edits", lambda: main(*sys.argv[1:]))
