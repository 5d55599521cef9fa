// A heap made ready for a long text hands out its next blocks from a 2 MB boundary, so that
// what reading takes of it lies in large pages rather than in the 4 KB pages of the stretch the
// heap shares with what came before (where it started varies from run to run).

#include "platform/LargePages.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__)
#include <unistd.h>
#endif

TEST(LargePages, AReadiedHeapHandsOutBlocksFromALargePageBoundary) {
#if defined(__linux__) && defined(__GLIBC__)
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    const auto before = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    Platform::ReserveLargePagedHeap(Platform::kReservedHeap, 0);
    if (reinterpret_cast<std::uintptr_t>(::sbrk(0)) == before)
        GTEST_SKIP() << "the heap is not grown by this C library's allocator here (a sanitizer's?)";
    // A block larger than any kept for reuse comes from the heap's top.
    void* block = std::malloc(std::size_t{64} << 10);
    ASSERT_NE(block, nullptr);
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    std::free(block);
    const std::uintptr_t boundary = (before + kLargePage - 1) & ~(kLargePage - 1);
    // At the boundary, or left where it was when that was within a block of it.
    EXPECT_TRUE((at >= boundary && at < boundary + 4096) ||
                (at < boundary && boundary - at <= (64U << 10) + 64))
        << std::hex << "heap top was " << before << ", next block at " << at;
#else
    GTEST_SKIP() << "the C library's heap on Linux only";
#endif
}
