#include "complete/PropagationQueue.hpp"

#include "complete/Constraint.hpp"
#include "complete/FiniteDomain.hpp"
#include "complete/Trail.hpp"
#include "complete/Variable.hpp"

#include <algorithm>

namespace GFCLib {

namespace {
// Runs between two looks at the stop request.
constexpr std::int64_t kRunsPerStopCheck = 64;
constexpr std::size_t kPrefetchAhead = 8;
} // namespace

PropagationQueue::PropagationQueue(Trail& trail) : m_trail(trail) {
    m_trail.SetListener(this);
}

PropagationQueue::~PropagationQueue() {
    Clear();
    m_trail.SetListener(nullptr);
}

void PropagationQueue::Ring::Grow() {
    // Unroll the ring into one twice as long.
    std::vector<Constraint*> grown(entries.size() * 2, nullptr);
    for (std::size_t k = 0; k < count; ++k)
        grown[k] = entries[(head + k) & (entries.size() - 1)];
    entries.swap(grown);
    head = 0;
}

[[gnu::always_inline]] inline void PropagationQueue::WakeRange(const Variable::Waking* woken,
                                                               std::size_t first, std::size_t last,
                                                               const Constraint* cause, DomainEvent event,
                                                               bool unbound) {
    // Long lists (pairwise constraints) are walked faster with the next ones on the way.
    const std::size_t prefetchEnd = last > kPrefetchAhead ? last - kPrefetchAhead : 0;
    for (std::size_t k = first; k < last; ++k) {
        if (k < prefetchEnd) __builtin_prefetch(woken[k + kPrefetchAhead].constraint);
        Constraint* c = woken[k].constraint;
        if (c == cause) continue;
        // A constraint that filters its wakes hears of every change (it notes what it saw).
        if (c->AttachedTraits().filtersWakes) {
            if (c->IsWokenBy(woken[k].index, event)) Schedule(c);
            continue;
        }
        if (c->IsQueued() || c->IsEntailed() || (unbound && c->OneUnbound())) continue;
        (c->AttachedTraits().runsLast ? m_late : m_waiting).Push(c);
        c->SetQueued(true);
    }
}

void PropagationQueue::Wake(Variable* var, const Constraint* cause) {
    // A change wakes the constraints registered for its own strength and for every weaker one
    // (a prefix of the variable's list), but not one whose other arguments are all bound: the
    // labelling of the last of them left this domain within what the constraint allows, and a
    // narrower domain stays so.
    const Variable::Waking* const woken = var->Wakes().data();
    const DomainEvent event = var->m_pendingEvent;
    const std::size_t end = var->WakeEnd(event);
    const bool unbound = !var->IsInstantiated();
    const std::vector<Variable::WakeRun>& runs = var->WakeRuns();
    if (runs.empty()) {
        WakeRange(woken, 0, end, cause, event, unbound);
    } else {
        for (const Variable::WakeRun& run : runs) {
            if (run.first >= end) break;
            // Pairwise constraints whose other variable is bound are passed over unread.
            if (unbound && run.partner != nullptr && run.partner->IsInstantiated()) continue;
            WakeRange(woken, run.first, std::min<std::size_t>(end, run.first + run.count), cause, event,
                      unbound);
        }
    }
    if (var->HasWatches()) WakeWatchers(*var, cause);
}

void PropagationQueue::WakeWatchers(const Variable& var, const Constraint* cause) {
    const std::vector<Variable::Waking>& watchers = var.Watchers();
    const DomainEvent event = var.m_pendingEvent;
    const auto call = [&](const Variable::Waking& w) {
        if (w.constraint != cause && w.constraint->IsWokenBy(w.index, event)) Schedule(w.constraint);
    };
    const FiniteDomain* domain = var.IsInstantiated() ? nullptr : var.GetFiniteDomain();
    if (domain == nullptr || var.m_pendingInside) {
        // Any position may have gone: every watcher of a position not there (all of them when
        // the variable is bound or one value is left).
        const bool all = domain == nullptr || domain->Count() < 2;
        for (const Variable::Waking& w : watchers)
            if (all || !domain->Contains(w.watch)) call(w);
        return;
    }
    // Only the ends moved: the watchers of the positions between the old and the new ends, and
    // of the last value when one is left.
    const int lo = domain->MinIndex();
    const int hi = domain->MaxIndex();
    const std::size_t n = watchers.size();
    std::size_t k = var.FirstWatcherFrom(var.m_pendingMin);
    for (; k < n && watchers[k].watch < lo; ++k)
        call(watchers[k]);
    if (lo == hi)
        for (; k < n && watchers[k].watch == lo; ++k)
            call(watchers[k]);
    if (hi == var.m_pendingMax) return;
    for (k = var.FirstWatcherFrom(hi + 1); k < n && watchers[k].watch <= var.m_pendingMax; ++k)
        call(watchers[k]);
}

bool PropagationQueue::Run() {
    while (m_waiting.count > 0 || m_late.count > 0) {
        if (++m_runs % kRunsPerStopCheck == 0 && m_trail.IsStopRequested()) {
            Clear();
            return true;
        }
        Constraint* c = m_waiting.count > 0 ? m_waiting.Pop() : m_late.Pop();
        c->SetQueued(false);
        m_running = c;
        ++m_runStamp;
        m_narrowed.clear();
        const bool holds = c->Propagate();
        m_running = nullptr;
        if (m_explaining && (!holds || !m_narrowed.empty())) {
            Explain(*c);
            for (Variable* x : m_narrowed)
                x->PastSet().InsertAllNew(m_reason, [&](int id) { m_trail.SavePastEntry(x, id); });
        }
        if (!holds) {
            Clear();
            return false;
        }
        for (Variable* x : m_narrowed)
            Wake(x, c);
    }
    return true;
}

void PropagationQueue::Clear() {
    for (Ring* ring : {&m_waiting, &m_late}) {
        while (ring->count > 0)
            ring->Pop()->SetQueued(false);
        ring->head = 0;
    }
}

void PropagationQueue::Explain(const Constraint& c) {
    m_reason.Clear();
    for (const Variable* z : c.GetVars()) {
        if (z->IsInstantiated())
            m_reason.Insert(z->GetId());
        else
            z->AddPastTo(m_reason);
    }
}

} // namespace GFCLib
