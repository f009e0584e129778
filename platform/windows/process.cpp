// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The process on Windows. A window program there starts without standard
// streams, and the system's handles are never given the C runtime's stream
// numbers, so no connection can land on one. Windows has no limit of a
// process's address space like ulimit -v, and its heap reserves no address
// space for each thread.
#include "platform.h"

namespace mivosk::platform {

void reopenClosedStandardStreams() {}

std::uint64_t addressSpaceLimit() { return 0; }

void shareOneAllocationPool() {}

} // namespace mivosk::platform
