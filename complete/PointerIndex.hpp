#pragma once
// Positions of objects by their address, in one flat table (open addressing, linear probing):
// a sum over 200,000 variables looks its terms up here, where a node-based map took a heap block
// and a cache miss per entry. Entries are only added; Clear empties it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace GFCLib {

class PointerIndex {
public:
    // Adds key at position value unless it is there; returns the position it has then.
    int Insert(const void* key, int value) {
        if ((m_size + 1) * 2 > m_slots.size()) Grow();
        Slot& slot = m_slots[Find(key)];
        if (slot.key == nullptr) {
            slot = Slot{key, value};
            ++m_size;
        }
        return slot.value;
    }
    // The position of key, or -1.
    int At(const void* key) const {
        if (m_size == 0) return -1;
        const Slot& slot = m_slots[Find(key)];
        return slot.key != nullptr ? slot.value : -1;
    }
    // Makes room for n entries in all without growing again.
    void Reserve(std::size_t n) {
        std::size_t slots = 16;
        while (slots < 2 * n)
            slots *= 2;
        if (slots > m_slots.size()) Rehash(slots);
    }
    std::size_t Size() const { return m_size; }
    void Clear() {
        m_slots.clear();
        m_slots.shrink_to_fit();
        m_size = 0;
    }

private:
    struct Slot {
        const void* key = nullptr;
        int value = -1;
    };
    // The slot of key, or the empty one where it would go (the table is never full).
    std::size_t Find(const void* key) const {
        const std::size_t mask = m_slots.size() - 1;
        auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        h = (h ^ (h >> 29)) * 0xbf58476d1ce4e5b9ULL;
        for (std::size_t i = static_cast<std::size_t>(h ^ (h >> 32)) & mask;; i = (i + 1) & mask)
            if (m_slots[i].key == key || m_slots[i].key == nullptr) return i;
    }
    void Grow() { Rehash(m_slots.empty() ? 16 : m_slots.size() * 2); }
    void Rehash(std::size_t slots) {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.assign(slots, Slot{});
        for (const Slot& s : old)
            if (s.key != nullptr) m_slots[Find(s.key)] = s;
    }

    std::vector<Slot> m_slots; // a power of two in size, at most half full
    std::size_t m_size = 0;
};

} // namespace GFCLib
