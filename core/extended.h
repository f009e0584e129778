// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The extended type: every quantity between two single roundings (converted
// texts, the decimal constants, the products of the formulas) is held in the
// 80-bit x87 format, 64-bit significand and 15-bit exponent, rounding to
// nearest with ties to even and underflowing gradually. Values come from
// texts, singles and integers only, never from a double, and each operation
// is rounded once. One of two implementations is built: extended_x87.h wraps
// the compiler's long double where that is the format; extended_mpfr.h holds
// the 80 bits and has GNU MPFR compute each operation inside the core, no
// header showing MPFR. Both offer the same operators, and the same inputs
// give the same bits.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace mivosk {

// An extended value as the x87 stores it: the sign and the exponent biased by
// 16383 in 16 bits, and the significand with its explicit integer bit.
struct X87Bits {
    std::uint16_t signExponent;
    std::uint64_t significand;

    friend bool operator==(const X87Bits &, const X87Bits &) = default;
};

// The integers an extended value holds exactly, whatever their value.
template <class T>
concept ExactInteger = std::is_integral_v<T> && sizeof(T) <= sizeof(std::uint64_t);

// Constructible from float and from an ExactInteger, default +0, trivially
// copyable. Operators: binary *, / and -, unary -, ==, != (from ==), < and
// >=, with Extended, float or integer operands.
class Extended;

// The extended value nearest to a decimal literal (digits, an optional point
// and an optional exponent), rounded once.
Extended operator""_ext(const char *literal);

bool isNan(Extended value);
bool isInf(Extended value);
Extended magnitude(Extended value);
// To single precision, nearest with ties to even; no range check.
float roundToSingle(Extended value);

// The extended value nearest to `text`: decimal digits, 'e', an optional '-'
// and exponent digits, without blanks or a point, so that no locale reads it
// differently.
Extended nearestToDecimal(const std::string &text);

X87Bits x87Bits(Extended value);
Extended fromX87Bits(X87Bits bits);

} // namespace mivosk

// The build option MIVOSK_SOFT_EXTENDED chooses the implementation; CMake sets
// it by itself where long double is not the x87 format.
#ifdef MIVOSK_SOFT_EXTENDED
#include "extended_mpfr.h"
#else
#include "extended_x87.h"
#endif
