#include "language/raw/RawNodePool.hpp"

#include <cstdint>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace TavLanguage {

namespace {

// A large block: a mapping of its own, aligned to its length, advised for large pages and
// filled with pages in one call, since the nodes will fill it. Page by page, each page would
// cost a fault of its own (tens of microseconds on a virtual machine: most of reading a long
// programme); null where the system offers no such mapping.
void* MapLargeBlock(std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    void* mapped = ::mmap(nullptr, 2 * bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t block = (start + bytes - 1) & ~(std::uintptr_t{bytes} - 1);
    if (block > start) (void)::munmap(mapped, block - start);
    if (start + bytes > block) (void)::munmap(reinterpret_cast<void*>(block + bytes), start + bytes - block);
    // Advice only: without it the block is as any other memory.
    (void)::madvise(reinterpret_cast<void*>(block), bytes, MADV_HUGEPAGE);
    (void)::madvise(reinterpret_cast<void*>(block), bytes, MADV_POPULATE_WRITE);
    return reinterpret_cast<void*>(block);
#else
    (void)bytes;
    return nullptr;
#endif
}

void UnmapLargeBlock(void* block, std::size_t bytes) {
#ifdef __linux__
    (void)::munmap(block, bytes);
#else
    (void)block;
    (void)bytes;
#endif
}

} // namespace

RawNodePool* RawNodePool::Create() {
    return new RawNodePool();
}

RawNodePool::~RawNodePool() {
    for (const Block& block : m_blocks) {
        if (block.mapped)
            UnmapLargeBlock(block.start, block.bytes);
        else
            ::operator delete (block.start, std::align_val_t{kBlockBytes});
    }
}

void RawNodePool::Release() {
    if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void* RawNodePool::AllocateInNextStretch(std::size_t size) {
    static_assert(sizeof(BlockHeader) <= alignof(std::max_align_t));
    static_assert(kLargeBlockBytes % kBlockBytes == 0);
    std::byte* stretch = m_end;
    if (stretch == nullptr || stretch == m_blockEnd) {
        m_blocks.reserve(m_blocks.size() + 1);
        Block block{nullptr, kBlockBytes, false};
        if (!m_blocks.empty()) block.start = MapLargeBlock(kLargeBlockBytes);
        if (block.start != nullptr) {
            block.bytes = kLargeBlockBytes;
            block.mapped = true;
        } else {
            block.start = ::operator new (kBlockBytes, std::align_val_t{kBlockBytes});
        }
        m_blocks.push_back(block);
        stretch = static_cast<std::byte*>(block.start);
        m_blockEnd = stretch + block.bytes;
    }
    new (stretch) BlockHeader{this};
    m_next = stretch + alignof(std::max_align_t) + size;
    m_end = stretch + kBlockBytes;
    return stretch + alignof(std::max_align_t);
}

RawNodePoolHolder::~RawNodePoolHolder() {
    if (m_pool == nullptr) return;
    // The references taken for nodes not made go back with the maker's own.
    const std::size_t unused = m_pool->m_prepaid;
    m_pool->m_prepaid = 0;
    if (unused > 0) m_pool->m_references.fetch_sub(unused, std::memory_order_acq_rel);
    m_pool->Release();
}

} // namespace TavLanguage
