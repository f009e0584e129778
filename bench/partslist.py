#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""Parts-list benchmark: `mivosk --weigh` on a generated list of ROWS rows
(all six kinds, random sizes and quantities) against an awk one-liner that
computes the same weights in plain double arithmetic, which is inexact.
Each runs RUNS times, alternately, writing to a file; the medians of the
wall-clock time, rows per second, the ratio, mivosk's peak resident memory,
and how many of awk's printed weights and which total differ from mivosk's.

  bench/partslist.py [BUILD_DIR [ROWS [RUNS]]]   (build/release, 1000000, 3)"""

import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HEADER = "类型,规格,外径/直径,壁厚/厚度,宽度,长度,比例系数,数量"

# The awk baseline: the window's formulas with their constants, in doubles;
# the rolled sections by the designations the list uses.
AWK = r'''BEGIN { FS = ","; OFS = ","; pi = 3.141593; rho = 7850
  m["槽钢 20a"] = 22.64; m["工字钢 20a"] = 27.93; m["角钢 50x50x5"] = 3.77 }
NR == 1 { print $0, "单重", "小计"; next }
{ k = $1; if (k == "管子") { d = $3 / 1000; t = $4 / 1000; h = d / 2 - t; w = rho * (d * d / 4 - h * h) * pi * $6 / 1000 }
  else if (k == "钢板") w = rho * $4 * $6 * $5 * 1e-9
  else if (k == "圆钢") w = rho * $3 * $3 * pi * $6 * 2.5e-10
  else w = m[k " " $2] * $6 / 1000
  f = $7 == "" ? 1 : $7; q = $8 == "" ? 1 : $8; w = sprintf("%.3f", f * w); s = sprintf("%.3f", w * q)
  sum += s; print $0, w, s }
END { printf "合计,,,,,,,,,%.3f\n", sum }'''


def generate(path, rows):
    rng = random.Random(25)
    kinds = [
        lambda: f"槽钢,20a,,,,{rng.randint(100, 12000)},,{rng.randint(1, 50)}",
        lambda: f"工字钢,20a,,,,{rng.randint(100, 12000)},,{rng.randint(1, 50)}",
        lambda: f"角钢,50x50x5,,,,{rng.randint(100, 12000)},,{rng.randint(1, 50)}",
        lambda: f"钢板,,,{rng.randint(2, 40)},{rng.randint(50, 2000)},{rng.randint(100, 6000)},,{rng.randint(1, 20)}",
        lambda: f"管子,,{rng.randint(20, 400)},{rng.randint(2, 10)},,{rng.randint(100, 12000)},,{rng.randint(1, 20)}",
        lambda: f"圆钢,,{rng.randint(6, 200)},,,{rng.randint(100, 12000)},1.5,{rng.randint(1, 20)}",
    ]
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(HEADER + "\n")
        for i in range(rows):
            out.write(kinds[i % 6]() + "\n")


def timed(command, stdout_path):
    """Wall-clock seconds and peak resident memory in KiB of one run."""
    with open(stdout_path, "wb") as out:
        start = time.perf_counter()
        process = subprocess.Popen(command, stdout=out, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(process.pid, 0)
        seconds = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"{command[0]} ended with status {process.returncode}")
    return seconds, usage.ru_maxrss


def columns(path, drop_bom):
    with open(path, encoding="utf-8") as text:
        lines = text.read().splitlines()
    if drop_bom:
        lines[0] = lines[0].lstrip("\ufeff")
    return [line.rsplit(",", 2)[1:] for line in lines[1:]]


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build/release")
    rows = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    mivosk = build / "app/mivosk"
    awk = shutil.which("awk")
    with tempfile.TemporaryDirectory() as work:
        work = Path(work)
        generate(work / "list.csv", rows)
        size = (work / "list.csv").stat().st_size
        print(f"{rows} rows, {size / 1e6:.1f} MB; mivosk {mivosk}, awk {os.path.realpath(awk)}")
        programs = {"mivosk": [str(mivosk), "--weigh", str(work / "list.csv"), "--csv"],
                    "awk": [awk, AWK, str(work / "list.csv")]}
        times = {name: [] for name in programs}
        memory = {name: [] for name in programs}
        for run in range(runs):
            for name in programs if run % 2 == 0 else reversed(list(programs)):
                seconds, kib = timed(programs[name], work / f"{name}.csv")
                times[name].append(seconds)
                memory[name].append(kib)

        print(f"{'':8} {'median s':>9} {'rows/s':>11} {'peak RSS':>9}")
        for name in programs:
            median = statistics.median(times[name])
            print(f"{name:8} {median:9.3f} {rows / median:11,.0f} {max(memory[name]) / 1024:7.1f} MB")
        ratio = statistics.median(times["mivosk"]) / statistics.median(times["awk"])
        print(f"mivosk / awk: {ratio:.2f} (goal: at most 2); mivosk's peak RSS goal: under 40 MB")

        exact, inexact = columns(work / "mivosk.csv", True), columns(work / "awk.csv", False)
        differing = sum(1 for a, b in zip(exact[:-1], inexact[:-1]) if a[0] != b[0])
        print(f"awk's weights that differ from the window's: {differing} of {rows}")
        print(f"total: mivosk {exact[-1][1]}, awk {inexact[-1][1]}")


if __name__ == "__main__":
    main()
