#pragma once
// A bound on the bytes that several holders keep together: the result server's unfinished
// messages, messages being handled, send queues and the programs' solutions. A holder takes
// bytes before it allocates them and gives them back when it lets them go. When there is no
// room, the owner's reclaim (if set) may give bytes back first, by dropping what can be
// dropped. A budget with a parent is a part of it: what it takes is taken from the parent too,
// so the part has a bound of its own within the whole. One thread uses it (the server's).

#include <algorithm>
#include <cstdint>
#include <functional>

namespace TavNet {

class MemoryBudget {
public:
    // The parent (null: none) is kept, not owned, and must outlive this budget.
    explicit MemoryBudget(std::uint64_t limit, MemoryBudget* parent = nullptr)
        : m_limit(limit), m_parent(parent) {}
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    // Takes `bytes`; false, taking nothing, when the total (or the parent's) would pass its limit.
    [[nodiscard]] bool Take(std::uint64_t bytes) {
        while (bytes > m_limit - m_used)
            if (!reclaim || !reclaim(bytes)) return false;
        if (m_parent != nullptr && !m_parent->Take(bytes)) return false;
        m_used += bytes;
        m_peak = std::max(m_peak, m_used);
        return true;
    }
    void Give(std::uint64_t bytes) {
        bytes = std::min(bytes, m_used);
        m_used -= bytes;
        if (m_parent != nullptr) m_parent->Give(bytes);
    }
    std::uint64_t Used() const { return m_used; }
    std::uint64_t Limit() const { return m_limit; }
    // The most used at once since the last ResetPeak (or since made).
    std::uint64_t Peak() const { return m_peak; }
    void ResetPeak() { m_peak = m_used; }
    // Called when `bytes` do not fit: gives back what it can; false when it gave nothing.
    std::function<bool(std::uint64_t bytes)> reclaim;

private:
    // Invariant: m_used <= m_limit, and the parent's use includes this one's.
    std::uint64_t m_limit;
    MemoryBudget* m_parent;
    std::uint64_t m_used = 0;
    std::uint64_t m_peak = 0;
};

} // namespace TavNet
