# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# Fails when a source of a portable layer (core/, listfile/, ui/) reaches the operating
# or windowing system itself: an include of a system header (Windows, X11,
# Wayland, POSIX, Qt's platform headers), a conditional on a platform macro,
# or Qt's native interfaces. Those belong in platform/.
#   cmake -DSOURCES=a.cpp;b.h [-DSTAMP=file] -P CheckPortable.cmake
# Matched against the line in lower case, as Windows' names come in any case.
set(include_pattern "^[ \t]*#[ \t]*include[ \t]*[<\"]((windows|win(user|base|def|nt|gdi|reg|ver|error|sock2?)|shellapi|shlobj|shobjidl|objbase|combaseapi|commctrl|dwmapi|uxtheme|oleacc|uiautomation[a-z]*)\\.h|xcb/|x11/|wayland-|sys/|unistd\\.h|fcntl\\.h|dlfcn\\.h|pthread\\.h|(qt[a-z]*/)?qpa/|[a-z/]*private/)")
set(macro_pattern "^[ \t]*#[ \t]*(if|ifdef|ifndef|elif)[ \t(!].*(Q_OS_|Q_WS_|_WIN32|_WIN64|WIN32|__linux|__unix|__APPLE__|__MINGW|_MSC_VER|__CYGWIN__)")
set(native_pattern "QNativeInterface|nativeInterface<")

set(faults "")
foreach(source IN LISTS SOURCES)
    file(STRINGS "${source}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        string(TOLOWER "${line}" lower)
        if(lower MATCHES "${include_pattern}" OR line MATCHES "${macro_pattern}" OR line MATCHES "${native_pattern}")
            string(APPEND faults "\n  ${source}:${number}: ${line}")
        endif()
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "Platform code in a portable layer; it belongs in platform/:${faults}")
endif()
if(STAMP)
    file(TOUCH "${STAMP}")
endif()
