# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""The Orca screen reader on a Desktop with an accessibility bus
(Desktop(atspi=True)), started once the window manager is up, with its speech
going to its debug log, which is read while Orca runs; no speech server is
started, as it would outlive the test. What each Orca says where Orca 43
(Debian 12, on Qt 6.4) and Orca 48 (Debian 13, on Qt 6.8) differ is here."""

import os
import re
import shutil
import subprocess
import time
from pathlib import Path

from desktop import Failure, check, wait_until

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=[a-z]*)? ?[\[{].*$")


class Orca:
    def __init__(self, desktop):
        check(shutil.which("orca"), "orca is not installed")
        self.log = desktop.work / "orca-debug.log"
        customizations = Path(os.environ["XDG_DATA_HOME"], "orca")
        customizations.mkdir(parents=True)
        # Line by line, so that the test reads each utterance as it comes.
        (customizations / "orca-customizations.py").write_text(
            "import orca.debug\nif orca.debug.debugFile:\n    orca.debug.debugFile.reconfigure(line_buffering=True)\n")
        version = subprocess.run(["orca", "--version"], capture_output=True, text=True).stdout
        self.major = int(re.search(r"\d+", version).group())
        self.program = desktop.spawn("orca", ["orca", f"--debug-file={self.log}"], env={"SPEECHD_CMD": "/bin/false"})
        self.heard = 0
        wait_until(lambda: "Screen reader on." in self.speech() or not self.program.running(), 30, "Orca on")
        check(self.program.running(), f"Orca ended at start: {self.program.output()[-500:]}")
        self.heard = len(self.speech())

    def speech(self):
        """Every utterance so far, in order."""
        if not self.log.exists():
            return []
        lines = self.log.read_text(errors="replace").splitlines()
        return [m.group(1) for m in map(SPOKEN.search, lines) if m]

    def new(self):
        return self.speech()[self.heard:]

    def hear(self, *texts, adjacent=False, timeout=20, heard_as=None):
        """Waits until Orca has said each TEXT, in this order, since the last
        hear (with adjacent, one right after the other; with heard_as, each
        utterance as that makes of it); returns what it said meanwhile."""

        def found():
            spoken = self.new()
            wanted = 0
            for index, utterance in enumerate(spoken):
                if heard_as:
                    utterance = heard_as(utterance)
                    if not utterance:
                        continue
                if adjacent and 0 < wanted < len(texts) and utterance != texts[wanted]:
                    wanted = 0
                if utterance == texts[wanted]:
                    wanted += 1
                    if wanted == len(texts):
                        return spoken[:index + 1]
            return None

        try:
            said = wait_until(found, timeout, "")
        except Failure:
            order = "one right after the other" if adjacent else "in this order"
            raise Failure(f"Orca did not say, {order}: {list(texts)}; it said: {self.new()}") from None
        self.heard += len(said)
        for utterance in said:
            print(f"screen_reader: Orca: {utterance}", flush=True)
        return said

    def settle(self):
        """Waits until Orca has been silent for a second, as a user waits for
        the echo of what they typed, and returns what it said."""
        count, still_since = len(self.speech()), time.monotonic()
        while time.monotonic() - still_since < 1:
            time.sleep(0.1)
            now = len(self.speech())
            if now != count:
                count, still_since = now, time.monotonic()
        said = self.speech()[self.heard:count]
        self.heard = count
        for utterance in said:
            print(f"screen_reader: Orca: {utterance}", flush=True)
        return said

    # Orca's words for what the window presents.

    def window_with_units(self):
        return ["Mivosk frame 单位:kg,mm."] if self.major >= 48 else ["Mivosk frame.", "单位:kg,mm."]

    def back_in_window(self):
        return "Mivosk" if self.major >= 48 else "Mivosk frame."

    def kind_list(self, entry):
        return f"类型: {entry} combo box {entry}." if self.major >= 48 else "类型: combo box."

    def kind_chosen(self, entry):
        return self.kind_list(entry) if self.major >= 48 else entry

    def button(self, caption):
        return f"{caption} button." if self.major >= 48 else f"{caption} push button."

    def key(self, name):
        return name if self.major >= 48 else f"{name} "

    def result(self, text):
        """A calculation's announcement: Orca 43 presents the notification
        with its role first."""
        return text if self.major >= 48 else f"notification {text}."

    # The parts list's window.

    def frame(self, title):
        return f"{title} frame" if self.major >= 48 else f"{title} frame."

    def cell(self, header, text):
        """A move along a row: the cell under its column header."""
        return f"{header} column header {text}."

    def hear_row(self, cells):
        """A move to another row: Orca reads the row, the cells that hold a
        text one after the other. Orca 48 puts "not selected" before each
        cell but the current one, as the table selects cells, not rows."""
        def heard_as(utterance):
            while utterance.startswith("not selected"):
                utterance = utterance[len("not selected"):].lstrip()
            return utterance

        return self.hear(*(f"{cell}." for cell in cells if cell), adjacent=True,
                         heard_as=heard_as if self.major >= 48 else None)
