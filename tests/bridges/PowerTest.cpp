// Every place that computes a whole-number power, against one table: the parser's folding, the
// solution check, complete search and local search (whose power the external solver's reader
// builds too).
#include "localsearch/expr/Power.hpp"
#include "bridges/RawEvaluator.hpp"
#include "bridges/RawKindVisitor.hpp"
#include "complete/IntVar.hpp"
#include "complete/induced/PowerOp.hpp"
#include "language/RawParser.hpp"
#include "language/raw/RawConstant.hpp"
#include "platform/IntArithmetic.hpp"

#include "RawBuild.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <sstream>

using namespace TavLanguage;
using namespace RawBuild;

namespace {

struct PowerCase {
    long long base;
    long long exponent;
    bool defined;    // false for 0 to a negative power, as for a quotient by 0
    bool fits64;     // the exact power fits in 64 bits
    long long exact; // the exact power when it fits, else its sign
};

// Independent of the code under test: repeated multiplication in 128 bits, stopping once past
// 64 bits (-2^63 is within them); negative exponents by the truncated real power, which 0 does not have.
PowerCase Expected(long long base, long long exponent) {
    if (exponent < 0) {
        const long long r = base == 1 ? 1 : base == -1 ? (exponent % 2 == 0 ? 1 : -1) : 0;
        return {base, exponent, base != 0, true, r};
    }
    __int128 r = 1;
    for (long long i = 0; i < exponent; ++i) {
        r *= base;
        if (r > static_cast<__int128>(LLONG_MAX) || r < static_cast<__int128>(LLONG_MIN))
            return {base, exponent, true, false, (base < 0 && exponent % 2 != 0) ? -1 : 1};
    }
    return {base, exponent, true, true, static_cast<long long>(r)};
}

const std::vector<std::pair<long long, long long>>& Table() {
    static const std::vector<std::pair<long long, long long>> table = {
        // negative bases, odd and even exponents
        {-1, 1},
        {-1, 2},
        {-1, 3},
        {-1, 4},
        {-1, 5},
        {-1, 31},
        {-1, 1000001},
        {-2, 3},
        {-2, 4},
        {-3, 5},
        {-7, 2},
        {-2, 31},
        {-2, 32},
        {-46341, 2},
        {-1291, 3},
        // exponent 0 and the bases 0 and 1
        {-5, 0},
        {0, 0},
        {1, 0},
        {0, 1},
        {0, 7},
        {1, 99},
        {2, 0},
        // positive bases
        {2, 10},
        {3, 4},
        {10, 9},
        // negative exponents
        {1, -1},
        {1, -4},
        {-1, -1},
        {-1, -2},
        {-1, -3},
        {2, -1},
        {-2, -3},
        {0, -1},
        {0, -2},
        // past 32 and 64 bits
        {2, 31},
        {2, 32},
        {46341, 2},
        {-1291, 4},
        {10, 10},
        {2, 62},
        {-2, 63},
        {2, 63},
        {3, 40},
        {-3, 41},
        {7, 1000},
    };
    return table;
}

} // namespace

TEST(IntPower, SharedFunctionAgainstTheTable) {
    for (const auto& [base, exponent] : Table()) {
        const PowerCase want = Expected(base, exponent);
        SCOPED_TRACE(std::to_string(base) + "^" + std::to_string(exponent));
        const Platform::CheckedInt r = Platform::CheckedPower(base, exponent);
        EXPECT_EQ(r.outcome, !want.defined ? Platform::IntOutcome::Undefined
                             : want.fits64 ? Platform::IntOutcome::Exact
                                           : Platform::IntOutcome::TooLarge);
        if (want.defined) {
            EXPECT_EQ(r.value, want.exact);
        }
    }
}

TEST(IntPower, CheckCompleteAndLocalSearchAgreeWithTheTable) {
    for (const auto& [base, exponent] : Table()) {
        const PowerCase want = Expected(base, exponent);
        SCOPED_TRACE(std::to_string(base) + "^" + std::to_string(exponent));
        const bool fitsInt = want.defined && want.fits64 && want.exact >= INT_MIN && want.exact <= INT_MAX;

        // The check: exact in 64 bits, an error past them.
        if (base >= INT_MIN && base <= INT_MAX && exponent >= INT_MIN && exponent <= INT_MAX) {
            Problem p;
            TavBridges::RawEvaluator check(p.csp);
            const E power = Op(RawType::Power, Int(static_cast<int>(base)), Int(static_cast<int>(exponent)));
            if (!want.defined) {
                EXPECT_THROW((void)check.Eval(*power, {}), TavBridges::RawEvaluator::Undefined);
            } else if (want.fits64) {
                EXPECT_EQ(check.Eval(*power, {}).intValue, want.exact);
            } else {
                EXPECT_THROW((void)check.Eval(*power, {}), TavBridges::RawEvaluator::Unsupported);
            }
        }

        // Complete search: exact in the int range, past it one step beyond by the sign.
        long long r = 0;
        EXPECT_EQ(GFCLib::PowerOp::Compute(base, exponent, r), want.defined);
        if (want.defined && fitsInt) {
            EXPECT_EQ(r, want.exact);
        } else if (want.defined) {
            EXPECT_EQ(r, want.exact < 0 ? GFCLib::IntVar::kMinInt - 1 : GFCLib::IntVar::kMaxInt + 1);
        }

        // Local search: exact in 64 bits as the check (a power past them is refused when the
        // node is made, which the model's bounds rule out here).
        const GLSLib::IntResult local = GLSLib::Power::Apply(base, exponent);
        EXPECT_EQ(local.has_value(), want.defined && want.fits64);
        if (want.defined && want.fits64 && local) {
            EXPECT_EQ(*local, want.exact);
        }
    }
}

TEST(IntPower, TheParserFoldsConstantPowersExactly) {
    for (const auto& [base, exponent] : Table()) {
        if (exponent < 0 || base < INT_MIN || base > INT_MAX || exponent > INT_MAX) continue;
        SCOPED_TRACE(std::to_string(base) + "^" + std::to_string(exponent));
        const PowerCase want = Expected(base, exponent);
        std::ostringstream text;
        text << "problem: p { domains { intdom d = [0, 1]; } variables { intvar x :: d; } "
             << "constraints { x <> power(" << base << ", " << exponent << "); } }";
        RawCSP problem;
        RawParser parser;
        if (!want.fits64) {
            // Refused naming the expression, as every solver refuses it.
            EXPECT_FALSE(parser.ParseText(text.str(), &problem));
            EXPECT_EQ(parser.GetError().GetCode(), 72) << parser.GetError().Message();
            continue;
        }
        ASSERT_TRUE(parser.ParseText(text.str(), &problem)) << text.str();
        ASSERT_EQ(problem.GetConstraints().size(), 1U);
        const RPtr<RawExpr> folded = TavBridges::RawArg(*problem.GetConstraints()[0], 1);
        RawConstantValue value;
        ASSERT_TRUE(ConstantValue(*folded, value)) << folded->ToString();
        EXPECT_EQ(value.outcome, Platform::IntOutcome::Exact);
        EXPECT_EQ(value.value, want.exact);
        // A constant where it is one of the 32-bit integers; kept as the power elsewhere.
        EXPECT_EQ(folded->GetType() == RawType::IntVal, want.exact >= INT_MIN && want.exact <= INT_MAX);
    }
}
