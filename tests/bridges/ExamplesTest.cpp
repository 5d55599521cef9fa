// The example problems of examples/, read by the parser and solved by the bridges; every
// solution is checked by the evaluator and, where the problem is small, against the brute-force
// oracle.
#include "bridges/AlgParams.hpp"
#include "bridges/RawEvaluator.hpp"
#include "bridges/RawGFCSolver.hpp"
#include "bridges/RawGenericSolver.hpp"
#include "language/RawParser.hpp"
#include "tools/tav-solve/SolutionWriter.hpp"
#include "tools/tav-solve/SolveRun.hpp"
#include "tools/tav-solve/SolverFactory.hpp"

#include "BruteForce.hpp"
#include "ExhaustiveEngine.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

using namespace TavLanguage;
using namespace TavBridges;

namespace {

std::unique_ptr<RawCSP> Read(const std::string& name) {
    auto problem = std::make_unique<RawCSP>();
    const ParserErr err = ParseCSPFile(std::string(TAV_EXAMPLES_DIR) + "/" + name, nullptr, problem.get());
    EXPECT_TRUE(err.IsOk()) << name << ": " << err.Message();
    return problem;
}

AlgParams CompleteSearch() {
    AlgParams params = AlgParams::Defaults(AlgParams::Family::CompleteSearch);
    params.SetParameter(2, 0); // no thrashing stop: every solution is wanted
    return params;
}

// Every solution complete search gives (at most `cap`), each verified by the evaluator.
std::vector<RawSolution> SolveAll(RawCSP& problem, std::size_t cap) {
    const AlgParams params = CompleteSearch();
    RawGFCSolver solver(&problem, &params);
    TavBridges::RawEvaluator evaluator(problem);
    std::vector<RawSolution> solutions;
    while (solutions.size() < cap && solver.Solve()) {
        solutions.push_back(solver.GetSolutions().Last());
        TavBridges::RawEvaluation e = evaluator.Evaluate(solutions.back());
        EXPECT_TRUE(e.feasible) << (e.faults.empty() ? "" : e.faults[0]);
    }
    return solutions;
}

std::set<std::string> Keys(const RawCSP& problem, const std::vector<RawSolution>& solutions) {
    std::set<std::string> keys;
    for (const auto& s : solutions)
        keys.insert(BruteForce::SolutionKey(problem, s));
    return keys;
}

int Label(const RawSolution& s, const std::string& name) {
    const RawLabel* label = s.FindLabel(name);
    return label != nullptr && label->GetValue() ? label->GetValue()->GetInt() : -1;
}

} // namespace

TEST(Examples, EightQueensHasNinetyTwoSolutions) {
    auto problem = Read("queens8.csp");
    const auto solutions = SolveAll(*problem, 200);
    EXPECT_EQ(solutions.size(), 92u);
    EXPECT_EQ(Keys(*problem, solutions).size(), 92u);
}

TEST(Examples, SendMoreMoneyHasOneSolution) {
    auto problem = Read("sendmore.csp");
    const auto solutions = SolveAll(*problem, 10);
    ASSERT_EQ(solutions.size(), 1u);
    const RawSolution& s = solutions[0];
    const int send = 1000 * Label(s, "s") + 100 * Label(s, "e") + 10 * Label(s, "n") + Label(s, "d");
    const int more = 1000 * Label(s, "m") + 100 * Label(s, "o") + 10 * Label(s, "r") + Label(s, "e");
    const int money = 10000 * Label(s, "m") + 1000 * Label(s, "o") + 100 * Label(s, "n") +
                      10 * Label(s, "e") + Label(s, "y");
    EXPECT_EQ(send + more, money);
    EXPECT_EQ(send, 9567);
}

TEST(Examples, ColouringWithoutSolution) {
    auto problem = Read("colouring-none.csp");
    EXPECT_TRUE(SolveAll(*problem, 10).empty());
}

TEST(Examples, KnapsackOptimum) {
    auto problem = Read("knapsack.csp");
    const auto solutions = SolveAll(*problem, 10);
    ASSERT_EQ(solutions.size(), 1u);
    EXPECT_EQ(solutions[0].GetCost().GetValue()->GetInt(), 51);
    EXPECT_EQ(TavBridges::RawEvaluator(*problem).Evaluate(solutions[0]).objective, 51.0);
}

// Complete search minimises the objective plus the broken weights; the labels report the two
// apart: cost is the objective's own value, soft the broken weights.
TEST(Examples, SoftConstraintsCostTheBestOfObjectivePlusBrokenWeights) {
    auto problem = Read("meetings-soft.csp");
    const BruteForce::Oracle oracle = BruteForce::Solve(*problem);
    double best = 1e18;
    for (const auto& [key, e] : oracle.evaluations)
        best = std::min(best, e.objective + static_cast<double>(e.softCost));
    const auto solutions = SolveAll(*problem, 10);
    ASSERT_EQ(solutions.size(), 1u);
    const TavBridges::RawEvaluation e = TavBridges::RawEvaluator(*problem).Evaluate(solutions[0]);
    EXPECT_EQ(solutions[0].GetCost().GetValue()->GetInt(), static_cast<int>(e.objective));
    EXPECT_EQ(solutions[0].GetSoftCost().GetValue()->GetInt(), e.softCost);
    EXPECT_EQ(e.objective + static_cast<double>(e.softCost), best);
}

TEST(Examples, SetsAndLogicGiveExactlyTheOracleSolutions) {
    for (const char* name : {"teams-sets.csp", "logic.csp"}) {
        SCOPED_TRACE(name);
        auto problem = Read(name);
        const BruteForce::Oracle oracle = BruteForce::Solve(*problem);
        EXPECT_FALSE(oracle.solutions.empty());
        EXPECT_EQ(Keys(*problem, SolveAll(*problem, oracle.solutions.size() + 3)), oracle.solutions);
    }
}

TEST(Examples, LocalSearchTranslationAcceptsExactlyTheOracleSolutions) {
    const AlgParams params = AlgParams::Defaults(AlgParams::Family::GuidedLocalSearch);
    for (const char* name :
         {"teams-sets.csp", "logic.csp", "meetings-soft.csp", "knapsack.csp", "colouring-none.csp"}) {
        SCOPED_TRACE(name);
        auto problem = Read(name);
        const BruteForce::Oracle oracle = BruteForce::Solve(*problem);
        RawGenericSolver solver(problem.get(), &params, Exhaustive());
        TavBridges::RawEvaluator evaluator(*problem);
        std::set<std::string> found;
        while (found.size() <= oracle.solutions.size() && solver.Solve()) {
            const RawSolution& s = solver.GetSolutions().Last();
            EXPECT_TRUE(evaluator.Evaluate(s).feasible);
            found.insert(BruteForce::SolutionKey(*problem, s));
        }
        EXPECT_EQ(found, oracle.solutions);
    }
}

TEST(Examples, EveryExampleSolvedByTheAutomaticChoiceIsVerified) {
    // Every problem in examples/, solved as `tav-solve FILE` would: the solution (when one is
    // found within a few seconds) must satisfy the problem, and its cost must be what the
    // bridge's definition says.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(TAV_EXAMPLES_DIR))
        if (entry.path().extension() == ".csp") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 7u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        auto problem = Read(file.filename().string());
        const TavSolve::SolverChoice choice = TavSolve::ResolveSolver(TavSolve::SolverChoice::Auto, *problem);
        const AlgParams params = TavSolve::ParamsFor(choice, {});
        std::unique_ptr<RawSolver> solver = TavSolve::MakeSolver(choice, *problem, params);
        const TavSolve::RunResult run = TavSolve::RunSolver(*solver, 1, 10.0, [](const RawSolution&, int) {});
        if (run.found == 0) {
            // No solution exists (or the linear programme is unbounded), or the default block's
            // thrashing check gives the set packing template up, as it is meant to on a search
            // that makes no headway.
            const std::string name = file.filename().string();
            const bool none = name.find("-none") != std::string::npos || name == "lp-infeasible.csp" ||
                              name == "lp-unbounded.csp";
            EXPECT_TRUE(none || name == "bins-sets.csp") << "not solved";
            continue;
        }
        const RawSolution& s = solver->GetSolutions().Last();
        TavBridges::RawEvaluation e;
        try {
            e = TavBridges::RawEvaluator(*problem).Evaluate(s);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the evaluator cannot judge the solution: " << error.what();
            continue;
        }
        EXPECT_TRUE(e.feasible) << (e.faults.empty() ? "" : e.faults[0]);
        if (e.hasSoftConstraints) {
            ASSERT_TRUE(s.GetSoftCost().GetValue());
            EXPECT_EQ(s.GetSoftCost().GetValue()->GetInt(), e.softCost);
        }
        if (e.hasObjective) {
            ASSERT_TRUE(s.GetCost().GetValue());
            // Every road reports the objective's own value.
            const double expected = e.objective;
            if (choice == TavSolve::SolverChoice::Lp)
                EXPECT_NEAR(s.GetCost().GetValue()->GetFlt(), expected, 1e-6 * (1 + std::fabs(expected)));
            else
                EXPECT_EQ(s.GetCost().GetValue()->GetInt(), static_cast<int>(expected));
        }
    }
}

TEST(Examples, EachLocalSearchEngineGivesVerifiedSolutions) {
    // Satisfaction problems end at the first solution; optimisation runs until stopped and
    // report their best, so they get a short time limit.
    const char* const engines[] = {"", "gls", "ga", "tabu", "gls2"};
    const TavSolve::SolverChoice choices[] = {TavSolve::SolverChoice::Auto, TavSolve::SolverChoice::Gls,
                                              TavSolve::SolverChoice::Ga, TavSolve::SolverChoice::Tabu,
                                              TavSolve::SolverChoice::Gls2};
    for (int type = 1; type <= 4; ++type) {
        for (const char* name :
             {"queens8.csp", "teams-sets.csp", "logic.csp", "knapsack.csp", "meetings-soft.csp"}) {
            SCOPED_TRACE(std::string(engines[type]) + " " + name);
            auto problem = Read(name);
            const AlgParams params = TavSolve::ParamsFor(choices[type], {});
            std::unique_ptr<RawSolver> solver = TavSolve::MakeSolver(choices[type], *problem, params);
            const double limit = problem->GetObjective() ? 0.5 : 20.0;
            const TavSolve::RunResult run =
                TavSolve::RunSolver(*solver, 1, limit, [](const RawSolution&, int) {});
            ASSERT_EQ(run.found, 1);
            const RawSolution& s = solver->GetSolutions().Last();
            const TavBridges::RawEvaluation e = TavBridges::RawEvaluator(*problem).Evaluate(s);
            EXPECT_TRUE(e.feasible) << (e.faults.empty() ? "" : e.faults[0]);
            if (e.hasObjective) {
                EXPECT_EQ(s.GetCost().GetValue()->GetInt(), static_cast<int>(e.objective));
            }
            if (e.hasSoftConstraints) {
                EXPECT_EQ(s.GetSoftCost().GetValue()->GetInt(), e.softCost);
            }
        }
    }
}

// With a listener, an optimising local search tells each better solution as it finds it, during
// its run: each is checked, appended once and heard once, in the order found, and the run that
// ends on the last of them has found it. Each run stops at the known optimum (cost 4, soft 2) or
// ends by itself (the genetic algorithm).
TEST(Examples, EachLocalSearchTellsEachBetterSolutionAsItFindsIt) {
    using TavSolve::SolverChoice;
    for (const SolverChoice choice :
         {SolverChoice::Gls, SolverChoice::Ga, SolverChoice::Tabu, SolverChoice::Gls2, SolverChoice::Ext}) {
        SCOPED_TRACE(TavSolve::SolverName(choice));
        auto problem = Read("meetings-soft.csp");
        std::vector<std::string> heard;
        RawSolver* self = nullptr;
        BridgeContext context;
        context.onSolution = [&](const RawSolution& s) {
            heard.push_back(BruteForce::SolutionKey(*problem, s));
            if (s.GetCost().GetValue()->GetInt() == 4 && s.GetSoftCost().GetValue()->GetInt() == 2)
                self->Stop();
        };
        const AlgParams params = TavSolve::ParamsFor(choice, {});
        std::unique_ptr<RawSolver> solver = TavSolve::MakeSolver(choice, *problem, params, context);
        self = solver.get();
        // The limit only keeps a failing run from going on for good.
        const TavSolve::RunResult run = TavSolve::RunSolver(*solver, 1, 60.0, [](const RawSolution&, int) {});
        EXPECT_GE(run.found, 1);
        EXPECT_EQ(run.end, SolveEnd::Solution);
        ASSERT_FALSE(heard.empty());
        ASSERT_EQ(static_cast<int>(heard.size()), solver->GetSolutions().GetCount());
        for (int i = 0; i < solver->GetSolutions().GetCount(); ++i)
            EXPECT_EQ(heard[static_cast<std::size_t>(i)],
                      BruteForce::SolutionKey(*problem, solver->GetSolutions().GetSolution(i)));
        EXPECT_EQ(std::set<std::string>(heard.begin(), heard.end()).size(), heard.size());
    }
}

// The engine reports each new best total (the negated value when maximising); the run stops at
// the known optimum, so the outcome does not depend on the machine's speed. The time limit
// only keeps a failing run from going on for good.
TEST(Examples, GuidedLocalSearchReachesTheKnapsackOptimumAtItsDefaultSettings) {
    for (const TavSolve::SolverChoice choice : {TavSolve::SolverChoice::Gls, TavSolve::SolverChoice::Gls2}) {
        SCOPED_TRACE(choice == TavSolve::SolverChoice::Gls ? "gls" : "gls2");
        auto problem = Read("knapsack.csp");
        const AlgParams params = TavSolve::ParamsFor(choice, {});
        std::unique_ptr<RawSolver> solver = TavSolve::MakeSolver(choice, *problem, params);
        auto& bridge = dynamic_cast<RawGenericSolver&>(*solver);
        bridge.GetEngine().SetNewBestCallback([&bridge](int total) {
            if (total == -51) bridge.GetEngine().Stop();
        });
        const TavSolve::RunResult run = TavSolve::RunSolver(*solver, 1, 60.0, [](const RawSolution&, int) {});
        ASSERT_EQ(run.found, 1);
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(solver->GetSolutions().Last().GetCost().GetValue()->GetInt(), 51);
    }
}

// With a fixed variable and value order (natural ordering), complete search must give the same
// solutions in the same order however its reasoning is strengthened: the lines pinned under
// golden/complete were written by the forward checking of the first release. Backjumping skips
// only levels that cannot lead to a solution, so it must give them too.
TEST(Examples, CompleteSearchGivesThePinnedSolutionsInTheirOrder) {
    struct Pinned {
        const char* name;
        std::size_t cap; // the first solutions pinned; 0: every solution
    };
    const Pinned pinned[] = {{"bins", 40},   {"colouring-none", 0}, {"features", 0},    {"knapsack", 0},
                             {"logic", 0},   {"meetings-soft", 0},  {"nurses-none", 0}, {"queens", 0},
                             {"queens8", 0}, {"salesman", 40},      {"sendmore", 0},    {"teams-sets", 0}};
    for (const Pinned& p : pinned) {
        std::ifstream golden(std::string(TAV_TEST_DATA_DIR) + "/golden/complete/" + p.name + ".txt");
        ASSERT_TRUE(golden) << p.name << ": golden file missing";
        std::vector<std::string> expected;
        for (std::string line; std::getline(golden, line);)
            expected.push_back(line);
        for (int backtrack : {0, 1}) {
            SCOPED_TRACE(std::string(p.name) + (backtrack ? " with backjumping" : " chronological"));
            auto problem = Read(std::string(p.name) + ".csp");
            AlgParams params = AlgParams::Defaults(AlgParams::Family::CompleteSearch);
            params.SetParameter(1, 0);
            params.SetParameter(2, 0);
            params.SetParameter(3, backtrack);
            RawGFCSolver solver(problem.get(), &params);
            std::vector<std::string> found;
            const std::size_t cap = p.cap > 0 ? p.cap : expected.size() + 1;
            while (found.size() < cap && solver.Solve())
                found.push_back(TavSolve::FormatSolution(solver.GetSolutions().Last(),
                                                         static_cast<int>(found.size()) + 1));
            EXPECT_EQ(found, expected);
        }
    }
}
