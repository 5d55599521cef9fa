// Integer expressions: values, bounds, wrapping, undefined values.

#include "ModelFixture.hpp"

#include "localsearch/IntListDom.hpp"
#include "localsearch/ModelError.hpp"
#include "localsearch/SetVar.hpp"
#include "localsearch/expr/AbsOp.hpp"
#include "localsearch/expr/Cardinality.hpp"
#include "localsearch/expr/CountOp.hpp"
#include "localsearch/expr/DivOp.hpp"
#include "localsearch/expr/IndexOp.hpp"
#include "localsearch/expr/IntVal.hpp"
#include "localsearch/expr/Maximum.hpp"
#include "localsearch/expr/Minimum.hpp"
#include "localsearch/expr/MinusOp.hpp"
#include "localsearch/expr/ModOp.hpp"
#include "localsearch/expr/PlusOp.hpp"
#include "localsearch/expr/Power.hpp"
#include "localsearch/expr/ScalProd.hpp"
#include "localsearch/expr/Sum.hpp"
#include "localsearch/expr/TimesOp.hpp"
#include "localsearch/sets/SetVal.hpp"
#include "platform/Random.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>

using namespace GLSLib;
using GLSLibTest::ModelTest;

namespace {
// A sentinel for rows that expect no value; it differs from INT64_MIN, which one arithmetic row
// expects as a real result.
constexpr std::int64_t kUndefined = INT64_MIN + 12345; // marks an expected undefined value in the tables
IntObj* K(std::int64_t v) {
    return new IntVal(v);
}
// The value as the evaluation reads it; GetValue, for code outside the evaluation, agrees.
std::int64_t ValueOrMark(const IntObj& e) {
    // Value() converts to false when the node is undefined. Each check reads both paths: a defined
    // value must equal GetValue(), and an undefined one must make GetValue() throw Obj::Undef.
    const IntResult v = e.Value();
    if (v) {
        EXPECT_EQ(e.GetValue(), *v);
        return *v;
    }
    EXPECT_THROW(e.GetValue(), Obj::Undef);
    return kUndefined;
}
} // namespace

using ExpressionTest = ModelTest;

TEST_F(ExpressionTest, ArithmeticIsExactAndUndefinedOnlyDividingByZero) {
    // Exact past the int range, as on every road; a value that could pass the 64-bit integers
    // is refused when the node is made (below).
    struct Case {
        const char* what;
        std::function<IntObj*(std::int64_t, std::int64_t)> make;
        // expected is either the exact 64-bit result or kUndefined.
        std::int64_t a, b, expected;
    };
    using I = std::int64_t;
    const auto plus = [](I a, I b) -> IntObj* { return new PlusOp(K(a), K(b)); };
    const auto minus = [](I a, I b) -> IntObj* { return new MinusOp(K(a), K(b)); };
    const auto times = [](I a, I b) -> IntObj* { return new TimesOp(K(a), K(b)); };
    const auto div = [](I a, I b) -> IntObj* { return new DivOp(K(a), K(b)); };
    const auto mod = [](I a, I b) -> IntObj* { return new ModOp(K(a), K(b)); };
    // Division truncates toward zero, and the remainder takes the dividend's sign: 7 / -2 = -3, 7
    // % -2 = 1, -7 % 2 = -1. INT_MIN / -1 gives 2147483648, which no int holds but a 64-bit
    // integer does.
    const Case cases[] = {
        {"7 / -2", div, 7, -2, -3},
        {"7 % -2", mod, 7, -2, 1},
        {"-7 % 2", mod, -7, 2, -1},
        {"-7 / 2", div, -7, 2, -3},
        {"x / 0", div, 5, 0, kUndefined},
        {"x % 0", mod, 5, 0, kUndefined},
        {"INT_MIN / -1", div, INT_MIN, -1, 2147483648LL},
        {"INT_MIN % -1", mod, INT_MIN, -1, 0},
        {"INT_MAX + 1", plus, INT_MAX, 1, 2147483648LL},
        {"INT_MIN - 1", minus, INT_MIN, 1, -2147483649LL},
        {"65536 * 65536", times, 65536, 65536, 4294967296LL},
        {"100000 * 100000 does not wrap to 1410065408", times, 100000, 100000, 10000000000LL},
        {"2^62 / -1", div, 1LL << 62, -1, -(1LL << 62)},
        {"(2^62 + 5) % 2^31", mod, (1LL << 62) + 5, 1LL << 31, 5},
        {"INT_MAX + INT_MIN", plus, INT_MAX, INT_MIN, -1},
        {"-2^62 - 2^62, the least 64-bit integer", minus, -(1LL << 62), 1LL << 62, INT64_MIN},
        {"-46341 * 46340 fits", times, -46341, 46340, -2147441940},
        {"-3 * 4", times, -3, 4, -12},
        {"Abs of INT_MIN", [](I a, I) -> IntObj* { return new AbsOp(K(a)); }, INT_MIN, 0, 2147483648LL},
        {"Sum past INT_MAX",
         [](I a, I b) -> IntObj* {
             return new Sum({K(a), K(b)});
         },
         INT_MAX, 2, 2147483649LL},
        {"ScalProd past INT_MIN",
         [](I a, I b) -> IntObj* {
             return new ScalProd({K(a), K(b)}, {2, 1});
         },
         INT_MIN / 2, -1, -2147483649LL},
        {"ScalProd back inside the range",
         [](I a, I b) -> IntObj* {
             return new ScalProd({K(a), K(b)}, {2, -2});
         },
         INT_MAX, INT_MAX - 5, 10},
    };
    // Each row builds a fresh node over two constants, so no row's result depends on another's.
    for (const Case& c : cases)
        EXPECT_EQ(ValueOrMark(*c.make(c.a, c.b)), c.expected) << c.what;

    // Past the 64-bit integers: refused naming the node, whatever the values now.
    auto* wide = new IntVar("w", new IntListDom("dw", {-2147483647, 2147483647}));
    IntObj* square = new TimesOp(wide, wide);
    IntObj* doubled = new TimesOp(square, K(2));
    EXPECT_EQ(doubled->GetMax(), 9223372028264841218LL);
    // Each maker expects bounds past 64 bits. square * square is about 2^124, doubled + square
    // about 1.38e19, and -2^62 - (2^62 + 1) is one below INT64_MIN. In the Sum, the first two
    // terms already reach 2^63 even though the total, 2^62, fits. 3^40 is about 1.2e19.
    const std::function<IntObj*()> refused[] = {
        [&] { return new TimesOp(square, square); },
        [&] { return new TimesOp(doubled, wide); },
        [&] { return new PlusOp(doubled, square); },
        [&] { return new MinusOp(K(-(1LL << 62)), K((1LL << 62) + 1)); },
        [&] {
            return new Sum({K(1LL << 62), K(1LL << 62), K(-(1LL << 62))});
        },
        [&] { return new ScalProd({doubled}, {2}); },
        [&] { return new Power(K(3), K(40)); },
        [&] { return new Power(wide, K(3)); },
    };
    // A maker that returns a node counts as a failure, and the node is printed. A maker that
    // throws ModelError must name the overflow in its message.
    for (const auto& make : refused) {
        try {
            IntObj* made = make();
            ADD_FAILURE() << "made " << *made;
        } catch (const ModelError& e) {
            EXPECT_NE(std::string(e.what()).find("Integer overflow: the values of "), std::string::npos)
                << e.what();
        }
    }
    // The graph stays as it was: the refused nodes are no dependents of the kept ones.
    EXPECT_EQ(square->NumDependents(), 1u);
    // Three refused makers took doubled as an argument, yet it has no dependents. The single
    // dependent checked on square is doubled.
    EXPECT_EQ(doubled->NumDependents(), 0u);
}

TEST_F(ExpressionTest, PowerIsExactAndUndefinedOnlyForZeroBelowZero) {
    struct Case {
        // A negative exponent truncates: 2^-1 = 0, (-1)^-1 = -1, 1^-7 = 1. Only 0 to a negative
        // power is undefined, while 0^0 = 1.
        std::int64_t base, exponent, expected;
    } const cases[] = {
        {2, 31, 2147483648LL},
        {2, -1, 0},
        {-1, -1, -1},
        {1, -7, 1},
        {0, -1, kUndefined},
        {3, 2, 9},
        {-2, 3, -8},
        {2, 40, 1LL << 40},
        {3, 19, 1162261467},
        {10, 18, 1000000000000000000LL},
        {0, 0, 1},
        {-2, 31, INT_MIN},
        {2, 30, 1073741824},
        {-2, 61, -(1LL << 61)},
    };
    for (const auto& c : cases) {
        auto* p = new Power(K(c.base), K(c.exponent));
        EXPECT_EQ(ValueOrMark(*p), c.expected) << c.base << "^" << c.exponent;
    }
    // Over -2..3 the square's minimum is 0, found inside the range rather than at an end. The
    // maximum is 3^2 = 9, not (-2)^2 = 4.
    IntVar* x = Var(-2, 3, 0);
    auto* p = new Power(x, K(2));
    EXPECT_EQ(p->GetMin(), 0);
    EXPECT_EQ(p->GetMax(), 9);
}

TEST_F(ExpressionTest, BoundsTable) {
    struct Case {
        const char* what;
        std::function<IntObj*()> make;
        // An empty range shows as lower INT_MAX, upper INT_MIN. Some rows pin other pairs: Mod by
        // only 0 gives INT_MAX for both, and an empty Minimum gives INT_MAX twice.
        int lower, upper;
    };
    // Worked rows: Times -3..2 by -1..4 has extremes -3*4 = -12 and 2*4 = 8. Div skips the divisor
    // 0, so -8 / -1 = 8 and -8 / 1 = -8. ScalProd gives 3*1 + 2*(-1) = 1 up to 3*3 + 2*4 = 17. The
    // index range -2..1 reaches only list positions 0 and 1, hence 4..9. SetVal {4,4,5} has
    // cardinality 2 because the repeat collapses.
    const Case cases[] = {
        {"Abs over -5..3", [] { return new AbsOp(Var(-5, 3, 0)); }, 0, 5},
        {"Abs over -5..-2", [] { return new AbsOp(Var(-5, -2, -3)); }, 2, 5},
        {"Abs over 2..7", [] { return new AbsOp(Var(2, 7, 3)); }, 2, 7},
        {"Index over (4,9,1), index -2..1",
         [] {
             return new IndexOp(Var(-2, 1, 0), {4, 9, 1});
         },
         4, 9},
        {"Index whose range misses the list",
         [] {
             return new IndexOp(Var(5, 8, 5), {4, 9, 1});
         },
         INT_MAX, INT_MIN},
        {"Index over the whole int range",
         [] {
             return new IndexOp(Var(INT_MAX - 3, INT_MAX, INT_MAX), {4, 9, 1});
         },
         INT_MAX, INT_MIN},
        {"ScalProd with coefficient -2 on 1..3", [] { return new ScalProd({Var(1, 3, 2)}, {-2}); }, -6, -2},
        {"ScalProd two terms",
         [] {
             return new ScalProd({Var(1, 3, 2), Var(-1, 4, 0)}, {3, 2});
         },
         1, 17},
        {"Sum",
         [] {
             return new Sum({Var(1, 3, 2), Var(-1, 4, 0)});
         },
         0, 7},
        {"Times over candidates", [] { return new TimesOp(Var(-3, 2, 0), Var(-1, 4, 0)); }, -12, 8},
        {"Div over candidates", [] { return new DivOp(Var(-8, 6, 0), Var(-2, 3, 1)); }, -8, 8},
        {"Div whose divisor is only 0", [] { return new DivOp(Var(1, 6, 1), K(0)); }, INT_MAX, INT_MIN},
        {"Mod whose divisor is only 0", [] { return new ModOp(Var(1, 6, 1), K(0)); }, INT_MAX, INT_MAX},
        {"Mod over -7..9 by 3..4", [] { return new ModOp(Var(-7, 9, 0), Var(3, 4, 3)); }, -3, 3},
        {"Minimum of none", [] { return new Minimum({}); }, INT_MAX, INT_MAX},
        {"Maximum of none", [] { return new Maximum({}); }, INT_MIN, INT_MIN},
        {"Minimum",
         [] {
             return new Minimum({Var(1, 3, 2), Var(-1, 4, 0)});
         },
         -1, 3},
        {"Maximum",
         [] {
             return new Maximum({Var(1, 3, 2), Var(-1, 4, 0)});
         },
         1, 4},
        {"Plus", [] { return new PlusOp(Var(1, 3, 2), Var(-1, 4, 0)); }, 0, 7},
        {"Minus", [] { return new MinusOp(Var(1, 3, 2), Var(-1, 4, 0)); }, -3, 4},
        {"Count",
         [] {
             return new CountOp({Var(1, 3, 2), Var(-1, 4, 0)}, {1});
         },
         0, 2},
        {"Cardinality of a set variable",
         [] {
             return new Cardinality(new SetVar("s", {1, 2, 3}));
         },
         0, 3},
        {"Cardinality of a constant set",
         [] {
             return new Cardinality(new SetVal({4, 4, 5}));
         },
         2, 2},
    };
    for (const Case& c : cases) {
        IntObj* e = c.make();
        // Bounds are read only after Initialise.
        e->Initialise();
        EXPECT_EQ(e->GetMin(), c.lower) << c.what;
        EXPECT_EQ(e->GetMax(), c.upper) << c.what;
    }
}

TEST_F(ExpressionTest, ModBoundsEqualABruteForceOverSmallRanges) {
    // The fixed seed makes the 3000 trials the same on every run.
    Platform::Random random(20261210);
    for (int trial = 0; trial < 3000; ++trial) {
        const int a1 = random.Below(41) - 20, a2 = a1 + random.Below(25);
        const int b1 = random.Below(31) - 15, b2 = b1 + random.Below(20);
        int lower = INT_MAX, upper = INT_MIN;
        for (int p = a1; p <= a2; ++p)
            for (int q = b1; q <= b2; ++q)
                if (q != 0) {
                    lower = std::min(lower, p % q);
                    upper = std::max(upper, p % q);
                }
        // With a divisor range of only 0, no pair exists and the loops leave INT_MAX/INT_MIN.
        // Bounds reports INT_MAX for both, so the expectation is rewritten to match.
        if (b1 == 0 && b2 == 0) lower = upper = INT_MAX;
        const auto bounds = ModOp::Bounds(a1, a2, b1, b2);
        ASSERT_EQ(bounds.first, lower) << a1 << ".." << a2 << " % " << b1 << ".." << b2;
        ASSERT_EQ(bounds.second, upper) << a1 << ".." << a2 << " % " << b1 << ".." << b2;
    }
}

TEST_F(ExpressionTest, ModBoundsOverHugeRangesNeedNoLoopOverTheirProduct) {
    const auto whole = ModOp::Bounds(INT_MIN, INT_MAX, INT_MIN, INT_MAX);
    // A remainder is smaller in magnitude than its divisor, so it can be at least -(2^31 - 1) =
    // -INT_MAX. INT_MAX % INT_MIN is INT_MAX, which gives the upper bound.
    EXPECT_EQ(whole.first, -INT_MAX);
    EXPECT_EQ(whole.second, INT_MAX);
    // Every quotient here is 1, so the remainder is p - q, which runs from 0 (p = q = 1e9) to
    // 1000000100 - 999999000 = 1100.
    const auto positive = ModOp::Bounds(1000000000, 1000000100, 999999000, 1000000000);
    EXPECT_EQ(positive.first, 0);
    EXPECT_EQ(positive.second, 1100);
    // The quotient is 0 or 1. The largest remainder is 1999999999 % 2000000000 = 1999999999.
    const auto quotients = ModOp::Bounds(0, 2000000000, 1999999999, 2000000000);
    EXPECT_EQ(quotients.first, 0);
    EXPECT_EQ(quotients.second, 1999999999);
}

TEST_F(ExpressionTest, IndexAndAggregatesOfUndefinedArgumentsAreUndefined) {
    IntVar* i = Var(-1, 3, 0);
    auto* index = new IndexOp(i, {4, 9, 1});
    // Index 0 picks the first list element, 4. Index 3 falls past the end of the three-element
    // list, so the value is undefined.
    EXPECT_EQ(index->GetValue(), 4);
    Set(i, 3);
    EXPECT_THROW(index->GetValue(), Obj::Undef);
    auto* sum = new Sum({index, K(1)});
    auto* count = new CountOp({index, K(1)}, {1});
    auto* scal = new ScalProd({index, K(1)}, {2, 3});
    for (IntObj* e : std::initializer_list<IntObj*>{sum, count, scal})
        EXPECT_THROW(e->GetValue(), Obj::Undef);
    // Index 2 picks 1. Then sum = 1 + 1 = 2, count of value 1 over {1, 1} = 2, and the scalar
    // product = 2*1 + 3*1 = 5.
    Set(i, 2);
    EXPECT_EQ(sum->GetValue(), 2);
    EXPECT_EQ(count->GetValue(), 2);
    EXPECT_EQ(scal->GetValue(), 5);
    EXPECT_EQ(scal->Recompute(), 5);
}

TEST_F(ExpressionTest, CountCountsAnArgumentOnceWhateverTheRepeatsInTheValueList) {
    // The arguments hold 3, 4, 3. The value 3 appears twice in the list, but each matching
    // argument counts once, giving 2.
    auto* count = new CountOp({Var(0, 9, 3), Var(0, 9, 4), Var(0, 9, 3)}, {3, 3, 5});
    EXPECT_EQ(count->GetValue(), 2);
}

TEST_F(ExpressionTest, ApplyAndTheConstantsQueries) {
    IntVar* x = Var(0, 9, 3);
    // Apply combines the listed values, not the arguments' current values: 1+2+3 = 6, 7-2 = 5, 7*2
    // = 14.
    EXPECT_EQ((new PlusOp(x, x))->Apply({1, 2, 3}), 6);
    EXPECT_EQ((new MinusOp(x, x))->Apply({7, 2}), 5);
    EXPECT_EQ((new TimesOp(x, x))->Apply({7, 2}), 14);
    auto* k = new IntVal(8);
    EXPECT_EQ(k->ValueAt(5), 8);
    EXPECT_EQ(k->DomainSize(), 1);
}

TEST_F(ExpressionTest, AScalarProductRefusesTooFewCoefficientsAndLeavesItsArgumentsClean) {
    IntVar* x = Var(0, 9, 3);
    // With two arguments and one coefficient the constructor throws, and x is left with no
    // dependent.
    EXPECT_THROW(new ScalProd({x, x}, {1}), ModelError);
    EXPECT_EQ(x->NumDependents(), 0u);
}

TEST_F(ExpressionTest, ExtremeCandidatesAndArithmeticKinds) {
    struct Case {
        int lo, hi;
        std::vector<std::int64_t> expected;
    } const cases[] = {
        {-5, 3, {-5, -1, 0, 1, 3}}, {-1, 1, {-1, 0, 1}}, {2, 7, {2, 7}}, {0, 0, {0, 0}}, {-3, 0, {-3, -1, 0}},
    };
    // The candidates are the range's ends plus whichever of -1, 0, 1 lie inside, so 2..7 gives
    // only its ends. 0..0 yields 0 twice, once as each end.
    for (const Case& c : cases) {
        const Platform::IntBounds range = Var(c.lo, c.hi, c.lo)->Range();
        std::vector<std::int64_t> out;
        for (long long v : Platform::Candidates(range.lo, range.hi))
            out.push_back(v);
        std::sort(out.begin(), out.end());
        EXPECT_EQ(out, c.expected) << c.lo << ".." << c.hi;
    }
    IntVar* x = Var(0, 9, 1);
    auto* s = new SetVar("s", {1});
    // A plain variable is not arithmetic, while Plus and Abs are. Index, Count, Cardinality and
    // Minimum are not, even over a Plus. A Maximum with a Sum among its arguments is.
    EXPECT_FALSE(x->IsArithmetic());
    EXPECT_TRUE((new PlusOp(x, x))->IsArithmetic());
    EXPECT_TRUE((new AbsOp(x))->IsArithmetic());
    EXPECT_FALSE((new IndexOp(new PlusOp(x, x), {1}))->IsArithmetic());
    EXPECT_FALSE((new CountOp({new PlusOp(x, x)}, {1}))->IsArithmetic());
    EXPECT_FALSE((new Cardinality(s))->IsArithmetic());
    EXPECT_FALSE((new Minimum({x, x}))->IsArithmetic());
    EXPECT_TRUE((new Maximum({x, new Sum({x})}))->IsArithmetic());
}
