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
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace TavLanguage {

class RawNodePool {
public:
    // An empty pool and the maker's reference to it.
    static RawNodePool* Create();
    RawNodePool(const RawNodePool&) = delete;
    RawNodePool& operator=(const RawNodePool&) = delete;

    // A node T(args...) placed in the pool, holding a reference to it until the node is freed.
    // Throws std::bad_alloc like new.
    template <class T, class... Args> RPtr<T> Make(Args&&... args) {
        static_assert(std::is_base_of_v<RawExpr, T>, "a pool holds raw-model nodes");
        static_assert(sizeof(Pooled<T>) <= kBlockBytes / 4 &&
                      alignof(Pooled<T>) <= alignof(std::max_align_t));
        void* place = Allocate(sizeof(Pooled<T>), alignof(Pooled<T>));
        TakeReference();
        try {
            return RPtr<T>(new (place) Pooled<T>(std::forward<Args>(args)...));
        } catch (...) {
            Release();
            throw;
        }
    }

    // Drops one reference (the maker's, or a freed node's); the last one frees the pool.
    void Release();

    // Nodes are placed in stretches of this length, aligned to it, each starting with a header
    // that names the pool: a node finds its pool there rather than in a pointer of its own.
    static constexpr std::size_t kBlockBytes = std::size_t{256} << 10;
    // The first block is one stretch from the heap (a small problem's few sums pay nothing
    // more); later ones are this long, aligned to it, and filled with pages at once (see
    // RawNodePool.cpp).
    static constexpr std::size_t kLargeBlockBytes = std::size_t{2} << 20;

private:
    RawNodePool() = default;
    ~RawNodePool();

    // What a block starts with.
    struct BlockHeader {
        RawNodePool* pool;
    };

    // A node of class T that gives its storage back to the pool instead of to the heap.
    template <class T> class Pooled final : public T {
    public:
        template <class... Args> explicit Pooled(Args&&... args) : T(std::forward<Args>(args)...) {}
        void DeleteObject() override {
            RawNodePool* pool = PoolOf(this);
            this->~Pooled();
            pool->Release();
        }
    };

    static RawNodePool* PoolOf(const void* node) {
        const auto block = reinterpret_cast<std::uintptr_t>(node) & ~(std::uintptr_t{kBlockBytes} - 1);
        return reinterpret_cast<const BlockHeader*>(block)->pool;
    }

    void* Allocate(std::size_t size, std::size_t alignment) {
        const auto at = reinterpret_cast<std::uintptr_t>(m_next);
        const std::uintptr_t aligned = (at + alignment - 1) & ~(std::uintptr_t{alignment} - 1);
        if (m_next != nullptr && aligned + size <= reinterpret_cast<std::uintptr_t>(m_end)) {
            m_next = reinterpret_cast<std::byte*>(aligned + size);
            return reinterpret_cast<void*>(aligned);
        }
        return AllocateInNextStretch(size);
    }
    // The next stretch of the current block, or of a new one.
    void* AllocateInNextStretch(std::size_t size);

    struct Block {
        void* start;
        std::size_t bytes;
        bool mapped;
    };

    // The maker takes node references from the shared count a batch at a time, so that making
    // a node touches no atomic count; what is left of a batch goes back with the maker's own.
    void TakeReference() {
        if (m_prepaid == 0) {
            m_references.fetch_add(kPrepaidBatch, std::memory_order_relaxed);
            m_prepaid = kPrepaidBatch;
        }
        --m_prepaid;
    }
    static constexpr std::size_t kPrepaidBatch = 4096;

    // Invariant: m_references = nodes made here and not yet freed + m_prepaid + 1 while the
    // maker holds the pool; the pool and its blocks go when it reaches 0.
    std::atomic<std::size_t> m_references{1};
    std::size_t m_prepaid = 0;
    std::vector<Block> m_blocks;
    // Where the next node may go, the end of its stretch and the end of its block.
    std::byte* m_next = nullptr;
    std::byte* m_end = nullptr;
    std::byte* m_blockEnd = nullptr;

    friend class RawNodePoolHolder;
};

// The maker's hold on a pool, made on first use: nodes may outlive it.
class RawNodePoolHolder {
public:
    RawNodePoolHolder() = default;
    ~RawNodePoolHolder();
    RawNodePoolHolder(const RawNodePoolHolder&) = delete;
    RawNodePoolHolder& operator=(const RawNodePoolHolder&) = delete;

    RawNodePool& Get() {
        if (m_pool == nullptr) m_pool = RawNodePool::Create();
        return *m_pool;
    }

private:
    RawNodePool* m_pool = nullptr;
};

} // namespace TavLanguage
