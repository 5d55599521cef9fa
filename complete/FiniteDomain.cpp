/*
 * Keeps the set of positions a variable may still take within its spec's universe, either as a
 * plain interval [min,max] or, once a hole appears inside, as bits read only between min and max.
 * Each narrowing works in the same order: it calls Touch so the trail saves the state, changes the
 * state, then calls Notify to report the strongest change to the trail's listener. The narrowing
 * calls return false when the domain empties. A universe wider than kMaxExplicitSize never gets
 * bits: removals inside its bounds are skipped, and Expand and MakeExplicit throw ResourceError.
 */
#include "complete/FiniteDomain.hpp"

#include "complete/PropagationQueue.hpp"
#include "complete/Trail.hpp"
#include "platform/FatalError.hpp"

#include <algorithm>
#include <ostream>
#include <string>

namespace GFCLib {

namespace {
std::string TooLarge(const FiniteDomainSpec* spec, const char* owner) {
    // Names the owner when one is given, else the spec's name, else a generic phrase; the size
    // falls to 0 without a spec.
    std::string what = owner != nullptr && owner[0] != '\0'          ? std::string("the domain of ") + owner
                       : spec != nullptr && !spec->GetName().empty() ? "the domain " + spec->GetName()
                                                                     : std::string("an expression's domain");
    return "Complete search cannot hold " + what + " value by value: it has " +
           std::to_string(spec != nullptr ? spec->UniverseSize() : 0) + " values (at most " +
           std::to_string(FiniteDomain::kMaxExplicitSize) + ")";
}
} // namespace

void FiniteDomain::Bind(FiniteDomainSpec* spec) {
    m_spec = spec;
    // Without a spec the domain counts as enumerated over an empty universe.
    m_enumerated = spec == nullptr || !spec->IsInterval();
    m_state = FiniteDomainState(spec != nullptr ? spec->UniverseSize() : 0);
}

void FiniteDomain::Expand(const char* owner) {
    // Throws before the flag is set, so a failed Expand leaves the domain as it was.
    if (UniverseSize() > kMaxExplicitSize) throw Platform::ResourceError(TooLarge(m_spec, owner));
    m_enumerated = true;
}

void FiniteDomain::Touch() {
    // Saves at most once per trail stamp, so several changes within one level are undone by one
    // restore; without a trail nothing is saved.
    if (m_trail != nullptr && m_stamp != m_trail->Stamp()) m_trail->Save(*this);
}

void FiniteDomain::Notify(int oldMin, int oldMax, bool inside) {
    // An emptied domain is not reported here; its caller's false return carries the failure.
    if (m_trail == nullptr || !m_trail->HasListener() || m_state.m_size == 0) return;
    DomainEvent event = DomainEvent::Values;
    // Strongest event first: one value left is Fixed, moved bounds are Bounds, otherwise only
    // interior values went and inside is forced true. Example: removing 3 from {2,3,5} keeps both
    // bounds, so the event is Values.
    if (m_state.m_size == 1)
        event = DomainEvent::Fixed;
    else if (m_state.m_min != oldMin || m_state.m_max != oldMax)
        event = DomainEvent::Bounds;
    else
        inside = true;
    m_trail->Listener()->OnChange(m_owner, event, oldMin, oldMax, inside);
}

void FiniteDomain::MakeExplicit() {
    if (m_state.m_explicit) return;
    const std::int64_t n = UniverseSize();
    if (n > kMaxExplicitSize) throw Platform::ResourceError(TooLarge(m_spec, nullptr));
    if (m_state.m_bits.BitCount() != n) m_state.m_bits.Resize(static_cast<int>(n), false);
    // Sound only because the domain was an interval until now, so every position between the
    // bounds is present; bits outside the bounds may be stale, and every lookup is clipped to
    // them.
    m_state.m_bits.SetRange(m_state.m_min, m_state.m_max, true);
    m_state.m_explicit = true;
}

bool FiniteDomain::ContainsValue(const Value& value) const {
    return Contains(IndexOf(value));
}

int FiniteDomain::NextIndex(int from) const {
    if (IsEmpty()) return -1;
    if (from < m_state.m_min) from = m_state.m_min;
    if (from > m_state.m_max) return -1;
    // An interval holds every position between its bounds, so the clipped start is the answer.
    if (!m_state.m_explicit) return from;
    const int p = m_state.m_bits.NextSet(from);
    return p <= m_state.m_max ? p : -1;
}

int FiniteDomain::PrevIndex(int from) const {
    if (IsEmpty()) return -1;
    if (from > m_state.m_max) from = m_state.m_max;
    if (from < m_state.m_min) return -1;
    if (!m_state.m_explicit) return from;
    const int p = m_state.m_bits.PrevSet(from);
    return p >= m_state.m_min ? p : -1;
}

int FiniteDomain::KthIndex(int k) const {
    if (k < 0 || k >= m_state.m_size) return -1;
    // Interval: k is an offset (min 4, k 2 gives 6); with bits the present positions are walked in
    // order.
    if (!m_state.m_explicit) return m_state.m_min + k;
    for (int i = MinIndex(); i >= 0; i = NextAfter(i))
        if (k-- == 0) return i;
    return -1;
}

bool FiniteDomain::Remove(int index) {
    if (!Contains(index)) return !IsEmpty();
    // A value inside a range too wide to hold value by value stays, as in RemoveIndexRange:
    // leaving it is sound, and whoever removed it checks the value the variable is fixed to.
    if (index != m_state.m_min && index != m_state.m_max && !m_state.m_explicit &&
        UniverseSize() > kMaxExplicitSize)
        return true;
    Touch();
    if (m_state.m_size == 1) {
        Clear();
        return false;
    }
    const int oldMin = m_state.m_min;
    const int oldMax = m_state.m_max;
    // Removing an end only moves that bound, so an interval stays an interval; only an interior
    // removal needs bits. Example: interval 3..7 minus 5 makes bits 3..7 and clears 5, leaving
    // size 4.
    if (index == m_state.m_min)
        m_state.m_min = NextAfter(index);
    else if (index == m_state.m_max)
        m_state.m_max = PrevBefore(index);
    else
        MakeExplicit();
    if (m_state.m_explicit) m_state.m_bits.Set(index, false);
    --m_state.m_size;
    Notify(oldMin, oldMax);
    return true;
}

bool FiniteDomain::RemoveValue(const Value& value) {
    const int index = IndexOf(value);
    if (index >= 0) return Remove(index);
    return !IsEmpty();
}

bool FiniteDomain::KeepOnly(int index) {
    if (!Contains(index)) {
        Clear();
        return false;
    }
    if (m_state.m_size == 1) return true;
    Touch();
    const int oldMin = m_state.m_min;
    const int oldMax = m_state.m_max;
    m_state.m_min = index;
    m_state.m_max = index;
    m_state.m_size = 1;
    // A single value is an interval, so the bits are no longer read.
    m_state.m_explicit = false;
    Notify(oldMin, oldMax);
    return true;
}

bool FiniteDomain::KeepValue(const Value& value) {
    const int index = IndexOf(value);
    if (index < 0) {
        Clear();
        return false;
    }
    return KeepOnly(index);
}

bool FiniteDomain::NarrowToIndexRange(int lo, int hi) {
    if (IsEmpty()) return false;
    lo = std::max(lo, m_state.m_min);
    hi = std::min(hi, m_state.m_max);
    // Nothing outside the kept range is present: no trail entry and no event.
    if (lo == m_state.m_min && hi == m_state.m_max) return true;
    if (lo > hi) {
        Clear();
        return false;
    }
    Touch();
    const int oldMin = m_state.m_min;
    const int oldMax = m_state.m_max;
    if (!m_state.m_explicit) {
        m_state.m_min = lo;
        m_state.m_max = hi;
        m_state.m_size = static_cast<std::int64_t>(hi) - lo + 1;
    } else {
        // Only the positions cut off at the ends are counted (mostly a few, where the part kept
        // may be long).
        const BitVector& bits = m_state.m_bits;
        const int first = bits.NextSet(lo);
        // With bits, the new bounds snap inward to present positions.
        if (first < 0 || first > hi) {
            Clear();
            return false;
        }
        const int last = bits.PrevSet(hi);
        if (first > oldMin) m_state.m_size -= bits.CountRange(oldMin, first - 1);
        if (last < oldMax) m_state.m_size -= bits.CountRange(last + 1, oldMax);
        m_state.m_min = first;
        m_state.m_max = last;
        // Drops the bits once no hole is left. Example: {2,4,5,6} narrowed to [3,6] gives first 4
        // and last 6, and size 4 - 1 = 3 = 6 - 4 + 1.
        if (m_state.m_size == static_cast<std::int64_t>(last) - first + 1) m_state.m_explicit = false;
    }
    Notify(oldMin, oldMax);
    return true;
}

bool FiniteDomain::RemoveIndexRange(int lo, int hi) {
    if (IsEmpty()) return false;
    lo = std::max(lo, m_state.m_min);
    hi = std::min(hi, m_state.m_max);
    if (lo > hi) return true;
    // A cut at either end is a narrowing; a cut covering both ends empties the domain.
    if (lo == m_state.m_min) {
        if (hi < m_state.m_max) return NarrowToIndexRange(hi + 1, m_state.m_max);
        Clear();
        return false;
    }
    if (hi == m_state.m_max) return NarrowToIndexRange(m_state.m_min, lo - 1);
    // As in Remove, the interior values of a universe too wide for bits stay.
    if (UniverseSize() > kMaxExplicitSize) return true;
    // Counted before MakeExplicit: an interval holds every position of lo..hi.
    const std::int64_t gone = m_state.m_explicit ? m_state.m_bits.CountRange(lo, hi) : hi - lo + 1;
    if (gone == 0) return true;
    Touch();
    MakeExplicit();
    m_state.m_bits.SetRange(lo, hi, false);
    m_state.m_size -= gone;
    // The bounds stay (lo > min and hi < max leave at least two values), so this reports interior
    // values only.
    Notify(m_state.m_min, m_state.m_max, true);
    return true;
}

bool FiniteDomain::Recount(int lo, int hi) {
    // Takes min, max and size from the bits within [lo,hi], and drops the bits when no hole
    // remains.
    const BitVector& bits = m_state.m_bits;
    const int first = bits.NextSet(lo);
    if (first < 0 || first > hi) {
        Clear();
        return false;
    }
    m_state.m_min = first;
    m_state.m_max = bits.PrevSet(hi);
    m_state.m_size = bits.CountRange(m_state.m_min, m_state.m_max);
    if (m_state.m_size == static_cast<std::int64_t>(m_state.m_max) - m_state.m_min + 1)
        m_state.m_explicit = false;
    return true;
}

bool FiniteDomain::Intersect(const FiniteDomain& other) {
    // Applies the other domain's bounds first; its holes matter only when it keeps bits.
    if (!KeepIndexRange(other.m_state.m_min, other.m_state.m_max)) return false;
    if (!other.m_state.m_explicit || other.IsEmpty()) return !IsEmpty();
    return KeepMarked(other.m_state.m_bits);
}

bool FiniteDomain::KeepMarked(const BitVector& marks) {
    if (IsEmpty()) return false;
    const int lo = m_state.m_min;
    const int hi = m_state.m_max;
    // Nothing to do when every position of the domain is marked.
    const std::int64_t marked =
        m_state.m_explicit ? m_state.m_bits.CountCommon(marks, lo, hi) : marks.CountRange(lo, hi);
    // Every present position is marked: no change, no trail entry.
    if (marked == m_state.m_size) return true;
    Touch();
    MakeExplicit();
    m_state.m_bits.AndWords(marks, lo, hi);
    if (!Recount(lo, hi)) return false;
    // The bounds read before the change let Notify tell whether Recount moved them.
    Notify(lo, hi, true);
    return true;
}

void FiniteDomain::Clear() {
    // An empty domain is stored as min 0, max -1, size 0; Clear sends no event.
    if (IsEmpty()) return;
    Touch();
    m_state.m_min = 0;
    m_state.m_max = -1;
    m_state.m_size = 0;
    m_state.m_explicit = false;
}

void FiniteDomain::AddTo(BitVector& bits) const {
    if (IsEmpty()) return;
    // ORs the present positions into bits, using this domain's bits only between its bounds.
    if (m_state.m_explicit)
        bits.OrRange(m_state.m_bits, m_state.m_min, m_state.m_max);
    else
        bits.SetRange(m_state.m_min, m_state.m_max, true);
}

void FiniteDomain::Print(std::ostream& os) const {
    os << "{";
    bool first = true;
    ForEachIndex([&](int p) {
        if (!first) os << ",";
        first = false;
        os << ValueAt(p);
    });
    os << "}";
}

} // namespace GFCLib
