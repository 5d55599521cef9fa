// Integer arithmetic means the same on every road: problem texts with values past 32 bits, read
// by the parser (whose folding is one road), solved by complete search under every ordering and
// by every local-search road, each checked against the solutions the text has.
#include "FoldingRoad.hpp"
#include "LargeValuesMaker.hpp"
#include "OracleChecks.hpp"

#include "bridges/RawRanges.hpp"
#include "language/RawParser.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace TavLanguage;

namespace {

std::string Text(const std::string& domains, const std::string& variables, const std::string& constraints,
                 const std::string& optimisation = "") {
    return "problem: p {\n domains { " + domains + " }\n variables { " + variables + " }\n constraints {\n" +
           constraints + "\n }\n" + (optimisation.empty() ? "" : " optimisation { " + optimisation + " }\n") +
           "}\n";
}

std::unique_ptr<RawCSP> Parse(const std::string& text) {
    auto csp = std::make_unique<RawCSP>();
    RawParser parser;
    EXPECT_TRUE(parser.ParseText(text, csp.get())) << parser.GetError().Message() << text;
    return csp;
}

TavBridges::AlgParams CompleteParams(int ordering) {
    TavBridges::AlgParams params =
        TavBridges::AlgParams::Defaults(TavBridges::AlgParams::Family::CompleteSearch);
    params.SetParameter(1, ordering);
    params.SetParameter(2, 0);
    return params;
}

// Every solution complete search lists (at most `limit`), by key; the search's statistics.
// Where `refused` is given, a refusal sets it (and gives no solutions).
std::set<std::string> AllSolutions(RawCSP& csp, int ordering, std::string* statistics = nullptr,
                                   bool* refused = nullptr, std::size_t limit = 100) {
    const TavBridges::AlgParams params = CompleteParams(ordering);
    std::unique_ptr<TavBridges::RawGFCSolver> made;
    try {
        made = std::make_unique<TavBridges::RawGFCSolver>(&csp, &params);
    } catch (const TavBridges::TranslationError&) {
        if (refused == nullptr) throw;
        *refused = true;
        return {};
    }
    TavBridges::RawGFCSolver& solver = *made;
    std::set<std::string> keys;
    while (keys.size() < limit && solver.Solve())
        keys.insert(BruteForce::SolutionKey(csp, solver.GetSolutions().Last()));
    EXPECT_EQ(solver.GetRejectedCount(), 0);
    if (statistics != nullptr) {
        std::ostringstream out;
        solver.PrintStatistics(out);
        *statistics = out.str();
    }
    return keys;
}

// Complete search, local search (two engines) and the external road each refuse the problem
// with `refusal` at `line`.
void ExpectEveryRoadRefuses(RawCSP& csp, const std::string& refusal, int line) {
    const TavBridges::AlgParams complete = CompleteParams(2);
    const TavBridges::AlgParams local =
        TavBridges::AlgParams::Defaults(TavBridges::AlgParams::Family::GuidedLocalSearch);
    const std::vector<std::function<void()>> roads = {
        [&] { TavBridges::RawGFCSolver s(&csp, &complete); },
        [&] { TavBridges::RawGenericSolver s(&csp, &local, 1); },
        [&] { TavBridges::RawGenericSolver s(&csp, &local, 3); },
        [&] { TavBridges::ExtSolver s(&csp, TavBridges::ExtSolver::DefaultParams()); },
    };
    for (const auto& make : roads) {
        try {
            make();
            ADD_FAILURE() << "taken";
        } catch (const TavBridges::TranslationError& e) {
            EXPECT_EQ(std::string(e.what()), refusal);
            EXPECT_EQ(e.GetSourceLine(), line);
        }
    }
}

struct Case {
    const char* what;
    std::string text;
    std::set<std::string> solutions;
    // Complete search may refuse it: a product past 32 bits that is not compared with a
    // constant alone (the README says which forms it holds).
    bool completeMayRefuse = false;
};

} // namespace

TEST(LargeValues, FoldingComputesExactlyAsAVariableOfOneValue) {
    // Each constant expression beside the same with a variable of its one value: the same
    // solutions on every road (on the old reading, folding wrapped round at 32 bits).
    const std::string x09 = "intdom d = [0, 9]; intdom two = [2, 2]; intdom big = [65536, 65536];";
    const std::vector<Case> cases = {
        {"65536 * 65536 + 3", Text(x09, "intvar x :: d;", "x = 65536 * 65536 + 3;"), {}},
        {"with a variable", Text(x09, "intvar x :: d; intvar b :: big;", "x = b * b + 3;"), {}, true},
        {"Power(2, 62) named", Text(x09, "intvar x :: d;", "N := Power(2, 62); x = N;"), {}},
        {"with a variable", Text(x09, "intvar x :: d; intvar y :: two;", "x = Power(y, 62);"), {}, true},
        {"(65536 * 65536) / 65536 + 1", Text(x09, "intvar x :: d;", "x = (65536 * 65536) / 65536 + 1;"), {}},
        {"(65536 * 65536) / 65536 - 65530",
         Text(x09, "intvar x :: d;", "x = (65536 * 65536) / 65536 - 65530;"),
         {"x=6;"}},
        {"a sum of large terms",
         Text("intdom d = [-10, 10];", "intvar x :: d;", "x = 2147483647 + 1 + 2147483647 + 1 + 5;"),
         {}},
        {"Power(2, 32) = 0", Text(x09, "intvar x :: d;", "Power(2, 32) = 0; x = 1;"), {}},
        {"with a variable", Text(x09, "intvar x :: d; intvar y :: two;", "Power(y, 32) = 0; x = 1;"), {}},
        {"50000 * 50000 < 0", Text(x09, "intvar x :: d;", "50000 * 50000 < 0; x = 1;"), {}},
        {"50000 * 50000 > 0", Text(x09, "intvar x :: d;", "50000 * 50000 > 0; x = 1;"), {"x=1;"}},
        // The least 64-bit integer is a value like any other; only its negation passes 64 bits.
        {"Power(-2, 63), the least 64-bit integer",
         Text(x09, "intvar x :: d;",
              "x = Power(-2, 63) / Power(2, 62) + 5; Power(-2, 63) < (-Power(2, 62)) * 2 + 1;"),
         {"x=3;"}},
        {"beside a variable", Text(x09, "intvar x :: d;", "x + Power(-2, 63) < 0; x = 2;"), {"x=2;"}},
        {"with a variable",
         Text(x09, "intvar x :: d; intvar y :: two;", "x = Power(0 - y, 63) / Power(2, 62) + 5;"),
         {"x=3;"},
         true},
        {"the least of values past 32 bits",
         Text(x09, "intvar x :: d;", "minimum([65536 * 65536 + x, 65536 * 65536 + 2]) = 65536 * 65536 + x;"),
         {"x=0;", "x=1;", "x=2;"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<RawCSP> csp = Parse(c.text);
        // The check's own verdict, by enumeration.
        EXPECT_EQ(BruteForce::Solve(*csp).solutions.size(), c.solutions.size());
        for (int ordering = 0; ordering < 3; ++ordering) {
            bool refused = false;
            const std::set<std::string> found = AllSolutions(*csp, ordering, nullptr, &refused);
            EXPECT_TRUE(!refused || c.completeMayRefuse);
            if (!refused) {
                EXPECT_EQ(found, c.solutions) << "ordering " << ordering;
            }
        }
        const BruteForce::Oracle oracle = BruteForce::Solve(*csp);
        for (const OracleChecks::LocalRoad& road : OracleChecks::LocalRoads())
            EXPECT_EQ(OracleChecks::CompareLocalSearch(*csp, oracle, road, c.solutions.empty() ? -1 : 1,
                                                       c.solutions.empty() ? 0.02 : 2.0),
                      "");
    }
}

TEST(LargeValues, ValuesPastSixtyFourBitsAreRefusedAlikeNamingTheExpression) {
    // Folding refuses a constant past them at its line; every road a variable's.
    RawCSP constant;
    RawParser parser;
    EXPECT_FALSE(
        parser.ParseText(Text("intdom d = [0, 9];", "intvar x :: d;", "\n\nx = Power(2, 100);"), &constant));
    EXPECT_EQ(parser.GetError().Message(),
              "Integer overflow: the value of Power(2, 100) is beyond the 64-bit integers (line 7)\n");

    std::unique_ptr<RawCSP> csp =
        Parse(Text("intdom d = [2147483647, 2147483647];", "intvar x :: d;", "x * x * x > 0;"));
    ExpectEveryRoadRefuses(*csp, "Integer overflow: the values of (x * x) * x can pass the 64-bit integers",
                           5);
    // -2^63 is a value; its negation and its quotient by -1 are not.
    for (const char* negated : {"0 - Power(-2, 63)", "Power(-2, 63) / -1", "Abs(Power(-2, 63))"}) {
        RawCSP past;
        EXPECT_FALSE(parser.ParseText(
            Text("intdom d = [0, 9];", "intvar x :: d;", std::string("x = ") + negated + ";"), &past))
            << negated;
    }
}

TEST(LargeValues, LocalSearchHoldsALargeIntermediateValue) {
    // x * x is 2,500,000,000 for x = 50000: a value, not undefined.
    const std::string domain = "intdom d = [50000, 50000];";
    const std::vector<Case> cases = {
        {"Not (x * x > 0)", Text(domain, "intvar x :: d;", "Not (x * x > 0);"), {}},
        {"x * x > 0", Text(domain, "intvar x :: d;", "x * x > 0;"), {"x=50000;"}},
        {"Power(x, 2) > 0", Text(domain, "intvar x :: d;", "Power(x, 2) > 0;"), {"x=50000;"}},
        {"(x * x) / x = x", Text(domain, "intvar x :: d;", "(x * x) / x = x;"), {"x=50000;"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<RawCSP> csp = Parse(c.text);
        bool refused = false;
        const std::set<std::string> found = AllSolutions(*csp, 2, nullptr, &refused);
        EXPECT_TRUE(!refused || c.completeMayRefuse);
        if (!refused) {
            EXPECT_EQ(found, c.solutions);
        }
        for (const OracleChecks::LocalRoad& road : OracleChecks::LocalRoads()) {
            SCOPED_TRACE(road.name);
            const TavBridges::AlgParams params =
                road.type == 0 ? TavBridges::ExtSolver::DefaultParams()
                               : TavBridges::AlgParams::Defaults(
                                     road.type == 2   ? TavBridges::AlgParams::Family::GeneticAlgorithm
                                     : road.type == 3 ? TavBridges::AlgParams::Family::TabuSearch
                                                      : TavBridges::AlgParams::Family::GuidedLocalSearch);
            std::unique_ptr<RawSolver> solver;
            if (road.type == 0)
                solver = std::make_unique<TavBridges::ExtSolver>(csp.get(), params);
            else
                solver = std::make_unique<TavBridges::RawGenericSolver>(csp.get(), &params, road.type);
            (void)TavSolve::RunSolver(*solver, c.solutions.empty() ? -1 : 1, c.solutions.empty() ? 0.02 : 5.0,
                                      [](const RawSolution&, int) {});
            // Nothing dropped by the check, and the one solution found where there is one.
            EXPECT_EQ(dynamic_cast<const TavBridges::RawBridge&>(*solver).GetRejectedCount(), 0);
            EXPECT_EQ(solver->GetSolutions().GetCount(), static_cast<int>(c.solutions.size()));
        }
    }
}

TEST(LargeValues, DivisionComparedWithAConstantNarrowsAtOnceAtEveryOrdering) {
    // x / y >= 3: y = 0 has no quotient and y = -1 none that large, so x = 3, y = 1 comes at
    // once; on the old reading y = 0 stayed and x lost its values one by one.
    std::unique_ptr<RawCSP> csp = Parse(Text("intdom d = [0, 2147483647]; intdom e = [-1, 1];",
                                             "intvar x :: d; intvar y :: e;", "x / y >= 3;"));
    for (int ordering = 0; ordering < 3; ++ordering) {
        SCOPED_TRACE(ordering);
        const TavBridges::AlgParams params = CompleteParams(ordering);
        TavBridges::RawGFCSolver solver(csp.get(), &params);
        ASSERT_TRUE(solver.Solve());
        EXPECT_EQ(BruteForce::SolutionKey(*csp, solver.GetSolutions().Last()), "x=3;y=1;");
        std::ostringstream statistics;
        solver.PrintStatistics(statistics);
        const std::string text = statistics.str();
        const std::size_t at = text.find("Propagations:");
        ASSERT_NE(at, std::string::npos) << text;
        EXPECT_LT(std::stoll(text.substr(at + 13)), 1000) << text;
    }
}

TEST(LargeValues, ATableLookupNarrowsItsValueToTheTableAtEveryOrdering) {
    std::unique_ptr<RawCSP> csp =
        Parse(Text("intdom dv = [0, 2147483647]; intdom dk = [0, 5];", "intvar v :: dv; intvar k :: dk;",
                   "Tab := [5, 17, 2147483647, 0, 99, 2147483646]; v = Tab[k];"));
    const std::set<std::string> all = {"v=5;k=0;", "v=17;k=1;", "v=2147483647;k=2;",
                                       "v=0;k=3;", "v=99;k=4;", "v=2147483646;k=5;"};
    for (int ordering = 0; ordering < 3; ++ordering) {
        std::string statistics;
        EXPECT_EQ(AllSolutions(*csp, ordering, &statistics), all) << "ordering " << ordering;
        // A node or two a solution, not one a value of v's range.
        const std::size_t at = statistics.find("Node count:");
        ASSERT_NE(at, std::string::npos) << statistics;
        EXPECT_LE(std::stoll(statistics.substr(at + 11)), 12) << statistics;
    }
}

TEST(LargeValues, ProductsThatFitThirtyTwoBitsAreHeld) {
    const std::string domain = "intdom d = [-46340, 46340];";
    const std::string vars = "intvar x, y, z :: d;";
    {
        // The optimum MiniZinc with Gecode gives too.
        std::unique_ptr<RawCSP> csp = Parse(Text(domain, vars, "x + y = 1;", "minimise(x * y);"));
        const TavBridges::AlgParams params = CompleteParams(2);
        TavBridges::RawGFCSolver solver(csp.get(), &params);
        ASSERT_TRUE(solver.Solve());
        EXPECT_EQ(solver.GetEnd(), SolveEnd::Optimum);
        const TavBridges::RawEvaluation e =
            TavBridges::RawEvaluator(*csp).Evaluate(solver.GetSolutions().Last());
        EXPECT_EQ(e.objective, -2147349260.0);
    }
    {
        std::unique_ptr<RawCSP> csp = Parse(Text(domain, vars, "Abs(x * y) = 2147395600; x <= y; z = 0;"));
        EXPECT_EQ(AllSolutions(*csp, 2),
                  (std::set<std::string>{"x=-46340;y=46340;z=0;", "x=-46340;y=-46340;z=0;",
                                         "x=46340;y=46340;z=0;"}));
    }
    {
        // z * (x * y) spans far more than 32 bits: refused, counting x * y's own values.
        std::unique_ptr<RawCSP> csp = Parse(Text(domain, vars, "z * (x * y) = 0;"));
        const TavBridges::AlgParams params = CompleteParams(2);
        try {
            TavBridges::RawGFCSolver solver(csp.get(), &params);
            ADD_FAILURE() << "taken";
        } catch (const Platform::Error& e) {
            EXPECT_EQ(std::string(e.what()), "The domain of an expression has 4294791201 values; complete "
                                             "search holds at most 2147483648: "
                                             "x * y");
        }
    }
}

TEST(LargeValues, AFoldedPositionOrDivisorFollowsTheUndefinedValueRule) {
    const std::vector<Case> cases = {
        {"t[3 - (v - v)]",
         Text("intdom d = [0, 2];", "intvar v :: d;", "t := [9, 9]; (v = 1) or (t[3 - (v - v)] = 4);"),
         {"v=1;"}},
        {"t[v + 3 - v], not folded",
         Text("intdom d = [0, 2];", "intvar v :: d;", "t := [9, 9]; (v = 1) or (t[v + 3 - v] = 4);"),
         {"v=1;"}},
        {"1 / 0 in a soft constraint",
         Text("intdom d = [0, 2];", "intvar v :: d;", "soft(v = 1 / 0, 3); v >= 1;"),
         {"v=1;", "v=2;"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<RawCSP> csp = Parse(c.text);
        EXPECT_EQ(BruteForce::Solve(*csp).solutions, c.solutions);
    }
    // The soft constraint never holds: every solution pays its weight, and the least cost is 3.
    std::unique_ptr<RawCSP> soft = Parse(cases[2].text);
    const TavBridges::AlgParams params = CompleteParams(2);
    TavBridges::RawGFCSolver solver(soft.get(), &params);
    ASSERT_TRUE(solver.Solve());
    EXPECT_EQ(TavBridges::RawEvaluator(*soft).Evaluate(solver.GetSolutions().Last()).softCost, 3);
    EXPECT_EQ(solver.GetEnd(), SolveEnd::Optimum);
}

// The large-values models of fixed seeds (oracle_bench --large runs many more): every road,
// folding among them, agrees with the oracle; a model whose values can pass 64 bits is refused
// by every road.
TEST(LargeValues, EveryRoadAgreesWithTheOracleOnTheFixedSeeds) {
    int refused = 0;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        RawBuild::Problem p;
        OracleModels::LargeValuesMaker maker(seed);
        maker.Build(p);
        const bool localSearch = seed % 20 == 0;
        std::string mismatch;
        if (OracleChecks::RefusedByEveryRoad(p.csp))
            ++refused;
        else
            mismatch = OracleChecks::CompareEverySolver(p.csp, false, localSearch);
        if (mismatch.empty()) mismatch = OracleChecks::CompareFolding(p.csp, maker.Fixed());
        EXPECT_EQ(mismatch, "") << "seed " << seed << ":\n" << OracleChecks::ModelText(p.csp);
    }
    EXPECT_GT(refused, 0);
}

// Small domains holding values near 2^31 or 2^62, in the shapes complete search holds: each is
// taken, agrees with the oracle under every ordering (no refusal once the search runs), and a
// target's best is found and proved.
TEST(LargeValues, CompleteSearchHoldsWideShapesOverFewValues) {
    const std::string sparse = "intdom d = {-46339, -30000, 30000};";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a square as the target", Text(sparse, "intvar v :: d;", "v < 0;", "minimise(v * v);")},
        {"a product as the target", Text(sparse, "intvar x, y :: d;", "x < 0; y < 0;", "minimise(x * y);")},
        {"a product maximised", Text(sparse, "intvar x, y :: d;", "x < 0; y > 0;", "maximise(x * y);")},
        {"implies over a wide scaled term",
         Text("intdom d0 = {2, 20000}; intdom d1 = {3};", "intvar v0 :: d0; intvar v1 :: d1;",
              "(65536 * v0 < 131072) implies (v1 + v0 = 30000);")},
        {"and over wide terms",
         Text("intdom d0 = {46336, 46337}; intdom d1 = {-46340, -7, 7, 46339, 46340};",
              "intvar v0 :: d0; intvar v1 :: d1;",
              "(3 * v1 - 65536 * Abs(v0 * v1) + v0 >= (-65527) * 2147483647 - 1409166315) and "
              "(1000 * Power(v1, 2) + 2 * Abs(v1) > 49013);")},
        {"not over a wide sum", Text("intdom d1 = {-2, 1073741824}; intdom d2 = [0, 4];",
                                     "intvar v1 :: d1; intvar v2 :: d2;", "not (v1 + v2 > 0);")},
        {"a wide sum compared with <>", Text("intdom d0 = {0, 20000000}; intdom d1 = {0, 1, 20000000};",
                                             "intvar v0 :: d0; intvar v1 :: d1;", "v0 + v1 <> 3;")},
        {"AllDifferent over a wide sum",
         Text("intdom d0 = {0, 20000000}; intdom d1 = {0, 1, 20000000};", "intvar v0 :: d0; intvar v1 :: d1;",
              "AllDifferent([v0 + v1, v0]);")},
        {"a coefficient past 2^62",
         Text("intdom d = [0, 1];", "intvar X, Y :: d;",
              "X * (2147483647 * 2147483647 * 2) - Y * (2147483647 * 2147483647 * 2) >= 1;")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<RawCSP> csp = Parse(c.text);
        const BruteForce::Oracle oracle = BruteForce::Solve(*csp);
        ASSERT_FALSE(oracle.solutions.empty());
        for (int ordering = 0; ordering < 3; ++ordering) {
            const OracleChecks::CompleteOutcome outcome =
                OracleChecks::CompareCompleteSearch(*csp, oracle, ordering, 0);
            EXPECT_FALSE(outcome.refused) << outcome.refusal;
            EXPECT_EQ(outcome.mismatch, "") << "ordering " << ordering;
        }
        if (csp->GetObjective()) {
            const TavBridges::AlgParams params = CompleteParams(2);
            TavBridges::RawGFCSolver solver(csp.get(), &params);
            ASSERT_TRUE(solver.Solve());
            EXPECT_EQ(solver.GetEnd(), SolveEnd::Optimum);
        }
    }
}

// An operation whose one operand has no value (a remainder by 0) beside an operand of two
// billion values: the induced domain is empty at once, not found by listing the wide operand's
// values (which took gigabytes). The answer is the one a narrow domain gives, checked by the oracle.
TEST(LargeValues, AnOperandWithoutValuesBesideAWideOneIsBuiltAtOnce) {
    const auto model = [](const std::string& domain) {
        return Parse(Text("intdom d1 = " + domain + "; intdom d2 = {3};", "intvar v1 :: d1; intvar v2 :: d2;",
                          "v1 >= 0;", "minimise((v2 + v1) % (v1 % 0));"));
    };
    std::unique_ptr<RawCSP> narrow = model("[0, 5]");
    std::unique_ptr<RawCSP> wide = model("[0, 2000000000]");
    const BruteForce::Oracle oracle = BruteForce::Solve(*narrow);
    for (int ordering = 0; ordering < 3; ++ordering) {
        const OracleChecks::CompleteOutcome outcome = OracleChecks::CompareCompleteSearch(*narrow, oracle, ordering, 0);
        EXPECT_EQ(outcome.mismatch, "") << "ordering " << ordering;
        EXPECT_EQ(AllSolutions(*wide, ordering).size(), oracle.solutions.size());
    }
}

TEST(LargeValues, ADisequalityOfADifferenceOverWideRangesIsTaken) {
    // x - y spans 2^31 + 1 values, too many to take single values out of x or y: held as x + y
    // is, from its ends.
    std::unique_ptr<RawCSP> csp =
        Parse(Text("intdom a = [0, 1073741824]; intdom b = [-1073741824, 0];",
                   "intvar x :: a; intvar y :: b;", "x - y <> 3; x <= 2; y >= -2;"));
    std::set<std::string> want;
    for (int x = 0; x <= 2; ++x)
        for (int y = -2; y <= 0; ++y)
            if (x - y != 3) want.insert("x=" + std::to_string(x) + ";y=" + std::to_string(y) + ";");
    for (int ordering = 0; ordering < 3; ++ordering)
        EXPECT_EQ(AllSolutions(*csp, ordering), want) << "ordering " << ordering;
}

// A refusal names what the user wrote, and a count over sets meets the shared overflow check on
// every road as a count over integers does.
TEST(LargeValues, RefusalsNameWhatTheUserWrote) {
    const struct {
        const char* what;
        std::string text;
        std::string refusal;
    } cases[] = {
        {"the absolute value of a product, not its factors",
         Text("intdom d = [-46341, 46341];", "intvar x, y :: d;", "Abs(x * y) % 7 = 3;"),
         "Complete search cannot handle the expression Abs(x * y): its values leave the 32-bit integer "
         "range, "
         "which it can only compare with a constant"},
        {"the target with the soft weights",
         Text("intdom d = {0, 2000000000};", "intvar x, y :: d;", "soft(x > 5, 2000000000);",
              "minimise(x + y);"),
         "Complete search cannot handle the target x + y with the soft constraints' weights: its values "
         "leave the "
         "32-bit integer range, which it can only compare with a constant"},
        {"the target, not the comparison that shares its sum",
         Text("intdom d = [0, 2000000000];", "intvar x, y :: d;", "x + y >= 0;", "minimise(x + y);"),
         "Complete search cannot handle the expression x + y: its values leave the 32-bit integer range, "
         "which it "
         "can only compare with a constant"},
        {"a constant at the end of the range",
         Text("intdom d = {-2147483648, 0, 5};", "intvar x :: d;", "Abs(x) > 2147483647;"),
         "Complete search cannot handle the expression Abs(x): its values leave the 32-bit integer range, "
         "which "
         "it compares exactly only with a constant strictly inside that range, not 2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<RawCSP> csp = Parse(c.text);
        const TavBridges::AlgParams params = CompleteParams(2);
        try {
            TavBridges::RawGFCSolver solver(csp.get(), &params);
            ADD_FAILURE() << "taken";
        } catch (const TavBridges::TranslationError& e) {
            EXPECT_EQ(std::string(e.what()), c.refusal);
        }
    }
    std::unique_ptr<RawCSP> sets = Parse(Text("setdom s = {1, 2};", "setvar T[3] :: s;",
                                              "Count(T, [1]) * (2147483647 * 2147483647 * 2) >= 1;"));
    ExpectEveryRoadRefuses(*sets,
                           "Integer overflow: the values of Count([T[0], T[1], T[2]], [1]) * ((2147483647 * "
                           "2147483647) * 2) can pass the 64-bit integers",
                           5);
}
