// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The process on Windows. A window program there starts without standard
// streams, and the system's handles are never given the C runtime's stream
// numbers, so no connection can land on one. Windows has no limit of a
// process's address space like ulimit -v, and its heap reserves no address
// space for each thread. The command line is the system's own, in UTF-16.
#include "platform.h"

#include <windows.h>

#include <shellapi.h>

namespace mivosk::platform {

void reopenClosedStandardStreams() {}

std::uint64_t addressSpaceLimit() { return 0; }

void shareOneAllocationPool() {}

QStringList commandLineArguments(int, char **)
{
    QStringList arguments;
    int count = 0;
    if (LPWSTR *words = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments.append(QString::fromWCharArray(words[i]));
        LocalFree(words);
    }
    return arguments;
}

} // namespace mivosk::platform
