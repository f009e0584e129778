#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""Another program's drag, for the desktop tests: a text dragged onto a
window and dropped there by the XDND protocol (version 5), offered for
moving or copying, and asked to be moved, as a file manager or a spreadsheet
offers what is dragged out of it.

Usage: drag_source.py TARGET_WINDOW X Y silent|bytes [HEX]
  TARGET_WINDOW  the id of the top-level window that takes drops (XdndAware)
  X Y            where on the screen the drop lands
  silent         never answers the request for the dropped data, as a
                 program that is busy or stopped
  bytes HEX      gives these bytes as the text

It prints "dropped" once the drop is sent, and then "finished ACCEPTED
ACTION" when the target says it is done with it; it runs until stopped."""

import sys

from Xlib import X, Xatom
from Xlib.display import Display
from Xlib.protocol import event


def main(target_id, x, y, mode, data=""):
    display = Display()
    atom = display.intern_atom
    source = display.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    target = display.create_resource_object("window", int(target_id, 0))
    types = [atom("text/plain;charset=utf-8"), atom("UTF8_STRING")]
    source.set_selection_owner(atom("XdndSelection"), X.CurrentTime)
    source.change_property(atom("XdndActionList"), Xatom.ATOM, 32, [atom("XdndActionCopy"), atom("XdndActionMove")])

    def send(name, data32):
        target.send_event(event.ClientMessage(window=target, client_type=atom(name),
                                              data=(32, [source.id, *data32] + [0] * (4 - len(data32)))))
        display.flush()

    def message(name):
        while True:
            happened = display.next_event()
            if happened.type == X.ClientMessage and happened.client_type == atom(name):
                return happened.data[1]
            if happened.type == X.SelectionRequest:
                answer(happened)

    def answer(request):
        if mode == "silent":
            return
        if request.target in types:
            request.requestor.change_property(request.property, request.target, 8, bytes.fromhex(data))
            property_ = request.property
        elif request.target == atom("TARGETS"):
            request.requestor.change_property(request.property, Xatom.ATOM, 32, [atom("TARGETS"), *types])
            property_ = request.property
        else:
            property_ = X.NONE
        display.send_event(request.requestor, event.SelectionNotify(
            time=request.time, requestor=request.requestor, selection=request.selection, target=request.target,
            property=property_))
        display.flush()

    send("XdndEnter", [5 << 24, *types])
    send("XdndPosition", [0, int(x) << 16 | int(y), X.CurrentTime, atom("XdndActionMove")])
    status = message("XdndStatus")
    if not status[1] & 1:
        sys.exit("drag_source: the target does not take the drop")
    send("XdndDrop", [0, X.CurrentTime])
    print("dropped", flush=True)
    finished = message("XdndFinished")
    print(f"finished {finished[1] & 1} {display.get_atom_name(finished[2]) if finished[2] else 'none'}", flush=True)
    while True:
        request = display.next_event()
        if request.type == X.SelectionRequest:
            answer(request)


if __name__ == "__main__":
    main(*sys.argv[1:])
