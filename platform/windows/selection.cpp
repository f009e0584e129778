// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// Windows hands a program the clipboard's data only through its owner, and
// waits for it: a text the owner renders late (delayed rendering) is a
// message to the owner that GetClipboardData, and OLE's GetData, wait for.
// There is no way that does not wait, so Qt's clipboard is the one asked.
#include "platform.h"

namespace mivosk::platform {

bool receiveText(Selection, qsizetype, int, QObject *, std::function<void(const Received &)>) { return false; }

} // namespace mivosk::platform
