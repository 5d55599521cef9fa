#include "platform/LargePages.hpp"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Platform {

void AdviseLargePages(void* data, std::size_t size) {
#ifdef __linux__
    if (data == nullptr || size < kLargePagesFrom) return;
    constexpr std::uintptr_t kPage = std::uintptr_t{2} << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (start + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t end = (start + size) & ~(kPage - 1);
    // Advice only: a system without large pages refuses it, and the buffer is as before.
    if (end > begin) (void)::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

#if defined(__linux__) && defined(__GLIBC__)
namespace {

// Held for the whole run, never touched: see SkipToLargePage.
void* g_headOfHeap = nullptr;

// The heap grown from `before` to `after` hands out its next blocks from about `before`, in a
// 2 MB stretch it shares with what came before it and which the system backs with 4 KB pages:
// a large text's reading then takes much of its memory a small page at a time (on a virtual
// machine about twice as long as in large pages), more or less of it from run to run as the
// heap's start moves. A block held from there up to the first 2 MB boundary makes the next
// blocks start at the boundary; its pages are never touched, so it costs no memory. Returns
// where the next blocks start (`before` when nothing was held).
std::uintptr_t SkipToLargePage(char* before, char* after) {
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    const auto from = reinterpret_cast<std::uintptr_t>(before);
    const std::uintptr_t boundary = (from + kLargePage - 1) & ~(kLargePage - 1);
    if (g_headOfHeap != nullptr || boundary >= reinterpret_cast<std::uintptr_t>(after)) return from;
    constexpr std::size_t kProbe = std::size_t{64} << 10;
    // Where the heap's next block goes: a block larger than any kept for reuse comes from its top.
    const auto nextBlock = [] {
        void* probe = std::malloc(kProbe);
        // Its address is read before it is freed: a freed pointer's value may not be used.
        const auto at = reinterpret_cast<std::uintptr_t>(probe);
        std::free(probe);
        return at;
    };
    const std::uintptr_t at = nextBlock();
    // Too near the boundary to matter, or not below it: left as it is.
    if (at == 0 || at + kProbe >= boundary) return from;
    // The C library keeps a block's size in the word before it.
    g_headOfHeap = std::malloc(boundary - at - 2 * sizeof(std::size_t));
    if (g_headOfHeap == nullptr) return from;
    const std::uintptr_t then = nextBlock();
    if (then >= boundary && then < boundary + kLargePage / 512) return then;
    // A heap that hands out blocks otherwise: as it was.
    std::free(g_headOfHeap);
    g_headOfHeap = nullptr;
    return from;
}

} // namespace
#endif

void ReserveLargePagedHeap(std::size_t size, std::size_t filled) {
#if defined(__linux__) && defined(__GLIBC__)
    if (size < kLargePagesFrom || size > std::size_t{1} << 30) return;
    // Every later growth of the heap, and every trimming of it, keeps `size` spare at the top.
    if (mallopt(M_TOP_PAD, static_cast<int>(size)) != 1) return;
    // Arrays of up to a quarter of that (a long statement's terms, the simplex's tableau) come
    // from the heap too, rather than from mappings of their own filled 4 KB at a time.
    (void)mallopt(M_MMAP_THRESHOLD, static_cast<int>(size / 4));
    char* const before = static_cast<char*>(::sbrk(0));
    if (before == reinterpret_cast<char*>(-1)) return;
    // Blocks below the size the C library maps on their own come from the heap's top: the
    // first that does not fit grows the heap by the block and the spare at once.
    constexpr std::size_t kBlock = std::size_t{64} << 10;
    constexpr int kMostBlocks = 64;
    void* blocks[kMostBlocks];
    int taken = 0;
    char* after = before;
    while (taken < kMostBlocks && after == before) {
        blocks[taken] = std::malloc(kBlock);
        if (blocks[taken] == nullptr) break;
        ++taken;
        after = static_cast<char*>(::sbrk(0));
    }
    for (int k = 0; k < taken; ++k)
        std::free(blocks[k]);
    taken = 0;
    if (after != reinterpret_cast<char*>(-1) && after > before) {
        AdviseLargePages(before, static_cast<std::size_t>(after - before));
        const std::uintptr_t next = SkipToLargePage(before, after);
#ifdef MADV_POPULATE_WRITE
        // Whole pages only: the heap's first bytes may share a page with what came before.
        constexpr std::uintptr_t kPage = 4096;
        const auto begin = (next + kPage - 1) & ~(kPage - 1);
        const auto end = std::min(reinterpret_cast<std::uintptr_t>(after), begin + filled) & ~(kPage - 1);
        // Advice only: refused, the pages come as they are touched.
        if (filled > 0 && end > begin)
            (void)::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#endif
    }
#else
    (void)size;
    (void)filled;
#endif
}

namespace {
std::atomic<bool> g_reserved{false};
} // namespace

void ReserveLargePagedHeapToRead(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size < kLargeText || g_reserved.exchange(true)) return;
    // What reading will take, so that all of it lies in the advised stretch (the heap's growths
    // past it are not advised, and a long text's names and nodes were faulted 4 KB at a time).
    constexpr std::uintmax_t kMostReserved = std::uintmax_t{1} << 30;
    const std::uintmax_t wanted =
        std::clamp<std::uintmax_t>(std::min(size, kMostReserved) * kHeapPerTextByte, kReservedHeap, kMostReserved);
    const std::uintmax_t filled = std::min<std::uintmax_t>(size, kReservedHeap) * kFilledPerTextByte;
    ReserveLargePagedHeap(static_cast<std::size_t>(wanted),
                          static_cast<std::size_t>(std::min<std::uintmax_t>(filled, kReservedHeap)));
}

void ReserveLargePagedHeapToBuild(std::size_t variables) {
    if (variables < kLargeModel || g_reserved.exchange(true)) return;
    // What the model will take, so that all of it lies in the advised stretch: the heap's
    // growths past it are not advised.
    constexpr std::size_t kMostReserved = std::size_t{1} << 30;
    const std::size_t wanted = variables > kMostReserved / kModelBytesPerVariable
                                   ? kMostReserved
                                   : std::max(variables * kModelBytesPerVariable, kReservedHeap);
    ReserveLargePagedHeap(wanted);
}

void KeepEveryThreadInTheMainHeap() {
#ifdef __GLIBC__
    (void)mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace Platform
