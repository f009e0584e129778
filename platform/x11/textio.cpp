// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "textio.h"

#include <cerrno>
#include <cstddef>
#include <iconv.h>
#include <unistd.h>

namespace mivosk::platform {

// Converts all of the input or returns nothing: an invalid or cut-off sequence fails the whole
// call, and empty input gives an empty string.
std::optional<std::string> gb18030ToUtf8(std::string_view bytes)
{
    const iconv_t converter = iconv_open("UTF-8", "GB18030");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // No GB18030 character takes more than four bytes as UTF-8.
    std::string text(bytes.size() * 2 + 4, '\0');
    char *in = const_cast<char *>(bytes.data());
    std::size_t inLeft = bytes.size();
    char *out = text.data();
    std::size_t outLeft = text.size();
    // The second call, with no input, writes out whatever the converter still holds back; it runs
    // only if the first succeeded.
    const bool complete = iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1) &&
                          iconv(converter, nullptr, nullptr, &out, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(converter);
    if (!complete || inLeft != 0)
        return std::nullopt;
    // Cuts off the unused room: a two-byte character gets 8 bytes, and if it fills 3, outLeft is 5
    // and 3 remain.
    text.resize(text.size() - outLeft);
    return text;
}

namespace {

int descriptorOf(StandardStream stream) { return stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO; }

} // namespace

bool isTerminal(StandardStream stream) { return isatty(descriptorOf(stream)) == 1; }

// On false, part of the text may already be written.
bool writeText(StandardStream stream, std::string_view utf8)
{
    while (!utf8.empty()) {
        const ssize_t written = write(descriptorOf(stream), utf8.data(), utf8.size());
        if (written < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, or the loop could spin without progress.
        if (written <= 0)
            return false;
        utf8.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes one successful read, so it may return fewer than size bytes; 0 is end of input, -1 an
// error in errno.
std::ptrdiff_t readStandardInput(char *buffer, std::size_t size)
{
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, buffer, size);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

} // namespace mivosk::platform
