// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "extended.h"

#include <cstdlib>

namespace mivosk {

// A literal is digits with an optional point and exponent. A conversion
// could read the point by the C locale, so it moves into the exponent instead.
Extended operator""_ext(const char *literal)
{
    std::string digits;
    long scale = 0;
    bool inFraction = false;
    const char *c = literal;
    for (; *c != '\0' && *c != 'e' && *c != 'E'; ++c) {
        if (*c == '.') {
            inFraction = true;
            continue;
        }
        digits += *c;
        if (inFraction)
            --scale;
    }
    if (*c != '\0')
        scale += std::strtol(c + 1, nullptr, 10);
    return nearestToDecimal(digits + 'e' + std::to_string(scale));
}

} // namespace mivosk
