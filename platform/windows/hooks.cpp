// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The hooks that need the application object, and the mark that the program
// runs: a named mutex, which the installer and the uninstaller look for
// before they touch a file (packaging/windows/mivosk.nsi), since Windows
// keeps a running program's files from being replaced or removed.
#include "hooks.h"
#include "platform.h"

#include <windows.h>

namespace mivosk::platform {

void markRunning()
{
    // The name (MIVOSK_RUNNING_MUTEX, set in CMakeLists.txt) never changes
    // with the version, as the installer of a later version must find it. It
    // lives in the session's namespace (Local\): there every user may create
    // it, and no other user's program can take the name first. A copy that
    // runs in another session is not seen, but it keeps its files locked,
    // and the installer fails on them loudly.
    // The handle stays open until the process ends, which closes it: the
    // mutex exists exactly as long as some copy of the program runs.
    CreateMutexW(nullptr, FALSE, MIVOSK_RUNNING_MUTEX);
}

void installApplicationHooks()
{
    watchRegionalSettings();
    markRunning();
}

} // namespace mivosk::platform
