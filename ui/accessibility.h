// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// How the window's own classes present themselves to screen readers, where
// Qt's default would mislead them: the main window is the one frame, the
// bevelled panel a pane and the divider a separator (Qt reports every QFrame
// as a frame, which AT-SPI clients take for a window of its own), and the
// kind list offers its entry as a value and as a read-only text, and the
// fields are texts read whole. Qt asks the factory installed here for each
// object it presents, by its class names. Announcements go the other way:
// the window hands a text to a never-shown notification, and the platform
// layer has the screen readers speak it.
#pragma once

class QLabel;
class QString;
class QWidget;

// Call once the application object exists.
void installAccessibleRoles();

// Tells screen readers that `caption` has a new text, so that none keeps
// reading its field under the old one.
void captionChanged(QLabel *caption);

// Has screen readers speak `text` at once, wherever the focus is in
// `window`, and nothing changes on the screen.
void announce(QWidget *window, const QString &text);
