// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The window's two Chinese faces, known by their Chinese names, which font
// substitution maps to installed Kai and Hei faces. chineseFont resolves a
// name to its first installed substitute itself (Qt's lookup of an unknown
// family costs a fontconfig query per script at start-up); a character that
// face lacks, such as the Arabic decimal separator, is drawn from another
// installed face that has it. With no substitute installed it asks for the
// Chinese name, so any installed CJK face fills in, and says once which
// fonts to install. On Windows, subsets of the two faces the Linux package
// depends on are bundled beside the program and added for a kind that has no
// listed face installed.
#pragma once

#include <QFont>

enum class ChineseFace {
    Kai, // "楷体_GB2312"
    Hei, // "黑体"
};

// Adds the bundled faces where needed (Windows), maps the Chinese names to
// installed faces, and warns when neither has one; call once the application
// exists.
void installFontSubstitutes();

// The face at a character height in pixels, unhinted like the design.
QFont chineseFont(ChineseFace face, int pixelHeight);
