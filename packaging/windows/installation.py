# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""Where the installer puts Mivosk in each mode, as the tests under Wine
expect it: the folder, the Start-menu entry and the Add/Remove Programs
entry (mivosk.nsi makes them from the Windows conventions it follows)."""

from desktop import check

MODES = ("CurrentUser", "AllUsers")
UNINSTALL = r"Software\Microsoft\Windows\CurrentVersion\Uninstall"
KEY = {"CurrentUser": rf"HKCU\{UNINSTALL}\Mivosk", "AllUsers": rf"HKLM\{UNINSTALL}\Mivosk"}


def folder(wine, mode):
    if mode == "CurrentUser":
        return wine.user_folder / "AppData/Local/Programs/Mivosk"
    return wine.drive_c / "Program Files/Mivosk"


def shortcut(wine, mode):
    if mode == "CurrentUser":
        return wine.user_folder / "AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Mivosk.lnk"
    return wine.drive_c / "ProgramData/Microsoft/Windows/Start Menu/Programs/Mivosk.lnk"


def installed_modes(wine):
    """The modes whose entry, shortcut and folder are there; a mode with
    only some of them fails."""
    found = []
    for mode in MODES:
        parts = (wine.registry("query", KEY[mode]) is not None, shortcut(wine, mode).exists(),
                 (folder(wine, mode) / "mivosk.exe").is_file())
        check(all(parts) or not any(parts), f"the {mode} installation is incomplete: entry, shortcut, folder {parts}")
        if all(parts):
            found.append(mode)
    return found
