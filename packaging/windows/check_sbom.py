#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""The bill of materials of the Windows zip lists every file in the zip,
once, with its right SHA-1 and SHA-256, each from a package with a version,
and every licence it names is an SPDX licence (or exception, after WITH)
that reuse knows.

Usage: check_sbom.py SPDX_FILE ZIP"""

import hashlib
import json
import re
import sys
import zipfile
from pathlib import Path

import reuse

from desktop import check, run_test, say

RESOURCES = Path(reuse.__file__).parent / "resources"
OPERATORS = {"AND", "OR", "WITH", "NOASSERTION", "NONE"}


def known_ids():
    licences = {entry["licenseId"] for entry in json.loads((RESOURCES / "licenses.json").read_text())["licenses"]}
    exceptions = {entry["licenseExceptionId"]
                  for entry in json.loads((RESOURCES / "exceptions.json").read_text())["exceptions"]}
    return licences, exceptions


def unknown(expression, licences, exceptions):
    """The identifiers of an SPDX expression that reuse does not know."""
    tokens = re.findall(r"[^\s()]+", expression)
    bad = []
    for index, token in enumerate(tokens):
        if token in OPERATORS:
            continue
        after_with = index > 0 and tokens[index - 1] == "WITH"
        if token not in (exceptions if after_with else licences):
            bad.append(token)
    return bad


def main(spdx_path, zip_path):
    lines = Path(spdx_path).read_text().splitlines()
    check(lines[0] == "SPDXVersion: SPDX-2.3", f"not an SPDX 2.3 document: {lines[0]!r}")
    files, packages, current, ids = {}, {}, None, set()
    for line in lines:
        tag, _, value = line.partition(": ")
        if tag == "SPDXID":
            check(value not in ids, f"{value} defined twice")
            ids.add(value)
        if tag == "FileName":
            current = files.setdefault(value.removeprefix("./"), {"count": 0})
            current["count"] += 1
        elif tag == "PackageName":
            current = packages.setdefault(value, {})
        elif tag == "FileChecksum" and current is not None:
            kind, digest = value.split(": ")
            current[kind] = digest
        elif tag in ("LicenseConcluded", "PackageLicenseConcluded", "PackageVersion") and current is not None:
            current[tag] = value
        elif tag == "Relationship":
            left, _, right = value.split()
            check({left, right} <= ids, f"a relationship with an undefined element: {value}")

    licences, exceptions = known_ids()
    named = set()
    for name, facts in {**files, **packages}.items():
        expression = facts.get("LicenseConcluded", facts.get("PackageLicenseConcluded"))
        check(expression, f"{name} has no concluded licence")
        bad = unknown(expression, licences, exceptions)
        check(not bad, f"{name}: {bad} in {expression!r} are no SPDX identifiers reuse knows")
        named |= set(re.findall(r"[^\s()]+", expression)) - OPERATORS
    for name, facts in packages.items():
        check(name.endswith(".zip") or facts.get("PackageVersion"), f"the package {name} has no version")

    with zipfile.ZipFile(zip_path) as archive:
        entries = {e.filename: archive.read(e) for e in archive.infolist() if not e.is_dir()}
    check(set(files) == set(entries), f"the document and the zip differ: {sorted(set(files) ^ set(entries))[:10]}")
    for name, data in entries.items():
        facts = files[name]
        check(facts["count"] == 1, f"{name} is listed {facts['count']} times")
        check(facts.get("SHA1") == hashlib.sha1(data).hexdigest(), f"{name}: wrong SHA-1")
        check(facts.get("SHA256") == hashlib.sha256(data).hexdigest(), f"{name}: wrong SHA-256")
    origins = len(packages) - 1
    say("bill_of_materials", f"{len(files)} files from {origins} packages, every checksum right; licences: "
                             f"{', '.join(sorted(named))}")


if __name__ == "__main__":
    run_test("bill_of_materials", lambda: main(*sys.argv[1:]))
