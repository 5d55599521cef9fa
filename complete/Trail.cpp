/*
 * Implements trailing with stamps. PushLevel records the sizes of the five entry lists and gives
 * the level a fresh stamp. Save and SaveInt add entries holding the owner's previous stamp, then
 * set the owner's stamp to the current one. RestoreTo pops every list back to the recorded sizes,
 * writing the saved values and stamps back into their owners. Finite and set entries are slots
 * below m_finiteTop and m_setTop that are reused, so their buffers outlive a level. UndoLevel and
 * PopLevel differ only in whether the level stays open, and CutSaved edits saved finite states in
 * place.
 */
#include "complete/Trail.hpp"

#include "complete/FiniteDomain.hpp"
#include "complete/PropagationQueue.hpp"
#include "complete/SetDomain.hpp"
#include "complete/Variable.hpp"

#include <algorithm>

namespace GFCLib {

void Trail::PushLevel() {
    // Stamps only grow, so no owner can still hold the new level's stamp.
    m_stamp = m_nextStamp++;
    m_levels.push_back(Level{m_ranges.size(), m_finiteTop, m_setTop, m_ints.size(), m_pasts.size(), m_stamp});
}

void Trail::UndoLevel() {
    if (m_levels.empty()) return;
    RestoreTo(m_levels.back());
    // The reopened level gets a stamp no owner holds yet, so each owner's next change in it is
    // saved afresh.
    m_stamp = m_nextStamp++;
    m_levels.back().stamp = m_stamp;
}

void Trail::PopLevel() {
    if (m_levels.empty()) return;
    RestoreTo(m_levels.back());
    m_levels.pop_back();
    // Back to the enclosing level's stamp, so owners already saved there are not saved again; the
    // value is 0 when no level is open, which stops saving.
    m_stamp = m_levels.empty() ? 0 : m_levels.back().stamp;
}

void Trail::RestoreTo(const Level& level) {
    // Read once: the stores below might otherwise make the loops load it per entry.
    std::vector<Variable*>* const log = m_changeLog;
    // A domain is saved once a level, in one list or the other: the lists come back in any order.
    while (m_ranges.size() > level.ranges) {
        const RangeEntry& e = m_ranges.back();
        if (log != nullptr) log->push_back(e.domain->m_owner);
        FiniteDomainState& live = e.domain->m_state;
        live.m_min = e.min;
        live.m_max = e.max;
        live.m_size = e.size;
        // A range entry stands for a domain without holes: the flag is cleared and the bit buffer
        // is left untouched.
        live.m_explicit = false;
        e.domain->m_stamp = e.stamp;
        m_ranges.pop_back();
    }
    while (m_finiteTop > level.finite) {
        // Slots are popped only by moving the top; the entry and its word vector stay for reuse.
        FiniteEntry& e = m_finite[--m_finiteTop];
        if (log != nullptr) log->push_back(e.domain->m_owner);
        FiniteDomainState& live = e.domain->m_state;
        live.m_min = e.min;
        live.m_max = e.max;
        live.m_size = e.size;
        live.m_explicit = e.isExplicit;
        // The live buffer keeps its length once made; only the words of the bounds come back.
        if (e.isExplicit) std::copy_n(e.Words(), e.wordCount, live.m_bits.Words() + e.firstWord);
        e.domain->m_stamp = e.stamp;
    }
    while (m_setTop > level.sets) {
        SetEntry& e = m_sets[--m_setTop];
        if (log != nullptr) log->push_back(e.domain->m_owner);
        // Set domains are saved and restored whole, not by bounds.
        e.domain->m_state.Assign(e.state);
        e.domain->m_stamp = e.stamp;
    }
    while (m_ints.size() > level.ints) {
        const IntEntry& e = m_ints.back();
        // A set low bit marks a 64-bit target and is masked off before the write; the owner's
        // stamp is restored after it.
        if ((e.target & 1u) != 0)
            *reinterpret_cast<std::int64_t*>(e.target & ~std::uintptr_t{1}) = e.old;
        else
            *reinterpret_cast<int*>(e.target) = static_cast<int>(e.old);
        *e.stamp = e.oldStamp;
        m_ints.pop_back();
    }
    while (m_pasts.size() > level.pasts) {
        // The id recorded when it entered the past set is taken out again.
        m_pasts.back().var->PastSet().Erase(m_pasts.back().id);
        m_pasts.pop_back();
    }
}

void Trail::SaveInt(int* value, std::int64_t* wide, std::uint64_t& stamp) {
    // With no open level there is nothing to undo to, and the stamp is left unchanged.
    if (m_levels.empty()) return;
    // One push for both kinds: with a push for each, the vector's growth was taken out of line,
    // and this is the search's most frequent save.
    const bool isWide = wide != nullptr;
    const std::uintptr_t target =
        isWide ? reinterpret_cast<std::uintptr_t>(wide) | 1u : reinterpret_cast<std::uintptr_t>(value);
    m_ints.push_back(IntEntry{target, isWide ? *wide : std::int64_t{*value}, &stamp, stamp});
    // From here on the inline Save sees a matching stamp and returns without calling in.
    stamp = m_stamp;
}

void Trail::SavePastEntry(Variable* var, int id) {
    if (!m_levels.empty()) m_pasts.push_back(PastEntry{var, id});
}

void Trail::Changed(Variable* owner, DomainEvent event, int oldMin, int oldMax, bool inside) {
    if (m_listener != nullptr) m_listener->OnChange(owner, event, oldMin, oldMax, inside);
}

void Trail::Save(FiniteDomain& domain) {
    const FiniteDomainState& live = domain.m_state;
    // A domain without holes, or an empty one, needs only its bounds and size, and no words are
    // copied.
    if (!live.m_explicit || live.m_size == 0) {
        if (m_changeLog != nullptr) m_changeLog->push_back(domain.m_owner);
        m_ranges.push_back(RangeEntry{&domain, domain.m_stamp, live.m_min, live.m_max, live.m_size});
        domain.m_stamp = m_stamp;
        return;
    }
    // A slot is created only when more finite entries are live than ever before.
    if (m_finiteTop == m_finite.size()) m_finite.emplace_back();
    FiniteEntry& e = m_finite[m_finiteTop++];
    if (m_changeLog != nullptr) m_changeLog->push_back(domain.m_owner);
    e.domain = &domain;
    e.stamp = domain.m_stamp;
    e.min = live.m_min;
    e.max = live.m_max;
    e.size = live.m_size;
    e.isExplicit = true;
    // With w bits per word, bounds min..max span words min/w through max/w, and only those are
    // copied.
    e.firstWord = live.m_min / BitVector::kBitsPerWord;
    e.wordCount = live.m_max / BitVector::kBitsPerWord + 1 - e.firstWord;
    // Up to four words fit inline; past that the vector holds them and keeps its capacity when the
    // slot is reused.
    if (e.wordCount > 4) e.words.resize(static_cast<std::size_t>(e.wordCount));
    std::copy_n(live.m_bits.Words() + e.firstWord, e.wordCount, e.Words());
    domain.m_stamp = m_stamp;
}

void Trail::CutSaved(const FiniteDomain& domain, int first) {
    for (RangeEntry& e : m_ranges) {
        // Every saved state of the domain in every open level is cut, and empty ones or those
        // wholly below first are left alone.
        if (e.domain != &domain || e.size == 0 || e.max < first) continue;
        if (e.min >= first) {
            e.min = 0;
            e.max = -1;
            e.size = 0;
            continue;
        }
        // Example: a range 3..9 cut at 6 becomes 3..5 with size 3; one starting at or above first
        // becomes empty (0..-1).
        e.max = first - 1;
        e.size = static_cast<std::int64_t>(e.max) - e.min + 1;
    }
    for (std::size_t i = 0; i < m_finiteTop; ++i) {
        FiniteEntry& e = m_finite[i];
        if (e.domain != &domain || e.size == 0 || e.max < first) continue;
        if (e.min >= first) {
            e.min = 0;
            e.max = -1;
            e.size = 0;
            e.isExplicit = false;
            continue;
        }
        if (!e.isExplicit) {
            e.max = first - 1;
            e.size = static_cast<std::int64_t>(e.max) - e.min + 1;
            continue;
        }
        // Walk the saved words down from the cut to the new largest position, and count.
        const std::uint32_t* words = e.Words();
        const auto bitAt = [&](int p) {
            const std::uint32_t word = words[p / BitVector::kBitsPerWord - e.firstWord];
            return ((word >> (p % BitVector::kBitsPerWord)) & 1u) != 0;
        };
        int top = first - 1;
        // The scan goes down from first-1 to the highest saved member, stopping at min at the
        // latest; positions from min up lie in the saved words.
        while (top > e.min && !bitAt(top))
            --top;
        e.max = top;
        std::int64_t count = 0;
        for (int p = e.min; p <= top; ++p)
            count += bitAt(p) ? 1 : 0;
        // The size is recounted from the saved bits between min and the new max.
        e.size = count;
    }
}

void Trail::Save(SetDomain& domain) {
    if (m_setTop == m_sets.size()) m_sets.emplace_back();
    SetEntry& e = m_sets[m_setTop++];
    if (m_changeLog != nullptr) m_changeLog->push_back(domain.m_owner);
    e.domain = &domain;
    e.stamp = domain.m_stamp;
    e.state.Assign(domain.m_state);
    domain.m_stamp = m_stamp;
}

} // namespace GFCLib
