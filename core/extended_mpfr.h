// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The extended type computed by GNU MPFR, for CPUs whose long double is not
// the x87 format or when MIVOSK_SOFT_EXTENDED forces it: the value holds the
// 80 bits, and extended_mpfr.cpp carries out each operation and writes the
// result back as the x87 would store it. Included by extended.h only.
#pragma once

#include <type_traits>

namespace mivosk {

class Extended {
public:
    constexpr Extended() = default; // +0
    Extended(float value);
    // A double has already been rounded once; every extended value comes from
    // a text, a single or an integer.
    Extended(double) = delete;
    Extended(long double) = delete;
    template <ExactInteger Integer>
    Extended(Integer value)
        : Extended(std::is_signed_v<Integer> ? fromSigned(static_cast<std::int64_t>(value))
                                             : fromUnsigned(static_cast<std::uint64_t>(value)))
    {
    }

    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator-(Extended a)
    {
        a.bits_.signExponent ^= SignBit;
        return a;
    }

    friend bool operator==(Extended a, Extended b);
    friend bool operator<(Extended a, Extended b);
    friend bool operator>=(Extended a, Extended b) { return b < a || a == b; }

    friend X87Bits x87Bits(Extended value) { return value.bits_; }
    friend Extended fromX87Bits(X87Bits bits)
    {
        Extended value;
        value.bits_ = bits;
        return value;
    }

private:
    static constexpr std::uint16_t SignBit = 0x8000;

    static Extended fromSigned(std::int64_t value);
    static Extended fromUnsigned(std::uint64_t value);

    X87Bits bits_{0, 0};
};

} // namespace mivosk
