// Scaling factors: powers of two (so scaling adds no rounding), each column's largest entry
// brought to [0.5, 1), the spread of a wide matrix narrowed, a well-scaled matrix left alone.

#include "bridges/lp/Scaling.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using LPLib::Scaling;

namespace {

// Converts a dense matrix, indexed dense[row][column], into column-compressed form. The entries of
// column j are row[start[j]] to row[start[j+1]-1], with the matching value at each position, and
// zeros are skipped. start begins at 0 and gains one entry per column. The column count comes from
// dense[0], so at least one row is required.
struct Columns {
    std::vector<std::size_t> start{0};
    std::vector<int> row;
    std::vector<double> value;
    explicit Columns(const std::vector<std::vector<double>>& dense) { // dense[row][column]
        for (std::size_t j = 0; j < dense[0].size(); ++j) {
            for (std::size_t i = 0; i < dense.size(); ++i)
                if (dense[i][j] != 0.0) {
                    row.push_back(static_cast<int>(i));
                    value.push_back(dense[i][j]);
                }
            start.push_back(row.size());
        }
    }
};

// frexp gives a mantissa in [0.5, 1), and it is exactly 0.5 only for a positive power of two. For
// example, 8 gives 0.5 and 3 gives 0.75; zero and negatives are rejected.
bool powerOfTwo(double f) {
    int e = 0;
    return f > 0.0 && std::frexp(f, &e) == 0.5;
}

// The largest over the smallest magnitude of the non-zeros, scaled by s.
double spread(const Columns& c, const Scaling& s) {
    // least starts at infinity so that the first non-zero sets it. A matrix with no non-zeros
    // would give 0 / infinity = 0.
    double least = INFINITY, most = 0.0;
    for (std::size_t j = 0; j + 1 < c.start.size(); ++j)
        for (std::size_t k = c.start[j]; k < c.start[j + 1]; ++k) {
            const double a = std::fabs(c.value[k]) * s.row(c.row[k]) * s.column(static_cast<int>(j));
            least = std::min(least, a);
            most = std::max(most, a);
        }
    return most / least;
}

TEST(Scaling, WideMatrixGetsPowersOfTwoThatNarrowItsSpread) {
    // The big-M shapes of the programmes.
    const Columns c({{-2147483647, 0, 2147483647, 0.5},
                     {0, -2, 0.5, 2.5},
                     {0, 0, 1, 0},
                     {46341, 0, 0, 1e9},
                     {0.001, 3, 65536, 0}});
    const std::vector<double> cost = {2, 10, 100, 0.001};
    // choose takes the row count, the column structure and the costs, and returns the row, column
    // and cost factors.
    const Scaling s = Scaling::choose(5, c.start, c.row, c.value, cost);
    EXPECT_FALSE(s.isIdentity());
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(powerOfTwo(s.row(i))) << "row " << i << ": " << s.row(i);
    double largestCost = 0.0;
    for (int j = 0; j < 4; ++j) {
        EXPECT_TRUE(powerOfTwo(s.column(j))) << "column " << j << ": " << s.column(j);
        double largest = 0.0;
        for (std::size_t k = c.start[static_cast<std::size_t>(j)]; k < c.start[static_cast<std::size_t>(j) + 1]; ++k)
            largest = std::max(largest, std::fabs(c.value[k]) * s.row(c.row[k]) * s.column(j));
        EXPECT_GE(largest, 0.5) << "column " << j;
        EXPECT_LT(largest, 1.0) << "column " << j;
        // The cost factor applies on top of each column's factor, so the largest cost is judged
        // after both scalings.
        largestCost = std::max(largestCost, std::fabs(cost[static_cast<std::size_t>(j)]) * s.column(j) * s.cost());
    }
    EXPECT_TRUE(powerOfTwo(s.cost()));
    EXPECT_GE(largestCost, 0.5);
    EXPECT_LT(largestCost, 1.0);
    // The scaled spread must be at least a thousandfold narrower than under a default-constructed
    // Scaling.
    EXPECT_LT(spread(c, s), spread(c, Scaling()) / 1000);
}

TEST(Scaling, WellScaledMatrixKeepsItsRowsAndColumns) {
    const Columns c({{1, 99, 0}, {40, 0, 1}, {0, 2, 128}});
    const Scaling s = Scaling::choose(3, c.start, c.row, c.value, {5, 1, 99});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.row(i), 1.0);
        EXPECT_EQ(s.column(i), 1.0);
    }
    // The largest cost is 99, and 99 / 128 ≈ 0.77 lies in [0.5, 1), so 1/128 is the power of two
    // that brings it there.
    EXPECT_EQ(s.cost(), 1.0 / 128); // only the costs, to [0.5, 1)
}

} // namespace
