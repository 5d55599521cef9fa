#pragma once
// The two-phase simplex in exact rational arithmetic (GMP), for the programmes whose answer
// double arithmetic cannot settle (rows of 2^31 beside thousandths, optima of 1e22): it starts
// from the basis the floating simplex ended on, so that a nearly right basis costs a few exact
// pivots, and its answer needs no check. Revised form with a dense exact basis inverse;
// Dantzig's rule, and Bland's smallest-index rule after a degenerate pivot so that it cannot
// cycle. Artificial variables left basic at zero after phase 1 are driven out where a column
// can take their row (a row no column can take is redundant).
//
// The programme is LPSolver's, numbered as there: minimise cost . x over x >= 0; rows 0..m1-1
// at most their right-hand side, rows m1..m1+m2-1 at least, the others equal, every right-hand
// side >= 0. Variables 0..n-1 are structural, then one slack per at-most row, one surplus per
// at-least row, one artificial per at-least and per equality row.

#include <gmpxx.h>

#include <atomic>
#include <cstddef>
#include <vector>

namespace LPLib {

class ExactSimplex {
public:
    enum class Result { Optimal, Infeasible, Unbounded, Stopped, PivotLimit };

    // Takes every number as the shortest decimal that reads back as the same double (the
    // number as written: 0.001 is a thousandth), exactly. The non-zeros of column j are
    // rowIndex/value[columnStart[j] .. columnStart[j+1]).
    ExactSimplex(int n, int m1, int m2, int m3, const std::vector<std::size_t>& columnStart,
                 const std::vector<int>& rowIndex, const std::vector<double>& value, const std::vector<double>& rhs,
                 const std::vector<double>& cost);

    // Solves from the basis start (variables in the numbering above, any order): each that
    // can take a row of its own enters there; when the basis so found has a negative value,
    // the slack basis is taken instead. Stopped when stop was set meanwhile; PivotLimit after
    // pivotLimit pivots (0: no limit), installing the start included.
    [[nodiscard]] Result solve(const std::vector<int>& start, const std::atomic<bool>& stop, long pivotLimit = 0);

    // After Optimal: one value per structural variable, the nearest double below or equal in
    // magnitude, and cost . x.
    std::vector<double> point() const;
    double objective() const;
    long pivots() const { return m_pivots; }

private:
    int rowCount() const { return m_m1 + m_m2 + m_m3; }
    int variableCount() const { return m_n + m_m1 + 2 * m_m2 + m_m3; }
    bool isArtificial(int variable) const { return variable >= m_n + m_m1 + m_m2; }
    mpq_class& inverse(int i, int j) { return m_inverse[static_cast<std::size_t>(i) * m_m + static_cast<std::size_t>(j)]; }
    const mpq_class& inverse(int i, int j) const {
        return m_inverse[static_cast<std::size_t>(i) * m_m + static_cast<std::size_t>(j)];
    }
    // The slack basis: a slack on each at-most row, an artificial on each other row.
    void slackBasis();
    void install(const std::vector<int>& start);
    // B^-1 times the variable's column.
    void column(int variable, std::vector<mpq_class>& alpha) const;
    // y . the variable's column.
    mpq_class dot(const std::vector<mpq_class>& y, int variable) const;
    void pivot(int p, int entering, const std::vector<mpq_class>& alpha);
    // Minimises the phase's costs (phase 1: the artificial variables' sum) from a feasible
    // basis; Unbounded only in phase 2.
    Result run(bool phaseOne, const std::atomic<bool>& stop);
    bool limitReached() const { return m_pivotLimit > 0 && m_pivots >= m_pivotLimit; }
    const mpq_class& costOf(int variable, bool phaseOne) const;
    void driveOutArtificials();

    int m_n;
    int m_m1;
    int m_m2;
    int m_m3;
    std::size_t m_m;
    const std::vector<std::size_t>& m_columnStart;
    const std::vector<int>& m_rowIndex;
    std::vector<mpq_class> m_value;
    std::vector<mpq_class> m_rhs;
    std::vector<mpq_class> m_cost;
    mpq_class m_zero;
    mpq_class m_one{1};

    // Per row its basic variable and that variable's value; per variable whether it is basic.
    std::vector<int> m_basic;
    std::vector<mpq_class> m_x;
    std::vector<char> m_isBasic;
    std::vector<mpq_class> m_inverse; // m x m, row-major
    long m_pivots = 0;
    long m_pivotLimit = 0;
};

} // namespace LPLib
