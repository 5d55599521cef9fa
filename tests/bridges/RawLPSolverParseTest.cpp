// The linear-programming bridge on problems read from modelling-language text: the example
// files and the forms the workbench's linear-programming wizards write.

#include "RawLPCheck.hpp"

#include "bridges/RawLPSolver.hpp"
#include "language/RawParser.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>

using namespace TavLanguage;
using namespace TavBridges;

namespace {

// One row of the parsed-problem table. cost and values are checked only when solved is true,
// values may name just some of the variables, and message is what solver.message() must return,
// which is empty on success.
struct Expected {
    const char* name;
    // parse treats text containing no '{' as a file name under TAV_EXAMPLES_DIR.
    const char* source; // an example file name, or the problem text itself
    bool solved;
    double cost = 0.0;
    std::map<std::string, double> values = {};
    const char* message = "";
};

// Makes gtest print a row by its name instead of dumping the struct's bytes.
void PrintTo(const Expected& e, std::ostream* os) {
    *os << e.name;
}

// A parse error is recorded as a nonfatal failure, and the partly filled problem is still
// returned. Callers check HasFailure before solving it.
std::unique_ptr<RawCSP> parse(const std::string& source) {
    auto problem = std::make_unique<RawCSP>();
    ParserInfo info;
    const bool isFile = source.find('{') == std::string::npos;
    const ParserErr err =
        isFile ? ParseCSPFile(std::string(TAV_EXAMPLES_DIR) + "/" + source, &info, problem.get())
               : ParseCSPText(source, &info, problem.get());
    EXPECT_TRUE(err.IsOk()) << source << ": " << err.Message();
    return problem;
}

// Variables are non-negative, since verifySolution rejects values below -1e-9. Traced examples: in
// ConstantsFoldIntoTheRightHandSide, 2*(x+3) <= 10 gives x <= 2 and x + 5 >= y - 1 gives y <= x +
// 6, so x = 2, y = 8 and the cost is 2 + 8 + 1 = 11. In ScaledDifferenceEquality, x = y + 2 with y
// <= 1.5 gives 3.5. In BigCoefficientBesideABound, x1 = 10 and x0 = 0 give 2.5·10 = 25. In
// NoConstraints, x = 0 gives cost 4.
const Expected kExpected[] = {
    {"Maximise", "lp-max.csp", true, 36, {{"x", 2}, {"y", 6}}},
    {"Minimise", "lp-min.csp", true, 9, {{"x", 3}, {"y", 1}}},
    {"Equality", "lp-equality.csp", true, 2.8, {{"x[0]", 1.6}, {"x[1]", 1.2}}},
    {"Cycling", "lp-cycling.csp", true, -1.25},
    {"Infeasible", "lp-infeasible.csp", false, 0, {}, "No Solution Found"},
    {"Unbounded", "lp-unbounded.csp", false, 0, {}, "Solution Unbounded"},
    {"Transportation", "lp-transport.csp", true, 735},
    {"Assignment", "lp-assign.csp", true, 13},
    {"SmallTransportation", "transport.csp", true, 75},
    {"Diet", "diet.csp", true, 1.0, {{"bread", 0}, {"milk", 4}, {"cheese", 0}}},
    {"ConstantsFoldIntoTheRightHandSide",
     "problem:t { variables { realvar x, y; } constraints { 2*(x+3) <= 10; x + 5 >= y - 1; } "
     "optimisation { maximise(x + y + 1); } }",
     true,
     11,
     {{"x", 2}, {"y", 8}}},
    {"ScaledDifferenceEquality",
     "problem:t { variables { realvar x, y; } constraints { 3*(x - y) = 6; y <= 1.5; } "
     "optimisation { maximise(x); } }",
     true,
     3.5,
     {{"x", 3.5}, {"y", 1.5}}},
    // Big-M magnitudes: coefficients near 2^31 beside units and halves.
    {"BigCoefficientBesideABound",
     "problem: lpa { variables { realvar x0, x1; } constraints { 1000000000 * x1 + 3 * x0 >= 1; x1 <= 10; } "
     "optimisation { maximise(-1 * x0 + 2.5 * x1); } }",
     true,
     25,
     {{"x0", 0}, {"x1", 10}}},
    {"LargestIntegerBesideAHalf",
     "problem: lpb { variables { realvar x0, x1; } "
     "constraints { x0 + 46341 * x1 <= 10; 2147483647 * x0 + 0.5 * x1 >= 10; } "
     "optimisation { maximise(1000 * x0 + 10 * x1); } }",
     true,
     10000,
     {{"x0", 10}, {"x1", 0}}},
    {"BigDifferenceRowsAtTheOptimum",
     "problem: lpe { variables { realvar x0, x1, x2; } "
     "constraints { 46341 * x2 >= 1; 3 * x0 + 46341 * x2 <= 65536; "
     "0.001 * x2 + (-2147483647) * x0 + 2147483647 * x1 <= 10; "
     "10 * x1 + (-2147483647) * x0 + 1000 * x2 >= 100; } "
     "optimisation { minimise(0.5 * x0 + 7 * x1 + 5 * x2); } }",
     true,
     0.5,
     {{"x0", 0}, {"x1", 0}, {"x2", 0.1}}},
    {"BigDifferenceRowIsUnbounded",
     "problem: lpd { variables { realvar x0, x1, x2, x3; } "
     "constraints { (-2147483647) * x0 + 2147483647 * x2 + 0.5 * x3 <= 7.5; "
     "2.5 * x3 + 0.5 * x2 + (-2) * x1 >= 0; 1 * x2 <= 1000000000.0; 1 * x3 <= 1000000000.0; } "
     "optimisation { maximise(2 * x0 + 10 * x1 + 100 * x2 + 0.001 * x3); } }",
     false,
     0,
     {},
     "Solution Unbounded"},
    // Random big-M programmes (bench/lp-random --wide) whose answers double arithmetic got
    // wrong although each passed its check, or failed every check and ended unknown; the
    // optima are glpsol's in rational arithmetic.
    {"OptimumBeyondWhatDoublesCheck",
     "problem: w1846 { variables { RealVar x[20]; } constraints { "
     "-8000 * x[13] + 0.003 * x[19] + 1000000000.0 * x[16] = 4294967296.0; "
     "1 * x[14] - 24 * x[3] + 2147483647 * x[15] + 34359738368.0 * x[18] = 4; "
     "10000000000.0 * x[2] <= 44; "
     "10000000.0 * x[7] <= 0; "
     "0.5 * x[10] + 393216 * x[7] + 1 * x[6] >= -8; "
     "-20 * x[19] + 10000000.0 * x[3] - 46341 * x[0] <= 1000000.0; "
     "7 * x[6] + 5 * x[13] + 0.004 * x[3] - 10000000000.0 * x[5] = 97; "
     "46341 * x[2] >= -8; "
     "0.5 * x[11] <= 10000; "
     "-2.5 * x[6] >= -20; "
     "2147483647 * x[19] - 1 * x[8] - 10000000.0 * x[7] <= 20; "
     "-617283945 * x[4] - 0.001 * x[3] + 2 * x[17] <= 65; "
     "-100000.0 * x[11] + 22.5 * x[15] + 2147483647 * x[4] - 100000.0 * x[7] <= 0; "
     "60000000.0 * x[2] + 1000 * x[6] + 3 * x[9] - 4000000000.0 * x[14] <= 5; "
     "10000000000.0 * x[2] + 123456789 * x[6] <= 1234567890; "
     "10 * x[9] - 1000 * x[1] <= 100000000000.0; "
     "0.001 * x[2] - 3.0 * x[13] = 0; "
     "34359738368.0 * x[11] + 2 * x[0] <= 30; "
     "1000000000.0 * x[9] + 2.0 * x[18] + 46341 * x[16] = 77; "
     "123456789 * x[18] + 0.001 * x[0] = 58; "
     "} optimisation { Maximise(10 * x[0] - 0.001 * x[2] - 100 * x[3] + 100 * x[5] + 5 * x[7] - 10 * x[8] + 10000.0 * x[13] + 0.001 * x[15] + 2 * x[16] + 0.5 * x[17] + 100 * x[18] - 0.001 * x[19]); } }",
     true,
     -3.073267928e22},
    {"RowsMissedByABillionthAreInfeasible",
     "problem: w300087 { variables { RealVar x[2]; } constraints { "
     "15032385529.0 * x[1] + 3 * x[0] <= 0; "
     "-46341 * x[1] <= 49; "
     "2 * x[1] <= 33; "
     "-6 * x[0] - 1000 * x[1] <= 10000000.0; "
     "80000000000.0 * x[0] + 70000000000.0 * x[1] <= 100000000000.0; "
     "-4294967296.0 * x[0] + 0.001 * x[1] = -5; "
     "1 * x[0] <= 1; "
     "262144 * x[1] - 2500000000.0 * x[0] <= 99; "
     "1 * x[0] <= 1000; "
     "1 * x[1] <= 1000000000.0; "
     "} optimisation { Maximise(100 * x[1]); } }",
     false,
     0,
     {},
     "No Solution Found"},
    {"BigMOptimumNotUnbounded",
     "problem: w300814 { variables { RealVar x[6]; } constraints { "
     "1000 * x[0] + 0.5 * x[4] - 7000000000.0 * x[2] + 0.5 * x[1] <= 10000; "
     "3.0 * x[1] + 0.001 * x[4] + 5 * x[2] - 262144 * x[0] >= -55; "
     "7 * x[0] + 6000 * x[4] + 1000000.0 * x[2] >= 65; "
     "1 * x[4] <= 1; "
     "1 * x[2] - 25000000000.0 * x[4] <= 0; "
     "1 * x[2] >= 10; "
     "} optimisation { Minimise(-10000.0 * x[0] - 1 * x[1] + 0.001 * x[2] + 0.001 * x[3] + 5 * x[4] + 2 * x[5]); } }",
     true,
     -3.813264515e20},
    {"BigMOptimumPassingItsChecksWasLow",
     "problem: w300954 { variables { RealVar x[4]; } constraints { "
     "-46341 * x[2] >= 0; "
     "1 * x[3] <= 1; "
     "1 * x[0] - 10000000000.0 * x[3] <= 0; "
     "1 * x[0] >= 0.5; "
     "1 * x[0] <= 1; "
     "1 * x[1] - 2500000000.0 * x[0] <= 0; "
     "1 * x[0] <= 10; "
     "1 * x[1] <= 10; "
     "1 * x[2] <= 10; "
     "1 * x[3] <= 1000000000.0; "
     "} optimisation { Maximise(-1 * x[0] + 2 * x[1] + 1000 * x[2] + 2 * x[3]); } }",
     true,
     21.5},
    {"InfeasibleWhereTheAnswerFailedItsCheck",
     "problem: w100789 { variables { RealVar x[10]; } constraints { "
     "7 * x[6] >= 0; "
     "22.5 * x[4] >= -463410; "
     "0.009000000000000001 * x[0] >= -5.0; "
     "10000000000.0 * x[4] + 9 * x[1] - 2.5 * x[2] + 6 * x[6] = 0; "
     "1 * x[2] + 2 * x[1] + 10000000.0 * x[0] + 15 * x[9] >= -53; "
     "7 * x[1] <= 19; "
     "-7 * x[7] + 56 * x[8] + 65536 * x[9] + 10 * x[5] = 1000; "
     "-5 * x[4] + 500000.0 * x[7] + 22.5 * x[9] >= -9; "
     "1000000000.0 * x[2] - 2 * x[7] + 30064771072.0 * x[6] + 2147483647 * x[4] <= 79; "
     "10000000.0 * x[4] + 100000.0 * x[7] <= 46341; "
     "1 * x[2] <= 1; "
     "-46341 * x[0] - 10 * x[1] - 2147483647 * x[2] <= 1; "
     "1 * x[1] <= 1; "
     "21 * x[3] + 1000 * x[4] - 2147483647 * x[1] <= 0; "
     "1 * x[1] <= 1; "
     "-2147483647 * x[3] + 2147483647 * x[0] - 10000000000.0 * x[1] <= 39; "
     "1 * x[1] <= 1; "
     "-123456789 * x[6] - 0.5 * x[7] - 70000.0 * x[1] <= 47; "
     "1 * x[3] >= 1000; "
     "1 * x[0] <= 10; "
     "1 * x[1] <= 10; "
     "1 * x[2] <= 10; "
     "1 * x[3] <= 1000; "
     "1 * x[4] <= 10; "
     "1 * x[5] <= 1000; "
     "1 * x[6] <= 1000000.0; "
     "1 * x[7] <= 1000; "
     "1 * x[8] <= 1000000000.0; "
     "1 * x[9] <= 10; "
     "} optimisation { Minimise(5 * x[1] + 2 * x[4] + 10 * x[5] - 100 * x[8]); } }",
     false,
     0,
     {},
     "No Solution Found"},
    // 0.001 is a thousandth, not the binary fraction nearest to it: along x0 (x3 = 1e9 + 2000 x0)
    // the objective stays level, where the double 0.001 would make it fall without bound.
    {"DecimalsAreTakenAsWritten",
     "problem: w500911 { variables { RealVar x[4]; } constraints { "
     "1000000000.0 * x[3] >= 0; "
     "10000000000.0 * x[2] - 1000000000.0 * x[0] - 1000000.0 * x[1] + 5 * x[3] <= 11; "
     "-2 * x[0] + 0.001 * x[3] = 1000000.0; "
     "1 * x[1] <= 1; "
     "1000 * x[2] - 1000000000.0 * x[1] <= 59; "
     "1 * x[2] >= 0.5; "
     "} optimisation { Minimise(-1000 * x[0] + 5 * x[2] + 0.5 * x[3]); } }",
     true,
     500000002.5},
    {"NoConstraints",
     "problem:t { variables { realvar x; } constraints { } optimisation { minimise(x + 4); } }",
     true,
     4,
     {{"x", 0}}},
};

// Parametrised over Expected rows; the fixture holds no state.
class RawLPSolverParsed : public testing::TestWithParam<Expected> {};

TEST_P(RawLPSolverParsed, SolvesToTheKnownOptimum) {
    const Expected& e = GetParam();
    const auto problem = parse(e.source);
    // Returns without solving a problem that did not parse cleanly.
    if (HasFailure()) return;
    RawLPSolver solver(problem.get());
    // Solve must return the row's solved flag, and the solver counts as finished whether or not it
    // succeeded.
    EXPECT_EQ(solver.Solve(), e.solved);
    EXPECT_TRUE(solver.IsFinished());
    EXPECT_EQ(solver.IsSolved(), e.solved);
    EXPECT_EQ(solver.message(), e.message);
    if (!e.solved) {
        // An infeasible or unbounded programme must leave no solution behind.
        EXPECT_EQ(solver.GetSolutions().GetCount(), 0);
        return;
    }
    // First judges every row and the objective independently of the bridge, then compares with the
    // known optimum.
    RawLPCheck::verifySolution(solver, *problem);
    const RawSolution& s = solver.GetSolutions().GetSolution(0);
    // Relative tolerance of 1e-9 of the optimum, and never less than 1e-9. For -3.073267928e22 the
    // cost may be off by about 3.07e13.
    EXPECT_NEAR(s.GetCost().GetValue()->GetFlt(), e.cost, 1e-9 * std::max(1.0, std::fabs(e.cost)));
    for (const auto& [name, value] : e.values) {
        const RawLabel* label = s.FindLabel(name);
        ASSERT_NE(label, nullptr) << name;
        // Values use an absolute 1e-9, since the table lists only small ones.
        EXPECT_NEAR(label->GetValue()->GetFlt(), value, 1e-9) << name;
    }
}

// Each instance is named after its row, so row names must be unique and use only letters, digits
// and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Problems, RawLPSolverParsed, testing::ValuesIn(kExpected),
                         [](const testing::TestParamInfo<Expected>& instance) {
                             return std::string(instance.param.name);
                         });

TEST(RawLPSolverParsed, SolutionListsTheRealVariablesInDeclarationOrder) {
    // Labels must follow declaration order, which for the two-dimensional SD array is row by row.
    const auto problem = parse("lp-transport.csp");
    RawLPSolver solver(problem.get());
    ASSERT_TRUE(solver.Solve());
    std::ostringstream names;
    for (const RawLabel& label : solver.GetSolutions().GetSolution(0).GetLabels())
        names << label.GetName() << " ";
    EXPECT_EQ(names.str(),
              "SD[0][0] SD[0][1] SD[0][2] SD[1][0] SD[1][1] SD[1][2] SD[2][0] SD[2][1] SD[2][2] ");
}

TEST(RawLPSolverParsed, ProblemWithoutObjectiveIsRefused) {
    // This text has a constraint but no optimisation block.
    const auto problem = parse("problem:t { variables { realvar x; } constraints { x <= 3; } }");
    try {
        RawLPSolver solver(problem.get());
        // Reached only if construction did not throw; the exact refusal text is checked below.
        ADD_FAILURE() << "accepted";
    } catch (const RawLPSolver::ModelError& e) {
        EXPECT_STREQ(e.what(), "Not a linear problem: there is no objective to minimise or maximise");
    }
}

// A problem over integer variables only gives the linear solver nothing to work on, whatever
// its constraints and objective; the refusal says so.
TEST(RawLPSolverParsed, ProblemWithoutRealVariablesIsRefusedAsSuch) {
    // Both example files declare only integer variables. The refusal must name the missing real
    // variables, whatever the constraints and objective contain.
    for (const char* source : {"knapsack.csp", "colouring-none.csp"}) {
        const auto problem = parse(source);
        try {
            RawLPSolver solver(problem.get());
            ADD_FAILURE() << source << ": accepted";
        } catch (const RawLPSolver::ModelError& e) {
            EXPECT_STREQ(e.what(), "Not a linear problem: the problem has no real variables") << source;
        }
    }
}

} // namespace
