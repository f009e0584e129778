#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
"""Relays Wayland clients to a compositor and logs what they ask of their
xdg_toplevel windows, read from the wire protocol itself, which unlike
WAYLAND_DEBUG's text is the same for every libwayland.

Usage: xdg_toplevel_requests.py LISTEN_SOCKET COMPOSITOR_SOCKET LOG

Each line of LOG is one request to a toplevel: "set_title TEXT",
"set_min_size W H", "set_max_size W H", "set_maximized" or "set_fullscreen".
Bytes and file descriptors pass through unchanged.
"""
import array
import os
import socket
import struct
import sys
import threading

# The requests followed, by interface and opcode (xdg-shell, stable).
REGISTRY_BIND = 0
WM_BASE_GET_XDG_SURFACE = 2
SURFACE_GET_TOPLEVEL = 1
DESTROY = 0
TOPLEVEL_LOGGED = {2: "set_title", 7: "set_max_size", 8: "set_min_size", 9: "set_maximized", 11: "set_fullscreen"}
DISPLAY_ID = 1
DISPLAY_GET_REGISTRY = 1

log_lock = threading.Lock()


def string_at(body, offset):
    """A wire string at offset: its length with the NUL, then the bytes padded to 4."""
    (length,) = struct.unpack_from("=I", body, offset)
    text = body[offset + 4 : offset + 4 + length - 1].decode("utf-8", "replace")
    return text, offset + 4 + (length + 3) // 4 * 4


class Requests:
    """Follows one client's objects from wl_display to its xdg_toplevels."""

    def __init__(self, log):
        self.log = log
        self.buffer = b""
        self.interfaces = {DISPLAY_ID: "wl_display"}

    def feed(self, data):
        self.buffer += data
        while len(self.buffer) >= 8:
            object_id, word = struct.unpack_from("=II", self.buffer)
            size, opcode = word >> 16, word & 0xFFFF
            if size < 8 or len(self.buffer) < size:
                return
            self.request(object_id, opcode, self.buffer[8:size])
            self.buffer = self.buffer[size:]

    def request(self, object_id, opcode, body):
        interface = self.interfaces.get(object_id)
        if interface == "wl_display" and opcode == DISPLAY_GET_REGISTRY:
            self.interfaces[struct.unpack_from("=I", body)[0]] = "wl_registry"
        elif interface == "wl_registry" and opcode == REGISTRY_BIND:
            name, offset = string_at(body, 4)
            _version, new_id = struct.unpack_from("=II", body, offset)
            self.interfaces[new_id] = name
        elif interface == "xdg_wm_base" and opcode == WM_BASE_GET_XDG_SURFACE:
            self.interfaces[struct.unpack_from("=I", body)[0]] = "xdg_surface"
        elif interface == "xdg_surface" and opcode == SURFACE_GET_TOPLEVEL:
            self.interfaces[struct.unpack_from("=I", body)[0]] = "xdg_toplevel"
        elif interface in ("xdg_surface", "xdg_toplevel") and opcode == DESTROY:
            del self.interfaces[object_id]
        elif interface == "xdg_toplevel" and opcode in TOPLEVEL_LOGGED:
            words = [TOPLEVEL_LOGGED[opcode]]
            if opcode == 2:
                words.append(string_at(body, 0)[0])
            elif opcode in (7, 8):
                words += [str(n) for n in struct.unpack_from("=ii", body)]
            with log_lock:
                print(" ".join(words), file=self.log, flush=True)


def relay(source, target, requests):
    """Copies one direction, each chunk with the descriptors that came with it."""
    fd_size = array.array("i").itemsize
    try:
        while True:
            data, ancillary, _flags, _address = source.recvmsg(65536, socket.CMSG_SPACE(28 * fd_size))
            fds = array.array("i")
            for level, kind, payload in ancillary:
                if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
                    fds.frombytes(payload[: len(payload) - len(payload) % fd_size])
            if not data:
                break
            if requests:
                requests.feed(data)
            target.sendmsg([data], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, fds)] if fds else [])
            for fd in fds:
                os.close(fd)
    except OSError:
        pass
    for end in (source, target):
        try:
            end.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def main():
    listen_path, compositor_path, log_path = sys.argv[1:]
    log = open(log_path, "a", encoding="utf-8")
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(listen_path)
    server.listen()
    while True:
        client, _ = server.accept()
        compositor = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            compositor.connect(compositor_path)
        except OSError:
            client.close()
            continue
        threading.Thread(target=relay, args=(client, compositor, Requests(log)), daemon=True).start()
        threading.Thread(target=relay, args=(compositor, client, None), daemon=True).start()


if __name__ == "__main__":
    main()
