#pragma once
// Base of the solver bridges over the search libraries. Every assignment an engine finds passes
// here before it is reported, whatever the engine and the build:
// A problem with an integer expression whose values can pass the 64-bit integers is refused
// when the bridge is made (RawRanges), whatever the engine.
//   - it must satisfy the raw problem as the independent evaluator (RawEvaluator) judges it;
//     one that does not is dropped and an internal error goes to the diagnostics (the engine
//     took it for a solution: the fault is ours);
//   - it must not repeat a solution this bridge reported before, as the gate it reports to
//     judges (the run's, shared by ListThrough, else one of the bridge's own);
//   - its cost label is the objective's own value (a maximised objective is reported as
//     maximised, not negated), and its soft-cost label the total weight of the soft
//     constraints it violates, both computed from the raw problem.
// A problem without variables has one assignment, the empty one, whatever the engine: the first
// Solve reports it when every constraint holds (proved best when the problem is optimised),
// and the next finds that nothing is left.
// A complete search goes on past a dropped assignment; a local-search run that ends on one has
// found nothing new, so that Solve returns false and an "all solutions" run ends there. An
// engine may also report solutions during its run (Offer); a run that ends on the last of them
// has found it.

#include "bridges/BridgeContext.hpp"
#include "bridges/RawEvaluator.hpp"
#include "language/raw/RawSolver.hpp"

#include <string>

namespace TavBridges {

class RawBridge : public TavLanguage::RawSolver {
public:
    // Finds candidates until one passes the checks above and appends it (true), or the engine
    // has none left for this call (false); true also when solutions offered during the call
    // were appended. Sets how it ended (GetEnd). Throws what the engine throws.
    [[nodiscard]] bool Solve() final;

    // Number of assignments the checks dropped, in every Solve so far.
    int GetRejectedCount() const { return m_rejected; }

    // Every solver takes soft constraints by one rule: each weight is 0 or more, and together
    // they are at most 2147483647, so that every engine's sum of broken weights is exact.
    // Throws TranslationError at the line of the first soft constraint that breaks it.
    static void CheckSoftWeights(const TavLanguage::RawCSP& problem);

protected:
    RawBridge(TavLanguage::RawCSP* problem, BridgeContext context);

    // One search step of the engine: fills `candidate` with one label per decision variable
    // and returns true, or returns false when the engine found nothing.
    [[nodiscard]] virtual bool FindCandidate(TavLanguage::RawSolution& candidate) = 0;
    // True when a further FindCandidate after a dropped one continues the same search (complete
    // search); false when each call is a run of its own (local search).
    virtual bool ContinuesAfterRejection() const = 0;
    // How a Solve ends that found a solution, and one whose FindCandidate found nothing. The
    // defaults are those of an incomplete search, whose run ends without a solution only when
    // it is stopped.
    virtual TavLanguage::SolveEnd SolutionEnd() const { return TavLanguage::SolveEnd::Solution; }
    virtual TavLanguage::SolveEnd SearchEnd() const { return TavLanguage::SolveEnd::Stopped; }
    // A solution found during the engine's run, before FindCandidate returns (a new best of an
    // optimising local search): checked and appended as Solve does, and told to the context's
    // onSolution. True when it was appended. Called on the thread that runs Solve.
    bool Offer(const TavLanguage::RawSolution& candidate);
    // Whether a candidate satisfies the problem, as the first check above judges it; one that
    // does not is counted among the dropped and reported as an internal error. For an engine
    // that must know before it goes on (a bound it would tighten).
    bool Passes(const TavLanguage::RawSolution& candidate);

    const BridgeContext& Context() const { return m_context; }
    // Throws Platform::Cancelled once the program's stop request is set; for long translation
    // loops.
    void CheckStop() const { m_context.CheckStop(); }

private:
    enum class Verdict { Added, Dropped, Repeat };
    // Solve for a problem without variables, where the engines have nothing to search.
    bool SolveEmpty();
    Verdict Check(const TavLanguage::RawSolution& candidate);
    bool Accepts(const TavBridges::RawEvaluation& check);

    BridgeContext m_context;
    TavBridges::RawEvaluator m_evaluator;
    int m_rejected = 0;
    bool m_emptyTried = false;
};

} // namespace TavBridges
