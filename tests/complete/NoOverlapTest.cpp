// Two operations kept apart, x + dx <= y or y + dy <= x, against enumeration: propagation leaves
// each side exactly the values that some value of the other side leaves room for (recomputed
// here pair by pair until nothing changes), over domains with holes and gaps of any sign, and
// fails exactly when a side has none left; what the constraint says of its truth holds for
// every pair of values left.

#include "complete/constraints/NoOverlap.hpp"
#include "complete/IntVar.hpp"
#include "complete/ReleaseGlobals.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace GFCLib;

namespace {

using Values = std::set<int>;

bool Apart(int x, int y, int dx, int dy) {
    return x + dx <= y || y + dy <= x;
}

// Each side's values with a partner on the other side, again until neither changes; nothing
// when a side empties.
std::optional<std::pair<Values, Values>> Supported(Values xs, Values ys, int dx, int dy) {
    for (bool changed = true; changed;) {
        changed = false;
        for (auto it = xs.begin(); it != xs.end();) {
            bool partner = false;
            for (int y : ys)
                partner = partner || Apart(*it, y, dx, dy);
            if (partner) {
                ++it;
            } else {
                it = xs.erase(it);
                changed = true;
            }
        }
        for (auto it = ys.begin(); it != ys.end();) {
            bool partner = false;
            for (int x : xs)
                partner = partner || Apart(x, *it, dx, dy);
            if (partner) {
                ++it;
            } else {
                it = ys.erase(it);
                changed = true;
            }
        }
    }
    if (xs.empty() || ys.empty()) return std::nullopt;
    return std::pair{xs, ys};
}

// A variable over lo .. hi holding exactly `values`.
std::unique_ptr<IntVar> Over(int lo, int hi, const Values& values) {
    auto v = std::make_unique<IntVar>();
    v->SetRange(lo, hi);
    for (int k = lo; k <= hi; ++k)
        if (values.count(k) == 0) (void)v->RemoveInt(k);
    return v;
}

Values ValuesOf(const IntVar& v) {
    Values out;
    for (long long k = v.MinInt(); k <= v.MaxInt(); ++k)
        if (v.ContainsInt(k)) out.insert(static_cast<int>(k));
    return out;
}

} // namespace

TEST(NoOverlap, EachSideKeepsExactlyTheValuesThatLeaveThePartnerRoom) {
    for (unsigned seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ReleaseGlobals();
        std::mt19937 rng(seed);
        const auto pick = [&](int lo, int hi) {
            return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1));
        };
        const auto domain = [&](int lo, int hi) {
            Values v;
            for (int k = lo; k <= hi; ++k)
                if (rng() % 3 != 0) v.insert(k);
            if (v.empty()) v.insert(pick(lo, hi));
            return v;
        };
        const int xLo = pick(0, 4), yLo = pick(0, 4);
        const int xHi = xLo + pick(0, 7), yHi = yLo + pick(0, 7);
        const Values xs = domain(xLo, xHi), ys = domain(yLo, yHi);
        const int dx = pick(-2, 6), dy = pick(-2, 6);
        auto x = Over(xLo, xHi, xs);
        auto y = Over(yLo, yHi, ys);
        NoOverlap apart(x.get(), y.get(), dx, dy);
        const std::optional<std::pair<Values, Values>> expected = Supported(xs, ys, dx, dy);
        const bool holds = apart.Propagate();
        ASSERT_EQ(holds, expected.has_value()) << "dx " << dx << " dy " << dy;
        if (!holds) continue;
        EXPECT_EQ(ValuesOf(*x), expected->first) << "dx " << dx << " dy " << dy;
        EXPECT_EQ(ValuesOf(*y), expected->second) << "dx " << dx << " dy " << dy;
        // What it says of its truth holds for every pair left.
        bool all = true, none = true;
        for (int a : expected->first)
            for (int b : expected->second) {
                all = all && Apart(a, b, dx, dy);
                none = none && !Apart(a, b, dx, dy);
            }
        const Truth truth = apart.Entailment();
        if (truth == Truth::True) {
            EXPECT_TRUE(all);
        }
        if (truth == Truth::False) {
            EXPECT_TRUE(none);
        }
    }
}

TEST(NoOverlap, ABoundSideTakesOneStretchOutOfTheOther) {
    // y = 5 and x lasting 3, y lasting 2: x cannot start in 3 .. 6, which leaves a hole.
    ReleaseGlobals();
    IntVar x;
    x.SetRange(0, 10);
    IntVar y;
    y.SetRange(5, 5);
    NoOverlap apart(&x, &y, 3, 2);
    ASSERT_TRUE(apart.Propagate());
    EXPECT_EQ(ValuesOf(x), (Values{0, 1, 2, 7, 8, 9, 10}));
}
