// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// Starts a program and reports how long it took until its own top-level
// window was mapped on the X server, and its resident memory shortly after.
//   launch_probe [--limit SECONDS] [--idle SECONDS] PROGRAM [ARGS...]
//     ->  prints "<milliseconds> <resident KiB>"; exits 1 after the limit
//         (default 10 s) without such a window. The program is stopped
//         (SIGTERM) once it has been shown for the idle time (default 0.3 s).
// Works with or without a window manager: each window created on the root is
// watched itself, so its map is seen inside a frame too, and frames (some
// window managers make them override-redirect) and other clients' windows
// are told apart by _NET_WM_PID, which toolkits set on their top-levels.

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

long residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return result;
}

// The window belongs to the program: its _NET_WM_PID is the child's, or it
// carries none (a toolkit that does not set it).
bool isProgramsWindow(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t pidAtom, pid_t child)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    bool matches = false;
    if (reply) {
        matches = xcb_get_property_value_length(reply) != 4 ||
                  *static_cast<const uint32_t *>(xcb_get_property_value(reply)) == static_cast<uint32_t>(child);
        std::free(reply);
    }
    return matches;
}

} // namespace

int main(int argc, char **argv)
{
    int first = 1;
    double limitSeconds = 10;
    double idleSeconds = 0.3;
    while (argc > first + 1 && (std::strcmp(argv[first], "--limit") == 0 || std::strcmp(argv[first], "--idle") == 0)) {
        (std::strcmp(argv[first], "--limit") == 0 ? limitSeconds : idleSeconds) = std::strtod(argv[first + 1], nullptr);
        first += 2;
    }
    if (argc <= first) {
        std::fprintf(stderr, "usage: %s [--limit SECONDS] [--idle SECONDS] PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "launch_probe: cannot connect to the X server\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t pidAtom = atom(connection, "_NET_WM_PID");
    const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &rootMask);
    xcb_flush(connection);

    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::duration<double>(limitSeconds);
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        std::perror("launch_probe: exec");
        _exit(127);
    }

    bool mapped = false;
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (!mapped && std::chrono::steady_clock::now() < deadline) {
        xcb_generic_event_t *event = xcb_poll_for_event(connection);
        if (!event) {
            if (xcb_connection_has_error(connection))
                break;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            poll(&descriptor, 1, static_cast<int>(std::max<long>(1, left.count())));
            continue;
        }
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
            if (!created->override_redirect) {
                const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                xcb_change_window_attributes(connection, created->window, XCB_CW_EVENT_MASK, &mask);
                xcb_flush(connection);
            }
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
            // Its own map, not the one its parent is told of.
            if (map->event == map->window && !map->override_redirect)
                mapped = isProgramsWindow(connection, map->window, pidAtom, child);
            break;
        }
        }
        std::free(event);
    }
    const auto shown = std::chrono::steady_clock::now();

    if (mapped) {
        // Let it paint before reading its memory.
        std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
    }
    const long rss = residentKiB(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    xcb_disconnect(connection);
    if (!mapped) {
        std::fprintf(stderr, "launch_probe: no window of %s mapped within %g s\n", argv[first], limitSeconds);
        return 1;
    }
    std::printf("%.1f %ld\n", std::chrono::duration<double, std::milli>(shown - start).count(), rss);
    return 0;
}
