#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""Pastes from a spreadsheet into the real window under openbox, through the
X clipboard (xclip owns it, as a spreadsheet would): an Excel cell with
ctrl+v and a LibreOffice cell from the primary selection with the middle
button are computed as they show, without their line break; two cells are
refused with the failure box and the field keeps its text.

Usage: pastes.py PATH_TO_MIVOSK"""

import sys

from desktop import Desktop, run_test, say, wait_for
from mainwindow import MainWindow


def expect(window, control, wanted):
    wait_for(lambda: window.text(control), lambda text: text == wanted, 5, f"{window.caption(control)} reading {wanted!r}")
    say("pastes", f"{window.caption(control)} reads {wanted!r}")


def main(mivosk):
    with Desktop("openbox", atspi=True) as desktop:
        window = MainWindow(desktop, desktop.spawn("mivosk", [mivosk]))
        window.choose_kind(1)
        window.fill("规格", "20a")
        window.tab_to("Edit4")

        say("pastes", "an Excel cell with ctrl+v")
        desktop.offer("clipboard", b"6000\r\n")
        desktop.keys("ctrl+v", "Return")
        expect(window, "Edit4", "6000")
        expect(window, "Edit1", "135.840")

        say("pastes", "a LibreOffice cell with the middle button")
        # Selecting the old text makes it the primary selection: cleared first,
        # and seen cleared, so that the window has taken it before xclip does.
        desktop.keys("ctrl+a", "BackSpace")
        expect(window, "Edit4", "")
        desktop.offer("primary", b"2500\n")
        # The window manager's grab holds the click back until it lets it
        # through, but not the keys: Enter waits until the paste shows.
        window.click("Edit4", button=2)
        expect(window, "Edit4", "2500")
        desktop.keys("Return")
        expect(window, "Edit1", "56.600")

        say("pastes", "two cells")
        desktop.offer("clipboard", b"2500\n3000\n")
        desktop.keys("ctrl+v")
        window.close_box(window.failure_box())
        expect(window, "Edit4", "2500")


if __name__ == "__main__":
    run_test("pastes", lambda: main(*sys.argv[1:]))
