// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// A fixed-size window on X11. Qt gives it equal minimum and maximum sizes but
// Motif hints that allow resizing; those are replaced by hints that offer only
// moving, closing and what the window's flags ask for. Some window managers
// resize or maximise it all the same on another program's request (icewm,
// fluxbox and i3 resize, fluxbox and awesome maximise): the window then asks
// for its own size back and for the maximised state to be removed, which
// all of them but awesome grant.
#include "platform.h"
#include "xcb.h"

#include <algorithm>
#include <cstdint>

namespace mivosk::platform {

namespace {

using namespace x11;

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
enum : std::uint32_t {
    MotifFunctions = 1u << 0,
    MotifDecorations = 1u << 1,
    FunctionMove = 1u << 2,
    FunctionMinimize = 1u << 3,
    FunctionClose = 1u << 5,
    DecorationBorder = 1u << 1,
    DecorationTitle = 1u << 3,
    DecorationMenu = 1u << 4,
    DecorationMinimize = 1u << 5,
};

void setMotifHints(xcb_connection_t *connection, xcb_window_t window, Qt::WindowFlags flags)
{
    std::uint32_t functions = FunctionMove | FunctionClose;
    std::uint32_t decorations = DecorationBorder | DecorationTitle;
    if (flags & Qt::WindowSystemMenuHint)
        decorations |= DecorationMenu;
    if (flags & Qt::WindowMinimizeButtonHint) {
        functions |= FunctionMinimize;
        decorations |= DecorationMinimize;
    }
    const std::uint32_t hints[] = {MotifFunctions | MotifDecorations, functions, decorations, 0, 0};
    const xcb_atom_t motif = atom(connection, "_MOTIF_WM_HINTS");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, motif, motif, 32, 5, hints);
}

class SizeHold : public WindowEvents {
public:
    SizeHold(QWidget *window, xcb_connection_t *connection)
        : WindowEvents(window, connection),
          size_((QSizeF(window->size()) * window->devicePixelRatioF()).toSize()),
          state_(atom(connection, "_NET_WM_STATE")),
          maximizedVert_(atom(connection, "_NET_WM_STATE_MAXIMIZED_VERT")),
          maximizedHorz_(atom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ"))
    {
    }

protected:
    void windowEvent(std::uint8_t type, const xcb_generic_event_t *event) override
    {
        if (type == XCB_CONFIGURE_NOTIFY) {
            const auto *configure = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
            if (configure->width != size_.width() || configure->height != size_.height()) {
                const std::uint32_t size[] = {static_cast<std::uint32_t>(size_.width()),
                                              static_cast<std::uint32_t>(size_.height())};
                xcb_configure_window(connection_, native_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
                xcb_flush(connection_);
            }
        } else if (type == XCB_PROPERTY_NOTIFY &&
                   reinterpret_cast<const xcb_property_notify_event_t *>(event)->atom == state_) {
            const std::vector<std::uint32_t> states = items(connection_, native_, state_, XCB_ATOM_ATOM);
            if (std::find(states.begin(), states.end(), maximizedVert_) != states.end() ||
                std::find(states.begin(), states.end(), maximizedHorz_) != states.end())
                // Remove both, asked as an application (EWMH source 1).
                tellWindowManager(connection_, native_, state_, {0, maximizedVert_, maximizedHorz_, 1});
        }
    }

private:
    QSize size_;
    xcb_atom_t state_;
    xcb_atom_t maximizedVert_;
    xcb_atom_t maximizedHorz_;
};

} // namespace

void holdFixedSize(QWidget *window)
{
    xcb_connection_t *connection = x11::connection();
    if (!connection)
        return;
    setMotifHints(connection, nativeWindow(window), window->windowFlags());
    new SizeHold(window, connection);
}

} // namespace mivosk::platform
