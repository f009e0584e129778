# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""Where the installer puts Mivosk in each mode, as the tests under Wine
expect it: the folder, the Start-menu entries (Mivosk's and the parts
list's) and the Add/Remove Programs entry (mivosk.nsi makes them from the Windows conventions it follows)."""

from desktop import check

MODES = ("CurrentUser", "AllUsers")
UNINSTALL = r"Software\Microsoft\Windows\CurrentVersion\Uninstall"
KEY = {"CurrentUser": rf"HKCU\{UNINSTALL}\Mivosk", "AllUsers": rf"HKLM\{UNINSTALL}\Mivosk"}


def folder(wine, mode):
    if mode == "CurrentUser":
        return wine.user_folder / "AppData/Local/Programs/Mivosk"
    return wine.drive_c / "Program Files/Mivosk"


def shortcut(wine, mode, name="Mivosk"):
    """A Start-menu entry: Mivosk's, or that of the parts list's window,
    "Mivosk 零件清单"."""
    if mode == "CurrentUser":
        return wine.user_folder / f"AppData/Roaming/Microsoft/Windows/Start Menu/Programs/{name}.lnk"
    return wine.drive_c / f"ProgramData/Microsoft/Windows/Start Menu/Programs/{name}.lnk"


LIST_ENTRY = "Mivosk 零件清单"


def installed_modes(wine):
    """The modes whose entry, shortcut and folder are there; a mode with
    only some of them fails."""
    found = []
    for mode in MODES:
        parts = (wine.registry("query", KEY[mode]) is not None, shortcut(wine, mode).exists(),
                 shortcut(wine, mode, LIST_ENTRY).exists(), (folder(wine, mode) / "mivosk.exe").is_file())
        check(all(parts) or not any(parts),
              f"the {mode} installation is incomplete: entry, shortcut, list's shortcut, folder {parts}")
        if all(parts):
            found.append(mode)
    return found
