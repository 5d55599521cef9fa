#include "complete/SetDomain.hpp"

#include "complete/DomainEvent.hpp"
#include "complete/Trail.hpp"
#include "complete/Value.hpp"

#include <algorithm>
#include <ostream>

namespace GFCLib {

void SetDomain::Bind(SetDomSpec* spec) {
    m_spec = spec;
    m_state = SetDomainState(spec != nullptr ? spec->Universe() : nullptr);
}

void SetDomain::Touch() {
    if (m_trail != nullptr && m_stamp != m_trail->Stamp()) m_trail->Save(*this);
}

SetDomain::Extent SetDomain::Measure() const {
    return Extent{Required().Size(), Possible().Size(), MinSize(), MaxSize()};
}

bool SetDomain::Settled(const Extent& before) {
    if (!Settle()) return false;
    // Required members only grow, possible ones and the size range only shrink: a change shows
    // in one of the four counts.
    const Extent after = Measure();
    if (m_trail == nullptr || !m_trail->HasListener() ||
        (after.required == before.required && after.possible == before.possible &&
         after.minSize == before.minSize && after.maxSize == before.maxSize))
        return true;
    // Told like a finite domain's change, so that propagation wakes what reads this domain and,
    // under backjumping, blames the narrowing on what caused it.
    const DomainEvent event = after.required == after.possible ? DomainEvent::Fixed : DomainEvent::Values;
    m_trail->Changed(m_owner, event, 0, 0, true);
    return true;
}

bool SetDomain::IsConsistent() const {
    const int required = Required().Size();
    const int possible = Possible().Size();
    return Required().Bits().IsSubsetOf(Possible().Bits()) &&
           std::max(required, MinSize()) <= std::min(possible, MaxSize());
}

bool SetDomain::Settle() {
    if (!IsConsistent()) return false;
    const int required = Required().Size();
    const int possible = Possible().Size();
    if (required == possible) return true;
    if (MinSize() >= possible) {
        Touch();
        m_state.m_required.Bits() = m_state.m_possible.Bits();
    } else if (MaxSize() <= required) {
        Touch();
        m_state.m_possible.Bits() = m_state.m_required.Bits();
    }
    return true;
}

int SetDomain::Size() const {
    return Possible().Size() - Required().Size() + 1;
}

bool SetDomain::Require(int index) {
    if (index < 0 || !Possible().Contains(index)) return false;
    const Extent before = Measure();
    if (Required().Contains(index)) return Settled(before);
    Touch();
    m_state.m_required.AddIndex(index);
    return Settled(before);
}

bool SetDomain::Exclude(int index) {
    const Extent before = Measure();
    if (index >= 0 && Possible().Contains(index)) {
        if (Required().Contains(index)) return false;
        Touch();
        m_state.m_possible.RemoveIndex(index);
    }
    return Settled(before);
}

bool SetDomain::RequireAll(const ValueSet& set) {
    const Extent before = Measure();
    for (int i = set.Bits().First(); i >= 0; i = set.Bits().NextSet(i + 1)) {
        const int mine = Possible().IndexOf(set.At(i));
        if (mine < 0 || !Possible().Contains(mine)) return false;
        if (Required().Contains(mine)) continue;
        Touch();
        m_state.m_required.AddIndex(mine);
    }
    return Settled(before);
}

bool SetDomain::RestrictTo(const ValueSet& set) {
    const Extent before = Measure();
    Touch();
    m_state.m_possible &= set;
    return Settled(before);
}

bool SetDomain::ExcludeAll(const ValueSet& set) {
    const Extent before = Measure();
    Touch();
    m_state.m_possible -= set;
    return Settled(before);
}

bool SetDomain::LimitSize(int minSize, int maxSize) {
    const Extent before = Measure();
    if (minSize > m_state.m_minSize || maxSize < m_state.m_maxSize) {
        Touch();
        m_state.m_minSize = std::max(m_state.m_minSize, minSize);
        m_state.m_maxSize = std::min(m_state.m_maxSize, maxSize);
    }
    return Settled(before);
}

bool SetDomain::KeepOnly(const ValueSet& set) {
    if (!RestrictTo(set)) return false;
    if (!RequireAll(set)) return false;
    // Members of set outside this universe cannot be represented.
    if (Required().Size() != set.Size()) return false;
    return LimitSize(set.Size(), set.Size());
}

void SetDomain::Print(std::ostream& os) const {
    os << Required() << ".." << Possible();
}

} // namespace GFCLib
