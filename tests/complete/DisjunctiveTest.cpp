// The unary-resource constraint's propagation against enumeration: what it removes is in no
// schedule (no two operations overlapping), what overload checking and edge finding must remove
// is gone (a table of cases worked by hand, and random windows against the rules applied subset
// by subset), and fixed starts fail exactly when two operations overlap. One constraint run again
// and again over a search's narrowings and undoings (it keeps its tasks' orders from run to run)
// narrows exactly as a new one does, and it and the pairs kept apart call themselves entailed
// only when every placement left is a schedule.

#include "complete/constraints/Disjunctive.hpp"
#include "complete/IntVar.hpp"
#include "complete/ReleaseGlobals.hpp"
#include "complete/Trail.hpp"
#include "complete/constraints/ApartPairs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace GFCLib;

namespace {

// An operation: its start within lo .. hi, lasting d.
struct Operation {
    int lo;
    int hi;
    int d;
};

// The starts' bounds, by operation.
using Bounds = std::vector<std::pair<long long, long long>>;

// The starts' bounds after Propagate, or nothing when it failed.
std::optional<Bounds> Propagated(const std::vector<Operation>& ops) {
    ReleaseGlobals();
    std::vector<std::unique_ptr<IntVar>> owned;
    std::vector<IntVar*> starts;
    std::vector<long long> durations;
    for (const Operation& op : ops) {
        owned.push_back(std::make_unique<IntVar>());
        owned.back()->SetRange(op.lo, op.hi);
        starts.push_back(owned.back().get());
        durations.push_back(op.d);
    }
    Disjunctive resource(starts, durations);
    if (!resource.Propagate()) return std::nullopt;
    Bounds bounds;
    for (const IntVar* s : starts)
        bounds.emplace_back(s->MinInt(), s->MaxInt());
    return bounds;
}

// Every schedule's starts, by enumeration: the least and greatest start of each operation over
// all of them, or nothing when there is none.
std::optional<Bounds> OracleHull(const std::vector<Operation>& ops) {
    std::optional<Bounds> hull;
    std::vector<int> s(ops.size());
    const auto walk = [&](auto& self, std::size_t k) -> void {
        if (k == ops.size()) {
            for (std::size_t a = 0; a < ops.size(); ++a)
                for (std::size_t b = a + 1; b < ops.size(); ++b)
                    if (s[a] + ops[a].d > s[b] && s[b] + ops[b].d > s[a]) return;
            if (!hull) hull = Bounds(ops.size(), {1LL << 40, -(1LL << 40)});
            for (std::size_t i = 0; i < ops.size(); ++i) {
                (*hull)[i].first = std::min<long long>((*hull)[i].first, s[i]);
                (*hull)[i].second = std::max<long long>((*hull)[i].second, s[i]);
            }
            return;
        }
        for (s[k] = ops[k].lo; s[k] <= ops[k].hi; ++s[k])
            self(self, k + 1);
    };
    walk(walk, 0);
    return hull;
}

// Overload checking and edge finding as their rules read, over every subset of operations and
// repeated until nothing changes (windows as earliest start and latest completion): the least
// that the constraint must remove.
std::optional<Bounds> RulesBySubsets(const std::vector<Operation>& ops) {
    const std::size_t n = ops.size();
    std::vector<long long> est(n), lct(n), p(n);
    for (std::size_t i = 0; i < n; ++i) {
        est[i] = ops[i].lo;
        lct[i] = ops[i].hi + ops[i].d;
        p[i] = ops[i].d;
    }
    const unsigned all = 1u << n;
    const auto in = [](unsigned set, std::size_t i) { return (set >> i) & 1u; };
    // The earliest completion of a set: the best of its subsets' earliest start plus durations;
    // the latest start the other way round.
    const auto completion = [&](unsigned set) {
        long long best = -(1LL << 40);
        for (unsigned sub = set; sub != 0; sub = (sub - 1) & set) {
            long long lo = 1LL << 40, sum = 0;
            for (std::size_t i = 0; i < n; ++i)
                if (in(sub, i)) lo = std::min(lo, est[i]), sum += p[i];
            best = std::max(best, lo + sum);
        }
        return best;
    };
    const auto start = [&](unsigned set) {
        long long best = 1LL << 40;
        for (unsigned sub = set; sub != 0; sub = (sub - 1) & set) {
            long long hi = -(1LL << 40), sum = 0;
            for (std::size_t i = 0; i < n; ++i)
                if (in(sub, i)) hi = std::max(hi, lct[i]), sum += p[i];
            best = std::min(best, hi - sum);
        }
        return best;
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (unsigned set = 1; set < all; ++set) {
            long long lo = 1LL << 40, hi = -(1LL << 40), sum = 0;
            for (std::size_t i = 0; i < n; ++i)
                if (in(set, i)) lo = std::min(lo, est[i]), hi = std::max(hi, lct[i]), sum += p[i];
            if (lo + sum > hi) return std::nullopt;
            for (std::size_t i = 0; i < n; ++i) {
                if (in(set, i)) continue;
                // i cannot complete within the set's window, so it is after all of it.
                if (std::min(lo, est[i]) + sum + p[i] > hi && completion(set) > est[i]) {
                    est[i] = completion(set);
                    changed = true;
                }
                // i cannot start within the set's window, so it is before all of it.
                if (std::max(hi, lct[i]) - sum - p[i] < lo && start(set) < lct[i]) {
                    lct[i] = start(set);
                    changed = true;
                }
                if (est[i] + p[i] > lct[i]) return std::nullopt;
            }
        }
    }
    Bounds bounds;
    for (std::size_t i = 0; i < n; ++i)
        bounds.emplace_back(est[i], lct[i] - p[i]);
    return bounds;
}

std::string Describe(const std::vector<Operation>& ops) {
    std::string text;
    for (const Operation& op : ops)
        text += "[" + std::to_string(op.lo) + "," + std::to_string(op.hi) + "]:" + std::to_string(op.d) + " ";
    return text;
}

// Propagation keeps every schedule: a failure only when there is none, and bounds around the
// starts of all of them.
void ExpectSound(const std::vector<Operation>& ops, const std::optional<Bounds>& propagated) {
    const std::optional<Bounds> hull = OracleHull(ops);
    if (!propagated) {
        EXPECT_FALSE(hull) << "failed with schedules left: " << Describe(ops);
        return;
    }
    if (!hull) return; // propagation need not see every dead end
    for (std::size_t i = 0; i < ops.size(); ++i) {
        EXPECT_LE((*propagated)[i].first, (*hull)[i].first) << "operation " << i << ": " << Describe(ops);
        EXPECT_GE((*propagated)[i].second, (*hull)[i].second) << "operation " << i << ": " << Describe(ops);
    }
}

struct PropagationCase {
    const char* name;
    std::vector<Operation> ops;
    std::optional<Bounds> after; // nothing: propagation fails
};

} // namespace

// Cases where the pairwise disjunctions see nothing (each pair alone fits either way round).
TEST(DisjunctiveTest, OverloadAndEdgeFindingNarrowOrFail) {
    const std::vector<PropagationCase> cases = {
        // Three operations of 2 within 0 .. 5: 6 units of work in 5.
        {"overload", {{0, 3, 2}, {0, 3, 2}, {0, 3, 2}}, std::nullopt},
        // Four of 1, 1, 2, 3 within 0 .. 7 (7 units in 7) fit anywhere; one more unit does not.
        {"exactly full",
         {{0, 6, 1}, {0, 6, 1}, {0, 5, 2}, {0, 4, 3}},
         Bounds{{0, 6}, {0, 6}, {0, 5}, {0, 4}}},
        {"overload by one", {{0, 5, 2}, {0, 6, 1}, {0, 5, 2}, {0, 4, 3}}, std::nullopt},
        // The first two fill 0 .. 5 but one unit: the third, which cannot complete with them by
        // 5, comes after both (edge finding), at 4 or later.
        {"edge finding raises a start", {{0, 3, 2}, {0, 3, 2}, {0, 10, 2}}, Bounds{{0, 3}, {0, 3}, {4, 10}}},
        // The same in reversed time: the third comes before both, completing by 8.
        {"edge finding lowers an end",
         {{8, 11, 2}, {8, 11, 2}, {0, 11, 2}},
         Bounds{{8, 11}, {8, 11}, {0, 7}}},
        // The third cannot go first (not-first) nor between them: after both, at 5 or later.
        {"after a full window", {{1, 3, 2}, {1, 3, 2}, {0, 10, 2}}, Bounds{{1, 3}, {1, 3}, {5, 10}}},
        // Windows that leave every order possible lose nothing.
        {"nothing to remove", {{0, 6, 2}, {0, 6, 2}, {0, 6, 2}}, Bounds{{0, 6}, {0, 6}, {0, 6}}},
        // A fixed operation in the middle of a window splits it; the others stay whole (the
        // constraint reads bounds only).
        {"a fixed operation", {{3, 3, 2}, {0, 8, 2}, {0, 8, 2}}, Bounds{{3, 3}, {0, 8}, {0, 8}}},
    };
    for (const PropagationCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Bounds> propagated = Propagated(c.ops);
        ExpectSound(c.ops, propagated);
        ASSERT_EQ(propagated.has_value(), c.after.has_value());
        if (propagated) {
            EXPECT_EQ(*propagated, *c.after);
        }
    }
}

// Random windows of three to five operations: sound against enumeration, at least as narrow as
// overload checking and edge finding applied over every subset, and fixed starts fail exactly
// when two operations overlap.
TEST(DisjunctiveTest, RandomWindowsAgainstEnumerationAndTheRulesBySubsets) {
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        std::mt19937 rng(seed);
        const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        std::vector<Operation> ops(static_cast<std::size_t>(pick(3, 5)));
        for (Operation& op : ops) {
            op.d = pick(1, 4);
            op.lo = pick(0, 6);
            op.hi = op.lo + pick(0, 6);
        }
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + Describe(ops));
        const std::optional<Bounds> propagated = Propagated(ops);
        ExpectSound(ops, propagated);
        const std::optional<Bounds> rules = RulesBySubsets(ops);
        if (!rules) {
            EXPECT_FALSE(propagated) << "the rules fail, the constraint does not";
        } else if (propagated) {
            for (std::size_t i = 0; i < ops.size(); ++i) {
                EXPECT_GE((*propagated)[i].first, (*rules)[i].first) << "operation " << i;
                EXPECT_LE((*propagated)[i].second, (*rules)[i].second) << "operation " << i;
            }
        }
        std::vector<Operation> fixed = ops;
        for (Operation& op : fixed)
            op.hi = op.lo;
        EXPECT_EQ(Propagated(fixed).has_value(), OracleHull(fixed).has_value()) << "fixed at the lower ends";
    }
}

// A walk of a search over four to six operations: levels opened, starts narrowed at random and
// undone again. After each narrowing the one resource kept from the start narrows exactly as a
// new one over the same windows (its kept orders change nothing), and when it or the pairs kept
// apart call themselves entailed, every placement in the windows keeps the operations apart.
TEST(DisjunctiveTest, AResourceRunAgainAndAgainNarrowsAsANewOneAndIsEntailedOnlyWhenApart) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 rng(seed);
        const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        ReleaseGlobals();
        Trail trail;
        const auto n = static_cast<std::size_t>(pick(4, 6));
        std::vector<std::unique_ptr<IntVar>> owned;
        std::vector<IntVar*> starts;
        std::vector<long long> durations;
        for (std::size_t k = 0; k < n; ++k) {
            owned.push_back(std::make_unique<IntVar>());
            owned.back()->SetRange(0, 14);
            owned.back()->AttachTrail(&trail);
            starts.push_back(owned.back().get());
            durations.push_back(pick(1, 3));
        }
        Disjunctive resource(starts, durations);
        ApartPairs pairs(starts, durations);
        const auto windows = [&] {
            std::vector<Operation> ops;
            for (std::size_t k = 0; k < n; ++k)
                ops.push_back({starts[k]->MinInt(), starts[k]->MaxInt(), static_cast<int>(durations[k])});
            return ops;
        };
        const auto everyPlacementApart = [&] {
            // Bounds only: the pairs may have cut holes, which only leave fewer placements.
            const std::vector<Operation> ops = windows();
            std::vector<int> at(n);
            const auto walk = [&](auto& self, std::size_t k) -> bool {
                if (k == n) {
                    for (std::size_t a = 0; a < n; ++a)
                        for (std::size_t b = a + 1; b < n; ++b)
                            if (at[a] + ops[a].d > at[b] && at[b] + ops[b].d > at[a]) return false;
                    return true;
                }
                for (at[k] = ops[k].lo; at[k] <= ops[k].hi; ++at[k])
                    if (!self(self, k + 1)) return false;
                return true;
            };
            return walk(walk, 0);
        };
        SCOPED_TRACE("seed " + std::to_string(seed));
        for (int step = 0; step < 40; ++step) {
            if (trail.Depth() > 0 && pick(0, 3) == 0) {
                trail.PopLevel();
                continue;
            }
            trail.PushLevel();
            IntVar* s = starts[static_cast<std::size_t>(pick(0, static_cast<int>(n) - 1))];
            const int lo = s->MinInt() + pick(0, 3);
            const int hi = s->MaxInt() - pick(0, 3);
            if (!s->KeepRange(lo, std::max(lo, hi))) {
                trail.PopLevel();
                continue;
            }
            const std::vector<Operation> before = windows();
            const std::optional<Bounds> fresh = Propagated(before);
            const bool holds = resource.Propagate();
            ASSERT_EQ(holds, fresh.has_value()) << Describe(before);
            if (!holds) {
                trail.PopLevel();
                continue;
            }
            for (std::size_t k = 0; k < n; ++k) {
                EXPECT_EQ(starts[k]->MinInt(), (*fresh)[k].first)
                    << "operation " << k << " of " << Describe(before);
                EXPECT_EQ(starts[k]->MaxInt(), (*fresh)[k].second)
                    << "operation " << k << " of " << Describe(before);
            }
            if (resource.IsEntailed()) {
                EXPECT_TRUE(everyPlacementApart()) << "resource entailed: " << Describe(windows());
            }
            if (!pairs.Propagate()) {
                trail.PopLevel();
                continue;
            }
            if (pairs.IsEntailed()) {
                EXPECT_TRUE(everyPlacementApart()) << "pairs entailed: " << Describe(windows());
            }
        }
        while (trail.Depth() > 0)
            trail.PopLevel();
        // Undone to the start: no mark is left.
        EXPECT_FALSE(resource.IsEntailed());
        EXPECT_FALSE(pairs.IsEntailed());
    }
}

// Windows apart from one another (a fixed operation among them too) make both entailed; one unit
// of overlap, none.
TEST(DisjunctiveTest, EntailedExactlyWhenTheWindowsAreApart) {
    const struct {
        const char* name;
        std::vector<Operation> ops;
        bool entailed;
    } cases[] = {
        {"apart", {{0, 2, 3}, {5, 6, 2}, {8, 8, 1}}, true},
        {"touching", {{0, 2, 3}, {5, 5, 2}, {7, 9, 1}}, true},
        {"one unit over", {{0, 3, 3}, {5, 6, 2}, {9, 9, 1}}, false},
        {"wide", {{0, 9, 2}, {0, 9, 2}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReleaseGlobals();
        Trail trail;
        std::vector<std::unique_ptr<IntVar>> owned;
        std::vector<IntVar*> starts;
        std::vector<long long> durations;
        for (const Operation& op : c.ops) {
            owned.push_back(std::make_unique<IntVar>());
            owned.back()->SetRange(op.lo, op.hi);
            owned.back()->AttachTrail(&trail);
            starts.push_back(owned.back().get());
            durations.push_back(op.d);
        }
        Disjunctive resource(starts, durations);
        ApartPairs pairs(starts, durations);
        // Outside a search level nothing is marked.
        ASSERT_TRUE(resource.Propagate());
        EXPECT_FALSE(resource.IsEntailed());
        trail.PushLevel();
        ASSERT_TRUE(resource.Propagate());
        ASSERT_TRUE(pairs.Propagate());
        EXPECT_EQ(resource.IsEntailed(), c.entailed);
        EXPECT_EQ(pairs.IsEntailed(), c.entailed);
        trail.UndoLevel();
        EXPECT_FALSE(resource.IsEntailed());
        EXPECT_FALSE(pairs.IsEntailed());
    }
}
