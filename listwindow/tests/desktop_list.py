#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""The parts list window as a user works it, under openbox: a list of 50
rows that LibreOffice turned into the tab-separated text it puts on the
clipboard is pasted from xclip (as text/plain only) and weighed at once, to
the total the command line gives for the same file; a cell edited and the
edit undone; the list saved through the file dialog (the file is what the
command line makes of it again), reopened with the same rows and total, and
exported to PDF, whose text pdftotext reads. The window's cells and total
are read through AT-SPI; screenshots go into SCREENSHOT_DIR.

Usage: desktop_list.py PATH_TO_MIVOSK SCREENSHOT_DIR"""

import shutil
import subprocess
import sys
from pathlib import Path

import atspi
from desktop import Desktop, check, pdf_text, run_test, say, wait_for

HEADER = ["类型", "规格", "外径/直径", "壁厚/厚度", "宽度", "长度", "比例系数", "数量"]
KINDS = (
    lambda i: ["槽钢", ("5", "10", "20a", "25b", "40a")[i % 5], "", "", "", str(1000 + 250 * i), "", str(1 + i % 7)],
    lambda i: ["工字钢", ("10", "16", "20b", "45a")[i % 4], "", "", "", str(6000 + i), "", str(i % 3)],
    lambda i: ["角钢", ("50x50x5", "63X40X6", "100x100x10")[i % 3], "", "", "", "1500", "", "4"],
    lambda i: ["钢板", "", "", str(6 + i % 5), str(100 + i), "300.5", "", "2"],
    lambda i: ["管子", "", str(48 + i), "3.5", "", "2000", "1.05", ""],
    lambda i: ["圆钢", "", str(10 + i % 20), "", "", "999", "", "10"],
)


def parts_list():
    """50 rows of every kind, one of them with a designation no table has."""
    rows = [KINDS[i % len(KINDS)](i) for i in range(49)]
    rows.insert(17, ["槽钢", "99z", "", "", "", "6000", "", "1"])
    return rows


def command_line_total(mivosk, path):
    """The total and the rows left out, as `mivosk --weigh` writes them."""
    weighed = subprocess.run([mivosk, "--weigh", str(path)], capture_output=True)
    last = weighed.stdout.decode("utf-8-sig").splitlines()[-1].split(",")
    return last[-1], last[-2]


class ListWindow:
    def __init__(self, desktop, program, title):
        self.desktop = desktop
        self.program = program
        self.id = desktop.window(title, program=program)
        self.app = atspi.application("mivosk")

    def table(self):
        return atspi.find(self.app, atspi.pyatspi.ROLE_TABLE).queryTable()

    def cell(self, row, column):
        return self.table().getAccessibleAt(row, column).name

    def rows(self):
        """The table's rows, the one for a new part left out."""
        return self.table().nRows - 1

    def total(self):
        labels = [a.name for a in atspi.descendants(self.app) if a.getRole() == atspi.pyatspi.ROLE_LABEL]
        totals = [name for name in labels if name.startswith("合计: ")]
        return totals[0] if totals else None

    def left_out(self):
        labels = [a.name for a in atspi.descendants(self.app) if a.getRole() == atspi.pyatspi.ROLE_LABEL]
        return next((name for name in labels if name.endswith("行未计入")), None)

    def expect_total(self, total, what):
        wait_for(self.total, lambda shown: shown == f"合计: {total} kg", 10, f"{what}: the total")

    def through_dialog(self, keys, title, path):
        """Opens a file dialog with KEYS and gives it PATH."""
        self.desktop.keys(*keys)
        dialog = self.desktop.window(title)
        # The file name field has the focus, its text selected.
        self.desktop.type(str(path))
        self.desktop.keys("Return")
        self.desktop.closed(dialog, what=f"the dialog {title} closed")


def main(mivosk, shots):
    shots = Path(shots)
    shutil.rmtree(shots, ignore_errors=True)
    shots.mkdir(parents=True)
    with Desktop("openbox", atspi=True) as desktop:
        work = Path(desktop.work)
        source = work / "parts.csv"
        rows = parts_list()
        source.write_text("\r\n".join(",".join(r) for r in [HEADER] + rows) + "\r\n", encoding="utf-8")
        total, left_out = command_line_total(mivosk, source)
        check(left_out == "1 行未计入", f"the command line left out {left_out!r}")

        # LibreOffice's own tab-separated text of the sheet, as it copies it.
        subprocess.run(["soffice", "--headless", f"-env:UserInstallation=file://{work}/lo", "--infilter=CSV:44,34,76",
                        "--convert-to", "txt:Text - txt - csv (StarCalc):9,34,76", "--outdir", str(work / "tsv"),
                        str(source)], check=True, capture_output=True, timeout=120)
        pasted = (work / "tsv/parts.txt").read_bytes()
        check(pasted.count(b"\t") == 51 * 7, "LibreOffice's text is not tab-separated")

        window = ListWindow(desktop, desktop.spawn("mivosk", [mivosk, "--list"]), "未命名 - 零件清单 - Mivosk")
        say("desktop_list", "50 rows pasted with their header row")
        desktop.offer("clipboard", pasted, target="text/plain;charset=utf-8")
        desktop.keys("ctrl+v")
        window.expect_total(total, "the pasted list")
        check(window.rows() == 50, f"{window.rows()} rows pasted")
        check(window.left_out() == left_out, f"{window.left_out()!r} where the command line says {left_out!r}")
        say("desktop_list", f"the window's total is the command line's: {total} kg, {left_out}")
        desktop.settled_screenshot(shots / "pasted.png")

        say("desktop_list", "a length edited, then the edit undone")
        weight = window.cell(0, 8)
        desktop.keys("ctrl+Home", "Right", "Right")
        desktop.type("6000")
        desktop.keys("Return")
        wait_for(lambda: window.cell(0, 8), lambda shown: shown == "32.640", 10, "row 1's weight at 6000 mm")
        check(window.total() != f"合计: {total} kg", "the total did not follow the edit")
        desktop.settled_screenshot(shots / "edited.png")
        desktop.keys("ctrl+z")
        wait_for(lambda: window.cell(0, 8), lambda shown: shown == weight, 10, "row 1's weight after the undo")
        window.expect_total(total, "after the undo")

        say("desktop_list", "saved, reopened, exported to PDF")
        saved = work / "saved.csv"
        window.through_dialog(("ctrl+shift+s",), "保存零件清单 — Mivosk", saved)
        desktop.window("saved.csv - 零件清单 - Mivosk")
        # Status 1: a row left out.
        again = subprocess.run([mivosk, "--weigh", str(saved)], capture_output=True)
        check(again.returncode == 1 and again.stdout == saved.read_bytes(),
              f"the saved file is not what the command line makes of it ({again.returncode})")
        window.through_dialog(("ctrl+o",), "打开零件清单 — Mivosk", source)
        desktop.window("parts.csv - 零件清单 - Mivosk")
        window.through_dialog(("ctrl+o",), "打开零件清单 — Mivosk", saved)
        desktop.window("saved.csv - 零件清单 - Mivosk")
        window.expect_total(total, "the saved list reopened")
        check(window.rows() == 50 and window.cell(17, 8) == "无此规格", "the saved list reopened with other rows")
        pdf = work / "saved.pdf"
        window.through_dialog(("alt+f", "e"), "导出 PDF — Mivosk", pdf)
        text = pdf_text(pdf)
        for wanted in ("零件清单: saved.csv", f"合计: {total} kg", left_out, "无此规格", "100x100x10"):
            check(wanted in text, f"the PDF does not say {wanted!r}")
        desktop.settled_screenshot(shots / "reopened.png")
        say("desktop_list", f"the PDF holds the list and its total, {text.count(chr(12))} pages")

        desktop.keys("ctrl+w")
        status = window.program.wait(10, "the list window, closed with ctrl+w,")
        check(status == 0, f"exit status {status}: {window.program.output()[-500:]}")


if __name__ == "__main__":
    run_test("desktop_list", lambda: main(*sys.argv[1:]))
