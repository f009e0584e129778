#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""What a blind user hears in the parts list: the real program's list window
under openbox with the AT-SPI registry and Orca, driven by keyboard. Orca
reads the current row when the window opens and at each move to another
row, and each cell under its column header along a row (cells the row's
kind does not read are passed over); after an edit, an undo, a paste and a row
removed it says the row's new weight (with the cells marked red) or the rows
changed, and the new total, while the focus stays in the table.

Usage: screen_reader.py PATH_TO_MIVOSK"""

import sys
from pathlib import Path

import atspi
from desktop import Desktop, check, run_test, say, wait_until
from screenreader import Orca

LIST = ("类型,规格,外径/直径,壁厚/厚度,宽度,长度,比例系数,数量\r\n"
        "槽钢,20a,,,,6000,,12\r\n"
        "钢板,,,10,200,300,,4\r\n"
        "圆钢,,20,,,1000,,\r\n")
ROWS = (("槽钢", "20a", "6000", "12", "135.840", "1630.080"),
        ("钢板", "10", "200", "300", "4", "4.710", "18.840"))


def focus_in_table(app):
    """The focus is on a cell of the table, where the user left it (Qt marks
    the table focused too)."""
    roles = {a.getRole() for a in atspi.focused(app)}
    return atspi.pyatspi.ROLE_TABLE_CELL in roles and roles <= {atspi.pyatspi.ROLE_TABLE, atspi.pyatspi.ROLE_TABLE_CELL}


def edit(orca, desktop, app, keys, said, row=None):
    """Types KEYS and Return (or presses KEYS, when a tuple) and hears SAID
    announced with the focus left in the table; with ROW, Orca also reads
    that row, where Return moved to, before the announcement or after it."""
    start = orca.heard
    if isinstance(keys, tuple):
        desktop.keys(*keys)
    else:
        desktop.type(keys)
        desktop.keys("Return")
    orca.hear(orca.result(said))
    if row:
        orca.heard = start
        orca.hear_row(row)
        orca.settle()
    wait_until(lambda: focus_in_table(app), 5, "the focus in the table after the announcement")
    say("screen_reader", f"heard {said!r}")


def main(mivosk):
    with Desktop("openbox", atspi=True) as desktop:
        orca = Orca(desktop)
        say("screen_reader", f"Orca {orca.major}")
        path = Path(desktop.work, "list.csv")
        path.write_text(LIST, encoding="utf-8-sig")
        program = desktop.spawn("mivosk", [mivosk, "--list", str(path)])
        desktop.window("list.csv - 零件清单 - Mivosk", program=program)
        app = atspi.application("mivosk")

        say("screen_reader", "at start, the first row")
        orca.hear(orca.frame("list.csv - 零件清单 - Mivosk"))
        orca.hear_row(ROWS[0])

        say("screen_reader", "along the row")
        desktop.keys("Right")
        orca.hear(orca.cell("规格", "20a"))
        # 外径/直径, 壁厚/厚度 and 宽度 are not read by a channel.
        desktop.keys("Right")
        orca.hear(orca.cell("长度", "6000"))

        say("screen_reader", "an edit, its undo, and a length that is no number")
        edit(orca, desktop, app, "7000", "第 1 行 单重 158.480 kg, 合计 1923.066 kg", row=ROWS[1])
        edit(orca, desktop, app, ("ctrl+z",), "第 1 行 单重 135.840 kg, 合计 1651.386 kg")
        desktop.keys("Up")
        orca.hear_row(ROWS[0])
        edit(orca, desktop, app, "abc", "第 1 行 单重 请检查你输入的数据!!, 有误: 长度, 合计 21.306 kg")
        edit(orca, desktop, app, ("ctrl+z",), "第 1 行 单重 135.840 kg, 合计 1651.386 kg")

        say("screen_reader", "a block pasted from a spreadsheet")
        desktop.keys("Down", "Down", "Home")
        orca.settle()
        desktop.offer("clipboard", "槽钢\t20a\t\t\t\t6000\n圆钢\t\t20\t\t\t1000\n".encode())
        edit(orca, desktop, app, ("ctrl+v",), "2 行已更改, 合计 1789.692 kg")

        say("screen_reader", "a row removed, and back")
        edit(orca, desktop, app, ("ctrl+Delete",), "1 行已删除, 合计 1653.852 kg")
        edit(orca, desktop, app, ("ctrl+z",), "1 行已插入, 合计 1789.692 kg")
        edit(orca, desktop, app, ("ctrl+z",), "2 行已更改, 合计 1651.386 kg")

        # Back to the list as it was saved, it closes without a question.
        desktop.keys("ctrl+w")
        status = program.wait(10, "the list window, closed with ctrl+w,")
        check(status == 0, f"exit status {status}: {program.output()[-500:]}")
        say("screen_reader", "every announcement heard")


if __name__ == "__main__":
    run_test("screen_reader", lambda: main(*sys.argv[1:]))
