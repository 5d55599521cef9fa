#pragma once
// References to nodes that one thread names again and again (the variables and coefficients of a
// linear programme, tens of thousands of times in one parse), taken from each node's count a
// batch at a time: handing one out then changes no atomic count. A node's batch is held here
// until the end and what is left of it is returned then: every reference handed out is counted
// from the moment it exists, so nodes dropped early (a parse stopped halfway) release their
// references as any others. For one thread at a time; the references handed out go anywhere.
// Why it is kept: without it, reading a 300 KB programme with the heap warm took 7% to 14% longer
// (dense and diet instances of bench/peers' LP families, `lp_file_bench --repeat 40`), although
// it runs a few more instructions: it saves two atomic operations a term.

#include "language/raw/RPtr.hpp"
#include "language/raw/RawExpr.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace TavLanguage {

class PrepaidReferences {
public:
    PrepaidReferences() = default;
    ~PrepaidReferences() { ReturnAll(); }
    PrepaidReferences(const PrepaidReferences&) = delete;
    PrepaidReferences& operator=(const PrepaidReferences&) = delete;

    // A new reference to `node`, which must be alive and held by someone else meanwhile.
    RPtr<RawExpr> Take(RawExpr* node) {
        if (!m_slots) m_slots = std::make_unique<Slot[]>(kSlots);
        Slot& slot = m_slots[SlotOf(node)];
        if (slot.node == node && slot.prepaid > 0) {
            --slot.prepaid;
            return RPtr<RawExpr>(node, AdoptReference{});
        }
        if (slot.node == node || slot.node == nullptr) {
            node->AddReferences(kBatch);
            slot.node = node;
            slot.prepaid = kBatch - 1;
            return RPtr<RawExpr>(node, AdoptReference{});
        }
        // Another node holds the slot: counted one by one, as without batches.
        return RPtr<RawExpr>(node);
    }

    // Gives back what is left of every batch (may free a node nobody else holds).
    void ReturnAll();

private:
    struct Slot {
        RawExpr* node = nullptr;
        int prepaid = 0;
    };
    // A programme names a few thousand variables and coefficients at most; a node that meets a
    // slot taken is counted as before.
    static constexpr std::size_t kSlots = 4096;
    static constexpr int kBatch = 1 << 16;
    static std::size_t SlotOf(const RawExpr* node) {
        // Fibonacci hashing of the address: nodes lie some tens of bytes apart.
        const std::uint64_t key = reinterpret_cast<std::uintptr_t>(node);
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 52);
    }

    std::unique_ptr<Slot[]> m_slots;
};

} // namespace TavLanguage
