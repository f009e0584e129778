// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// `mivosk --weigh FILE`: the parts list weighed on the command line, with no
// application object and no display. The file (or standard input) is read
// in pieces into the list code, which writes the weighed list to standard
// output and each cell to blame to standard error; numbers in tab-separated
// lists use the locale's decimal separator, as the window does.
#pragma once

#include "commandline.h"

namespace mivosk {

// The exit status: 0 when every row was weighed, 1 when some were not, 2
// when the file cannot be read as a list.
int weighFromCommandLine(const QString &file, ListForm form);

} // namespace mivosk
