#pragma once
// A bound on the bytes that several holders keep together: the result server's unfinished
// messages and send queues of all its connections. A holder takes bytes before it allocates
// them and gives them back when it lets them go. When there is no room, the owner's reclaim
// (if set) may give bytes back first, by dropping what can be dropped. One thread uses it (the
// server's).

#include <algorithm>
#include <cstdint>
#include <functional>

namespace TavNet {

class MemoryBudget {
public:
    explicit MemoryBudget(std::uint64_t limit) : m_limit(limit) {}
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    // Takes `bytes`; false, taking nothing, when the total would pass the limit.
    [[nodiscard]] bool Take(std::uint64_t bytes) {
        while (bytes > m_limit - m_used)
            if (!reclaim || !reclaim(bytes)) return false;
        m_used += bytes;
        return true;
    }
    void Give(std::uint64_t bytes) { m_used -= std::min(bytes, m_used); }
    std::uint64_t Used() const { return m_used; }
    std::uint64_t Limit() const { return m_limit; }
    // Called when `bytes` do not fit: gives back what it can; false when it gave nothing.
    std::function<bool(std::uint64_t bytes)> reclaim;

private:
    // Invariant: m_used <= m_limit.
    std::uint64_t m_limit;
    std::uint64_t m_used = 0;
};

} // namespace TavNet
