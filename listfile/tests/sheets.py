# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""Spreadsheets for the parts list's tests, made and read by LibreOffice
itself: a sheet written as flat ODS, converted by headless soffice to CSV
in a dialect and encoding, and CSV opened again in a locale and read back
as the sheet's cells (numbers or texts)."""

import os
import shutil
import subprocess
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path
from xml.sax.saxutils import escape

OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
TEXT = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"

# LibreOffice's numbers for the character sets (rtl_TextEncoding).
UTF8 = 76
GB18030 = 85


def write_fods(path, rows):
    """A one-sheet flat ODS file; a cell that is an int or float is a
    number, a str a text (its line breaks as paragraphs), None empty."""
    def cell(value):
        if value is None:
            return "<table:table-cell/>"
        if isinstance(value, (int, float)):
            return (f'<table:table-cell office:value-type="float" office:value="{value!r}">'
                    f"<text:p>{value!r}</text:p></table:table-cell>")
        paragraphs = "".join(f"<text:p>{escape(line)}</text:p>" for line in value.split("\n"))
        return f'<table:table-cell office:value-type="string">{paragraphs}</table:table-cell>'

    with open(path, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                  f'<office:document xmlns:office="{OFFICE}" xmlns:table="{TABLE}" xmlns:text="{TEXT}" '
                  'office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">'
                  '<office:body><office:spreadsheet><table:table table:name="零件">\n')
        for row in rows:
            out.write("<table:table-row>" + "".join(cell(value) for value in row) + "</table:table-row>\n")
        out.write("</table:table></office:spreadsheet></office:body></office:document>\n")


class Office:
    """Headless soffice with a profile of its own for each locale, made in
    `work`, so that no user's settings take part."""

    def __init__(self, work):
        self.work = Path(work)
        self.soffice = shutil.which("soffice")
        if not self.soffice:
            raise SystemExit("LibreOffice is not installed (Debian: libreoffice-calc-nogui)")

    def _run(self, locale, arguments):
        profile = self.work / f"profile-{locale}"
        environment = {key: value for key, value in os.environ.items()
                       if not key.startswith("LC_") and key not in ("LANG", "LANGUAGE", "DISPLAY", "WAYLAND_DISPLAY")}
        environment.update(LANG=locale, LC_ALL=locale, HOME=str(self.work))
        subprocess.run([self.soffice, f"-env:UserInstallation=file://{profile}", "--headless", "--norestore",
                        *arguments], env=environment, check=True, timeout=600,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def to_csv(self, sheet, target, locale, separator, charset):
        """The sheet saved as CSV, the numbers as the locale shows them."""
        with tempfile.TemporaryDirectory(dir=self.work) as out:
            options = f"{ord(separator)},34,{charset}"
            self._run(locale, ["--convert-to", f"csv:Text - txt - csv (StarCalc):{options}", "--outdir", out,
                               str(sheet)])
            shutil.move(Path(out) / (Path(sheet).stem + ".csv"), target)

    def read_csv(self, csv, locale, separator):
        """The CSV opened as the locale opens it (UTF-8, formulas
        evaluated): the rows of cells, each a number (float), a text or
        None."""
        with tempfile.TemporaryDirectory(dir=self.work) as out:
            source = Path(out) / "list.csv"
            shutil.copy(csv, source)
            # separator, quote, UTF-8, from line 1, no column formats, the
            # locale's language, quoted cells as numbers where they are, no
            # special numbers, -, -, no blanks trimmed, -, formulas evaluated
            options = f"{ord(separator)},34,{UTF8},1,,,false,false,false,false,false,-1,true"
            self._run(locale, [f"--infilter=Text - txt - csv (StarCalc):{options}", "--convert-to", "fods",
                               "--outdir", out, str(source)])
            return read_fods(Path(out) / "list.fods")


def read_fods(path):
    rows = []
    table = ElementTree.parse(path).getroot().find(f".//{{{TABLE}}}table")
    for row in table.iter(f"{{{TABLE}}}table-row"):
        cells = []
        for cell in row:
            repeat = int(cell.get(f"{{{TABLE}}}number-columns-repeated", "1"))
            kind = cell.get(f"{{{OFFICE}}}value-type")
            if kind == "float":
                value = float(cell.get(f"{{{OFFICE}}}value"))
            elif kind is None:
                value = None
            else:
                value = "\n".join("".join(p.itertext()) for p in cell.iter(f"{{{TEXT}}}p"))
            cells.extend([value] * min(repeat, 64))
        while cells and cells[-1] is None:
            cells.pop()
        if cells:
            rows.append(cells)
    return rows


def crlf(path):
    """Rows ended as Excel ends them, with CRLF; a line break inside a
    quoted cell stays LF, as Excel keeps it. A quote byte is one in UTF-8
    and GB18030 alike."""
    out = bytearray()
    quoted = False
    for byte in Path(path).read_bytes():
        if byte == 0x22:
            quoted = not quoted
        if byte == 0x0A and not quoted and not out.endswith(b"\r"):
            out += b"\r"
        out.append(byte)
    Path(path).write_bytes(bytes(out))
