#pragma once
// Row and column factors that bring a programme's coefficients near 1 before the simplex: a
// row of 2147483647 beside a row of 0.5 leaves the simplex's absolute tolerances meaningless
// for one of them. Every factor is a power of two, so scaling and unscaling add no rounding.
// The simplex solves  (R A S) x' (sense) R b  with costs f S c, and x = S x'.

#include <cstddef>
#include <vector>

namespace LPLib {

class Scaling {
public:
    // No scaling: every factor 1.
    Scaling() = default;

    // Factors for the m-row matrix given by its columns (the non-zeros of column j are
    // rowIndex/value[columnStart[j] .. columnStart[j+1])) and the costs (one per column).
    // Geometric-mean passes (rows, then columns) while they narrow the spread of magnitudes,
    // then each column's largest entry to [0.5, 1) and the largest cost to the same. A matrix
    // whose entries all lie within [1/128, 128] is left as it is (only the costs are scaled).
    static Scaling choose(int m, const std::vector<std::size_t>& columnStart, const std::vector<int>& rowIndex,
                          const std::vector<double>& value, const std::vector<double>& cost);

    // Factors; an empty vector means all 1.
    double row(int i) const { return m_row.empty() ? 1.0 : m_row[static_cast<std::size_t>(i)]; }
    double column(int j) const { return m_column.empty() ? 1.0 : m_column[static_cast<std::size_t>(j)]; }
    double cost() const { return m_cost; }
    // Whether the matrix's entries spread too far to be left as they are (rows and columns
    // have factors).
    bool scalesMatrix() const { return !m_row.empty(); }
    // Whether every factor is 1.
    bool isIdentity() const { return m_row.empty() && m_column.empty() && m_cost == 1.0; }

private:
    std::vector<double> m_row;
    std::vector<double> m_column;
    double m_cost = 1.0;
};

} // namespace LPLib
