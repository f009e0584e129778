// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The extended type where long double is the x87 format: a long double in a
// class that lets through only the operations extended.h names, so that code
// which builds here builds on the MPFR path too; for the same reason only
// the default value is a constant expression. Every operation is the
// compiler's own long double operation, inline. Included by extended.h only.
#pragma once

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace mivosk {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384 &&
                  std::numeric_limits<long double>::min_exponent == -16381 &&
                  std::numeric_limits<long double>::has_denorm == std::denorm_present &&
                  std::numeric_limits<long double>::is_iec559,
              "long double is not the x87 extended format here: build with MIVOSK_SOFT_EXTENDED");

class Extended {
public:
    constexpr Extended() = default; // +0
    Extended(float value)
        : value_(value)
    {
    }
    // A double has already been rounded once; every extended value comes from
    // a text, a single or an integer.
    Extended(double) = delete;
    Extended(long double) = delete;
    template <ExactInteger Integer>
    Extended(Integer value)
        : value_(static_cast<long double>(value))
    {
    }

    friend Extended operator*(Extended a, Extended b) { return holding(a.value_ * b.value_); }
    friend Extended operator/(Extended a, Extended b) { return holding(a.value_ / b.value_); }
    friend Extended operator-(Extended a, Extended b) { return holding(a.value_ - b.value_); }
    friend Extended operator-(Extended a) { return holding(-a.value_); }

    friend bool operator==(Extended a, Extended b) { return a.value_ == b.value_; }
    friend bool operator<(Extended a, Extended b) { return a.value_ < b.value_; }
    friend bool operator>=(Extended a, Extended b) { return a.value_ >= b.value_; }

    friend bool isNan(Extended value) { return std::isnan(value.value_); }
    friend bool isInf(Extended value) { return std::isinf(value.value_); }
    friend Extended magnitude(Extended value) { return holding(std::fabs(value.value_)); }
    friend float roundToSingle(Extended value) { return static_cast<float>(value.value_); }

    // The C library's conversion is correctly rounded.
    friend Extended nearestToDecimal(const std::string &text) { return holding(std::strtold(text.c_str(), nullptr)); }

    friend X87Bits x87Bits(Extended value)
    {
        X87Bits bits;
        std::memcpy(&bits.significand, &value.value_, sizeof bits.significand);
        std::memcpy(&bits.signExponent,
                    reinterpret_cast<const unsigned char *>(&value.value_) + sizeof bits.significand,
                    sizeof bits.signExponent);
        return bits;
    }

    friend Extended fromX87Bits(X87Bits bits)
    {
        Extended value;
        std::memcpy(&value.value_, &bits.significand, sizeof bits.significand);
        std::memcpy(reinterpret_cast<unsigned char *>(&value.value_) + sizeof bits.significand, &bits.signExponent,
                    sizeof bits.signExponent);
        return value;
    }

private:
    static Extended holding(long double value)
    {
        Extended result;
        result.value_ = value;
        return result;
    }

    long double value_ = 0;
};

} // namespace mivosk
