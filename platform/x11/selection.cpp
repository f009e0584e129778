// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// A paste's or a drop's text taken from an X selection without waiting for
// its owner.
// Qt's clipboard asks the owner and then waits, up to 5 s for each of the
// forms it tries, with painting, keys and accessibility stopped; and it
// fetches all the owner has before anyone can look at its size. Here the
// request goes out on Qt's connection from a window of its own, and the
// answer comes back through Qt's event loop (a native event filter): the
// owner's SelectionNotify, then the property, read from the server in one
// piece or, for the incremental protocol (INCR), piece by piece as the owner
// sends them. Nothing is read beyond the limit: a size announced or reached
// past it ends the transfer.
#include "platform.h"
#include "xcb.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QTimer>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>

namespace mivosk::platform {

namespace {

using namespace x11;

template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// A drop's data is the XDND selection, which the source owns until it is
// told the drop is finished; Qt tells it once the drop event has returned,
// after the request made here has gone out.
const char *selectionName(Selection selection)
{
    switch (selection) {
    case Selection::Clipboard:
        return "CLIPBOARD";
    case Selection::Primary:
        return "PRIMARY";
    case Selection::Drop:
        return "XdndSelection";
    }
    return "CLIPBOARD";
}

class Transfer : public QObject, public QAbstractNativeEventFilter {
public:
    Transfer(xcb_connection_t *connection, Selection selection, qsizetype maxBytes, int timeoutMs, QObject *context,
             std::function<void(const Received &)> done)
        : QObject(context),
          connection_(connection),
          maxBytes_(maxBytes),
          done_(std::move(done)),
          selection_(atom(connection, selectionName(selection))),
          property_(atom(connection, "_MIVOSK_PASTE")),
          incr_(atom(connection, "INCR")),
          targets_{atom(connection, "UTF8_STRING"), XCB_ATOM_STRING},
          window_(xcb_generate_id(connection))
    {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        QCoreApplication::instance()->installNativeEventFilter(this);
        QTimer::singleShot(timeoutMs, this, [this] { finish({Received::Outcome::NoAnswer, {}}); });
        ask();
    }

    ~Transfer() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        xcb_destroy_window(connection_, window_);
        xcb_flush(connection_);
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t" || finished_)
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        switch (event->response_type & 0x7f) {
        case XCB_SELECTION_NOTIFY: {
            const auto *notify = reinterpret_cast<const xcb_selection_notify_event_t *>(event);
            if (notify->requestor != window_ || notify->selection != selection_)
                return false;
            // An owner that has no text in one form may have it in the next.
            if (notify->property != XCB_ATOM_NONE)
                readWhole();
            else if (++target_ < targets_.size())
                ask();
            else
                finish({Received::Outcome::NoText, {}});
            return true;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (notify->window != window_ || notify->atom != property_)
                return false;
            if (incremental_ && notify->state == XCB_PROPERTY_NEW_VALUE)
                readPiece();
            return true;
        }
        default:
            return false;
        }
    }

private:
    void ask()
    {
        xcb_convert_selection(connection_, window_, selection_, targets_[target_], property_, XCB_CURRENT_TIME);
        xcb_flush(connection_);
    }

    // The property's type and size in bytes, and up to `bytes` of its bytes;
    // with `remove`, the property is deleted once all of it is read, which
    // tells an incremental owner to send the next piece.
    ReplyPtr<xcb_get_property_reply_t> property(qsizetype bytes, bool remove)
    {
        const auto words = static_cast<std::uint32_t>((bytes + 3) / 4);
        return {xcb_get_property_reply(
                    connection_,
                    xcb_get_property(connection_, remove, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, words),
                    nullptr),
                &std::free};
    }

    static qsizetype size(const xcb_get_property_reply_t *reply)
    {
        return xcb_get_property_value_length(reply) + static_cast<qsizetype>(reply->bytes_after);
    }

    void readWhole()
    {
        const auto head = property(0, false);
        if (!head)
            return finish({Received::Outcome::NoText, {}});
        if (head->type == incr_) {
            // The owner announces at least this many bytes, then sends pieces
            // once the property is deleted.
            const auto announced = property(4, false);
            const bool fits = announced && xcb_get_property_value_length(announced.get()) == 4 &&
                              *static_cast<const std::uint32_t *>(xcb_get_property_value(announced.get())) <=
                                  static_cast<std::uint64_t>(maxBytes_);
            if (!fits)
                return finish({Received::Outcome::TooLarge, {}});
            incremental_ = true;
            xcb_delete_property(connection_, window_, property_);
            xcb_flush(connection_);
            return;
        }
        if (size(head.get()) > maxBytes_) {
            xcb_delete_property(connection_, window_, property_);
            return finish({Received::Outcome::TooLarge, {}});
        }
        append(size(head.get()));
        finish({Received::Outcome::Text, text()});
    }

    void readPiece()
    {
        const auto head = property(0, false);
        if (!head)
            return finish({Received::Outcome::NoText, {}});
        const qsizetype piece = size(head.get());
        if (piece == 0) {
            xcb_delete_property(connection_, window_, property_);
            return finish({Received::Outcome::Text, text()});
        }
        if (bytes_.size() + piece > maxBytes_)
            return finish({Received::Outcome::TooLarge, {}});
        append(piece);
        xcb_flush(connection_);
    }

    void append(qsizetype bytes)
    {
        if (bytes == 0)
            return;
        const auto reply = property(bytes, true);
        if (reply)
            bytes_.append(static_cast<const char *>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    }

    // UTF8_STRING is UTF-8, STRING Latin-1; bytes that are no UTF-8 become
    // U+FFFD, which the fields refuse.
    QString text() const { return target_ == 0 ? QString::fromUtf8(bytes_) : QString::fromLatin1(bytes_); }

    void finish(const Received &received)
    {
        if (finished_)
            return;
        finished_ = true;
        done_(received);
        deleteLater();
    }

    xcb_connection_t *const connection_;
    const qsizetype maxBytes_;
    const std::function<void(const Received &)> done_;
    const xcb_atom_t selection_;
    const xcb_atom_t property_;
    const xcb_atom_t incr_;
    const std::array<xcb_atom_t, 2> targets_;
    const xcb_window_t window_;
    std::size_t target_ = 0;
    bool incremental_ = false;
    bool finished_ = false;
    QByteArray bytes_;
};

} // namespace

bool receiveText(Selection selection, qsizetype maxBytes, int timeoutMs, QObject *context,
                 std::function<void(const Received &)> done)
{
    xcb_connection_t *x = connection();
    if (!x)
        return false;
    new Transfer(x, selection, maxBytes, timeoutMs, context, std::move(done));
    return true;
}

} // namespace mivosk::platform
