// Narrowing that the search relies on between labellings, case by case: a maximum whose lower
// end only one operand can reach raises that operand, an absolute value over more values than
// are walked one by one still narrows its operand by its bounds (and takes the stretch around 0
// out), and a circuit takes a successor that propagation left with one value as chosen.

#include "complete/IntVar.hpp"
#include "complete/ReleaseGlobals.hpp"
#include "complete/constraints/Circuit.hpp"
#include "complete/induced/AbsOp.hpp"
#include "complete/induced/MaximumOp.hpp"
#include "complete/induced/MinimumOp.hpp"

#include <gtest/gtest.h>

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
