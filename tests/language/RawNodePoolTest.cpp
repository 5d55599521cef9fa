// Nodes made in a pool are ordinary nodes to those who hold them: they outlive the pool's maker,
// are shared and dropped on any thread, and the pool goes with the last of them. References
// taken in batches are counted all the same.

#include "language/raw/RawNodePool.hpp"
#include "language/raw/PrepaidReferences.hpp"
#include "language/raw/RawInt.hpp"
#include "language/raw/RawOp.hpp"
#include "language/raw/RawVar.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace TavLanguage;

namespace {

struct CountedInt : RawInt {
    static inline std::atomic<int> live{0};
    explicit CountedInt(int v) : RawInt(v) { ++live; }
    ~CountedInt() override { --live; }
};

} // namespace

TEST(RawNodePool, NodesOutliveTheMakerAndGoFromAnyThread) {
    // Blocks of both kinds filled with terms c * x, each held only by its sum.
    const int terms = static_cast<int>(RawNodePool::kLargeBlockBytes / sizeof(RawOp));
    auto x = MakeR<RawVar>(RawType::FltVar, "x", nullptr);
    std::vector<RPtr<RawExpr>> sums;
    {
        RawNodePoolHolder holder;
        RawNodePool& pool = holder.Get();
        for (int k = 0; k < terms; ++k) {
            RPtr<RawExpr> coefficient = pool.Make<CountedInt>(k);
            RPtr<RawExpr> product = pool.Make<RawOp>(RawType::Times, std::move(coefficient), x);
            sums.push_back(pool.Make<RawOp>(RawType::Plus, std::move(product), x));
        }
    }
    ASSERT_EQ(CountedInt::live, terms);
    EXPECT_EQ(x.GetCount(), 1 + 2L * terms);
    // A copy shared with a thread of its own outlives the list it came from.
    RPtr<RawExpr> kept = sums[7];
    std::thread keeper([kept = std::move(kept)]() mutable {
        EXPECT_EQ(kept->ToString(), "(7 * x) + x");
        kept.Reset();
    });
    std::vector<std::thread> droppers;
    constexpr int kThreads = 4;
    for (int t = 0; t < kThreads; ++t)
        droppers.emplace_back([&sums, t, terms] {
            for (int k = t; k < terms; k += kThreads) {
                EXPECT_EQ(sums[static_cast<std::size_t>(k)]->GetArg(0)->GetArg(0)->GetInt(), k);
                sums[static_cast<std::size_t>(k)].Reset();
            }
        });
    for (auto& thread : droppers)
        thread.join();
    keeper.join();
    EXPECT_EQ(CountedInt::live, 0);
    EXPECT_EQ(x.GetCount(), 1);
}

TEST(RawNodePool, AnUnusedPoolAndOneWhoseNodesWentFirstAreFreed) {
    { RawNodePoolHolder unused; }
    RawNodePoolHolder holder;
    (void)holder.Get().Make<CountedInt>(1);
    EXPECT_EQ(CountedInt::live, 0);
    // The maker still holds the pool: making goes on.
    RPtr<RawExpr> later = holder.Get().Make<CountedInt>(2);
    EXPECT_EQ(later->GetInt(), 2);
}

TEST(PrepaidReferences, EveryReferenceIsCountedAndTheRestGoesBack) {
    // More nodes than slots: some share a slot and are counted one by one.
    constexpr int kNodes = 5000;
    std::vector<RPtr<RawExpr>> nodes;
    for (int k = 0; k < kNodes; ++k)
        nodes.push_back(MakeR<CountedInt>(k));
    std::vector<RPtr<RawExpr>> taken;
    {
        PrepaidReferences prepaid;
        for (int round = 0; round < 3; ++round)
            for (const auto& node : nodes)
                taken.push_back(prepaid.Take(node.Get()));
        // Dropped while batches are still held (a parse stopped halfway): no node goes early.
        taken.resize(taken.size() / 2);
        for (const auto& node : nodes)
            EXPECT_GE(node.GetCount(), 2);
    }
    EXPECT_EQ(CountedInt::live, kNodes);
    std::vector<long> held(kNodes, 1);
    for (const auto& reference : taken)
        ++held[static_cast<std::size_t>(reference->GetInt())];
    for (int k = 0; k < kNodes; ++k)
        ASSERT_EQ(nodes[static_cast<std::size_t>(k)].GetCount(), held[static_cast<std::size_t>(k)]) << k;
    taken.clear();
    nodes.clear();
    EXPECT_EQ(CountedInt::live, 0);
    {
        // The last holder of a node gone before the batches: the batch keeps it alive till then.
        PrepaidReferences prepaid;
        RPtr<RawExpr> alone = MakeR<CountedInt>(-1);
        (void)prepaid.Take(alone.Get());
        alone.Reset();
        EXPECT_EQ(CountedInt::live, 1);
    }
    EXPECT_EQ(CountedInt::live, 0);
}
