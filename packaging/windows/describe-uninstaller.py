#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""Gives the uninstaller that makensis made its own file description.

    describe-uninstaller.py UNINSTALLER.exe DESCRIPTION

NSIS builds the uninstaller from the installer's program, version
information included, so uninstall.exe would call itself the installer.
mivosk.nsi runs this on the uninstaller (!uninstfinalize) before it is
stored in the installer: the FileDescription of every string table in the
version resource is replaced, the resource rewritten in the resource
section's unused tail, and NSIS's CRC of the file made again, so that its
integrity check still passes.
"""
import struct
import sys
import zlib

RT_VERSION = 16
NSIS_SIGNATURE = struct.pack("<I", 0xDEADBEEF) + b"NullsoftInst"


def fail(message):
    sys.exit(f"describe-uninstaller: {message}")


def align4(n):
    return (n + 3) & ~3


# A version resource is a tree of blocks: length, value length, type (1:
# text, whose value length counts characters), key, value, children, each
# part aligned to four bytes.
def parse_block(data, offset):
    length, value_length, kind = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    key_end = offset + 6
    while data[key_end : key_end + 2] != b"\0\0":
        key_end += 2
    key = data[offset + 6 : key_end].decode("utf-16-le")
    position = align4(key_end + 2)
    value_size = value_length * 2 if kind == 1 else value_length
    value = data[position : position + value_size]
    position = align4(position + value_size)
    children = []
    while position < end:
        child, position = parse_block(data, position)
        children.append(child)
        position = align4(position)
    return [key, kind, value, children], end


def build_block(block):
    key, kind, value, children = block
    head = (key + "\0").encode("utf-16-le")
    body = bytearray(6) + head
    body += bytes(align4(len(body)) - len(body))
    body += value
    for child in children:
        body += bytes(align4(len(body)) - len(body))
        body += build_block(child)
    value_length = len(value) // 2 if kind == 1 else len(value)
    struct.pack_into("<HHH", body, 0, len(body), value_length, kind)
    return bytes(body)


def describe(block, description):
    found = 0
    if block[0] == "FileDescription" and block[1] == 1:
        block[2] = (description + "\0").encode("utf-16-le")
        found += 1
    for child in block[3]:
        found += describe(child, description)
    return found


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip())
    path, description = sys.argv[1], sys.argv[2]
    with open(path, "rb") as f:
        data = bytearray(f.read())

    pe = struct.unpack_from("<I", data, 0x3C)[0]
    sections = struct.unpack_from("<H", data, pe + 6)[0]
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    optional = pe + 24
    if struct.unpack_from("<H", data, optional)[0] != 0x20B:
        fail(f"{path} is not a 64-bit program")
    resource_directory = optional + 112 + 2 * 8
    resource_rva = struct.unpack_from("<I", data, resource_directory)[0]
    table = optional + optional_size
    rsrc = None
    last_rva = 0
    for i in range(sections):
        header = table + 40 * i
        virtual_size, rva, raw_size, raw_offset = struct.unpack_from("<IIII", data, header + 8)
        last_rva = max(last_rva, rva)
        if rva == resource_rva:
            rsrc = (header, virtual_size, rva, raw_size, raw_offset)
    if rsrc is None:
        fail(f"{path} has no resource section")
    header, virtual_size, rva, raw_size, raw_offset = rsrc

    # NSIS checks a CRC-32 from byte 512 up to the last four bytes of its
    # data, which follows the program at a multiple of 512 bytes.
    first = next((o for o in range(0, len(data), 512) if data[o + 4 : o + 20] == NSIS_SIGNATURE), None)
    if first is None:
        fail(f"{path} holds no NSIS data")
    crc_at = first + struct.unpack_from("<I", data, first + 24)[0] - 4
    if struct.unpack_from("<I", data, crc_at)[0] != zlib.crc32(data[512:crc_at]):
        fail(f"{path}'s NSIS data does not end in the CRC expected")

    def directory_entry(directory, wanted_id=None):
        named, numbered = struct.unpack_from("<HH", data, raw_offset + directory + 12)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", data, raw_offset + directory + 16 + 8 * i)
            if wanted_id is None or name == wanted_id:
                return target
        fail(f"{path} has no version resource")

    names = directory_entry(0, RT_VERSION)
    languages = directory_entry(names & 0x7FFFFFFF)
    leaf = directory_entry(languages & 0x7FFFFFFF) & 0x7FFFFFFF
    data_rva, data_size = struct.unpack_from("<II", data, raw_offset + leaf)
    old = bytes(data[raw_offset + data_rva - rva : raw_offset + data_rva - rva + data_size])
    tree, _ = parse_block(old, 0)
    if build_block(tree) != old:
        fail(f"the version resource of {path} is not laid out as expected")
    if describe(tree, description) == 0:
        fail(f"the version resource of {path} has no FileDescription")
    new = build_block(tree)

    # After the section's last resource. The section grows by whole blocks
    # of 512 bytes where needed, and NSIS's data, which follows it, moves on
    # by as much: NSIS looks for it at every multiple of 512.
    if first != raw_offset + raw_size or rva != last_rva:
        fail(f"the resource section is not the last part of {path}'s program")
    section_alignment, file_alignment = struct.unpack_from("<II", data, optional + 32)
    if 512 % file_alignment:
        fail(f"{path}'s file alignment is {file_alignment}")
    start = align4(virtual_size)
    end = start + len(new)
    grow = max(0, -(-(end - raw_size) // 512) * 512)
    data[first:first] = bytes(grow)
    crc_at += grow
    data[raw_offset + start : raw_offset + end] = new
    struct.pack_into("<II", data, raw_offset + leaf, rva + start, len(new))
    struct.pack_into("<II", data, header + 8, end, rva)
    struct.pack_into("<I", data, header + 16, raw_size + grow)
    struct.pack_into("<I", data, resource_directory + 4, end)
    struct.pack_into("<I", data, optional + 56, -(-(rva + end) // section_alignment) * section_alignment)

    struct.pack_into("<I", data, crc_at, zlib.crc32(data[512:crc_at]))
    with open(path, "wb") as f:
        f.write(data)


main()
