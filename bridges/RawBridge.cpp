#include "bridges/RawBridge.hpp"

#include "bridges/RawRanges.hpp"
#include "bridges/TranslationError.hpp"

#include "language/raw/RawFlt.hpp"
#include "language/raw/RawInt.hpp"
#include "platform/FatalError.hpp"

#include <climits>
#include <cmath>

using namespace TavLanguage;

namespace TavBridges {

namespace {

const RawCSP& Checked(RawCSP* problem) {
    if (problem == nullptr) throw Platform::InternalError("A solver bridge needs a problem");
    return *problem;
}

// An integer cost as an integer label; a real one, or one past the int range, as a real.
RPtr<RawExpr> CostValue(double value) {
    if (std::nearbyint(value) == value && value >= INT_MIN && value <= INT_MAX)
        return RPtr<RawExpr>(new RawInt(static_cast<int>(value)));
    return RPtr<RawExpr>(new RawFlt(value));
}

} // namespace

RawBridge::RawBridge(RawCSP* problem, BridgeContext context)
    : RawSolver(problem), m_context(std::move(context)), m_evaluator(Checked(problem)) {
    // Until a run shares its gate (ListThrough), the bridge judges its repeats alone.
    ListThrough(std::make_shared<SolutionGate>(problem));
    m_evaluator.SetStop(m_context.stop);
    // Every road computes integers exactly within 64 bits: past them, all refuse alike.
    RawRanges::RefuseOverflow(*problem);
    CheckSoftWeights(*problem);
}

void RawBridge::CheckSoftWeights(const RawCSP& problem) {
    long long total = 0;
    const auto& softs = problem.GetSoftConstraints();
    for (std::size_t i = 0; i < softs.size(); ++i)
        AtSourceLine(problem.SoftConstraintLine(i), [&] {
            const int weight = softs[i]->GetWeight();
            if (weight < 0)
                throw TranslationError("The weight of a soft constraint must be 0 or more, not " +
                                       std::to_string(weight));
            total += weight;
            if (total > INT_MAX)
                throw TranslationError("The weights of the soft constraints add up to more than " +
                                       std::to_string(INT_MAX));
        });
}

bool RawBridge::Accepts(const RawEvaluation& check) {
    if (check.feasible) return true;
    // A check cut short by the stop request says nothing of the solution.
    if (check.stopped) return false;
    ++m_rejected;
    // The engine took it for a solution: a fault of ours, not of the problem.
    Platform::Report(m_context.diagnostics,
                     "Internal error: solution dropped: it does not satisfy the problem (" +
                         (check.faults.empty() ? std::string("unknown fault") : check.faults.front()) + ")");
    return false;
}

bool RawBridge::Passes(const RawSolution& candidate) {
    return Accepts(m_evaluator.Evaluate(candidate));
}

RawBridge::Verdict RawBridge::Check(const RawSolution& candidate) {
    const TavBridges::RawEvaluation check = m_evaluator.Evaluate(candidate);
    if (!Accepts(check)) return Verdict::Dropped;
    if (!m_gate->Report(m_gateEngine, candidate)) return Verdict::Repeat;
    RawSolution& solution = m_solutions.AddSolution();
    for (const RawLabel& label : candidate.GetLabels())
        solution.AddLabel(label);
    if (check.hasObjective) solution.SetCost(CostValue(check.objective));
    if (check.hasSoftConstraints) solution.SetSoftCost(CostValue(static_cast<double>(check.softCost)));
    if (m_context.onSolution) m_context.onSolution(solution);
    return Verdict::Added;
}

bool RawBridge::Offer(const RawSolution& candidate) {
    return Check(candidate) == Verdict::Added;
}

bool RawBridge::Solve() {
    SetFinished(false);
    SetSolved(false);
    if (m_problem->GetVariables().empty() && m_problem->GetRealVariables().empty()) return SolveEmpty();
    const int before = m_solutions.GetCount();
    TavLanguage::SolveEnd end = TavLanguage::SolveEnd::Stopped;
    while (!m_context.IsStopRequested()) {
        RawSolution candidate;
        if (!FindCandidate(candidate)) {
            end = SearchEnd();
            break;
        }
        const Verdict verdict = Check(candidate);
        // Stopped while the candidate was checked: the run ends without it.
        if (verdict == Verdict::Dropped && m_context.IsStopRequested()) break;
        // A run that ends on the last solution it offered has found that one.
        if (verdict == Verdict::Added || (verdict == Verdict::Repeat && m_solutions.GetCount() > before)) {
            end = SolutionEnd();
            break;
        }
        if (verdict == Verdict::Repeat) ++m_rejected;
        if (!ContinuesAfterRejection()) {
            end = TavLanguage::SolveEnd::GaveUp;
            break;
        }
    }
    const bool found = m_solutions.GetCount() > before;
    SetEnd(end);
    SetFinished(true);
    SetSolved(found);
    return found;
}

bool RawBridge::SolveEmpty() {
    // Whatever the engine: the one assignment is the empty one, a solution when every
    // constraint holds, and after it there is nothing left to find.
    // A constraint that does not hold is the problem's answer here, not an engine's fault.
    const bool found = !m_emptyTried && m_evaluator.Evaluate(RawSolution()).feasible &&
                       Check(RawSolution()) == Verdict::Added;
    m_emptyTried = true;
    const bool ranked = m_problem->GetObjective() || !m_problem->GetSoftConstraints().empty();
    SetEnd(found ? (ranked ? TavLanguage::SolveEnd::Optimum : TavLanguage::SolveEnd::Solution)
                 : TavLanguage::SolveEnd::Exhausted);
    SetFinished(true);
    SetSolved(found);
    return found;
}

} // namespace TavBridges
