#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""The real program's `--weigh` with no display at all (no DISPLAY, no
WAYLAND_DISPLAY, no X server): a spreadsheet's file to a pipe as CSV and to
a terminal as a table, standard input, the cells to blame on standard error
and the exit statuses, files that are no list, a full disk, and a 100 MB
list weighed with flat memory, one bad row named and every other row
written, its subtotals adding up to its total.

Usage: weigh_command.py PATH_TO_MIVOSK plain|sanitized"""

import decimal
import os
import pty
import subprocess
import sys
import tempfile
from pathlib import Path

FIXTURES = Path(__file__).resolve().parents[2] / "listfile/tests/fixtures"
# The peak resident memory of a 100 MB list. AddressSanitizer keeps what
# was freed in a quarantine, 256 MB unless told, which a list of millions
# of cells fills; here it keeps 16 MB, and its shadow memory comes on top.
PEAK_MIB = {"plain": 40, "sanitized": 100}
SANITIZER_OPTIONS = "quarantine_size_mb=16"


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def without_display():
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    environment["ASAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), SANITIZER_OPTIONS]))
    return environment


def run(mivosk, arguments, stdin=subprocess.DEVNULL, stdout=None):
    """Status, standard output, standard error and peak memory in KiB."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        process = subprocess.Popen([mivosk, *arguments], stdin=stdin, stdout=stdout or out, stderr=err,
                                   env=without_display())
        _, status, usage = os.wait4(process.pid, 0)
        out.seek(0)
        err.seek(0)
        return (os.waitstatus_to_exitcode(status), out.read().decode("utf-8"), err.read().decode("utf-8"),
                usage.ru_maxrss)


def fixture_runs(mivosk):
    name = FIXTURES / "excel-gb18030.csv"
    errors = (f"{name}:12: 规格: 无此规格: “20A” is no designation of the tables\n"
              f"{name}:14: 规格: 无此规格: “56b” is no designation of the tables\n"
              f"{name}:42: 长度: “六米” is not a number (请检查你输入的数据!!)\n")
    status, out, err, _ = run(mivosk, ["--weigh", str(name)])
    check(status == 1, f"a list with rows that cannot be weighed: status {status}, expected 1")
    check(err == errors, f"standard error: {err!r}")
    check(out.startswith("\ufeff用例,类型,规格,") and out.endswith("合计,,,,,,,,,3 行未计入,9434961674.277\r\n"),
          f"CSV to a pipe: {out[:40]!r} … {out[-60:]!r}")

    with open(name, "rb") as stdin:
        status, piped, err, _ = run(mivosk, ["--weigh", "-"], stdin=stdin)
    check((status, piped) == (1, out), f"standard input: status {status}, another list")
    check(err == errors.replace(str(name), "<stdin>"), f"standard input's errors: {err!r}")

    # A terminal gets the table.
    controller, terminal = pty.openpty()
    process = subprocess.Popen([mivosk, "--weigh", str(name)], stdout=terminal, stderr=subprocess.DEVNULL,
                               env=without_display())
    os.close(terminal)
    table = b""
    while True:
        try:
            piece = os.read(controller, 65536)
        except OSError:
            break
        if not piece:
            break
        table += piece
    os.close(controller)
    check(process.wait() == 1, "to a terminal: status {process.returncode}")
    lines = table.decode("utf-8").splitlines()
    check(lines[0].split() == ["用例", "类型", "规格", "外径/直径", "壁厚/厚度", "宽度", "长度", "比例系数", "数量",
                               "备注", "单重", "小计"], f"the table's head: {lines[0]!r}")
    check(lines[-1].split() == ["合计", "3", "行未计入", "9434961674.277"], f"the table's last row: {lines[-1]!r}")

    status, _, err, _ = run(mivosk, ["--weigh", str(name)], stdout=open("/dev/full", "wb"))
    check(status == 2 and err.endswith(f"{name}: the weighed list could not be written\n"),
          f"to a full disk: status {status}, said {err!r}")


def refused_runs(mivosk, work):
    (work / "empty.csv").write_bytes(b"")
    (work / "header.csv").write_text("类型,规格,长度\n", encoding="utf-8")
    rows = [  # arguments, status, the end of standard error, standard output
        (["--weigh", str(work / "header.csv")], 0, "", "\ufeff类型,规格,长度,单重,小计\r\n合计,,,,0.000\r\n"),
        (["--weigh", str(work / "empty.csv")], 2, "empty.csv: the file is empty: a parts list starts with a row "
                                                  "naming its columns\n", ""),
        (["--weigh", mivosk], 2, ": not a text file: it holds NUL bytes\n", ""),
        (["--weigh", str(work / "none.csv")], 2, "none.csv: cannot be opened: No such file or directory\n", ""),
        (["--weigh", str(work)], 2, ": cannot be opened: file to open is a directory\n", ""),
    ]
    for arguments, expected, said, output in rows:
        status, out, err, _ = run(mivosk, arguments)
        check(status == expected and err.endswith(said) and out == output,
              f"{' '.join(arguments)}: status {status}, said {err!r}, wrote {out[:80]!r}")


def large_run(mivosk, work, build_kind):
    path = work / "large.csv"
    rows = 0
    header = "类型,规格,直径,厚度,宽度,长度,数量\n"
    block = "".join(f"槽钢,20a,,,,{1000 + i},{i % 7}\n钢板,,,{10 + i % 5},{500 + i},{2000 + i},\n"
                    f"圆钢,,{20 + i % 9},,,{3000 + i},2\n" for i in range(1000))
    with open(path, "w", encoding="utf-8") as out:
        out.write(header)
        while out.tell() < 100_000_000:
            out.write(block)
            rows += 3000
            if rows == 1_500_000:
                out.write("管子,,100,5,,1000,two\n")
                rows += 1
    status, output, err, peak = run(mivosk, ["--weigh", str(path)])
    bad = 1 + 1_500_000 + 1  # its line: after the header and the rows before it
    check(status == 1, f"100 MB: status {status}")
    check(err == f"{path}:{bad}: 数量: not a whole number from 0 to 1000000000000\n", f"100 MB: said {err!r}")
    lines = output.splitlines()
    check(len(lines) == rows + 2, f"100 MB: {len(lines)} lines written for {rows} rows")
    total = sum(decimal.Decimal(line.rsplit(",", 1)[1]) for line in lines[1:-1] if not line.endswith(","))
    check(lines[-1].endswith(f",1 行未计入,{total:.3f}"), f"100 MB: total row {lines[-1]!r}, the subtotals add up "
          f"to {total:.3f}")
    check(peak < PEAK_MIB[build_kind] << 10, f"100 MB: peak memory {peak >> 10} MiB, more than "
          f"{PEAK_MIB[build_kind]} MiB")
    print(f"weigh command: {rows} rows, {path.stat().st_size / 1e6:.0f} MB, peak memory {peak / 1024:.1f} MiB",
          flush=True)


def main(mivosk, build_kind):
    try:
        with tempfile.TemporaryDirectory() as work:
            fixture_runs(mivosk)
            refused_runs(mivosk, Path(work))
            large_run(mivosk, Path(work), build_kind)
    except Failure as failure:
        print(f"weigh command: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else "plain"))
