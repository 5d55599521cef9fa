#include "language/raw/RawNodePool.hpp"

namespace TavLanguage {

RawNodePool* RawNodePool::Create() {
    return new RawNodePool();
}

RawNodePool::~RawNodePool() {
    for (void* block : m_blocks)
        ::operator delete (block, std::align_val_t{kBlockBytes});
}

void RawNodePool::Release() {
    if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void* RawNodePool::AllocateInNewBlock(std::size_t size) {
    m_blocks.reserve(m_blocks.size() + 1);
    void* block = ::operator new (kBlockBytes, std::align_val_t{kBlockBytes});
    m_blocks.push_back(block);
    static_assert(sizeof(BlockHeader) <= alignof(std::max_align_t));
    new (block) BlockHeader{this};
    m_next = static_cast<std::byte*>(block) + alignof(std::max_align_t);
    m_end = static_cast<std::byte*>(block) + kBlockBytes;
    std::byte* place = m_next;
    m_next += size;
    return place;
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
