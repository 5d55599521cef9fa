/*
 * Implements the set domain's narrowing operations. Each operation checks its own precondition,
 * calls Touch before it writes m_state, and then hands over to Settle. Settle rejects bounds that
 * no set fits, fixes the domain when the size bounds force it, and reports the change to the
 * trail's listener. Touch compares the domain's stamp with the trail's, so only the first write in
 * an open level costs a save; Trail::Save then sets m_stamp. KeepOnly chains RestrictTo,
 * RequireAll and LimitSize, and each of them settles in turn.
 */
#include "complete/SetDomain.hpp"

#include "complete/DomainEvent.hpp"
#include "complete/Trail.hpp"
#include "complete/Value.hpp"

#include <algorithm>
#include <ostream>

namespace GFCLib {

void SetDomain::Bind(SetDomSpec* spec) {
    m_spec = spec;
    // Rebinding drops any earlier bounds; a null spec builds the state over a null universe.
    m_state = SetDomainState(spec != nullptr ? spec->Universe() : nullptr);
}

void SetDomain::Touch() {
    // While no level is open the trail's stamp is 0, the same as a fresh domain's, so nothing is
    // saved; once saved, m_stamp equals the trail's and later writes in that level skip the save.
    if (m_trail != nullptr && m_stamp != m_trail->Stamp()) m_trail->Save(*this);
}

// Example: required 2, possible 5, sizes 3..4 gives max(2,3) = 3 <= min(5,4) = 4, so it is
// consistent.
bool SetDomain::IsConsistent() const {
    const int required = Required().Size();
    const int possible = Possible().Size();
    return Required().Bits().IsSubsetOf(Possible().Bits()) &&
           std::max(required, MinSize()) <= std::min(possible, MaxSize());
}

bool SetDomain::Settle(bool changed) {
    const int required = Required().Size();
    const int possible = Possible().Size();
    if (!Required().Bits().IsSubsetOf(Possible().Bits()) ||
        std::max(required, MinSize()) > std::min(possible, MaxSize()))
        return false;
    // Given the subset test above, equal counts mean required and possible are the same set.
    bool fixed = required == possible;
    // With min size 4 and 4 possible, every possible value must be taken; with max size 2 and 2
    // required, nothing else fits.
    if (!fixed && MinSize() >= possible) {
        Touch();
        m_state.m_required.Bits() = m_state.m_possible.Bits();
        changed = fixed = true;
    } else if (!fixed && MaxSize() <= required) {
        Touch();
        m_state.m_possible.Bits() = m_state.m_required.Bits();
        changed = fixed = true;
    }
    // Told like a finite domain's change, so that propagation wakes what reads this domain and,
    // under backjumping, blames the narrowing on what caused it.
    if (changed && m_trail != nullptr && m_trail->HasListener())
        m_trail->Changed(m_owner, fixed ? DomainEvent::Fixed : DomainEvent::Values, 0, 0, true);
    return true;
}

int SetDomain::Size() const {
    // Example: required 2, possible 5 leaves three undecided values and a size of 4; a fixed
    // domain has size 1.
    return Possible().Size() - Required().Size() + 1;
}

bool SetDomain::Require(int index) {
    // An index outside possible is already excluded, so requiring it fails.
    if (index < 0 || !Possible().Contains(index)) return false;
    // Nothing new is required, but Settle still checks the bounds and may still derive the fixed
    // set.
    if (Required().Contains(index)) return Settle(false);
    Touch();
    m_state.m_required.AddIndex(index);
    return Settle(true);
}

bool SetDomain::Exclude(int index) {
    // Excluding an absent index changes nothing; a required index cannot be excluded (next line).
    if (index < 0 || !Possible().Contains(index)) return Settle(false);
    if (Required().Contains(index)) return false;
    Touch();
    m_state.m_possible.RemoveIndex(index);
    return Settle(true);
}

bool SetDomain::RequireAll(const ValueSet& set) {
    bool changed = false;
    for (int i = set.Bits().First(); i >= 0; i = set.Bits().NextSet(i + 1)) {
        // Matched by value: i indexes set's own universe and is translated into this domain's; a
        // negative or non-possible index makes the whole call fail.
        const int mine = Possible().IndexOf(set.At(i));
        if (mine < 0 || !Possible().Contains(mine)) return false;
        if (Required().Contains(mine)) continue;
        Touch();
        m_state.m_required.AddIndex(mine);
        changed = true;
    }
    return Settle(changed);
}

bool SetDomain::RestrictTo(const ValueSet& set) {
    const int before = Possible().Size();
    Touch();
    // Intersection can only remove members, so comparing counts tells whether it changed anything.
    m_state.m_possible &= set;
    return Settle(Possible().Size() != before);
}

bool SetDomain::ExcludeAll(const ValueSet& set) {
    const int before = Possible().Size();
    Touch();
    m_state.m_possible -= set;
    return Settle(Possible().Size() != before);
}

bool SetDomain::LimitSize(int minSize, int maxSize) {
    // Only tightening counts: with 1..5, a request of 0..6 changes nothing, while 2..6 raises the
    // min to 2 and keeps the max at 5.
    if (minSize <= m_state.m_minSize && maxSize >= m_state.m_maxSize) return Settle(false);
    Touch();
    m_state.m_minSize = std::max(m_state.m_minSize, minSize);
    m_state.m_maxSize = std::min(m_state.m_maxSize, maxSize);
    return Settle(true);
}

bool SetDomain::KeepOnly(const ValueSet& set) {
    if (!RestrictTo(set)) return false;
    if (!RequireAll(set)) return false;
    // Members of set outside this universe cannot be represented.
    if (Required().Size() != set.Size()) return false;
    // With sizes n..n and n required, Settle's max-size rule copies required into possible.
    return LimitSize(set.Size(), set.Size());
}

void SetDomain::Print(std::ostream& os) const {
    os << Required() << ".." << Possible();
}

} // namespace GFCLib
