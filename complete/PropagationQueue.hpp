#pragma once
// The search's propagation: the constraints that domain changes wake wait here and run one after
// another until none is left, that is until no domain changes any more (a fixpoint), or until one
// fails (a queue of constraints as in AC-3; a constraint waits at most once at a time).
// Under backjumping it also records why each propagated removal happened: a variable that a
// constraint narrows takes into its past set the labelled variables of the constraint and the
// past sets of its other variables, so that a failure which depends on the removal blames every
// labelling the removal depended on. The trail takes those entries out again with their level.
// Nothing is allocated while it runs once the buffers have grown to the problem's size. The
// constraints whose traits say they run last wait in a queue of their own, run only when no
// other waits.

#include "complete/Constraint.hpp"
#include "complete/DomainEvent.hpp"
#include "complete/IdSet.hpp"
#include "complete/Variable.hpp"

#include <cstdint>
#include <vector>

namespace GFCLib {

class Trail;

class PropagationQueue {
public:
    // Listens to the domain changes saved on trail (which must outlive it) until destroyed.
    explicit PropagationQueue(Trail& trail);
    ~PropagationQueue();
    PropagationQueue(const PropagationQueue&) = delete;
    PropagationQueue& operator=(const PropagationQueue&) = delete;

    // Makes c wait for its run, unless it waits already or is entailed.
    void Schedule(Constraint* c) {
        if (c->IsQueued() || c->IsEntailed()) return;
        (c->AttachedTraits().runsLast ? m_late : m_waiting).Push(c);
        c->SetQueued(true);
    }
    // The trail's report that var's domain changed so from the ends oldMin .. oldMax (inside:
    // positions within the new ends may have gone): wakes the constraints registered for it.
    // Inline: every narrowing of the search calls it.
    void OnChange(Variable* var, DomainEvent event, int oldMin, int oldMax, bool inside) {
        if (m_running == nullptr) {
            Note(var, event, oldMin, oldMax, inside);
            Wake(var, nullptr);
            return;
        }
        // The changes of one run wake once per variable when the run is over, by their
        // strongest, from the ends the domain had before the run.
        if (var->m_narrowedIn != m_runStamp) {
            var->m_narrowedIn = m_runStamp;
            Note(var, event, oldMin, oldMax, inside);
            m_narrowed.push_back(var);
        } else {
            if (event > var->m_pendingEvent) var->m_pendingEvent = event;
            var->m_pendingInside = var->m_pendingInside || inside;
        }
    }
    // Runs the waiting constraints until none is left; false when one fails (nothing waits
    // then). A stop request on the trail ends the run early with true: what was removed so far
    // is sound, and the search stops.
    [[nodiscard]] bool Run();
    // Drops whatever waits.
    void Clear();
    // Records the reasons of propagated removals from now on (on for backjumping).
    void SetExplaining(bool explaining) { m_explaining = explaining; }
    // After Run failed while explaining: the labelled variables the failure depends on.
    const IdSet& FailureReason() const { return m_reason; }
    // A failure found outside Run, and why: one labelled variable, or a past set.
    void SetFailureReason(int id) {
        m_reason.Clear();
        m_reason.Insert(id);
    }
    void SetFailureReason(const IdSet& reason) {
        m_reason.Clear();
        m_reason.InsertAll(reason);
    }
    // Constraint runs so far.
    std::int64_t GetRuns() const { return m_runs; }

private:
    static void Note(Variable* var, DomainEvent event, int oldMin, int oldMax, bool inside) {
        var->m_pendingEvent = event;
        var->m_pendingMin = oldMin;
        var->m_pendingMax = oldMax;
        var->m_pendingInside = inside;
    }
    // Schedules the constraints that the change noted in var's pending marks wakes, but cause
    // (the constraint that made it, or null).
    void Wake(Variable* var, const Constraint* cause);
    // The part of Wake for entries first .. last - 1 of the variable's list.
    void WakeRange(const Variable::Waking* woken, std::size_t first, std::size_t last,
                   const Constraint* cause, DomainEvent event, bool unbound);
    // The part of Wake for the watchers: those of the positions the change removed.
    void WakeWatchers(const Variable& var, const Constraint* cause);
    // m_reason := the labelled variables of c and the past sets of its others.
    void Explain(const Constraint& c);

    // Constraints waiting in order of their wakes: a ring of entries.size() (a power of two)
    // entries from head on.
    struct Ring {
        std::vector<Constraint*> entries = std::vector<Constraint*>(64, nullptr);
        std::size_t head = 0;
        std::size_t count = 0;
        void Push(Constraint* c) {
            if (count == entries.size()) Grow();
            entries[(head + count) & (entries.size() - 1)] = c;
            ++count;
        }
        Constraint* Pop() {
            Constraint* c = entries[head];
            head = (head + 1) & (entries.size() - 1);
            --count;
            return c;
        }
        void Grow();
    };

    Trail& m_trail;
    Ring m_waiting;
    // The constraints whose runs cost far more than the others' (their traits: runsLast): each
    // runs once the others have nothing left to do, so that it reads what they narrowed at once.
    Ring m_late;
    Constraint* m_running = nullptr;
    bool m_explaining = false;
    std::uint64_t m_runStamp = 0;
    std::vector<Variable*> m_narrowed; // by the running constraint
    IdSet m_reason;
    std::int64_t m_runs = 0;
};

} // namespace GFCLib
