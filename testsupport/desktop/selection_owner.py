#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""An owner of an X selection that plays a hostile or broken program on the
other side of a paste, for the desktop tests.

Usage: selection_owner.py SELECTION MODE [HEX]
  silent    owns the selection and never answers a request for it, as a
            program that is busy or stopped
  trickle   answers by the incremental protocol (INCR), then sends one byte
            every 4 s
  huge      announces 2 GiB by the incremental protocol, then sends 4 bytes
  bytes     answers at once with the bytes HEX, as UTF8_STRING and STRING

It prints "owning" once it owns SELECTION (CLIPBOARD or PRIMARY), "asked"
for each request it gets, and runs until it is stopped."""

import sys
import time

from Xlib import X, Xatom
from Xlib.display import Display
from Xlib.protocol import event


def main(selection_name, mode, data=""):
    display = Display()
    window = display.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    selection = display.intern_atom(selection_name)
    texts = {display.intern_atom("UTF8_STRING"), Xatom.STRING}
    targets = display.intern_atom("TARGETS")
    incr = display.intern_atom("INCR")
    window.set_selection_owner(selection, X.CurrentTime)
    display.sync()
    if display.get_selection_owner(selection) != window:
        sys.exit(f"selection_owner: could not own {selection_name}")
    print("owning", flush=True)

    def answer(request, property_):
        display.send_event(request.requestor, event.SelectionNotify(
            time=request.time, requestor=request.requestor, selection=request.selection, target=request.target,
            property=property_))
        display.flush()

    def deleted(requestor, property_):
        """Waits until the requestor deletes the property, its sign for the
        next piece."""
        while True:
            happened = display.next_event()
            if happened.type == X.PropertyNotify and happened.window == requestor and \
                    happened.atom == property_ and happened.state == X.PropertyDelete:
                return

    while True:
        request = display.next_event()
        if request.type != X.SelectionRequest:
            continue
        print("asked", flush=True)
        if mode == "silent":
            continue
        requestor, property_ = request.requestor, request.property
        if request.target == targets:
            requestor.change_property(property_, Xatom.ATOM, 32, [targets, *texts])
            answer(request, property_)
        elif request.target not in texts:
            answer(request, X.NONE)
        elif mode == "bytes":
            requestor.change_property(property_, request.target, 8, bytes.fromhex(data))
            answer(request, property_)
        else:
            requestor.change_attributes(event_mask=X.PropertyChangeMask)
            announced = 2 ** 31 if mode == "huge" else 4
            requestor.change_property(property_, incr, 32, [announced])
            answer(request, property_)
            deleted(requestor, property_)
            for piece in ([b"6000"] if mode == "huge" else [b"6", b"0", b"0", b"0"]):
                if mode == "trickle":
                    time.sleep(4)
                requestor.change_property(property_, request.target, 8, piece)
                display.flush()
                deleted(requestor, property_)
            requestor.change_property(property_, request.target, 8, b"")
            display.flush()


if __name__ == "__main__":
    main(*sys.argv[1:])
