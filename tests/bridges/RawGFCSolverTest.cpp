#include "bridges/RawGFCSolver.hpp"
#include "bridges/RawEvaluator.hpp"
#include "bridges/TranslationError.hpp"

#include "BridgeCases.hpp"
#include "BruteForce.hpp"
#include "RawBuild.hpp"
#include "language/Bug.hpp"
#include "language/RawParser.hpp"
#include "language/raw/RawOp.hpp"
#include "platform/FatalError.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

using namespace TavLanguage;
using namespace TavBridges;
using namespace RawBuild;
using namespace BridgeCases;

namespace {

AlgParams Natural() {
    AlgParams params = AlgParams::Defaults(AlgParams::Family::CompleteSearch);
    params.SetParameter(1, 0);
    params.SetParameter(2, 0); // no thrashing stop: the search must be complete
    params.SetParameter(3, 0);
    return params;
}

// Every solution the bridge gives, checked one by one against the evaluator.
std::set<std::string> AllSolutions(RawCSP& problem, const AlgParams& params, std::size_t cap) {
    RawGFCSolver solver(&problem, &params);
    TavBridges::RawEvaluator evaluator(problem);
    std::set<std::string> keys;
    while (keys.size() <= cap && solver.Solve()) {
        EXPECT_TRUE(solver.IsSolved());
        const RawSolution& s = solver.GetSolutions().Last();
        TavBridges::RawEvaluation e = evaluator.Evaluate(s);
        EXPECT_TRUE(e.feasible) << (e.faults.empty() ? "" : e.faults[0]);
        EXPECT_TRUE(keys.insert(BruteForce::SolutionKey(problem, s)).second) << "repeated solution";
    }
    EXPECT_TRUE(solver.IsFinished());
    return keys;
}

// The solutions the bridge finds at an ordering (at most cap of them), and the labellings
// (search steps) it took.
std::pair<std::set<std::string>, int> SolutionsAndSteps(RawCSP& problem, int ordering, std::size_t cap) {
    AlgParams params = Natural();
    params.SetParameter(1, ordering);
    RawGFCSolver solver(&problem, &params);
    int steps = 0;
    solver.SetStepHook(1, [&] { ++steps; });
    std::set<std::string> found;
    while (found.size() < cap && solver.Solve())
        found.insert(BruteForce::SolutionKey(problem, solver.GetSolutions().Last()));
    return {found, steps};
}

} // namespace

TEST(RawGFCSolver, FindsExactlyTheSolutionsOfTheBruteForceOracle) {
    int index = 0;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Natural and smallest-domain ordering take turns over the cases.
        const int ordering = (index++ % 2 == 0) ? 0 : 2;
        Problem p;
        Vars v = Declare(p);
        c.build(p, v);
        const BruteForce::Oracle oracle = BruteForce::Solve(p.csp);
        AlgParams params = Natural();
        params.SetParameter(1, ordering);
        const std::set<std::string> found = AllSolutions(p.csp, params, oracle.solutions.size() + 3);
        EXPECT_EQ(found, oracle.solutions) << "ordering " << ordering;
    }
}

TEST(RawGFCSolver, BackjumpingFindsTheSameSolutions) {
    Problem p;
    Vars v = Declare(p);
    Cases()[1].build(p, v);
    AlgParams params = Natural();
    params.SetParameter(3, 1);
    const BruteForce::Oracle oracle = BruteForce::Solve(p.csp);
    EXPECT_EQ(AllSolutions(p.csp, params, oracle.solutions.size() + 3), oracle.solutions);
}

TEST(RawGFCSolver, OptimisesWithObjectiveAndSoftCostAsTheOracle) {
    struct Opt {
        const char* name;
        bool maximise;
        bool objective;
        bool soft;
    };
    for (const Opt& o : {Opt{"min", false, true, false}, Opt{"max", true, true, false},
                         Opt{"min with soft", false, true, true}, Opt{"max with soft", true, true, true},
                         Opt{"soft only", false, false, true}}) {
        SCOPED_TRACE(o.name);
        Problem p;
        Vars v = Declare(p);
        p.Post(Con(RawType::NotEqual, v.x, v.y));
        E f = Op(RawType::Minus, Op(RawType::Times, Int(2), v.x), v.y);
        if (o.objective) {
            if (o.maximise)
                p.Maximise(f);
            else
                p.Minimise(f);
        }
        if (o.soft) {
            p.Soft(Con(RawType::Equal, v.x, Int(0)), 3);
            p.Soft(Con(RawType::Greater, v.y, v.x), 2);
        }
        // The oracle's best of what complete search minimises: objective plus soft cost, or soft
        // cost minus objective for a maximisation.
        const BruteForce::Oracle oracle = BruteForce::Solve(p.csp);
        double best = 1e18;
        for (const auto& [key, e] : oracle.evaluations) {
            const double inner = (o.maximise ? -e.objective : e.objective) + static_cast<double>(e.softCost);
            best = std::min(best, o.objective ? inner : static_cast<double>(e.softCost));
        }

        const AlgParams params = Natural();
        RawGFCSolver solver(&p.csp, &params);
        ASSERT_TRUE(solver.Solve());
        const RawSolution& s = solver.GetSolutions().Last();
        TavBridges::RawEvaluation e = TavBridges::RawEvaluator(p.csp).Evaluate(s);
        ASSERT_TRUE(e.feasible);
        const double inner = (o.maximise ? -e.objective : e.objective) + static_cast<double>(e.softCost);
        EXPECT_EQ(o.objective ? inner : static_cast<double>(e.softCost), best);
        if (o.objective) {
            ASSERT_TRUE(s.GetCost().GetValue());
            EXPECT_EQ(s.GetCost().GetName(), "cost");
            // Reported as the objective's own value; the soft cost has its own label.
            EXPECT_EQ(s.GetCost().GetValue()->GetInt(), static_cast<int>(e.objective));
        } else {
            EXPECT_EQ(s.GetCost().GetName(), "nocost");
        }
        if (o.soft) {
            ASSERT_TRUE(s.GetSoftCost().GetValue());
            EXPECT_EQ(s.GetSoftCost().GetValue()->GetInt(), e.softCost);
        } else {
            EXPECT_EQ(s.GetSoftCost().GetName(), "nosoftcost");
        }
        EXPECT_FALSE(solver.Solve()) << "the best solution comes in one call";
        EXPECT_FALSE(solver.IsSolved());
        EXPECT_EQ(solver.GetSolutions().GetCount(), 1);
    }
}

TEST(RawGFCSolver, LabelsFollowTheRawVariableOrderWithBooleansAsIntegers) {
    Problem p;
    auto d = p.IntRange("d", 1, 5);
    auto colours = p.StrDom("colours", {"red", "green"});
    auto sd = p.SetDom("sd", {4, 2});
    p.IntVar("x", d);
    p.BoolVar("b");
    p.SetVar("s", sd);
    p.Var(RawType::StrVar, "c", colours);
    p.Post(Con(RawType::Equal, p.csp.FindVariable("x"), Int(3)));
    p.Post(Con(RawType::Equal, p.csp.FindVariable("b"), Int(1)));
    p.Post(Con(RawType::Equal, Op(RawType::Cardinality, p.csp.FindVariable("s")), Int(2)));
    p.Post(Con(RawType::Equal, p.csp.FindVariable("c"), Str("green")));
    const AlgParams params = Natural();
    RawGFCSolver solver(&p.csp, &params);
    ASSERT_TRUE(solver.Solve());
    const RawSolution& s = solver.GetSolutions().Last();
    ASSERT_EQ(s.GetSize(), 4);
    EXPECT_EQ(s.GetLabel(0).GetName(), "x");
    EXPECT_EQ(s.GetLabel(0).GetValue()->GetInt(), 3);
    EXPECT_EQ(s.GetLabel(1).GetName(), "b");
    EXPECT_EQ(s.GetLabel(1).GetValue()->GetInt(), 1);
    EXPECT_EQ(s.GetLabel(2).GetName(), "s");
    EXPECT_EQ(BruteForce::ValueKey(*s.GetLabel(2).GetValue()), "{2,4}");
    EXPECT_EQ(s.GetLabel(3).GetName(), "c");
    EXPECT_EQ(s.GetLabel(3).GetValue()->GetStr(), "green");
    std::ostringstream stats;
    solver.PrintStatistics(stats);
    EXPECT_EQ(stats.str().rfind("Algorithm: GFC", 0), 0u) << stats.str();
}

TEST(RawGFCSolver, AConstantWhereAVariableIsNeededBecomesATemporaryOverItsOwnDomain) {
    Problem p;
    Vars v = Declare(p);
    const std::size_t domains = p.csp.GetDomains().size();
    p.Post(Con(RawType::Element, {v.x, Ints({1, 2, 3}), Int(2)}));
    const AlgParams params = Natural();
    RawGFCSolver solver(&p.csp, &params);
    ASSERT_EQ(p.csp.GetDomains().size(), domains + 1);
    EXPECT_EQ(p.csp.GetDomains().back()->GetName(), "__tmpDom__0");
    ASSERT_TRUE(solver.Solve());
    EXPECT_EQ(solver.GetSolutions().Last().FindLabel("x")->GetValue()->GetInt(), 1);
    EXPECT_EQ(solver.GetSolutions().Last().FindLabel("__tmpVar__0"), nullptr);
}

TEST(RawGFCSolver, UntranslatableProblemsAreErrorsAndLeaveNoBridgeBehind) {
    const AlgParams params = Natural();
    {
        // An integer variable whose domain the problem does not hold.
        Problem p;
        auto stray = MakeR<RawDom>(RawType::IntDom, "stray", Ints({1, 2}));
        p.IntVar("x", stray);
        EXPECT_THROW(RawGFCSolver(&p.csp, &params), TranslationError);
    }
    {
        // A real constant where a variable is needed.
        Problem p;
        Vars v = Declare(p);
        p.Post(Con(RawType::Element, {v.x, Ints({1, 2}), Flt(2.5)}));
        EXPECT_THROW(RawGFCSolver(&p.csp, &params), Bug);
    }
    {
        // Real variables are linear programming's.
        Problem p;
        Declare(p);
        p.csp.AddVariable(MakeR<RawVar>(RawType::FltVar, "r", nullptr));
        EXPECT_THROW(RawGFCSolver(&p.csp, &params), TranslationError);
    }
    {
        AlgParams bad = Natural();
        bad.SetParameter(1, 3);
        Problem p;
        Declare(p);
        EXPECT_THROW(RawGFCSolver(&p.csp, &bad), Platform::ParameterError);
    }
    // After the failures a bridge can still be built.
    Problem p;
    Declare(p);
    RawGFCSolver first(&p.csp, &params);
    EXPECT_TRUE(first.Solve());
}

TEST(RawGFCSolver, BridgesAliveTogetherOnSeveralThreadsGiveTheAnswersTheyGiveAlone) {
    // Several complete-search bridges at once, as an Expert solve and a description rendered
    // meanwhile need: each has its own domain specs, ids and random sequence, so building one
    // while another is solved, and solving both at once, changes nothing, in whatever order the
    // solutions come.
    for (const int ordering : {0, 1}) {
        SCOPED_TRACE(ordering == 0 ? "natural ordering" : "random ordering");
        AlgParams params = Natural();
        params.SetParameter(1, ordering);
        const auto all = [&](RawGFCSolver& solver, RawCSP& problem) {
            std::vector<std::string> keys;
            while (solver.Solve())
                keys.push_back(BruteForce::SolutionKey(problem, solver.GetSolutions().Last()));
            return keys;
        };
        std::vector<std::vector<std::string>> alone;
        std::vector<Problem> problems(Cases().size());
        for (std::size_t i = 0; i < Cases().size(); ++i) {
            Vars v = Declare(problems[i]);
            Cases()[i].build(problems[i], v);
            RawGFCSolver solver(&problems[i].csp, &params);
            alone.push_back(all(solver, problems[i].csp));
        }
        // Every bridge built first on this thread, all alive together, then each solved on a
        // thread of its own while the others run.
        std::vector<std::unique_ptr<RawGFCSolver>> bridges;
        for (Problem& p : problems)
            bridges.push_back(std::make_unique<RawGFCSolver>(&p.csp, &params));
        std::vector<std::vector<std::string>> together(problems.size());
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < problems.size(); ++i)
            threads.emplace_back([&, i] { together[i] = all(*bridges[i], problems[i].csp); });
        for (std::thread& t : threads)
            t.join();
        for (std::size_t i = 0; i < problems.size(); ++i)
            EXPECT_EQ(together[i], alone[i]) << Cases()[i].name;
    }
}

TEST(RawGFCSolver, IntegerAggregatesOverSetsAreRefused) {
    // The library would take the sets and count or add nothing, so the solutions would be wrong.
    const AlgParams params = Natural();
    struct Aggregate {
        const char* name;
        std::function<E(E list)> make;
    };
    const std::vector<Aggregate> aggregates = {
        {"Count", [](E list) { return Op(RawType::Count, list, Ints({1})); }},
        {"Sum", [](E list) { return E(new RawOp(RawType::Sum, list)); }},
        {"ScalProd",
         [](E list) {
             return Op(RawType::ScalProd, list, Ints({1, 2}));
         }},
        {"Minimum", [](E list) { return E(new RawOp(RawType::Minimum, list)); }},
        {"Maximum", [](E list) { return E(new RawOp(RawType::Maximum, list)); }},
    };
    for (const auto& aggregate : aggregates) {
        SCOPED_TRACE(aggregate.name);
        Problem p;
        E x = p.IntVar("x", p.IntRange("d", 0, 3));
        E s = p.SetVar("s", p.SetDom("sd", {1, 2, 3}));
        p.Post(Con(RawType::LessEqual, aggregate.make(Arr({x, s})), Int(1)));
        try {
            RawGFCSolver solver(&p.csp, &params);
            ADD_FAILURE() << "a set in the list was accepted";
        } catch (const TranslationError& e) {
            EXPECT_NE(std::string(e.what()).find("Complete search cannot handle the expression s"),
                      std::string::npos)
                << e.what();
        }
        // A set constant is refused alike; a list of integers is taken.
        Problem constant;
        E y = constant.IntVar("y", constant.IntRange("d", 0, 3));
        constant.Post(Con(RawType::LessEqual, aggregate.make(Arr({y, SetOf({1})})), Int(1)));
        EXPECT_THROW(RawGFCSolver(&constant.csp, &params), TranslationError);
        Problem integers;
        E a = integers.IntVar("a", integers.IntRange("d", 0, 3));
        E b = integers.IntVar("b", integers.IntRange("d2", 0, 3));
        integers.Post(Con(RawType::LessEqual, aggregate.make(Arr({a, b})), Int(1)));
        RawGFCSolver solver(&integers.csp, &params);
        EXPECT_TRUE(solver.Solve());
    }
}

TEST(RawGFCSolver, ThrashingStopIsReported) {
    // Eight queens with the default thrashing factor stops after a few of the 92 solutions.
    auto queens = [](Problem& p) {
        auto d = p.IntRange("d", 1, 8);
        std::vector<E> q;
        for (int i = 0; i < 8; ++i)
            q.push_back(p.IntVar("q" + std::to_string(i), d));
        for (int i = 0; i < 8; ++i)
            for (int j = i + 1; j < 8; ++j) {
                p.Post(Con(RawType::NotEqual, q[i], q[j]));
                p.Post(Con(RawType::NotEqual, Op(RawType::Minus, q[i], q[j]), Int(j - i)));
                p.Post(Con(RawType::NotEqual, Op(RawType::Minus, q[j], q[i]), Int(j - i)));
            }
    };
    for (int factor : {0, 1}) {
        SCOPED_TRACE(factor);
        Problem p;
        queens(p);
        AlgParams params = AlgParams::Defaults(AlgParams::Family::CompleteSearch);
        params.SetParameter(2, factor);
        RawGFCSolver solver(&p.csp, &params);
        int found = 0;
        while (solver.Solve())
            ++found;
        EXPECT_EQ(solver.StoppedByThrashing(), factor != 0);
        if (factor == 0)
            EXPECT_EQ(found, 92);
        else
            EXPECT_LT(found, 92);
    }
}

// Three operations of 2 within 0 .. 5, pairwise apart: 6 units of work in 5. Each pair alone
// fits either way round, so only the three reasoned about together prove it impossible, as soon
// as the search is prepared, before it takes a step. The user's ways of writing the disjunctions
// (comparisons strict or not, the constant on either side, negations, implications, absolute
// differences, scaled forms, a weaker duplicate first) are all seen; look-alikes are not (and
// keep their solutions).
TEST(RawGFCSolver, PairwiseDisjunctionsOfOneMachineAreReasonedAboutTogether) {
    struct DisjunctionCase {
        const char* name;
        const char* constraints;
        bool seen;
    };
    const std::vector<DisjunctionCase> cases = {
        {"x + d <= y",
         "(a + 2 <= b) or (b + 2 <= a); (a + 2 <= c) or (c + 2 <= a); (b + 2 <= c) or (c + 2 <= b);", true},
        {"y >= x + d",
         "(b >= a + 2) or (a >= b + 2); (c >= a + 2) or (a >= c + 2); (c >= b + 2) or (b >= c + 2);", true},
        {"x - y <= -d",
         "(a - b <= -2) or (b - a <= -2); (a - c <= -2) or (c - a <= -2); (b - c <= -2) or (c - b <= -2);",
         true},
        {"mixed, either way round",
         "(2 + a <= b) or (a - b >= 2); (c + 2 <= a) or (c - a >= 2); (b - c + 2 <= 0) or (b >= c + 2);",
         true},
        {"strict comparisons, the constant on either side",
         "(a + 1 < b) or (b - 1 > a + 2 - 2 * 1); (1 < c - a) or (a - c > 1); (b < c - 1) or (c - b < -1);",
         true},
        {"absolute differences", "Abs(a - b) >= 2; Abs(c - a) > 1; 2 <= Abs(b - c);", true},
        {"negated overlaps and orderings",
         "Not ((a + 2 > b) and (b + 2 > a)); Not (a + 2 > c) or Not (c - a > -2); "
         "Not (Not ((b + 2 <= c) or (c + 2 <= b)));",
         true},
        {"implications",
         "(a + 2 > b) Implies (b + 2 <= a); (c + 1 >= a) Implies (c >= a + 2); (b < c + 2) Implies (c < b - "
         "1);",
         true},
        {"scaled, rounded and mirrored",
         "(2 * a + 4 <= 2 * b) or (3 * b + 6 <= 3 * a); (2 * a + 3 <= 2 * c) or (-c - 2 >= -a); "
         "(b * 2 - c * 2 <= -3) or (-2 * b + 2 * c <= -4);",
         true},
        {"a weaker disjunction over the same pair listed first",
         "(a + 1 <= b) or (b + 1 <= a); (a + 2 <= b) or (b + 2 <= a); (a + 1 <= c) or (c + 2 <= a); "
         "(a + 2 <= c) or (c + 1 <= a); (b + 2 <= c) or (c + 2 <= b);",
         true},
        {"an absolute difference at most", "Abs(a - b) <= 2; Abs(a - c) <= 2; Abs(b - c) <= 2;", false},
        {"the negation of a disjunction (an overlap)",
         "Not ((a + 2 <= b) or (b + 2 <= a)); (a + 2 <= c) or (c + 2 <= a); (b + 2 <= c) or (c + 2 <= b);",
         false},
        {"both orderings the same way round",
         "(a + 1 <= b) or (a + 2 <= b); (a + 1 <= c) or (c + 1 <= a); (b + 1 <= c) or (c + 1 <= b);", false},
        {"unequal scales of the two operations",
         "(2 * a + 2 <= b) or (2 * b + 2 <= a); (a + 2 <= c) or (c + 2 <= a); (b + 2 <= c) or (c + 2 <= b);",
         false},
        {"an absolute sum", "Abs(a + b) >= 2; (a + 2 <= c) or (c + 2 <= a); (b + 2 <= c) or (c + 2 <= b);",
         false},
        {"an implication from an ordering, not from an overlap",
         "(a + 2 < b) Implies (b + 2 <= a); (a + 2 <= c) or (c + 2 <= a); (b + 2 <= c) or (c + 2 <= b);",
         false},
        {"an operation lasting 2 with one and 1 with another",
         "(a + 2 <= b) or (b + 2 <= a); (a + 1 <= c) or (c + 2 <= a); (b + 2 <= c) or (c + 2 <= b);", false},
        {"a duration that is a variable",
         "(a + e <= b) or (b + 2 <= a); (a + 2 <= c) or (c + 2 <= a); (b + 2 <= c) or (c + 2 <= b);", false},
        {"a pair missing", "(a + 2 <= b) or (b + 2 <= a); (a + 2 <= c) or (c + 2 <= a);", false},
        {"a duration of 0",
         "(a - b <= 0) or (b + 2 <= a); (a - c <= 0) or (c + 2 <= a); (b + 2 <= c) or (c + 2 <= b);", false},
    };
    for (const DisjunctionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = std::string("problem: p { domains { intdom t = [0, 3]; intdom two = {2}; } "
                                             "variables { intvar a :: t; intvar b :: t; intvar c :: t; "
                                             "intvar e :: two; } constraints { ") +
                                 c.constraints + " } }";
        RawCSP problem;
        RawParser parser;
        ASSERT_TRUE(parser.ParseText(text, &problem)) << parser.GetError().Message();
        const BruteForce::Oracle oracle = BruteForce::Solve(problem);
        for (int ordering : {0, 2}) {
            const auto [found, steps] = SolutionsAndSteps(problem, ordering, SIZE_MAX);
            EXPECT_EQ(found, oracle.solutions) << "ordering " << ordering;
            EXPECT_EQ(steps == 0, c.seen) << "ordering " << ordering << ": " << steps << " steps";
        }
    }
}

// Five 2 x 2 boxes in a 4 x 4 square (corners 0 .. 2): every two fit, all five do not (20 units
// of area in 16), which the packing as a whole sees before the first labelling. Four fit: the
// solutions are the oracle's. The forms that are not a packing leave the search to find out.
TEST(RawGFCSolver, BoxesKeptApartPairByPairAreReasonedAboutAsAPacking) {
    struct PackingCase {
        const char* name;
        // The disjunction of boxes i and j, from printf-like pieces: %1 .. %4 are xi, xj, yi, yj.
        const char* pair;
        bool seen;
    };
    const std::vector<PackingCase> cases = {
        {"four orderings", "(%1 + 2 <= %2) or (%2 + 2 <= %1) or (%3 + 2 <= %4) or (%4 + 2 <= %3)", true},
        {"y first, nested, other forms",
         "((%4 >= %3 + 2) or (%3 - %4 >= 2)) or ((%1 + 1 < %2) or (%2 + 2 <= %1))", true},
        {"the negated overlap",
         "Not ((%1 + 2 > %2) and (%2 + 2 > %1) and (%3 + 2 > %4) and (%4 + 2 > %3))", true},
        {"three orderings", "(%1 + 2 <= %2) or (%2 + 2 <= %1) or (%3 + 2 <= %4)", false},
        {"two orderings the same way round",
         "(%1 + 2 <= %2) or (%1 + 2 <= %2) or (%3 + 2 <= %4) or (%4 + 2 <= %3)", false},
        {"a size of 0", "(%1 + 0 <= %2) or (%2 + 2 <= %1) or (%3 + 2 <= %4) or (%4 + 2 <= %3)", false},
    };
    const auto pairText = [](std::string pattern, int i, int j) {
        const std::string names[4] = {"x[" + std::to_string(i) + "]", "x[" + std::to_string(j) + "]",
                                      "y[" + std::to_string(i) + "]", "y[" + std::to_string(j) + "]"};
        for (int k = 0; k < 4; ++k)
            for (std::size_t at; (at = pattern.find("%" + std::to_string(k + 1))) != std::string::npos;)
                pattern.replace(at, 2, names[k]);
        return pattern;
    };
    for (const PackingCase& c : cases)
        for (const int boxes : {4, 5}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(boxes) + " boxes");
            std::string constraints;
            for (int i = 0; i < boxes; ++i)
                for (int j = i + 1; j < boxes; ++j)
                    constraints += pairText(c.pair, i, j) + "; ";
            const std::string text = "problem: p { domains { intdom t = [0, 2]; } variables { intvar x[" +
                                     std::to_string(boxes) + "] :: t; intvar y[" + std::to_string(boxes) +
                                     "] :: t; } constraints { " + constraints + " } }";
            RawCSP problem;
            RawParser parser;
            ASSERT_TRUE(parser.ParseText(text, &problem)) << parser.GetError().Message();
            // Five packed have no room at all (enumerating their 3^10 corners would take long); the
            // other forms of five are only watched for the search they take.
            const bool compared = boxes == 4 || c.seen;
            const std::set<std::string> oracle = boxes == 5 ? std::set<std::string>{} : BruteForce::Solve(problem).solutions;
            for (int ordering : {0, 2}) {
                const auto [found, steps] = SolutionsAndSteps(problem, ordering, compared ? SIZE_MAX : 1);
                if (compared) {
                    EXPECT_EQ(found, oracle) << "ordering " << ordering;
                }
                if (boxes == 5) {
                    EXPECT_EQ(steps == 0, c.seen) << "ordering " << ordering << ": " << steps << " steps";
                }
            }
        }
}

TEST(RawGFCSolver, StopFromAnotherThreadEndsALongSearch) {
    // Thirteen pairwise different variables over twelve values: no solution, and forward checking
    // alone needs far longer than the test waits to find that out.
    Problem p;
    auto d = p.IntRange("d", 0, 11);
    std::vector<E> vars;
    for (int i = 0; i < 13; ++i)
        vars.push_back(p.IntVar("v" + std::to_string(i), d));
    for (std::size_t i = 0; i < vars.size(); ++i)
        for (std::size_t j = i + 1; j < vars.size(); ++j)
            p.Post(Con(RawType::NotEqual, vars[i], vars[j]));
    const AlgParams params = Natural();
    RawGFCSolver solver(&p.csp, &params);
    // The search tells the other thread once it is under way; that thread then stops it.
    std::promise<void> running;
    bool told = false;
    solver.SetStepHook(1, [&] {
        if (told) return;
        told = true;
        running.set_value();
    });
    std::atomic<bool> stopped{false};
    std::thread stopper([&] {
        running.get_future().wait();
        stopped = true;
        solver.Stop();
    });
    EXPECT_FALSE(solver.Solve());
    EXPECT_TRUE(stopped) << "the search ended before it was stopped";
    stopper.join();
    EXPECT_TRUE(solver.IsFinished());
    EXPECT_FALSE(solver.IsSolved());
}

TEST(RawGFCSolver, AStopBeforeTheSearchIsSetUpEndsTheSolveAsStopped) {
    // Ten thousand variables: the search sets them up in its first Solve, which a stop already
    // requested ends at once, with nothing found and nothing proved (not "no solution").
    Problem p;
    auto d = p.IntRange("d", 0, 9);
    std::vector<E> x;
    for (int i = 0; i < 10000; ++i)
        x.push_back(p.IntVar("x" + std::to_string(i), d));
    p.Post(Con(RawType::NotEqual, x[0], x[1]));
    const AlgParams params = AlgParams::Defaults(AlgParams::Family::CompleteSearch);
    RawGFCSolver solver(&p.csp, &params);
    solver.Stop();
    for (int call = 0; call < 2; ++call) {
        EXPECT_FALSE(solver.Solve());
        EXPECT_EQ(solver.GetEnd(), SolveEnd::Stopped);
        EXPECT_FALSE(solver.IsSolved());
        EXPECT_EQ(solver.GetSolutions().GetCount(), 0);
    }
}

TEST(RawGFCSolver, AReferenceApartFromTheDeclarationFindsTheVariableByName) {
    // The reader refers to a variable by its declaration's node; a node made apart, of the same
    // name, means the same variable, and one of no declared name is refused.
    Problem p;
    auto d = p.IntRange("d", 0, 1);
    const E x = p.IntVar("x", d);
    p.IntVar("y", d);
    p.Post(Con(RawType::NotEqual, x, MakeR<RawVar>(RawType::IntVar, "y", d)));
    const AlgParams params = Natural();
    EXPECT_EQ(AllSolutions(p.csp, params, 10).size(), 2u);
    p.Post(Con(RawType::NotEqual, x, MakeR<RawVar>(RawType::IntVar, "w", d)));
    EXPECT_THROW(RawGFCSolver(&p.csp, &params), TranslationError);
}

namespace {

// A random small problem over integer variables: linear comparisons with arithmetic on both
// sides (sums, differences, products with constants, unary minus, Sum, ScalProd), products of
// two variables, alldifferent over expressions, and perhaps an objective. Built from one seed.
struct RandomProblem {
    Problem p;
    std::vector<E> vars;
    std::vector<std::pair<int, int>> ranges;

    explicit RandomProblem(unsigned seed) {
        std::mt19937 rng(seed);
        const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        const int n = pick(3, 5);
        for (int i = 0; i < n; ++i) {
            const int lo = pick(-2, 1);
            const int hi = lo + pick(1, 4);
            ranges.emplace_back(lo, hi);
            vars.push_back(p.IntVar("v" + std::to_string(i), p.IntRange("d" + std::to_string(i), lo, hi)));
        }
        const auto var = [&] { return vars[static_cast<std::size_t>(pick(0, n - 1))]; };
        // A term: a variable, maybe scaled, shifted or negated, now and then a product.
        const auto term = [&]() -> E {
            switch (pick(0, 5)) {
            case 0:
                return Op(RawType::Times, Int(pick(-3, 3)), var());
            case 1:
                return Op(RawType::Plus, var(), Int(pick(-2, 2)));
            case 2:
                return Op(RawType::Minus, var());
            case 3:
                return Op(RawType::Times, var(), var());
            default:
                return var();
            }
        };
        const auto side = [&]() -> E {
            switch (pick(0, 4)) {
            case 0:
                return Int(pick(-3, 3));
            case 1:
                return term();
            case 2:
                return Op(RawType::Minus, term(), term());
            case 3:
                return E(new RawOp(RawType::Sum, Arr({term(), term(), var()})));
            default:
                return Op(RawType::ScalProd, Arr({var(), var()}), Ints({pick(-3, 3), pick(-3, 3)}));
            }
        };
        const RawType comparisons[] = {RawType::Equal,     RawType::NotEqual, RawType::Less,
                                       RawType::LessEqual, RawType::Greater,  RawType::GreaterEqual};
        const int constraints = pick(1, 3);
        for (int k = 0; k < constraints; ++k)
            p.Post(Con(comparisons[pick(0, 5)], side(), side()));
        if (pick(0, 2) == 0)
            p.Post(Con(RawType::AllDifferent,
                       Arr({Op(RawType::Plus, vars[0], Int(1)), Op(RawType::Minus, vars[1]),
                            vars[static_cast<std::size_t>(n - 1)]})));
        switch (pick(0, 2)) {
        case 0:
            p.Minimise(side());
            break;
        case 1:
            p.Maximise(side());
            break;
        default:
            break;
        }
    }

    // The keys of every solution in lexicographic order of the variables' values: the order in
    // which natural ordering labels them.
    std::vector<std::string> Lexicographic(std::vector<TavBridges::RawEvaluation>* evaluations) const {
        TavBridges::RawEvaluator evaluator(p.csp);
        std::vector<std::string> keys;
        std::vector<int> at;
        for (const auto& r : ranges)
            at.push_back(r.first);
        while (true) {
            RawSolution s(1);
            for (std::size_t i = 0; i < vars.size(); ++i)
                s.AddLabel(RawLabel(vars[i]->GetName(), Int(at[i])));
            const TavBridges::RawEvaluation e = evaluator.Evaluate(s);
            if (e.feasible) {
                keys.push_back(BruteForce::SolutionKey(p.csp, s));
                if (evaluations != nullptr) evaluations->push_back(e);
            }
            std::size_t k = vars.size();
            while (k-- > 0) {
                if (++at[k] <= ranges[k].second) break;
                at[k] = ranges[k].first;
            }
            if (k == static_cast<std::size_t>(-1)) break;
        }
        return keys;
    }
};

} // namespace

TEST(RawGFCSolver, RandomArithmeticGivesTheOraclesSolutionsInLexicographicOrder) {
    // Natural ordering labels the variables in order and their values upwards, so the solutions
    // must come exactly in lexicographic order, with chronological backtracking and with
    // backjumping; with an objective the one answer is the first optimal assignment in that order.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        RandomProblem r(seed);
        std::vector<TavBridges::RawEvaluation> evaluations;
        const std::vector<std::string> expected = r.Lexicographic(&evaluations);
        const RPtr<RawOpt>& objective = r.p.csp.GetObjective();
        for (int backtrack : {0, 1}) {
            AlgParams params = Natural();
            params.SetParameter(3, backtrack);
            RawGFCSolver solver(&r.p.csp, &params);
            std::vector<std::string> found;
            while (found.size() <= expected.size() && solver.Solve())
                found.push_back(BruteForce::SolutionKey(r.p.csp, solver.GetSolutions().Last()));
            if (!objective) {
                EXPECT_EQ(found, expected) << "backtrack " << backtrack;
                continue;
            }
            if (expected.empty()) {
                EXPECT_TRUE(found.empty());
                continue;
            }
            const bool maximise = objective->GetType() == RawType::Maximise;
            std::size_t best = 0;
            for (std::size_t i = 1; i < evaluations.size(); ++i)
                if (maximise ? evaluations[i].objective > evaluations[best].objective
                             : evaluations[i].objective < evaluations[best].objective)
                    best = i;
            ASSERT_EQ(found.size(), 1u) << "backtrack " << backtrack;
            EXPECT_EQ(found[0], expected[best]) << "backtrack " << backtrack;
            EXPECT_EQ(solver.GetSolutions().Last().GetCost().GetValue()->GetInt(),
                      static_cast<int>(evaluations[best].objective));
        }
    }
}

TEST(RawGFCSolver, RandomKnapsacksReachTheirOptimum) {
    // Maximise the value taken within a capacity: the new best bounds prune the items through
    // the objective's linear form, and the answer is the optimum a table of sub-capacities gives.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 rng(seed);
        const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        const int n = pick(6, 14);
        std::vector<int> weights, values;
        int total = 0;
        for (int i = 0; i < n; ++i) {
            weights.push_back(pick(1, 20));
            values.push_back(pick(1, 30));
            total += weights.back();
        }
        const int capacity = pick(total / 4, total / 2);
        Problem p;
        auto take = p.IntRange("take", 0, 1);
        std::vector<E> x;
        for (int i = 0; i < n; ++i)
            x.push_back(p.IntVar("x" + std::to_string(i), take));
        const auto list = [](const std::vector<int>& v) {
            std::vector<E> e;
            for (int k : v)
                e.push_back(Int(k));
            return Arr(e);
        };
        p.Post(Con(RawType::LessEqual, Op(RawType::ScalProd, Arr(x), list(weights)), Int(capacity)));
        p.Maximise(Op(RawType::ScalProd, Arr(x), list(values)));
        std::vector<int> best(static_cast<std::size_t>(capacity) + 1, 0);
        for (int i = 0; i < n; ++i)
            for (int c = capacity; c >= weights[static_cast<std::size_t>(i)]; --c)
                best[static_cast<std::size_t>(c)] =
                    std::max(best[static_cast<std::size_t>(c)],
                             best[static_cast<std::size_t>(c - weights[static_cast<std::size_t>(i)])] +
                                 values[static_cast<std::size_t>(i)]);
        for (int ordering : {0, 2}) {
            AlgParams params = Natural();
            params.SetParameter(1, ordering);
            RawGFCSolver solver(&p.csp, &params);
            ASSERT_TRUE(solver.Solve());
            const RawSolution& s = solver.GetSolutions().Last();
            const TavBridges::RawEvaluation e = TavBridges::RawEvaluator(p.csp).Evaluate(s);
            EXPECT_TRUE(e.feasible);
            EXPECT_EQ(static_cast<int>(e.objective), best[static_cast<std::size_t>(capacity)])
                << "ordering " << ordering;
            EXPECT_EQ(s.GetCost().GetValue()->GetInt(), best[static_cast<std::size_t>(capacity)]);
        }
    }
}

// Products, elements, sums and remainders over wide domains narrow by their bounds: each
// problem's solutions come at once at every setting (a value by value walk took minutes on
// these, and holes in a domain too large to hold them failed the search).
TEST(RawGFCSolver, ProductsAndElementsOverWideDomainsGiveTheirSolutions) {
    struct Wide {
        const char* text;
        std::vector<std::string> solutions;
    };
    const Wide cases[] = {
        {"problem: p { domains { intdom d = [-100000, 5]; } variables { intvar a, b :: d; } "
         "constraints { a * b = -6; a < b; } }",
         {"a=-2;b=3;", "a=-3;b=2;", "a=-6;b=1;"}},
        {"problem: p { data { Tab := [3, 1, 4, 1, 5, 9, 2, 6]; } "
         "domains { intdom big = [0, 2147483647]; intdom positions = [0, 7]; } "
         "variables { intvar v :: big; intvar k :: positions; } constraints { v = Tab[k]; } }",
         {"v=1;k=1;", "v=1;k=3;", "v=2;k=6;", "v=3;k=0;", "v=4;k=2;", "v=5;k=4;", "v=6;k=7;", "v=9;k=5;"}},
        // Once y is fixed, the sum's few values left lie in a universe of 3 * 10^7, too large to
        // hold the odd ones apart from the even.
        {"problem: p { domains { intdom d = [0, 10000000]; } variables { intvar x, y :: d; } "
         "constraints { 2 * x + y >= 29999985; y = 9999990; } }",
         {"x=9999998;y=9999990;", "x=9999999;y=9999990;", "x=10000000;y=9999990;"}},
        // The remainder's hole would leave holes in x, whose universe is too large for them.
        {"problem: p { domains { intdom d = [0, 100000000]; } variables { intvar x :: d; } "
         "constraints { x >= 99999990; x % 7 <> 3; } }",
         {"x=99999990;", "x=99999991;", "x=99999992;", "x=99999993;", "x=99999995;", "x=99999996;",
          "x=99999997;", "x=99999998;", "x=99999999;", "x=100000000;"}},
    };
    for (const Wide& c : cases) {
        SCOPED_TRACE(c.text);
        for (int mode = 0; mode < 3; ++mode) {
            RawCSP problem;
            const ParserErr parsed = ParseCSPText(c.text, nullptr, &problem);
            ASSERT_TRUE(parsed.IsOk()) << parsed.Message();
            AlgParams params = Natural();
            params.SetParameter(1, mode == 2 ? 2 : 0);
            params.SetParameter(3, mode == 1 ? 1 : 0);
            const std::set<std::string> found = AllSolutions(problem, params, c.solutions.size() + 2);
            EXPECT_EQ(found, std::set<std::string>(c.solutions.begin(), c.solutions.end()))
                << "mode " << mode;
        }
    }
}

TEST(RawGFCSolver, ASolutionTheCheckRefusesIsAnInternalErrorAndProvesNothing) {
    // A constraint added to the raw problem after the search was built stands for a fault of
    // the translation: the search accepts what the check refuses.
    for (const int backtrack : {0, 1}) {
        SCOPED_TRACE(backtrack);
        AlgParams params = Natural();
        params.SetParameter(3, backtrack);
        std::vector<std::string> told;
        BridgeContext context;
        context.diagnostics = [&told](const std::string& text) { told.push_back(text); };

        // Maximise y over x in {-1, 0}, y in {0, 1}: the search meets x = -1, y = 1 first; refused,
        // it must not cut off x = 0, y = 1.
        Problem opt;
        E x = opt.IntVar("x", opt.IntList("dx", {-1, 0}));
        E y = opt.IntVar("y", opt.IntList("dy", {0, 1}));
        opt.Maximise(y);
        RawGFCSolver optimiser(&opt.csp, &params, context);
        opt.Post(Con(RawType::NotEqual, x, Int(-1)));
        ASSERT_TRUE(optimiser.Solve());
        EXPECT_EQ(BruteForce::SolutionKey(opt.csp, optimiser.GetSolutions().Last()), "x=0;y=1;");
        EXPECT_GE(optimiser.GetRejectedCount(), 1);
        EXPECT_EQ(optimiser.GetEnd(), SolveEnd::Solution); // not proved optimal
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told[0].rfind("Internal error: ", 0), 0U) << told[0];

        // Every solution of x in 0..3 but the refused x = 2: the run ends without claiming all.
        told.clear();
        Problem sat;
        E z = sat.IntVar("z", sat.IntRange("dz", 0, 3));
        RawGFCSolver enumerator(&sat.csp, &params, context);
        sat.Post(Con(RawType::NotEqual, z, Int(2)));
        int found = 0;
        while (found < 10 && enumerator.Solve())
            ++found;
        EXPECT_EQ(found, 3);
        EXPECT_EQ(enumerator.GetRejectedCount(), 1);
        EXPECT_EQ(enumerator.GetEnd(), SolveEnd::GaveUp); // not exhausted: a solution was dropped
        EXPECT_EQ(told.size(), 1U);
    }
}
