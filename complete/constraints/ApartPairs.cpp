#include "complete/constraints/ApartPairs.hpp"

#include "complete/IntVar.hpp"
#include "complete/constraints/NoOverlap.hpp"
#include "complete/constraints/Operations.hpp"
#include "platform/FatalError.hpp"

#include <algorithm>
#include <numeric>
#include <ostream>

namespace GFCLib {

ApartPairs::ApartPairs(const std::vector<IntVar*>& starts, const std::vector<long long>& durations)
    : m_starts(starts), m_durations(durations), m_isMoved(starts.size(), 0),
      m_seenMin(starts.size(), IntVar::kMaxInt + 1), m_seenMax(starts.size(), IntVar::kMinInt - 1) {
    Operations::CheckDistinct("ApartPairs", starts, durations);
    for (const long long d : durations)
        m_longest = std::max(m_longest, d);
    AddArgs(starts);
    m_min.resize(starts.size());
    m_max.resize(starts.size());
    m_seenEnd.resize(starts.size());
    m_byMin.resize(starts.size());
    std::iota(m_byMin.begin(), m_byMin.end(), 0);
}

void ApartPairs::Print(std::ostream& os) const {
    Operations::Print(os, GetName(), m_starts, m_durations);
}

bool ApartPairs::IsSatisfied() const {
    return Operations::BoundApart(m_starts, m_durations);
}

void ApartPairs::Note(std::size_t k) {
    if (m_isMoved[k]) return;
    m_isMoved[k] = 1;
    m_moved.push_back(k);
}

bool ApartPairs::Propagate() {
    const std::size_t n = m_starts.size();
    // The bounds are read once here and kept up to date below: only this run narrows them.
    for (std::size_t k = 0; k < n; ++k) {
        m_min[k] = m_starts[k]->MinInt();
        m_max[k] = m_starts[k]->MaxInt();
        if (m_min[k] != m_seenMin[k] || m_max[k] != m_seenMax[k]) Note(k);
    }
    // A start that moved changes what its partners keep; a partner whose bounds move in turn
    // is checked again (the queue does not wake this constraint for its own changes).
    while (!m_moved.empty()) {
        const std::size_t k = m_moved.back();
        m_moved.pop_back();
        m_isMoved[k] = 0;
        const long long kMin = m_min[k];
        const long long kMax = m_max[k];
        m_seenMin[k] = kMin;
        m_seenMax[k] = kMax;
        // A partner j loses the values strictly between kMax - dj and kMin + dk: none while k's
        // range is at least dk + dj - 1 wide, which spares reading the partners of a start that
        // is still far from placed.
        if (kMax - kMin >= m_durations[k] + m_longest - 1) continue;
        for (std::size_t j = 0; j < n; ++j) {
            if (j == k || kMax - kMin >= m_durations[k] + m_durations[j] - 1) continue;
            // What NoOverlap::Support does, from k's bounds as read above.
            const long long gapLo = kMax - m_durations[j] + 1;
            const long long gapHi = kMin + m_durations[k] - 1;
            if (m_max[j] < gapLo || m_min[j] > gapHi) continue;
            IntVar* other = m_starts[j];
            if (other->IsInstantiated() || !other->RemoveRange(gapLo, gapHi)) {
                // Checked again from the start next time.
                for (const std::size_t left : m_moved)
                    m_isMoved[left] = 0;
                m_moved.clear();
                m_seenMin[k] = IntVar::kMaxInt + 1;
                return false;
            }
            const long long lo = other->MinInt();
            const long long hi = other->MaxInt();
            if (lo != m_min[j] || hi != m_max[j]) {
                m_min[j] = lo;
                m_max[j] = hi;
                Note(j);
            }
        }
    }
    // Every start checked since it last moved: the bounds seen are the bounds now. Windows apart
    // from one another fit in their span end to end, which a look at their lengths tells before
    // sorting them.
    long long lengths = 0;
    long long first = IntVar::kMaxInt;
    long long last = IntVar::kMinInt;
    for (std::size_t k = 0; k < n; ++k) {
        m_seenEnd[k] = m_seenMax[k] + m_durations[k];
        lengths += m_seenEnd[k] - m_seenMin[k];
        first = std::min(first, m_seenMin[k]);
        last = std::max(last, m_seenEnd[k]);
    }
    if (n > 0 && lengths <= last - first && Operations::WindowsApart(m_seenMin, m_seenEnd, m_byMin))
        SetEntailed(m_starts.front()->GetFiniteDomain()->GetTrail());
    return true;
}

bool ApartPairs::FilterArg(int i) {
    const auto k = static_cast<std::size_t>(i);
    bool changed = false;
    for (std::size_t j = 0; j < m_starts.size(); ++j)
        if (j != k && !NoOverlap::Support(m_starts[k], m_starts[j], m_durations[k], m_durations[j], changed))
            return false;
    return true;
}

} // namespace GFCLib
