#include "language/raw/RawNodePool.hpp"

#include <algorithm>

namespace TavLanguage {

RawNodePool* RawNodePool::Create(std::size_t firstBlockBytes) {
    return new RawNodePool(firstBlockBytes);
}

RawNodePool::RawNodePool(std::size_t firstBlockBytes)
    : m_nextBlockBytes(std::clamp(firstBlockBytes, kSmallestBlock, kLargestBlock)) {}

void RawNodePool::Release() {
    if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void* RawNodePool::AllocateInNewBlock(std::size_t size, std::size_t alignment) {
    // Blocks come from operator new[], aligned for any node.
    static_assert(alignof(std::max_align_t) >= alignof(RawExpr));
    if (alignment > alignof(std::max_align_t)) throw std::bad_alloc();
    const std::size_t bytes = std::max(m_nextBlockBytes, size);
    m_blocks.reserve(m_blocks.size() + 1);
    m_blocks.emplace_back(new std::byte[bytes]);
    m_next = m_blocks.back().get();
    m_end = m_next + bytes;
    m_nextBlockBytes = std::min(m_nextBlockBytes * 2, kLargestBlock);
    std::byte* place = m_next;
    m_next += size;
    return place;
}

} // namespace TavLanguage
