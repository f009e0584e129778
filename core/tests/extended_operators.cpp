// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The operations Extended offers, checked when this file is compiled: once
// against the core the tests link, and once against the MPFR core where the
// differential test builds one. An operator, conversion or constant
// expression that one path has and the other lacks breaks the build here,
// before code relying on it builds on one path only.
#include "extended.h"

#include <compare>
#include <cstdint>
#include <functional>
#include <ostream>
#include <type_traits>

namespace mivosk {
namespace {

using E = Extended;

template <class Result, class Operation, class... Operands>
constexpr bool gives = [] {
    if constexpr (std::is_invocable_v<Operation, Operands...>)
        return std::is_same_v<std::invoke_result_t<Operation, Operands...>, Result>;
    else
        return false;
}();

template <class Operation, class... Operands>
constexpr bool refuses = !std::is_invocable_v<Operation, Operands...>;

// A binary operation between two extended values, or one and a single or an
// integer on either side; never with a double or long double, which would
// bring a second rounding in.
template <class Result, class Operation>
constexpr bool takesExactOperands =
    gives<Result, Operation, E, E> &&gives<Result, Operation, E, float> &&gives<Result, Operation, float, E> &&
        gives<Result, Operation, E, int> &&gives<Result, Operation, int, E> &&gives<Result, Operation, E, std::uint64_t>
            &&gives<Result, Operation, std::int64_t, E> &&refuses<Operation, E, double> &&refuses<Operation, double, E>
                &&refuses<Operation, E, long double> &&refuses<Operation, long double, E>;

template <class Operation>
constexpr bool refusedWithAnyOperand = refuses<Operation, E, E> &&refuses<Operation, E &, E>
    &&refuses<Operation, E &, float> &&refuses<Operation, E &, int> &&refuses<Operation, int, E>;

constexpr auto unaryPlus = [](auto a) -> decltype(+a) { return +a; };
constexpr auto increment = [](auto &a) -> decltype(++a) { return ++a; };
constexpr auto decrement = [](auto &a) -> decltype(--a) { return --a; };
constexpr auto addTo = [](auto &a, auto b) -> decltype(a += b) { return a += b; };
constexpr auto subtractFrom = [](auto &a, auto b) -> decltype(a -= b) { return a -= b; };
constexpr auto multiplyBy = [](auto &a, auto b) -> decltype(a *= b) { return a *= b; };
constexpr auto divideBy = [](auto &a, auto b) -> decltype(a /= b) { return a /= b; };
constexpr auto print = [](std::ostream &out, auto a) -> decltype(out << a) { return out << a; };

// The operations the core computes with, each rounded once.
static_assert(takesExactOperands<E, std::multiplies<>>);
static_assert(takesExactOperands<E, std::divides<>>);
static_assert(takesExactOperands<E, std::minus<>>);
static_assert(gives<E, std::negate<>, E>);
static_assert(takesExactOperands<bool, std::equal_to<>>);
static_assert(takesExactOperands<bool, std::not_equal_to<>>); // rewritten from ==
static_assert(takesExactOperands<bool, std::less<>>);
static_assert(takesExactOperands<bool, std::greater_equal<>>);

// Everything else long double has stays out on both paths.
static_assert(refusedWithAnyOperand<std::plus<>>);
static_assert(refusedWithAnyOperand<std::modulus<>>);
static_assert(refusedWithAnyOperand<std::greater<>>);
static_assert(refusedWithAnyOperand<std::less_equal<>>);
static_assert(refusedWithAnyOperand<std::compare_three_way>);
static_assert(refusedWithAnyOperand<decltype(addTo)>);
static_assert(refusedWithAnyOperand<decltype(subtractFrom)>);
static_assert(refusedWithAnyOperand<decltype(multiplyBy)>);
static_assert(refusedWithAnyOperand<decltype(divideBy)>);
static_assert(refuses<decltype(unaryPlus), E>);
static_assert(refuses<decltype(increment), E &>);
static_assert(refuses<decltype(decrement), E &>);
static_assert(refuses<std::logical_not<>, E>);
static_assert(refuses<decltype(print), std::ostream &, E>);

// Built from singles and integers, implicitly and exactly; never from a
// double or long double, and never converted back but through the free
// functions.
template <class From>
constexpr bool buildsFrom = std::is_convertible_v<From, E> &&std::is_constructible_v<E, From>;
template <class From>
constexpr bool neverBuildsFrom = !std::is_convertible_v<From, E> && !std::is_constructible_v<E, From>;
template <class To>
constexpr bool neverBecomes = !std::is_convertible_v<E, To> && !std::is_constructible_v<To, E>;

static_assert(buildsFrom<float> && buildsFrom<bool> && buildsFrom<char> && buildsFrom<int> && buildsFrom<unsigned> &&
              buildsFrom<std::int64_t> && buildsFrom<std::uint64_t>);
static_assert(neverBuildsFrom<double> && neverBuildsFrom<long double>);
static_assert(neverBecomes<bool> && neverBecomes<float> && neverBecomes<double> && neverBecomes<long double> &&
              neverBecomes<std::int64_t>);
static_assert(std::is_nothrow_default_constructible_v<E> && std::is_trivially_copyable_v<E>);

// The literal takes floating and integer literals alike.
static_assert(std::is_same_v<decltype(0.5_ext), E> && std::is_same_v<decltype(5_ext), E>);

// One signature each: an overload on one path makes these ambiguous.
static_assert(std::is_same_v<decltype(&isNan), bool (*)(E)>);
static_assert(std::is_same_v<decltype(&isInf), bool (*)(E)>);
static_assert(std::is_same_v<decltype(&magnitude), E (*)(E)>);
static_assert(std::is_same_v<decltype(&roundToSingle), float (*)(E)>);
static_assert(std::is_same_v<decltype(&nearestToDecimal), E (*)(const std::string &)>);
static_assert(std::is_same_v<decltype(&x87Bits), X87Bits (*)(E)>);
static_assert(std::is_same_v<decltype(&fromX87Bits), E (*)(X87Bits)>);

// MPFR computes at run time only, so only the default value (+0) is a
// constant expression, on both paths.
template <auto compute>
concept constantExpression = requires
{
    typename std::bool_constant<(static_cast<void>(compute()), true)>;
};

static_assert(constantExpression<[] { return E(); }>);
static_assert(!constantExpression<[] { return E(1); }>);
static_assert(!constantExpression<[] { return E(1.0f); }>);
static_assert(!constantExpression<[] { return E() * E(); }>);
static_assert(!constantExpression<[] { return -E(); }>);
static_assert(!constantExpression<[] { return E() >= E(); }>);
static_assert(!constantExpression<[] { return x87Bits(E()); }>);
static_assert(!constantExpression<[] { return fromX87Bits({0, 0}); }>);

} // namespace
} // namespace mivosk
