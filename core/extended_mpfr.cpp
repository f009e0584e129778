// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The extended type computed by MPFR: 64-bit precision, round to nearest
// with ties to even, and the x87 exponent range with subnormals emulated by
// mpfr_subnormalize after each rounding, so that every result has the bits
// the x87 would give.
#include "extended.h"

#include <mpfr.h>

#include <bit>

namespace mivosk {

namespace {

constexpr mpfr_prec_t Precision = 64;
// MPFR writes a value as 0.f * 2^e with 1/2 <= 0.f < 1. The least x87
// subnormal, 2^-16445, has e = -16444; the largest finite value, just
// below 2^16384, has e = 16384.
constexpr mpfr_exp_t LeastExponent = -16444;
constexpr mpfr_exp_t GreatestExponent = 16384;
// e of the least normal value 2^-16382; below it the x87 stores exponent 0.
constexpr mpfr_exp_t LeastNormalExponent = -16381;
constexpr int ExponentBias = 16382; // x87 biased exponent = e + 16382 for normal values

constexpr std::uint16_t SignBit = 0x8000;
constexpr std::uint16_t ExponentMask = 0x7FFF;
constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
constexpr X87Bits QuietNaN{ExponentMask, IntegerBit | (IntegerBit >> 1)};

static_assert(GMP_NAIL_BITS == 0 && Precision % GMP_NUMB_BITS == 0);
constexpr int LimbCount = Precision / GMP_NUMB_BITS;

// MPFR's exponent range belongs to the thread; each operation sets the x87
// range and leaves the caller's as it was.
class X87Range {
public:
    X87Range()
        : emin_(mpfr_get_emin()),
          emax_(mpfr_get_emax())
    {
        mpfr_set_emin(LeastExponent);
        mpfr_set_emax(GreatestExponent);
    }
    ~X87Range()
    {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    X87Range(const X87Range &) = delete;
    X87Range &operator=(const X87Range &) = delete;

private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
};

// An MPFR number whose significand lives here, so nothing is allocated.
class Number {
public:
    Number() { mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, Precision, limbs_); }

    explicit Number(X87Bits bits)
    {
        const bool negative = (bits.signExponent & SignBit) != 0;
        const int biased = bits.signExponent & ExponentMask;
        const int sign = negative ? -1 : 1;
        if (biased == ExponentMask) {
            const bool infinite = bits.significand == IntegerBit;
            mpfr_custom_init_set(value_, sign * (infinite ? MPFR_INF_KIND : MPFR_NAN_KIND), 0, Precision, limbs_);
            return;
        }
        if (bits.significand == 0) {
            mpfr_custom_init_set(value_, sign * MPFR_ZERO_KIND, 0, Precision, limbs_);
            return;
        }
        // A subnormal keeps exponent 0 and a significand below the integer
        // bit; MPFR wants it shifted up with the exponent lowered to match.
        const int shift = std::countl_zero(bits.significand);
        if (biased != 0 && shift != 0) {
            // An unnormal encoding, which the x87 treats as invalid.
            mpfr_custom_init_set(value_, MPFR_NAN_KIND, 0, Precision, limbs_);
            return;
        }
        const std::uint64_t significand = bits.significand << shift;
        for (int i = 0; i < LimbCount; ++i)
            limbs_[i] = static_cast<mp_limb_t>(significand >> (GMP_NUMB_BITS * i));
        const mpfr_exp_t exponent = (biased == 0 ? 1 : biased) - ExponentBias - shift;
        mpfr_custom_init_set(value_, sign * MPFR_REGULAR_KIND, exponent, Precision, limbs_);
    }

    Number(const Number &) = delete;
    Number &operator=(const Number &) = delete;

    mpfr_ptr get() { return value_; }

    // Rounds the exact result whose rounding to 64 bits gave `ternary` again
    // to the precision a subnormal has, as the x87 rounds it once.
    void subnormalize(int ternary) { mpfr_subnormalize(value_, ternary, MPFR_RNDN); }

    X87Bits bits() const
    {
        const std::uint16_t sign = mpfr_signbit(value_) ? SignBit : std::uint16_t{0};
        if (mpfr_nan_p(value_))
            return QuietNaN;
        if (mpfr_inf_p(value_))
            return {static_cast<std::uint16_t>(sign | ExponentMask), IntegerBit};
        if (mpfr_zero_p(value_))
            return {sign, 0};
        const auto *limbs = static_cast<const mp_limb_t *>(mpfr_custom_get_significand(value_));
        std::uint64_t significand = 0;
        for (int i = 0; i < LimbCount; ++i)
            significand |= static_cast<std::uint64_t>(limbs[i]) << (GMP_NUMB_BITS * i);
        const mpfr_exp_t exponent = mpfr_get_exp(value_);
        if (exponent < LeastNormalExponent)
            return {sign, significand >> (LeastNormalExponent - exponent)};
        return {static_cast<std::uint16_t>(sign | (exponent + ExponentBias)), significand};
    }

private:
    mp_limb_t limbs_[LimbCount];
    mpfr_t value_;
};

using BinaryOperation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

X87Bits apply(BinaryOperation operation, X87Bits a, X87Bits b)
{
    const X87Range range;
    Number x(a);
    Number y(b);
    Number result;
    result.subnormalize(operation(result.get(), x.get(), y.get(), MPFR_RNDN));
    return result.bits();
}

} // namespace

Extended::Extended(float value)
{
    const X87Range range;
    Number result;
    mpfr_set_flt(result.get(), value, MPFR_RNDN); // exact
    bits_ = result.bits();
}

Extended Extended::fromSigned(std::int64_t value)
{
    const X87Range range;
    Number result;
    mpfr_set_sj(result.get(), value, MPFR_RNDN); // exact: 64 bits hold any
    return fromX87Bits(result.bits());
}

Extended Extended::fromUnsigned(std::uint64_t value)
{
    const X87Range range;
    Number result;
    mpfr_set_uj(result.get(), value, MPFR_RNDN);
    return fromX87Bits(result.bits());
}

Extended operator*(Extended a, Extended b) { return fromX87Bits(apply(mpfr_mul, a.bits_, b.bits_)); }
Extended operator/(Extended a, Extended b) { return fromX87Bits(apply(mpfr_div, a.bits_, b.bits_)); }
Extended operator-(Extended a, Extended b) { return fromX87Bits(apply(mpfr_sub, a.bits_, b.bits_)); }

bool operator==(Extended a, Extended b)
{
    const X87Range range;
    Number x(a.bits_);
    Number y(b.bits_);
    return mpfr_equal_p(x.get(), y.get()) != 0;
}

bool operator<(Extended a, Extended b)
{
    const X87Range range;
    Number x(a.bits_);
    Number y(b.bits_);
    return mpfr_less_p(x.get(), y.get()) != 0;
}

bool isNan(Extended value)
{
    const X87Bits bits = x87Bits(value);
    return (bits.signExponent & ExponentMask) == ExponentMask && bits.significand != IntegerBit;
}

bool isInf(Extended value)
{
    const X87Bits bits = x87Bits(value);
    return (bits.signExponent & ExponentMask) == ExponentMask && bits.significand == IntegerBit;
}

Extended magnitude(Extended value)
{
    X87Bits bits = x87Bits(value);
    bits.signExponent &= ExponentMask;
    return fromX87Bits(bits);
}

float roundToSingle(Extended value)
{
    const X87Range range;
    Number x(x87Bits(value));
    return mpfr_get_flt(x.get(), MPFR_RNDN);
}

Extended nearestToDecimal(const std::string &text)
{
    const X87Range range;
    Number result;
    result.subnormalize(mpfr_strtofr(result.get(), text.c_str(), nullptr, 10, MPFR_RNDN));
    return fromX87Bits(result.bits());
}

} // namespace mivosk
