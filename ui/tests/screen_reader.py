#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""What a blind user hears: the real program under openbox with the AT-SPI
registry and the Orca screen reader. Driven by keyboard, Orca must announce
the window and the kind list at start, every field under its caption and
both buttons while tabbing round (in the design table's Tab order), the new
kind after a change, every calculation of mainwindow.STEPS: each weight
right after the key that asked for it with the focus left where it was, the
number whole when its field is reached, the failure box as an alert with
its text and no result; and the error box of an error that escapes an
event handler. The accessibility tree is checked at two kinds.

Usage: screen_reader.py PATH_TO_MIVOSK PATH_TO_ERROR_BOX_PROBE PATH_TO_OTHER_WINDOW"""

import sys

from accessible_tree import problems
from desktop import Desktop, check, run_test, say, wait_until
from mainwindow import CHECK_INPUT, KINDS, NOT_FOUND, STEPS, MainWindow, press
from screenreader import Orca


def spoken(orca, window, control):
    """What Orca says when the focus comes to CONTROL."""
    if control == "ComboBox1":
        return orca.kind_list(KINDS[window.kind][0])
    if control.startswith("BitBtn"):
        return orca.button(window.caption(control))
    return f"{window.caption(control)}: text."


def check_tree(window):
    failures = problems(window.app, KINDS[window.kind][0])
    check(not failures, "; ".join(failures))
    say("screen_reader", f"the accessibility tree at {KINDS[window.kind][0]} is as expected")


def announcement(weight):
    return weight if weight == NOT_FOUND else f"重量 {weight} kg"


def tab_to_and_hear(orca, window, control):
    """Moves to CONTROL; Orca names each control on the way, and a field's
    text whole, selected."""
    if window.focused == control:
        return
    window.tab_to(control)
    heard = [spoken(orca, window, control)]
    if control.startswith("Edit"):
        heard.append(f"{window.text(control)} selected.")
    orca.hear(*heard)


def calculation(orca, window, step):
    if step.kind is not None:
        window.choose_kind(step.kind)
        orca.hear(orca.kind_chosen(KINDS[step.kind][0]))
        check_tree(window)
    for caption, text in step.fields:
        tab_to_and_hear(orca, window, window.field(caption))
        window.fill(caption, text)
        # Orca has done with the echo, as a user waits for it before
        # pressing on: the echo of each key, and at times the character at
        # the caret after them.
        orca.settle()
    if step.press:
        tab_to_and_hear(orca, window, window.field(step.press))
        orca.settle()
    before = orca.heard
    focus = window.focused
    press(window, step)
    key = orca.key("space" if step.press else "return")
    if step.fails:
        orca.hear("alert Mivosk.", CHECK_INPUT, orca.button("OK"))
        window.close_box(window.failure_box())
        orca.hear(orca.back_in_window(), spoken(orca, window, focus))
        orca.settle()
        results = {orca.result(announcement(s.weight)) for s in STEPS if s.weight}
        announced = [u for u in orca.speech()[before:] if u in results]
        check(not announced, f"a failure was announced as a result: {announced}")
        return
    orca.hear(key, orca.result(announcement(step.weight)), adjacent=True)
    wait_until(lambda: window.has_focus(focus), 5, f"the focus left on {focus} after the result")


def main(mivosk, probe, other):
    with Desktop("openbox", atspi=True) as desktop:
        orca = Orca(desktop)
        say("screen_reader", f"Orca {orca.major}")
        # Started from another program's window, as from a menu or a
        # terminal: Orca 48 leaves out the description of the first window
        # it ever presents.
        desktop.spawn("other", [other])
        desktop.window("Other")
        wait_until(lambda: any("other field" in u for u in orca.speech()), 20, "Orca reading the other window")
        orca.settle()

        window = MainWindow(desktop, desktop.spawn("mivosk", [mivosk]))
        say("screen_reader", "at start")
        orca.hear(*orca.window_with_units(), orca.kind_list(KINDS[0][0]))
        if orca.major < 48:
            orca.hear(f"{KINDS[0][0]}.")
        check_tree(window)

        say("screen_reader", "tabbing once round the window")
        order = window.shown_tab_order()
        for control in order[1:] + order[:1]:
            window.tab_to(control)
            orca.hear(spoken(orca, window, control))

        unread = False
        for step in STEPS:
            # Each new result read whole from its field, on the way to the
            # fields of the next calculation.
            if unread and step.fields:
                tab_to_and_hear(orca, window, "Edit1")
            say("screen_reader", step.name)
            calculation(orca, window, step)
            unread = bool(step.weight)
        tab_to_and_hear(orca, window, "Edit1")
        # With the mouse: Qt 6.4 leaks the copy of a key event that Orca has
        # not answered yet when the program ends, which LeakSanitizer reports.
        window.exit(with_mouse=True)

        say("screen_reader", "an error that escapes an event handler")
        desktop.spawn("probe", [probe])
        orca.hear("alert Mivosk.", "模拟的故障.", orca.button("OK"))
        desktop.keys("Return")
        say("screen_reader", "every announcement heard")


if __name__ == "__main__":
    run_test("screen_reader", lambda: main(*sys.argv[1:]))
