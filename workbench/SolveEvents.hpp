#pragma once
// The events of one solve, as the run thread reports them. The document delivers them on the
// thread that calls CTavDoc::DeliverEvents (or WaitForEvents), never on the run thread:
// progress counts and best costs are coalesced (only the newest is delivered), engine events come in order,
// and finished comes exactly once per run, last.

#include <string>

namespace TavWorkbench {

class SolveEvents {
public:
    virtual ~SolveEvents() = default;
    // A run that reads its problem on its own thread has read it and built its solvers; its
    // searches begin. (A run whose problem does not parse ends with finished(0) instead.)
    virtual void built() {}
    // `found` solutions are recorded so far.
    virtual void progress(int found) = 0;
    // A better cost than any before was found (`cost` as the results show it).
    virtual void bestCost(const std::string& cost) { (void)cost; }
    // The results show `count` solutions now: those recorded, and last the best one of a search
    // that goes on improving it (coalesced: only the newest count is delivered).
    virtual void shown(int count) { (void)count; }
    // The run has ended with `found` solutions.
    virtual void finished(int found) = 0;
    // Expert run: the engine at `position` of the run's sequence starts a search.
    virtual void engineStarted(int position) = 0;
    // Expert run: the engine at `position` found a solution.
    virtual void engineSolved(int position) = 0;
};

} // namespace TavWorkbench
