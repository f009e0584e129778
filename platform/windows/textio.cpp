// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "textio.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string>

namespace mivosk::platform {

namespace {

constexpr UINT Gb18030CodePage = 54936;
// GBK, the ANSI code page of a Chinese Windows, which GB18030 extends with
// its four-byte sequences.
constexpr UINT GbkCodePage = 936;

// UTF-16 as UTF-8; both come from Windows' own conversions.
std::string utf8Of(const std::wstring &wide)
{
    if (wide.empty())
        return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size, nullptr, nullptr);
    return text;
}

std::optional<std::wstring> wideOf(UINT codePage, std::string_view bytes)
{
    if (bytes.empty())
        return std::wstring();
    if (bytes.size() > INT_MAX)
        return std::nullopt;
    const int length = static_cast<int>(bytes.size());
    const int size = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
    if (size <= 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), length, wide.data(), size);
    return wide;
}

HANDLE handleOf(StandardStream stream)
{
    return GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

bool isConsole(HANDLE handle)
{
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

} // namespace

std::optional<std::string> gb18030ToUtf8(std::string_view bytes)
{
    // Windows has GB18030 since XP; a system without it (Wine 8) still reads
    // GBK, which is what Excel saves there.
    static const UINT codePage = IsValidCodePage(Gb18030CodePage) ? Gb18030CodePage : GbkCodePage;
    const auto wide = wideOf(codePage, bytes);
    if (!wide)
        return std::nullopt;
    return utf8Of(*wide);
}

bool isTerminal(StandardStream stream) { return isConsole(handleOf(stream)); }

bool writeText(StandardStream stream, std::string_view utf8)
{
    const HANDLE handle = handleOf(stream);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return false;
    // A console shows UTF-16 whatever its code page; files and pipes get
    // the UTF-8 bytes.
    if (isConsole(handle)) {
        const auto wide = wideOf(CP_UTF8, utf8);
        if (!wide)
            return false;
        std::wstring_view rest = *wide;
        while (!rest.empty()) {
            DWORD written = 0;
            std::size_t chunk = std::min<std::size_t>(rest.size(), 16384);
            // A pair of surrogates goes to the console in one piece.
            if (chunk < rest.size() && IS_HIGH_SURROGATE(rest[chunk - 1]))
                --chunk;
            if (!WriteConsoleW(handle, rest.data(), static_cast<DWORD>(chunk), &written, nullptr) || written == 0)
                return false;
            rest.remove_prefix(written);
        }
        return true;
    }
    while (!utf8.empty()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(utf8.size(), 1 << 20));
        if (!WriteFile(handle, utf8.data(), chunk, &written, nullptr) || written == 0)
            return false;
        utf8.remove_prefix(written);
    }
    return true;
}

std::ptrdiff_t readStandardInput(char *buffer, std::size_t size)
{
    const HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
    DWORD got = 0;
    if (ReadFile(handle, buffer, static_cast<DWORD>(std::min<std::size_t>(size, 1 << 20)), &got, nullptr))
        return got;
    // A pipe whose writer has finished ends the input.
    return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
}

} // namespace mivosk::platform
