// Constraints: comparisons, tables, sequences, membership, the objective, soft constraints,
// logical and set constraints, AllDifferent.

#include "ModelFixture.hpp"

#include "localsearch/GLSCSP.hpp"
#include "localsearch/IntListDom.hpp"
#include "localsearch/Minimise.hpp"
#include "localsearch/SetVar.hpp"
#include "localsearch/SoftCon.hpp"
#include "localsearch/cons/AllDifferent.hpp"
#include "localsearch/cons/Element.hpp"
#include "localsearch/cons/Equals.hpp"
#include "localsearch/cons/GreaterThan.hpp"
#include "localsearch/cons/GreaterThanEquals.hpp"
#include "localsearch/cons/Member.hpp"
#include "localsearch/cons/NotEquals.hpp"
#include "localsearch/cons/Sequence.hpp"
#include "localsearch/expr/DivOp.hpp"
#include "localsearch/expr/IntVal.hpp"
#include "localsearch/expr/PlusOp.hpp"
#include "localsearch/expr/Sum.hpp"
#include "localsearch/logic/And.hpp"
#include "localsearch/logic/Iff.hpp"
#include "localsearch/logic/Implies.hpp"
#include "localsearch/logic/Not.hpp"
#include "localsearch/logic/Or.hpp"
#include "localsearch/logic/Xor.hpp"
#include "localsearch/sets/AllDisjoint.hpp"
#include "localsearch/sets/Intersection.hpp"
#include "localsearch/sets/SetCountOp.hpp"
#include "localsearch/sets/SetVal.hpp"
#include "localsearch/sets/Subset.hpp"
#include "localsearch/sets/Union.hpp"
#include "platform/FatalError.hpp"
#include "platform/MessageSink.hpp"

#include <climits>

using namespace GLSLib;
using GLSLibTest::ModelTest;
using GLSLibTest::Str;

namespace {

// Builds a constant operand of value v. The tests hand these straight to the constraints they
// build and never delete them.
IntObj* K(int v) {
    return new IntVal(v);
}

// A constraint with a violation set by the test.
class FixedCon : public Con {
public:
    // Violation and maximum are fixed at construction and have no arguments, so nothing ever
    // changes them. The default maximum of 5000 is what the soft-constraint and logic tables
    // expect to see passed through or combined.
    FixedCon(double violation, double maxViolation = 5000.0) : m_violation(violation), m_max(maxViolation) {}
    ExprObj* GetArg(int) const override { return nullptr; }
    unsigned NumArgs() const override { return 0; }
    double GetViolation() const override { return m_violation; }
    double GetMaxViolation() const override { return m_max; }

private:
    double m_violation, m_max;
};

// Sets element i of s to member (1) or not (0), with propagation.
void SetElement(SetVar* s, int i, int member) {
    // The element's variable is assigned the given 0 or 1 as it stands, and the assignment
    // propagates to whatever the set feeds, like a search move.
    static_cast<IntVar*>(s->GetArg(i))->Assign(member);
}

SetVar* MakeSet(const char* name, const std::vector<int>& universe, const std::vector<int>& members) {
    // Element i of the set stands for universe[i], in the order given. A listed member outside the
    // universe is ignored, and a member listed twice is harmless because only universe values are
    // checked.
    auto* s = new SetVar(name, universe);
    for (std::size_t i = 0; i < universe.size(); ++i) {
        const bool member = std::find(members.begin(), members.end(), universe[i]) != members.end();
        static_cast<IntVar*>(s->GetArg(static_cast<int>(i)))->Assign(member ? 1 : 0);
    }
    return s;
}

} // namespace

using ComparisonTest = ModelTest;

// Distances as the table expects them: Equals uses |a − b|, and GreaterThan needs one more than b
// − a. So "3 > 3" is 1 and "2 > 5" is 5 − 2 + 1 = 4. Violations fit 1000·11d/(10d+1) plus d − 1
// capped at 999. Distance 4 gives 1000·44/41 + 3.
TEST_F(ComparisonTest, DistancesAndViolationsTable) {
    struct Case {
        const char* what;
        Con* c;
        double distance, violation;
    };
    const Case cases[] = {
        {"3 > 3", new GreaterThan(K(3), K(3)), 1, 1000.0},
        {"3 >= 3", new GreaterThanEquals(K(3), K(3)), 0, 0.0},
        {"2 > 5", new GreaterThan(K(2), K(5)), 4, 1000.0 * 44 / 41 + 3},
        {"4 = 7", new Equals(K(4), K(7)), 3, 1000.0 * 33 / 31 + 2},
        {"2 = 2", new Equals(K(2), K(2)), 0, 0.0},
        {"distance 2", new Equals(K(0), K(2)), 2, 1000.0 * 22 / 21 + 1},
        {"distance at the cap", new Equals(K(0), K(1000)), 1000, 1000.0 * 11000 / 10001 + 999},
        {"beyond the cap", new Equals(K(0), K(1000000)), 1000000, 1000.0 * 11000000 / 10000001 + 999},
        {"INT_MIN = INT_MAX does not wrap", new Equals(K(INT_MIN), K(INT_MAX)), 4294967295.0,
         1000.0 * 11 * 4294967295.0 / (10 * 4294967295.0 + 1) + 999},
        {"INT_MIN > INT_MAX", new GreaterThan(K(INT_MIN), K(INT_MAX)), 4294967296.0,
         1000.0 * 11 * 4294967296.0 / (10 * 4294967296.0 + 1) + 999},
    };
    // After the loop the capture must stay empty: even the INT_MIN/INT_MAX cases, whose distances
    // of 2^32 − 1 and 2^32 do not fit an int, must report nothing.
    Platform::MessageCapture messages;
    for (const Case& c : cases) {
        // The downcast assumes every case is one of the binary comparisons, which all expose
        // GetDistance.
        auto* arith = static_cast<BinArithIntCon*>(c.c);
        ASSERT_TRUE(arith->GetDistance().has_value()) << c.what;
        EXPECT_DOUBLE_EQ(*arith->GetDistance(), c.distance) << c.what;
        EXPECT_DOUBLE_EQ(arith->GetViolation(), c.violation) << c.what;
        // Even at distances past the cap, the violation stays below the maximum. It approaches
        // 1100 + 999 as d grows, the value the undefined case gets.
        EXPECT_LT(arith->GetViolation(), arith->GetMaxViolation()) << c.what;
        // Truth value: 1 only when the violation is exactly zero.
        EXPECT_EQ(arith->GetValue(), c.violation == 0.0 ? 1 : 0) << c.what;
    }
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_TRUE((new Equals(K(4), K(7)))->IsViolated());
}

// The engines compare whole penalised costs: every unit of distance closer to the bound must
// lower the violation by at least one, or a search far from the bound (a knapsack far over its
// capacity) finds no step that helps.
TEST_F(ComparisonTest, EveryUnitOfDistanceChangesTheWholeViolation) {
    // Engines compare whole units, so each step must raise the truncated value, not just the
    // fraction. Starting at 0 makes distance 1 count too. In the table, distance 1 gives 1000 and
    // distance 2 gives 1000·22/21 + 1 ≈ 1048.6, whose whole part 1048 is higher.
    int previous = 0;
    for (int d = 1; d <= BinArithIntCon::kDistanceCap; ++d) {
        const int whole = TruncateToInt(BinArithIntCon::ScaledViolation(d));
        ASSERT_GT(whole, previous) << "distance " << d;
        previous = whole;
    }
}

TEST_F(ComparisonTest, UndefinedOperandsGiveTheMaximumViolation) {
    // y starts at 0, so 1 / y has no value.
    IntVar* y = Var(0, 2, 0);
    auto* undefined = new DivOp(K(1), y);
    // Expected figures: the equality family gets the limit 1100 + 999 of the distance formula.
    // Element gets its 3000 maximum. NotEquals, Not, Sequence and a three-argument AllDifferent
    // get 2000. AllDifferent of the lone undefined argument still costs 1000.
    const struct {
        Con* c;
        double expected;
    } cases[] = {
        {new NotEquals(undefined, K(1)), 2000.0},
        {new Equals(undefined, K(1)), 1100.0 + 999},
        {new GreaterThan(undefined, K(1)), 1100.0 + 999},
        {new GreaterThanEquals(K(1), undefined), 1100.0 + 999},
        {new Element(undefined, {1, 2}, K(1)), 3000.0},
        {new Element(K(0), {1, 2}, undefined), 3000.0},
        {new Not(undefined), 2000.0},
        {new Sequence({undefined, K(1)}, {1, 1}), 2000.0},
        {new AllDifferent({undefined, K(1), K(2)}), 2000.0},
        {new AllDifferent({undefined}), 1000.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.c->GetViolation(), c.expected) << Str(*c.c);
        EXPECT_TRUE(c.c->IsViolated()) << Str(*c.c);
        EXPECT_EQ(c.c->GetValue(), 0);
    }
    // Only an undefined operand leaves the distance empty. Every defined case above had one.
    EXPECT_FALSE(static_cast<BinArithIntCon*>(cases[1].c)->GetDistance().has_value());
}

TEST_F(ComparisonTest, ElementTable) {
    // The index ranges over −1..3 against a three-entry table, so −1 and 3 fall outside it. It
    // starts at 1, pointing at 6.
    IntVar* i = Var(-1, 3, 1);
    IntVar* v = Var(0, 9, 5);
    auto* e = new Element(i, {5, 6, 5}, v);
    // v = 5 appears in the table but not at index 1: 1000.
    EXPECT_DOUBLE_EQ(e->GetViolation(), 1000.0);
    Set(v, 6);
    EXPECT_DOUBLE_EQ(e->GetViolation(), 0.0);
    Set(v, 9);
    // 9 appears nowhere in the table, which the test prices higher, at 2000.
    EXPECT_DOUBLE_EQ(e->GetViolation(), 2000.0);
    Set(i, -1);
    Set(v, 6);
    // An index outside the table costs 1000 even though v matches an entry elsewhere.
    EXPECT_DOUBLE_EQ(e->GetViolation(), 1000.0);
    Set(i, 3);
    EXPECT_DOUBLE_EQ(e->GetViolation(), 1000.0);
    EXPECT_DOUBLE_EQ(e->GetMaxViolation(), 3000.0);
}

TEST_F(ComparisonTest, SequenceCountsTheExcessIncrementally) {
    IntVar* xs[4] = {Var(0, 5, 1), Var(0, 5, 1), Var(0, 5, 1), Var(0, 5, 4)};
    auto* seq = new Sequence({xs[0], xs[1], xs[2], xs[3]}, {1, 1, 2, 3});
    // Initialise computes the excess once. The later Set calls must update it in place, and each
    // unit of excess costs 1000.
    seq->Initialise();
    EXPECT_EQ(seq->GetExcess(), 2);
    EXPECT_DOUBLE_EQ(seq->GetViolation(), 2000.0);
    Set(xs[3], 2);
    EXPECT_EQ(seq->GetExcess(), 1);
    Set(xs[2], 3);
    EXPECT_EQ(seq->GetExcess(), 0);
    EXPECT_FALSE(seq->IsViolated());
    // The maximum 4000 is expected for this four-variable sequence.
    EXPECT_DOUBLE_EQ(seq->GetMaxViolation(), 4000.0);
}

TEST_F(ComparisonTest, MemberFollowsTheElementAndTheSetsElementEvents) {
    IntVar* x = Var(0, 9, 2);
    SetVar* s = MakeSet("s", {1, 2, 3}, {1});
    auto* m = new Member(x, s);
    // x = 2 against the set {1}: violated.
    m->Initialise();
    EXPECT_DOUBLE_EQ(m->GetViolation(), 1000.0);
    // Position 1 is the set, not the element. A plain value update there is ignored, and
    // membership changes come through the set's own element events.
    m->Update(1, 5); // the set's position: ignored
    EXPECT_DOUBLE_EQ(m->GetViolation(), 1000.0);
    // Element 1 stands for value 2, so x's value joins the set.
    SetElement(s, 1, 1);
    EXPECT_DOUBLE_EQ(m->GetViolation(), 0.0);
    Set(x, 3);
    EXPECT_DOUBLE_EQ(m->GetViolation(), 1000.0);
    Set(x, 1);
    EXPECT_DOUBLE_EQ(m->GetViolation(), 0.0);
    // A value outside the set's universe can never be a member: 1000.
    Set(x, 7); // outside the universe
    EXPECT_DOUBLE_EQ(m->GetViolation(), 1000.0);
}

using ObjectiveTest = ModelTest;

TEST_F(ObjectiveTest, ViolationAgainstTheBestValueSeen) {
    IntVar* x = Var(0, 100, 10);
    auto* objective = new Minimise(x);
    // Initialise records the starting value 10 as the best. Cost is charged only above it.
    objective->Initialise();
    EXPECT_DOUBLE_EQ(objective->GetViolation(), 0.0);
    EXPECT_EQ(Minimise::GetBestValue(), 10);
    Set(x, 15);
    // The expectations fit 1000 · (value − best) · weight / (max − min): 1000 · 5 · 1 / 100 = 50,
    // and with weight 3, 150.
    EXPECT_DOUBLE_EQ(objective->GetViolation(), 50.0);
    // The objective weight is class-wide state, so it is set back to 1 before the next step or the
    // rest would be scaled.
    Minimise::SetObjectiveWeight(3);
    EXPECT_DOUBLE_EQ(objective->GetViolation(), 150.0);
    Minimise::SetObjectiveWeight(1);
    // A value below the best costs nothing and becomes the new best at once.
    Set(x, 9);
    EXPECT_DOUBLE_EQ(objective->GetViolation(), 0.0);
    EXPECT_EQ(Minimise::GetBestValue(), 9);
    EXPECT_EQ(objective->GetObjectiveValue(), 9);
    EXPECT_FALSE(objective->IsConstraint());
    // The maximum is INT_MAX, the ceiling that saturated costs reach.
    EXPECT_DOUBLE_EQ(objective->GetMaxViolation(), 2147483647.0);
}

// While the search stands on an assignment that breaks a hard constraint, a lower value it
// evaluates costs nothing but does not become the best value.
TEST_F(ObjectiveTest, TheBestValueFallsOnlyBesideAFeasibleAssignment) {
    IntVar* x = Var(0, 100, 10);
    auto* objective = new Minimise(x);
    objective->Initialise();
    EXPECT_DOUBLE_EQ(objective->GetViolation(), 0.0);
    // The flag says whether the current assignment breaks a hard constraint. Cleared, a lower
    // value is priced at 0 but not recorded.
    objective->State().values.besideFeasible = false;
    Set(x, 4);
    EXPECT_DOUBLE_EQ(objective->GetViolation(), 0.0);
    EXPECT_EQ(Minimise::GetBestValue(), 10);
    // The best is still 10, so 15 costs 50 as before.
    Set(x, 15);
    EXPECT_DOUBLE_EQ(objective->GetViolation(), 50.0);
    objective->State().values.besideFeasible = true;
    // With the flag set again, the same move to 4 now lowers the best.
    Set(x, 4);
    EXPECT_DOUBLE_EQ(objective->GetViolation(), 0.0);
    EXPECT_EQ(Minimise::GetBestValue(), 4);
}

TEST_F(ObjectiveTest, WideArithmeticTable) {
    struct Case {
        const char* what;
        std::vector<int> domain;
        int best, value, weight;
        double expected;
    };
    // "min equal to max": 1000 · (7 − 5) · 1 / 1 = 2000. "no overflow": 1000 · 3 · 2 / 10 = 600.
    // With weight INT_MAX the product is far past an int and is expected to stop at INT_MAX.
    const Case cases[] = {
        {"min equal to max uses range 1", {7}, 5, 7, 1, 2000.0},
        {"no overflow: unchanged", {0, 5, 10}, 2, 5, 2, 600.0},
        {"large costs saturate", {0, 2000000000}, -2000000000, 2000000000, INT_MAX, 2147483647.0},
        {"bounds 2^32 - 1 apart keep a positive range", {INT_MIN, 0, INT_MAX}, 0, INT_MAX, 1, 1000.0},
    };
    for (const Case& c : cases) {
        // Assign takes a domain index, as the IndexOf call below shows. Index 0 gives a defined
        // starting value before Initialise, whose recorded best is then overwritten with the
        // case's own.
        auto* x = new IntVar("x", new IntListDom("d", c.domain));
        x->Assign(0);
        auto* objective = new Minimise(x);
        objective->Initialise();
        objective->State().values.bestObjective = c.best;
        // The weight is set per case. The last case leaves it at 1.
        Minimise::SetObjectiveWeight(c.weight);
        x->Assign(x->GetDomain()->IndexOf(c.value));
        EXPECT_DOUBLE_EQ(objective->GetViolation(), c.expected) << c.what;
    }
}

TEST_F(ObjectiveTest, AnUndefinedObjectiveHasTheMaximumViolationAndLeavesTheBestAlone) {
    IntVar* y = Var(0, 2, 1);
    // 10 / 1 = 10 becomes the best value.
    auto* objective = new Minimise(new DivOp(K(10), y));
    objective->Initialise();
    EXPECT_DOUBLE_EQ(objective->GetViolation(), 0.0);
    // Dividing by zero leaves the objective undefined. It gets the maximum violation and reports
    // INT_MAX, but the best stays 10 rather than dropping to an unusable value.
    Set(y, 0);
    EXPECT_DOUBLE_EQ(objective->GetViolation(), 2147483647.0);
    EXPECT_EQ(objective->GetObjectiveValue(), INT_MAX);
    EXPECT_EQ(Minimise::GetBestValue(), 10);
}

TEST_F(ObjectiveTest, TheBestValueDoesNotOutliveItsProblem) {
    {
        // A Minimise made under its own problem. Its best value of 2 must go with that problem.
        GLSCSP first;
        auto* objective = new Minimise(Var(0, 9, 2));
        EXPECT_DOUBLE_EQ(objective->GetViolation(), 0.0);
    }
    GLSCSP second;
    // No Initialise here, yet the first evaluation is 0 and sets the best to 5. If 2 had survived,
    // 5 would be charged as worse.
    auto* objective = new Minimise(Var(0, 9, 5));
    EXPECT_DOUBLE_EQ(objective->GetViolation(), 0.0);
    EXPECT_EQ(Minimise::GetBestValue(), 5);
}

TEST_F(ObjectiveTest, SoftConstraintWrapsWithItsOwnWeight) {
    // The three throwaway constraints take ids 0 to 2, so the next one gets 3.
    for (int i = 0; i < 3; ++i)
        new FixedCon(0.0);
    auto* inner = new FixedCon(1047.0); // constraint number 3
    // The wrapper takes the inner constraint's id and passes its violation and maximum through,
    // but carries its own weight of 5. The inner constraint keeps the shared hard weight.
    auto* soft = new SoftCon(inner, 5);
    EXPECT_EQ(soft->GetId(), 3);
    EXPECT_EQ(soft->GetWeight(), 5);
    EXPECT_FALSE(soft->IsHard());
    EXPECT_DOUBLE_EQ(soft->GetViolation(), 1047.0);
    EXPECT_DOUBLE_EQ(soft->GetMaxViolation(), 5000.0);
    EXPECT_EQ(inner->GetWeight(), 1000);
    // The hard weight is class-wide: setting it changes the inner constraint's weight after
    // construction.
    Con::SetWeight(40);
    EXPECT_EQ(inner->GetWeight(), 40);
}

TEST_F(ObjectiveTest, TruthValueOfAViolation) {
    // Any positive violation, however small, makes the truth value 0.
    auto* half = new FixedCon(0.5);
    EXPECT_EQ(half->GetValue(), 0);
    EXPECT_TRUE(half->IsViolated());
    auto* zero = new FixedCon(0.0);
    EXPECT_EQ(zero->GetValue(), 1);
    EXPECT_FALSE(zero->IsViolated());
}

using LogicTest = ModelTest;

TEST_F(LogicTest, ViolationsTable) {
    // A satisfied argument whose maximum of 1000 shows how maxima combine. The Or maxima match the
    // smaller of the arguments' maxima in both Or cases.
    const auto ok = [] { return new FixedCon(0.0, 1000.0); };
    struct Case {
        const char* what;
        Con* c;
        double violation;
        bool violated;
        double maxViolation;
    };
    const Case cases[] = {
        {"And truncates after each addition",
         new And(new FixedCon(1000.7, 1100.5), new FixedCon(500.6, 2000.9)), 1500.0, true, 3101.0},
        {"And of nothing", new And(std::vector<Con*>{}), 0.0, false, 1.0},
        {"Or takes the smallest", new Or(new FixedCon(3000.0), new FixedCon(1047.5)), 1047.0, true, 5000.0},
        {"Or with a satisfied argument", new Or(new FixedCon(3000.0), ok()), 0.0, false, 1000.0},
        {"Or of nothing cannot hold", new Or(std::vector<Con*>{}), 1000.0, true, 1000.0},
        {"Xor of two satisfied", new Xor(ok(), ok()), 1000.0, true, 1000.0},
        {"Xor of two violated", new Xor(new FixedCon(1000.0), new FixedCon(3000.0)), 3000.0, true, 5000.0},
        {"Xor of one of each", new Xor(new FixedCon(1000.0), ok()), 0.0, false, 5000.0},
        {"Iff of one of each", new Iff(new FixedCon(1047.0), ok()), 1047.0, true, 5000.0},
        {"Iff of two violated", new Iff(new FixedCon(1047.0), new FixedCon(20.0)), 0.0, false, 5000.0},
        {"Implies with a violated premise", new Implies(new FixedCon(5.0), new FixedCon(900.0)), 0.0, false,
         5000.0},
        {"Implies with a satisfied premise", new Implies(ok(), new FixedCon(900.0)), 900.0, true, 5000.0},
        {"Not of a satisfied constraint", new Not(ok()), 1000.0, true, 2000.0},
        {"Not of a violated constraint", new Not(new FixedCon(3.0)), 0.0, false, 2000.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.c->GetViolation(), c.violation) << c.what;
        EXPECT_EQ(c.c->IsViolated(), c.violated) << c.what;
        EXPECT_DOUBLE_EQ(c.c->GetMaxViolation(), c.maxViolation) << c.what;
    }
}

TEST_F(LogicTest, NestedConjunctsComeDepthFirst) {
    Con* p = new FixedCon(0.0);
    Con* q = new FixedCon(0.0);
    Con* r = new FixedCon(0.0);
    auto* inner = new And(p, q);
    auto* outer = new And(inner, r);
    // Depth-first in pre-order: each And counts itself before its arguments, so two Ands over
    // three leaves give five conjuncts.
    ASSERT_EQ(outer->NumConjuncts(), 5);
    const Con* expected[] = {outer, inner, p, q, r};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(outer->GetConjunct(k), expected[k]) << k;
    // An index past the end gives null, while a non-conjunction returns itself for any index.
    EXPECT_EQ(outer->GetConjunct(5), nullptr);
    EXPECT_TRUE(outer->IsConjunction());
    EXPECT_FALSE(p->IsConjunction());
    EXPECT_EQ(p->GetConjunct(3), p);
}

TEST_F(LogicTest, ExpressionsAboveLogicalConstraintsStayCurrent) {
    IntVar* x = Var(0, 9, 1);
    IntVar* y = Var(0, 9, 2);
    // x = 1 and y = 2 satisfy both parts, so conj is 1 and its negation 0, and the count is 1.
    auto* conj = new And(new NotEquals(x, y), new GreaterThan(y, x));
    auto* count = new Sum({conj, new Not(conj)});
    auto* top = new Equals(count, K(1));
    top->Initialise();
    EXPECT_EQ(count->GetValue(), 1);
    // Now x equals y: conj turns false and its Not true, so the cached sum must still read 1.
    Set(x, 2);
    EXPECT_EQ(conj->GetValue(), 0);
    EXPECT_EQ(count->GetValue(), 1);
    // A sum added and initialised later must also follow conj: x = 0 makes it true again.
    auto* truth = new Sum({conj});
    truth->Initialise();
    EXPECT_EQ(truth->GetValue(), 0);
    Set(x, 0);
    EXPECT_EQ(truth->GetValue(), 1);
}

// A constraint below logical constraints alone has nothing to pass on: they keep nothing, and
// working out its violation at every level of a deep conjunction to forward it walked the
// subtree at each level (an If chain over one variable of thousands of values took minutes to
// set up). Above an expression it is still forwarded, and one added later is told too.
TEST_F(LogicTest, AChangeBelowLogicalConstraintsAloneIsNotWorkedOutOnItsWayUp) {
    // Counts every violation query. The counter is mutable because GetViolation is const.
    struct CountingEquals : Equals {
        using Equals::Equals;
        double GetViolation() const override {
            ++calls;
            return Equals::GetViolation();
        }
        mutable int calls = 0;
    };
    IntVar* x = Var(0, 9, 0);
    auto* leaf = new CountingEquals(x, K(3));
    Con* top = leaf;
    // Twenty nested Ands, each adding x ≠ 9 or x ≠ 8, all of which hold for the values used.
    for (int level = 0; level < 20; ++level)
        top = new And(top, new NotEquals(x, K(level % 3 == 0 ? 9 : 8)));
    top->Initialise();
    // The count is reset after Initialise, which may ask for the violation itself.
    leaf->calls = 0;
    Set(x, 3);
    // Moving x to 3 satisfies the leaf, and no And on the way up asked for its violation.
    EXPECT_EQ(leaf->calls, 0);
    EXPECT_EQ(top->GetViolation(), 0.0);
    auto* truth = new Sum({leaf});
    truth->Initialise();
    // With a Sum above the leaf, the change is forwarded: x = 4 makes the leaf false, the sum 0,
    // and the whole conjunction violated.
    Set(x, 4);
    EXPECT_EQ(truth->GetValue(), 0);
    EXPECT_GT(top->GetViolation(), 0.0);
}

using SetConstraintTest = ModelTest;

TEST_F(SetConstraintTest, ConstantSetSortsAndDropsRepeats) {
    auto* s = new SetVal({3, 1, 3, 3, 2});
    // A constant set has every value as a member, so the two counts agree after sorting and
    // dropping repeats.
    EXPECT_EQ(s->NumValues(), 3);
    EXPECT_EQ(s->NumMembers(), 3);
    EXPECT_EQ(s->ValueAt(0), 1);
    EXPECT_TRUE(s->ContainsValue(2));
    EXPECT_FALSE(s->ContainsValue(4));
    EXPECT_EQ(Str(*s), "{1,2,3}\n");
}

TEST_F(SetConstraintTest, SubsetFollowsBothSides) {
    SetVar* a = MakeSet("a", {1, 2}, {1, 2});
    SetVar* b = MakeSet("b", {1, 2, 5}, {2, 5});
    auto* sub = new Subset(a, b);
    sub->Initialise();
    // Value 1 of a is not in b: 1000.
    EXPECT_DOUBLE_EQ(sub->GetViolation(), 1000.0);
    SetElement(b, 0, 1);
    EXPECT_DOUBLE_EQ(sub->GetViolation(), 0.0);
    SetElement(b, 1, 0);
    EXPECT_DOUBLE_EQ(sub->GetViolation(), 1000.0);
    // a drops 2, leaving {1}, which lies inside b's {1, 5}.
    SetElement(a, 1, 0);
    EXPECT_DOUBLE_EQ(sub->GetViolation(), 0.0);
    // 2000 matches 1000 for each of a's two universe values.
    EXPECT_DOUBLE_EQ(sub->GetMaxViolation(), 2000.0);
    // A subset has only arguments 0 and 1. Asking for a third, or reporting an element of it, is
    // an internal error.
    EXPECT_THROW(sub->GetArg(2), Platform::InternalError);
    EXPECT_THROW(sub->UpdateElement(2, 0, true), Platform::InternalError);
}

TEST_F(SetConstraintTest, AllDisjointCountsOverlaps) {
    SetVar* s1 = MakeSet("s1", {1, 2}, {1, 2});
    SetVar* s2 = MakeSet("s2", {2, 3}, {2, 3});
    SetVar* s3 = MakeSet("s3", {2}, {2});
    auto* d = new AllDisjoint({s1, s2, s3});
    d->Initialise();
    // Value 2 is held by all three sets: two holders beyond the first cost 2000.
    EXPECT_DOUBLE_EQ(d->GetViolation(), 2000.0);
    EXPECT_DOUBLE_EQ(d->GetMaxViolation(), 1000.0 * (2 + 1));
    // Element 1 of s1 is already a member. Reporting it again must not count a second time.
    d->UpdateElement(0, 1, true); // a repeated report changes nothing
    EXPECT_DOUBLE_EQ(d->GetViolation(), 2000.0);
    // s3 drops 2, so s1 and s2 still overlap on 2: 1000.
    SetElement(s3, 0, 0);
    EXPECT_DOUBLE_EQ(d->GetViolation(), 1000.0);
    SetElement(s1, 1, 0);
    EXPECT_DOUBLE_EQ(d->GetViolation(), 0.0);
}

TEST_F(SetConstraintTest, CountOfSetsFollowsMembershipAndPassesOnlyItsOwnChanges) {
    SetVar* a = MakeSet("a", {1, 2, 3}, {2, 3});
    SetVar* b = MakeSet("b", {2, 4}, {4});
    // a listed twice; a set holding both counted values counts once.
    auto* count = new SetCountOp({a, b, a}, {3, 2, 3});
    // A cached sum above it hears of each change the count passes on.
    auto* above = new Sum({count, K(10)});
    above->Initialise();
    EXPECT_EQ(Str(*count), "Count([a,b,a],[2,3])");
    // Each listed position whose set holds a counted value adds 1: a twice, b not at all (it holds
    // only 4).
    EXPECT_EQ(count->GetValue(), 2);
    SetElement(a, 1, 0); // a still holds 3
    EXPECT_EQ(count->GetValue(), 2);
    SetElement(a, 2, 0);
    EXPECT_EQ(count->GetValue(), 0);
    // The count dropped by 2, and the cached sum above heard of it: 0 + 10.
    EXPECT_EQ(above->GetValue(), 10);
    count->UpdateElement(0, 2, false); // a repeated report changes nothing
    EXPECT_EQ(count->GetValue(), 0);
    // b gains 2 and counts once.
    SetElement(b, 0, 1);
    EXPECT_EQ(count->GetValue(), 1);
    EXPECT_EQ(above->GetValue(), 11);
    SetElement(a, 0, 1); // 1 is not counted
    EXPECT_EQ(count->GetValue(), 1);
    EXPECT_EQ(count->GetMin(), 0);
    // The bounds run from 0 to the number of listed positions, three.
    EXPECT_EQ(count->GetMax(), 3);
}

TEST_F(SetConstraintTest, UnionAndIntersectionMembership) {
    SetVar* s = MakeSet("s", {3, 1}, {3, 1});
    SetVar* t = MakeSet("t", {1, 5}, {1});
    auto* u = new Union({s, t});
    auto* in = new Intersection({s, t});
    u->Initialise();
    in->Initialise();
    ASSERT_EQ(u->NumValues(), 3);
    // The union lists values in order of first appearance, 3, 1 from s, then 5 from t, unsorted.
    EXPECT_EQ(u->ValueAt(0), 3);
    EXPECT_EQ(u->ValueAt(1), 1);
    EXPECT_EQ(u->ValueAt(2), 5);
    // Members are 3 and 1. Only t's 5 is missing.
    EXPECT_EQ(u->NumMembers(), 2);
    EXPECT_TRUE(in->ContainsValue(1));
    EXPECT_EQ(in->NumMembers(), 1);
    // s drops 1: the intersection loses it, while the union still has it through t.
    SetElement(s, 1, 0);
    EXPECT_FALSE(in->ContainsValue(1));
    EXPECT_TRUE(u->ContainsValue(1));
    SetElement(t, 0, 0);
    EXPECT_FALSE(in->ContainsValue(1));
    EXPECT_FALSE(u->ContainsValue(1));
    EXPECT_EQ(in->NumMembers(), 0);
    EXPECT_FALSE(u->ContainsValue(42));
    // A set takes element events only, so a plain value update is an internal error.
    EXPECT_THROW(u->Update(0, 1), Platform::InternalError);
}

using AllDifferentTest = ModelTest;

TEST_F(AllDifferentTest, ViolationCountsRepeatedValues) {
    IntVar* a = Var(0, 9, 1);
    IntVar* b = Var(0, 9, 2);
    IntVar* c = Var(0, 9, 3);
    auto* d = new AllDifferent({a, b, c});
    d->Initialise();
    EXPECT_DOUBLE_EQ(d->GetViolation(), 0.0);
    EXPECT_FALSE(d->IsViolated());
    // Maximum of 1000 for each argument beyond the first.
    EXPECT_DOUBLE_EQ(d->GetMaxViolation(), 2000.0);
    for (IntVar* v : {a, b, c})
        Set(v, 4);
    // All three at 4: two repeats, 2000.
    EXPECT_DOUBLE_EQ(d->GetViolation(), 2000.0);
    Set(a, 5);
    EXPECT_DOUBLE_EQ(d->GetViolation(), 1000.0);
    Set(b, 6);
    EXPECT_DOUBLE_EQ(d->GetViolation(), 0.0);
    // a and b repeat 4, c stands apart: 1000.
    Set(a, 4);
    Set(b, 4);
    Set(c, 7);
    EXPECT_DOUBLE_EQ(d->GetViolation(), 1000.0);
    Set(c, 4);
    EXPECT_DOUBLE_EQ(d->GetViolation(), 2000.0);
    Set(c, 7);
    EXPECT_DOUBLE_EQ(d->GetViolation(), 1000.0);
    // Assigning the value c already holds changes nothing.
    Set(c, 7);
    EXPECT_DOUBLE_EQ(d->GetViolation(), 1000.0);
}

TEST_F(AllDifferentTest, ReportsTheRepeatedValuesAndHasNoViolationWithoutArguments) {
    auto* d = new AllDifferent({K(8), K(3), K(8), K(1), K(3), K(3)});
    d->Initialise();
    std::ostringstream os;
    // Only values seen more than once are listed, in ascending order: 8 twice and 3 three times,
    // not 1.
    d->PrintViolation(os);
    EXPECT_EQ(os.str(), "Repeated values in AllDifferent:\n{3,8}");
    // No arguments: nothing can repeat, so maximum and violation are both 0.
    auto* none = new AllDifferent({});
    none->Initialise();
    EXPECT_DOUBLE_EQ(none->GetMaxViolation(), 0.0);
    EXPECT_DOUBLE_EQ(none->GetViolation(), 0.0);
}
