// The checked arithmetic every road shares, at the ends of the 64-bit integers, against 128-bit
// arithmetic; its bounds against every pair of values of small ranges; a sum's parts.
#include "platform/IntArithmetic.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using Platform::CheckedInt;
using Platform::IntOutcome;

namespace {

// What a 128-bit result means in 64 bits.
CheckedInt Expected(__int128 r) {
    // 128 bits hold every sum, difference and product of two 64-bit values exactly, so only the
    // range check decides the outcome. For example, LLONG_MAX + 1 is 2^63, one above LLONG_MAX,
    // and gives kIntTooLarge.
    if (r < LLONG_MIN || r > LLONG_MAX) return Platform::kIntTooLarge;
    return Platform::ExactInt(static_cast<long long>(r));
}

// The value is compared only for an exact outcome, so a TooLarge or Undefined result passes
// whatever its value field holds.
void ExpectSame(CheckedInt got, CheckedInt want, const std::string& what) {
    EXPECT_EQ(got.outcome, want.outcome) << what;
    if (want.IsExact()) {
        EXPECT_EQ(got.value, want.value) << what;
    }
}

} // namespace

TEST(IntArithmetic, EveryOperationAtTheEndsOfTheRangeAsIn128Bits) {
    // These are the ends and their neighbours, plus ±2^62, whose doubled sum reaches 2^63, and ±1
    // and ±2, which take LLONG_MIN past the range by multiplication or division (LLONG_MIN / -1 is
    // 2^63).
    const long long values[] = {LLONG_MIN, LLONG_MIN + 1, -(1LL << 62), -2, -1, 0, 1,
                                2,         1LL << 62,     LLONG_MAX};
    for (long long a : values)
        for (long long b : values) {
            const std::string what = std::to_string(a) + ", " + std::to_string(b);
            // Widening before the operation keeps the expected result itself from overflowing.
            const __int128 x = a;
            const __int128 y = b;
            ExpectSame(Platform::CheckedAdd(a, b), Expected(x + y), "+ " + what);
            ExpectSame(Platform::CheckedSub(a, b), Expected(x - y), "- " + what);
            ExpectSame(Platform::CheckedMul(a, b), Expected(x * y), "* " + what);
            // A zero divisor must give Undefined, not TooLarge; the 128-bit division is not
            // evaluated then. LLONG_MIN % -1 is expected to be an exact 0, although that
            // expression is undefined behaviour in 64 bits.
            ExpectSame(Platform::CheckedDiv(a, b), b == 0 ? Platform::kIntUndefined : Expected(x / y),
                       "/ " + what);
            ExpectSame(Platform::CheckedMod(a, b), b == 0 ? Platform::kIntUndefined : Expected(x % y),
                       "% " + what);
        }
    // The least 64-bit integer is a value; its negation and magnitude are not.
    ExpectSame(Platform::CheckedPower(-2, 63), Platform::ExactInt(LLONG_MIN), "Power(-2, 63)");
    // 2^63 is one above LLONG_MAX, while (-2)^63 is exactly LLONG_MIN.
    ExpectSame(Platform::CheckedPower(2, 63), Platform::kIntTooLarge, "Power(2, 63)");
    ExpectSame(Platform::CheckedNeg(LLONG_MIN), Platform::kIntTooLarge, "-(-2^63)");
    ExpectSame(Platform::CheckedAbs(LLONG_MIN), Platform::kIntTooLarge, "|-2^63|");
    ExpectSame(Platform::CheckedAbs(LLONG_MIN + 1), Platform::ExactInt(LLONG_MAX), "|-2^63 + 1|");
}

TEST(IntArithmetic, BoundsOverCandidatesAreTheExtremesOfEveryPair) {
    const auto mul = [](long long a, long long b) { return Platform::CheckedMul(a, b); };
    const auto div = [](long long a, long long b) { return Platform::CheckedDiv(a, b); };
    // Every range with lo <= hi, for a within [-4, 4] and b within [-3, 3], is tried: single
    // points and ranges across zero alike.
    for (long long aLo = -4; aLo <= 4; ++aLo)
        for (long long aHi = aLo; aHi <= 4; ++aHi)
            for (long long bLo = -3; bLo <= 3; ++bLo)
                for (long long bHi = bLo; bHi <= 3; ++bHi) {
                    Platform::IntBounds products;
                    Platform::IntBounds quotients;
                    Platform::IntBounds powers;
                    // The expected bounds come from brute force over every pair. At these sizes a
                    // * b cannot overflow, and a power is taken only when CheckedPower calls it
                    // exact.
                    for (long long a = aLo; a <= aHi; ++a)
                        for (long long b = bLo; b <= bHi; ++b) {
                            products.Include(a * b);
                            // When b's range is [0, 0], quotients stays empty, so BoundsOver must
                            // then report empty bounds with an Exact outcome.
                            if (b != 0) quotients.Include(a / b);
                            if (const CheckedInt p = Platform::CheckedPower(a, b); p.IsExact())
                                powers.Include(p.value);
                        }
                    const std::string what = "[" + std::to_string(aLo) + ", " + std::to_string(aHi) +
                                             "] by [" + std::to_string(bLo) + ", " + std::to_string(bHi) +
                                             "]";
                    const auto same = [&](Platform::CheckedBounds got, Platform::IntBounds want) {
                        // The outcome is Exact even when the bounds are empty.
                        EXPECT_EQ(got.outcome, IntOutcome::Exact) << what;
                        EXPECT_EQ(got.bounds.IsEmpty(), want.IsEmpty()) << what;
                        if (!want.IsEmpty()) {
                            EXPECT_EQ(got.bounds.lo, want.lo) << what;
                            EXPECT_EQ(got.bounds.hi, want.hi) << what;
                        }
                    };
                    same(Platform::BoundsOver({aLo, aHi}, {bLo, bHi}, mul), products);
                    same(Platform::BoundsOver({aLo, aHi}, {bLo, bHi}, div), quotients);
                    same(Platform::PowerBounds({aLo, aHi}, {bLo, bHi}), powers);
                }
    // 2^32 * 2^31 is 2^63, so even a single pair one past the range makes the whole bounds
    // TooLarge.
    EXPECT_EQ(Platform::BoundsOver({1LL << 32, 1LL << 32}, {1LL << 31, 1LL << 31}, mul).outcome,
              IntOutcome::TooLarge);
}

TEST(IntArithmetic, ASumIsRefusedWhenAPartPassesSixtyFourBitsEvenIfItsTotalDoesNot) {
    // 2^62 + 2^62 - 2^62 is 2^62, but added in another order it passes 2^63.
    Platform::CheckedSum sum;
    // The first two parts already reach 2^63, so the sum stays TooLarge, although the later part
    // would bring the total back to 2^62.
    for (long long v : {1LL << 62, 1LL << 62, -(1LL << 62)})
        sum.Add(v);
    EXPECT_EQ(sum.Outcome(), IntOutcome::TooLarge);
    Platform::CheckedSum ranges;
    ranges.Add(-5, 7);
    // Ranges add end by end: lo is -5 + (LLONG_MIN + 10) = LLONG_MIN + 5, and hi is 7 + 3 = 10.
    ranges.Add(LLONG_MIN + 10, 3);
    EXPECT_EQ(ranges.Outcome(), IntOutcome::Exact);
    EXPECT_EQ(ranges.Bounds().lo, LLONG_MIN + 5);
    EXPECT_EQ(ranges.Bounds().hi, 10);
    // This takes lo to LLONG_MIN + 5 - 6, one below the least 64-bit value, so only the low end
    // overflows.
    ranges.Add(-6, 0);
    EXPECT_EQ(ranges.Outcome(), IntOutcome::TooLarge);
}
