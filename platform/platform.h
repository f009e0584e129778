// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The seam between the portable program and the desktop it runs on. The
// program has it mend its standard streams first thing and tells it of the
// address-space limit it runs under; the application asks it which windowing
// system to open, before the application object exists, and installs its
// hooks once it does; the fonts ask it for
// faces shipped beside the program; the window asks it for the frame that a
// window manager puts round a top-level window, and has it hand the screen
// readers what they are to speak unasked. Each desktop family has its
// own half, x11/ (Unix desktops: X11, and Wayland where no X server answers)
// and windows/, and CMake builds exactly one of them. Nothing else in the
// program includes a header of the operating or windowing system.
#pragma once

#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>

class QObject;
class QWidget;

namespace mivosk::platform {

// A platform plug-in or display that the user named, on the command line
// (-platform, -display) or in QT_QPA_PLATFORM; empty where nothing is named.
struct DisplayRequest {
    QString platform;
    QString display;
};

// Call first in main: a standard input, output or error that the program was
// started without (closed) is opened on the null device, so that no file or
// connection opened later (the X server's, D-Bus) takes its number and gets
// what is written to that stream.
void reopenClosedStandardStreams();

// The program's arguments as the user typed them, argv[0] first. On Unix
// they are argv in the locale's encoding; Windows hands argv over in its
// ANSI code page, which may lack the characters of a file name, so there
// they come from the command line itself.
QStringList commandLineArguments(int argc, char **argv);

// The address space the process may take, in bytes (ulimit -v), or 0 where
// it is not limited.
std::uint64_t addressSpaceLimit();

// Under an address-space limit: has every thread allocate from one shared
// pool, so that the threads of the libraries reserve no address space of
// their own for it (glibc: 64 MiB for each thread's arena), and what
// start-up needs stays the same on every machine. Call before any thread
// starts.
void shareOneAllocationPool();

enum class DisplayChoice {
    LeftToQt, // named by the user, or one windowing system only
    X11,
    Wayland,
    None, // nothing answers
};

// Decides before the application object exists, and sets QT_QPA_PLATFORM to
// the windowing system chosen. Where both an X server and a Wayland
// compositor answer (a Wayland session with Xwayland), X11 wins: Wayland lets
// no client place its window, so the window could not be centred.
DisplayChoice chooseDisplay(const DisplayRequest &request);

// What the one line about an unusable display names: the display variables
// of this desktop family, with their values ("DISPLAY=:0, WAYLAND_DISPLAY=unset").
std::string displayVariables();

// Hooks that need the application object: on Windows, changes of the regional
// settings reach the windows as locale changes. Call once it exists.
void installApplicationHooks();

// The file of a face that ships with the program for systems without it, or
// an empty text where the program uses the system's faces only.
QString bundledFontFile(const QString &family);

// What puts the window's faces in place when none is installed, as the end
// of the one line that says so ("install fonts-arphic-ukai and ...").
QString missingFacesAdvice();

// The frame that the window manager is going to put round `window`, in the
// window's logical pixels, which a scale factor can make fractional. Call
// with the native window created but not yet mapped, as in showEvent;
// without a window manager the margins are 0.
QMarginsF expectedFrameMargins(QWidget *window);

// Some window managers give the frame, or put the window elsewhere, only once
// it is mapped. For a second after the map, `framed` gets the outer rectangle
// (frame included, logical pixels) each time the window manager has finished
// a change to it, so that a placement can be put right at once. Never called
// where the frame is known before the map. Call before the first map.
void watchFrame(QWidget *window, std::function<void(const QRectF &outer)> framed);

// Moves a mapped top-level window by `offset` logical pixels, to the nearest
// device pixel.
void moveBy(QWidget *window, QPointF offset);

// Keeps a fixed-size top-level window at its size: it offers no resizing or
// maximising where the window manager reads such hints, and takes back a
// size or a maximised state that the window manager or another program
// imposes. Call before the first map.
void holdFixedSize(QWidget *window);

// The selections a paste takes its text from: the clipboard, on X11 the text
// selected last, which the middle button pastes, and what another program's
// drag, just dropped, carries.
enum class Selection { Clipboard, Primary, Drop };

// What a paste received: the text, or why none.
struct Received {
    enum class Outcome {
        Text,
        TooLarge, // more than was asked for, announced or sent
        NoText,   // the selection is empty or holds no text
        NoAnswer, // its owner did not deliver in time
    };
    Outcome outcome;
    QString text;
};

// Asks the program that owns `selection` for its text and returns at once:
// the event loop goes on meanwhile, and `done` gets what came, once, unless
// `context` is destroyed first. A size past `maxBytes`, announced or sent,
// ends the transfer before the rest is read; an owner that has not delivered
// all of it within `timeoutMs` is given up. Returns false where this desktop
// offers no such way (Windows, Wayland, no window system): Qt's clipboard,
// which waits for the owner, is then the one to ask.
bool receiveText(Selection selection, qsizetype maxBytes, int timeoutMs, QObject *context,
                 std::function<void(const Received &)> done);

// Has the screen readers of this desktop speak `notice`'s accessible name at
// once, wherever the focus is. `notice` is a child of the active window that
// presents itself as a notification and is never shown. On Unix desktops
// (AT-SPI) it becomes "showing", as a notification that pops up does; on
// Windows Qt raises a UI Automation notification with the name.
void announce(QWidget *notice);

} // namespace mivosk::platform
