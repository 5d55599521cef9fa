// Local search on problems with a target: each guided local search reaches a solution of a plain
// knapsack (where taking nothing is one) after little work, and keeps improving on it; the
// genetic algorithm returns the solutions its population holds.

#include "bridges/ExtSolver.hpp"
#include "bridges/RawEvaluator.hpp"
#include "bridges/RawGenericSolver.hpp"
#include "language/RawParser.hpp"
#include "localsearch/GGLS.hpp"
#include "tools/tav-solve/SolverFactory.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <sstream>
#include <vector>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

using namespace TavLanguage;
using namespace TavBridges;
using TavSolve::SolverChoice;

namespace {

// 30 items, one capacity row; the best value is 642.
constexpr const char* kKnapsack =
    "Problem:test { Domains { IntDom Take=[0,1]; } Variables { IntVar x[30]::Take; }\n"
    "Constraints { ScalProd(x, [13, 9, 21, 12, 36, 33, 35, 29, 18, 11, 36, 6, 29, 32, 5, 33, 22, 19, 11, 25, "
    "6, 6, 6, 39, 5, 29, 18, 32, 6, 38]) <= 200; }\n"
    "Optimisation { Maximise(ScalProd(x, [19, 53, 33, 36, 40, 19, 27, 19, 48, 19, 53, 34, 23, 6, 31, 58, 40, "
    "46, 11, 16, 45, 51, 60, 23, 12, 52, 26, 51, 50, 37])); } }\n";

std::unique_ptr<RawCSP> ReadText(const std::string& text) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tav-target-" + std::to_string(getpid()) + ".csp");
    std::ofstream(path) << text;
    auto problem = std::make_unique<RawCSP>();
    const ParserErr err = ParseCSPFile(path.string(), nullptr, problem.get());
    std::filesystem::remove(path);
    EXPECT_TRUE(err.IsOk()) << err.Message();
    return problem;
}

GLSLib::GGLS& EngineOf(RawSolver& solver) {
    if (auto* ext = dynamic_cast<ExtSolver*>(&solver)) return ext->GetEngine();
    return dynamic_cast<RawGenericSolver&>(solver).GetEngine();
}

} // namespace

// An assignment that breaks the capacity and is worth more than any solution must not become
// the measure of every solution's target: the search would stay among such assignments and never
// return one. Far less work than a second of search must find a solution, and a good one.
TEST(LocalSearchTarget, EachGuidedLocalSearchSolvesAKnapsackAfterLittleWork) {
    constexpr std::uint64_t kSteps = 20000;
    for (SolverChoice choice : {SolverChoice::Gls, SolverChoice::Gls2, SolverChoice::Ext}) {
        SCOPED_TRACE(static_cast<int>(choice));
        auto problem = ReadText(kKnapsack);
        auto solver = TavSolve::MakeSolver(choice, *problem, TavSolve::ParamsFor(choice, {}));
        GLSLib::GGLS& engine = EngineOf(*solver);
        engine.SetStepHook(
            [&](std::uint64_t steps) {
                if (steps >= kSteps) solver->Stop();
            },
            1);
        ASSERT_TRUE(solver->Solve());
        const RawSolution& best = solver->GetSolutions().Last();
        EXPECT_TRUE(RawEvaluator(*problem).Evaluate(best).feasible);
        ASSERT_TRUE(best.GetCost().GetValue());
        EXPECT_GE(best.GetCost().GetValue()->GetInt(), 600);
    }
}

// 160 items whose values together outweigh any violation: the fittest individuals of every
// generation break the capacity, and the solutions are further down the population. They are
// what a run returns.
TEST(LocalSearchTarget, TheGeneticAlgorithmReturnsTheSolutionsBelowItsFittest) {
    constexpr int kItems = 160;
    std::vector<int> weight, value;
    for (int i = 0; i < kItems; ++i) {
        weight.push_back(5 + (i * 37) % 36);
        value.push_back(5 + (i * 53) % 56);
    }
    const auto list = [](const std::vector<int>& numbers) {
        std::ostringstream text;
        for (std::size_t i = 0; i < numbers.size(); ++i)
            text << (i == 0 ? "" : ", ") << numbers[i];
        return text.str();
    };
    const int capacity = std::accumulate(weight.begin(), weight.end(), 0) * 27 / 100;
    auto problem = ReadText("Problem:test { Domains { IntDom Take=[0,1]; } Variables { IntVar x[160]::Take; }\n"
                            "Constraints { ScalProd(x, [" + list(weight) + "]) <= " + std::to_string(capacity) +
                            "; }\nOptimisation { Maximise(ScalProd(x, [" + list(value) + "])); } }\n");
    auto solver = TavSolve::MakeSolver(SolverChoice::Ga, *problem, TavSolve::ParamsFor(SolverChoice::Ga, {}));
    GLSLib::GGLS& engine = EngineOf(*solver);
    // A step is a generation: three runs of the default 100.
    engine.SetStepHook(
        [&](std::uint64_t generations) {
            if (generations >= 300) solver->Stop();
        },
        1);
    ASSERT_TRUE(solver->Solve());
    EXPECT_TRUE(RawEvaluator(*problem).Evaluate(solver->GetSolutions().Last()).feasible);
}
