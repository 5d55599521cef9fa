#pragma once
// Bytes taken from a MemoryBudget for one thing held (a message, a text, an encoded buffer):
// given back when the hold is released or goes. Moves, never copies; used on the budget's
// thread only.

#include "protocol/MemoryBudget.hpp"

#include <cstdint>
#include <utility>

namespace TavNet {

class MemoryHold {
public:
    MemoryHold() = default;
    // Takes `bytes` from budget; the hold is empty (Held() false) when they do not fit.
    static MemoryHold Take(MemoryBudget& budget, std::uint64_t bytes) {
        MemoryHold hold;
        if (budget.Take(bytes)) {
            hold.m_budget = &budget;
            hold.m_bytes = bytes;
        }
        return hold;
    }
    // Adopts `bytes` already taken from budget.
    static MemoryHold Adopt(MemoryBudget& budget, std::uint64_t bytes) {
        MemoryHold hold;
        hold.m_budget = &budget;
        hold.m_bytes = bytes;
        return hold;
    }
    ~MemoryHold() { Release(); }
    MemoryHold(MemoryHold&& other) noexcept
        : m_budget(std::exchange(other.m_budget, nullptr)), m_bytes(std::exchange(other.m_bytes, 0)) {}
    MemoryHold& operator=(MemoryHold&& other) noexcept {
        if (this != &other) {
            Release();
            m_budget = std::exchange(other.m_budget, nullptr);
            m_bytes = std::exchange(other.m_bytes, 0);
        }
        return *this;
    }
    MemoryHold(const MemoryHold&) = delete;
    MemoryHold& operator=(const MemoryHold&) = delete;

    bool Held() const { return m_budget != nullptr; }
    std::uint64_t Bytes() const { return m_bytes; }
    // Takes `bytes` more from its budget; false, taking nothing, when they do not fit (or the
    // hold is empty).
    [[nodiscard]] bool Grow(std::uint64_t bytes) {
        if (m_budget == nullptr || !m_budget->Take(bytes)) return false;
        m_bytes += bytes;
        return true;
    }
    // Keeps `bytes` of what is held and gives back the rest (nothing when it holds less).
    void ShrinkTo(std::uint64_t bytes) {
        if (m_budget == nullptr || bytes >= m_bytes) return;
        m_budget->Give(m_bytes - bytes);
        m_bytes = bytes;
    }
    void Release() {
        if (m_budget != nullptr) m_budget->Give(m_bytes);
        m_budget = nullptr;
        m_bytes = 0;
    }

private:
    MemoryBudget* m_budget = nullptr;
    std::uint64_t m_bytes = 0;
};

} // namespace TavNet
