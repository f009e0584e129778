// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The frame on X11. Before the first map the window manager is asked for the
// frame it is going to give (_NET_REQUEST_FRAME_EXTENTS); several give it only
// once the window is mapped (awesome, kwin, i3, and fluxbox, which lists the
// request but never answers), so the frame and position are watched for a
// second after the map, and a placement is corrected from what they show.
// Window managers count device pixels; the window counts logical ones.
#include "platform.h"
#include "qtframe.h"
#include "xcb.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

namespace mivosk::platform {

namespace {

using namespace x11;

template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// The running window manager's name (_NET_WM_NAME of its check window).
QByteArray windowManagerName(xcb_connection_t *connection, xcb_window_t root)
{
    const std::vector<std::uint32_t> check =
        items(connection, root, atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (check.empty())
        return {};
    const auto cookie = xcb_get_property(connection, false, check.front(), atom(connection, "_NET_WM_NAME"),
                                         atom(connection, "UTF8_STRING"), 0, 64);
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->format != 8)
        return {};
    return {static_cast<const char *>(xcb_get_property_value(reply.get())), xcb_get_property_value_length(reply.get())};
}

QMarginsF fromDevice(const std::vector<std::uint32_t> &extents, qreal ratio)
{
    // _NET_FRAME_EXTENTS: left, right, top, bottom.
    return QMarginsF(extents[0], extents[2], extents[1], extents[3]) / ratio;
}

// The window manager's answer, or nothing when no window manager runs or it
// does not answer. Settled window managers answer in 0.1 to 2.5 ms, some
// take up to 60 ms (mutter 180 ms) right after their own start; a late one
// is corrected after the map instead.
std::optional<QMarginsF> askWindowManager(xcb_connection_t *connection, xcb_window_t window, qreal ratio)
{
    const xcb_window_t root = rootOf(connection, window);
    if (root == XCB_WINDOW_NONE)
        return std::nullopt;
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const std::vector<std::uint32_t> supported =
        items(connection, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    if (std::find(supported.begin(), supported.end(), request) == supported.end())
        return std::nullopt;
    // Fluxbox 1.3 lists the request and never answers it: no wait for it.
    if (windowManagerName(connection, root) == "Fluxbox")
        return std::nullopt;

    tellWindowManager(connection, window, request, {});
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 50ms;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::vector<std::uint32_t> frame = items(connection, window, extents, XCB_ATOM_CARDINAL);
        if (frame.size() == 4)
            return fromDevice(frame, ratio);
        std::this_thread::sleep_for(500us);
    }
    return std::nullopt;
}

// Where a mapped window and its frame are, in device pixels: the frame from
// _NET_FRAME_EXTENTS, or where a window manager sets none (i3), from the
// ancestor that is a child of the root, its border included.
QRect outerOnRoot(xcb_connection_t *connection, xcb_window_t window)
{
    const xcb_window_t root = rootOf(connection, window);
    auto placeOnRoot = [&](xcb_window_t of) {
        const ReplyPtr<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, of), nullptr), &std::free);
        const ReplyPtr<xcb_translate_coordinates_reply_t> corner(
            xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, of, root, 0, 0), nullptr),
            &std::free);
        if (!geometry || !corner)
            return QRect();
        const int border = geometry->border_width;
        return QRect(corner->dst_x - border, corner->dst_y - border, geometry->width + 2 * border,
                     geometry->height + 2 * border);
    };
    const std::vector<std::uint32_t> extents =
        items(connection, window, atom(connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (extents.size() == 4) {
        // The client's own border is 0: Qt creates it so.
        const QRect client = placeOnRoot(window);
        return client.adjusted(-static_cast<int>(extents[0]), -static_cast<int>(extents[2]),
                               static_cast<int>(extents[1]), static_cast<int>(extents[3]));
    }
    xcb_window_t top = window;
    for (;;) {
        const ReplyPtr<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, top), nullptr), &std::free);
        if (!tree || tree->parent == root || tree->parent == XCB_WINDOW_NONE)
            break;
        top = tree->parent;
    }
    return placeOnRoot(top);
}

// Reports the outer rectangle 30 ms after the window manager's last change to
// the window's frame, parent or geometry, during the first second after the
// map; then it is done. It lives as long as the window, or that second.
class FrameWatch : public WindowEvents {
public:
    FrameWatch(QWidget *window, xcb_connection_t *connection, std::function<void(const QRectF &)> framed)
        : WindowEvents(window, connection),
          window_(window),
          extents_(atom(connection, "_NET_FRAME_EXTENTS")),
          framed_(std::move(framed))
    {
        settle_.setSingleShot(true);
        settle_.setInterval(30);
        connect(&settle_, &QTimer::timeout, this, &FrameWatch::report);
    }

protected:
    void windowEvent(std::uint8_t type, const xcb_generic_event_t *event) override
    {
        switch (type) {
        case XCB_MAP_NOTIFY:
            if (!mapped_.isValid()) {
                mapped_.start();
                QTimer::singleShot(1000, this, [this] { deleteLater(); });
                settle_.start();
            }
            break;
        case XCB_PROPERTY_NOTIFY:
            if (reinterpret_cast<const xcb_property_notify_event_t *>(event)->atom == extents_)
                changed();
            break;
        case XCB_REPARENT_NOTIFY:
        case XCB_CONFIGURE_NOTIFY:
            changed();
            break;
        }
    }

private:
    void changed()
    {
        if (mapped_.isValid())
            settle_.start();
    }

    void report()
    {
        if (!window_ || !window_->isVisible())
            return;
        const QRect outer = outerOnRoot(connection_, native_);
        if (outer.isValid()) {
            const qreal ratio = window_->devicePixelRatioF();
            framed_(QRectF(QPointF(outer.topLeft()) / ratio, QSizeF(outer.size()) / ratio));
        }
    }

    QPointer<QWidget> window_;
    xcb_atom_t extents_;
    std::function<void(const QRectF &)> framed_;
    QTimer settle_;
    QElapsedTimer mapped_;
};

} // namespace

QMarginsF expectedFrameMargins(QWidget *window)
{
    const QMarginsF known = qtFrameMargins(window);
    if (!known.isNull())
        return known;
    if (xcb_connection_t *connection = x11::connection())
        return askWindowManager(connection, nativeWindow(window), window->devicePixelRatioF()).value_or(known);
    return known;
}

void watchFrame(QWidget *window, std::function<void(const QRectF &outer)> framed)
{
    if (xcb_connection_t *connection = x11::connection())
        new FrameWatch(window, connection, std::move(framed));
}

void moveBy(QWidget *window, QPointF offset)
{
    xcb_connection_t *connection = x11::connection();
    if (!connection)
        return;
    const xcb_window_t native = nativeWindow(window);
    const ReplyPtr<xcb_translate_coordinates_reply_t> corner(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, native, rootOf(connection, native), 0, 0), nullptr),
        &std::free);
    if (!corner)
        return;
    const qreal ratio = window->devicePixelRatioF();
    // The client's own position on the root: every window manager obeys a
    // move of a mapped window so, also i3, which does not at the map.
    const std::uint32_t position[] = {
        static_cast<std::uint32_t>(corner->dst_x + static_cast<int>(std::lround(offset.x() * ratio))),
        static_cast<std::uint32_t>(corner->dst_y + static_cast<int>(std::lround(offset.y() * ratio)))};
    xcb_configure_window(connection, native, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    xcb_flush(connection);
}

} // namespace mivosk::platform
