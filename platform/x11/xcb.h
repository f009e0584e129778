// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The few xcb calls the X11 half makes on Qt's own connection, each a round
// trip on the GUI thread, as Qt's own code does them.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

namespace mivosk::platform::x11 {

// Qt's connection, or null when the application is not on the xcb platform.
xcb_connection_t *connection();

xcb_window_t nativeWindow(QWidget *window);
xcb_window_t rootOf(xcb_connection_t *connection, xcb_window_t window);

xcb_atom_t atom(xcb_connection_t *connection, const char *name);

// A property of 32-bit items (CARDINAL, ATOM, WINDOW); empty when unset.
std::vector<std::uint32_t> items(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property,
                                 xcb_atom_t type);

// A message to the window manager about `window`, as EWMH asks for it.
void tellWindowManager(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t type,
                       const std::vector<std::uint32_t> &data);

// Qt's events about one top-level window, as the X server sends them: its
// map, configure and reparent notifications and its property changes. Lives
// as long as the window, or until it deletes itself.
class WindowEvents : public QObject, public QAbstractNativeEventFilter {
public:
    WindowEvents(QWidget *window, xcb_connection_t *connection);

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) final;

protected:
    // `type` is the event's code without the synthetic bit.
    virtual void windowEvent(std::uint8_t type, const xcb_generic_event_t *event) = 0;

    xcb_connection_t *const connection_;
    const xcb_window_t native_;
};

} // namespace mivosk::platform::x11
