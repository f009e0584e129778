#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""Start-up benchmark: time from starting the program to its window being
mapped (launch_probe), and its resident memory once shown, for mivosk and
for the one-label Qt Widgets program built beside it, on a private Xvfb
server, bare or under a window manager, or under Wine. One warm-up start
each, so both find their libraries and fonts in the page cache; then the
two alternate, swapping who goes first every round; then the medians and
their ratio.

  bench/startup.py [BUILD_DIR [RUNS [WINDOW_MANAGER]]]   (build/release, 15, none)
  bench/startup.py --wine STAGE_DIR HELLO_LABEL_EXE [RUNS]   (tools/windows bench)

Under Wine both run from a copy of the staged package folder, in a prefix
made for the run, with its Wine server kept running, so that each start
pays for the program and not for starting Wine's server."""

import shutil
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(SOURCE / "testsupport/desktop"))

from desktop import Desktop, check, run_test  # noqa: E402
from wine import Wine  # noqa: E402


def compare(measure, runs, name, targets=""):
    """measure(which) starts "program" or "baseline" once and gives
    (milliseconds to mapped, resident KiB)."""
    measure("program")
    measure("baseline")
    figures = {"program": [], "baseline": []}
    for round_ in range(runs):
        for which in (("program", "baseline") if round_ % 2 == 0 else ("baseline", "program")):
            figures[which].append(measure(which))
    medians = {w: (statistics.median(f[0] for f in runs_), statistics.median(f[1] for f in runs_))
               for w, runs_ in figures.items()}
    print(f"{'':10} {'to mapped ms':>14} {'resident MiB':>14}")
    for which, label in (("program", name), ("baseline", "baseline")):
        print(f"{label:10} {medians[which][0]:14.1f} {medians[which][1] / 1024:14.1f}")
    ratio = medians["program"][0] / medians["baseline"][0]
    memory = (medians["program"][1] - medians["baseline"][1]) / 1024
    print(f"time ratio {ratio:.2f}x{targets and f' ({targets[0]})'}, memory {memory:+.1f} MiB"
          f"{targets and f' ({targets[1]})'}, {runs} runs each")


def probe(argv, cwd=None):
    # Through files, not pipes: under Wine the program's helpers (wineserver,
    # winedevice) inherit the probe's output and outlive it, so a pipe would
    # never reach its end.
    with tempfile.TemporaryFile("w+") as out, tempfile.TemporaryFile("w+") as err:
        status = subprocess.run(argv, stdout=out, stderr=err, cwd=cwd).returncode
        out.seek(0)
        err.seek(0)
        check(status == 0, f"launch_probe failed: {err.read()[-500:]}")
        milliseconds, kib = out.read().split()
    return float(milliseconds), float(kib)


def linux(build="build/release", runs="15", window_manager=None):
    build = Path(build)
    programs = {"program": build / "app/mivosk", "baseline": build / "bench/hello_label"}
    launch_probe = build / "bench/launch_probe"
    for program in (launch_probe, *programs.values()):
        check(program.is_file(), f"{program} is not built")
    with Desktop(window_manager):
        print(f"under {window_manager or 'no window manager'}")
        compare(lambda which: probe([launch_probe, programs[which]]), int(runs), "mivosk",
                (f"target at most {1.15 if window_manager else 1.10:.2f}x", "target at most +8 MiB"))


def wine(stage, hello_label, runs="31"):
    with Desktop() as desktop:
        launch_probe = desktop.work / "launch_probe"
        subprocess.run(["g++", "-O2", "-std=c++20", SOURCE / "bench/launch_probe.cpp", "-lxcb", "-o", launch_probe],
                       check=True)
        folder = desktop.work / "programs"
        shutil.copytree(stage, folder)
        shutil.copy(hello_label, folder)
        with Wine(desktop, dll_dirs=False, template=False):
            subprocess.run(["wineserver", "-p"], check=True)
            version = subprocess.run(["wine", "--version"], capture_output=True, text=True).stdout.strip()
            print(f"under Wine {version}")
            programs = {"program": "mivosk.exe", "baseline": "hello_label.exe"}
            compare(lambda which: probe([launch_probe, "wine", programs[which]], cwd=folder), int(runs), "mivosk.exe")


if __name__ == "__main__":
    arguments = sys.argv[1:]
    run_test("startup", lambda: wine(*arguments[1:]) if arguments[:1] == ["--wine"] else linux(*arguments))
