// The simplex against brute force: vertex enumeration on small random programmes, and integer
// flow enumeration on small transportation and assignment problems (their optima are integral).

#include "LPTestProblem.hpp"

#include "bridges/lp/ExactSimplex.hpp"
#include "bridges/lp/LPSolver.hpp"
#include "platform/Random.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>

using LPLib::LPSolver;
using LPTest::Problem;
using Status = LPSolver::Status;

namespace {

// The test's sequence, restarted by each test from its seed.
Platform::Random g_random;

int randomIn(int lo, int hi) {
    return lo + g_random.Below(hi - lo + 1);
}

// Solves the n x n system a x = b by Gaussian elimination with partial pivoting; false when
// (nearly) singular.
bool solveSquare(std::vector<std::vector<double>> a, std::vector<double> b, std::vector<double>& x) {
    const std::size_t n = b.size();
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t r = col + 1; r < n; ++r)
            if (std::abs(a[r][col]) > std::abs(a[pivot][col])) pivot = r;
        if (std::abs(a[pivot][col]) < 1e-9) return false;
        std::swap(a[pivot], a[col]);
        std::swap(b[pivot], b[col]);
        for (std::size_t r = 0; r < n; ++r) {
            if (r == col) continue;
            const double f = a[r][col] / a[col][col];
            for (std::size_t c = col; c < n; ++c)
                a[r][c] -= f * a[col][c];
            b[r] -= f * b[col];
        }
    }
    x.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = b[i] / a[i][i];
    return true;
}

struct OracleResult {
    Status status;
    double value = 0.0;
};

// Best objective over the vertices of the feasible region cut by the box x <= box, found by
// trying every choice of n tight inequalities. Returns +-infinity-free "no vertex" as nullopt.
std::optional<double> bestVertexInBox(const Problem& p, double box) {
    std::vector<std::vector<double>> a; // a . x <= b
    std::vector<double> b;
    auto add = [&](std::vector<double> coefficients, double rhs) {
        coefficients.resize(static_cast<std::size_t>(p.n), 0.0);
        a.push_back(std::move(coefficients));
        b.push_back(rhs);
    };
    for (const auto& row : p.rows) {
        std::vector<double> negated = row.coefficients;
        for (double& v : negated)
            v = -v;
        if (row.sense == '<' || row.sense == '=') add(row.coefficients, row.rhs);
        if (row.sense == '>' || row.sense == '=') add(negated, -row.rhs);
    }
    for (int i = 0; i < p.n; ++i) {
        std::vector<double> unit(static_cast<std::size_t>(p.n), 0.0);
        unit[static_cast<std::size_t>(i)] = 1.0;
        add(unit, box);
        unit[static_cast<std::size_t>(i)] = -1.0;
        add(unit, 0.0);
    }
    const double sign = p.minimise ? 1.0 : -1.0;
    std::optional<double> best;
    std::vector<std::size_t> chosen;
    std::function<void(std::size_t)> choose = [&](std::size_t from) {
        if (static_cast<int>(chosen.size()) == p.n) {
            std::vector<std::vector<double>> sa;
            std::vector<double> sb;
            for (std::size_t k : chosen) {
                sa.push_back(a[k]);
                sb.push_back(b[k]);
            }
            std::vector<double> x;
            if (!solveSquare(sa, sb, x)) return;
            for (std::size_t k = 0; k < a.size(); ++k)
                if (LPTest::dot(a[k], x) > b[k] + 1e-7 * (1.0 + std::abs(b[k]))) return;
            const double value = sign * LPTest::dot(p.objective, x);
            if (!best || value < *best) best = value;
            return;
        }
        for (std::size_t k = from; k < a.size(); ++k) {
            chosen.push_back(k);
            choose(k + 1);
            chosen.pop_back();
        }
    };
    choose(0);
    if (best) *best *= sign;
    return best;
}

// Coefficients are small integers, so every vertex of the unboxed region lies well inside a
// box of 10^4: a bounded optimum is the same in both boxes, an unbounded one keeps growing.
OracleResult bruteForce(const Problem& p) {
    const auto small = bestVertexInBox(p, 1e4);
    if (!small) return {Status::Infeasible};
    const auto large = bestVertexInBox(p, 2e4);
    if (std::abs(*large - *small) > 1e-6) return {Status::Unbounded};
    return {Status::Optimal, *small};
}

Problem randomProblem() {
    Problem p;
    p.n = randomIn(1, 3);
    const int m = randomIn(0, 5);
    for (int r = 0; r < m; ++r) {
        LPTest::Row row;
        for (int j = 0; j < p.n; ++j)
            row.coefficients.push_back(g_random.Below(3) == 0 ? 0 : randomIn(-4, 4));
        const int s = g_random.Below(10);
        row.sense = s < 4 ? '<' : s < 8 ? '>' : s < 9 ? '=' : '?';
        row.rhs = g_random.Below(4) == 0 ? 0 : randomIn(-6, 6);
        p.rows.push_back(row);
    }
    for (int j = 0; j < p.n; ++j)
        p.objective.push_back(randomIn(-5, 5));
    p.minimise = g_random.Below(2) == 0;
    return p;
}

std::string describe(const Problem& p) {
    std::string s = std::string(p.minimise ? "min" : "max");
    for (double c : p.objective)
        s += " " + std::to_string(c);
    for (const auto& row : p.rows) {
        s += "\n ";
        for (double c : row.coefficients)
            s += " " + std::to_string(c);
        s += std::string(" ") + row.sense + " " + std::to_string(row.rhs);
    }
    return s;
}

// Both pricing rules: devex, and the largest gain, whose degenerate runs come back to bases
// they have been at (the textbook cycling examples do under it), so that the switch to the
// smallest-index rule is tried too.
constexpr LPSolver::Pricing kPricings[] = {LPSolver::Pricing::Devex, LPSolver::Pricing::LargestGain};

std::string pricingName(LPSolver::Pricing pricing) {
    return pricing == LPSolver::Pricing::Devex ? "devex" : "largest gain";
}

void expectAgreement(const Problem& p, Status status, double value, const std::string& context,
                     bool termsCount = false) {
    for (LPSolver::Pricing pricing : kPricings) {
        const std::string where = context + " (" + pricingName(pricing) + ")\n" + describe(p);
        LPSolver solver;
        solver.setPricing(pricing);
        LPTest::setUp(solver, p);
        const bool solved = solver.Solve();
        ASSERT_EQ(solver.status(), status) << where;
        ASSERT_EQ(solved, status == Status::Optimal) << where;
        if (!solved) continue;
        EXPECT_EQ(LPTest::violation(p, solver.GetSolution(), 1e-6, termsCount), "") << where;
        const double tol = 1e-6 * (1.0 + std::abs(value));
        EXPECT_NEAR(solver.GetObjectiveValue(), value, tol) << where;
        EXPECT_NEAR(LPTest::dot(p.objective, solver.GetSolution()), value, tol) << where;
    }
}

// Trials of make() (a programme and its oracle's answer) from the seed, each through both
// pricings. Every outcome (optimal, infeasible, unbounded) must come up at least least[k]
// times for the comparison to mean anything.
template <typename Make>
void agreeOnRandomProgrammes(std::uint32_t seed, int trials, Make make, const std::array<int, 3>& least,
                             bool termsCount = false) {
    g_random.Seed(seed);
    std::array<int, 3> counts = {0, 0, 0};
    for (int trial = 0; trial < trials; ++trial) {
        const auto [p, expected] = make();
        counts[expected.status == Status::Optimal ? 0 : expected.status == Status::Infeasible ? 1 : 2]++;
        expectAgreement(p, expected.status, expected.value,
                        "seed " + std::to_string(seed) + " trial " + std::to_string(trial), termsCount);
        if (testing::Test::HasFatalFailure()) return;
    }
    for (std::size_t k = 0; k < counts.size(); ++k)
        EXPECT_GT(counts[k], least[k]) << "outcome " << k;
}

TEST(LPSolverOracle, AgreesWithVertexEnumerationOnRandomSmallProblems) {
    agreeOnRandomProgrammes(
        20261210, 3000,
        [] {
            Problem p = randomProblem();
            const OracleResult expected = bruteForce(p);
            return std::pair(std::move(p), expected);
        },
        {300, 300, 300});
}

// Degenerate programmes: right-hand sides mostly 0, many equalities, and rows repeated or
// scaled (redundant equalities leave an artificial variable in the basis at zero). Ties in
// both pivot choices are the rule here, which is where cycling and lost artificials hide.
Problem randomDegenerateProblem() {
    Problem p;
    p.n = randomIn(1, 3);
    const int m = randomIn(1, 6);
    for (int r = 0; r < m; ++r) {
        if (r > 0 && g_random.Below(4) == 0) {
            LPTest::Row copy = p.rows[static_cast<std::size_t>(g_random.Below(r))];
            const double scale = randomIn(1, 3) * (g_random.Below(2) == 0 ? 1.0 : -1.0);
            for (double& c : copy.coefficients)
                c *= scale;
            copy.rhs *= scale;
            if (copy.sense != '=' && scale < 0) copy.sense = copy.sense == '<' ? '>' : '<';
            p.rows.push_back(copy);
            continue;
        }
        LPTest::Row row;
        for (int j = 0; j < p.n; ++j)
            row.coefficients.push_back(g_random.Below(3) == 0 ? 0 : randomIn(-3, 3));
        const int s = g_random.Below(3);
        row.sense = s == 0 ? '<' : s == 1 ? '>' : '=';
        row.rhs = g_random.Below(3) == 0 ? randomIn(-4, 4) : 0;
        p.rows.push_back(row);
    }
    for (int j = 0; j < p.n; ++j)
        p.objective.push_back(randomIn(-3, 3));
    p.minimise = g_random.Below(2) == 0;
    return p;
}

TEST(LPSolverOracle, AgreesWithVertexEnumerationOnDegenerateProblems) {
    constexpr std::uint32_t kSeed = 20261211;
    g_random.Seed(kSeed);
    int counts[3] = {0, 0, 0};
    for (int trial = 0; trial < 3000; ++trial) {
        const Problem p = randomDegenerateProblem();
        const OracleResult expected = bruteForce(p);
        counts[expected.status == Status::Optimal ? 0 : expected.status == Status::Infeasible ? 1 : 2]++;
        expectAgreement(p, expected.status, expected.value,
                        "seed " + std::to_string(kSeed) + " trial " + std::to_string(trial));
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(counts[0], 300);
    EXPECT_GT(counts[1], 100);
    EXPECT_GT(counts[2], 300);
}

// Textbook programmes on which the largest-coefficient rule cycles for ever: each must end, in
// few pivots, at the optimum vertex enumeration finds.
TEST(LPSolverOracle, ClassicCyclingExamplesEndAtTheOptimum) {
    struct Example {
        const char* name;
        Problem problem;
    };
    const Example examples[] = {
        {"Beale",
         {4,
          {{{0.25, -8, -1, 9}, '<', 0}, {{0.5, -12, -0.5, 3}, '<', 0}, {{0, 0, 1, 0}, '<', 1}},
          {-0.75, 20, -0.5, 6},
          true}},
        {"Kuhn",
         {4,
          {{{-2, -9, 1, 9}, '<', 0}, {{1.0 / 3, 1, -1.0 / 3, -2}, '<', 0}, {{2, 3, -1, -12}, '<', 2}},
          {-2, -3, 1, 12},
          true}},
        {"Chvatal",
         {4,
          {{{0.5, -5.5, -2.5, 9}, '<', 0}, {{0.5, -1.5, -0.5, 1}, '<', 0}, {{1, 0, 0, 0}, '<', 1}},
          {10, -57, -9, -24},
          false}},
        // The same degenerate rows as equalities at zero, reached through phase 1.
        {"BealeAsEqualities",
         {4,
          {{{0.25, -8, -1, 9}, '=', 0}, {{0.5, -12, -0.5, 3}, '=', 0}, {{0, 0, 1, 0}, '<', 1}},
          {-0.75, 20, -0.5, 6},
          true}},
    };
    for (const Example& e : examples) {
        const OracleResult expected = bruteForce(e.problem);
        ASSERT_EQ(expected.status, Status::Optimal) << e.name;
        expectAgreement(e.problem, Status::Optimal, expected.value, e.name);
        for (LPSolver::Pricing pricing : kPricings) {
            LPSolver solver;
            solver.setPricing(pricing);
            LPTest::setUp(solver, e.problem);
            ASSERT_TRUE(solver.Solve()) << e.name;
            EXPECT_LT(solver.pivotCount(), 30) << e.name << " " << pricingName(pricing);
            // Under the largest gain the three inequality examples cycle: each run must have
            // been caught and handed to the smallest-index rule.
            if (pricing == LPSolver::Pricing::LargestGain && std::string(e.name) != "BealeAsEqualities") {
                EXPECT_GE(solver.statistics().cycleBreaks, 1) << e.name;
            }
        }
    }
}

// Cheapest integer flow meeting every supply and demand exactly, by enumeration.
double cheapestFlow(const std::vector<int>& supply, const std::vector<int>& demand,
                    const std::vector<std::vector<int>>& cost) {
    const std::size_t rows = supply.size(), cols = demand.size();
    std::vector<int> s = supply, d = demand;
    double best = std::numeric_limits<double>::infinity();
    std::function<void(std::size_t, double)> fill = [&](std::size_t cell, double spent) {
        if (cell == rows * cols) {
            if (std::all_of(d.begin(), d.end(), [](int v) { return v == 0; })) best = std::min(best, spent);
            return;
        }
        const std::size_t i = cell / cols, j = cell % cols;
        const int most = std::min(s[i], d[j]);
        // The last cell of a row must take what the row has left.
        const int least = j + 1 == cols ? s[i] : 0;
        for (int f = least; f <= most; ++f) {
            s[i] -= f;
            d[j] -= f;
            fill(cell + 1, spent + f * cost[i][j]);
            s[i] += f;
            d[j] += f;
        }
    };
    fill(0, 0.0);
    return best;
}

// The rows and objective of a transportation problem as the workbench's wizard writes them:
// one equality per source and per destination, variables row by row.
Problem transportation(const std::vector<int>& supply, const std::vector<int>& demand,
                       const std::vector<std::vector<int>>& cost) {
    const int rows = static_cast<int>(supply.size()), cols = static_cast<int>(demand.size());
    Problem p;
    p.n = rows * cols;
    for (int i = 0; i < rows; ++i) {
        LPTest::Row row{std::vector<double>(static_cast<std::size_t>(p.n), 0.0), '=', double(supply[i])};
        for (int j = 0; j < cols; ++j)
            row.coefficients[static_cast<std::size_t>(i * cols + j)] = 1;
        p.rows.push_back(row);
    }
    for (int j = 0; j < cols; ++j) {
        LPTest::Row row{std::vector<double>(static_cast<std::size_t>(p.n), 0.0), '=', double(demand[j])};
        for (int i = 0; i < rows; ++i)
            row.coefficients[static_cast<std::size_t>(i * cols + j)] = 1;
        p.rows.push_back(row);
    }
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            p.objective.push_back(cost[i][j]);
    p.minimise = true;
    return p;
}

TEST(LPSolverOracle, BalancedTransportationMatchesTheCheapestIntegerFlow) {
    constexpr std::uint32_t kSeed = 77;
    g_random.Seed(kSeed);
    for (int trial = 0; trial < 150; ++trial) {
        const int rows = randomIn(1, 3), cols = randomIn(2, 3);
        std::vector<int> supply(static_cast<std::size_t>(rows));
        for (int& s : supply)
            s = randomIn(0, 4);
        std::vector<int> demand(static_cast<std::size_t>(cols), 0);
        const int total = std::accumulate(supply.begin(), supply.end(), 0);
        for (int unit = 0; unit < total; ++unit)
            ++demand[static_cast<std::size_t>(g_random.Below(cols))];
        std::vector<std::vector<int>> cost(static_cast<std::size_t>(rows), std::vector<int>(cols));
        for (auto& row : cost)
            for (int& c : row)
                c = randomIn(0, 9);
        expectAgreement(transportation(supply, demand, cost), Status::Optimal,
                        cheapestFlow(supply, demand, cost),
                        "seed " + std::to_string(kSeed) + " trial " + std::to_string(trial));
        if (HasFatalFailure()) return;
    }
}

TEST(LPSolverOracle, AssignmentMatchesTheCheapestPermutation) {
    constexpr std::uint32_t kSeed = 5;
    g_random.Seed(kSeed);
    for (int trial = 0; trial < 60; ++trial) {
        const int n = randomIn(2, 4);
        std::vector<std::vector<int>> cost(static_cast<std::size_t>(n), std::vector<int>(n));
        for (auto& row : cost)
            for (int& c : row)
                c = randomIn(1, 20);
        std::vector<int> perm(static_cast<std::size_t>(n));
        std::iota(perm.begin(), perm.end(), 0);
        double best = std::numeric_limits<double>::infinity();
        do {
            double sum = 0;
            for (int i = 0; i < n; ++i)
                sum += cost[i][perm[i]];
            best = std::min(best, sum);
        } while (std::next_permutation(perm.begin(), perm.end()));
        const std::vector<int> ones(static_cast<std::size_t>(n), 1);
        expectAgreement(transportation(ones, ones, cost), Status::Optimal, best,
                        "seed " + std::to_string(kSeed) + " trial " + std::to_string(trial));
        if (HasFatalFailure()) return;
    }
}

// Solves a programme and its dual under one pricing rule; when either has an optimum, both must,
// with feasible solutions (checked without the solver) whose values meet, which proves both
// optimal. The statuses are left for the caller to pair up.
void solveWithDual(const Problem& primal, const Problem& dual, LPSolver::Pricing pricing,
                   const std::string& context, Status& primalStatus, Status& dualStatus) {
    LPSolver p, d;
    p.setPricing(pricing);
    d.setPricing(pricing);
    LPTest::setUp(p, primal);
    LPTest::setUp(d, dual);
    const bool pSolved = p.Solve(), dSolved = d.Solve();
    primalStatus = p.status();
    dualStatus = d.status();
    const std::string where = context + " (" + pricingName(pricing) + ")";
    if (!pSolved && !dSolved) return;
    ASSERT_TRUE(pSolved && dSolved) << where << ": primal " << int(p.status()) << ", dual "
                                    << int(d.status());
    ASSERT_EQ(LPTest::violation(primal, p.GetSolution()), "") << where;
    ASSERT_EQ(LPTest::violation(dual, d.GetSolution()), "") << where;
    const double primalValue = LPTest::dot(primal.objective, p.GetSolution());
    const double dualValue = LPTest::dot(dual.objective, d.GetSolution());
    ASSERT_NEAR(primalValue, dualValue, 1e-6 * (1 + std::abs(dualValue))) << where;
    ASSERT_NEAR(p.GetObjectiveValue(), primalValue, 1e-6 * (1 + std::abs(primalValue))) << where;
}

// Larger programmes, where enumeration is out of reach, are judged by duality: for
//   max c.x, A x <= b, x >= 0   and its dual   min b.y, A'y >= c, y >= 0
// feasible x and y with c.x = b.y prove both optimal; the statuses must also pair up
// (unbounded against infeasible). Both solutions are checked without the solver.
TEST(LPSolverOracle, PrimalAndDualAgreeOnMediumRandomProblems) {
    constexpr std::uint32_t kSeed = 31337;
    g_random.Seed(kSeed);
    int optimal = 0, unbounded = 0, infeasible = 0;
    for (int trial = 0; trial < 150; ++trial) {
        const int m = randomIn(4, 20), n = randomIn(4, 20);
        const bool sparse = g_random.Below(2) == 0;
        std::vector<std::vector<double>> a(static_cast<std::size_t>(m), std::vector<double>(n, 0.0));
        for (auto& row : a)
            for (double& v : row)
                v = sparse && g_random.Below(3) != 0 ? 0 : randomIn(-9, 9);
        std::vector<double> b(static_cast<std::size_t>(m)), c(static_cast<std::size_t>(n));
        for (double& v : b)
            v = g_random.Below(4) == 0 ? 0 : randomIn(-10, 40);
        for (double& v : c)
            v = randomIn(-10, 10);

        Problem primal{n, {}, c, false};
        for (int i = 0; i < m; ++i)
            primal.rows.push_back({a[static_cast<std::size_t>(i)], '<', b[static_cast<std::size_t>(i)]});
        Problem dual{m, {}, b, true};
        for (int j = 0; j < n; ++j) {
            LPTest::Row row{std::vector<double>(static_cast<std::size_t>(m)), '>',
                            c[static_cast<std::size_t>(j)]};
            for (int i = 0; i < m; ++i)
                row.coefficients[static_cast<std::size_t>(i)] =
                    a[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            dual.rows.push_back(row);
        }

        const std::string context = "seed " + std::to_string(kSeed) + " trial " + std::to_string(trial);
        for (LPSolver::Pricing pricing : kPricings) {
            Status pStatus, dStatus;
            solveWithDual(primal, dual, pricing, context, pStatus, dStatus);
            if (HasFatalFailure()) return;
            const bool counted = pricing == LPSolver::Pricing::Devex;
            if (pStatus == Status::Optimal) {
                optimal += counted;
            } else if (pStatus == Status::Unbounded) {
                ASSERT_EQ(dStatus, Status::Infeasible) << context;
                unbounded += counted;
            } else {
                ASSERT_EQ(pStatus, Status::Infeasible) << context;
                ASSERT_TRUE(dStatus == Status::Infeasible || dStatus == Status::Unbounded) << context;
                infeasible += counted;
            }
        }
    }
    EXPECT_GT(optimal, 30);
    EXPECT_GT(unbounded, 10);
    EXPECT_GT(infeasible, 10);
}

// Cheapest flow of a balanced transportation problem by successive shortest paths
// (Bellman-Ford on the residual network), independent of the simplex: each round sends as much
// as the cheapest path from a source with supply left to a destination with demand left can
// carry. Network optima are integral, and the programmes are as degenerate as programmes get.
double cheapestFlowBySuccessivePaths(const std::vector<int>& supply, const std::vector<int>& demand,
                                     const std::vector<std::vector<int>>& cost) {
    const int rows = static_cast<int>(supply.size()), cols = static_cast<int>(demand.size());
    const int source = rows + cols, sink = source + 1, nodes = sink + 1;
    struct Arc {
        int to, capacity, cost;
    };
    std::vector<Arc> arcs;
    std::vector<std::vector<int>> out(static_cast<std::size_t>(nodes));
    auto add = [&](int from, int to, int capacity, int c) {
        out[static_cast<std::size_t>(from)].push_back(static_cast<int>(arcs.size()));
        arcs.push_back({to, capacity, c});
        out[static_cast<std::size_t>(to)].push_back(static_cast<int>(arcs.size()));
        arcs.push_back({from, 0, -c});
    };
    constexpr int kUnlimited = 1 << 20;
    for (int i = 0; i < rows; ++i)
        add(source, i, supply[static_cast<std::size_t>(i)], 0);
    for (int j = 0; j < cols; ++j)
        add(rows + j, sink, demand[static_cast<std::size_t>(j)], 0);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            add(i, rows + j, kUnlimited, cost[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
    double total = 0.0;
    for (;;) {
        std::vector<long> distance(static_cast<std::size_t>(nodes), std::numeric_limits<long>::max());
        std::vector<int> via(static_cast<std::size_t>(nodes), -1);
        distance[static_cast<std::size_t>(source)] = 0;
        for (int round = 0; round < nodes; ++round)
            for (int from = 0; from < nodes; ++from) {
                const long d = distance[static_cast<std::size_t>(from)];
                if (d == std::numeric_limits<long>::max()) continue;
                for (int a : out[static_cast<std::size_t>(from)]) {
                    const Arc& arc = arcs[static_cast<std::size_t>(a)];
                    if (arc.capacity > 0 && d + arc.cost < distance[static_cast<std::size_t>(arc.to)]) {
                        distance[static_cast<std::size_t>(arc.to)] = d + arc.cost;
                        via[static_cast<std::size_t>(arc.to)] = a;
                    }
                }
            }
        if (via[static_cast<std::size_t>(sink)] < 0) break;
        int amount = kUnlimited;
        for (int v = sink; v != source;
             v = arcs[static_cast<std::size_t>(via[static_cast<std::size_t>(v)] ^ 1)].to)
            amount =
                std::min(amount, arcs[static_cast<std::size_t>(via[static_cast<std::size_t>(v)])].capacity);
        for (int v = sink; v != source;
             v = arcs[static_cast<std::size_t>(via[static_cast<std::size_t>(v)] ^ 1)].to) {
            arcs[static_cast<std::size_t>(via[static_cast<std::size_t>(v)])].capacity -= amount;
            arcs[static_cast<std::size_t>(via[static_cast<std::size_t>(v)] ^ 1)].capacity += amount;
        }
        total += static_cast<double>(amount) * static_cast<double>(distance[static_cast<std::size_t>(sink)]);
    }
    return total;
}

// Larger network programmes than enumeration reaches: many zero supplies and demands and costs
// from a few values, so that long runs of degenerate pivots and ties in both choices are the
// rule, which is where a pricing rule cycles or stalls.
TEST(LPSolverOracle, DegenerateTransportationMatchesSuccessiveShortestPaths) {
    constexpr std::uint32_t kSeed = 20261212;
    g_random.Seed(kSeed);
    for (int trial = 0; trial < 120; ++trial) {
        const int rows = randomIn(2, 10), cols = randomIn(2, 10);
        const bool assignment = trial % 4 == 0;
        const int maxCost = g_random.Below(2) == 0 ? 2 : 30;
        std::vector<int> supply(static_cast<std::size_t>(assignment ? cols : rows));
        for (int& v : supply)
            v = assignment ? 1 : (g_random.Below(3) == 0 ? 0 : randomIn(1, 9));
        const int sources = static_cast<int>(supply.size());
        std::vector<int> demand(static_cast<std::size_t>(cols), assignment ? 1 : 0);
        if (!assignment) {
            const int total = std::accumulate(supply.begin(), supply.end(), 0);
            for (int unit = 0; unit < total; ++unit)
                ++demand[static_cast<std::size_t>(g_random.Below(cols))];
        }
        std::vector<std::vector<int>> cost(static_cast<std::size_t>(sources), std::vector<int>(cols));
        for (auto& row : cost)
            for (int& c : row)
                c = randomIn(0, maxCost);
        expectAgreement(transportation(supply, demand, cost), Status::Optimal,
                        cheapestFlowBySuccessivePaths(supply, demand, cost),
                        "seed " + std::to_string(kSeed) + " trial " + std::to_string(trial));
        if (HasFatalFailure()) return;
    }
}

// An assignment programme is one long run of degenerate pivots (n of its 2n - 1 basic values
// are 0), which does not cycle under the largest rule. That rule keeps choosing until a basis
// comes back; handing the choice to the smallest-index rule at the first degenerate pivot
// took 517 pivots here.
TEST(LPSolverOracle, DegenerateRunsKeepTheLargestRuleUntilABasisRepeats) {
    g_random.Seed(3);
    constexpr int n = 30;
    std::vector<std::vector<int>> cost(static_cast<std::size_t>(n), std::vector<int>(n));
    for (auto& row : cost)
        for (int& c : row)
            c = randomIn(1, 50);
    const std::vector<int> ones(static_cast<std::size_t>(n), 1);
    const Problem p = transportation(ones, ones, cost);
    LPSolver solver;
    LPTest::setUp(solver, p);
    ASSERT_TRUE(solver.Solve());
    EXPECT_EQ(LPTest::violation(p, solver.GetSolution()), "");
    EXPECT_NEAR(solver.GetObjectiveValue(), cheapestFlowBySuccessivePaths(ones, ones, cost), 1e-9);
    EXPECT_GT(solver.statistics().degeneratePivots, n);
    EXPECT_LT(solver.pivotCount(), 10 * n);
}

// Multicommodity flows: every commodity conserved at every node (equalities, many with right-
// hand side 0, one per commodity redundant), the arcs' capacities shared (at-most rows). No
// combinatorial oracle reaches them, so the optimum is proved by duality: for
//   min c.x, E x = b, C x <= u, x >= 0   the dual is   max b.y - u.w, E'y - C'w <= c, w >= 0
// with y free (written y+ - y-); feasible x and (y, w) with c.x = b.y - u.w are both optimal.
// The primal is never unbounded (c >= 0), so it is infeasible exactly when the dual is not
// optimal.
TEST(LPSolverOracle, MulticommodityFlowsAgreeWithTheirDuals) {
    constexpr std::uint32_t kSeed = 20261213;
    g_random.Seed(kSeed);
    int optimal = 0, infeasible = 0;
    for (int trial = 0; trial < 80; ++trial) {
        const int nodes = randomIn(3, 7), commodities = randomIn(1, 4);
        std::vector<std::pair<int, int>> arcList;
        for (int v = 0; v < nodes; ++v)
            arcList.emplace_back(v, (v + 1) % nodes);
        for (int extra = randomIn(0, nodes * 2); extra > 0; --extra) {
            const int a = g_random.Below(nodes), b = g_random.Below(nodes);
            if (a != b) arcList.emplace_back(a, b);
        }
        const int arcs = static_cast<int>(arcList.size());
        std::vector<int> capacity(static_cast<std::size_t>(arcs)), arcCost(static_cast<std::size_t>(arcs));
        for (int a = 0; a < arcs; ++a) {
            capacity[static_cast<std::size_t>(a)] = randomIn(0, 12);
            arcCost[static_cast<std::size_t>(a)] = randomIn(0, 4);
        }
        const int n = arcs * commodities;
        auto var = [arcs](int k, int a) { return static_cast<std::size_t>(k * arcs + a); };
        Problem primal{n, {}, std::vector<double>(static_cast<std::size_t>(n)), true};
        std::vector<double> b, u;
        for (int k = 0; k < commodities; ++k) {
            const int from = g_random.Below(nodes), to = (from + randomIn(1, nodes - 1)) % nodes;
            const int amount = randomIn(0, 8);
            for (int v = 0; v < nodes; ++v) {
                LPTest::Row row{std::vector<double>(static_cast<std::size_t>(n), 0.0), '=', 0.0};
                for (int a = 0; a < arcs; ++a) {
                    if (arcList[static_cast<std::size_t>(a)].first == v) row.coefficients[var(k, a)] += 1;
                    if (arcList[static_cast<std::size_t>(a)].second == v) row.coefficients[var(k, a)] -= 1;
                }
                row.rhs = v == from ? amount : v == to ? -amount : 0;
                b.push_back(row.rhs);
                primal.rows.push_back(row);
            }
            for (int a = 0; a < arcs; ++a)
                primal.objective[var(k, a)] = arcCost[static_cast<std::size_t>(a)];
        }
        const std::size_t equalities = primal.rows.size();
        for (int a = 0; a < arcs; ++a) {
            LPTest::Row row{std::vector<double>(static_cast<std::size_t>(n), 0.0), '<',
                            double(capacity[static_cast<std::size_t>(a)])};
            for (int k = 0; k < commodities; ++k)
                row.coefficients[var(k, a)] = 1;
            u.push_back(row.rhs);
            primal.rows.push_back(row);
        }

        // Dual variables: y+ (one per equality), y-, then w (one per capacity row).
        const int e = static_cast<int>(equalities), c = arcs;
        Problem dual{2 * e + c, {}, {}, false};
        for (double v : b)
            dual.objective.push_back(v);
        for (double v : b)
            dual.objective.push_back(-v);
        for (double v : u)
            dual.objective.push_back(-v);
        for (int j = 0; j < n; ++j) {
            LPTest::Row row{std::vector<double>(static_cast<std::size_t>(2 * e + c), 0.0), '<',
                            primal.objective[static_cast<std::size_t>(j)]};
            for (int i = 0; i < e; ++i) {
                const double entry =
                    primal.rows[static_cast<std::size_t>(i)].coefficients[static_cast<std::size_t>(j)];
                row.coefficients[static_cast<std::size_t>(i)] = entry;
                row.coefficients[static_cast<std::size_t>(e + i)] = -entry;
            }
            for (int a = 0; a < c; ++a)
                row.coefficients[static_cast<std::size_t>(2 * e + a)] =
                    -primal.rows[equalities + static_cast<std::size_t>(a)]
                         .coefficients[static_cast<std::size_t>(j)];
            dual.rows.push_back(row);
        }

        const std::string context = "seed " + std::to_string(kSeed) + " trial " + std::to_string(trial);
        for (LPSolver::Pricing pricing : kPricings) {
            Status pStatus, dStatus;
            solveWithDual(primal, dual, pricing, context, pStatus, dStatus);
            if (HasFatalFailure()) return;
            const bool counted = pricing == LPSolver::Pricing::Devex;
            if (pStatus == Status::Optimal) {
                optimal += counted;
            } else {
                ASSERT_EQ(pStatus, Status::Infeasible) << context;
                ASSERT_EQ(dStatus, Status::Unbounded) << context;
                infeasible += counted;
            }
        }
    }
    EXPECT_GT(optimal, 20);
    EXPECT_GT(infeasible, 10);
}

TEST(LPSolverOracle, UnbalancedTransportationIsInfeasible) {
    LPSolver solver;
    LPTest::setUp(solver, transportation({3, 4}, {2, 2}, {{1, 2}, {3, 4}}));
    EXPECT_FALSE(solver.Solve());
    EXPECT_EQ(solver.status(), Status::Infeasible);
    EXPECT_EQ(solver.message(), "No Solution Found");
}

} // namespace

namespace {

// Programmes in two variables with the magnitudes of big-M models (2147483647, 1e9 and 46341
// beside units in one row, a column kept to [0, 1] times M bounding another), judged by exact
// integer arithmetic: every vertex is two tight lines solved by Cramer's rule, and the
// recession cone's edges lie on the lines through the origin parallel to the rows or on the
// axes. Coefficients and right-hand sides stay below 2^31, so determinants stay below 2^63 and
// a row at a vertex below 2^96.
using Wide = __int128;

struct WideRow {
    Wide a[2];
    char sense;
    Wide b;
};

struct WideProgramme {
    std::vector<WideRow> rows;
    Wide c[2];
    bool minimise;
};

Wide wideValue() {
    static const Wide kValues[] = {1, 2, 3, 7, 10, 1000, 46341, 65536, 1000000, 123456789, 1000000000, 2147483647};
    const Wide v = kValues[g_random.Below(static_cast<int>(std::size(kValues)))];
    return g_random.Below(3) == 0 ? -v : v;
}

WideProgramme randomWideProgramme() {
    WideProgramme p;
    const int m = randomIn(1, 5);
    for (int r = 0; r < m; ++r) {
        WideRow row{{wideValue(), wideValue()}, "<<>="[g_random.Below(4)], wideValue()};
        row.a[g_random.Below(2)] *= g_random.Below(4) == 0 ? 0 : 1;
        if (row.a[0] == 0 && row.a[1] == 0) row.a[0] = 1;
        if (g_random.Below(3) == 0) row.b = randomIn(-5, 50);
        p.rows.push_back(row);
    }
    if (g_random.Below(2) == 0) { // x1 in [0, 1] switches x0 on: x0 <= M x1
        const Wide bigM[] = {1000000, 1000000000, 2147483647};
        p.rows.push_back({{0, 1}, '<', 1});
        p.rows.push_back({{1, -bigM[g_random.Below(3)]}, '<', 0});
    }
    const Wide costs[] = {0, 1, -1, 2, 10, -10, 1000, 46341};
    p.c[0] = costs[g_random.Below(8)];
    p.c[1] = costs[g_random.Below(8)];
    p.minimise = g_random.Below(2) == 0;
    return p;
}

bool meets(const WideRow& row, Wide lhs, Wide rhs) {
    return row.sense == '<' ? lhs <= rhs : row.sense == '>' ? lhs >= rhs : lhs == rhs;
}

OracleResult exactOptimum(const WideProgramme& p) {
    std::vector<WideRow> lines = p.rows;
    lines.push_back({{1, 0}, '=', 0});
    lines.push_back({{0, 1}, '=', 0});
    std::optional<long double> best;
    const long double sign = p.minimise ? -1.0L : 1.0L; // best is the largest of sign * value
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t k = i + 1; k < lines.size(); ++k) {
            const WideRow& u = lines[i];
            const WideRow& v = lines[k];
            Wide det = u.a[0] * v.a[1] - u.a[1] * v.a[0];
            if (det == 0) continue;
            Wide x0 = u.b * v.a[1] - u.a[1] * v.b, x1 = u.a[0] * v.b - u.b * v.a[0];
            if (det < 0) det = -det, x0 = -x0, x1 = -x1;
            if (x0 < 0 || x1 < 0) continue;
            bool feasible = true;
            for (const WideRow& row : p.rows)
                feasible = feasible && meets(row, row.a[0] * x0 + row.a[1] * x1, row.b * det);
            if (!feasible) continue;
            const long double value =
                (static_cast<long double>(p.c[0]) * static_cast<long double>(x0) +
                 static_cast<long double>(p.c[1]) * static_cast<long double>(x1)) /
                static_cast<long double>(det);
            if (!best || sign * value > sign * *best) best = value;
        }
    if (!best) return {Status::Infeasible};
    std::vector<std::pair<Wide, Wide>> rays = {{1, 0}, {0, 1}};
    for (const WideRow& row : p.rows) {
        rays.emplace_back(row.a[1], -row.a[0]);
        rays.emplace_back(-row.a[1], row.a[0]);
    }
    for (const auto& [d0, d1] : rays) {
        if (d0 < 0 || d1 < 0) continue;
        bool keeps = true;
        for (const WideRow& row : p.rows)
            keeps = keeps && meets(row, row.a[0] * d0 + row.a[1] * d1, 0);
        const Wide gain = p.c[0] * d0 + p.c[1] * d1;
        if (keeps && (p.minimise ? gain < 0 : gain > 0)) return {Status::Unbounded};
    }
    return {Status::Optimal, static_cast<double>(*best)};
}

Problem toProblem(const WideProgramme& w) {
    Problem p{2, {}, {static_cast<double>(w.c[0]), static_cast<double>(w.c[1])}, w.minimise};
    for (const WideRow& row : w.rows)
        p.rows.push_back({{static_cast<double>(row.a[0]), static_cast<double>(row.a[1])}, row.sense,
                          static_cast<double>(row.b)});
    return p;
}

} // namespace

TEST(LPSolverOracle, AgreesWithExactVerticesOnBigCoefficients) {
    agreeOnRandomProgrammes(
        20261212, 3000,
        [] {
            const WideProgramme w = randomWideProgramme();
            return std::pair(toProblem(w), exactOptimum(w));
        },
        {300, 300, 150}, true);
}

namespace {

// A wide programme in the exact simplex's form: every right-hand side >= 0, the at-most rows,
// then the at-least rows, then the equalities, held by columns; costs minimised.
struct ExactForm {
    int m1 = 0, m2 = 0, m3 = 0;
    std::vector<std::size_t> columnStart;
    std::vector<int> rowIndex;
    std::vector<double> value, rhs, cost;
};

ExactForm exactForm(const WideProgramme& w) {
    std::vector<WideRow> groups[3];
    for (WideRow row : w.rows) {
        if (row.b < 0 || (row.b == 0 && row.sense == '>')) {
            row = {{-row.a[0], -row.a[1]}, row.sense == '<' ? '>' : row.sense == '>' ? '<' : '=', -row.b};
        }
        groups[row.sense == '<' ? 0 : row.sense == '>' ? 1 : 2].push_back(row);
    }
    ExactForm f{static_cast<int>(groups[0].size()), static_cast<int>(groups[1].size()),
                static_cast<int>(groups[2].size())};
    std::vector<WideRow> rows;
    for (const auto& group : groups)
        rows.insert(rows.end(), group.begin(), group.end());
    f.columnStart.push_back(0);
    for (int j = 0; j < 2; ++j) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].a[j] != 0) {
                f.rowIndex.push_back(static_cast<int>(i));
                f.value.push_back(static_cast<double>(rows[i].a[j]));
            }
        f.columnStart.push_back(f.rowIndex.size());
        f.cost.push_back(static_cast<double>(w.minimise ? w.c[j] : -w.c[j]));
    }
    for (const WideRow& row : rows)
        f.rhs.push_back(static_cast<double>(row.b));
    return f;
}

} // namespace

// The exact simplex starts from whatever basis the floating one ended on: a right one, one
// that is infeasible or singular, or a list with repeats and numbers out of range. From every
// start it must reach exact vertex enumeration's answer.
TEST(LPSolverOracle, ExactSimplexReachesTheExactAnswerFromAnyStart) {
    g_random.Seed(20261213);
    const std::atomic<bool> stop{false};
    std::array<int, 3> counts = {0, 0, 0};
    for (int trial = 0; trial < 600; ++trial) {
        const WideProgramme w = randomWideProgramme();
        const OracleResult expected = exactOptimum(w);
        const ExactForm f = exactForm(w);
        LPLib::ExactSimplex exact(2, f.m1, f.m2, f.m3, f.columnStart, f.rowIndex, f.value, f.rhs, f.cost);
        const int m = f.m1 + f.m2 + f.m3, variables = 2 + f.m1 + 2 * f.m2 + f.m3;
        for (int start = 0; start < 4; ++start) {
            std::vector<int> basis;
            for (int k = 0; start > 0 && k < m + start - 2; ++k)
                basis.push_back(randomIn(-1, variables));
            const std::string where = "trial " + std::to_string(trial) + " start " + std::to_string(start);
            const LPLib::ExactSimplex::Result result = exact.solve(basis, stop);
            switch (expected.status) {
            case Status::Optimal: {
                ASSERT_EQ(result, LPLib::ExactSimplex::Result::Optimal) << where;
                const double value = w.minimise ? exact.objective() : -exact.objective();
                EXPECT_NEAR(value, expected.value, 1e-12 * (1.0 + std::abs(expected.value))) << where;
                const std::vector<double> x = exact.point();
                EXPECT_EQ(LPTest::violation(toProblem(w), x, 1e-12, true), "") << where;
                break;
            }
            case Status::Infeasible:
                EXPECT_EQ(result, LPLib::ExactSimplex::Result::Infeasible) << where;
                break;
            default:
                EXPECT_EQ(result, LPLib::ExactSimplex::Result::Unbounded) << where;
                break;
            }
        }
        counts[expected.status == Status::Optimal ? 0 : expected.status == Status::Infeasible ? 1 : 2]++;
    }
    EXPECT_GT(counts[0], 100);
    EXPECT_GT(counts[1], 100);
    EXPECT_GT(counts[2], 20);
}
