#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""Makes the parts-list fixtures in fixtures/ with LibreOffice: one sheet of
parts taken from the core's case file (the 用例 column names the case's
line), saved as CSV the ways spreadsheets save it. The tests weigh each
file and compare every row with its case.

  listfile/tests/make_fixtures.py [OUT_DIR]     (default: fixtures/ here)

  libreoffice-utf8.csv        LibreOffice, Chinese locale, comma, UTF-8
  libreoffice-tab.txt         the same with tabs
  libreoffice-de.csv          LibreOffice, German locale, semicolon and
                              decimal commas
  excel-gb18030.csv           GB18030 and CRLF, as Excel saves "CSV (逗号分隔)"
                              on a Chinese Windows (LibreOffice's GB18030,
                              rows ended with CRLF as Excel ends them)
  excel-utf8-bom.csv          UTF-8 with a byte-order mark and CRLF, as
                              Excel saves "CSV UTF-8"
"""

import json
import re
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import sheets  # noqa: E402

CASES = HERE.parents[1] / "core/tests/calculate_cases.jsonl"
HEADER = ["用例", "类型", "规格", "外径/直径", "壁厚/厚度", "宽度", "长度", "比例系数", "数量", "备注"]
# The columns of each kind's texts after the factor (Edit3 to Edit5).
KIND_COLUMNS = [["外径/直径", "壁厚/厚度", "长度"], ["规格", "长度"], ["规格", "长度"], ["规格", "长度"],
                ["壁厚/厚度", "长度", "宽度"], ["外径/直径", "长度"]]
KIND_NAMES = [["管  子", "tube", "管子"], ["槽  钢", "channel", "槽钢"], ["工字钢", "I-beam", "工字钢"],
              ["角  钢", "angle", "角钢"], ["钢  板", "Plate", "钢板"], ["圆  钢", "round bar", "圆钢"]]
NOTES = ["主梁, 左侧", '标注 "A"', "两行\n备注", "", "Rev. 2; 待定", ""]
DECIMAL = re.compile(r"\d{1,12}(\.\d{1,3})?")


def cell(text):
    """A number as a spreadsheet holds it, where the text is a plain one."""
    if DECIMAL.fullmatch(text):
        return int(text) if "." not in text else float(text)
    return text


def rows():
    """The header, a row for each case that a sheet can hold as it is
    typed, and one row that cannot be weighed."""
    yield HEADER
    for number, line in enumerate(CASES.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip():
            continue
        kind, factor, *texts, expected = json.loads(line)
        numbers = [factor] + [t for t, _ in zip(texts, KIND_COLUMNS[kind])] if 0 <= kind < 6 else []
        designations = kind in (1, 2, 3)
        if not numbers or not all(DECIMAL.fullmatch(t) for t in ([numbers[0]] + numbers[2:] if designations else numbers)):
            continue
        if designations and (not texts[0] or texts[0] != texts[0].strip() or DECIMAL.fullmatch(texts[0])):
            continue
        row = dict(zip(KIND_COLUMNS[kind], map(cell, texts)))
        row.update({"用例": number, "类型": KIND_NAMES[kind][number % 3], "比例系数": cell(factor),
                    "数量": [None, 1, 12, 4, 0, 250][number % 6], "备注": NOTES[number % 6] or None})
        yield [row.get(column) for column in HEADER]
    yield [None, "槽钢", "20a", None, None, None, "六米", None, 2, "长度写成了汉字"]


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else HERE / "fixtures"
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        office = sheets.Office(work)
        sheet = Path(work) / "parts.fods"
        sheets.write_fods(sheet, rows())
        office.to_csv(sheet, out / "libreoffice-utf8.csv", "zh_CN.UTF-8", ",", sheets.UTF8)
        office.to_csv(sheet, out / "libreoffice-tab.txt", "zh_CN.UTF-8", "\t", sheets.UTF8)
        office.to_csv(sheet, out / "libreoffice-de.csv", "de_DE.UTF-8", ";", sheets.UTF8)
        office.to_csv(sheet, out / "excel-gb18030.csv", "zh_CN.UTF-8", ",", sheets.GB18030)
        sheets.crlf(out / "excel-gb18030.csv")
        office.to_csv(sheet, out / "excel-utf8-bom.csv", "zh_CN.UTF-8", ",", sheets.UTF8)
        sheets.crlf(out / "excel-utf8-bom.csv")
        data = (out / "excel-utf8-bom.csv").read_bytes()
        (out / "excel-utf8-bom.csv").write_bytes(b"\xef\xbb\xbf" + data)


if __name__ == "__main__":
    main()
