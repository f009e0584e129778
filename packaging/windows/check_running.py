#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""The silent installer or uninstaller under Wine while the installed Mivosk
runs: it ends with a non-zero status and changes nothing, neither a file
nor the Start-menu entry nor the Add/Remove Programs entry. Once Mivosk is
closed, the same command does its work. For "install", the installed files
first get other contents, as those of an older version would, so that a
file replaced shows.

Usage: check_running.py INSTALLER STAGE_DIR install|uninstall"""

import hashlib
import sys
from pathlib import Path

import installation
from check_install import missing
from desktop import Desktop, check, run_test, say, wait_until
from wine import Wine, windows_path

MODE = "CurrentUser"


def state(wine):
    """The installed files with their checksums, the shortcut and the entry."""
    folder = installation.folder(wine, MODE)
    files = sorted(f"{hashlib.sha256(f.read_bytes()).hexdigest()} {f.relative_to(folder)}"
                   for f in folder.rglob("*") if f.is_file())
    shortcut = installation.shortcut(wine, MODE)
    return files, shortcut.stat().st_size if shortcut.exists() else None, wine.registry("query", installation.KEY[MODE])


def uninstaller_copies(wine):
    """The copies of the uninstaller that NSIS starts from the temporary
    folder, in this prefix."""
    running = []
    for process in Path("/proc").iterdir():
        try:
            if b"Au_.exe" in (process / "cmdline").read_bytes() and \
                    f"WINEPREFIX={wine.prefix}".encode() in (process / "environ").read_bytes().split(b"\0"):
                running.append(process.name)
        except OSError:
            continue
    return running


def main(installer, stage, what):
    check(what in ("install", "uninstall"), f"unknown command {what}")
    with Desktop() as desktop, Wine(desktop, dll_dirs=False) as wine:
        folder = installation.folder(wine, MODE)
        wine.run(installer, "/S", f"/{MODE}", check_status=True)
        wine.wait()
        check((folder / "mivosk.exe").is_file(), f"the first installation put no mivosk.exe into {folder}")
        if what == "install":
            # Windows ignores what follows a program's or a face's own data.
            for file in folder.rglob("*"):
                if file.is_file() and file.name != "uninstall.exe":
                    with open(file, "ab") as older:
                        older.write(b"older version")

        mivosk = wine.spawn("mivosk", ["mivosk.exe"], cwd=folder)
        window = desktop.window("Mivosk")
        before = state(wine)
        if what == "install":
            status = wine.run(installer, "/S", f"/{MODE}", timeout=120)
            command = "the installer"
        else:
            # In place (_?=), so that its status is the uninstaller's own, then
            # as Add/Remove Programs starts it, from a copy in the temporary
            # folder.
            status = wine.run(folder / "uninstall.exe", "/S", f"/{MODE}", f"_?={windows_path(folder)}", timeout=120)
            check(state(wine) == before, "the uninstaller, run in place while Mivosk runs, changed something")
            wine.run(folder / "uninstall.exe", "/S", f"/{MODE}", timeout=120)
            wait_until(lambda: not uninstaller_copies(wine), 60, "the uninstaller's copy ended")
            command = "the uninstaller"
        check(status != 0, f"{command} ended with status 0 while Mivosk runs")
        check(state(wine) == before, f"{command} changed something while Mivosk runs")
        check(mivosk.running(), f"Mivosk ended while {command} ran")

        desktop.focus(window)
        desktop.keys("alt+F4")
        mivosk.wait(30, "Mivosk, after Alt+F4,")
        wine.wait()
        if what == "install":
            wine.run(installer, "/S", f"/{MODE}", check_status=True)
            absent = missing(Path(stage), folder)
            check(not absent, f"not replaced once Mivosk was closed: {absent}")
        else:
            wine.run(folder / "uninstall.exe", "/S", f"/{MODE}", timeout=120)
            wine.wait()
            check(not folder.exists() and not installation.shortcut(wine, MODE).exists(),
                  "the uninstaller left files once Mivosk was closed")
            check(wine.registry("query", installation.KEY[MODE]) is None,
                  "the uninstaller left its entry once Mivosk was closed")
        say("check_running", f"{command} ended with {status} while Mivosk ran and changed nothing; "
            "once Mivosk was closed, it did its work")


if __name__ == "__main__":
    run_test("check_running", lambda: main(*sys.argv[1:]), time_limit=270)
