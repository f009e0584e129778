# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""The program's main window on a Desktop, used as a user uses it: the kind
chosen in the list, fields reached with Tab and typed into, Enter or a
button pressed, the result read, Exit clicked.

Where the desktop has an accessibility bus, each control is found by its
accessible name through AT-SPI, every move of the focus is awaited there,
and the result is read from it. Elsewhere (under Wine) the window's design
table gives where each control is and the order Tab goes in, and the result
is copied to the clipboard."""

from dataclasses import dataclass
from pathlib import Path

from desktop import Failure, check, wait_for, wait_until

SOURCE = Path(__file__).resolve().parents[2]

# The tests' own copy of the kinds in the list, with the captions of their
# fields (Edit3, Edit4 and, for two kinds, Edit5).
KINDS = (
    ("管  子", ("外径", "壁厚", "长度")),
    ("槽  钢", ("规格", "长度")),
    ("工字钢", ("规格", "长度")),
    ("角  钢", ("规格", "长度")),
    ("钢  板", ("厚度", "长度", "宽度")),
    ("圆  钢", ("直径", "长度")),
)
INPUTS = ("Edit3", "Edit4", "Edit5")
NAMES = {"Edit1": "重量", "Edit2": "比例系数", "BitBtn1": "计算", "BitBtn2": "退出", "ComboBox1": "类型"}
NOT_FOUND = "无此规格"
CHECK_INPUT = "请检查你输入的数据!!"
SENTINEL = b"not copied from the window"


@dataclass(frozen=True)
class Control:
    name: str
    parent: str
    x: int
    y: int
    width: int
    height: int


class Design:
    """ui/design.table: the client size, each control's rectangle in its
    parent, and the Tab order."""

    def __init__(self, path=SOURCE / "ui/design.table"):
        self.controls = {}
        for line in path.read_text().splitlines():
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if words[0] == "client":
                self.client = int(words[1]), int(words[2])
            elif words[0] == "tab":
                self.tab_order = words[1:]
            else:
                self.controls[words[0]] = Control(words[0], words[1], *map(int, words[2:]))

    def fits(self, size):
        """Whether SIZE is the client size scaled by some window text height
        over the design's 16, rounded as the window rounds."""
        scaled = lambda length, height: (length * height + 8) // 16
        return any(size == (scaled(self.client[0], h), scaled(self.client[1], h)) for h in range(8, 65))


class MainWindow:
    def __init__(self, desktop, program, window=None):
        self.desktop = desktop
        self.program = program
        self.id = window or desktop.window("Mivosk")
        self.design = Design()
        self.kind = 0
        self.focused = self.design.tab_order[0]
        self.app = None
        # What a window manager would do: the keyboard goes to the new window.
        if not desktop.window_manager_running():
            desktop.focus(self.id)
        if desktop.parts["atspi"]:
            import atspi
            self.atspi = atspi
            self.app = atspi.application("mivosk")

    # Where the controls are.

    def caption(self, control):
        if control in INPUTS:
            return KINDS[self.kind][1][INPUTS.index(control)]
        return NAMES[control]

    def field(self, caption):
        """The control that CAPTION names for the kind shown."""
        if caption in KINDS[self.kind][1]:
            return INPUTS[KINDS[self.kind][1].index(caption)]
        return next(control for control, name in NAMES.items() if name == caption)

    def shown_tab_order(self):
        inputs = INPUTS[:len(KINDS[self.kind][1])]
        return [c for c in self.design.tab_order if c not in INPUTS or c in inputs]

    def accessible(self, control):
        pyatspi = self.atspi.pyatspi
        if control == "ComboBox1":
            return self.atspi.find(self.app, pyatspi.ROLE_COMBO_BOX)
        role = pyatspi.ROLE_PUSH_BUTTON if control.startswith("BitBtn") else pyatspi.ROLE_TEXT
        return self.atspi.find(self.app, role, self.caption(control))

    def has_focus(self, control):
        """Whether CONTROL has the focus. Without a window manager to make
        the window active again after a box, Qt reports no focus at all,
        while keys still reach the field: then only what is typed shows
        where the focus is (fill)."""
        if not any(self.atspi.pyatspi.STATE_ACTIVE in self.atspi.states(w) for w in self.app):
            return not self.atspi.focused(self.app)
        focused = self.atspi.focused(self.app)
        wanted = self.accessible(control)
        return len(focused) == 1 and wanted is not None and (focused[0].getRole(), focused[0].name) == (
            wanted.getRole(), wanted.name)

    def click(self, control, button=1):
        """Clicks the middle of CONTROL, where AT-SPI says it is (in logical
        pixels: Qt 6.4 does not scale them by QT_SCALE_FACTOR)."""
        x, y = self.atspi.centre(self.accessible(control))
        self.desktop.click(x, y, button)

    # The keyboard.

    def tab_to(self, control):
        """Moves the focus to CONTROL with Tab or Shift+Tab, whichever is
        fewer keys; an accessibility bus must then report it there."""
        order = self.shown_tab_order()
        steps = (order.index(control) - order.index(self.focused)) % len(order)
        if steps:
            keys = ["Tab"] * steps if steps <= len(order) - steps else ["shift+Tab"] * (len(order) - steps)
            self.desktop.keys(*keys)
        self.focused = control
        if self.app is not None:
            wait_until(lambda: self.has_focus(control), 10, f"the focus on {control} ({self.caption(control)})")

    def choose_kind(self, kind):
        self.tab_to("ComboBox1")
        if kind != self.kind:
            self.desktop.keys(*(["Down"] * (kind - self.kind) if kind > self.kind else ["Up"] * (self.kind - kind)))
            self.kind = kind
        if self.app is not None:
            wait_until(lambda: self.entry() == KINDS[kind][0], 10, f"the kind list showing {KINDS[kind][0]}")

    def entry(self):
        """The kind list's entry as AT-SPI reads it: as a text on Qt 6.4, as
        its name on Qt 6.8."""
        combo = self.accessible("ComboBox1")
        try:
            return self.atspi.text(combo)
        except NotImplementedError:
            return combo.name

    def fill(self, caption, text):
        """Types TEXT over what the field captioned CAPTION holds."""
        control = self.field(caption)
        self.tab_to(control)
        self.desktop.keys("ctrl+a", "BackSpace")
        if text:
            self.desktop.type(text)
        if self.app is not None:
            wait_until(lambda: self.text(control) == text, 10, f"{caption} reading {text!r}")

    def text(self, control):
        """The text of a field, read through AT-SPI, or without a bus by
        copying it from the field to the clipboard."""
        if self.app is not None:
            # None while the program does not answer the bus.
            accessible = self.accessible(control)
            return None if accessible is None else self.atspi.text(accessible)
        # Something else owns the clipboard first, so that the copy shows.
        self.desktop.offer("clipboard", SENTINEL)
        self.tab_to(control)
        # On a busy machine Wine has lost a copy now and then: it is made
        # again.
        for attempt in range(3):
            self.desktop.keys("ctrl+a", "ctrl+c")
            try:
                copied = wait_until(lambda: (s := self.desktop.selection()) not in (None, SENTINEL) and s, 5,
                                    f"the text of {control} copied")
                return copied.decode()
            except Failure:
                if attempt == 2:
                    raise

    def result(self):
        return self.text("Edit1")

    def failure_box(self, timeout=10):
        """The failure box over the window."""
        return self.desktop.box("Mivosk", self.id, timeout)

    def close_box(self, box):
        """Closes a box with Enter; the focus is back where it was."""
        self.desktop.keys("Return")
        self.desktop.closed(box, what="the box closed on Enter")
        if self.app is not None:
            wait_until(lambda: self.has_focus(self.focused), 10, f"the focus back on {self.focused}")

    def exit(self, timeout=30, with_mouse=False):
        """Presses Exit with Enter, or clicks it; the program must end with
        status 0."""
        if with_mouse:
            self.click("BitBtn2")
        else:
            self.tab_to("BitBtn2")
            self.desktop.keys("Return")
        status = self.program.wait(timeout, "the program, after Exit,")
        check(status == 0, f"exit status {status} after Exit: {self.program.output()[-500:]}")


@dataclass(frozen=True)
class Step:
    """One calculation: the kind chosen (or the one shown), texts typed into
    fields named by caption, then Enter in the last field typed into, or a
    button named by caption pressed with Space. The outcome is the weight
    text (or 无此规格) that 重量 then shows, or the failure box."""
    name: str
    fields: tuple = ()
    kind: int = None
    press: str = None
    weight: str = None

    @property
    def fails(self):
        return self.weight is None


# The calculations every run of the real window goes through, by keyboard:
# the built program on every desktop, the installed package, mivosk.exe
# under Wine, and with Orca, which must speak each outcome.
STEPS = (
    Step("a channel", (("规格", "20a"), ("长度", "6000")), kind=1, weight="135.840"),
    Step("Enter again", weight="135.840"),
    Step("a length that is not a number", (("长度", "abc"),)),
    Step("a new length after the box", (("长度", "7000"),), weight="158.480"),
    Step("a factor of 2", (("比例系数", "2"),), weight="316.960"),
    Step("the Calculate button", press="计算", weight="316.960"),
    Step("a designation not in the catalogue", (("规格", "xx"),), weight=NOT_FOUND),
)


def prepare(window, step):
    """Chooses the step's kind and types its texts."""
    if step.kind is not None:
        window.choose_kind(step.kind)
    for caption, text in step.fields:
        window.fill(caption, text)


def press(window, step):
    """Presses Enter where the focus is, or the step's button."""
    if step.press:
        window.tab_to(window.field(step.press))
        window.desktop.keys("space")
    else:
        window.desktop.keys("Return")


def outcome(window, step, on_box=None):
    """Checks what the press gave: the weight in 重量, or the failure box,
    handed to on_box (if given) before it is closed with Enter."""
    if step.fails:
        box = window.failure_box()
        if on_box:
            on_box(box)
        window.close_box(box)
        return
    # A result read before the program has taken the key is the old one.
    wait_for(window.result, lambda result: result == step.weight, 10, f"{step.name}: 重量 reading {step.weight!r}")


def calculate(window, step, on_box=None):
    prepare(window, step)
    press(window, step)
    outcome(window, step, on_box)
