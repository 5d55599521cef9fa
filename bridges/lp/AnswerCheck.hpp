#pragma once
// Checks a simplex answer against the programme as given, without trusting the simplex's
// arithmetic: an optimum by a feasible point and row prices (duals) that bound the objective
// by the point's value, "unbounded" by a feasible point and a ray that keeps every row and
// improves the objective, "infeasible" by a combination of rows that no point can meet (Farkas).
// Sums are judged relative to the sizes of their terms, so that the checks mean the same at
// every magnitude. Rays and prices carry rounding noise in proportion to their largest entry
// in the scaled programme the simplex ran on (Scaling). Where a ray's sum must come to 0, each
// entry of a basic column counts in its size with that noise too, brought back to the given
// programme's units (the other entries are exact: 0, or 1 for the entering column); so do the
// prices on the columns of the basis they came from, whose sums are 0 by construction. On the
// other columns only the terms count, so that a large price or ray entry elsewhere cannot hide
// a sum that matters. Where a sum must be clearly positive or negative (a certificate's right-hand side,
// a ray's gain) only the terms count.
//
// The programme: minimise cost . x over x >= 0, rows 0..m1-1 at most their right-hand side,
// rows m1..m1+m2-1 at least, the others equal; the non-zeros of column j are
// rowIndex/value[columnStart[j] .. columnStart[j+1]).

#include "bridges/lp/Scaling.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace LPLib {

class AnswerCheck {
public:
    // Share of the terms' sizes that a row, a reduced cost or a gap may miss by.
    static constexpr double kTolerance = 1e-9;
    // The same for a point's rows: the simplex's values carry the rounding of every pivot.
    static constexpr double kPointTolerance = 1e-7;
    // Share of its terms' sizes that a sum's rounding stays below.
    static constexpr double kRoundingShare = 1e-13;

    // The arguments are kept by reference and must outlive the check.
    AnswerCheck(int m1, int m2, int m3, const std::vector<std::size_t>& columnStart, const std::vector<int>& rowIndex,
                const std::vector<double>& value, const std::vector<double>& rhs, const std::vector<double>& cost,
                const Scaling& scaling = Scaling())
        : m_m1(m1), m_m2(m2), m_m3(m3), m_columnStart(columnStart), m_rowIndex(rowIndex), m_value(value),
          m_rhs(rhs), m_cost(cost), m_scaling(scaling) {}

    // Each returns an empty text when the answer holds, else what fails.
    // x >= 0 meets every row.
    std::string feasible(const std::vector<double>& x) const;
    // x is feasible, and y (one price per row; a price of the wrong sign counts as 0) leaves no
    // variable with a negative reduced cost and has the dual value cost . x. basic marks the
    // columns of the basis the prices came from (one flag per column).
    std::string optimal(const std::vector<double>& x, std::vector<double> y, const std::vector<char>& basic) const;
    // x is feasible, and along d (negative entries count as 0) every row holds and the cost falls.
    // basic marks the columns of the basis the ray came from: the others' entries are exact.
    std::string unbounded(const std::vector<double>& x, std::vector<double> d, const std::vector<char>& basic) const;
    // y (a price of the wrong sign counts as 0): y A <= 0 on every column and y . rhs > 0, which
    // no x >= 0 meeting the rows allows.
    std::string infeasible(std::vector<double> y, const std::vector<char>& basic) const;

private:
    enum class Sense { AtMost, AtLeast, Equal };
    Sense senseOf(std::size_t row) const;
    int rowCount() const { return m_m1 + m_m2 + m_m3; }
    // Row activities A v and the sizes of their terms, sum |a_ij| vSize_j.
    void activity(const std::vector<double>& v, const std::vector<double>& vSize, std::vector<double>& sum,
                  std::vector<double>& size) const;
    // Per entry of a ray (over the columns) or of prices (over the rows): its magnitude plus
    // the vector's rounding noise.
    // The size of y's terms on column j: sum |y_i a_ij|, with ySize in place of |y| on a basic
    // column; and y's sum there, y . column j.
    void priceSum(std::size_t j, const std::vector<double>& y, const std::vector<double>& ySize, bool basic,
                  double& sum, double& size) const;
    std::vector<double> raySizes(const std::vector<double>& d, const std::vector<char>& basic) const;
    std::vector<double> rowSizes(const std::vector<double>& y) const;
    // Sets the prices whose sign no optimum or certificate can have to 0: an at-most row's
    // price is at most 0, an at-least row's at least 0 (in the minimising sign convention).
    void clampPrices(std::vector<double>& y) const;
    // Row r with sum (and size) against bound: whether it holds within the tolerance.
    bool holds(Sense sense, double sum, double bound, double size, double tolerance) const;

    int m_m1;
    int m_m2;
    int m_m3;
    const std::vector<std::size_t>& m_columnStart;
    const std::vector<int>& m_rowIndex;
    const std::vector<double>& m_value;
    const std::vector<double>& m_rhs;
    const std::vector<double>& m_cost;
    Scaling m_scaling;
};

} // namespace LPLib
