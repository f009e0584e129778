#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""Start-up in instructions: valgrind's callgrind counts what mivosk and the
one-label Qt Widgets program built beside it (hello_label) execute from
exec until their window has been mapped for one second (launch_probe), on a
private bare Xvfb server, at scale 1 and at QT_SCALE_FACTOR=2. Prints each
median total, the ratios against their targets, and the libraries that make
most of the difference. A benchmark: it fails only when a run fails.

  bench/instructions.py [BUILD_DIR [RUNS]]   (build/release, 3)"""

import os
import statistics
import subprocess
import sys
import tempfile
from collections import defaultdict
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(SOURCE / "testsupport/desktop"))

from desktop import Desktop, check, run_test  # noqa: E402

TARGETS = {"1": 1.15, "2": 1.30}


def by_object(profile):
    """The instructions a callgrind profile counts, in total and by the
    object (program or library) that executed them."""
    names, objects, current, total = {}, defaultdict(int), None, 0
    call_cost_next = False
    for line in Path(profile).read_text(errors="replace").splitlines():
        if line.startswith(("ob=", "cob=")):
            # A compressed name is defined where it first appears, as the
            # object of a function or of a callee.
            key, _, name = line.partition("=")[2].partition(" ")
            if name:
                names[key] = name
            if line.startswith("ob="):
                current = names.get(key, key)
        elif line.startswith("calls="):
            # The next cost line is the call's inclusive cost, not this
            # function's own.
            call_cost_next = True
        elif line[:1].isdigit() or line[:1] in "+-*":
            if call_cost_next:
                call_cost_next = False
                continue
            fields = line.split()
            if len(fields) > 1:
                objects[Path(current).name] += int(fields[1])
        elif line.startswith("summary:") or line.startswith("totals:"):
            total = int(line.split()[1])
    return total, objects


def count(launch_probe, program, scale):
    with tempfile.TemporaryDirectory() as work:
        profile = Path(work) / "callgrind.out"
        probe = subprocess.run([launch_probe, "--limit", "300", "--idle", "1", "valgrind", "--tool=callgrind",
                                f"--callgrind-out-file={profile}", program],
                               capture_output=True, text=True, env=scaled(scale))
        check(probe.returncode == 0 and profile.exists(), f"{program} under callgrind: {probe.stderr[-500:]}")
        return by_object(profile)


def scaled(scale):
    env = dict(os.environ)
    env.pop("QT_SCALE_FACTOR", None)
    if scale != "1":
        env["QT_SCALE_FACTOR"] = scale
    return env


def main(build="build/release", runs="3"):
    build = Path(build)
    programs = {"mivosk": build / "app/mivosk", "hello_label": build / "bench/hello_label"}
    launch_probe = build / "bench/launch_probe"
    for program in (launch_probe, *programs.values()):
        check(program.is_file(), f"{program} is not built")
    with Desktop():
        print(f"{'scale':6} {'mivosk':>12} {'hello_label':>12} {'ratio':>7}  target   (M instructions, "
              f"median of {runs})")
        for scale, target in TARGETS.items():
            figures = {name: [count(launch_probe, program, scale) for _ in range(int(runs))]
                       for name, program in programs.items()}
            medians = {name: statistics.median(total for total, _ in runs_) for name, runs_ in figures.items()}
            ratio = medians["mivosk"] / medians["hello_label"]
            print(f"{scale:6} {medians['mivosk'] / 1e6:12.2f} {medians['hello_label'] / 1e6:12.2f} {ratio:7.3f}x "
                  f"at most {target:.2f}x")
            difference = defaultdict(int)
            for name, sign in (("mivosk", 1), ("hello_label", -1)):
                for library, instructions in figures[name][0][1].items():
                    difference[library] += sign * instructions
            top = sorted(difference.items(), key=lambda item: -abs(item[1]))[:8]
            print("       more in mivosk: " + ", ".join(f"{library} {delta / 1e6:+.1f} M" for library, delta in top))


if __name__ == "__main__":
    run_test("instructions", lambda: main(*sys.argv[1:]))
