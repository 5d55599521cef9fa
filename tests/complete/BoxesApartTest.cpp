// Rectangles kept apart in the plane against enumeration: over random small packings, what
// propagation removes is in no placement (every placement's corners stay in their domains, and
// it fails only when there is none), with corners bound it fails exactly when two boxes overlap,
// and it is at least as strong as the four-way disjunction pair by pair; a table of cases worked
// by hand shows each rule (a pair apart on one axis only, compulsory parts, a window overloaded).
// One constraint run again and again over a search's narrowings and undoings (it passes over the
// pairs whose boxes did not move) keeps every placement and calls itself entailed only when
// every placement left keeps the boxes apart.

#include "complete/constraints/BoxesApart.hpp"
#include "complete/IntVar.hpp"
#include "complete/ReleaseGlobals.hpp"
#include "complete/Trail.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace GFCLib;

namespace {

// A box: its corner's x within xs, y within ys (values, holes allowed), w by h.
struct Box {
    std::set<int> xs;
    std::set<int> ys;
    int w;
    int h;
};

using Domains = std::vector<std::set<int>>; // x of each box, then y of each box

bool Overlap(int xa, int ya, const Box& a, int xb, int yb, const Box& b) {
    return xa + a.w > xb && xb + b.w > xa && ya + a.h > yb && yb + b.h > ya;
}

// The domains after Propagate, or nothing when it failed.
std::optional<Domains> Propagated(const std::vector<Box>& boxes) {
    ReleaseGlobals();
    std::vector<std::unique_ptr<IntVar>> owned;
    std::vector<IntVar*> xs, ys;
    std::vector<long long> ws, hs;
    const auto make = [&](const std::set<int>& values) {
        owned.push_back(std::make_unique<IntVar>());
        IntVar* v = owned.back().get();
        v->SetRange(*values.begin(), *values.rbegin());
        for (int k = *values.begin(); k <= *values.rbegin(); ++k)
            if (values.count(k) == 0) {
                EXPECT_TRUE(v->RemoveInt(k));
            }
        return v;
    };
    for (const Box& b : boxes) {
        xs.push_back(make(b.xs));
        ws.push_back(b.w);
        hs.push_back(b.h);
    }
    for (const Box& b : boxes)
        ys.push_back(make(b.ys));
    BoxesApart constraint(xs, ys, ws, hs);
    if (!constraint.Propagate()) return std::nullopt;
    Domains domains;
    for (const auto& v : owned) {
        std::set<int> values;
        for (int k = v->MinInt(); k <= v->MaxInt(); ++k)
            if (v->ContainsInt(k)) values.insert(k);
        domains.push_back(values);
    }
    return domains;
}

// Every placement's corners, by enumeration (x of each box, then y of each box), empty when
// there is none.
std::vector<std::vector<int>> Placements(const std::vector<Box>& boxes) {
    const std::size_t n = boxes.size();
    std::vector<std::vector<int>> all;
    std::vector<int> at(2 * n);
    const auto walk = [&](auto& self, std::size_t k) -> void {
        if (k == n) {
            all.push_back(at);
            return;
        }
        for (int x : boxes[k].xs)
            for (int y : boxes[k].ys) {
                bool clear = true;
                for (std::size_t j = 0; j < k && clear; ++j)
                    clear = !Overlap(x, y, boxes[k], at[j], at[n + j], boxes[j]);
                if (!clear) continue;
                at[k] = x;
                at[n + k] = y;
                self(self, k + 1);
            }
    };
    walk(walk, 0);
    return all;
}

std::string Describe(const std::vector<Box>& boxes) {
    std::string text;
    for (const Box& b : boxes) {
        text += "x{";
        for (int v : b.xs)
            text += std::to_string(v) + " ";
        text += "} y{";
        for (int v : b.ys)
            text += std::to_string(v) + " ";
        text += "} " + std::to_string(b.w) + "x" + std::to_string(b.h) + "; ";
    }
    return text;
}

std::set<int> Range(int lo, int hi) {
    std::set<int> values;
    for (int v = lo; v <= hi; ++v)
        values.insert(v);
    return values;
}

// What the four-way disjunction of one pair removes when it is the only one left possible
// on one axis: the values of a corner with no partner on that axis (the pair cannot be apart
// across), again until nothing changes. The least that propagation must remove.
std::optional<Domains> PairwiseOnly(const std::vector<Box>& boxes) {
    const std::size_t n = boxes.size();
    Domains d;
    for (const Box& b : boxes)
        d.push_back(b.xs);
    for (const Box& b : boxes)
        d.push_back(b.ys);
    const auto length = [&](std::size_t axis, std::size_t k) { return axis == 0 ? boxes[k].w : boxes[k].h; };
    const auto canApart = [&](std::size_t axis, std::size_t i, std::size_t j) {
        const std::set<int>& a = d[axis * n + i];
        const std::set<int>& b = d[axis * n + j];
        return *a.begin() + length(axis, i) <= *b.rbegin() || *b.begin() + length(axis, j) <= *a.rbegin();
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) {
                if (i == j) continue;
                if (!canApart(0, i, j) && !canApart(1, i, j)) return std::nullopt;
                for (std::size_t axis = 0; axis < 2; ++axis) {
                    if (canApart(1 - axis, i, j)) continue;
                    std::set<int>& mine = d[axis * n + i];
                    const std::set<int>& theirs = d[axis * n + j];
                    for (auto it = mine.begin(); it != mine.end();) {
                        bool partner = false;
                        for (int v : theirs)
                            partner = partner || *it + length(axis, i) <= v || v + length(axis, j) <= *it;
                        if (partner) {
                            ++it;
                        } else {
                            it = mine.erase(it);
                            changed = true;
                        }
                    }
                    if (mine.empty()) return std::nullopt;
                }
            }
    }
    return d;
}

} // namespace

TEST(BoxesApartTest, RandomPackingsAgainstEnumeration) {
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        std::mt19937 rng(seed);
        const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        // A tight container most of the time, so that the rules have something to do.
        const int width = pick(3, 6);
        const int height = pick(3, 6);
        std::vector<Box> boxes(static_cast<std::size_t>(pick(2, 4)));
        for (Box& b : boxes) {
            b.w = pick(1, 3);
            b.h = pick(1, 3);
            const int xlo = pick(0, 2);
            const int ylo = pick(0, 2);
            b.xs = Range(xlo, std::max(xlo, width - b.w));
            b.ys = Range(ylo, std::max(ylo, height - b.h));
            // A hole now and then.
            if (b.xs.size() > 2 && pick(0, 3) == 0) b.xs.erase(std::next(b.xs.begin()));
        }
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + Describe(boxes));
        const std::vector<std::vector<int>> placements = Placements(boxes);
        const std::optional<Domains> propagated = Propagated(boxes);
        if (!propagated) {
            EXPECT_TRUE(placements.empty()) << "failed with placements left";
            continue;
        }
        for (const std::vector<int>& at : placements)
            for (std::size_t v = 0; v < at.size(); ++v)
                EXPECT_EQ((*propagated)[v].count(at[v]), 1u) << "corner " << v << " lost " << at[v];
        // At least what the disjunctions pair by pair remove.
        const std::optional<Domains> pairwise = PairwiseOnly(boxes);
        ASSERT_TRUE(pairwise) << "the pairs fail, the constraint does not";
        for (std::size_t v = 0; v < pairwise->size(); ++v)
            for (int value : (*propagated)[v])
                EXPECT_EQ((*pairwise)[v].count(value), 1u) << "corner " << v << " kept " << value;
        // Bound corners: fails exactly when two boxes overlap.
        std::vector<Box> fixed = boxes;
        for (Box& b : fixed) {
            b.xs = {*b.xs.begin()};
            b.ys = {*b.ys.rbegin()};
        }
        EXPECT_EQ(Propagated(fixed).has_value(), !Placements(fixed).empty()) << "bound corners";
    }
}

TEST(BoxesApartTest, EachRuleOnACaseWorkedByHand) {
    struct Case {
        const char* name;
        std::vector<Box> boxes;
        std::optional<std::vector<std::pair<int, int>>> after; // bounds by corner; nothing: fails
    };
    const std::vector<Case> cases = {
        // Both at y 0, 2 high: they must be apart on x, and the 3-wide one at 0 pushes the other
        // to 3 or more.
        {"apart on one axis only",
         {{{0}, {0}, 3, 2}, {Range(0, 5), {0}, 2, 2}},
         std::vector<std::pair<int, int>>{{0, 0}, {3, 5}, {0, 0}, {0, 0}}},
        // Neither axis leaves room.
        {"apart in no way", {{{0}, {0}, 3, 3}, {Range(0, 2), Range(0, 2), 2, 2}}, std::nullopt},
        // Three 2x2 boxes at x 0..1, y 0..2 (4 high): any two can be apart on y, but all three
        // lie over x 1..2 wherever they go (compulsory parts), 6 high in 4.
        {"compulsory parts overloaded",
         {{Range(0, 1), Range(0, 2), 2, 2}, {Range(0, 1), Range(0, 2), 2, 2}, {Range(0, 1), Range(0, 2), 2, 2}},
         std::nullopt},
        // Two of them fill x 1..2 to the top: the third, 2 wide, cannot start at 0 or 1.
        {"compulsory parts push a box",
         {{Range(0, 1), Range(0, 2), 2, 2}, {Range(0, 1), Range(0, 2), 2, 2}, {Range(0, 4), Range(0, 2), 2, 2}},
         std::vector<std::pair<int, int>>{{0, 1}, {0, 1}, {2, 4}, {0, 2}, {0, 2}, {0, 2}}},
        // Three 2x2 boxes in a row 2 high over x 0..4: each pair fits, none has a compulsory
        // part, but 12 units of area cannot lie in 2 x 4.
        {"window overloaded",
         {{Range(0, 2), {0}, 2, 2}, {Range(0, 2), {0}, 2, 2}, {Range(0, 2), {0}, 2, 2}},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Domains> propagated = Propagated(c.boxes);
        if (!c.after) {
            EXPECT_FALSE(propagated);
            EXPECT_TRUE(Placements(c.boxes).empty());
            continue;
        }
        ASSERT_TRUE(propagated);
        for (std::size_t v = 0; v < c.after->size(); ++v) {
            EXPECT_EQ(*(*propagated)[v].begin(), (*c.after)[v].first) << "corner " << v;
            EXPECT_EQ(*(*propagated)[v].rbegin(), (*c.after)[v].second) << "corner " << v;
        }
    }
}

TEST(BoxesApartTest, AConstraintRunAgainAndAgainKeepsEveryPlacementAndIsEntailedOnlyWhenApart) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 rng(seed);
        const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        ReleaseGlobals();
        Trail trail;
        const auto n = static_cast<std::size_t>(pick(3, 4));
        std::vector<std::unique_ptr<IntVar>> owned;
        std::vector<IntVar*> xs, ys;
        std::vector<long long> ws, hs;
        for (std::size_t k = 0; k < 2 * n; ++k) {
            owned.push_back(std::make_unique<IntVar>());
            owned.back()->SetRange(0, 3);
            owned.back()->AttachTrail(&trail);
            (k < n ? xs : ys).push_back(owned.back().get());
        }
        for (std::size_t k = 0; k < n; ++k) {
            ws.push_back(pick(1, 3));
            hs.push_back(pick(1, 3));
        }
        BoxesApart constraint(xs, ys, ws, hs);
        const auto boxes = [&] {
            std::vector<Box> now;
            const auto values = [](const IntVar* v) {
                std::set<int> kept;
                for (int k = v->MinInt(); k <= v->MaxInt(); ++k)
                    if (v->Allows(k)) kept.insert(k);
                return kept;
            };
            for (std::size_t k = 0; k < n; ++k)
                now.push_back({values(xs[k]), values(ys[k]), static_cast<int>(ws[k]), static_cast<int>(hs[k])});
            return now;
        };
        SCOPED_TRACE("seed " + std::to_string(seed));
        for (int step = 0; step < 30; ++step) {
            if (trail.Depth() > 0 && pick(0, 3) == 0) {
                trail.PopLevel();
                continue;
            }
            trail.PushLevel();
            IntVar* v = owned[static_cast<std::size_t>(pick(0, static_cast<int>(2 * n) - 1))].get();
            const int lo = v->MinInt() + pick(0, 1);
            const int hi = v->MaxInt() - pick(0, 1);
            if (!v->KeepRange(lo, std::max(lo, hi))) {
                trail.PopLevel();
                continue;
            }
            const std::vector<Box> before = boxes();
            const std::vector<std::vector<int>> placements = Placements(before);
            if (!constraint.Propagate()) {
                EXPECT_TRUE(placements.empty()) << "failed with placements left: " << Describe(before);
                trail.PopLevel();
                continue;
            }
            for (const std::vector<int>& at : placements)
                for (std::size_t k = 0; k < at.size(); ++k)
                    EXPECT_TRUE(owned[k]->Allows(at[k])) << "corner " << k << " lost " << at[k] << ": " << Describe(before);
            if (constraint.IsEntailed()) {
                // Bounds only: holes only leave fewer placements.
                std::vector<Box> hull = boxes();
                for (Box& b : hull) {
                    b.xs = Range(*b.xs.begin(), *b.xs.rbegin());
                    b.ys = Range(*b.ys.begin(), *b.ys.rbegin());
                }
                std::size_t every = 1;
                for (const Box& b : hull)
                    every *= b.xs.size() * b.ys.size();
                EXPECT_EQ(Placements(hull).size(), every) << "entailed: " << Describe(hull);
            }
        }
        while (trail.Depth() > 0)
            trail.PopLevel();
        EXPECT_FALSE(constraint.IsEntailed());
    }
}
