// A heap made ready for a long text hands out its next blocks from a 2 MB boundary, so that
// what reading takes of it lies in large pages rather than in the 4 KB pages of the stretch the
// heap shares with what came before (where it started varies from run to run).

#include "platform/LargePages.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#if defined(__linux__) && defined(__GLIBC__)
#include <sys/wait.h>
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

// A short text may declare a million variables: the model built from it is as large as that of
// a long text, and is built in a heap grown at once too (each 4 KB page of it faulted alone,
// 93,000 faults for 200,000 variables). Run in a process of its own, whose heap nothing grew.
TEST(LargePagesDeathTest, AModelOfManyVariablesIsBuiltInAHeapGrownAtOnce) {
#if defined(__linux__) && defined(__GLIBC__)
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr std::size_t kVariables = 4 * Platform::kLargeModel;
    const auto grows = [](int status) {
        // 2: the heap is not grown by this C library's allocator here (a sanitizer's).
        return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 2);
    };
    EXPECT_EXIT(
        {
            char* const before = static_cast<char*>(::sbrk(0));
            Platform::ReserveLargePagedHeapToBuild(Platform::kLargeModel - 1);
            const bool smallLeftAlone = static_cast<char*>(::sbrk(0)) == before;
            Platform::ReserveLargePagedHeapToBuild(kVariables);
            const auto grown = static_cast<std::size_t>(static_cast<char*>(::sbrk(0)) - before);
            if (grown == 0) std::_Exit(2);
            // By what the model will take, less what the heap's top held spare already.
            const std::size_t wanted = kVariables * Platform::kModelBytesPerVariable;
            std::_Exit(smallLeftAlone && grown + (std::size_t{2} << 20) >= wanted ? 0 : 1);
        },
        grows, "");
#else
    GTEST_SKIP() << "the C library's heap on Linux only";
#endif
}

// The workbench reads and builds a problem on a thread of its own, which the C library gives a
// heap of its own, grown 4 KB at a time, unless every thread is kept in the main heap: then the
// model built there is in the heap grown at once too.
TEST(LargePagesDeathTest, AModelBuiltOnAThreadOfItsOwnIsBuiltInTheHeapGrownAtOnce) {
#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr std::size_t kVariables = 4 * Platform::kLargeModel;
    EXPECT_EXIT(
        {
            Platform::KeepEveryThreadInTheMainHeap();
            char* const before = static_cast<char*>(::sbrk(0));
            std::thread([] { Platform::ReserveLargePagedHeapToBuild(kVariables); }).join();
            const auto grown = static_cast<std::size_t>(static_cast<char*>(::sbrk(0)) - before);
            const std::size_t wanted = kVariables * Platform::kModelBytesPerVariable;
            std::_Exit(grown + (std::size_t{2} << 20) >= wanted ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
#else
    GTEST_SKIP() << "the C library's own heap on Linux only (a sanitizer's allocator replaces it)";
#endif
}

// A long text of declarations takes tens of times its size while it is read (names, symbols,
// the raw problem): the heap is grown at once by that much, not by a fixed 64 MB past which
// every page of it was faulted alone (84,000 faults reading a million names).
TEST(LargePagesDeathTest, ALongTextIsReadInAHeapGrownAtOnceByWhatItWillTake) {
#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::filesystem::path text =
        std::filesystem::temp_directory_path() / ("tav-large-text-" + std::to_string(::getpid()) + ".csp");
    constexpr std::size_t kTextBytes = std::size_t{4} << 20;
    {
        std::ofstream out(text, std::ios::binary);
        out << std::string(kTextBytes, ' ');
    }
    EXPECT_EXIT(
        {
            char* const before = static_cast<char*>(::sbrk(0));
            Platform::ReserveLargePagedHeapToRead(text.string());
            const auto grown = static_cast<std::size_t>(static_cast<char*>(::sbrk(0)) - before);
            const std::size_t wanted = kTextBytes * Platform::kHeapPerTextByte;
            std::_Exit(grown + (std::size_t{2} << 20) >= wanted ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    std::filesystem::remove(text);
#else
    GTEST_SKIP() << "the C library's own heap on Linux only (a sanitizer's allocator replaces it)";
#endif
}
