// Narrowing that the search relies on between labellings, case by case: a view a * x + b and
// its clamped form max(k, a * x + b) or min keep exactly the x whose value lies in a range, a maximum whose lower
// end only one operand can reach raises that operand, a minimum or maximum narrows the variable
// of a one-term linear operand itself (and against brute force over small domains with holes,
// keeping every solution and ending at its own fixpoint), an absolute value over more values
// than are walked one by one still narrows its operand by its bounds (and takes the stretch
// around 0 out) and so does one of a shifted or mirrored operand, a weighted sum of 0/1 terms
// left with few results keeps exactly the values some choice of its terms reaches (against brute
// force), and a circuit takes a successor that propagation left with one value as chosen.

#include "complete/IntDomainSpec.hpp"
#include "complete/IntVar.hpp"
#include "complete/ReleaseGlobals.hpp"
#include "complete/constraints/Circuit.hpp"
#include "complete/induced/AbsOp.hpp"
#include "complete/induced/AffineView.hpp"
#include "complete/induced/LinearOp.hpp"
#include "complete/induced/MaximumOp.hpp"
#include "complete/induced/MinimumOp.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace GFCLib;

TEST(Narrowing, AMaximumRaisesTheOnlyOperandThatReachesItsLeastValue) {
    ReleaseGlobals();
    IntVar x;
    x.SetRange(-10, 10);
    IntVar y;
    y.SetRange(-10, 3);
    MaximumOp late(std::vector<IntVar*>{&x, &y});
    ASSERT_TRUE(late.KeepAtLeast(5));
    ASSERT_TRUE(late.Propagate());
    EXPECT_EQ(x.MinInt(), 5);
    EXPECT_EQ(y.MinInt(), -10);
    // The same mirrored: a minimum's greatest value caps the only operand below it.
    IntVar u;
    u.SetRange(-10, 10);
    IntVar v;
    v.SetRange(-3, 10);
    MinimumOp early(std::vector<IntVar*>{&u, &v});
    ASSERT_TRUE(early.KeepAtMost(-5));
    ASSERT_TRUE(early.Propagate());
    EXPECT_EQ(u.MaxInt(), -5);
    EXPECT_EQ(v.MaxInt(), 10);
}

TEST(Narrowing, AMaximumNarrowsTheVariableOfAShiftedScaledOperand) {
    // max(0, 2x - 7) in 1 .. 5 leaves 2x - 7 in 1 .. 5, x in 4 .. 6, of which only 4 is left:
    // x and the result are fixed in one run, without the operand's own definition.
    ReleaseGlobals();
    std::vector<Value> values;
    for (int v = 0; v <= 10; ++v)
        if (v != 5 && v != 6) values.emplace_back(v);
    IntDomainSpec::CreateFromValues("holed", values);
    IntVar x("x", "holed");
    LinearOp late;
    late.InitTerms({&x}, {2}, -7);
    Value zero(0);
    MaximumOp tardy(std::vector<CPObject*>{&zero, &late});
    ASSERT_TRUE(tardy.KeepRange(1, 5));
    ASSERT_TRUE(tardy.Propagate());
    EXPECT_EQ(x.MinInt(), 4);
    EXPECT_EQ(x.MaxInt(), 4);
    EXPECT_EQ(tardy.MinInt(), 1);
    EXPECT_EQ(tardy.MaxInt(), 1);
}

TEST(Narrowing, MinimaAndMaximaOfLinearOperandsAgainstBruteForce) {
    // Operands: constants, variables, and a * x + b over two variables with holes (a variable may
    // appear in several operands). The result is cut to a random range; one run must keep every
    // assignment whose minimum (maximum) stays in the result's domain, fail only when there is
    // none, and leave nothing for a second run to narrow.
    std::mt19937 random(20260512);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int trial = 0; trial < 400; ++trial) {
        ReleaseGlobals();
        std::vector<std::unique_ptr<IntVar>> pool;
        std::vector<std::vector<int>> domains;
        for (int k = 0; k < 2; ++k) {
            std::vector<Value> values;
            std::vector<int> kept;
            for (int v = -5; v <= 5; ++v)
                if (pick(0, 2) > 0) {
                    values.emplace_back(v);
                    kept.push_back(v);
                }
            if (kept.empty()) {
                values.emplace_back(0);
                kept.push_back(0);
            }
            const std::string name = "d" + std::to_string(k);
            IntDomainSpec::CreateFromValues(name.c_str(), values);
            pool.push_back(std::make_unique<IntVar>(name.c_str(), name.c_str()));
            domains.push_back(kept);
        }
        struct Operand {
            int var; // -1: the constant offset
            long long scale;
            long long offset;
        };
        std::vector<Operand> operands;
        std::vector<std::unique_ptr<LinearOp>> linear;
        std::vector<std::unique_ptr<Value>> constants;
        std::vector<CPObject*> list;
        const int n = pick(1, 3);
        for (int k = 0; k < n; ++k) {
            const int kind = pick(0, 3);
            if (kind == 0) {
                const int c = pick(-6, 6);
                constants.push_back(std::make_unique<Value>(c));
                list.push_back(constants.back().get());
                operands.push_back({-1, 0, c});
            } else if (kind == 1) {
                const int v = pick(0, 1);
                list.push_back(pool[static_cast<std::size_t>(v)].get());
                operands.push_back({v, 1, 0});
            } else {
                const int v = pick(0, 1);
                const long long scales[] = {1, -1, 2, -3};
                const long long a = scales[pick(0, 3)];
                const long long b = pick(-4, 4);
                linear.push_back(std::make_unique<LinearOp>());
                linear.back()->InitTerms({pool[static_cast<std::size_t>(v)].get()}, {a}, b);
                list.push_back(linear.back().get());
                operands.push_back({v, a, b});
            }
        }
        const bool isMax = pick(0, 1) == 1;
        std::unique_ptr<MinimumOp> op =
            isMax ? std::make_unique<MaximumOp>(list) : std::make_unique<MinimumOp>(list);
        const int lo = pick(-12, 8);
        if (!op->KeepRange(lo, lo + pick(0, 8))) continue;
        std::vector<int> results;
        for (int v = op->MinInt(); v <= op->MaxInt(); ++v)
            if (op->ContainsInt(v)) results.push_back(v);
        const auto valueAt = [&](int x0, int x1) {
            long long best = 0;
            for (std::size_t k = 0; k < operands.size(); ++k) {
                const Operand& o = operands[k];
                const long long v = o.var < 0 ? o.offset : o.scale * (o.var == 0 ? x0 : x1) + o.offset;
                best = k == 0 ? v : isMax ? std::max(best, v) : std::min(best, v);
            }
            return best;
        };
        const bool holds = op->Propagate();
        bool any = false;
        for (int x0 : domains[0])
            for (int x1 : domains[1]) {
                const long long z = valueAt(x0, x1);
                if (std::find(results.begin(), results.end(), z) == results.end()) continue;
                any = true;
                if (!holds) continue;
                EXPECT_TRUE(pool[0]->ContainsInt(x0) && pool[1]->ContainsInt(x1) && op->ContainsInt(z))
                    << "trial " << trial << ": lost x0=" << x0 << " x1=" << x1;
            }
        if (!holds) {
            EXPECT_FALSE(any) << "trial " << trial << ": failed with a solution left";
            continue;
        }
        const auto bounds = [&] {
            return std::vector<int>{pool[0]->MinInt(), pool[0]->MaxInt(), pool[1]->MinInt(),
                                    pool[1]->MaxInt(), op->MinInt(),      op->MaxInt()};
        };
        const std::vector<int> first = bounds();
        ASSERT_TRUE(op->Propagate()) << "trial " << trial;
        EXPECT_EQ(bounds(), first) << "trial " << trial << ": a second run narrowed more";
    }
}

TEST(Narrowing, ViewsKeepExactlyTheValuesWithinARangeAgainstBruteForce) {
    // x over -6 .. 6 with holes; a * x + b and max(k, .), min(k, .) kept within lo .. hi (one end
    // open for the view's KeepAtLeast and KeepAtMost): x keeps exactly the values that comply.
    std::mt19937 random(20261214);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const long long scales[] = {1, -1, 2, -3, 5};
    for (int trial = 0; trial < 1500; ++trial) {
        ReleaseGlobals();
        std::vector<Value> values;
        for (int v = -6; v <= 6; ++v)
            if (pick(0, 3) > 0) values.emplace_back(v);
        if (values.empty()) values.emplace_back(0);
        IntDomainSpec::CreateFromValues("holed", values);
        IntVar x("x", "holed");
        const AffineView view{&x, scales[pick(0, 4)], pick(-7, 7)};
        const int form = pick(0, 4); // range, at least, at most, clamped max, clamped min
        const long long k = pick(-10, 10);
        const long long lo = pick(-25, 20);
        const long long hi = lo + pick(0, 15);
        const ClampedView clamped{view, k, form == 3};
        const auto complies = [&](long long v) {
            const long long g = view.ValueOf(v);
            switch (form) {
            case 0: return g >= lo && g <= hi;
            case 1: return g >= lo;
            case 2: return g <= hi;
            default: {
                const long long c = form == 3 ? std::max(k, g) : std::min(k, g);
                return c >= lo && c <= hi;
            }
            }
        };
        std::vector<int> expected;
        for (const Value& v : values)
            if (complies(v.GetInt())) expected.push_back(static_cast<int>(v.GetInt()));
        const bool held = form == 0   ? view.KeepRange(lo, hi)
                          : form == 1 ? view.KeepAtLeast(lo)
                          : form == 2 ? view.KeepAtMost(hi)
                                      : clamped.KeepRange(lo, hi);
        EXPECT_EQ(held, !expected.empty()) << "trial " << trial;
        if (!held) continue;
        std::vector<int> kept;
        for (const Value& v : values)
            if (x.ContainsInt(v.GetInt())) kept.push_back(static_cast<int>(v.GetInt()));
        EXPECT_EQ(kept, expected) << "trial " << trial << " form " << form << " a " << view.a << " b " << view.b;
    }
}

TEST(Narrowing, WeightedZeroOneSumsKeepTheReachableValuesAgainstBruteForce) {
    // 3 to 11 terms over 0 .. 1 (some fixed first), weights -9 .. 12 (a long sum keeps its
    // totals), the result cut to a few values: one run keeps exactly the values of the terms and
    // of the result that some assignment gives, and fails only when none is left.
    std::mt19937 random(20261213);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int narrowedBeyondBounds = 0;
    for (int trial = 0; trial < 600; ++trial) {
        ReleaseGlobals();
        const int n = pick(3, 11);
        std::vector<std::unique_ptr<IntVar>> terms;
        std::vector<CPObject*> list;
        std::vector<long long> weights;
        for (int k = 0; k < n; ++k) {
            terms.push_back(std::make_unique<IntVar>());
            terms.back()->SetRange(0, 1);
            if (pick(0, 5) == 0) ASSERT_TRUE(terms.back()->KeepInt(pick(0, 1)));
            list.push_back(terms.back().get());
            long long w = pick(-9, 12);
            weights.push_back(w == 0 ? 7 : w);
        }
        LinearOp sum;
        sum.InitTerms(list, weights, pick(-5, 5));
        const int lo = pick(sum.MinInt(), sum.MaxInt());
        if (!sum.KeepRange(lo, lo + pick(0, 3))) continue;
        std::vector<long long> results;
        for (int v = sum.MinInt(); v <= sum.MaxInt(); ++v)
            if (sum.ContainsInt(v)) results.push_back(v);
        std::vector<std::vector<bool>> before(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k)
            before[static_cast<std::size_t>(k)] = {terms[static_cast<std::size_t>(k)]->ContainsInt(0),
                                                   terms[static_cast<std::size_t>(k)]->ContainsInt(1)};
        // What some assignment within the domains before the run gives.
        std::vector<std::vector<bool>> supported(static_cast<std::size_t>(n), std::vector<bool>(2, false));
        std::vector<long long> reached;
        for (int mask = 0; mask < (1 << n); ++mask) {
            long long z = sum.GetConstant();
            bool inside = true;
            for (int k = 0; k < n && inside; ++k) {
                const int v = (mask >> k) & 1;
                inside = before[static_cast<std::size_t>(k)][static_cast<std::size_t>(v)];
                z += v * weights[static_cast<std::size_t>(k)];
            }
            if (!inside || std::find(results.begin(), results.end(), z) == results.end()) continue;
            reached.push_back(z);
            for (int k = 0; k < n; ++k)
                supported[static_cast<std::size_t>(k)][static_cast<std::size_t>((mask >> k) & 1)] = true;
        }
        const bool holds = sum.Propagate();
        if (!holds) {
            EXPECT_TRUE(reached.empty()) << "trial " << trial << ": failed with a solution left";
            continue;
        }
        ASSERT_FALSE(reached.empty()) << "trial " << trial << ": held with no solution";
        for (int k = 0; k < n; ++k)
            for (int v = 0; v <= 1; ++v)
                EXPECT_EQ(terms[static_cast<std::size_t>(k)]->ContainsInt(v),
                          static_cast<bool>(supported[static_cast<std::size_t>(k)][static_cast<std::size_t>(v)]))
                    << "trial " << trial << ": term " << k << " value " << v;
        for (const long long z : results)
            EXPECT_EQ(sum.ContainsInt(static_cast<int>(z)),
                      std::find(reached.begin(), reached.end(), z) != reached.end())
                << "trial " << trial << ": result " << z;
        if (sum.MinInt() > results.front() || sum.MaxInt() < results.back()) ++narrowedBeyondBounds;
    }
    // Bounds alone would leave these: the cases reach past them.
    EXPECT_GT(narrowedBeyondBounds, 20);
}

TEST(Narrowing, AnAbsoluteValueOverManyValuesNarrowsItsOperandByBounds) {
    ReleaseGlobals();
    IntVar x;
    x.SetRange(-100000, 100000);
    AbsOp distance;
    distance.SetSaturating(true);
    distance.ComputeDomain(&x);
    ASSERT_TRUE(distance.KeepRange(2, 3));
    ASSERT_TRUE(distance.Propagate());
    EXPECT_EQ(x.MinInt(), -3);
    EXPECT_EQ(x.MaxInt(), 3);
    for (int v = -3; v <= 3; ++v)
        EXPECT_EQ(x.ContainsInt(v), v <= -2 || v >= 2) << v;
}

TEST(Narrowing, AnAbsoluteValueNarrowsTheVariableOfAShiftedOrMirroredOperand) {
    // |x - 4| in 2 .. 3 and |6 - y| in 2 .. 3 take x (0 .. 20) to 1 .. 2 and 6 .. 7, and y
    // (0 .. 20) to 3 .. 4 and 8 .. 9, in one run each, by bounds.
    ReleaseGlobals();
    IntVar x;
    x.SetRange(0, 20);
    IntVar y;
    y.SetRange(0, 20);
    LinearOp shifted;
    shifted.InitTerms({&x}, {1}, -4);
    LinearOp mirrored;
    mirrored.InitTerms({&y}, {-1}, 6);
    for (auto [operand, variable] : {std::pair{&shifted, &x}, std::pair{&mirrored, &y}}) {
        AbsOp distance;
        distance.ComputeDomain(operand);
        ASSERT_TRUE(distance.KeepRange(2, 3));
        ASSERT_TRUE(distance.Propagate());
        std::vector<int> left;
        for (int v = variable->MinInt(); v <= variable->MaxInt(); ++v)
            if (variable->ContainsInt(v)) left.push_back(v);
        EXPECT_EQ(left, variable == &x ? std::vector<int>({1, 2, 6, 7}) : std::vector<int>({3, 4, 8, 9}));
    }
}

TEST(Narrowing, ACircuitTakesASuccessorLeftWithOneValueAsChosen) {
    // x0 can only go to 1: 1 is taken, and x1 may not close 0 -> 1 -> 0, so x1 goes to 2 and
    // x2 back to 0.
    ReleaseGlobals();
    IntVar x0;
    x0.SetRange(1, 1);
    IntVar x1;
    x1.SetRange(0, 2);
    IntVar x2;
    x2.SetRange(0, 2);
    Circuit tour(std::vector<IntVar*>{&x0, &x1, &x2});
    ASSERT_TRUE(tour.Preprocess());
    EXPECT_EQ(x1.MinInt(), 2);
    EXPECT_EQ(x1.MaxInt(), 2);
    EXPECT_EQ(x2.MinInt(), 0);
    EXPECT_EQ(x2.MaxInt(), 0);
}
