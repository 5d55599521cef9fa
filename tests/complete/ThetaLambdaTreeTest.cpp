// The Theta-Lambda tree's root values against sums over its tasks worked out directly: the
// earliest completion of Theta (and of Theta without one of its tasks, read without changing the
// tree) and the largest one with one task of Lambda added, in each way of resetting it (one tree
// reused across trees of every size, as a constraint reuses its own); and the sort of tasks by a
// key from whatever order they were left in.

#include "complete/ThetaLambdaTree.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace GFCLib;

namespace {

enum class Place { Out, Theta, Lambda };

// The earliest completion of the tasks in `in`: over every task j of them, est(j) plus the
// durations of those that start no earlier (ties by task, as the tree orders its leaves).
long long EctOf(const std::vector<long long>& est, const std::vector<long long>& d,
                const std::vector<bool>& in) {
    long long best = ThetaLambdaTree::kNone;
    for (std::size_t j = 0; j < est.size(); ++j) {
        if (!in[j]) continue;
        long long sum = 0;
        for (std::size_t k = 0; k < est.size(); ++k)
            if (in[k] && (est[k] > est[j] || (est[k] == est[j] && k >= j))) sum += d[k];
        best = std::max(best, est[j] + sum);
    }
    return best;
}

} // namespace

TEST(ThetaLambdaTreeTest, RandomTreesAgainstDirectSums) {
    ThetaLambdaTree tree;
    std::vector<int> byEst;
    for (unsigned seed = 1; seed <= 500; ++seed) {
        std::mt19937 rng(seed);
        const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        const auto n = static_cast<std::size_t>(pick(1, 9));
        std::vector<long long> est(n);
        std::vector<long long> d(n);
        std::vector<Place> place(n);
        for (std::size_t k = 0; k < n; ++k) {
            est[k] = pick(-5, 15);
            d[k] = pick(0, 6);
            place[k] = static_cast<Place>(pick(0, 2));
        }
        // The order left from the last tree of this size, or a new one.
        if (byEst.size() != n) {
            byEst.resize(n);
            for (std::size_t k = 0; k < n; ++k)
                byEst[k] = static_cast<int>(n - 1 - k);
        }
        ThetaLambdaTree::SortTasks(byEst, est);
        tree.Reset(est, d, byEst);
        for (std::size_t k = 0; k < n; ++k)
            if (place[k] == Place::Theta)
                tree.AddTheta(static_cast<int>(k));
            else if (place[k] == Place::Lambda)
                tree.MoveToLambda(static_cast<int>(k));
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<bool> theta(n);
        for (std::size_t k = 0; k < n; ++k)
            theta[k] = place[k] == Place::Theta;
        EXPECT_EQ(tree.Ect(), EctOf(est, d, theta));
        long long bar = EctOf(est, d, theta);
        for (std::size_t k = 0; k < n; ++k) {
            std::vector<bool> with = theta;
            with[k] = true;
            if (place[k] == Place::Lambda) bar = std::max(bar, EctOf(est, d, with));
            if (place[k] != Place::Theta) continue;
            with[k] = false;
            EXPECT_EQ(tree.EctWithout(static_cast<int>(k)), EctOf(est, d, with)) << "without task " << k;
        }
        EXPECT_EQ(tree.EctBar(), bar);

        // Theta alone, filled one task at a time.
        tree.ResetThetaOnly(est, d, byEst);
        for (std::size_t k = 0; k < n; ++k)
            if (place[k] == Place::Theta) tree.AddTheta(static_cast<int>(k));
        EXPECT_EQ(tree.Ect(), EctOf(est, d, theta));
        for (std::size_t k = 0; k < n; ++k) {
            if (place[k] != Place::Theta) continue;
            std::vector<bool> without = theta;
            without[k] = false;
            EXPECT_EQ(tree.EctWithout(static_cast<int>(k)), EctOf(est, d, without))
                << "theta only, without " << k;
        }

        // Every task in Theta at once, then the Lambda ones moved out of it.
        tree.ResetAllTheta(est, d, byEst);
        EXPECT_EQ(tree.Ect(), EctOf(est, d, std::vector<bool>(n, true)));
        for (std::size_t k = 0; k < n; ++k) {
            if (place[k] == Place::Theta) continue;
            if (place[k] == Place::Lambda)
                tree.MoveToLambda(static_cast<int>(k));
            else
                tree.Remove(static_cast<int>(k));
        }
        EXPECT_EQ(tree.Ect(), EctOf(est, d, theta));
        EXPECT_EQ(tree.EctBar(), bar);
    }
}

TEST(ThetaLambdaTreeTest, SortTasksFromAnyOrder) {
    // Keys with many ties, sorted from a shuffled order and again from the sorted one after a
    // few keys moved: always by key, ties by task.
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        const std::size_t n = 1 + rng() % 12;
        std::vector<long long> key(n);
        for (long long& k : key)
            k = static_cast<long long>(rng() % 5) - 2;
        std::vector<int> order(n);
        for (std::size_t k = 0; k < n; ++k)
            order[k] = static_cast<int>(k);
        std::shuffle(order.begin(), order.end(), rng);
        for (int pass = 0; pass < 3; ++pass) {
            ThetaLambdaTree::SortTasks(order, key);
            std::vector<int> expected(n);
            for (std::size_t k = 0; k < n; ++k)
                expected[k] = static_cast<int>(k);
            std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
                return key[static_cast<std::size_t>(a)] < key[static_cast<std::size_t>(b)];
            });
            EXPECT_EQ(order, expected) << "round " << round << " pass " << pass;
            key[rng() % n] += static_cast<long long>(rng() % 3) - 1;
        }
    }
}
