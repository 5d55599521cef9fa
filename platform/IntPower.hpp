#pragma once
// Whole-number powers, one definition for the parser's folding, the solution check and every
// solver (platform/IntArithmetic.hpp holds the other operators). A negative exponent gives the real power
// truncated toward zero: 1 for the base 1, 1 or -1 for the base -1 by the exponent's parity, 0 for every
// other base but 0, which has no power below 0 (as it has no quotient by 0). Anything to the power 0 is 1 (0
// included).

#include <cstdint>

namespace Platform {

enum class PowerOutcome {
    Exact,     // the power, in result
    TooLarge,  // its magnitude passes the limit; result holds its sign (1 or -1)
    Undefined, // 0 to a negative power; result 0
};

// base to the power exponent, exact while its magnitude is at most `limit` (at least 1), or
// limit + 1 for a negative power (the least 64-bit integer, with LLONG_MAX).
constexpr PowerOutcome IntPower(long long base, long long exponent, long long limit, long long& result) {
    const bool negative = base < 0 && exponent % 2 != 0;
    if (exponent < 0) {
        result = base == 1 ? 1 : base == -1 ? (negative ? -1 : 1) : 0;
        return base == 0 ? PowerOutcome::Undefined : PowerOutcome::Exact;
    }
    if (exponent == 0 || base == 1) {
        result = 1;
        return PowerOutcome::Exact;
    }
    if (base == 0 || base == -1) {
        result = base == 0 ? 0 : (negative ? -1 : 1);
        return PowerOutcome::Exact;
    }
    // |base| >= 2: the magnitude passes any 64-bit limit within 63 steps.
    const std::uint64_t magnitude =
        base < 0 ? 0 - static_cast<std::uint64_t>(base) : static_cast<std::uint64_t>(base);
    const auto bound = static_cast<std::uint64_t>(limit) + (negative ? 1 : 0);
    std::uint64_t power = 1;
    for (long long i = 0; i < exponent; ++i) {
        if (power > bound / magnitude) {
            result = negative ? -1 : 1;
            return PowerOutcome::TooLarge;
        }
        power *= magnitude;
    }
    result = static_cast<long long>(negative ? 0 - power : power);
    return PowerOutcome::Exact;
}

} // namespace Platform
