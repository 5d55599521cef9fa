/*
 * Tests LPSolver on a table of small linear programs and on targeted behaviours. Each problem is
 * loaded with LPTest::setUp and solved once. The run is then checked on status, message, reported
 * objective and a solution that LPTest::violation verifies against the rows. Separate tests cover
 * pivot statistics, stop requests from the same and another thread, the iteration limit, the need
 * for a fresh Setup before every Solve, and Setup's refusal of malformed input.
 */
#include "LPTestProblem.hpp"

#include "bridges/lp/LPSolver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <thread>

using LPLib::LPSolver;
using LPTest::Problem;
using Status = LPSolver::Status;

namespace {

// One table entry. value and solution are only checked when status is Optimal; a nullopt solution
// means only feasibility and the objective are checked, as for Beale's example.
struct Case {
    const char* name;
    Problem problem;
    Status status;
    double value = 0.0;
    std::optional<std::vector<double>> solution = std::nullopt;
};

// Google Test uses this overload to print a parameter in failure messages, so only the name is
// shown rather than the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Beale's example, on which the largest-coefficient rule cycles without end.
Problem bealeCycling() {
    // Problem fields, as the table uses them: variable count, rows of {coefficients, sense,
    // right-hand side}, objective, and true to minimise (ClassicMinimise minimises 2x+3y to 9 at
    // (3,1)).
    return {4,
            {{{0.25, -8, -1, 9}, '<', 0}, {{0.5, -12, -0.5, 3}, '<', 0}, {{0, 0, 1, 0}, '<', 1}},
            {-0.75, 20, -0.5, 6},
            true};
}

const std::vector<Case>& cases() {
    // Built once on first call and shared with ValuesIn. Expected optima follow by hand:
    // ClassicMaximise gives 3·2+5·6=36 with rows 2≤4, 12≤12, 18≤18; EqualityAndAtMost meets x+2y=4
    // and 3x+y=6 at (1.6,1.2), sum 2.8; RowOfMillions maximises x under 5x=69000, giving x=13800
    // and -15000·13800=-207000000; in the last entry x+y≤0 forces x=0, which misses 1e-4·x≥5e-5 by
    // only 5e-5.
    static const std::vector<Case> all = {
        {"MaxSingleBound", {1, {{{1}, '<', 4}}, {1}, false}, Status::Optimal, 4, {{4}}},
        {"MinAtLeastNeedsPhaseOne", {1, {{{1}, '>', 2}}, {1}, true}, Status::Optimal, 2, {{2}}},
        {"NegativeRightHandSideFlipsTheSense", {1, {{{-1}, '<', -3}}, {1}, true}, Status::Optimal, 3, {{3}}},
        {"ZeroRightHandSideAtLeast",
         {2, {{{1, -1}, '>', 0}, {{0, 1}, '>', 2}}, {1, 1}, true},
         Status::Optimal,
         4,
         {{2, 2}}},
        {"EqualityWithZeroRightHandSide",
         {2, {{{1, 1}, '=', 0}}, {1, 0}, false},
         Status::Optimal,
         0,
         {{0, 0}}},
        {"NoRowsIsUnbounded", {1, {}, {1}, false}, Status::Unbounded},
        {"UnboundedRay", {2, {{{1, -1}, '<', 1}}, {1, 0}, false}, Status::Unbounded},
        {"ContradictoryBoundsAreInfeasible",
         {1, {{{1}, '<', 1}, {{1}, '>', 2}}, {1}, true},
         Status::Infeasible},
        {"InfeasibleEquality", {2, {{{1, 1}, '=', -1}}, {1, 1}, true}, Status::Infeasible},
        {"LowerColumnWinsATie", {2, {{{1, 1}, '<', 4}}, {1, 1}, false}, Status::Optimal, 4, {{4, 0}}},
        {"ClassicMaximise",
         {2, {{{1, 0}, '<', 4}, {{0, 2}, '<', 12}, {{3, 2}, '<', 18}}, {3, 5}, false},
         Status::Optimal,
         36,
         {{2, 6}}},
        {"ClassicMinimise",
         {2, {{{1, 1}, '>', 4}, {{1, 3}, '>', 6}}, {2, 3}, true},
         Status::Optimal,
         9,
         {{3, 1}}},
        {"EqualityAndAtMost",
         {2, {{{1, 2}, '=', 4}, {{3, 1}, '<', 6}}, {1, 1}, false},
         Status::Optimal,
         2.8,
         {{1.6, 1.2}}},
        {"RedundantEquality",
         {2, {{{1, 1}, '=', 2}, {{2, 2}, '=', 4}, {{0, 1}, '<', 1.5}}, {1, 0}, true},
         Status::Optimal,
         0.5,
         {{0.5, 1.5}}},
        {"RowsWithoutSenseAreIgnored",
         {1, {{{1}, '<', 3}, {{1}, '?', 1}}, {1}, false},
         Status::Optimal,
         3,
         {{3}}},
        {"NoVariables", {0, {{{}, '<', 1}}, {}, true}, Status::Optimal, 0, {{}}},
        {"BealeCyclingExample", bealeCycling(), Status::Optimal, -1.25},
        // Entries of very different sizes: unscaled, the tableau's entries fall below the pivot
        // tolerance or the rows' violations below the feasibility tolerance.
        {"RowOfMillionsBesideUnitsIsBounded",
         {2, {{{5, 2e6}, '=', 69000}, {{1e6, 0}, '>', 14000}}, {-15000, 0}, true},
         Status::Optimal,
         -207000000,
         {{13800, 0}}},
        {"TinyCoefficientIsBounded",
         {1, {{{std::ldexp(1.0, -34)}, '<', 1}}, {1}, false},
         Status::Optimal,
         std::ldexp(1.0, 34),
         {{std::ldexp(1.0, 34)}}},
        {"RowOfTenThousandthsIsNotSatisfiedByZero",
         {2, {{{1, 1}, '<', 0}, {{1e-4, 0}, '>', 5e-5}}, {1, 0}, true},
         Status::Infeasible},
    };
    return all;
}

// Empty fixture that exists only to carry the Case parameter.
class LPSolverCases : public testing::TestWithParam<Case> {};

TEST_P(LPSolverCases, StatusOptimumAndAVerifiedSolution) {
    const Case& c = GetParam();
    LPSolver solver;
    LPTest::setUp(solver, c.problem);
    const bool solved = solver.Solve();
    EXPECT_EQ(solver.status(), c.status);
    // Solve returns true exactly when the status is Optimal.
    EXPECT_EQ(solved, c.status == Status::Optimal);
    // A failed solve must leave the solution empty and set the fixed message for its status.
    if (c.status != Status::Optimal) {
        EXPECT_TRUE(solver.GetSolution().empty());
        EXPECT_EQ(solver.message(),
                  c.status == Status::Infeasible ? "No Solution Found" : "Solution Unbounded");
        return;
    }
    EXPECT_EQ(solver.message(), "");
    const auto& x = solver.GetSolution();
    // violation returns an empty string when every row holds for x.
    EXPECT_EQ(LPTest::violation(c.problem, x), "");
    // Relative tolerance with a floor of 1e-9: for 36 it is 3.6e-8, for -207000000 it is about
    // 0.207.
    const double tolerance = 1e-9 * std::max(1.0, std::fabs(c.value));
    EXPECT_NEAR(solver.GetObjectiveValue(), c.value, tolerance);
    // Recomputes the objective from x, so the reported value and the returned point must agree.
    EXPECT_NEAR(LPTest::dot(c.problem.objective, x), c.value, tolerance);
    if (c.solution) {
        // ASSERT stops the test before the loop can index past the shorter vector.
        ASSERT_EQ(x.size(), c.solution->size());
        for (std::size_t i = 0; i < x.size(); ++i)
            EXPECT_NEAR(x[i], (*c.solution)[i], 1e-9 * std::max(1.0, std::fabs((*c.solution)[i])))
                << "x" << i;
    }
}

// The lambda names each instance after Case::name, so every name must be unique and contain only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, LPSolverCases, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& instance) {
                             return std::string(instance.param.name);
                         });

TEST(LPSolver, CyclingExampleEndsAfterFewPivots) {
    LPSolver solver;
    LPTest::setUp(solver, bealeCycling());
    ASSERT_TRUE(solver.Solve());
    EXPECT_NEAR(solver.GetObjectiveValue(), -1.25, 1e-12);
    // Few pivots shows the solver escapes the cycle that the largest-coefficient rule falls into
    // on this problem.
    EXPECT_LT(solver.pivotCount(), 20);
}

// The counts belong to the last Solve: a new Setup starts them afresh.
TEST(LPSolver, StatisticsCountTheLastSolve) {
    LPSolver solver;
    // x touches both rows that need artificial variables, so it cannot start basic in either
    // (y starts basic in the equality).
    LPTest::setUp(solver, {2, {{{1, 0}, '>', 2}, {{1, 1}, '=', 2}}, {1, 0}, true});
    ASSERT_TRUE(solver.Solve());
    // The single pivot is made in phase 1, bringing x in; no pivot is degenerate.
    EXPECT_EQ(solver.statistics().pivots, 1);
    EXPECT_EQ(solver.statistics().phaseOnePivots, 1);
    EXPECT_EQ(solver.statistics().degeneratePivots, 0);
    EXPECT_GE(solver.statistics().refactorizations, 1);

    LPTest::setUp(solver, {2, {{{1, 0}, '<', 4}, {{0, 2}, '<', 12}, {{3, 2}, '<', 18}}, {3, 5}, false});
    // A new Setup resets the counts before any Solve.
    EXPECT_EQ(solver.statistics().pivots, 0);
    ASSERT_TRUE(solver.Solve());
    // statistics().pivots and pivotCount() report the same number.
    EXPECT_EQ(solver.statistics().pivots, solver.pivotCount());
    EXPECT_GE(solver.statistics().pivots, 2);
    EXPECT_EQ(solver.statistics().phaseOnePivots, 0);
}

// A column whose only row needing an artificial variable is one row starts basic there, when
// the at-most rows it touches keep room for it: phase 1 then has nothing to do.
TEST(LPSolver, ColumnsAloneInARowStartBasicWhereTheSlacksAllow) {
    // A local Case that shadows the table's Case; phaseOne compares with whether any phase 1 pivot
    // happened.
    struct Case {
        const char* name;
        LPTest::Problem problem;
        Status status;
        double value;
        bool phaseOne; // whether phase 1 has pivots to make
    };
    // Worked optima: x≥2, y=3, minimise 2x+y gives 4+3=7; x=4 leaves y≤1 in 2x+y≤9, so z=2 and
    // 4+1+4=9; x+y=5 minimising 3x+y gives y=5; -x+y=5 lets x+y grow without bound.
    const Case cases[] = {
        {"both rows taken by their columns", {2, {{{1, 0}, '>', 2}, {{1, 1}, '<', 10}, {{0, 1}, '=', 3}}, {2, 1}, true},
         Status::Optimal, 7.0, false},
        {"the at-most row has no room", {1, {{{1}, '>', 2}, {{1}, '<', 1}}, {1}, true}, Status::Infeasible, 0.0, true},
        // y is the cheaper column of the equality but leaves no room once x is in; z would.
        {"room for one of two",
         {3, {{{1, 0, 0}, '>', 4}, {{2, 1, 0}, '<', 9}, {{0, 1, 1}, '=', 3}}, {1, 1, 2}, true},
         Status::Optimal, 9.0, true},
        {"the cheaper of two columns", {2, {{{1, 1}, '=', 5}}, {3, 1}, true}, Status::Optimal, 5.0, false},
        {"a negative entry cannot meet a positive right-hand side", {2, {{{-1, 1}, '=', 5}}, {1, 1}, false},
         Status::Unbounded, 0.0, false},
    };
    for (const Case& c : cases) {
        LPSolver solver;
        LPTest::setUp(solver, c.problem);
        const bool solved = solver.Solve();
        EXPECT_EQ(solver.status(), c.status) << c.name;
        EXPECT_EQ(solver.statistics().phaseOnePivots > 0, c.phaseOne) << c.name;
        // Objective and feasibility are only checked on a successful solve.
        if (!solved) continue;
        EXPECT_NEAR(solver.GetObjectiveValue(), c.value, 1e-12) << c.name;
        EXPECT_EQ(LPTest::violation(c.problem, solver.GetSolution()), "") << c.name;
    }
}

TEST(LPSolver, ZeroObjectiveIsNotNegativeZero) {
    LPSolver solver;
    LPTest::setUp(solver, {1, {{{1}, '<', 5}}, {-1}, false});
    ASSERT_TRUE(solver.Solve());
    // -0.0 compares equal to 0.0, so the sign bit is checked separately.
    EXPECT_EQ(solver.GetObjectiveValue(), 0.0);
    EXPECT_FALSE(std::signbit(solver.GetObjectiveValue()));
}

TEST(LPSolver, StopRequestEndsTheSolveWithoutASolution) {
    LPSolver solver;
    LPTest::setUp(solver, {1, {{{1}, '<', 4}}, {1}, false});
    // A Stop made after Setup and before Solve makes that Solve end stopped with no pivots and an
    // empty message.
    solver.Stop();
    EXPECT_FALSE(solver.Solve());
    EXPECT_EQ(solver.status(), Status::Stopped);
    EXPECT_TRUE(solver.GetSolution().empty());
    EXPECT_EQ(solver.message(), "");
    EXPECT_EQ(solver.pivotCount(), 0);
}

// Stop from another thread while the simplex runs: the solve ends either stopped, with no
// solution, or (when it won the race) with its optimum.
TEST(LPSolver, StopFromAnotherThread) {
    // A transport-shaped problem: k·k variables and 2k equality rows, where source row i sums
    // variables i·k..i·k+k-1 to 10 and sink row i sums every variable with index j·k+i to 10.
    constexpr int k = 30;
    Problem p{k * k, {}, {}, true};
    for (int i = 0; i < k; ++i) {
        LPTest::Row source{std::vector<double>(k * k, 0.0), '=', 10.0};
        LPTest::Row sink{std::vector<double>(k * k, 0.0), '=', 10.0};
        for (int j = 0; j < k; ++j) {
            source.coefficients[static_cast<std::size_t>(i * k + j)] = 1;
            sink.coefficients[static_cast<std::size_t>(j * k + i)] = 1;
        }
        p.rows.push_back(source);
        p.rows.push_back(sink);
    }
    // Costs lie between 1 and 37.
    for (int v = 0; v < k * k; ++v)
        p.objective.push_back((v * 7919) % 37 + 1);
    LPSolver solver;
    LPTest::setUp(solver, p);
    bool solved = false;
    // solved is written by the worker and read only after join, which orders the accesses.
    std::thread worker([&] { solved = solver.Solve(); });
    // Runs concurrently with Solve; the race may go either way, so both outcomes are accepted.
    solver.Stop();
    worker.join();
    if (solved) {
        EXPECT_EQ(solver.status(), Status::Optimal);
        EXPECT_EQ(LPTest::violation(p, solver.GetSolution()), "");
    } else {
        EXPECT_EQ(solver.status(), Status::Stopped);
        EXPECT_TRUE(solver.GetSolution().empty());
    }
}

TEST(LPSolver, PivotLimitEndsTheSolve) {
    LPSolver solver;
    // ClassicMaximise needs at least two pivots, so a limit of one cannot reach the optimum.
    solver.setIterationLimit(1);
    LPTest::setUp(solver, {2, {{{1, 0}, '<', 4}, {{0, 2}, '<', 12}, {{3, 2}, '<', 18}}, {3, 5}, false});
    EXPECT_FALSE(solver.Solve());
    EXPECT_EQ(solver.status(), Status::IterationLimit);
    EXPECT_EQ(solver.message(), "Simplex iteration limit reached");
    EXPECT_TRUE(solver.GetSolution().empty());
}

TEST(LPSolver, SolveNeedsAFreshSetup) {
    LPSolver solver;
    // Solve without any Setup throws.
    EXPECT_THROW((void)solver.Solve(), Platform::InternalError);
    LPTest::setUp(solver, {1, {{{1}, '<', 4}}, {1}, false});
    ASSERT_TRUE(solver.Solve());
    // A second Solve after the same Setup throws as well; the next Setup makes Solve allowed
    // again.
    EXPECT_THROW((void)solver.Solve(), Platform::InternalError);
    LPTest::setUp(solver, {1, {{{1}, '<', 3}}, {1}, false});
    ASSERT_TRUE(solver.Solve());
    EXPECT_EQ(solver.GetObjectiveValue(), 3.0);
}

TEST(LPSolver, SetupRefusesMalformedInput) {
    LPSolver solver;
    // Each case breaks one rule: a row wider than the variable count, a wider objective, a NaN
    // coefficient, an infinite right-hand side, a null constraint entry and a negative variable
    // count.
    const Problem tooWide{1, {{{1, 2}, '<', 4}}, {1}, false};
    EXPECT_THROW(LPTest::setUp(solver, tooWide), Platform::InternalError);
    const Problem wideObjective{1, {}, {1, 2}, false};
    EXPECT_THROW(LPTest::setUp(solver, wideObjective), Platform::InternalError);
    const Problem notANumber{1, {{{std::nan("")}, '<', 4}}, {1}, false};
    EXPECT_THROW(LPTest::setUp(solver, notANumber), Platform::InternalError);
    const Problem infiniteRhs{1, {{{1}, '<', HUGE_VAL}}, {1}, false};
    EXPECT_THROW(LPTest::setUp(solver, infiniteRhs), Platform::InternalError);
    EXPECT_THROW(solver.Setup({nullptr}, 1, LPLib::LPObjective()), Platform::InternalError);
    EXPECT_THROW(solver.Setup({}, -1, LPLib::LPObjective()), Platform::InternalError);
}

TEST(LPSolver, ShortCoefficientVectorsArePaddedWithZeros) {
    LPSolver solver;
    // The first row {1} is read as {1,0,0}, so x≤2 and z≤5 give the maximum of x+z as 7.
    LPTest::setUp(solver, {3, {{{1}, '<', 2}, {{0, 0, 1}, '<', 5}}, {1, 0, 1}, false});
    ASSERT_TRUE(solver.Solve());
    EXPECT_NEAR(solver.GetObjectiveValue(), 7.0, 1e-12);
}

} // namespace
