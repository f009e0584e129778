#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""The source tree's licence data: `reuse lint` finds a licence and a
copyright for every file, and debian/copyright gives each file the licence
that `reuse spdx` gives it, in Debian's names for the same licences.

Usage: check_licences.py SOURCE_DIR"""

import fnmatch
import re
import subprocess
import sys
from pathlib import Path

# debian/copyright's short names, as SPDX identifiers.
DEBIAN_NAMES = {"GPL-3+": "GPL-3.0-or-later", "CC0-1.0": "CC0-1.0"}


def copyright_paragraphs(path):
    """(patterns, licence) for each Files paragraph, in order."""
    paragraphs = []
    for block in re.split(r"\n\s*\n", path.read_text()):
        fields, name = {}, None
        for line in block.splitlines():
            if line[:1] in (" ", "\t") and name:
                fields[name] += " " + line.strip()
            elif ":" in line:
                name, value = line.split(":", 1)
                fields[name] = value.strip()
        if "Files" in fields:
            paragraphs.append((fields["Files"].split(), fields["License"].split("\n")[0].strip()))
    return paragraphs


def debian_licence(paragraphs, path):
    """The licence of the last paragraph whose pattern matches (in the
    copyright format, * and ? match slashes too)."""
    found = None
    for patterns, licence in paragraphs:
        if any(fnmatch.fnmatchcase(path, pattern) for pattern in patterns):
            found = licence
    return found


def reuse_licences(source):
    """Each file's licences, as `reuse spdx` reads them."""
    spdx = subprocess.run(["reuse", "--root", str(source), "spdx"], capture_output=True, text=True, check=True).stdout
    files, name = {}, None
    for line in spdx.splitlines():
        if line.startswith("FileName: "):
            name = line[len("FileName: "):].removeprefix("./")
            files[name] = set()
        elif line.startswith("LicenseInfoInFile: ") and name:
            files[name].add(line[len("LicenseInfoInFile: "):])
    return files


def main(source):
    source = Path(source)
    lint = subprocess.run(["reuse", "--root", str(source), "lint"], capture_output=True, text=True)
    if lint.returncode != 0:
        sys.exit(f"check_licences: reuse lint fails:\n{lint.stdout[-3000:]}")
    paragraphs = copyright_paragraphs(source / "debian/copyright")
    files = reuse_licences(source)
    wrong = []
    for name, licences in sorted(files.items()):
        debian = debian_licence(paragraphs, name)
        if {DEBIAN_NAMES.get(debian, debian)} != licences:
            wrong.append(f"{name}: REUSE {sorted(licences)}, debian/copyright {debian}")
    if wrong:
        sys.exit("check_licences: debian/copyright and the REUSE data differ:\n" + "\n".join(wrong))
    print(f"check_licences: reuse lint passes; debian/copyright agrees for all {len(files)} files")


if __name__ == "__main__":
    main(*sys.argv[1:])
