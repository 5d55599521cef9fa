#pragma once
// Integer helpers of the model: exact 64-bit results with the arithmetic every road shares,
// 32-bit arithmetic that wraps without undefined behaviour (for the engines' own tables),
// saturation of wide results into the int range, and the double-to-int conversions.

#include "platform/IntArithmetic.hpp"

#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace GLSLib {

class ExprObj;

// The value of an integer expression, or none where it is undefined (a division by zero, an
// index outside its list, an unassigned variable). Values are exact 64-bit integers, as on
// every road (platform/IntArithmetic.hpp): an expression is refused when it is made if its
// values could pass them, so nothing here overflows. Evaluation passes it up as a value:
// nothing unwinds. It reads as a std::optional<std::int64_t>; every 64-bit integer is a value
// (-2^63 among them), so the mark of an undefined one is a word of its own, and the pair is
// still returned in two registers: the evaluation of every constraint goes through it.
class IntResult {
public:
    constexpr IntResult(int value) : m_value(value), m_defined(true) {}
    constexpr IntResult(std::int64_t value) : m_value(value), m_defined(true) {}
    constexpr IntResult(std::nullopt_t) : m_value(0), m_defined(false) {}
    constexpr bool has_value() const { return m_defined; }
    constexpr explicit operator bool() const { return has_value(); }
    // The value (only when there is one).
    constexpr std::int64_t operator*() const { return m_value; }
    constexpr bool operator==(const IntResult& other) const = default;
    friend std::ostream& operator<<(std::ostream& os, const IntResult& r) {
        return r ? os << *r : os << "undefined";
    }

private:
    std::int64_t m_value;
    bool m_defined;
};

// A distance from satisfying a comparison (a double >= 0), or none where an operand is
// undefined; one double, returned in a register, read as a std::optional<double>.
class DistanceResult {
public:
    constexpr DistanceResult(double distance) : m_distance(distance) {}
    constexpr DistanceResult(std::nullopt_t) : m_distance(-1.0) {}
    constexpr bool has_value() const { return m_distance >= 0.0; }
    constexpr explicit operator bool() const { return has_value(); }
    constexpr double operator*() const { return m_distance; }

private:
    double m_distance;
};

// The result of the shared arithmetic as a value: none where it is undefined (and, though
// construction rules it out, past the 64-bit integers).
inline IntResult Checked(Platform::CheckedInt r) {
    return r.IsExact() ? IntResult(static_cast<std::int64_t>(r.value)) : IntResult(std::nullopt);
}
// a + b, a - b, a x b and |a| computed exactly; undefined when an operand is.
inline IntResult ExactAdd(IntResult a, IntResult b) {
    return a && b ? Checked(Platform::CheckedAdd(*a, *b)) : std::nullopt;
}
inline IntResult ExactSub(IntResult a, IntResult b) {
    return a && b ? Checked(Platform::CheckedSub(*a, *b)) : std::nullopt;
}
inline IntResult ExactMul(IntResult a, IntResult b) {
    return a && b ? Checked(Platform::CheckedMul(*a, *b)) : std::nullopt;
}
inline IntResult ExactAbs(IntResult a) {
    return a ? Checked(Platform::CheckedAbs(*a)) : std::nullopt;
}

// The bounds of a node made from its arguments' bounds with the shared rule
// (Platform::BoundsOver; b as an exponent where asked), as [lower, upper]; [INT_MAX, INT_MIN]
// when no pair of candidates has a result. Throws ModelError naming `what` where a result
// passes the 64-bit integers, so that a model whose values could is refused when it is made
// rather than evaluated otherwise than on every other road.
std::pair<std::int64_t, std::int64_t> CandidateBounds(Platform::IntBounds a, Platform::IntBounds b,
                                                      Platform::CheckedInt (*op)(long long, long long),
                                                      const ExprObj& what, bool exponent = false);
// The value of a bound computed with the shared arithmetic; throws ModelError naming `what`
// where it passes the 64-bit integers.
std::int64_t RequireExact(Platform::CheckedInt bound, const ExprObj& what);
// The bounds of a sum with the shared rule of its parts; throws as RequireExact.
std::pair<std::int64_t, std::int64_t> RequireExact(const Platform::CheckedSum& sum, const ExprObj& what);

// a + b, a - b, a * b modulo 2^32 (two's complement), never undefined.
inline int WrapAdd(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline int WrapSub(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline int WrapMul(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
inline int WrapNeg(int a) {
    return static_cast<int>(0u - static_cast<std::uint32_t>(a));
}
// Low 32 bits of a 64-bit value.
inline int Low32(std::int64_t v) {
    return static_cast<int>(static_cast<std::uint32_t>(v));
}

// Quotient truncated toward zero and remainder with the sign of a; b must not be 0.
// INT_MIN / -1 wraps to INT_MIN and INT_MIN % -1 is 0.
inline int WrapDiv(int a, int b) {
    return Low32(static_cast<std::int64_t>(a) / b);
}
inline int WrapMod(int a, int b) {
    return static_cast<int>(static_cast<std::int64_t>(a) % b);
}

// v clamped into [INT_MIN, INT_MAX].
inline int SaturateToInt(std::int64_t v) {
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

// A double truncated toward zero and clamped into the int range; NaN gives 0.
inline int TruncateToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT_MAX;
    if (v <= -2147483648.0) return INT_MIN;
    return static_cast<int>(v);
}

// A double truncated toward zero to 64 bits, whose low 32 bits form the result; infinite,
// NaN and values beyond the 64-bit range give 0 (the conversion Power uses).
inline int ConvertPowerResult(double v) {
    if (!std::isfinite(v) || v >= 9223372036854775808.0 || v < -9223372036854775808.0) return 0;
    return Low32(static_cast<std::int64_t>(v));
}

// A violation (double, >= 0 in every constraint) limited to INT_MAX, so that engines can
// truncate it to int safely.
inline double SaturateViolation(double v) {
    return v > 2147483647.0 ? 2147483647.0 : v;
}

// The penalised cost of a constraint: trunc(violation x (lambda x present x penalty + 1)),
// formed in 64 bits and doubles and saturated into the int range.
inline int PenalisedCost(double violation, int lambda, bool present, int penalty) {
    const std::int64_t factor =
        static_cast<std::int64_t>(lambda) * (present ? 1 : 0) * static_cast<std::int64_t>(penalty) + 1;
    return TruncateToInt(violation * static_cast<double>(factor));
}

} // namespace GLSLib
