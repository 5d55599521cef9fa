#pragma once
// Storage for raw-model nodes made by the hundred thousand at once (the terms of a linear
// programme): nodes are placed one after another in large blocks instead of being allocated one
// by one, and the blocks are returned together when the last node placed in them is gone,
// whichever thread drops it. A pooled node is an ordinary node to everyone who holds it: counted
// by RPtr, shared, copied by reference, freed from any thread, alive as long as it is held.
// Making nodes is for one thread at a time (the parse that owns the pool); dropping them is not.
// Memory of a node dropped early is not reused before the whole pool goes: a pool is meant for
// nodes that stay in the model.

#include "language/raw/RPtr.hpp"
#include "language/raw/RawExpr.hpp"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace TavLanguage {

class RawNodePool {
public:
    // An empty pool and the maker's reference to it; its blocks start at `firstBlockBytes`
    // (rounded up to a small minimum) and double up to kLargestBlock.
    static RawNodePool* Create(std::size_t firstBlockBytes = 0);
    RawNodePool(const RawNodePool&) = delete;
    RawNodePool& operator=(const RawNodePool&) = delete;

    // A node T(args...) placed in the pool, holding a reference to it until the node is freed.
    // Throws std::bad_alloc like new.
    template <class T, class... Args> RPtr<T> Make(Args&&... args) {
        static_assert(std::is_base_of_v<RawExpr, T>, "a pool holds raw-model nodes");
        void* place = Allocate(sizeof(Pooled<T>), alignof(Pooled<T>));
        m_references.fetch_add(1, std::memory_order_relaxed);
        try {
            return RPtr<T>(new (place) Pooled<T>(this, std::forward<Args>(args)...));
        } catch (...) {
            Release();
            throw;
        }
    }

    // Drops one reference (the maker's, or a freed node's); the last one frees the pool.
    void Release();

    static constexpr std::size_t kSmallestBlock = std::size_t{16} << 10;
    static constexpr std::size_t kLargestBlock = std::size_t{2} << 20;

private:
    explicit RawNodePool(std::size_t firstBlockBytes);
    ~RawNodePool() = default;

    // A node of class T that gives its storage back to the pool instead of to the heap.
    template <class T> class Pooled final : public T {
    public:
        template <class... Args>
        explicit Pooled(RawNodePool* pool, Args&&... args) : T(std::forward<Args>(args)...), m_pool(pool) {}
        void DeleteObject() override {
            RawNodePool* pool = m_pool;
            this->~Pooled();
            pool->Release();
        }

    private:
        RawNodePool* m_pool;
    };

    void* Allocate(std::size_t size, std::size_t alignment) {
        const auto at = reinterpret_cast<std::uintptr_t>(m_next);
        const std::uintptr_t aligned = (at + alignment - 1) & ~(std::uintptr_t{alignment} - 1);
        if (m_next != nullptr && aligned + size <= reinterpret_cast<std::uintptr_t>(m_end)) {
            m_next = reinterpret_cast<std::byte*>(aligned + size);
            return reinterpret_cast<void*>(aligned);
        }
        return AllocateInNewBlock(size, alignment);
    }
    void* AllocateInNewBlock(std::size_t size, std::size_t alignment);

    // Invariant: one reference per node made here and not yet freed, and one for the maker
    // until it releases the pool; the pool and its blocks go when the count reaches 0.
    std::atomic<std::size_t> m_references{1};
    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    std::byte* m_next = nullptr;
    std::byte* m_end = nullptr;
    std::size_t m_nextBlockBytes;
};

// The maker's hold on a pool, made on first use: nodes may outlive it.
class RawNodePoolHolder {
public:
    explicit RawNodePoolHolder(std::size_t firstBlockBytes = 0) : m_firstBlockBytes(firstBlockBytes) {}
    ~RawNodePoolHolder() {
        if (m_pool != nullptr) m_pool->Release();
    }
    RawNodePoolHolder(const RawNodePoolHolder&) = delete;
    RawNodePoolHolder& operator=(const RawNodePoolHolder&) = delete;

    void SetFirstBlockBytes(std::size_t bytes) { m_firstBlockBytes = bytes; }
    RawNodePool& Get() {
        if (m_pool == nullptr) m_pool = RawNodePool::Create(m_firstBlockBytes);
        return *m_pool;
    }

private:
    RawNodePool* m_pool = nullptr;
    std::size_t m_firstBlockBytes;
};

} // namespace TavLanguage
