// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The text of files and standard streams where platforms differ, for the
// parts list on the command line, which runs without Qt's GUI and without a
// display: the GB18030 code page that Excel saves CSV in on a Chinese
// Windows, standard input read as bytes, and standard output and error
// written so that a terminal or console shows the UTF-8 text as text. The
// portable list code hands bytes in and UTF-8 out; x11/ and windows/ each
// have one half of this, without Qt.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mivosk::platform {

// GB18030 bytes, which cover GBK and code page 936, as UTF-8; nothing when
// they are no complete GB18030 text. Where the system knows no GB18030
// (Wine 8), GBK only: its four-byte sequences are then no text.
std::optional<std::string> gb18030ToUtf8(std::string_view bytes);

enum class StandardStream { Output, Error };

// Whether the stream is a terminal (a console on Windows) rather than a
// file or a pipe.
bool isTerminal(StandardStream stream);

// Writes UTF-8 text: as it is to a file or pipe, as text to a console.
// False when the write failed.
bool writeText(StandardStream stream, std::string_view utf8);

// Reads standard input's bytes as they are, with no line endings changed;
// returns how many were read, 0 at its end, and -1 on an error.
std::ptrdiff_t readStandardInput(char *buffer, std::size_t size);

} // namespace mivosk::platform
