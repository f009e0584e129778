#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""Writes the bill of materials of the Windows zip, an SPDX 2.3 document in
tag-value form: the zip as the package it describes, each file in it with
its SHA-1 and SHA-256 and the licence it is conveyed under, and the Debian
package (and version) each file was built or taken from, from the
staged folder's origins (stage.sh). A file without an origin fails it.

Usage: sbom.py ZIP ORIGINS OUTPUT"""

import hashlib
import os
import sys
import time
import zipfile
from pathlib import Path


def spdx_id(text):
    return "".join(c if c.isalnum() or c in ".-" else "-" for c in text)


def main(zip_path, origins_path, output):
    zip_path = Path(zip_path)
    origins = {}
    for line in Path(origins_path).read_text().splitlines():
        path, package, version, licence = line.split("\t")
        origins[path] = (package, version, licence)

    files = []
    with zipfile.ZipFile(zip_path) as archive:
        for entry in sorted(archive.infolist(), key=lambda e: e.filename):
            if entry.is_dir():
                continue
            inside = entry.filename.split("/", 1)[1]
            if inside not in origins:
                sys.exit(f"sbom: {inside} in {zip_path.name} has no origin in {origins_path}")
            data = archive.read(entry)
            files.append((entry.filename, hashlib.sha1(data).hexdigest(), hashlib.sha256(data).hexdigest(),
                          *origins[inside]))
    packages = sorted({(package, version) for _, _, _, package, version, _ in files})

    stamp = int(os.environ.get("SOURCE_DATE_EPOCH", time.time()))
    zip_sha256 = hashlib.sha256(zip_path.read_bytes()).hexdigest()
    verification = hashlib.sha1("".join(sorted(sha1 for _, sha1, *_ in files)).encode()).hexdigest()
    lines = [
        "SPDXVersion: SPDX-2.3",
        "DataLicense: CC0-1.0",
        "SPDXID: SPDXRef-DOCUMENT",
        f"DocumentName: {zip_path.name}",
        f"DocumentNamespace: https://tolvenor.invalid/mivosk/spdx/{zip_path.name}-{zip_sha256}",
        "Creator: Organization: Tolvenor",
        "Creator: Tool: mivosk-packaging-windows-sbom.py",
        f"Created: {time.strftime('%Y-%m-%dT%H:%M:%SZ', time.gmtime(stamp))}",
        "",
    ]
    # The packages the files come from, which this document does not
    # analyse; then the zip, whose files follow it.
    for package, version in packages:
        licences = sorted({licence for _, _, _, p, v, licence in files if (p, v) == (package, version)} -
                          {"NOASSERTION"})
        lines += [
            f"PackageName: {package}",
            f"SPDXID: SPDXRef-Package-{spdx_id(package)}",
            f"PackageVersion: {version}",
            "PackageSupplier: Organization: Tolvenor" if package == "mivosk" else "PackageSupplier: Organization: Debian",
            f"PackageDownloadLocation: https://snapshot.debian.org/package/{package}/{version}/"
            if package != "mivosk" else "PackageDownloadLocation: NOASSERTION",
            "FilesAnalyzed: false",
            f"PackageLicenseConcluded: {' AND '.join(f'({licence})' for licence in licences) or 'NOASSERTION'}",
            "PackageLicenseDeclared: NOASSERTION",
            "PackageCopyrightText: NOASSERTION",
            "",
        ]
    lines += [
        f"PackageName: {zip_path.name}",
        "SPDXID: SPDXRef-Package-zip",
        f"PackageFileName: {zip_path.name}",
        "PackageDownloadLocation: NOASSERTION",
        "FilesAnalyzed: true",
        f"PackageVerificationCode: {verification}",
        f"PackageChecksum: SHA256: {zip_sha256}",
        "PackageLicenseConcluded: NOASSERTION",
        "PackageLicenseDeclared: NOASSERTION",
        "PackageCopyrightText: NOASSERTION",
        "",
    ]
    relationships = ["Relationship: SPDXRef-DOCUMENT DESCRIBES SPDXRef-Package-zip"]
    for number, (name, sha1, sha256, package, _, licence) in enumerate(files, 1):
        lines += [
            f"FileName: ./{name}",
            f"SPDXID: SPDXRef-File-{number}",
            f"FileChecksum: SHA1: {sha1}",
            f"FileChecksum: SHA256: {sha256}",
            f"LicenseConcluded: {licence}",
            "LicenseInfoInFile: NOASSERTION",
            "FileCopyrightText: NOASSERTION",
            "",
        ]
        relationships += [f"Relationship: SPDXRef-Package-zip CONTAINS SPDXRef-File-{number}",
                          f"Relationship: SPDXRef-File-{number} GENERATED_FROM SPDXRef-Package-{spdx_id(package)}"]
    Path(output).write_text("\n".join(lines + relationships) + "\n")
    print(f"sbom: {output}: {len(files)} files from {len(packages)} packages")


if __name__ == "__main__":
    main(*sys.argv[1:])
