#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""The packaged mivosk.exe's parts list under Wine, worked by keyboard: the
list window started as its Start-menu entry starts it, a list opened
through the Windows file dialog, two rows pasted from the X clipboard (as
a spreadsheet puts them there), the list saved in place with the rows
weighed and the new total, exported to PDF through the dialog (its text
read by pdftotext), and the window closed with status 0. Screenshots go
into SCREENSHOT_DIR.

Usage: list_window.py STAGE_DIR SCREENSHOT_DIR"""

import sys
from pathlib import Path

from desktop import Desktop, check, pdf_text, run_test, say, wait_for
from wine import Wine, windows_path

LIST = ("类型,规格,外径/直径,壁厚/厚度,宽度,长度,比例系数,数量\r\n"
        "槽钢,20a,,,,6000,,12\r\n"
        "钢板,,,10,200,300,,4\r\n"
        "圆钢,,20,,,1000,,\r\n")
PASTED = "槽钢\t20a\t\t\t\t6000\n圆钢\t\t20\t\t\t1000\n"
SAVED = ("类型,规格,外径/直径,壁厚/厚度,宽度,长度,比例系数,数量,单重,小计\r\n"
         "槽钢,20a,,,,6000,,12,135.840,1630.080\r\n"
         "钢板,,,10,200,300,,4,4.710,18.840\r\n"
         "圆钢,,20,,,1000,,,2.466,2.466\r\n"
         "槽钢,20a,,,,6000,,,135.840,135.840\r\n"
         "圆钢,,20,,,1000,,,2.466,2.466\r\n"
         "合计,,,,,,,,,1789.692\r\n")


def through_dialog(desktop, keys, title, path):
    """Opens a Windows file dialog with KEYS and gives it PATH: its file name
    field has the focus, but Wine's takes no Ctrl+A."""
    desktop.keys(*keys)
    dialog = desktop.window(title)
    desktop.keys("End", "shift+Home")
    desktop.type(windows_path(path))
    desktop.keys("Return")
    desktop.closed(dialog, what=f"the dialog {title} closed")


def main(stage, shots):
    shots = Path(shots)
    shots.mkdir(parents=True, exist_ok=True)
    with Desktop() as desktop, Wine(desktop, dll_dirs=False) as wine:
        programs = wine.package_copy(stage)
        listed = desktop.work / "parts.csv"
        listed.write_text(LIST, encoding="utf-8-sig")
        program = wine.spawn("mivosk", ["mivosk.exe", "--list"], cwd=programs)
        window = desktop.window("未命名 - 零件清单 - Mivosk", program=program)
        desktop.focus(window)

        through_dialog(desktop, ("ctrl+o",), "打开零件清单", listed)
        window = desktop.window("parts.csv - 零件清单 - Mivosk", program=program)
        say("list_window", "a list opened through the file dialog")

        # To the row for a new part, then the rows from the clipboard.
        desktop.keys("ctrl+End", "Home")
        desktop.offer("clipboard", PASTED.encode())
        desktop.keys("ctrl+v")
        desktop.window("parts.csv* - 零件清单 - Mivosk", program=program)
        desktop.settled_screenshot(shots / "list-pasted.png")
        desktop.keys("ctrl+s")
        wait_for(listed.read_bytes, lambda saved: saved == SAVED.encode("utf-8-sig"), 10,
                 "the list saved, with the pasted rows")
        desktop.window("parts.csv - 零件清单 - Mivosk", program=program)
        say("list_window", "two rows pasted and the list saved in place: 1789.692 kg")

        pdf = desktop.work / "parts.pdf"
        through_dialog(desktop, ("alt+f", "e"), "导出 PDF", pdf)
        text = pdf_text(pdf)
        for wanted in ("零件清单: parts.csv", "合计: 1789.692 kg", "1630.080"):
            check(wanted in text, f"the PDF does not say {wanted!r}: {text!r}")
        say("list_window", "exported to PDF with every row and the total")

        desktop.keys("alt+f", "c")
        status = program.wait(30, "mivosk.exe, its list closed,")
        check(status == 0, f"exit status {status} after closing the list: {program.output()[-500:]}")


if __name__ == "__main__":
    run_test("list_window", lambda: main(*sys.argv[1:]), time_limit=270)
