#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""The source archive beside the Windows packages holds what built them:
every file of the source packages that Qt and libcsv were built from, with
the checksum their prefixes recorded when they were built; the very font
collections the bundled faces were cut from; Mivosk's Debian source
package, whose files match its .dsc and whose tree is the source tree's; a
README; and SHA256SUMS for all of it.

Usage: check_sources.py SOURCE_ZIP SOURCE_DIR QT_PREFIX LIBCSV_PREFIX FONT_SOURCES_DIR"""

import hashlib
import io
import re
import subprocess
import sys
import tarfile
import zipfile
from pathlib import Path

from desktop import check, run_test, say


def recorded(sums):
    """name -> sha256 from a SHA256SUMS file."""
    return {line[66:]: line[:64] for line in Path(sums).read_text().splitlines()}


def dsc_sha256(text):
    """name -> sha256 of the files a .dsc lists."""
    section = re.search(r"^Checksums-Sha256:\n((?: .*\n)+)", text, re.M).group(1)
    return {name: sha for sha, _, name in (line.split() for line in section.splitlines())}


def tree_files(source):
    """The source tree as the source package takes it (tools/source-package):
    the files git lists, but git's own (.gitignore and the like), which
    dpkg-source leaves out by default."""
    listed = subprocess.run(["git", "-C", str(source), "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            capture_output=True, check=True).stdout
    return {name for name in listed.decode().split("\0")
            if name and (source / name).is_file() and not Path(name).name.startswith(".git")}


def main(archive_path, source, qt, csv, font_sources):
    source = Path(source)
    with zipfile.ZipFile(archive_path) as archive:
        contents = {e.filename.split("/", 1)[1]: archive.read(e) for e in archive.infolist() if not e.is_dir()}
    sums = {name: hashlib.sha256(data).hexdigest() for name, data in contents.items()}

    for package, prefix in (("qt6-base", qt), ("libcsv", csv)):
        inputs = recorded(Path(prefix) / "source/SHA256SUMS")
        check(any(name.endswith(".dsc") for name in inputs), f"{prefix} records no .dsc")
        for name, sha in inputs.items():
            check(sums.get(f"{package}/{name}") == sha, f"{package}/{name} is not the file {prefix} was built from")
        say("source_archive", f"{package}: {', '.join(sorted(inputs))} as built")

    for collection in sorted(Path(font_sources).glob("*.ttc")):
        sha = hashlib.sha256(collection.read_bytes()).hexdigest()
        check(sums.get(f"fonts/{collection.name}") == sha, f"fonts/{collection.name} is not what the faces were cut from")
    check({"fonts/ukai-LICENSE.txt", "fonts/wqy-zenhei-LICENSE.txt"} <= set(sums), "the fonts' licences are missing")
    say("source_archive", "fonts: the collections the faces were cut from, with their licences")

    dscs = [name for name in contents if name.startswith("mivosk/") and name.endswith(".dsc")]
    check(len(dscs) == 1, f"Mivosk's source package: {dscs}")
    for name, sha in dsc_sha256(contents[dscs[0]].decode()).items():
        check(sums.get(f"mivosk/{name}") == sha, f"mivosk/{name} does not match {dscs[0]}")
    tarball = next(name for name in contents if name.startswith("mivosk/") and name.endswith(".tar.xz"))
    with tarfile.open(fileobj=io.BytesIO(contents[tarball])) as tree:
        packed = {member.name.split("/", 1)[1]: tree.extractfile(member).read() for member in tree.getmembers()
                  if member.isfile()}
    wanted = tree_files(source)
    check(set(packed) == wanted, f"the source package's tree differs from the checkout: "
                                 f"{sorted(set(packed) ^ wanted)[:10]}")
    changed = [name for name in sorted(wanted) if packed[name] != (source / name).read_bytes()]
    check(not changed, f"files of the source package differ from the checkout: {changed[:10]}")
    say("source_archive", f"mivosk: {len(packed)} files, the checkout's tree")

    listed = {line[66:]: line[:64] for line in contents["SHA256SUMS"].decode().splitlines()}
    check(listed == {name: sha for name, sha in sums.items() if name != "SHA256SUMS"}, "SHA256SUMS is not the archive's")
    check("README.txt" in contents, "no README.txt")
    size = Path(archive_path).stat().st_size
    say("source_archive", f"{Path(archive_path).name}: {len(contents)} files, {size / 2**20:.1f} MiB, SHA256SUMS holds")


if __name__ == "__main__":
    run_test("source_archive", lambda: main(*sys.argv[1:]))
