#pragma once
// Integer arithmetic with one meaning for the parser's folding, the solution check and every
// solver: exact in 64 bits; / truncates toward zero and % keeps the dividend's sign; a zero
// divisor (and 0 to a negative power, Platform::IntPower) leaves the result undefined; a result
// past the 64-bit integers is reported as too large, never wrapped round, so that the caller
// refuses the problem rather than give it another meaning.

#include "platform/IntPower.hpp"

#include <climits>

namespace Platform {

using IntOutcome = PowerOutcome;

constexpr bool FitsInt(long long v) {
    return v >= INT_MIN && v <= INT_MAX;
}

// Every 64-bit integer is a value, -2^63 included (Power(-2, 63)); its negation and |-2^63|
// are past them.
constexpr IntOutcome Within(bool overflow, long long) {
    return overflow ? IntOutcome::TooLarge : IntOutcome::Exact;
}

// r := a + b (a - b, a x b, -a, |a|); TooLarge past the 64-bit integers (r then meaningless).
constexpr IntOutcome CheckedAdd(long long a, long long b, long long& r) {
    const bool overflow = __builtin_add_overflow(a, b, &r);
    return Within(overflow, r);
}
constexpr IntOutcome CheckedSub(long long a, long long b, long long& r) {
    const bool overflow = __builtin_sub_overflow(a, b, &r);
    return Within(overflow, r);
}
constexpr IntOutcome CheckedMul(long long a, long long b, long long& r) {
    const bool overflow = __builtin_mul_overflow(a, b, &r);
    return Within(overflow, r);
}
constexpr IntOutcome CheckedNeg(long long a, long long& r) {
    return CheckedSub(0, a, r);
}
constexpr IntOutcome CheckedAbs(long long a, long long& r) {
    if (a >= 0) {
        r = a;
        return IntOutcome::Exact;
    }
    return CheckedNeg(a, r);
}
// r := a / b truncated toward zero; Undefined for b = 0.
constexpr IntOutcome CheckedDiv(long long a, long long b, long long& r) {
    if (b == 0) return IntOutcome::Undefined;
    if (a == LLONG_MIN && b == -1) return IntOutcome::TooLarge;
    r = a / b;
    return IntOutcome::Exact;
}
// r := a % b with the sign of a; Undefined for b = 0.
constexpr IntOutcome CheckedMod(long long a, long long b, long long& r) {
    if (b == 0) return IntOutcome::Undefined;
    r = b == -1 ? 0 : a % b;
    return IntOutcome::Exact;
}
// r := base to the power exponent (Platform::IntPower's meaning).
constexpr IntOutcome CheckedPower(long long base, long long exponent, long long& r) {
    return IntPower(base, exponent, LLONG_MAX, r);
}

// The worse of two outcomes: a value too large for 64 bits anywhere refuses the whole; an
// undefined one leaves it undefined.
constexpr IntOutcome Worse(IntOutcome a, IntOutcome b) {
    if (a == IntOutcome::TooLarge || b == IntOutcome::TooLarge) return IntOutcome::TooLarge;
    if (a == IntOutcome::Undefined || b == IntOutcome::Undefined) return IntOutcome::Undefined;
    return IntOutcome::Exact;
}

// Division rounded down and up, as narrowing by bounds needs (not the language's `/`, which
// truncates); W is a signed integer type, at most 128 bits wide, and b is not zero.
template <typename W> constexpr W FloorDiv(W a, W b) {
    W q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
template <typename W> constexpr W CeilDiv(W a, W b) {
    W q = a / b;
    if ((a % b != 0) && ((a < 0) == (b < 0))) ++q;
    return q;
}

} // namespace Platform
