# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""Windows programs under Wine on a private Desktop, each run in a Wine prefix
of its own, copied from a template (or, without one, made with Wine's
defaults), and stopped with its Wine server when the run ends.

    with Desktop() as desktop, Wine(desktop) as wine:
        wine.spawn("mivosk", ["mivosk.exe"], cwd=folder)

Read from the environment (CMake sets them for each test, see
testsupport/desktop/CMakeLists.txt):
  MIVOSK_WINE_TEMPLATE    the template prefix
  MIVOSK_WINE_DLL_DIRS    colon-separated folders Wine searches for DLLs
                          (Qt's and the mingw-w64 runtime's)
  MIVOSK_WINE_QT_ENV      names of QT_ variables to pass on to the program,
                          which Wine itself keeps from Windows programs
  MIVOSK_WINE_DPI         the display's dots per inch as Windows programs
                          see them (Wine's default is 96)
"""

import os
import pwd
import shutil
import subprocess
from pathlib import Path

from desktop import Failure, check

ENVIRONMENT = {"WINEDEBUG": "-all", "WINEARCH": "win64", "WINEDLLOVERRIDES": "mscoree,mshtml=", "LC_ALL": "C.UTF-8"}

# The template's button face: an unusual colour, so that a window which
# does not take it from the system shows.
BUTTON_FACE = (212, 196, 160)


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


def run(argv, timeout, what, env=None, **options):
    """Runs a Wine command to its end, with ENV added to the environment
    (None unsets a variable); fails when it does not end in time."""
    merged = {**os.environ, **ENVIRONMENT, **(env or {})}
    try:
        return subprocess.run(argv, timeout=timeout, env={k: v for k, v in merged.items() if v is not None},
                              **options)
    except subprocess.TimeoutExpired:
        raise Failure(f"{what} did not end within {timeout} s") from None


def make_prefix(prefix, log, env=None):
    """A prefix with Wine's defaults, made without a display."""
    for tool in ("wine", "wineserver"):
        check(shutil.which(tool), f"{tool} is not installed")
    shutil.rmtree(prefix, ignore_errors=True)
    headless = {"WINEPREFIX": str(prefix), "DISPLAY": None, "WAYLAND_DISPLAY": None, **(env or {})}
    with open(log, "ab") as output:
        made = run(["wine", "wineboot", "-i"], 300, "wineboot", headless, stdout=output, stderr=output)
        run(["wineserver", "-w"], 120, "the Wine server", headless)
    check(made.returncode == 0, f"the Wine prefix was not made: {Path(log).read_text(errors='replace')}")


def make_template(prefix, work):
    """The prefix every test run copies: it sees no Chinese face (Wine
    registers every face it sees in the prefix and keeps it there, so each
    run adds those its own fontconfig setup shows), windows are unmanaged,
    the button face unusual, and Qt writes its messages and test logs to
    standard error instead of the debugger."""
    fonts = work / "template-fonts.conf"
    fonts.write_text('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n'
                     f'<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>{work}/fontconfig</cachedir>'
                     '</fontconfig>\n')
    env = {"FONTCONFIG_FILE": str(fonts)}
    make_prefix(prefix, work / "wineboot.log", env)
    settings = work / "template.reg"
    settings.write_text("REGEDIT4\n\n"
                        "[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\n\"Managed\"=\"N\"\n\n"
                        "[HKEY_CURRENT_USER\\Control Panel\\Colors]\n"
                        f"\"ButtonFace\"=\"{' '.join(map(str, BUTTON_FACE))}\"\n\n"
                        "[HKEY_CURRENT_USER\\Environment]\n\"QT_FORCE_STDERR_LOGGING\"=\"1\"\n")
    headless = {"WINEPREFIX": str(prefix), "DISPLAY": None, "WAYLAND_DISPLAY": None, **env}
    imported = run(["wine", "reg", "import", windows_path(settings)], 60, "wine reg import", headless,
                   capture_output=True)
    run(["wineserver", "-w"], 120, "the Wine server", headless)
    check(imported.returncode == 0, f"the Wine prefix's settings were not made: {imported.stderr!r}")


class Wine:
    def __init__(self, desktop, dll_dirs=True, template=True):
        """A prefix for this run on DESKTOP. Without dll_dirs Wine is not told
        where Qt's DLLs are (a package brings its own); without template, or
        where none is set, the prefix is made with Wine's defaults."""
        self.desktop = desktop
        self.prefix = desktop.work / "wine"
        self.dll_dirs = os.environ.get("MIVOSK_WINE_DLL_DIRS", "") if dll_dirs else ""
        self.template = os.environ.get("MIVOSK_WINE_TEMPLATE") if template else None

    def __enter__(self):
        os.environ.update(ENVIRONMENT, WINEPREFIX=str(self.prefix))
        if self.template:
            check(Path(self.template).is_dir(), f"there is no Wine prefix template {self.template}")
            subprocess.run(["cp", "-a", "--reflink=auto", self.template, self.prefix], check=True)
        else:
            make_prefix(self.prefix, self.desktop.work / "wineboot.log")
        os.environ["WINEPATH"] = ";".join(windows_path(d) for d in self.dll_dirs.split(":") if d)
        for name in os.environ.get("MIVOSK_WINE_QT_ENV", "").split():
            self.registry("add", "HKCU\\Environment", "/v", name, "/t", "REG_SZ", "/d", os.environ[name], "/f")
        if "MIVOSK_WINE_DPI" in os.environ:
            self.registry("add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD", "/d",
                          os.environ["MIVOSK_WINE_DPI"], "/f")
        return self

    def __exit__(self, *exception):
        subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)
        try:
            subprocess.run(["wineserver", "-w"], timeout=30)
        except subprocess.TimeoutExpired:
            pass
        return False

    def package_copy(self, stage):
        """A copy of the staged package folder to run from: the package brings
        its own DLLs, and nothing it writes lands in the staged folder."""
        folder = self.desktop.work / "programs"
        shutil.copytree(stage, folder)
        return folder

    def spawn(self, name, argv, **options):
        return self.desktop.spawn(name, ["wine", *argv], **options)

    def run(self, *argv, timeout=300, check_status=False, **options):
        """Runs a Windows program to its end and returns its exit status."""
        done = run(["wine", *argv], timeout, Path(str(argv[0])).name, **options)
        check(not check_status or done.returncode == 0, f"{argv[0]} ended with {done.returncode}")
        return done.returncode

    def wait(self):
        """Until every program in the prefix has ended."""
        run(["wineserver", "-w"], 120, "the Wine server")

    def registry(self, *arguments):
        """A `wine reg` command; returns its output, or None when it fails."""
        done = run(["wine", "reg", *arguments], 60, "wine reg", capture_output=True)
        return done.stdout.decode(errors="replace").replace("\r", "") if done.returncode == 0 else None

    @property
    def drive_c(self):
        return self.prefix / "drive_c"

    @property
    def user_folder(self):
        return self.drive_c / "users" / pwd.getpwuid(os.getuid()).pw_name
