#include "bridges/lp/LPSolver.hpp"

#include "bridges/lp/AnswerCheck.hpp"
#include "bridges/lp/ExactSimplex.hpp"

#include "platform/FatalError.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace LPLib {

namespace {

// Entries at or below this count as zero when choosing pivots: pivoting on rounding noise
// would blow the basis inverse up.
constexpr double kPivotTolerance = 1e-9;
// A gain counts as improving above kPivotTolerance at first; after an answer failed its check,
// above this share of the sizes it is made of (a column whose entries are 1e10 and cost 1e-3
// has a scaled gain far below kPivotTolerance that still matters).
constexpr double kRelativeGainTolerance = 1e-11;
// After a failed check, a ratio test entry counts above this share of its column's largest:
// a step along x2 that moves x0 by 6e-5 each against a bound of 1e9 ends, however small the
// entry beside the others (a pivot on rounding noise gives an answer that its check refuses).
constexpr double kRelativePivotTolerance = 1e-15;
// Phase 1 counts as feasible, and an artificial variable as movable, above this.
constexpr double kFeasibilityTolerance = 1e-4;
// Phase 1 also counts as infeasible when an artificial variable is left above this share of
// its row's own size.
constexpr double kRowFeasibilityTolerance = 1e-6;
// Basic values this close to zero are set to zero, so degenerate ties stay exact.
constexpr double kZeroSnap = 1e-12;
// The basis is factorized afresh after this many exchanges, or sooner when the exchanges
// have added more non-zeros than the factorization and the basis size together.
constexpr int kRefactorInterval = 100;
// The gains kept up to date pivot by pivot are recomputed from scratch this often.
constexpr long kRepriceInterval = 100;
// Answers of programmes with widely spread coefficients are settled exactly up to this many
// rows, with at most as many exact pivots as give this many updates of entries of the exact
// inverse (m^2 a pivot): decimals such as 0.0015, whose fractions run to 2^-60, make the
// entries long, and 200 rows of them took a second.
constexpr int kExactSettleRows = 100;
constexpr long kExactSettleWork = 2000000;
// Pricing looks at the stop request once per this many columns.
constexpr int kStopCheckInterval = 4096;
// The gain of a closed place: it never improves.
constexpr double kNeverEnters = -std::numeric_limits<double>::infinity();

void requireFinite(double value, const char* what) {
    if (!std::isfinite(value))
        throw Platform::InternalError(std::string("LPSolver::Setup: ") + what + " is not finite");
}

void requireSpan(int size, int n, const char* what) {
    if (size > n)
        throw Platform::InternalError(std::string("LPSolver::Setup: ") + what + " has " +
                                      std::to_string(size) + " coefficients for " + std::to_string(n) +
                                      " variables");
}

double snapped(double value, double zeroSnap) {
    return std::fabs(value) < zeroSnap ? 0.0 : value;
}

// A fixed pseudo-random key per variable (splitmix64), for the basis' hash.
std::uint64_t keyOf(int variable) {
    std::uint64_t z = static_cast<std::uint64_t>(variable) * 0x9e3779b97f4a7c15ULL + 0x632be59bd9b4e019ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

} // namespace

void LPSolver::Setup(const std::vector<const LPConstraint*>& constraints, int n,
                     const LPObjective& objective) {
    if (n < 0) throw Platform::InternalError("LPSolver::Setup: negative number of variables");
    requireSpan(objective.coefficients().GetSize(), n, "the objective");
    for (double c : objective.coefficients())
        requireFinite(c, "the objective");
    for (const LPConstraint* constraint : constraints) {
        if (constraint == nullptr) throw Platform::InternalError("LPSolver::Setup: null constraint");
        requireSpan(constraint->size(), n, "a constraint");
        for (const LPConstraint::Term& term : constraint->terms())
            requireFinite(term.coefficient, "a constraint");
        requireFinite(constraint->rightHandSide(), "a right-hand side");
    }

    m_n = n;
    std::vector<Row> atMost, atLeast, equal;
    for (const LPConstraint* constraint : constraints)
        classifyRow(*constraint, atMost, atLeast, equal);
    m_m1 = static_cast<int>(atMost.size());
    m_m2 = static_cast<int>(atLeast.size());
    m_m3 = static_cast<int>(equal.size());
    m_minimise = objective.minimise();
    m_objective.assign(static_cast<std::size_t>(n), 0.0);
    std::copy(objective.coefficients().begin(), objective.coefficients().end(), m_objective.begin());

    // The rows, transposed into columns.
    const auto un = static_cast<std::size_t>(n);
    m_columnStart.assign(un + 1, 0);
    m_rhs.clear();
    for (const auto* group : {&atMost, &atLeast, &equal})
        for (const Row& row : *group) {
            for (const LPConstraint::Term& term : row.terms)
                ++m_columnStart[static_cast<std::size_t>(term.index) + 1];
            m_rhs.push_back(row.rhs);
        }
    for (std::size_t j = 0; j < un; ++j)
        m_columnStart[j + 1] += m_columnStart[j];
    m_rowIndex.assign(m_columnStart[un], 0);
    m_value.assign(m_columnStart[un], 0.0);
    std::vector<std::size_t> fill(m_columnStart.begin(), m_columnStart.end() - 1);
    int rowNumber = 0;
    for (const auto* group : {&atMost, &atLeast, &equal})
        for (const Row& row : *group) {
            for (const LPConstraint::Term& term : row.terms) {
                const std::size_t at = fill[static_cast<std::size_t>(term.index)]++;
                m_rowIndex[at] = rowNumber;
                m_value[at] = term.coefficient;
            }
            ++rowNumber;
        }

    const auto m = static_cast<std::size_t>(rowCount());
    m_rowStart.assign(m + 1, 0);
    for (int i : m_rowIndex)
        ++m_rowStart[static_cast<std::size_t>(i) + 1];
    for (std::size_t i = 0; i < m; ++i)
        m_rowStart[i + 1] += m_rowStart[i];
    m_columnIndex.assign(m_rowIndex.size(), 0);
    m_rowValue.assign(m_rowIndex.size(), 0.0);
    std::vector<std::size_t> rowFill(m_rowStart.begin(), m_rowStart.end() - 1);
    for (std::size_t j = 0; j < un; ++j)
        for (std::size_t k = m_columnStart[j]; k < m_columnStart[j + 1]; ++k) {
            const std::size_t at = rowFill[static_cast<std::size_t>(m_rowIndex[k])]++;
            m_columnIndex[at] = static_cast<int>(j);
            m_rowValue[at] = m_value[k];
        }

    m_givenValue = m_value;
    m_givenRowValue = m_rowValue;
    m_givenRhs = m_rhs;
    m_givenCost.assign(un, 0.0);
    for (std::size_t j = 0; j < un; ++j)
        m_givenCost[j] = m_minimise ? m_objective[j] : -m_objective[j] + 0.0;
    m_scaling = Scaling::choose(rowCount(), m_columnStart, m_rowIndex, m_givenValue, m_givenCost);

    m_solution.clear();
    m_objectiveValue = 0.0;
    m_status = Status::NotSolved;
    m_message.clear();
    m_pivots = 0;
    m_statistics = Statistics{};
    m_ready = true;
}

// Every row gets a non-negative right-hand side, so that the slack (or artificial) basis is
// feasible; an at-least row with right-hand side 0 becomes an at-most row and needs no
// artificial variable.
void LPSolver::classifyRow(const LPConstraint& constraint, std::vector<Row>& atMost,
                           std::vector<Row>& atLeast, std::vector<Row>& equal) const {
    Row row{constraint.terms(), constraint.rightHandSide()};
    char sense = constraint.sense();
    auto negate = [&row] {
        for (LPConstraint::Term& term : row.terms)
            term.coefficient = -term.coefficient + 0.0;
        row.rhs = -row.rhs + 0.0;
    };

    if (row.rhs < 0.0) {
        negate();
        if (sense == LPConstraint::kAtMost)
            sense = LPConstraint::kAtLeast;
        else if (sense == LPConstraint::kAtLeast)
            sense = LPConstraint::kAtMost;
    } else if (row.rhs == 0.0 && sense == LPConstraint::kAtLeast) {
        negate();
        sense = LPConstraint::kAtMost;
    }

    switch (sense) {
    case LPConstraint::kAtMost:
        atMost.push_back(std::move(row));
        break;
    case LPConstraint::kAtLeast:
        atLeast.push_back(std::move(row));
        break;
    case LPConstraint::kEqual:
        equal.push_back(std::move(row));
        break;
    default:
        break;
    }
}

void LPSolver::applyScaling(bool scaled) {
    m_activeScaling = scaled ? m_scaling : Scaling();
    const Scaling& s = m_activeScaling;
    const auto un = static_cast<std::size_t>(m_n);
    m_columnLargest.assign(un, 0.0);
    m_cost.assign(un, 0.0);
    for (std::size_t j = 0; j < un; ++j) {
        const double column = s.column(static_cast<int>(j));
        for (std::size_t k = m_columnStart[j]; k < m_columnStart[j + 1]; ++k) {
            m_value[k] = m_givenValue[k] * s.row(m_rowIndex[k]) * column;
            m_columnLargest[j] = std::max(m_columnLargest[j], std::fabs(m_value[k]));
        }
        m_cost[j] = m_givenCost[j] * column * s.cost();
    }
    for (int i = 0; i < rowCount(); ++i) {
        const auto row = static_cast<std::size_t>(i);
        const double factor = s.row(i);
        m_rhs[row] = m_givenRhs[row] * factor;
        for (std::size_t k = m_rowStart[row]; k < m_rowStart[row + 1]; ++k)
            m_rowValue[k] = m_givenRowValue[k] * factor * s.column(m_columnIndex[k]);
    }
}

// Slack basis on the at-most rows, artificial basis on the others; the structural and surplus
// variables start non-basic.
void LPSolver::resetBasis() {
    const int n = m_n;
    m_basic.RemoveAll();
    for (int k = 0; k < m_m1; ++k)
        m_basic.Add(n + k);
    for (int k = 0; k < m_m2 + m_m3; ++k)
        m_basic.Add(n + m_m1 + m_m2 + k);
    m_nonBasic.RemoveAll();
    for (int j = 0; j < n; ++j)
        m_nonBasic.Add(j);
    for (int k = 0; k < m_m2; ++k)
        m_nonBasic.Add(n + m_m1 + k);
    m_positionOf.assign(static_cast<std::size_t>(n + rowCount() + m_m2), -1);
    for (int j = 0; j < m_nonBasic.GetSize(); ++j)
        m_positionOf[static_cast<std::size_t>(m_nonBasic[j])] = j;
    crashBasis();
}

// A column whose only entry outside the at-most rows is in an at-least or equality row can be
// basic there from the start, at the value that meets that row, while the slacks of the
// at-most rows it touches stay non-negative: the artificial variable it replaces would have
// cost phase 1 a pivot (the balance rows of a production plan: making meets each period's
// demand). Such columns touch no other crashed row, so the basis stays feasible. Of several,
// the cheapest per unit of the row's right-hand side is taken.
void LPSolver::crashBasis() {
    const int m = rowCount();
    if (m_m2 + m_m3 == 0) return;
    std::vector<int> chosen(static_cast<std::size_t>(m), kNone);
    std::vector<double> entry(static_cast<std::size_t>(m), 0.0), score(static_cast<std::size_t>(m), 0.0);
    for (int j = 0; j < m_n; ++j) {
        const auto uj = static_cast<std::size_t>(j);
        int row = kNone;
        double a = 0.0;
        bool single = true;
        for (std::size_t k = m_columnStart[uj]; k < m_columnStart[uj + 1] && single; ++k) {
            if (m_rowIndex[k] < m_m1) continue;
            single = row == kNone;
            row = m_rowIndex[k];
            a = m_value[k];
        }
        if (!single || row == kNone) continue;
        const auto ur = static_cast<std::size_t>(row);
        if (m_rhs[ur] > 0.0 ? a <= kPivotTolerance : std::fabs(a) <= kPivotTolerance) continue;
        const double perUnit = m_cost[uj] / std::fabs(a);
        if (chosen[ur] == kNone || perUnit < score[ur]) {
            chosen[ur] = j;
            entry[ur] = a;
            score[ur] = perUnit;
        }
    }
    std::vector<double> slack(m_rhs.begin(), m_rhs.begin() + m_m1);
    for (int i = m_m1; i < m; ++i) {
        const auto ui = static_cast<std::size_t>(i);
        const int j = chosen[ui];
        if (j == kNone) continue;
        const auto uj = static_cast<std::size_t>(j);
        const double value = m_rhs[ui] / entry[ui];
        bool fits = true;
        for (std::size_t k = m_columnStart[uj]; k < m_columnStart[uj + 1] && fits; ++k)
            if (m_rowIndex[k] < m_m1) fits = slack[static_cast<std::size_t>(m_rowIndex[k])] - m_value[k] * value >= 0.0;
        if (!fits) continue;
        for (std::size_t k = m_columnStart[uj]; k < m_columnStart[uj + 1]; ++k)
            if (m_rowIndex[k] < m_m1) slack[static_cast<std::size_t>(m_rowIndex[k])] -= m_value[k] * value;
        m_basic[i] = j;
        m_nonBasic[m_positionOf[uj]] = kClosed;
        m_positionOf[uj] = -1;
    }
}

void LPSolver::scatterColumn(int variable, std::vector<double>& v) const {
    if (variable < m_n) {
        const auto j = static_cast<std::size_t>(variable);
        for (std::size_t k = m_columnStart[j]; k < m_columnStart[j + 1]; ++k)
            v[static_cast<std::size_t>(m_rowIndex[k])] += m_value[k];
    } else if (variable < m_n + m_m1) {
        v[static_cast<std::size_t>(variable - m_n)] += 1.0; // slack
    } else if (variable < m_n + m_m1 + m_m2) {
        v[static_cast<std::size_t>(variable - m_n)] -= 1.0; // surplus of at-least row m1 + k
    } else {
        v[static_cast<std::size_t>(variable - m_n - m_m2)] += 1.0; // artificial of row m1 + k
    }
}

double LPSolver::dotColumn(int variable, const std::vector<double>& y) const {
    if (variable < m_n) {
        const auto j = static_cast<std::size_t>(variable);
        double sum = 0.0;
        for (std::size_t k = m_columnStart[j]; k < m_columnStart[j + 1]; ++k)
            sum += y[static_cast<std::size_t>(m_rowIndex[k])] * m_value[k];
        return sum;
    }
    if (variable < m_n + m_m1) return y[static_cast<std::size_t>(variable - m_n)];
    if (variable < m_n + m_m1 + m_m2) return -y[static_cast<std::size_t>(variable - m_n)];
    return y[static_cast<std::size_t>(variable - m_n - m_m2)];
}

// Phase 1 minimises the sum of the artificial variables, phase 2 the objective (negated when
// maximising).
double LPSolver::costOf(int variable, Phase phase) const {
    if (phase == Phase::One) return isArtificial(variable) ? 1.0 : 0.0;
    if (variable >= m_n) return 0.0;
    return m_cost[static_cast<std::size_t>(variable)];
}

bool LPSolver::Solve() {
    if (!m_ready) throw Platform::InternalError("LPSolver::Solve needs a Setup first");
    m_ready = false;
    m_pivots = 0;
    m_statistics = Statistics{};
    // Scaled with the chosen pricing first. An answer that fails its check (or a basis that
    // rounding made singular) is tried again with relative gains (each gain against its own
    // sizes, phase 1 to its true end, no value rounded to 0), then unscaled, then with the
    // other pricing.
    const Pricing other = m_pricing == Pricing::Devex ? Pricing::LargestGain : Pricing::Devex;
    struct Try {
        bool scaled;
        Pricing pricing;
        bool relativeGains;
    };
    const Try tries[] = {{true, m_pricing, false},
                         {true, m_pricing, true},
                         {false, m_pricing, false},
                         {false, m_pricing, true},
                         {true, other, true}};
    for (const auto& [scaled, pricing, relativeGains] : tries) {
        if (!scaled && m_scaling.isIdentity()) continue; // the same run as one before
        applyScaling(scaled);
        m_activePricing = pricing;
        m_relativeGains = relativeGains;
        ++m_statistics.tries;
        const bool solved = attempt();
        if (solved || m_status == Status::Infeasible || m_status == Status::Unbounded) {
            // Beside coefficients that spread this far a checked answer can still be off: a
            // point 1e-9 outside a row of 1e10 passes every tolerance. Its basis is settled
            // exactly while that is cheap.
            if (m_scaling.scalesMatrix() && rowCount() <= kExactSettleRows &&
                solveExactly(std::max(1L, kExactSettleWork / (static_cast<long>(rowCount()) * rowCount()))))
                return m_status == Status::Optimal;
            return solved;
        }
        if (m_status != Status::Unverified && m_status != Status::Numerical) return false;
    }
    if (m_status == Status::Unverified || m_status == Status::Numerical) {
        solveExactly(0);
        return m_status == Status::Optimal;
    }
    return false;
}

// The basis the last try ended on is settled in rational arithmetic, and exact pivots go on
// from it: after every floating try failed its check or lost the basis to rounding, or to
// confirm a checked answer. True with the status set; false (the status as it was) when more
// than pivotLimit pivots (0: no limit) would be needed.
bool LPSolver::solveExactly(long pivotLimit) {
    ExactSimplex exact(m_n, m_m1, m_m2, m_m3, m_columnStart, m_rowIndex, m_givenValue, m_givenRhs, m_givenCost);
    const std::vector<int> start(m_basic.begin(), m_basic.end());
    const ExactSimplex::Result result = exact.solve(start, m_stopRequested, pivotLimit);
    m_statistics.exactPivots = exact.pivots();
    switch (result) {
    case ExactSimplex::Result::PivotLimit:
        return false;
    case ExactSimplex::Result::Stopped:
        fail(Status::Stopped, "");
        return true;
    case ExactSimplex::Result::Infeasible:
        fail(Status::Infeasible, kNoSolutionText);
        return true;
    case ExactSimplex::Result::Unbounded:
        fail(Status::Unbounded, kUnboundedText);
        return true;
    case ExactSimplex::Result::Optimal:
        break;
    }
    m_solution = exact.point();
    const double cost = exact.objective();
    m_objectiveValue = (m_minimise ? cost : -cost) + 0.0;
    m_status = Status::Optimal;
    m_message.clear();
    return true;
}

bool LPSolver::attempt() {
    resetBasis();
    m_solution.clear();
    m_objectiveValue = 0.0;
    m_message.clear();
    // As many pivots as 50 times the rows plus columns of the compact tableau, for each try.
    const long tableauRows = rowCount() + (m_m2 + m_m3 > 0 ? 2 : 1);
    const long tableauColumns = m_n + m_m2 + 1;
    m_activeLimit = m_pivots + (m_iterationLimit > 0 ? m_iterationLimit
                                                     : std::max(1000L, 50L * (tableauRows + tableauColumns)));
    if (stopRequested()) return fail(Status::Stopped, "");
    m_trackGains = false;
    m_basisHash = 0;
    for (int variable : m_basic)
        m_basisHash ^= keyOf(variable);
    if (!refactor()) return false;
    if (m_m2 + m_m3 > 0 && !runPhaseOne()) return false;
    if (!runPhaseTwo()) return false;
    if (const std::string why = checkAnswer(Status::Optimal); !why.empty())
        return fail(Status::Unverified, (kUnverifiedText + ("optimum fails its check: " + why)).c_str());

    m_solution = basicPoint();
    double value = 0.0;
    for (std::size_t j = 0; j < m_solution.size(); ++j)
        value += m_objective[j] * m_solution[j];
    m_objectiveValue = value + 0.0; // + 0.0 turns -0 into 0
    m_status = Status::Optimal;
    return true;
}

std::vector<double> LPSolver::basicPoint() const {
    std::vector<double> x(static_cast<std::size_t>(m_n), 0.0);
    for (int i = 0; i < rowCount(); ++i) {
        const int variable = m_basic[i];
        if (variable < m_n)
            x[static_cast<std::size_t>(variable)] =
                std::max(0.0, m_x[static_cast<std::size_t>(i)]) * m_activeScaling.column(variable);
    }
    return x;
}

// Prices of the scaled rows are those of the given rows times the row factors over the cost
// factor; a ray's entries are the scaled ones times the column factors.
std::string LPSolver::checkAnswer(Status status) {
    std::string why = checkAnswerOnce(status);
    // The basic values drift pivot by pivot: an answer that fails is judged again on values
    // from a fresh factorization.
    if (why.empty() || m_inverse.updateCount() == 0) return why;
    if (!refactor()) return "the basis is singular";
    return checkAnswerOnce(status);
}

std::string LPSolver::checkAnswerOnce(Status status) {
    const AnswerCheck check(m_m1, m_m2, m_m3, m_columnStart, m_rowIndex, m_givenValue, m_givenRhs, m_givenCost,
                            m_activeScaling);
    const auto m = static_cast<std::size_t>(rowCount());
    std::vector<char> basic(static_cast<std::size_t>(m_n), 0);
    for (int variable : m_basic)
        if (variable < m_n) basic[static_cast<std::size_t>(variable)] = 1;
    if (status == Status::Unbounded) {
        std::vector<double> ray(static_cast<std::size_t>(m_n), 0.0);
        const int entering = m_nonBasic[m_enteringPlace];
        if (entering < m_n) ray[static_cast<std::size_t>(entering)] = m_activeScaling.column(entering);
        for (std::size_t i = 0; i < m; ++i) {
            const int variable = m_basic[static_cast<int>(i)];
            if (variable < m_n) ray[static_cast<std::size_t>(variable)] = -m_alpha[i] * m_activeScaling.column(variable);
        }
        return check.unbounded(basicPoint(), std::move(ray), basic);
    }
    const Phase phase = status == Status::Infeasible ? Phase::One : Phase::Two;
    computeDuals(phase);
    std::vector<double> prices(m);
    const double costFactor = phase == Phase::One ? 1.0 : m_activeScaling.cost();
    for (std::size_t i = 0; i < m; ++i)
        prices[i] = m_duals[i] * m_activeScaling.row(static_cast<int>(i)) / costFactor;
    if (status == Status::Infeasible) return check.infeasible(std::move(prices), basic);
    return check.optimal(basicPoint(), std::move(prices), basic);
}

bool LPSolver::runPhaseOne() {
    int artificials = 0;
    for (int variable : m_basic)
        if (isArtificial(variable)) ++artificials;
    m_phase = Phase::One;
    startPhase();
    if (!price()) return fail(Status::Stopped, "");
    Rule rule = Rule::Largest;
    while (artificials > 0) {
        const int q = chooseColumn(rule);
        if (q == kStopped) return fail(Status::Stopped, "");
        if (q == kNone) break;
        loadColumn(q);
        // The phase-1 objective is the sum of the artificial rows, so one of them has a
        // positive entry here unless rounding ate it.
        const int p = chooseRow(rule);
        if (p < 0) return fail(Status::Numerical, kNumericalText);
        const bool artificialLeaves = isArtificial(m_basic[p]);
        if (!step(p, q, rule)) return false;
        if (artificialLeaves) --artificials;
    }
    m_trackGains = false;
    double infeasibility = 0.0;
    for (int i = 0; i < rowCount(); ++i)
        if (isArtificial(m_basic[i])) infeasibility += m_x[static_cast<std::size_t>(i)];
    // After a failed check phase 1 has run to its true end (relative gains): what artificial
    // value is left then is no rounding.
    const double feasibility = m_relativeGains ? kPivotTolerance : kFeasibilityTolerance;
    if (infeasibility > feasibility || rowLeftUnmet()) {
        if (const std::string why = checkAnswer(Status::Infeasible); !why.empty())
            return fail(Status::Unverified, (kUnverifiedText + ("\"infeasible\" fails its check: " + why)).c_str());
        return fail(Status::Infeasible, kNoSolutionText);
    }

    // Artificial variables still basic sit at (about) zero, and stay basic into phase 2, where
    // one leaves (at zero) as soon as an entering column touches its row: exchanging each for
    // some variable now would take a pivot apiece, most of them for rows that phase 2 never
    // touches (a redundant equality's row is never touched at all).
    for (int p = 0; p < rowCount(); ++p)
        if (isArtificial(m_basic[p])) m_x[static_cast<std::size_t>(p)] = 0.0;
    return true;
}

// A row's own size is its right-hand side and its terms at the current point: a row of small
// numbers (ten-thousandths) is not met by an artificial below the absolute tolerance, only by
// one that is rounding noise beside that size.
bool LPSolver::rowLeftUnmet() const {
    std::vector<double> value(static_cast<std::size_t>(m_n), 0.0);
    for (int i = 0; i < rowCount(); ++i)
        if (m_basic[i] < m_n) value[static_cast<std::size_t>(m_basic[i])] = m_x[static_cast<std::size_t>(i)];
    for (int i = 0; i < rowCount(); ++i) {
        if (!isArtificial(m_basic[i])) continue;
        const auto row = static_cast<std::size_t>(i);
        const double left = m_x[row];
        if (left <= zeroSnap()) continue;
        double size = std::fabs(m_rhs[row]);
        for (std::size_t k = m_rowStart[row]; k < m_rowStart[row + 1]; ++k)
            size += std::fabs(m_rowValue[k] * value[static_cast<std::size_t>(m_columnIndex[k])]);
        if (left > (m_relativeGains ? kRelativeGainTolerance : kRowFeasibilityTolerance) * size) return true;
    }
    return false;
}

bool LPSolver::runPhaseTwo() {
    m_phase = Phase::Two;
    closeUp();
    startPhase();
    if (!price()) return fail(Status::Stopped, "");
    Rule rule = Rule::Largest;
    for (;;) {
        const int q = chooseColumn(rule);
        if (q == kStopped) return fail(Status::Stopped, "");
        if (q == kNone) return true;
        loadColumn(q);
        const int p = chooseRow(rule);
        if (p < 0) {
            if (const std::string why = checkAnswer(Status::Unbounded); !why.empty())
                return fail(Status::Unverified, (kUnverifiedText + ("\"unbounded\" fails its check: " + why)).c_str());
            return fail(Status::Unbounded, kUnboundedText);
        }
        if (!step(p, q, rule)) return false;
    }
}

// The places of artificial variables that left close up, the others keep their order.
void LPSolver::closeUp() {
    int kept = 0;
    for (int j = 0; j < m_nonBasic.GetSize(); ++j) {
        const int variable = m_nonBasic[j];
        if (variable == kClosed) continue;
        m_nonBasic[kept] = variable;
        m_positionOf[static_cast<std::size_t>(variable)] = kept;
        ++kept;
    }
    m_nonBasic.SetSize(kept);
}

// A new devex reference framework on the current non-basic variables (every weight 1), and a
// fresh stretch of bases at one objective value.
void LPSolver::startPhase() {
    m_trackGains = true;
    const auto count = static_cast<std::size_t>(m_nonBasic.GetSize());
    m_weight.assign(count, 1.0);
    m_pivotRow.assign(count, 0.0);
    m_inReference.assign(m_positionOf.size(), 0);
    for (int variable : m_nonBasic)
        if (variable != kClosed) m_inReference[static_cast<std::size_t>(variable)] = 1;
    startStretch();
}

void LPSolver::loadColumn(int q) {
    m_enteringPlace = q;
    m_alpha.assign(static_cast<std::size_t>(rowCount()), 0.0);
    scatterColumn(m_nonBasic[q], m_alpha);
    m_inverse.ftran(m_alpha);
}

void LPSolver::computeDuals(Phase phase) {
    m_duals.resize(static_cast<std::size_t>(rowCount()));
    for (int i = 0; i < rowCount(); ++i)
        m_duals[static_cast<std::size_t>(i)] = costOf(m_basic[i], phase);
    m_inverse.btran(m_duals);
}

double LPSolver::zeroSnap() const {
    return m_relativeGains ? 0.0 : kZeroSnap;
}

// A share of the sizes the variable's gain is made of, |cost| + sum |y_i a_ij|: far above the
// rounding of its sum, and as small beside the gain's own terms at every magnitude.
double LPSolver::gainThreshold(int variable) const {
    double size = std::fabs(costOf(variable, m_phase));
    if (variable < m_n) {
        const auto j = static_cast<std::size_t>(variable);
        for (std::size_t k = m_columnStart[j]; k < m_columnStart[j + 1]; ++k)
            size += std::fabs(m_duals[static_cast<std::size_t>(m_rowIndex[k])] * m_value[k]);
    } else {
        size += std::fabs(dotColumn(variable, m_duals));
    }
    return kRelativeGainTolerance * size;
}

bool LPSolver::price() {
    ++m_statistics.reprices;
    computeDuals(m_phase);
    const int count = m_nonBasic.GetSize();
    const int* variables = m_nonBasic.GetData();
    m_gain.resize(static_cast<std::size_t>(count));
    for (int j = 0; j < count; ++j) {
        if (j % kStopCheckInterval == kStopCheckInterval - 1 && stopRequested()) return false;
        const int variable = variables[j];
        m_gain[static_cast<std::size_t>(j)] = variable == kClosed ? kNeverEnters : gain(variable, m_phase);
    }
    if (m_relativeGains) {
        m_threshold.resize(static_cast<std::size_t>(count));
        for (int j = 0; j < count; ++j)
            m_threshold[static_cast<std::size_t>(j)] = variables[j] == kClosed ? 0.0 : gainThreshold(variables[j]);
    }
    m_gainsFresh = true;
    m_candidateKnown = false;
    return true;
}

namespace {

// Whether gain^2 / weight beats best, which it then becomes; a gain that does not improve never
// does. Comparing gain * |gain| (gain^2 with the gain's sign, so a falling gain never scores)
// with best * weight leaves one division per new best instead of one per place and needs no
// branch on the gain's sign, a coin toss for the branch predictor; only a candidate for a new
// best, which is rare, is tested against the tolerance.
inline bool beats(double gain, double weight, double& best, double tolerance) {
    const double square = gain * std::fabs(gain);
    if (square <= best * weight || gain <= tolerance) return false;
    best = square / weight;
    return true;
}

} // namespace

// Row p of the tableau (alpha_p = rho A_N with rho = e_p B^-1) updates every non-basic gain
// g_j -= (g_q / alpha_pq) alpha_pj, and every devex weight (Forrest and Goldfarb) to at least
// (alpha_pj / alpha_pq)^2 times the entering weight; the leaving variable takes the entering
// one's place with gain -g_q / alpha_pq. The same pass over the places finds the largest rule's
// next choice, so that it costs no pricing pass of its own.
void LPSolver::updateGains(int p, int q) {
    const auto m = static_cast<std::size_t>(rowCount());
    const auto uq = static_cast<std::size_t>(q);
    const double pivot = m_alpha[static_cast<std::size_t>(p)];
    const double factor = m_gain[uq] / pivot;
    // The entering weight is known exactly from its column: measure it, and let the estimate
    // only grow. Without devex every weight stays 1 (ratioWeight 0 leaves them so).
    const int* basic = m_basic.GetData();
    double ratioWeight = 0.0;
    if (m_activePricing == Pricing::Devex) {
        const char* inReference = m_inReference.data();
        double exact = inReference[m_nonBasic[q]] ? 1.0 : 0.0;
        for (std::size_t i = 0; i < m; ++i)
            if (m_alpha[i] != 0.0 && inReference[basic[i]]) exact += m_alpha[i] * m_alpha[i];
        ratioWeight = std::max(m_weight[uq], exact) / (pivot * pivot);
    }
    // The leaving variable's place (closed when it is artificial: it never comes back).
    m_gain[uq] = isArtificial(basic[p]) ? kNeverEnters : -factor;
    if (m_relativeGains) m_threshold[uq] = kRelativeGainTolerance * std::fabs(factor);
    m_weight[uq] = std::max(ratioWeight, 1.0);

    m_rho.assign(m, 0.0);
    m_rho[static_cast<std::size_t>(p)] = 1.0;
    m_inverse.btran(m_rho);

    // alpha_p per place, added up row by row over the rows rho touches unless those rows hold
    // most of the matrix, column by column then (no scattered writes). Both add each entry's
    // terms in the same (row) order, so both give the same numbers.
    const int count = m_nonBasic.GetSize();
    const int* variables = m_nonBasic.GetData();
    const double* rho = m_rho.data();
    double* row = m_pivotRow.data();
    std::size_t rowWork = 0;
    for (std::size_t i = 0; i < m; ++i)
        if (rho[i] != 0.0) rowWork += m_rowStart[i + 1] - m_rowStart[i];
    if (4 * rowWork > 3 * m_value.size()) {
        const std::size_t* columnStart = m_columnStart.data();
        const int* rowIndex = m_rowIndex.data();
        const double* value = m_value.data();
        for (int position = 0; position < count; ++position) {
            const int variable = variables[position];
            if (variable == kClosed) continue;
            if (variable >= m_n) {
                row[position] = dotColumn(variable, m_rho);
                continue;
            }
            double a = 0.0;
            const auto j = static_cast<std::size_t>(variable);
            for (std::size_t k = columnStart[j]; k < columnStart[j + 1]; ++k)
                a += rho[rowIndex[k]] * value[k];
            row[position] = a;
        }
    } else {
        const int* positionOf = m_positionOf.data();
        const auto logicalRows = static_cast<std::size_t>(m_m1 + m_m2);
        for (std::size_t i = 0; i < m; ++i) {
            const double r = rho[i];
            if (r == 0.0) continue;
            for (std::size_t k = m_rowStart[i]; k < m_rowStart[i + 1]; ++k) {
                const int position = positionOf[m_columnIndex[k]];
                if (position >= 0) row[position] += r * m_rowValue[k];
            }
            // The slack or surplus of row i is variable n + i.
            if (i < logicalRows) {
                const int position = positionOf[static_cast<std::size_t>(m_n) + i];
                if (position >= 0) row[position] += i < static_cast<std::size_t>(m_m1) ? r : -r;
            }
        }
    }

    // Every place is written whether its entry is 0 or not (which leaves it as it was): the
    // pass then has no branch that the pattern of zeros would defeat. The leaving variable's
    // place keeps what it got above.
    row[q] = 0.0;
    double* gains = m_gain.data();
    double* weights = m_weight.data();
    double best = 0.0;
    int candidate = kNone;
    // One loop per kind of threshold, so that the usual one stays a constant.
    auto pass = [&](auto threshold) {
        for (int position = 0; position < count; ++position) {
            const double a = row[position];
            row[position] = 0.0;
            const double g = gains[position] - factor * a;
            const double w = std::max(weights[position], a * a * ratioWeight);
            gains[position] = g;
            weights[position] = w;
            if (beats(g, w, best, threshold(position))) candidate = position;
        }
    };
    if (m_relativeGains)
        pass([thresholds = m_threshold.data()](int position) { return thresholds[position]; });
    else
        pass([](int) { return kPivotTolerance; });
    m_candidate = candidate;
    m_candidateKnown = true;
    m_gainsFresh = false;
}

namespace {

// The place in [from, to) of the improving variable with the smallest number; kNone when none.
int smallestImproving(const int* variables, const double* gains, int from, int to, double tolerance,
                      const double* thresholds) {
    int best = -1;
    for (int j = from; j < to; ++j)
        if (gains[j] > (thresholds != nullptr ? thresholds[j] : tolerance) && (best < 0 || variables[j] < variables[best])) best = j;
    return best;
}

} // namespace

// Largest rule: the largest gain^2 / devex weight, ties to the lowest column. Smallest-index
// rule (Bland): the improving variable with the smallest number. Closed places never improve.
int LPSolver::chooseColumn(Rule rule) {
    for (;;) {
        const int count = m_nonBasic.GetSize();
        const int* variables = m_nonBasic.GetData();
        const double* gains = m_gain.data();
        const double* weights = m_weight.data();
        const double* thresholds = m_relativeGains ? m_threshold.data() : nullptr;
        int best = kNone;
        if (rule == Rule::Largest && m_candidateKnown) {
            best = m_candidate;
        } else {
            double bestScore = 0.0;
            // Over blocks, so that the stop request is looked at now and then.
            for (int from = 0; from < count; from += kStopCheckInterval) {
                if (from > 0 && stopRequested()) return kStopped;
                const int to = std::min(count, from + kStopCheckInterval);
                if (rule == Rule::SmallestIndex) {
                    const int found = smallestImproving(variables, gains, from, to, kPivotTolerance, thresholds);
                    if (found != kNone && (best == kNone || variables[found] < variables[best])) best = found;
                } else {
                    for (int j = from; j < to; ++j)
                        if (beats(gains[j], weights[j], bestScore,
                                  thresholds != nullptr ? thresholds[j] : kPivotTolerance))
                            best = j;
                }
            }
        }
        if (best != kNone || m_gainsFresh) return best;
        if (!price()) return kStopped;
    }
}

// Minimum ratio test; ties go to the lowest row, or under Bland's rule to the row whose basic
// variable has the smallest number. In phase 2 an artificial variable left basic at zero
// leaves as soon as the entering column touches its row, whatever the sign, so that it stays
// at zero.
int LPSolver::chooseRow(Rule rule) const {
    const int row = chooseRow(rule, nullptr);
    if (row != kNone) return row;
    // No entry is above the tolerance, but with rows of millions beside units, or coefficients
    // of 1e-10, a bounded step can have every entry below it: an entry is about the entering
    // column's size over its basic variable's, and only one small beside that is rounding noise.
    const double entering = columnLargest(m_nonBasic[m_enteringPlace]);
    std::vector<double> tolerance(static_cast<std::size_t>(rowCount()));
    bool smaller = false;
    for (int i = 0; i < rowCount(); ++i) {
        const double t = kPivotTolerance * entering / std::max(1.0, columnLargest(m_basic[i]));
        tolerance[static_cast<std::size_t>(i)] = std::min(t, kPivotTolerance);
        smaller = smaller || t < kPivotTolerance;
    }
    if (smaller) {
        const int found = chooseRow(rule, tolerance.data());
        if (found != kNone || !m_relativeGains) return found;
    }
    if (!m_relativeGains) return kNone;
    // After a failed check: an entry counts above rounding beside the column's largest.
    double largest = 0.0;
    for (double a : m_alpha)
        largest = std::max(largest, std::fabs(a));
    std::fill(tolerance.begin(), tolerance.end(), kRelativePivotTolerance * largest);
    return chooseRow(rule, tolerance.data());
}

double LPSolver::columnLargest(int variable) const {
    if (variable >= m_n) return 1.0;
    return m_columnLargest[static_cast<std::size_t>(variable)];
}

int LPSolver::chooseRow(Rule rule, const double* tolerance) const {
    const int* variables = m_basic.GetData();
    int best = kNone;
    double bestRatio = std::numeric_limits<double>::max();
    for (int i = 0; i < rowCount(); ++i) {
        const double entry = m_alpha[static_cast<std::size_t>(i)];
        double ratio;
        if (m_phase == Phase::Two && isArtificial(variables[i])) {
            if (std::fabs(entry) <= (tolerance != nullptr ? tolerance[i] : kPivotTolerance)) continue;
            ratio = 0.0;
        } else {
            if (entry <= (tolerance != nullptr ? tolerance[i] : kPivotTolerance)) continue;
            ratio = std::max(0.0, m_x[static_cast<std::size_t>(i)]) / entry;
        }
        if (best == kNone || ratio < bestRatio ||
            (rule == Rule::SmallestIndex && ratio == bestRatio && variables[i] < variables[best])) {
            best = i;
            bestRatio = ratio;
        }
    }
    return best;
}

bool LPSolver::step(int p, int q, Rule& rule) {
    if (stopRequested()) return fail(Status::Stopped, "");
    if (m_pivots >= m_activeLimit) return fail(Status::IterationLimit, kIterationLimitText);
    if (m_trackGains) updateGains(p, q);
    const auto up = static_cast<std::size_t>(p);
    const bool degenerate = m_x[up] <= kPivotTolerance;
    const double theta = m_x[up] / m_alpha[up];
    for (std::size_t i = 0; i < m_x.size(); ++i)
        if (m_alpha[i] != 0.0) m_x[i] = snapped(m_x[i] - theta * m_alpha[i], zeroSnap());
    m_x[up] = snapped(theta, zeroSnap()) + 0.0;
    m_inverse.update(p, m_alpha);
    ++m_pivots;
    m_statistics.pivots = m_pivots;
    if (m_phase == Phase::One) ++m_statistics.phaseOnePivots;
    if (degenerate) ++m_statistics.degeneratePivots;

    const int entering = m_nonBasic[q];
    const int leaving = m_basic[p];
    m_basic[p] = entering;
    m_positionOf[static_cast<std::size_t>(entering)] = -1;
    if (isArtificial(leaving)) {
        // Artificials never come back: the place is closed (and later closed up).
        m_nonBasic[q] = kClosed;
        if (q < static_cast<int>(m_gain.size())) m_gain[static_cast<std::size_t>(q)] = kNeverEnters;
    } else {
        m_nonBasic[q] = leaving;
        m_positionOf[static_cast<std::size_t>(leaving)] = q;
    }

    // A pivot on a zero basic value leaves the objective where it is, and a run of them can
    // come back to a basis it has been at and cycle for ever. The largest rule goes on while
    // every basis of the run is new; once one repeats, Bland's smallest-index rule, which
    // cannot cycle, takes over until the objective moves again.
    m_basisHash ^= keyOf(entering) ^ keyOf(leaving);
    if (!degenerate) {
        startStretch();
        rule = Rule::Largest;
    } else if (rule == Rule::Largest && !m_stretchBases.insert(m_basisHash).second) {
        ++m_statistics.cycleBreaks;
        rule = Rule::SmallestIndex;
    }

    if (m_inverse.updateCount() >= kRefactorInterval ||
        m_inverse.updateNonZeros() > m_inverse.factorNonZeros() + static_cast<std::size_t>(rowCount())) {
        if (!refactor()) return false;
    }
    // The gains drift with rounding: they are recomputed now and then.
    if (m_trackGains && m_pivots % kRepriceInterval == 0 && !price()) return fail(Status::Stopped, "");
    return true;
}

bool LPSolver::refactor() {
    ++m_statistics.refactorizations;
    BasisInverse::Columns basis;
    for (int i = 0; i < rowCount(); ++i) {
        const int variable = m_basic[i];
        if (variable < m_n) {
            const auto j = static_cast<std::size_t>(variable);
            for (std::size_t k = m_columnStart[j]; k < m_columnStart[j + 1]; ++k) {
                basis.index.push_back(m_rowIndex[k]);
                basis.value.push_back(m_value[k]);
            }
        } else {
            // Slack, surplus and artificial columns are signed unit vectors.
            const int row = variable < m_n + m_m1 + m_m2 ? variable - m_n : variable - m_n - m_m2;
            basis.index.push_back(row);
            basis.value.push_back(variable >= m_n + m_m1 && variable < m_n + m_m1 + m_m2 ? -1.0 : 1.0);
        }
        basis.start.push_back(basis.index.size());
    }
    switch (m_inverse.factorize(basis, m_stopRequested)) {
    case BasisInverse::Result::Stopped:
        return fail(Status::Stopped, "");
    case BasisInverse::Result::Singular:
        return fail(Status::Numerical, kNumericalText);
    case BasisInverse::Result::Ok:
        break;
    }
    m_x = m_rhs;
    m_inverse.ftran(m_x);
    for (double& x : m_x)
        x = snapped(x, zeroSnap());
    return true;
}

void LPSolver::startStretch() {
    m_stretchBases.clear();
    m_stretchBases.insert(m_basisHash);
}

bool LPSolver::fail(Status status, const char* text) {
    m_status = status;
    m_message = text;
    m_solution.clear();
    m_objectiveValue = 0.0;
    return false;
}

} // namespace LPLib
