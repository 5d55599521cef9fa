// The answer check on hand-made answers: right ones pass, and each way of being wrong (a point
// off a row, a price that leaves an improving column, a ray that leaves a row or does not
// improve, a combination of rows that some point meets) is caught and named.

#include "bridges/lp/AnswerCheck.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using LPLib::AnswerCheck;

namespace {

// A programme in the check's form (minimise cost . x, at-most rows, at-least rows, equality
// rows), built from dense rows.
struct CheckProgramme {
    int m1, m2, m3;
    std::vector<std::size_t> columnStart;
    std::vector<int> rowIndex;
    std::vector<double> value;
    std::vector<double> rhs;
    std::vector<double> cost;

    CheckProgramme(int atMost, int atLeast, int equal, const std::vector<std::vector<double>>& rows,
              std::vector<double> rightHandSides, std::vector<double> costs)
        : m1(atMost), m2(atLeast), m3(equal), rhs(std::move(rightHandSides)), cost(std::move(costs)) {
        columnStart.push_back(0);
        for (std::size_t j = 0; j < cost.size(); ++j) {
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (rows[i][j] != 0.0) {
                    rowIndex.push_back(static_cast<int>(i));
                    value.push_back(rows[i][j]);
                }
            columnStart.push_back(rowIndex.size());
        }
    }
    AnswerCheck check() const { return AnswerCheck(m1, m2, m3, columnStart, rowIndex, value, rhs, cost); }
};

struct AnswerCase {
    const char* name;
    std::string answer;   // the check's text
    const char* expected; // empty: holds; else the start of the text
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

// maximise x0 + x1 (cost -1, -1) with x0 + 2 x1 <= 4 and x0 <= 3: optimum 3.5 at (3, 0.5),
// prices -0.5 and -0.5.
const CheckProgramme kBox(2, 0, 0, {{1, 2}, {1, 0}}, {4, 3}, {-1, -1});
// maximise x0 (cost -1) with x0 - x1 <= 1: unbounded along (1, 1).
const CheckProgramme kOpen(1, 0, 0, {{1, -1}}, {1}, {-1, 0});
// x0 <= 1 and x0 >= 2: no point.
const CheckProgramme kApart(1, 1, 0, {{1}, {1}}, {1, 2}, {0});
// The big-M shape: 1e9 x1 + 3 x0 >= 1, x1 <= 10; maximise -x0 + 2.5 x1. Optimum 25 at (0, 10).
const CheckProgramme kBigM(1, 1, 0, {{0, 1}, {3, 1e9}}, {10, 1}, {1, -2.5});

const std::vector<char> kNoBasis;

const AnswerCase kAnswerCases[] = {
    {"OptimumWithItsPrices", kBox.check().optimal({3, 0.5}, {-0.5, -0.5}, {1, 1}), ""},
    {"PointOffARow", kBox.check().optimal({3, 1}, {-0.5, -0.5}, {1, 1}), "row 0 is 5"},
    {"NegativeValue", kBox.check().feasible({-1, 0}), "variable 0 is -1"},
    {"PricesLeaveAnImprovingColumn", kBox.check().optimal({3, 0}, {0, -1}, {1, 0}), "variable 1 has reduced cost -1"},
    {"PriceOfTheWrongSignCountsAsZero", kBox.check().optimal({3, 0.5}, {-0.5, 0.5}, {1, 1}),
     "variable 0 has reduced cost -0.5"},
    {"PointBelowItsPricesBound", kBox.check().optimal({0, 0}, {-0.5, -0.5}, {0, 0}),
     "objective 0 against the dual bound -3.5"},
    {"BigMOptimum", kBigM.check().optimal({0, 10}, {-2.5, 0}, {0, 1}), ""},
    {"BigMClaimedUnbounded", kBigM.check().unbounded({0, 10}, {0, 1}, {0, 1}), "the ray leaves row 0"},
    {"Ray", kOpen.check().unbounded({0, 0}, {1, 1}, {0, 1}), ""},
    {"RayThatLeavesARow", kOpen.check().unbounded({0, 0}, {1, 0}, kNoBasis), "the ray leaves row 0"},
    {"RayThatDoesNotImprove", kOpen.check().unbounded({0, 0}, {0, 1}, kNoBasis), "the ray changes the objective by 0"},
    {"RayFromAPointOffARow", kOpen.check().unbounded({2, 0}, {1, 1}, kNoBasis), "row 0 is 2"},
    {"Certificate", kApart.check().infeasible({-1, 1}, kNoBasis), ""},
    {"CertificateThatLeavesAColumn", kApart.check().infeasible({-1, 2}, kNoBasis),
     "the combination of rows is 1 on variable 0"},
    {"CertificateThatSomePointMeets", kBox.check().infeasible({-1, 0}, kNoBasis),
     "the combination of rows has right-hand side -4"},
};

class AnswerCheckCases : public testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerCheckCases, HoldsOrSaysWhy) {
    const AnswerCase& c = GetParam();
    if (*c.expected == '\0')
        EXPECT_EQ(c.answer, "");
    else
        EXPECT_EQ(c.answer.rfind(c.expected, 0), 0U) << c.answer;
}

INSTANTIATE_TEST_SUITE_P(Table, AnswerCheckCases, testing::ValuesIn(kAnswerCases),
                         [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

} // namespace
