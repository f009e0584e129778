# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""The window as assistive technology sees it over AT-SPI: roles, names,
labelled-by relations, descriptions and states, for the kind the window
shows."""

import atspi
from atspi import pyatspi, labels, states

HELP_TEXT = ("注意各种型钢的输入: 槽钢:例如5, 20a, 25b等; 工字钢:例如10, 20a, 32b等; "
             "角钢:例如50x50x5, 100x100x10, 75x50x6等.")

# Field names (the caption without its colon) as they come in the window,
# and whether the field is on screen.
FIELDS = {
    "管  子": [("比例系数", True), ("重量", True), ("外径", True), ("壁厚", True), ("长度", True)],
    "槽  钢": [("比例系数", True), ("重量", True), ("规格", True), ("长度", True), ("长度", False)],
}


def problems(app, entry):
    """What is not as it should be, with the kind ENTRY shown."""
    failures = []

    def check(condition, message):
        if not condition:
            failures.append(message)

    windows = list(app)
    check(len(windows) == 1, f"{len(windows)} top-level windows")
    window = windows[0]
    check(window.getRole() == pyatspi.ROLE_FRAME, f"the window's role is {window.getRoleName()}")
    check(window.name == "Mivosk", f"the window is named {window.name!r}")
    check(window.description == "单位:kg,mm", f"the window's description is {window.description!r}")
    check(pyatspi.STATE_ACTIVE in states(window), "the window is not active")

    everything = list(atspi.descendants(window))
    by_role = lambda role: [a for a in everything if a.getRole() == role]

    frames = by_role(pyatspi.ROLE_FRAME)
    check(not frames, f"containers posing as windows: {[f.name for f in frames]}")
    check(len(by_role(pyatspi.ROLE_PANEL)) == 2, "not two panels (the input panel and the help group)")
    check(len(by_role(pyatspi.ROLE_SEPARATOR)) == 1, "no divider")

    combos = by_role(pyatspi.ROLE_COMBO_BOX)
    check(len(combos) == 1, f"{len(combos)} combo boxes")
    if combos:
        combo = combos[0]
        check(labels(combo) == ["类型:"], f"the kind list is labelled by {labels(combo)}")
        # Read as a text with Qt 6.4; Qt 6.8 names the list by its entry, as
        # its own convention on Linux is, and has a selected child for it.
        try:
            shown = atspi.text(combo)
            check(combo.name == "类型", f"the kind list is named {combo.name!r}")
        except NotImplementedError:
            shown = combo.name
        check(shown == entry, f"the kind list reads {shown!r}, expected {entry!r}")
        check({pyatspi.STATE_FOCUSABLE, pyatspi.STATE_EXPANDABLE} <= states(combo),
              "the kind list is not focusable and expandable")

    texts = by_role(pyatspi.ROLE_TEXT)
    seen = [(t.name, pyatspi.STATE_SHOWING in states(t)) for t in texts]
    check(seen == FIELDS[entry], f"fields {seen}, expected {FIELDS[entry]}")
    for field in texts:
        check(labels(field) == [field.name + ":"], f"field {field.name} is labelled by {labels(field)}")
        check({pyatspi.STATE_EDITABLE, pyatspi.STATE_FOCUSABLE} <= states(field),
              f"field {field.name} is not editable and focusable")

    buttons = [(b.name, pyatspi.STATE_FOCUSABLE in states(b)) for b in by_role(pyatspi.ROLE_PUSH_BUTTON)]
    check(buttons == [("计算", True), ("退出", True)], f"buttons {buttons}")

    images = [i.name for i in by_role(pyatspi.ROLE_IMAGE)]
    check(images == [HELP_TEXT], f"the help picture is named {images}")
    check("单位:kg,mm" in [l.name for l in by_role(pyatspi.ROLE_LABEL)], "no units note")

    have_focus = [f"{a.getRoleName()} {a.name!r}" for a in atspi.focused(app)]
    check(len(have_focus) == 1, f"{len(have_focus)} objects have the focus: {have_focus}")
    return failures
