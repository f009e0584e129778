#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""On a system without any font (fontconfig given no font folder), the window
still opens, and one line on standard error says which fonts to install.

Usage: no_fonts.py PATH_TO_MIVOSK"""

import sys

from desktop import Desktop, run_test, say, wait_for

EXPECTED = ("mivosk: no face for the window's Chinese text is installed (AR PL UKai CN or WenQuanYi Zen Hei); "
            "install fonts-arphic-ukai and fonts-wqy-zenhei.\n")


def main(mivosk):
    with Desktop() as desktop:
        fonts = desktop.work / "fonts.conf"
        fonts.write_text('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n'
                         f"<fontconfig><cachedir>{desktop.work}/font-cache</cachedir></fontconfig>\n")
        mivosk = desktop.spawn("mivosk", [mivosk], env={"FONTCONFIG_FILE": str(fonts)})
        desktop.window("Mivosk")
        # The line comes before the window is built; nothing more after it.
        said = wait_for(mivosk.output, lambda text: text == EXPECTED, 5, "the one line about fonts")
        say("no_fonts", f"the window opened, and it said: {said.strip()}")


if __name__ == "__main__":
    run_test("no_fonts", lambda: main(*sys.argv[1:]))
