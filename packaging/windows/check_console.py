#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""The packaged console twin, mivosk-cli.exe, as cmd.exe runs it under
Wine: a GB18030 list with CRLF (as Excel saves it) under a Chinese file
name, weighed with its output redirected to a file and its errors to
another, the status reaching cmd.exe; and --help redirected.

Usage: check_console.py STAGE_DIR"""

import shutil
import sys
from pathlib import Path

from desktop import Desktop, check, run_test, say
from wine import Wine, windows_path

FIXTURE = Path(__file__).resolve().parents[2] / "listfile/tests/fixtures/excel-gb18030.csv"


def main(stage):
    with Desktop() as desktop, Wine(desktop, dll_dirs=False) as wine:
        work = desktop.work
        shutil.copy(FIXTURE, work / "零件.csv")
        program = windows_path(Path(stage) / "mivosk-cli.exe")
        listed = windows_path(work / "零件.csv")
        out, err = work / "weighed.csv", work / "errors.txt"
        status = wine.run("cmd", "/c", program, "--weigh", listed, ">", windows_path(out), "2>", windows_path(err))
        check(status == 1, f"cmd.exe saw status {status}, expected 1 (rows that cannot be weighed)")
        weighed = out.read_bytes().decode("utf-8")
        check(weighed.startswith("\ufeff用例,类型,规格,") and weighed.endswith(",3 行未计入,9434961674.277\r\n"),
              f"the weighed list: {weighed[:40]!r} … {weighed[-50:]!r}")
        errors = err.read_bytes().decode("utf-8").splitlines()
        check(len(errors) == 3 and errors[2] == f"{listed}:42: 长度: “六米” is not a number (请检查你输入的数据!!)",
              f"standard error: {errors}")

        help_text = work / "help.txt"
        status = wine.run("cmd", "/c", program, "--help", ">", windows_path(help_text))
        text = help_text.read_bytes().decode("utf-8")
        check(status == 0 and text.startswith("Usage: mivosk [options]") and "类型 (kind)" in text,
              f"--help: status {status}, {text[:60]!r}")
        say("check_console", f"mivosk-cli.exe in cmd.exe: {len(weighed.splitlines())} rows to a file, status 1, "
            "three errors naming 零件.csv, --help in UTF-8")


if __name__ == "__main__":
    run_test("check_console", lambda: main(*sys.argv[1:]), time_limit=240)
