// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// Number texts: field text -> Extended value (TextToNumber) and single
// weight -> the three-decimal text shown in the result field (FormatWeight).
// Both are independent of the C locale; the decimal separator of input is
// passed in by the caller, output always uses '.'.
#pragma once

#include "extended.h"

#include <string>
#include <string_view>

namespace mivosk {

inline constexpr std::string_view DefaultDecimalSeparator = ".";

// Converts a field's text to the nearest extended value, or throws
// ConversionError. `separator` is one character (UTF-8); empty means '.'.
// The text is, in this order and with nothing else:
//   blanks    any number of ' ' (U+0020 only: a tab or U+00A0 is none)
//   sign      optional '+' or '-'
//   mantissa  ASCII digits, optionally followed by the separator and more
//             digits; with the separator both runs may be empty, without it
//             there must be a digit (".", ".e5" are 0; "", "-", "e5" fail)
//   exponent  optional 'e' or 'E', an optional '+' or '-', and digits,
//             none needed ("1e-" is 1). A digit is taken only while the
//             value read so far, without its sign, is below 500, so
//             "1e4990" reads 4990, and in "1e5000" the last '0' is left
//             over and fails the text
//   blanks    any number of ' '
// The mantissa's digits times 10^(exponent - number of fraction digits) are
// rounded once; below the extended range the value underflows gradually to
// zero. One that rounds to infinity, at or above the midpoint between the
// largest finite extended value and 2^16384, fails. The sign applies last:
// "-0" is a negative zero.
Extended TextToNumber(std::string_view text, std::string_view separator = DefaultDecimalSeparator);

// Fixed-point text with exactly three decimals: optional '-', digits, '.',
// three digits. Exact ties go to the even digit; at most 19 significant
// digits are taken from the value, later positions print as '0'.
// Throws CalculationError for a value that is not finite.
std::string FormatWeight(float weight);

} // namespace mivosk
