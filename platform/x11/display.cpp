// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "platform.h"

#include <QByteArray>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace mivosk::platform {

namespace {

bool xServerAnswers()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// The socket a Wayland client connects to: WAYLAND_DISPLAY as a path, or a
// name in XDG_RUNTIME_DIR, "wayland-0" when unset.
bool waylandCompositorAnswers()
{
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = "wayland-0";
    QByteArray path = name;
    if (!name.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return false;
        path = runtime + '/' + name;
    }
    sockaddr_un address{};
    if (static_cast<std::size_t>(path.size()) >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answers = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return answers;
}

DisplayChoice choose(DisplayChoice choice)
{
    qputenv("QT_QPA_PLATFORM", choice == DisplayChoice::X11 ? "xcb" : "wayland");
    return choice;
}

std::string shown(const char *variable)
{
    const QByteArray value = qgetenv(variable);
    return value.isEmpty() ? std::string("unset") : value.toStdString();
}

} // namespace

DisplayChoice chooseDisplay(const DisplayRequest &request)
{
    if (!request.platform.isEmpty())
        return DisplayChoice::LeftToQt;
    // -display names an X display; Qt would not use it on Wayland.
    if (!request.display.isEmpty())
        return choose(DisplayChoice::X11);
    const bool wayland = waylandCompositorAnswers();
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        // With no compositor there is nothing to choose between, and Qt's
        // own connection is the only one made.
        if (!wayland || xServerAnswers())
            return choose(DisplayChoice::X11);
    }
    return wayland ? choose(DisplayChoice::Wayland) : DisplayChoice::None;
}

std::string displayVariables()
{
    return "DISPLAY=" + shown("DISPLAY") + ", WAYLAND_DISPLAY=" + shown("WAYLAND_DISPLAY");
}

} // namespace mivosk::platform
