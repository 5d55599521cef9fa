#pragma once
// Integer arithmetic with one meaning for the parser's folding, the solution check and every
// solver, defined here once: exact in 64 bits (every 64-bit integer is a value, -2^63 among
// them); / truncates toward zero and % keeps the dividend's sign; a zero divisor, and 0 to a
// negative power, leave the result undefined; a result past the 64-bit integers is reported as
// too large, never wrapped round, so that the caller refuses the problem rather than give it
// another meaning. Beside the operations are the rules the roads share when they bound an
// expression before they evaluate it: the bounds of a result over its operands' candidate
// values, a sum's positive and negative parts, and the least and the largest of no values.
//
// A checked operation returns its outcome and value together (CheckedInt), as a value: callers
// turn it into their own refusal or "undefined" at one place each. New arithmetic on any road
// goes through these functions rather than its own overflow test.

#include <algorithm>
#include <climits>
#include <cstdint>

namespace Platform {

enum class IntOutcome {
    Exact,     // the value is the result
    TooLarge,  // the result passes the 64-bit integers (or the limit asked for)
    Undefined, // no result: a zero divisor, 0 to a negative power
};

// The result of one checked operation; value is meaningful only when Exact (a power too large
// holds its sign, 1 or -1).
struct CheckedInt {
    IntOutcome outcome = IntOutcome::Exact;
    long long value = 0;

    constexpr bool IsExact() const { return outcome == IntOutcome::Exact; }
};

constexpr CheckedInt ExactInt(long long v) {
    return {IntOutcome::Exact, v};
}
inline constexpr CheckedInt kIntTooLarge{IntOutcome::TooLarge, 0};
inline constexpr CheckedInt kIntUndefined{IntOutcome::Undefined, 0};

constexpr bool FitsInt(long long v) {
    return v >= INT_MIN && v <= INT_MAX;
}

// The worse of two outcomes: a value too large for 64 bits anywhere refuses the whole; an
// undefined one leaves it undefined.
constexpr IntOutcome Worse(IntOutcome a, IntOutcome b) {
    if (a == IntOutcome::TooLarge || b == IntOutcome::TooLarge) return IntOutcome::TooLarge;
    if (a == IntOutcome::Undefined || b == IntOutcome::Undefined) return IntOutcome::Undefined;
    return IntOutcome::Exact;
}

constexpr CheckedInt CheckedAdd(long long a, long long b) {
    long long r = 0;
    return __builtin_add_overflow(a, b, &r) ? kIntTooLarge : ExactInt(r);
}
constexpr CheckedInt CheckedSub(long long a, long long b) {
    long long r = 0;
    return __builtin_sub_overflow(a, b, &r) ? kIntTooLarge : ExactInt(r);
}
constexpr CheckedInt CheckedMul(long long a, long long b) {
    long long r = 0;
    return __builtin_mul_overflow(a, b, &r) ? kIntTooLarge : ExactInt(r);
}
constexpr CheckedInt CheckedNeg(long long a) {
    return CheckedSub(0, a);
}
constexpr CheckedInt CheckedAbs(long long a) {
    return a >= 0 ? ExactInt(a) : CheckedNeg(a);
}
// a / b truncated toward zero; Undefined for b = 0.
constexpr CheckedInt CheckedDiv(long long a, long long b) {
    if (b == 0) return kIntUndefined;
    if (a == LLONG_MIN && b == -1) return kIntTooLarge;
    return ExactInt(a / b);
}
// a % b with the sign of a; Undefined for b = 0.
constexpr CheckedInt CheckedMod(long long a, long long b) {
    if (b == 0) return kIntUndefined;
    return ExactInt(b == -1 ? 0 : a % b);
}

// base to the power exponent, exact while its magnitude is at most `limit` (at least 1), or
// limit + 1 for a negative power (so that the least 64-bit integer is one); TooLarge past that,
// holding the power's sign. A negative exponent gives the real power truncated toward zero: 1
// for the base 1, 1 or -1 for the base -1 by the exponent's parity, 0 for every other base but
// 0, which has no power below 0 (as it has no quotient by 0). Anything to the power 0 is 1 (0
// included).
constexpr CheckedInt IntPower(long long base, long long exponent, long long limit) {
    const bool negative = base < 0 && exponent % 2 != 0;
    if (exponent < 0) {
        if (base == 0) return kIntUndefined;
        return ExactInt(base == 1 ? 1 : base == -1 ? (negative ? -1 : 1) : 0);
    }
    if (exponent == 0 || base == 1) return ExactInt(1);
    if (base == 0 || base == -1) return ExactInt(base == 0 ? 0 : (negative ? -1 : 1));
    // |base| >= 2: the magnitude passes any 64-bit limit within 63 steps.
    const std::uint64_t magnitude =
        base < 0 ? 0 - static_cast<std::uint64_t>(base) : static_cast<std::uint64_t>(base);
    const auto bound = static_cast<std::uint64_t>(limit) + (negative ? 1 : 0);
    std::uint64_t power = 1;
    for (long long i = 0; i < exponent; ++i) {
        if (power > bound / magnitude) return {IntOutcome::TooLarge, negative ? -1 : 1};
        power *= magnitude;
    }
    return ExactInt(static_cast<long long>(negative ? 0 - power : power));
}
constexpr CheckedInt CheckedPower(long long base, long long exponent) {
    return IntPower(base, exponent, LLONG_MAX);
}

// ---- bounds ----

// The least and the largest value of an expression; empty when lo > hi.
struct IntBounds {
    long long lo = LLONG_MAX;
    long long hi = LLONG_MIN;

    constexpr bool IsEmpty() const { return lo > hi; }
    // Widened to hold v.
    constexpr void Include(long long v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
};

// The values of [lo, hi] at which + - * / % and powers over it take their extremes: its ends,
// and -1, 0 and 1 where they lie between them; for an exponent (`exponent`), also the ends'
// neighbours inside it, which give the other parity.
class Candidates {
public:
    constexpr Candidates(long long lo, long long hi, bool exponent = false) {
        Add(lo);
        Add(hi);
        for (long long v : {-1LL, 0LL, 1LL})
            if (v > lo && v < hi) Add(v);
        if (exponent && lo < hi) {
            Add(lo + 1);
            Add(hi - 1);
        }
    }
    constexpr const long long* begin() const { return m_values; }
    constexpr const long long* end() const { return m_values + m_count; }

private:
    constexpr void Add(long long v) { m_values[m_count++] = v; }

    long long m_values[7] = {};
    int m_count = 0;
};

// The bounds of op(x, y) over the candidates of a and of b (Candidates; b as an exponent where
// asked): TooLarge where a result passes the 64-bit integers; pairs without a result left
// out, and empty bounds when none has one. The operations here take their extremes at such
// pairs.
struct CheckedBounds {
    IntOutcome outcome = IntOutcome::Exact;
    IntBounds bounds;
};
template <typename Op>
constexpr CheckedBounds BoundsOver(IntBounds a, IntBounds b, Op op, bool exponent = false) {
    CheckedBounds result;
    for (long long x : Candidates(a.lo, a.hi))
        for (long long y : Candidates(b.lo, b.hi, exponent)) {
            const CheckedInt r = op(x, y);
            if (r.outcome == IntOutcome::TooLarge) return {IntOutcome::TooLarge, {}};
            if (r.IsExact()) result.bounds.Include(r.value);
        }
    return result;
}
constexpr CheckedBounds PowerBounds(IntBounds base, IntBounds exponent) {
    return BoundsOver(base, exponent, CheckedPower, true);
}

// A sum of terms of known bounds, its positive and its negative parts held apart, each within
// the 64-bit integers: then every partial sum of the terms is too, in whatever order a road
// adds them (the folding, the bounds, local search's incremental sums).
class CheckedSum {
public:
    // A term whose values lie in [lo, hi] (one value: lo = hi).
    constexpr void Add(long long lo, long long hi) {
        const CheckedInt negative = CheckedAdd(m_negative, std::min(lo, 0LL));
        const CheckedInt positive = CheckedAdd(m_positive, std::max(hi, 0LL));
        if (!negative.IsExact() || !positive.IsExact()) {
            m_outcome = IntOutcome::TooLarge;
            return;
        }
        m_negative = negative.value;
        m_positive = positive.value;
        // Between the parts: no overflow.
        m_bounds.lo += lo;
        m_bounds.hi += hi;
    }
    constexpr void Add(long long value) { Add(value, value); }
    // Exact, or TooLarge once a part passed the 64-bit integers.
    constexpr IntOutcome Outcome() const { return m_outcome; }
    constexpr IntBounds Bounds() const { return m_bounds; }

private:
    IntOutcome m_outcome = IntOutcome::Exact;
    long long m_positive = 0;
    long long m_negative = 0;
    IntBounds m_bounds{0, 0};
};

// The least and the largest of no values: the ends of the 32-bit range, which every value of a
// variable beats (the libraries' start values, which the check and the folding follow).
inline constexpr long long kLeastOfNone = INT_MAX;
inline constexpr long long kLargestOfNone = INT_MIN;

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
