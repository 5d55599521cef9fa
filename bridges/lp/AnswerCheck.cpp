#include "bridges/lp/AnswerCheck.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace LPLib {

namespace {

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

// Rounding noise of a computed vector, as a share of its largest entry: a millionth, within
// the tolerance's billionth of a sum's size, leaves 1e-15 of the largest entry, some ten times
// the precision of a double. More would let a large price elsewhere hide a reduced cost that
// matters.
constexpr double kNoiseShare = 1e-6;

// |v_k| plus the noise: the share of the largest |v_k| / factor(k), brought back by factor(k).
template <typename Factor> std::vector<double> sizes(const std::vector<double>& v, Factor factor) {
    double largest = 0.0;
    for (std::size_t k = 0; k < v.size(); ++k)
        largest = std::max(largest, std::fabs(v[k]) / factor(static_cast<int>(k)));
    std::vector<double> size(v.size());
    for (std::size_t k = 0; k < v.size(); ++k)
        size[k] = std::fabs(v[k]) + kNoiseShare * largest * factor(static_cast<int>(k));
    return size;
}

} // namespace

std::vector<double> AnswerCheck::raySizes(const std::vector<double>& d, const std::vector<char>& basic) const {
    std::vector<double> size = sizes(d, [this](int j) { return m_scaling.column(j); });
    for (std::size_t j = 0; j < size.size(); ++j)
        if (j >= basic.size() || basic[j] == 0) size[j] = std::fabs(d[j]);
    return size;
}

// A price of a scaled row is the given row's price over the row factor (and times the cost
// factor, the same for all).
std::vector<double> AnswerCheck::rowSizes(const std::vector<double>& y) const {
    return sizes(y, [this](int i) { return m_scaling.row(i); });
}

AnswerCheck::Sense AnswerCheck::senseOf(std::size_t row) const {
    if (row < static_cast<std::size_t>(m_m1)) return Sense::AtMost;
    if (row < static_cast<std::size_t>(m_m1 + m_m2)) return Sense::AtLeast;
    return Sense::Equal;
}

void AnswerCheck::activity(const std::vector<double>& v, const std::vector<double>& vSize, std::vector<double>& sum,
                           std::vector<double>& size) const {
    sum.assign(static_cast<std::size_t>(rowCount()), 0.0);
    size.assign(sum.size(), 0.0);
    for (std::size_t j = 0; j + 1 < m_columnStart.size(); ++j) {
        if (vSize[j] == 0.0) continue;
        for (std::size_t k = m_columnStart[j]; k < m_columnStart[j + 1]; ++k) {
            const auto i = static_cast<std::size_t>(m_rowIndex[k]);
            sum[i] += m_value[k] * v[j];
            size[i] += std::fabs(m_value[k]) * vSize[j];
        }
    }
}

void AnswerCheck::clampPrices(std::vector<double>& y) const {
    y.resize(static_cast<std::size_t>(rowCount()), 0.0);
    for (std::size_t i = 0; i < y.size(); ++i) {
        const Sense sense = senseOf(i);
        if ((sense == Sense::AtMost && y[i] > 0.0) || (sense == Sense::AtLeast && y[i] < 0.0)) y[i] = 0.0;
    }
}

bool AnswerCheck::holds(Sense sense, double sum, double bound, double size, double tolerance) const {
    const double slack = tolerance * (size + std::fabs(bound));
    const double gap = sum - bound;
    switch (sense) {
    case Sense::AtMost:
        return gap <= slack;
    case Sense::AtLeast:
        return gap >= -slack;
    case Sense::Equal:
        break;
    }
    return std::fabs(gap) <= slack;
}

std::string AnswerCheck::feasible(const std::vector<double>& x) const {
    for (std::size_t j = 0; j < x.size(); ++j)
        if (!(x[j] >= 0.0)) return "variable " + std::to_string(j) + " is " + number(x[j]);
    std::vector<double> sum, size, xSize(x.size());
    for (std::size_t j = 0; j < x.size(); ++j)
        xSize[j] = std::fabs(x[j]);
    activity(x, xSize, sum, size);
    // As the solution check of every road: 1 counts in a row's size, so that a value the
    // rounding left at 1e-10 where 0 is meant passes a row of 1e10 times it against 0.
    for (std::size_t i = 0; i < sum.size(); ++i)
        if (!holds(senseOf(i), sum[i], m_rhs[i], size[i] + 1.0, kPointTolerance))
            return "row " + std::to_string(i) + " is " + number(sum[i]) + " against " + number(m_rhs[i]);
    return {};
}

// For x >= 0 meeting the rows and y of the right signs: cost . x = (cost - y A) . x + y (A x) >=
// y (A x) >= y . rhs, each reduced cost being >= 0; a dual value equal to cost . x proves it least.
void AnswerCheck::priceSum(std::size_t j, const std::vector<double>& y, const std::vector<double>& ySize, bool basic,
                           double& sum, double& size) const {
    sum = 0.0;
    size = 0.0;
    for (std::size_t k = m_columnStart[j]; k < m_columnStart[j + 1]; ++k) {
        const auto i = static_cast<std::size_t>(m_rowIndex[k]);
        sum += y[i] * m_value[k];
        size += (basic ? ySize[i] : std::fabs(y[i])) * std::fabs(m_value[k]);
    }
}

std::string AnswerCheck::optimal(const std::vector<double>& x, std::vector<double> y,
                                 const std::vector<char>& basic) const {
    if (std::string why = feasible(x); !why.empty()) return why;
    clampPrices(y);
    const std::vector<double> ySize = rowSizes(y);
    double primal = 0.0, primalSize = 0.0;
    for (std::size_t j = 0; j + 1 < m_columnStart.size(); ++j) {
        double priced = 0.0, size = 0.0;
        priceSum(j, y, ySize, j < basic.size() && basic[j] != 0, priced, size);
        const double reduced = m_cost[j] - priced;
        size += std::fabs(m_cost[j]);
        if (reduced < -kTolerance * size)
            return "variable " + std::to_string(j) + " has reduced cost " + number(reduced);
        primal += m_cost[j] * x[j];
        primalSize += std::fabs(m_cost[j] * x[j]);
    }
    double dual = 0.0, dualSize = 0.0;
    for (std::size_t i = 0; i < y.size(); ++i) {
        dual += y[i] * m_rhs[i];
        dualSize += std::fabs(y[i] * m_rhs[i]);
    }
    // 1 counts in the size, as in a point's rows: an optimum of -5e-12 reached as 0 is an
    // answer every road would print alike.
    if (std::fabs(primal - dual) > kTolerance * (1.0 + primalSize + dualSize))
        return "objective " + number(primal) + " against the dual bound " + number(dual);
    return {};
}

std::string AnswerCheck::unbounded(const std::vector<double>& x, std::vector<double> d,
                                   const std::vector<char>& basic) const {
    if (std::string why = feasible(x); !why.empty()) return why;
    for (double& v : d)
        v = std::max(v, 0.0);
    const std::vector<double> dSize = raySizes(d, basic);
    std::vector<double> sum, size;
    activity(d, dSize, sum, size);
    for (std::size_t i = 0; i < sum.size(); ++i)
        if (!holds(senseOf(i), sum[i], 0.0, size[i], kTolerance))
            return "the ray leaves row " + std::to_string(i) + " (" + number(sum[i]) + ")";
    double fall = 0.0, fallSize = 0.0;
    for (std::size_t j = 0; j < d.size(); ++j) {
        fall += m_cost[j] * d[j];
        fallSize += std::fabs(m_cost[j] * d[j]);
    }
    if (!(fall < -kTolerance * fallSize) || fall == 0.0)
        return "the ray changes the objective by " + number(fall);
    return {};
}

// For x >= 0 meeting the rows: y (A x) >= y . rhs > 0 by the signs of y, while y A <= 0 gives
// y (A x) <= 0.
std::string AnswerCheck::infeasible(std::vector<double> y, const std::vector<char>& basic) const {
    clampPrices(y);
    const std::vector<double> ySize = rowSizes(y);
    for (std::size_t j = 0; j + 1 < m_columnStart.size(); ++j) {
        double sum = 0.0, size = 0.0;
        priceSum(j, y, ySize, j < basic.size() && basic[j] != 0, sum, size);
        if (sum > kTolerance * size)
            return "the combination of rows is " + number(sum) + " on variable " + std::to_string(j);
    }
    double bound = 0.0, size = 0.0;
    for (std::size_t i = 0; i < y.size(); ++i) {
        bound += y[i] * m_rhs[i];
        size += std::fabs(y[i] * m_rhs[i]);
    }
    // Beside columns held to 0 so closely, any right-hand side above the rounding of its own
    // sum proves the rows apart: x1 >= 1 against x1 <= 1 - 3e-6 x0 with x0 >= 1e-9 misses by
    // 3e-15.
    if (!(bound > kRoundingShare * size) || bound == 0.0)
        return "the combination of rows has right-hand side " + number(bound);
    return {};
}

} // namespace LPLib
