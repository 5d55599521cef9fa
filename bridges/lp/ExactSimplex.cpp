/*
 * Runs a two-phase primal simplex in exact rational arithmetic (GMP's mpq_class) on a programme
 * given in doubles, reading each double as the decimal it prints as. Variables are numbered with
 * the n structural ones first, then one slack per at-most row, one surplus per at-least row, and
 * then one artificial per at-least or equal row; column and dot map each number to its column. The
 * basis inverse is kept dense and row-major in m_inverse beside the basic values m_x, and pivot
 * updates both. solve starts from the slack basis, tries to install the given start, runs phase
 * one only while an artificial is positive, drives out artificials left at zero, then runs phase
 * two. point and objective read the result back as doubles.
 */
#include "bridges/lp/ExactSimplex.hpp"

#include <charconv>
#include <string>
#include <cstdlib>

namespace LPLib {

namespace {

// The number a double stands for as the user wrote it: its shortest decimal that reads back as
// the same double (0.001, not the binary fraction nearest to it), taken exactly.
mpq_class decimalValue(double v) {
    char text[64];
    // One byte is held back for the terminator written below. On failure the exact binary value is
    // used instead.
    const auto [end, error] = std::to_chars(text, text + sizeof text - 1, v);
    if (error != std::errc()) return mpq_class(v);
    *end = '\0'; // the exponent is read up to it
    std::string digits;
    long exponent = 0;
    bool negative = false, fraction = false;
    // Worked example: "1.5e-07" gives the digits "15", an exponent of -1 from the one digit after
    // the point, then -7 more, so -8. The value is 15/10^8.
    for (const char* c = text; c != end; ++c) {
        if (*c == '-') {
            negative = true;
        } else if (*c == '.') {
            fraction = true;
        } else if (*c == 'e' || *c == 'E') {
            exponent += std::strtol(c + 1, nullptr, 10);
            break;
        } else {
            digits += *c;
            if (fraction) --exponent;
        }
    }
    // Leading zeros such as the "0001" of "0.001" are harmless to the parse. An exponent of 0
    // makes power 1.
    mpz_class numerator(digits.empty() ? "0" : digits, 10), power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    mpq_class value = exponent < 0 ? mpq_class(numerator, power) : mpq_class(numerator * power);
    value.canonicalize();
    return negative ? mpq_class(-value) : value;
}

} // namespace

// The values, right-hand sides and costs are converted once here, so every later step works on the
// exact decimals.
ExactSimplex::ExactSimplex(int n, int m1, int m2, int m3, const std::vector<std::size_t>& columnStart,
                           const std::vector<int>& rowIndex, const std::vector<double>& value,
                           const std::vector<double>& rhs, const std::vector<double>& cost)
    : m_n(n), m_m1(m1), m_m2(m2), m_m3(m3), m_m(static_cast<std::size_t>(m1 + m2 + m3)), m_columnStart(columnStart),
      m_rowIndex(rowIndex) {
    m_value.reserve(value.size());
    for (double v : value)
        m_value.push_back(decimalValue(v));
    for (double v : rhs)
        m_rhs.push_back(decimalValue(v));
    for (double v : cost)
        m_cost.push_back(decimalValue(v));
}

void ExactSimplex::slackBasis() {
    m_basic.resize(m_m);
    m_isBasic.assign(static_cast<std::size_t>(variableCount()), 0);
    for (int i = 0; i < rowCount(); ++i) {
        // Rows below m1 get their slack (n + i). Every other row gets its artificial, n + m2 + i,
        // which is the number column maps back to row i.
        m_basic[static_cast<std::size_t>(i)] = i < m_m1 ? m_n + i : m_n + m_m2 + i;
        m_isBasic[static_cast<std::size_t>(m_basic[static_cast<std::size_t>(i)])] = 1;
    }
    m_inverse.assign(m_m * m_m, m_zero);
    for (int i = 0; i < rowCount(); ++i)
        inverse(i, i) = 1;
    // With B^-1 = I, the basic values are the right-hand sides themselves.
    m_x = m_rhs;
}

// alpha = B^-1 a_variable, built by adding the inverse's column for each non-zero row of a, scaled
// by the entry.
void ExactSimplex::column(int variable, std::vector<mpq_class>& alpha) const {
    alpha.assign(m_m, m_zero);
    auto addRowOfInverse = [&](std::size_t row, const mpq_class& factor) {
        for (std::size_t i = 0; i < m_m; ++i) {
            const mpq_class& b = m_inverse[i * m_m + row];
            if (sgn(b) != 0) alpha[i] += b * factor;
        }
    };
    if (variable < m_n) {
        const auto j = static_cast<std::size_t>(variable);
        for (std::size_t k = m_columnStart[j]; k < m_columnStart[j + 1]; ++k)
            addRowOfInverse(static_cast<std::size_t>(m_rowIndex[k]), m_value[k]);
    } else if (variable < m_n + m_m1) {
        // A slack's column is +e_i, a surplus's is -e_i, and an artificial's is +e_(variable - n -
        // m2).
        addRowOfInverse(static_cast<std::size_t>(variable - m_n), m_one);
    } else if (variable < m_n + m_m1 + m_m2) {
        addRowOfInverse(static_cast<std::size_t>(variable - m_n), mpq_class(-1));
    } else {
        addRowOfInverse(static_cast<std::size_t>(variable - m_n - m_m2), m_one);
    }
}

// The value y . a_variable, using the same column layout as column.
mpq_class ExactSimplex::dot(const std::vector<mpq_class>& y, int variable) const {
    if (variable < m_n) {
        mpq_class sum;
        const auto j = static_cast<std::size_t>(variable);
        for (std::size_t k = m_columnStart[j]; k < m_columnStart[j + 1]; ++k) {
            const mpq_class& yi = y[static_cast<std::size_t>(m_rowIndex[k])];
            if (sgn(yi) != 0) sum += yi * m_value[k];
        }
        return sum;
    }
    if (variable < m_n + m_m1) return y[static_cast<std::size_t>(variable - m_n)];
    if (variable < m_n + m_m1 + m_m2) return -y[static_cast<std::size_t>(variable - m_n)];
    return y[static_cast<std::size_t>(variable - m_n - m_m2)];
}

// Gauss-Jordan on B^-1 and the basic values: row p is divided by alpha_p and taken out of the
// others.
void ExactSimplex::pivot(int p, int entering, const std::vector<mpq_class>& alpha) {
    const auto up = static_cast<std::size_t>(p);
    const mpq_class a = alpha[up];
    // Row p is divided first, so that the other rows subtract multiples of the updated row. alpha
    // must be the column computed before this pivot.
    mpq_class* rowP = &m_inverse[up * m_m];
    for (std::size_t j = 0; j < m_m; ++j)
        if (sgn(rowP[j]) != 0) rowP[j] /= a;
    m_x[up] /= a;
    for (std::size_t i = 0; i < m_m; ++i) {
        if (i == up || sgn(alpha[i]) == 0) continue;
        mpq_class* rowI = &m_inverse[i * m_m];
        for (std::size_t j = 0; j < m_m; ++j)
            if (sgn(rowP[j]) != 0) rowI[j] -= alpha[i] * rowP[j];
        m_x[i] -= alpha[i] * m_x[up];
    }
    // The flags are updated after the arithmetic so that m_basic[up] still names the leaving
    // variable.
    m_isBasic[static_cast<std::size_t>(m_basic[up])] = 0;
    m_basic[up] = entering;
    m_isBasic[static_cast<std::size_t>(entering)] = 1;
    ++m_pivots;
}

// Each variable of the start takes a row whose basic variable is not in the start, where its
// column has a non-zero entry; a singular start leaves some of its variables out.
void ExactSimplex::install(const std::vector<int>& start) {
    std::vector<char> wanted(static_cast<std::size_t>(variableCount()), 0);
    for (int variable : start)
        if (variable >= 0 && variable < variableCount()) wanted[static_cast<std::size_t>(variable)] = 1;
    std::vector<mpq_class> alpha;
    // Variables not wanted by the start may be displaced, but a start variable already placed is
    // never pushed out again. Each placement counts as a pivot toward the limit.
    for (int variable : start) {
        if (variable < 0 || variable >= variableCount() || isArtificial(variable) ||
            m_isBasic[static_cast<std::size_t>(variable)] != 0)
            continue;
        column(variable, alpha);
        for (int p = 0; p < rowCount(); ++p) {
            const auto up = static_cast<std::size_t>(p);
            if (wanted[static_cast<std::size_t>(m_basic[up])] == 0 && sgn(alpha[up]) != 0) {
                pivot(p, variable, alpha);
                break;
            }
        }
    }
}

// Phase one minimises the sum of the artificials. Phase two uses the given costs, and 0 for every
// slack, surplus and artificial.
const mpq_class& ExactSimplex::costOf(int variable, bool phaseOne) const {
    if (phaseOne) return isArtificial(variable) ? m_one : m_zero;
    return variable < m_n ? m_cost[static_cast<std::size_t>(variable)] : m_zero;
}

ExactSimplex::Result ExactSimplex::run(bool phaseOne, const std::atomic<bool>& stop) {
    std::vector<mpq_class> y(m_m), alpha;
    // Set after a step of ratio zero. It switches entering to the first negative reduced cost;
    // together with the smallest-variable tie break on leaving, this keeps degenerate steps from
    // cycling.
    bool bland = false;
    for (;;) {
        if (stop.load(std::memory_order_relaxed)) return Result::Stopped;
        if (limitReached()) return Result::PivotLimit;
        // y = c_B B^-1
        for (std::size_t j = 0; j < m_m; ++j)
            y[j] = 0;
        for (std::size_t i = 0; i < m_m; ++i) {
            const mpq_class& c = costOf(m_basic[i], phaseOne);
            if (sgn(c) == 0) continue;
            for (std::size_t j = 0; j < m_m; ++j)
                if (sgn(m_inverse[i * m_m + j]) != 0) y[j] += c * m_inverse[i * m_m + j];
        }
        // Entering: the most negative reduced cost, or the first negative one under Bland.
        int entering = -1;
        mpq_class best;
        // Artificials never enter, since the loop stops before their numbers.
        for (int v = 0; v < m_n + m_m1 + m_m2; ++v) {
            if (m_isBasic[static_cast<std::size_t>(v)] != 0) continue;
            const mpq_class reduced = costOf(v, phaseOne) - dot(y, v);
            if (sgn(reduced) >= 0) continue;
            if (entering < 0 || reduced < best) {
                entering = v;
                best = reduced;
            }
            if (bland) break;
        }
        if (entering < 0) return Result::Optimal;
        column(entering, alpha);
        // Leaving: the smallest ratio, ties to the smallest variable. An artificial variable
        // still basic (at zero) leaves whenever the column touches its row.
        int p = -1;
        mpq_class bestRatio;
        for (int i = 0; i < rowCount(); ++i) {
            const auto ui = static_cast<std::size_t>(i);
            const int s = sgn(alpha[ui]);
            mpq_class ratio;
            // In phase two an artificial still basic must stay at zero. Its row is taken with
            // ratio 0, whatever the entry's sign, as soon as the column touches it.
            if (!phaseOne && isArtificial(m_basic[ui])) {
                if (s == 0) continue;
            } else {
                if (s <= 0) continue;
                ratio = m_x[ui] / alpha[ui];
            }
            // Ratios are exact, so ties are real ties. They go to the smallest basic variable.
            if (p < 0 || ratio < bestRatio || (ratio == bestRatio && m_basic[ui] < m_basic[static_cast<std::size_t>(p)])) {
                p = i;
                bestRatio = ratio;
            }
        }
        if (p < 0) return Result::Unbounded;
        bland = sgn(bestRatio) == 0;
        pivot(p, entering, alpha);
    }
}

// An artificial variable basic at zero leaves for any column whose entry in its row is not 0
// (a step of zero); when there is none the row is a combination of the others.
void ExactSimplex::driveOutArtificials() {
    std::vector<mpq_class> alpha;
    for (int p = 0; p < rowCount(); ++p) {
        const auto up = static_cast<std::size_t>(p);
        if (!isArtificial(m_basic[up])) continue;
        // rho is row p of B^-1, so dot(rho, v) is entry p of v's column. When it is non-zero, v
        // can replace the artificial; since x_p is 0, the step changes no value.
        std::vector<mpq_class> rho(m_inverse.begin() + static_cast<std::ptrdiff_t>(up * m_m),
                                   m_inverse.begin() + static_cast<std::ptrdiff_t>((up + 1) * m_m));
        for (int v = 0; v < m_n + m_m1 + m_m2; ++v) {
            if (m_isBasic[static_cast<std::size_t>(v)] != 0 || sgn(dot(rho, v)) == 0) continue;
            column(v, alpha);
            pivot(p, v, alpha);
            break;
        }
    }
}

ExactSimplex::Result ExactSimplex::solve(const std::vector<int>& start, const std::atomic<bool>& stop,
                                         long pivotLimit) {
    m_pivots = 0;
    m_pivotLimit = pivotLimit;
    slackBasis();
    install(start);
    // Pivots spent by install already count toward the limit.
    if (limitReached()) return Result::PivotLimit;
    bool feasible = true;
    for (const mpq_class& x : m_x)
        feasible = feasible && sgn(x) >= 0;
    // A start that leaves some basic value negative is dropped in favour of the plain slack basis.
    if (!feasible) slackBasis();

    bool artificialLeft = false;
    for (int i = 0; i < rowCount(); ++i)
        artificialLeft = artificialLeft || (isArtificial(m_basic[static_cast<std::size_t>(i)]) &&
                                            sgn(m_x[static_cast<std::size_t>(i)]) > 0);
    if (artificialLeft) {
        // Phase one ends infeasible if any artificial stays positive, because the sum of the
        // artificials could not reach 0.
        const Result r = run(true, stop);
        if (r == Result::Stopped) return r;
        for (int i = 0; i < rowCount(); ++i)
            if (isArtificial(m_basic[static_cast<std::size_t>(i)]) && sgn(m_x[static_cast<std::size_t>(i)]) > 0)
                return Result::Infeasible;
    }
    // Artificials that cannot leave stay basic at zero on rows that are combinations of the
    // others. Phase two's leaving rule keeps them at zero.
    driveOutArtificials();
    if (limitReached()) return Result::PivotLimit;
    return run(false, stop);
}

// Non-basic variables are 0. Only the basic structural variables are rounded to doubles, and
// slacks and artificials are left out.
std::vector<double> ExactSimplex::point() const {
    std::vector<double> x(static_cast<std::size_t>(m_n), 0.0);
    for (std::size_t i = 0; i < m_m; ++i)
        if (m_basic[i] < m_n) x[static_cast<std::size_t>(m_basic[i])] = m_x[i].get_d();
    return x;
}

// The sum is formed exactly and rounded only once, at the end.
double ExactSimplex::objective() const {
    mpq_class sum;
    for (std::size_t i = 0; i < m_m; ++i)
        if (m_basic[i] < m_n) sum += m_cost[static_cast<std::size_t>(m_basic[i])] * m_x[i];
    return sum.get_d();
}

} // namespace LPLib
