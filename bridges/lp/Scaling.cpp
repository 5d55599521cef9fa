#include "bridges/lp/Scaling.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace LPLib {

namespace {

// Entries within [1/kWellScaled, kWellScaled] need no scaling.
constexpr double kWellScaled = 128.0;
constexpr int kMostPasses = 20;
// A pass that narrows the spread by less than this share ends the passes.
constexpr double kLeastGain = 0.9;
// Factors stay within 2^-kMostExponent .. 2^kMostExponent.
constexpr int kMostExponent = 400;

// The power of two nearest to v (v > 0), on a logarithmic scale.
double nearestPowerOfTwo(double v) {
    const int e = static_cast<int>(std::lround(std::log2(v)));
    return std::ldexp(1.0, std::clamp(e, -kMostExponent, kMostExponent));
}

// The power of two p with largest * p in [0.5, 1); 1 when largest is 0.
double unitFactor(double largest) {
    if (!(largest > 0.0)) return 1.0;
    int e = 0;
    std::frexp(largest, &e);
    return std::ldexp(1.0, std::clamp(-e, -kMostExponent, kMostExponent));
}

struct Spread {
    double least = std::numeric_limits<double>::infinity();
    double most = 0.0;
    void add(double magnitude) {
        least = std::min(least, magnitude);
        most = std::max(most, magnitude);
    }
    bool empty() const { return most == 0.0; }
    // 1 / geometric mean of the extremes.
    double centre() const { return empty() ? 1.0 : 1.0 / std::sqrt(least * most); }
    double ratio() const { return empty() ? 1.0 : most / least; }
};

} // namespace

Scaling Scaling::choose(int m, const std::vector<std::size_t>& columnStart, const std::vector<int>& rowIndex,
                        const std::vector<double>& value, const std::vector<double>& cost) {
    Scaling s;
    const std::size_t n = columnStart.empty() ? 0 : columnStart.size() - 1;
    const auto rows = static_cast<std::size_t>(m);
    Spread whole;
    for (double a : value)
        if (a != 0.0) whole.add(std::fabs(a));
    if (!whole.empty() && (whole.most > kWellScaled || whole.least < 1.0 / kWellScaled)) {
        std::vector<double> r(rows, 1.0), c(n, 1.0);
        double ratio = whole.ratio();
        for (int pass = 0; pass < kMostPasses; ++pass) {
            std::vector<Spread> rowSpread(rows);
            for (std::size_t j = 0; j < n; ++j)
                for (std::size_t k = columnStart[j]; k < columnStart[j + 1]; ++k)
                    if (value[k] != 0.0) rowSpread[static_cast<std::size_t>(rowIndex[k])].add(std::fabs(value[k]) * c[j]);
            for (std::size_t i = 0; i < rows; ++i)
                r[i] = rowSpread[i].centre();
            Spread after;
            for (std::size_t j = 0; j < n; ++j) {
                Spread column;
                for (std::size_t k = columnStart[j]; k < columnStart[j + 1]; ++k)
                    if (value[k] != 0.0) column.add(std::fabs(value[k]) * r[static_cast<std::size_t>(rowIndex[k])]);
                c[j] = column.centre();
                if (!column.empty()) {
                    after.add(column.least * c[j]);
                    after.add(column.most * c[j]);
                }
            }
            const double now = after.ratio();
            if (now > kLeastGain * ratio) break;
            ratio = now;
        }
        for (double& f : r)
            f = nearestPowerOfTwo(f);
        // Each column's largest entry to [0.5, 1), so that the pivot tolerances mean the same
        // in every column.
        for (std::size_t j = 0; j < n; ++j) {
            double largest = 0.0;
            for (std::size_t k = columnStart[j]; k < columnStart[j + 1]; ++k)
                largest = std::max(largest, std::fabs(value[k]) * r[static_cast<std::size_t>(rowIndex[k])]);
            c[j] = unitFactor(largest);
        }
        s.m_row = std::move(r);
        s.m_column = std::move(c);
    }
    double largestCost = 0.0;
    for (std::size_t j = 0; j < n && j < cost.size(); ++j)
        largestCost = std::max(largestCost, std::fabs(cost[j]) * s.column(static_cast<int>(j)));
    s.m_cost = unitFactor(largestCost);
    return s;
}

} // namespace LPLib
