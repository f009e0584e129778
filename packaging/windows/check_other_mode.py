#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""A silent installation in one mode, then one in the other, under Wine: the
second is refused with a non-zero status and leaves the first as it is, so
there is one Add/Remove Programs entry, one Start-menu entry and one
folder. Both orders.

Usage: check_other_mode.py INSTALLER"""

import sys

import installation
from desktop import Desktop, check, run_test, say
from wine import Wine


def main(installer):
    with Desktop() as desktop, Wine(desktop, dll_dirs=False) as wine:
        for first, second in (installation.MODES, reversed(installation.MODES)):
            wine.run(installer, "/S", f"/{first}", check_status=True)
            wine.wait()
            status = wine.run(installer, "/S", f"/{second}")
            wine.wait()
            check(status != 0, f"the {second} installation over the {first} one ended with status 0")
            now = installation.installed_modes(wine)
            check(now == [first], f"after a {first} and a {second} installation, installed: {now}")
            wine.run(installation.folder(wine, first) / "uninstall.exe", "/S", f"/{first}", timeout=120)
            wine.wait()
            now = installation.installed_modes(wine)
            check(not now, f"after removing the {first} installation, installed: {now}")
            say("check_other_mode", f"{second} over {first}: refused with {status}, one entry, one shortcut")


if __name__ == "__main__":
    run_test("check_other_mode", lambda: main(*sys.argv[1:]), time_limit=270)
