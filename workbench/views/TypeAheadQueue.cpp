/*
 * Arrived passes a key or holds it. Release hands on all held keys and counts them as outstanding
 * until their echoes return. GiveUpAfter drops counts and keys that have waited too long.
 */
#include "workbench/views/TypeAheadQueue.hpp"

namespace TavWorkbench {

TypeAheadQueue::Verdict TypeAheadQueue::Arrived(const Event& event, bool echo, bool blocked,
                                                Clock::time_point now) {
    if (echo) {
        if (m_outstanding > 0) --m_outstanding;
        return Verdict::Pass;
    }
    // A key passes straight through only when its window is not blocked and nothing is held or
    // outstanding; otherwise it queues behind the rest, keeping the typing order.
    if (!blocked && m_outstanding == 0 && m_held.empty()) return Verdict::Pass;
    if (m_held.empty()) m_heldSince = now;
    m_held.push_back(event);
    return Verdict::Hold;
}

std::vector<TypeAheadQueue::Event> TypeAheadQueue::Release(Clock::time_point now) {
    if (m_outstanding > 0 || m_held.empty()) return {};
    std::vector<Event> released(m_held.begin(), m_held.end());
    m_held.clear();
    m_outstanding = released.size();
    m_sentAt = now;
    return released;
}

void TypeAheadQueue::GiveUpAfter(Clock::duration patience, Clock::time_point now) {
    if (m_outstanding > 0 && now - m_sentAt > patience) m_outstanding = 0;
    if (!m_held.empty() && m_outstanding == 0 && now - m_heldSince > patience) m_held.clear();
}

} // namespace TavWorkbench
