#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""Writes the characters a font subset must cover: printable ASCII and every
character of the string literals in the given C++ sources, one line, sorted.

    font-charset.py OUTPUT.txt SOURCE...
"""
import re
import sys

# Comments, character literals and string literals, in the order they come,
# so that quotes in a comment and comment marks in a literal are not taken
# for anything else; group 1 is a string literal's content.
TOKEN = re.compile(r"//[^\n]*|/\*.*?\*/|'(?:[^'\\\n]|\\.)*'|" + r'"((?:[^"\\\n]|\\.)*)"', re.S)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip())
    characters = {chr(code) for code in range(0x20, 0x7F)}
    for name in sys.argv[2:]:
        with open(name, encoding="utf-8") as f:
            for token in TOKEN.finditer(f.read()):
                if token.group(1):
                    characters.update(c for c in token.group(1) if c >= "\x80")
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        f.write("".join(sorted(characters)) + "\n")


main()
