/*
 * Tracks how often each argument value occurs against how often the list allows it, keeping
 * m_excess as the total overflow so that violation needs no rescan. The constructor tallies the
 * allowed counts from the list. Rebuild recounts the current values from the arguments, and
 * Initialise reruns it after the base class has initialised. Update and UpdateUndefined take one
 * argument's old value out of the counts with Remove and put its new one in with Add. Each then
 * reports changes through ForwardConChange.
 */
#include "localsearch/cons/Sequence.hpp"

#include <algorithm>
#include <climits>

namespace GLSLib {

Sequence::Sequence(const std::vector<IntObj*>& args, const std::vector<int>& values)
    : NaryIntCon(args), m_list(values) {
    if (!m_list.empty()) {
        const auto [lo, hi] = std::minmax_element(m_list.begin(), m_list.end());
        m_allowed.Reset(*lo, *hi, 4 * static_cast<std::int64_t>(m_list.size()));
    }
    // A value listed twice may be taken by two arguments.
    for (int v : m_list)
        ++m_allowed[v];
    Rebuild();
}

void Sequence::Rebuild() {
    std::int64_t lo = INT_MAX, hi = INT_MIN;
    for (IntObj* x : m_args) {
        lo = std::min<std::int64_t>(lo, x->GetMin());
        hi = std::max<std::int64_t>(hi, x->GetMax());
    }
    m_current.Reset(lo, hi, 4 * static_cast<std::int64_t>(m_args.size() + m_list.size()));
    m_cache.Load(m_args);
    // Reset before re-adding: Add only ever increments the excess.
    m_excess = 0;
    for (unsigned i = 0; i < m_cache.Size(); ++i)
        if (!m_cache.IsUndefined(i)) Add(m_cache.Value(i));
}

void Sequence::Initialise() {
    NaryIntCon::Initialise();
    Rebuild();
}

void Sequence::Remove(std::int64_t value) {
    int& count = m_current[value];
    // Checked before the decrement: with 2 allowed, a count of 3 falling to 2 removes one excess
    // occurrence.
    if (count > m_allowed.Get(value)) --m_excess;
    --count;
}

void Sequence::Add(std::int64_t value) {
    int& count = m_current[value];
    ++count;
    // Checked after the increment: with 2 allowed, the third occurrence adds one excess.
    if (count > m_allowed.Get(value)) ++m_excess;
}

void Sequence::Update(int position, std::int64_t value) {
    const unsigned i = static_cast<unsigned>(position);
    const bool wasUndefined = m_cache.IsUndefined(i);
    // The same defined value changes no count, so nothing is forwarded.
    if (!wasUndefined && m_cache.Value(i) == value) return;
    const bool wasViolated = IsViolated();
    const int oldExcess = m_excess;
    // Must precede SetDefined, which overwrites the old value read here.
    if (!wasUndefined) Remove(m_cache.Value(i));
    m_cache.SetDefined(i, value);
    Add(value);
    // A newly defined argument is forwarded even with unchanged excess, since GetViolation's
    // undefined case may have ended.
    if (wasViolated != IsViolated() || oldExcess != m_excess || wasUndefined) ForwardConChange();
}

void Sequence::UpdateUndefined(int position) {
    const unsigned i = static_cast<unsigned>(position);
    if (m_cache.IsUndefined(i)) return;
    Remove(m_cache.Value(i));
    m_cache.SetUndefined(i);
    ForwardConChange();
}

double Sequence::GetViolation() const {
    if (m_cache.AnyUndefined()) return GetMaxViolation();
    // For example, an excess of 2 gives 2000 before saturation.
    return SaturateViolation(static_cast<double>(1000 * static_cast<std::int64_t>(m_excess)));
}

} // namespace GLSLib
