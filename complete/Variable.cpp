/*
 * Implements a search variable's registry-issued id and printing, and the bookkeeping through
 * which the constraint queue finds what to wake. Every registration that is not a watcher lives in
 * m_wakes, split into three parts by m_wakeEnd. InsertWake and EraseWake keep those part ends,
 * then call InsertRun or EraseRun so that the partner stretches covering the same list stay in
 * step; the list itself must change first. SetWatch moves an entry from the values part to the
 * watcher list, sorted by watched position, and IndexWatchers rebuilds the lookup table that
 * FirstWatcherFrom reads. The Rare block is made only when a stretch with a partner or a watcher
 * first appears.
 */
#include "complete/Variable.hpp"

#include "complete/Constraint.hpp"
#include "complete/FiniteDomain.hpp"
#include "complete/Registry.hpp"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <ostream>

namespace GFCLib {

// A null name is stored as the empty string, which PrintName then shows as _V and the id.
Variable::Variable(const char* name)
    : m_id(Registry::Current().NextVariableId()), m_name(name != nullptr ? name : "") {}

void Variable::ResetIdCounter() {
    Registry::Current().ResetVariableIds();
}
int Variable::GetIdCounter() {
    return Registry::Current().VariableIdCount();
}

// Reads the state only while instantiated; an unbound variable gives the shared undefined value,
// not whatever the state still holds.
const Value& Variable::GetValue() const {
    return IsInstantiated() ? GetState().m_value : UndefinedValue();
}

void Variable::Print(std::ostream& os) const {
    os << " var id = " << m_id << " ";
    PrintName(os);
    if (IsInstantiated()) {
        os << " = ";
        PrintValue(os);
    } else {
        os << " in ";
        PrintDomain(os);
    }
    os << " past vars ";
    // The past set is gathered into a fresh set, so the ids kept by constraints are printed along
    // with the variable's own.
    IdSet past;
    AddPastTo(past);
    past.ForEach([&](int id) { os << id << " "; });
    os << " conflict set ";
    m_conflictSet.ForEach([&](int id) { os << id << " "; });
}

void Variable::PrintName(std::ostream& os) const {
    if (m_name.empty())
        os << "_V" << m_id;
    else
        os << m_name;
}

void Variable::PrintValue(std::ostream& os) const {
    os << GetState().m_value;
}

Variable::Rare& Variable::MakeRare() {
    if (m_rare == nullptr) m_rare = std::make_unique<Rare>();
    return *m_rare;
}

// Every call appends c, so attaching c twice lists it twice; with None, c is listed but gets no
// wake entry. A new entry starts with watch -1.
void Variable::AddConstraint(Constraint* c, DomainEvent wake, int index) {
    m_constraints.push_back(c);
    if (c->KeepsPast()) m_pastKeepers.push_back(c);
    if (wake == DomainEvent::None) return;
    InsertWake(Waking{c, index, -1}, wake);
}

const Variable* Variable::PartnerIn(const Constraint* c) const {
    // A constraint that filters its wakes hears of every change, its other variable bound or not.
    const auto& vars = c->GetVars();
    if (vars.size() != 2 || c->GetArgs().size() != 2 || vars[0] == vars[1] ||
        c->AttachedTraits().filtersWakes)
        return nullptr;
    return vars[0] == this ? vars[1] : vars[0];
}

void Variable::InsertWake(const Waking& w, DomainEvent wake) {
    // A part's index is the event's number minus one, so None must not reach here; the entry goes
    // at the current end of its part, and the ends of that part and every later part move up by
    // one.
    const std::size_t part = static_cast<std::size_t>(wake) - 1;
    const std::size_t at = m_wakeEnd[part + 1];
    // The length check comes before any change, so a throw leaves the lists as they were.
    if (m_wakes.size() >= UINT32_MAX) throw std::length_error("Too many constraints on one variable");
    for (std::size_t p = part + 1; p < 4; ++p)
        ++m_wakeEnd[p];
    m_wakes.insert(m_wakes.begin() + static_cast<std::ptrdiff_t>(at), w);
    InsertRun(at, PartnerIn(w.constraint));
}

void Variable::EraseWake(std::size_t k) {
    m_wakes.erase(m_wakes.begin() + static_cast<std::ptrdiff_t>(k));
    // Only the ends of the parts after the one holding k exceed k, so only those drop by one;
    // m_wakeEnd[0] stays 0.
    for (std::size_t p = 1; p < 4; ++p)
        if (m_wakeEnd[p] > k) --m_wakeEnd[p];
    EraseRun(k);
}

// Must run after the entry is already in m_wakes, since the fresh cover below counts
// m_wakes.size() - 1 other entries.
void Variable::InsertRun(std::size_t at, const Variable* partner) {
    const auto position = static_cast<std::uint32_t>(at);
    if (m_rare == nullptr || m_rare->wakeRuns.empty()) {
        // No stretch was kept: every entry but the new one is of one stretch without a partner.
        if (partner == nullptr) return;
        // Example: five entries after an insert at 2 give {null, 0, 2}, {partner, 2, 1}, {null, 3,
        // 2}; the first or last stretch is left out when it would be empty.
        const auto others = static_cast<std::uint32_t>(m_wakes.size() - 1);
        std::vector<WakeRun>& runs = MakeRare().wakeRuns;
        if (position > 0) runs.push_back(WakeRun{nullptr, 0, position});
        runs.push_back(WakeRun{partner, position, 1});
        if (others > position) runs.push_back(WakeRun{nullptr, position + 1, others - position});
        m_rare->partnerRuns = 1;
        return;
    }
    std::vector<WakeRun>& runs = m_rare->wakeRuns;
    std::size_t& partnerRuns = m_rare->partnerRuns;
    // The first stretch from `at` on; every one from there moves one place on.
    auto next = std::lower_bound(runs.begin(), runs.end(), position,
                                 [](const WakeRun& r, std::uint32_t p) { return r.first < p; });
    for (auto r = next; r != runs.end(); ++r)
        ++r->first;
    // lower_bound leaves `before` starting strictly ahead of position. A same-partner `before`
    // therefore just grows by one, whether the entry lands inside it or right after it, and a cut
    // never empties it.
    if (next != runs.begin()) {
        WakeRun& before = *(next - 1);
        if (before.partner == partner) {
            ++before.count;
            return;
        }
        if (before.first + before.count > position) {
            // Inside a stretch of another partner: it is cut in two around the new entry.
            const WakeRun after{before.partner, position + 1, before.first + before.count - position};
            // Example: {A, 3, 4}, covering 3..6, with a B entry put in at 5 becomes {A, 3, 2}, {B,
            // 5, 1}, {A, 6, 2}; the old entries 5 and 6 now sit at 6 and 7.
            before.count = position - before.first;
            if (after.partner != nullptr) ++partnerRuns;
            next = runs.insert(next, after);
            next = runs.insert(next, WakeRun{partner, position, 1});
            if (partner != nullptr) ++partnerRuns;
            return;
        }
    }
    // next was already shifted one place on, so pulling its start back by one makes it cover the
    // new entry too.
    if (next != runs.end() && next->partner == partner) {
        --next->first;
        ++next->count;
        return;
    }
    runs.insert(next, WakeRun{partner, position, 1});
    if (partner != nullptr) ++partnerRuns;
}

void Variable::EraseRun(std::size_t k) {
    // With no stretches kept, the list is one partnerless stretch and nothing changes. Otherwise k
    // must be a current entry, so some stretch starts at or before it.
    if (m_rare == nullptr || m_rare->wakeRuns.empty()) return;
    std::vector<WakeRun>& runs = m_rare->wakeRuns;
    std::size_t& partnerRuns = m_rare->partnerRuns;
    const auto position = static_cast<std::uint32_t>(k);
    // The stretch holding entry k: the last one that starts at k or before.
    auto run = std::upper_bound(runs.begin(), runs.end(), position,
                                [](std::uint32_t p, const WakeRun& r) { return p < r.first; }) -
               1;
    for (auto r = run + 1; r != runs.end(); ++r)
        --r->first;
    // When the last stretch goes, the vector is left empty, and InsertRun later builds the cover
    // from scratch.
    if (--run->count > 0) return;
    if (run->partner != nullptr) --partnerRuns;
    run = runs.erase(run);
    // Its neighbours become one when they have the same partner.
    if (run != runs.begin() && run != runs.end() && (run - 1)->partner == run->partner) {
        (run - 1)->count += run->count;
        if (run->partner != nullptr) --partnerRuns;
        runs.erase(run);
    }
}

void Variable::SetWake(const Constraint* c, int index, DomainEvent wake) {
    const auto at = std::find_if(m_wakes.begin(), m_wakes.end(),
                                 [&](const Waking& w) { return w.constraint == c && w.index == index; });
    // No entry matches when the pair was never given a wake or already watches; nothing changes
    // then.
    if (at == m_wakes.end()) return;
    const std::size_t k = static_cast<std::size_t>(at - m_wakes.begin());
    // Already in the part of this strength.
    if (wake != DomainEvent::None) {
        const std::size_t part = static_cast<std::size_t>(wake) - 1;
        if (k >= m_wakeEnd[part] && k < m_wakeEnd[part + 1]) return;
    }
    const Waking moved = *at;
    EraseWake(k);
    // The entry lands at the end of its new part; None drops it from the wakes, while c stays in
    // GetConstraints().
    if (wake != DomainEvent::None) InsertWake(moved, wake);
}

void Variable::SetWatch(const Constraint* c, int index, int watch) {
    // Only the values part, the entries woken by every change, is searched; a pair found only in
    // another part, or nowhere, leaves everything as it was.
    const std::size_t values = static_cast<std::size_t>(DomainEvent::Values) - 1;
    const auto first = m_wakes.begin() + static_cast<std::ptrdiff_t>(m_wakeEnd[values]);
    const auto last = m_wakes.begin() + static_cast<std::ptrdiff_t>(m_wakeEnd[values + 1]);
    const auto at =
        std::find_if(first, last, [&](const Waking& w) { return w.constraint == c && w.index == index; });
    if (at == last) return;
    Waking moved = *at;
    EraseWake(static_cast<std::size_t>(at - m_wakes.begin()));
    moved.watch = watch;
    std::vector<Waking>& watchers = MakeRare().watchers;
    // After the watchers of the same position, so that they keep their order of registration.
    const auto place = std::upper_bound(watchers.begin(), watchers.end(), watch,
                                        [](int p, const Waking& w) { return p < w.watch; });
    watchers.insert(place, moved);
    IndexWatchers();
}

// Builds from[p], the index of the first watcher at p or later, for p from 0 to the universe size,
// in one pass over the sorted watchers. Example: 10 watchers and a universe of 100 give 100 <= 8 *
// 10 + 64, so 101 entries are kept; with a universe of 200 the table stays empty.
void Variable::IndexWatchers() {
    const std::vector<Waking>& watchers = m_rare->watchers;
    std::vector<int>& from = m_rare->watcherFrom;
    from.clear();
    const FiniteDomain* d = GetFiniteDomain();
    // Without a finite domain, the universe counts as 0, which gives a table of one entry.
    const std::int64_t universe = d != nullptr ? d->UniverseSize() : 0;
    if (watchers.empty() ||
        universe > kWatcherTablePerEntry * static_cast<std::int64_t>(watchers.size()) + 64)
        return;
    from.resize(static_cast<std::size_t>(universe) + 1);
    std::size_t k = 0;
    for (int p = 0; p <= universe; ++p) {
        while (k < watchers.size() && watchers[k].watch < p)
            ++k;
        from[static_cast<std::size_t>(p)] = static_cast<int>(k);
    }
}

std::size_t Variable::FirstWatcherFrom(int p) const {
    // Without a Rare block there are no watchers, and 0 is their end.
    if (m_rare == nullptr) return 0;
    const std::vector<Waking>& watchers = m_rare->watchers;
    const std::vector<int>& from = m_rare->watcherFrom;
    if (!from.empty()) {
        if (p <= 0) return 0;
        // A p past the universe is clamped to the last entry, the first watcher at the universe
        // size or beyond.
        const std::size_t at = std::min(static_cast<std::size_t>(p), from.size() - 1);
        return static_cast<std::size_t>(from[at]);
    }
    const auto at = std::lower_bound(watchers.begin(), watchers.end(), p,
                                     [](const Waking& w, int q) { return w.watch < q; });
    return static_cast<std::size_t>(at - watchers.begin());
}

// Kept ids equal to this variable's own are skipped, so it never appears in its own past.
void Variable::AddPastTo(IdSet& out) const {
    out.InsertAll(m_pastSet);
    for (const Constraint* c : m_pastKeepers)
        for (int id : c->GetKeptPast())
            if (id != m_id) out.Insert(id);
}

// Each list loses at most one occurrence of c. When a wake entry is found, the watchers are not
// searched, so a constraint registered both ways needs two calls.
void Variable::RemoveConstraint(Constraint* c) {
    auto it = std::find(m_constraints.begin(), m_constraints.end(), c);
    if (it != m_constraints.end()) m_constraints.erase(it);
    auto kept = std::find(m_pastKeepers.begin(), m_pastKeepers.end(), c);
    if (kept != m_pastKeepers.end()) m_pastKeepers.erase(kept);
    const auto at =
        std::find_if(m_wakes.begin(), m_wakes.end(), [c](const Waking& w) { return w.constraint == c; });
    if (at != m_wakes.end()) {
        EraseWake(static_cast<std::size_t>(at - m_wakes.begin()));
        return;
    }
    if (m_rare == nullptr) return;
    std::vector<Waking>& watchers = m_rare->watchers;
    auto watching =
        std::find_if(watchers.begin(), watchers.end(), [c](const Waking& w) { return w.constraint == c; });
    if (watching != watchers.end()) {
        watchers.erase(watching);
        // The table is rebuilt because the watcher indexes after the erased one shift down.
        IndexWatchers();
    }
}

// Constraints not yet ready to check count as satisfied.
bool Variable::AllReadyConstraintsSatisfied() const {
    for (const Constraint* c : m_constraints)
        if (c->IsReadyToCheck() && !c->IsSatisfied()) return false;
    return true;
}

// The base class only unbinds; the index matters to subclasses that keep one.
void Variable::RestoreIndex(int index) {
    (void)index;
    GetState().m_instantiated = false;
}

// Unlike RestoreIndex, this also resets the level to -1.
void Variable::Unassign() {
    GetState().m_instantiated = false;
    m_level = -1;
}

} // namespace GFCLib
