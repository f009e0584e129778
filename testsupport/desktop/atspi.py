# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""A program's controls as assistive technology reaches them over AT-SPI, on
a Desktop started with atspi=True: found by role and accessible name, their
states, text and place on the screen. pyatspi is imported only here, once
the desktop's session bus is there for it to connect to."""

from desktop import wait_until

import pyatspi


def application(name, timeout=20):
    """The one application named NAME on the accessibility bus."""

    def found():
        apps = [app for app in pyatspi.Registry.getDesktop(0) if app is not None and app.name == name]
        return apps[0] if len(apps) == 1 else None

    return wait_until(found, timeout, f"one application named {name} on the accessibility bus")


def descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def states(accessible):
    return set(accessible.getState().getStates())


def labels(accessible):
    names = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def inside_combo_box(accessible):
    parent = accessible.parent
    while parent is not None:
        if parent.getRole() == pyatspi.ROLE_COMBO_BOX:
            return True
        parent = parent.parent
    return False


def focused(app):
    """Every object with the focus; Qt 6.8 also marks the current item of the
    closed kind list as focused, which is left out."""
    return [a for a in descendants(app) if pyatspi.STATE_FOCUSED in states(a) and not inside_combo_box(a)]


def text(accessible):
    shown = accessible.queryText()
    return shown.getText(0, shown.characterCount)


def centre(accessible):
    """The centre of the object on the screen."""
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


def find(app, role, name=None):
    """The one showing object of ROLE (named NAME, when given)."""
    matches = [a for a in descendants(app) if a.getRole() == role and (name is None or a.name == name) and
               pyatspi.STATE_SHOWING in states(a)]
    return matches[0] if len(matches) == 1 else None

