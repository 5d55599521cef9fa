/*
 * Checks RawLPSolver on raw problems built in code the way the parser builds them. num, neg and
 * the arithmetic operators assemble RawOp trees, and Problem adds variables, two-sided rows and a
 * real objective to a RawCSP. Constructing the solver translates every row into linear form,
 * exposed through rows() and variableCount(), or throws ModelError. Solve then runs the simplex
 * once and appends at most one solution, while message() and reportMessage() carry the outcome of
 * a failed run. verifySolution re-evaluates each answer against the raw constraints without the
 * bridge.
 */
#include "RawLPCheck.hpp"

#include "bridges/RawLPSolver.hpp"

#include "language/raw/RawFlt.hpp"
#include "language/raw/RawInt.hpp"
#include "language/raw/RawOp.hpp"
#include "platform/MessageSink.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <tuple>
#include <vector>

using namespace TavLanguage;
using namespace TavBridges;

namespace {

using RawLPCheck::verifySolution;

using E = RPtr<RawExpr>;

// Whole numbers become integer values, as the parser writes them.
E num(double v) {
    // The 1e9 bound keeps the cast within int range. num(4) gives a RawInt, while num(4.5) and
    // num(1e300) give RawFlt.
    return v == std::floor(v) && std::abs(v) < 1e9 ? E(MakeR<RawInt>(static_cast<int>(v)))
                                                   : E(MakeR<RawFlt>(v));
}
E op(RawType t, E a, E b) {
    return MakeR<RawOp>(t, std::move(a), std::move(b));
}
E neg(E a) {
    // A Minus with a single argument stands for negation.
    return MakeR<RawOp>(RawType::Minus, std::move(a));
}
E operator+(E a, E b) {
    return op(RawType::Plus, std::move(a), std::move(b));
}
E operator-(E a, E b) {
    return op(RawType::Minus, std::move(a), std::move(b));
}
E operator*(E a, E b) {
    return op(RawType::Times, std::move(a), std::move(b));
}
E operator/(E a, E b) {
    return op(RawType::Divide, std::move(a), std::move(b));
}
// Lets a test write 2 * x. The number goes through num, so 2 becomes an integer value as the
// parser would write it.
E operator*(double k, E b) {
    return num(k) * std::move(b);
}
E operator+(E a, double k) {
    return std::move(a) + num(k);
}
E operator-(E a, double k) {
    return std::move(a) - num(k);
}

// A raw problem over real variables, built in code as the parser would build it.
struct Problem {
    RawCSP csp;
    // Maps each name to the last variable declared under it. Every declaration is also added to
    // csp.
    std::map<std::string, E> vars;

    // A real variable with no domain, as the parser makes one.
    E real(const std::string& name) {
        auto v = MakeR<RawVar>(RawType::FltVar, name, nullptr);
        csp.AddVariable(v);
        return vars[name] = v;
    }
    // Integer variables exist here only to test that they are refused and that they take ids
    // without becoming columns.
    E integer(const std::string& name) {
        auto v = MakeR<RawVar>(RawType::IntVar, name, nullptr);
        csp.AddVariable(v);
        return vars[name] = v;
    }
    // Posts a two-sided constraint as written; moving terms to the left and constants to the right
    // is left to the solver.
    void post(RawType t, E a, E b) { csp.AddConstraint(MakeR<RawCon>(t, std::move(a), std::move(b))); }
    void le(E a, E b) { post(RawType::LessEqual, std::move(a), std::move(b)); }
    void ge(E a, E b) { post(RawType::GreaterEqual, std::move(a), std::move(b)); }
    void eq(E a, E b) { post(RawType::Equal, std::move(a), std::move(b)); }
    void minimise(E e) { csp.SetRealObjective(MakeR<RawOpt>(RawType::Minimise, std::move(e))); }
    void maximise(E e) { csp.SetRealObjective(MakeR<RawOpt>(RawType::Maximise, std::move(e))); }
};

double valueOf(const RawLPSolver& solver, const std::string& name) {
    const RawLabel* label = solver.GetSolutions().GetSolution(0).FindLabel(name);
    // Gives NaN for a missing label, so EXPECT_NEAR fails instead of the test crashing.
    return label != nullptr ? label->GetValue()->GetFlt() : NAN;
}

double costOf(const RawLPSolver& solver) {
    // Assumes a solution exists; every caller first asserts that Solve returned true.
    return solver.GetSolutions().GetSolution(0).GetCost().GetValue()->GetFlt();
}

// One row translation: coefficients are given for x then y, sense is '<', '>' or '=', and rhs
// holds all constants once moved to the right-hand side.
struct RowCase {
    const char* name;
    std::function<void(Problem&, E x, E y)> post;
    std::vector<double> coefficients;
    char sense;
    double rhs;
};

class RawLPSolverRows : public testing::TestWithParam<RowCase> {};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

TEST_P(RawLPSolverRows, LinearFormOfBothSides) {
    const RowCase& c = GetParam();
    Problem p;
    // Although n takes id 0, the row must still have exactly two coefficients, so columns are
    // numbered among the real variables only.
    p.integer("n"); // declared first: takes id 0, yet has no place in the rows
    E x = p.real("x"), y = p.real("y");
    c.post(p, x, y);
    p.minimise(x);
    RawLPSolver solver(&p.csp);
    ASSERT_EQ(solver.variableCount(), 2);
    ASSERT_EQ(solver.rows().size(), 1u);
    const LPLib::LPConstraint& row = *solver.rows()[0];
    EXPECT_EQ(row.coefficients(), LPLib::CVector({c.coefficients[0], c.coefficients[1]}));
    EXPECT_EQ(row.sense(), c.sense);
    EXPECT_DOUBLE_EQ(row.rightHandSide(), c.rhs);
}

// Traced examples: x + 5 >= y - 1 becomes x - y >= -6, and 2*(x+3) <= 10 becomes 2x <= 4. In 7 = x
// + 2y + 1 the variables move left with their signs flipped, giving -x - 2y = -6. -(x-y) <= -2
// becomes -x + y <= -2, and (x+y)/4 >= 0.5 becomes 0.25x + 0.25y >= 0.5.
const RowCase kRowCases[] = {
    {"Sum", [](Problem& p, E x, E y) { p.le(2 * x + 3 * y, num(12)); }, {2, 3}, '<', 12},
    {"ConstantsOnBothSides", [](Problem& p, E x, E y) { p.ge(x + 5, y - 1); }, {1, -1}, '>', -6},
    {"ScaledDifference", [](Problem& p, E x, E y) { p.eq(3 * (x - y), num(6)); }, {3, -3}, '=', 6},
    {"RepeatedVariable", [](Problem& p, E x, E) { p.le(x + x, num(4)); }, {2, 0}, '<', 4},
    {"ConstantInsideAProduct", [](Problem& p, E x, E) { p.le(2 * (x + 3), num(10)); }, {2, 0}, '<', 4},
    {"ProductWithTheConstantRight",
     [](Problem& p, E x, E y) { p.le((x - y) * num(2.5), num(5)); },
     {2.5, -2.5},
     '<',
     5},
    {"DivisionByAConstant",
     [](Problem& p, E x, E y) { p.ge((x + y) / num(4), num(0.5)); },
     {0.25, 0.25},
     '>',
     0.5},
    {"UnaryMinus", [](Problem& p, E x, E y) { p.le(neg(x - y), neg(num(2))); }, {-1, 1}, '<', -2},
    {"VariablesOnTheRight", [](Problem& p, E x, E y) { p.eq(num(7), x + 2 * y + 1); }, {-1, -2}, '=', -6},
    {"NumbersTimesVariablesOnEitherSide",
     [](Problem& p, E x, E y) { p.le(num(-1.5) * x - y * num(4), num(3) * num(0.5)); },
     {-1.5, -4},
     '<',
     1.5},
    {"ConstantProductOfConstants",
     [](Problem& p, E x, E) { p.le((num(2) + num(1)) * x, num(2) * num(4.5)); },
     {3, 0},
     '<',
     9},
};

INSTANTIATE_TEST_SUITE_P(Table, RawLPSolverRows, testing::ValuesIn(kRowCases),
                         [](const testing::TestParamInfo<RowCase>& instance) {
                             return std::string(instance.param.name);
                         });

// Each build adds one thing a linear programme cannot hold; the thrown message must contain the
// given fragment. The objective maximise(x) is added after each build, so a missing objective is
// never the reason for the refusal.
TEST(RawLPSolver, RefusesWhatIsNotALinearProgramme) {
    struct Refusal {
        const char* name;
        std::function<void(Problem&, E x, E y)> build;
        const char* expected;
    };
    const Refusal refusals[] = {
        {"product", [](Problem& p, E x, E y) { p.le(x * y, num(1)); }, "product of variables"},
        {"division by a variable", [](Problem& p, E x, E y) { p.le(num(1) / y + x, num(1)); },
         "division by a variable"},
        {"division by zero", [](Problem& p, E x, E) { p.le(x / (num(2) - num(2)), num(1)); },
         "Division by zero"},
        {"integer variable", [](Problem& p, E x, E) { p.le(x + p.integer("n"), num(1)); },
         "the variable n is not a real variable"},
        {"strict comparison", [](Problem& p, E x, E) { p.post(RawType::Less, x, num(1)); },
         "is not an =, <="},
        {"not equal", [](Problem& p, E x, E) { p.post(RawType::NotEqual, x, num(1)); }, "is not an =, <="},
        {"modulo", [](Problem& p, E x, E) { p.le(op(RawType::Modulo, x, num(2)), num(1)); }, "cannot use %"},
        {"abs", [](Problem& p, E x, E) { p.le(MakeR<RawOp>(RawType::Abs, x), num(1)); }, "cannot use"},
        {"foreign variable",
         [](Problem& p, E x, E) { p.le(x + MakeR<RawVar>(RawType::FltVar, "z", nullptr), num(1)); },
         "the variable z is not declared"},
        {"soft constraint",
         [](Problem& p, E x, E) {
             p.csp.AddSoftConstraint(MakeR<RawSoftCon>(MakeR<RawCon>(RawType::LessEqual, x, num(1)), 2));
         },
         "soft constraints"},
        {"number out of range", [](Problem& p, E x, E) { p.le(num(1e300) * (num(1e300) * x), num(1)); },
         "out of range"},
    };
    for (const Refusal& r : refusals) {
        Problem p;
        E x = p.real("x"), y = p.real("y");
        r.build(p, x, y);
        p.maximise(x);
        try {
            RawLPSolver solver(&p.csp);
            ADD_FAILURE() << r.name << ": accepted";
        } catch (const RawLPSolver::ModelError& e) {
            EXPECT_NE(std::string(e.what()).find(r.expected), std::string::npos)
                << r.name << ": " << e.what();
        }
    }

    // Without an objective, construction is refused even when every row is linear.
    Problem noObjective;
    E x = noObjective.real("x");
    noObjective.le(x, num(1));
    EXPECT_THROW(RawLPSolver{&noObjective.csp}, RawLPSolver::ModelError);
}

// Maximising 3x + 5y under x <= 4, 2y <= 12 and 3x + 2y <= 18 gives the vertex x = 2, y = 6 with
// cost 6 + 30 = 36.
TEST(RawLPSolver, MaximiseGivesValuesAndCost) {
    Problem p;
    E x = p.real("x"), y = p.real("y");
    p.le(x, num(4));
    p.le(2 * y, num(12));
    p.le(3 * x + 2 * y, num(18));
    p.maximise(3 * x + 5 * y);
    RawLPSolver solver(&p.csp);
    // Nothing has run yet, so the solver is not finished.
    EXPECT_FALSE(solver.IsFinished());
    ASSERT_TRUE(solver.Solve());
    EXPECT_TRUE(solver.IsFinished());
    EXPECT_TRUE(solver.IsSolved());
    verifySolution(solver, p.csp);
    EXPECT_NEAR(valueOf(solver, "x"), 2, 1e-9);
    EXPECT_NEAR(valueOf(solver, "y"), 6, 1e-9);
    EXPECT_NEAR(costOf(solver), 36, 1e-9);
    EXPECT_EQ(solver.message(), "");

    // One programme, one answer: a second call appends nothing.
    EXPECT_FALSE(solver.Solve());
    EXPECT_EQ(solver.GetSolutions().GetCount(), 1);
}

// The rows x + y >= 4 and x + 3y >= 6 meet at (3, 1), where the cost is 9. The vertices (0, 4) and
// (6, 0) both cost 12.
TEST(RawLPSolver, MinimiseWithAtLeastRows) {
    Problem p;
    E x = p.real("x"), y = p.real("y");
    p.ge(x + y, num(4));
    p.ge(x + 3 * y, num(6));
    p.minimise(2 * x + 3 * y);
    RawLPSolver solver(&p.csp);
    ASSERT_TRUE(solver.Solve());
    verifySolution(solver, p.csp);
    EXPECT_NEAR(valueOf(solver, "x"), 3, 1e-9);
    EXPECT_NEAR(valueOf(solver, "y"), 1, 1e-9);
    EXPECT_NEAR(costOf(solver), 9, 1e-9);
}

// Minimising 2(x + 10) with x >= 2 gives x = 2 and cost 24, so the constant 20 is counted in the
// cost.
TEST(RawLPSolver, ObjectiveConstantIsPartOfTheCostAndZeroIsNotNegative) {
    Problem p;
    E x = p.real("x");
    p.ge(x, num(2));
    p.minimise((x + 10) * num(2));
    RawLPSolver solver(&p.csp);
    ASSERT_TRUE(solver.Solve());
    verifySolution(solver, p.csp);
    EXPECT_NEAR(costOf(solver), 24, 1e-9);

    Problem q;
    E z = q.real("z");
    q.le(z, num(5));
    // Maximising -z gives z = 0. The cost and the value must both be +0 and not -0, checked with
    // signbit.
    q.maximise(neg(z));
    RawLPSolver zero(&q.csp);
    ASSERT_TRUE(zero.Solve());
    EXPECT_EQ(costOf(zero), 0.0);
    EXPECT_FALSE(std::signbit(costOf(zero)));
    EXPECT_FALSE(std::signbit(valueOf(zero, "z")));
}

// An infeasible or unbounded programme must end finished, unsolved and without a solution. Its
// message is shown only when reportMessage is called.
TEST(RawLPSolver, FailuresAppendNoSolutionAndShowNothing) {
    struct Failure {
        const char* name;
        std::function<void(Problem&, E x)> build;
        const char* message;
    };
    const Failure failures[] = {
        {"infeasible",
         [](Problem& p, E x) {
             p.le(x, num(1));
             p.ge(x, num(2));
             p.minimise(x);
         },
         "No Solution Found"},
        {"unbounded",
         [](Problem& p, E x) {
             p.ge(x, num(1));
             p.maximise(x);
         },
         "Solution Unbounded"},
        {"unbounded without rows", [](Problem& p, E x) { p.maximise(2 * x); }, "Solution Unbounded"},
    };
    for (const Failure& f : failures) {
        Problem p;
        f.build(p, p.real("x"));
        RawLPSolver solver(&p.csp);
        // Capturing starts after construction, so only what Solve and reportMessage show is seen.
        Platform::MessageCapture shown;
        EXPECT_FALSE(solver.Solve()) << f.name;
        EXPECT_TRUE(solver.IsFinished()) << f.name;
        EXPECT_FALSE(solver.IsSolved()) << f.name;
        EXPECT_EQ(solver.GetSolutions().GetCount(), 0) << f.name;
        EXPECT_EQ(solver.message(), f.message) << f.name;
        EXPECT_TRUE(shown.Messages().empty()) << f.name;
        solver.reportMessage();
        EXPECT_EQ(shown.Messages(), std::vector<std::string>{f.message}) << f.name;
    }
}

// The simplex's answer is checked against the rows before it is reported, within a millionth of
// the sizes involved: rounding at that scale passes, a row missed by more does not.
TEST(RawLPSolver, AnAnswerIsCheckedAgainstTheRows) {
    using Row = LPLib::LPConstraint;
    // Builds rows over two columns. Each term is a column and its coefficient, for example {1,
    // 2.0} means 2·x1.
    const auto rows = [](std::vector<std::tuple<std::vector<Row::Term>, char, double>> spec) {
        std::vector<std::unique_ptr<Row>> made;
        for (auto& [terms, sense, right] : spec)
            made.push_back(std::make_unique<Row>(2, std::move(terms), sense, right));
        return made;
    };
    const struct {
        const char* what;
        std::vector<std::unique_ptr<Row>> rows;
        std::vector<double> values;
        // The index of the first row that fails, or nullopt when all are met. -2 marks a value
        // below zero and -1 a NaN value, as the table shows.
        std::optional<int> unmet;
    } cases[] = {
        {"met",
         rows({{{{0, 1.0}, {1, 1.0}}, Row::kAtMost, 4.0}, {{{0, 1.0}}, Row::kAtLeast, 1.0}}),
         {1.0, 3.0},
         std::nullopt},
        {"rounding of large terms",
         rows({{{{0, 4e6}, {1, -4e6}}, Row::kEqual, 0.0}}),
         {1.0, 1.0 + 1e-10},
         std::nullopt},
        {"a tiny row missed by zero",
         rows({{{{0, 1.0}, {1, 1.0}}, Row::kAtMost, 0.0}, {{{0, 1e-4}}, Row::kAtLeast, 5e-5}}),
         {0.0, 0.0},
         1},
        {"at most exceeded", rows({{{{0, 1.0}}, Row::kAtMost, 2.0}}), {2.01, 0.0}, 0},
        {"equality missed", rows({{{{1, 2.0}}, Row::kEqual, 3.0}}), {0.0, 1.4}, 0},
        {"a value below 0", rows({{{{0, 1.0}}, Row::kAtMost, 2.0}}), {1.0, -0.5}, -2},
        {"not a number", rows({{{{0, 1.0}}, Row::kAtMost, 2.0}}), {std::nan(""), 0.0}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RawLPSolver::FirstUnmet(c.rows, c.values), c.unmet) << c.what;
}

// With no rows, every non-negative variable sits at 0, so the cost is just the constant 1.
TEST(RawLPSolver, ProblemWithoutConstraintsIsSolvedAtTheOrigin) {
    Problem p;
    E x = p.real("x"), y = p.real("y");
    p.minimise(2 * x + 3 * y + 1);
    RawLPSolver solver(&p.csp);
    ASSERT_TRUE(solver.Solve());
    verifySolution(solver, p.csp);
    EXPECT_NEAR(costOf(solver), 1, 1e-12);
}

TEST(RawLPSolver, StopBeforeSolveEndsWithoutASolution) {
    Problem p;
    E x = p.real("x");
    p.le(x, num(3));
    p.maximise(x);
    RawLPSolver solver(&p.csp);
    // A stop requested before Solve ends the run with no solution and no message, so reportMessage
    // shows nothing.
    solver.Stop();
    EXPECT_FALSE(solver.Solve());
    EXPECT_TRUE(solver.IsFinished());
    EXPECT_FALSE(solver.IsSolved());
    EXPECT_EQ(solver.GetSolutions().GetCount(), 0);
    EXPECT_EQ(solver.message(), "");
    Platform::MessageCapture shown;
    solver.reportMessage();
    EXPECT_TRUE(shown.Messages().empty());
}

// Users see one fixed line; the simplex's counts are there for benchmarks.
TEST(RawLPSolver, StatisticsTextAndCounts) {
    Problem p;
    E x = p.real("x");
    p.le(x, num(4));
    p.maximise(x);
    RawLPSolver solver(&p.csp);
    ASSERT_TRUE(solver.Solve());
    // Maximising x under x <= 4 takes a single pivot, bringing x into the basis at 4.
    EXPECT_EQ(solver.simplexStatistics().pivots, 1);
    std::ostringstream out;
    EXPECT_EQ(&solver.PrintStatistics(out), &out);
    EXPECT_EQ(out.str(), "No statistics available for LPSolver\n");
}

// Beale's programme, known for making the simplex cycle under some pivoting rules. It must still
// end at cost -1.25, which x1 = 1, x3 = 1 reach: -0.75 - 0.5.
TEST(RawLPSolver, BealeCyclingExampleEnds) {
    Problem p;
    E x1 = p.real("x1"), x2 = p.real("x2"), x3 = p.real("x3"), x4 = p.real("x4");
    p.le(num(0.25) * x1 - 8 * x2 - x3 + 9 * x4, num(0));
    p.le(num(0.5) * x1 - 12 * x2 - num(0.5) * x3 + 3 * x4, num(0));
    p.le(x3, num(1));
    p.minimise(neg(num(0.75) * x1) + 20 * x2 - num(0.5) * x3 + 6 * x4);
    RawLPSolver solver(&p.csp);
    ASSERT_TRUE(solver.Solve());
    verifySolution(solver, p.csp);
    EXPECT_NEAR(costOf(solver), -1.25, 1e-9);
}

// Long sums, as a generated transportation problem has them, do not recurse once per term.
TEST(RawLPSolver, LongSumsAreCollected) {
    Problem p;
    constexpr int kTerms = 20000;
    std::vector<E> v;
    for (int i = 0; i < kTerms; ++i)
        v.push_back(p.real("v" + std::to_string(i)));
    E sum = v[0];
    E objective = v[0];
    for (int i = 1; i < kTerms; ++i) {
        sum = sum + v[static_cast<std::size_t>(i)];
        // The objective alternates coefficients 2 and 1, a second long sum that the solver must
        // also translate.
        objective = objective + (i % 2 == 0 ? 1 : 2) * v[static_cast<std::size_t>(i)];
    }
    p.eq(sum, num(10));
    p.minimise(objective);
    RawLPSolver solver(&p.csp);
    ASSERT_EQ(solver.rows().size(), 1u);
    double total = 0;
    for (double c : solver.rows()[0]->coefficients())
        total += c;
    // Adding twenty thousand ones is exact in a double, so an exact comparison holds.
    EXPECT_EQ(total, kTerms);
}

} // namespace
