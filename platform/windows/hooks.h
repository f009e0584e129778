// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The Windows half's application hooks, each in the file of its concern;
// installApplicationHooks (hooks.cpp) installs them all once the application
// object exists.
#pragma once

namespace mivosk::platform {

// Passes changes of the user's regional settings on to the windows.
void watchRegionalSettings();

// Marks, for the installer and the uninstaller, that Mivosk runs, until the
// process ends.
void markRunning();

} // namespace mivosk::platform
