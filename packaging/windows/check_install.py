#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""The installer in silent mode under Wine, for one user or for all: every
staged file is installed, with the uninstaller, the Start-menu entries (the
parts list's opens its window) and the
Add/Remove Programs entry; the uninstaller and the installer describe
themselves as such in their version information; the installed program
starts (its screenshot goes into SCREENSHOT_DIR) and closes with Alt+F4;
the silent uninstall, started as Add/Remove Programs starts it, leaves
nothing behind.

Usage: check_install.py INSTALLER STAGE_DIR VERSION CurrentUser|AllUsers SCREENSHOT_DIR"""

import shlex
import subprocess
import sys
from pathlib import Path

import installation
from desktop import Desktop, check, run_test, say
from wine import Wine


def snapshot(wine):
    """Every file and folder of drive C: but the temporary ones, and the
    Add/Remove Programs keys, for comparing before and after."""
    def temporary(parts):
        return parts[:2] == ("windows", "temp") or (len(parts) > 2 and parts[0] == "users" and parts[2] == "Temp")

    paths = sorted(str(p.relative_to(wine.drive_c)) for p in wine.drive_c.rglob("*")
                   if not temporary(p.relative_to(wine.drive_c).parts))
    keys = [wine.registry("query", f"{root}\\{installation.UNINSTALL}", "/s") or "" for root in ("HKCU", "HKLM")]
    return "\n".join(paths + keys)


def description(program):
    resources = subprocess.run(["x86_64-w64-mingw32-windres", "-i", program, "-O", "rc"], capture_output=True,
                               text=True, errors="replace").stdout
    for line in resources.splitlines():
        if line.strip().startswith('VALUE "FileDescription"'):
            return line.split('", "', 1)[1].rstrip('"')
    return None


def missing(stage, folder):
    return [str(f.relative_to(stage)) for f in stage.rglob("*") if f.is_file() and
            (not (folder / f.relative_to(stage)).is_file() or
             (folder / f.relative_to(stage)).read_bytes() != f.read_bytes())]


def shows_and_closes(desktop, wine, name, argv, folder, title, picture):
    """Starts a program in the installed folder; its window, titled TITLE,
    goes into PICTURE, and Alt+F4, as a user closes a window, ends it with
    status 0."""
    started = wine.spawn(name, argv, cwd=folder)
    window = desktop.window(title)
    desktop.settled_screenshot(picture)
    desktop.focus(window)
    desktop.keys("alt+F4")
    status = started.wait(30, f"{name}, after Alt+F4,")
    check(status == 0, f"{name} ended with {status}: {started.output()}")


def main(installer, stage, version, mode, shots):
    stage, shots = Path(stage), Path(shots)
    shots.mkdir(parents=True, exist_ok=True)
    check(mode in installation.MODES, f"unknown mode {mode}")
    with Desktop() as desktop, Wine(desktop, dll_dirs=False) as wine:
        folder = installation.folder(wine, mode)
        # The per-user Programs folder and the Uninstall keys are shared by
        # every program; a used Windows has them, and an uninstaller leaves them.
        (wine.user_folder / "AppData/Local/Programs").mkdir(parents=True, exist_ok=True)
        for root in ("HKCU", "HKLM"):
            wine.registry("add", f"{root}\\{installation.UNINSTALL}", "/f")
        before = snapshot(wine)

        wine.run(installer, "/S", f"/{mode}", check_status=True)
        wine.wait()
        absent = missing(stage, folder)
        check(not absent, f"not installed in {folder}: {absent}")
        check((folder / "uninstall.exe").is_file(), "no uninstaller")
        for program, expected in ((folder / "uninstall.exe", "Mivosk uninstaller"), (installer, "Mivosk installer")):
            check(description(program) == expected, f"{program} describes itself as {description(program)!r}")
        check(installation.shortcut(wine, mode).is_file(), f"no Start-menu entry {installation.shortcut(wine, mode)}")
        listing = installation.shortcut(wine, mode, installation.LIST_ENTRY)
        check(listing.is_file(), f"no Start-menu entry {listing}")
        entry = wine.registry("query", installation.KEY[mode]) or ""
        for value in ("DisplayName    REG_SZ    Mivosk", f"DisplayVersion    REG_SZ    {version}", "DisplayIcon",
                      'UninstallString    REG_SZ    "', "QuietUninstallString"):
            check(value in entry, f"the Add/Remove Programs entry lacks {value!r}: {entry}")

        shows_and_closes(desktop, wine, "installed", ["mivosk.exe"], folder, "Mivosk", shots / f"installed-{mode}.png")
        # The list's entry, started as the Start menu starts it.
        shows_and_closes(desktop, wine, "list-entry", ["start", "/wait", "/unix", str(listing)], folder,
                         "未命名 - 零件清单 - Mivosk", shots / f"list-entry-{mode}.png")

        # The uninstaller as Add/Remove Programs would start it, silently.
        quiet = next(line.split("REG_SZ", 1)[1].strip() for line in entry.splitlines() if "QuietUninstallString" in line)
        wine.run(*shlex.split(quiet.replace("\\", "\\\\")))
        wine.wait()
        after = snapshot(wine)
        left = sorted(set(after.splitlines()) ^ set(before.splitlines()))
        check(not left, f"left behind after uninstalling: {left}")
        files = sum(1 for f in stage.rglob("*") if f.is_file())
        say("check_install", f"{files} files installed into {folder.relative_to(wine.prefix)}, "
            "both shortcuts and the entry made, the list's shortcut opened the list's window, all removed")


if __name__ == "__main__":
    run_test("check_install", lambda: main(*sys.argv[1:]), time_limit=270)
