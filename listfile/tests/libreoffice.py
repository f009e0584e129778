#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""The parts list with the real client, LibreOffice, and the real program
with no display:
- the fixtures are what LibreOffice makes of their sheet today
  (make_fixtures.py);
- a sheet of 10,000 parts saved by LibreOffice as CSV in UTF-8 (Chinese
  locale), in GB18030 with CRLF (as Excel saves it), and with semicolons
  and decimal commas (German locale) weighs the same in all three, with
  status 0 and subtotals that add up to the printed total;
- each weighed list opened again in LibreOffice in the locale that wrote it
  gives every weight, subtotal and the total as the same number, not as
  text, the other cells as they were, and the sheet's own SUM of the
  subtotals shows the printed total.

Usage: libreoffice.py PATH_TO_MIVOSK"""

import csv
import decimal
import io
import os
import random
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import make_fixtures  # noqa: E402
import sheets  # noqa: E402

HEADER = ["编号", "类型", "规格", "外径/直径", "壁厚/厚度", "宽度", "长度", "比例系数", "数量", "备注"]
ROWS = 10_000
# name, locale, separator, charset, with CRLF
SAVED = [("utf8", "zh_CN.UTF-8", ",", sheets.UTF8, False), ("gb18030", "zh_CN.UTF-8", ",", sheets.GB18030, True),
         ("german", "de_DE.UTF-8", ";", sheets.UTF8, False)]


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def parts():
    rng = random.Random(10_000)
    notes = ["", "", "主梁, 左", '标 "B"', "两行\n备注", "Rev. 3"]
    yield HEADER
    for number in range(1, ROWS + 1):
        kind = number % 6
        row = {"编号": number, "备注": notes[number % len(notes)] or None, "数量": rng.choice([None, 1, 2, 12, 40]),
               "长度": rng.randint(100, 12000), "比例系数": rng.choice([None, 1, 1.05, 0.5])}
        if kind == 0:
            row.update({"类型": "管子", "外径/直径": rng.randint(20, 500), "壁厚/厚度": rng.choice([2, 3.5, 5, 8])})
        elif kind in (1, 2):
            row.update({"类型": ["槽  钢", "工字钢"][kind - 1], "规格": rng.choice(["20a", "25b", "32a"])})
        elif kind == 3:
            row.update({"类型": "angle", "规格": rng.choice(["50x50x5", "75X75X8"])})
        elif kind == 4:
            row.update({"类型": "钢板", "壁厚/厚度": rng.choice([6, 10, 12.5]), "宽度": rng.randint(100, 2500)})
        else:
            row.update({"类型": "圆钢", "外径/直径": rng.choice([12, 16.5, 40, 120])})
        yield [row.get(column) for column in HEADER]


def weigh(mivosk, path):
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    done = subprocess.run([mivosk, "--weigh", str(path)], capture_output=True, env=environment)
    return done.returncode, done.stdout, done.stderr.decode("utf-8")


def cells_of(data, separator):
    return list(csv.reader(io.StringIO(data.decode("utf-8-sig"), newline=""), delimiter=separator))


def as_number(text, separator):
    return decimal.Decimal(text.replace(",", ".") if separator == ";" else text)


def main(mivosk):
    with tempfile.TemporaryDirectory() as work:
        work = Path(work)
        office = sheets.Office(work)

        # The fixtures, made anew, hold the same cells.
        made = work / "fixtures"
        subprocess.run([sys.executable, str(HERE / "make_fixtures.py"), str(made)], check=True)
        for fixture in sorted((HERE / "fixtures").iterdir()):
            encoding = "gb18030" if "gb18030" in fixture.name else "utf-8-sig"
            separator = "\t" if fixture.suffix == ".txt" else ";" if "-de" in fixture.name else ","
            ours, theirs = ([list(csv.reader(io.StringIO(path.read_bytes().decode(encoding), newline=""),
                                             delimiter=separator)) for path in (fixture, made / fixture.name)])
            check(ours == theirs, f"{fixture.name} is not what LibreOffice makes of its sheet")

        sheet = work / "parts.fods"
        sheets.write_fods(sheet, parts())
        weighed = {}
        for name, locale, separator, charset, crlf in SAVED:
            saved = work / f"{name}.csv"
            office.to_csv(sheet, saved, locale, separator, charset)
            if crlf:
                sheets.crlf(saved)
            status, output, errors = weigh(mivosk, saved)
            check(status == 0 and not errors, f"{name}: status {status}, said {errors[:500]!r}")
            rows = cells_of(output, separator)
            check(len(rows) == ROWS + 2, f"{name}: {len(rows)} rows written for {ROWS}")
            check(rows[0] == HEADER + ["单重", "小计"], f"{name}: header {rows[0]}")
            subtotals = [as_number(row[-1], separator) for row in rows[1:-1]]
            total = as_number(rows[-1][-1], separator)
            check(sum(subtotals) == total, f"{name}: the subtotals add up to {sum(subtotals)}, the total says {total}")
            weighed[name] = (saved, rows, locale, separator)
            print(f"libreoffice: {name}: {ROWS} rows weighed, total {rows[-1][-1]}", flush=True)

        numbers = {name: [[as_number(row[-2], separator), as_number(row[-1], separator)] for row in rows[1:-1]]
                   for name, (_, rows, _, separator) in weighed.items() if rows}
        check(numbers["utf8"] == numbers["gb18030"] == numbers["german"], "the three files weigh differently")

        # Opened again by the spreadsheet, in the locale that wrote them,
        # with the sheet's own sum of the subtotals below.
        for name, (saved, rows, locale, separator) in weighed.items():
            out = work / f"{name}-weighed.csv"
            status, output, _ = weigh(mivosk, saved)
            sum_column = chr(ord("A") + len(HEADER) + 1)
            out.write_bytes(output + f"=SUM({sum_column}2:{sum_column}{ROWS + 1}){separator * 11}\r\n".encode())
            opened = office.read_csv(out, locale, separator)
            check(len(opened) == ROWS + 3, f"{name}: LibreOffice opened {len(opened)} rows")
            check(opened[0] == HEADER + ["单重", "小计"], f"{name}: LibreOffice read the header as {opened[0]}")
            for written, read in zip(rows[1:], opened[1:]):
                for column in (-2, -1):
                    if written[column] == "" or not written[0]:
                        continue
                    value = as_number(written[column], separator)
                    check(isinstance(read[column], float) and read[column] == float(value),
                          f"{name}: {written[column]!r} arrived as {read[column]!r}")
                note = read[9] if len(read) > 9 else None
                check((note or "") == written[9], f"{name}: the note {written[9]!r} arrived as {note!r}")
            total = as_number(rows[-1][-1], separator)
            check(opened[-2][-1] == float(total), f"{name}: the total arrived as {opened[-2][-1]!r}")
            own_sum = opened[-1][-1]
            check(isinstance(own_sum, float) and f"{own_sum:.3f}" == f"{total:.3f}",
                  f"{name}: the sheet's SUM of the subtotals shows {own_sum!r}, the list {total}")
            print(f"libreoffice: {name}: opened in {locale}, every number a number, SUM {own_sum:.3f}", flush=True)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1]))
    except Failure as failure:
        print(f"libreoffice: {failure}", file=sys.stderr)
        sys.exit(1)
