#include "localsearch/tabu/TABU.hpp"

#include "localsearch/Arithmetic.hpp"
#include "localsearch/Minimise.hpp"
#include "localsearch/Obj.hpp"
#include "localsearch/StopReset.hpp"
#include "localsearch/search/NoGood.hpp"
#include "platform/FatalError.hpp"

#include <algorithm>
#include <climits>

namespace GLSLib {

int TABU::GetCost() {
    if (!IsSolved()) return INT_MAX;
    return SaturateToInt(static_cast<std::int64_t>(m_search.GetBestObjective()) + m_search.GetBestSoftCost());
}

void TABU::SetParameter(int id, int value) {
    ModelValues& settings = m_problem.Values();
    switch (id) {
    case 1:
        // The random part of a tenure is a draw modulo the range.
        if (value < 1) throw Platform::ParameterError("Invalid Parameter\n");
        settings.tabuTenureRange = value;
        break;
    case 2:
        // A negative fixed part would make tenures shorter than the random part alone.
        if (value < 0) throw Platform::ParameterError("Invalid Parameter\n");
        settings.tabuTenureBase = value;
        break;
    case 3:
        m_approximate = value != 0;
        break;
    case 4:
        settings.objectiveWeight = value;
        break;
    default:
        if (id < 5 || id > 14) throw Platform::ParameterError("Invalid Parameter\n");
        break;
    }
}

bool TABU::Solve() {
    const StopReset stopReset(m_stopRequested);
    const ModelScope scope(m_problem);
    return Run();
}

bool TABU::Run() {
    // Soft constraints are a target as an objective is: a run reports only an assignment better
    // than every one reported before, and none once one that breaks no soft constraint (and has
    // no objective to lower) was.
    const bool ranked = m_problem.HasObjective() || m_problem.HasSoftConstraints();
    if (ranked && !m_problem.HasObjective() && m_reported && m_reportedTotal <= 0) return false;
    m_search.ClearBest();
    try {
        if (m_firstRun) {
            m_stats.StartTimer();
            // The objective's features ask this engine whether a change can still lower it.
            m_problem.Values().currentEngine = this;
            m_search.SetStopFlag(&m_stopRequested);
            SettingUp(true);
            m_search.Initialise(m_problem, m_approximate);
            SettingUp(false);
            m_firstRun = false;
        } else if (m_search.NeedsResync()) {
            // The objective weight or lambda changed between runs: every weighted cost moved.
            m_search.Resync(true);
        }
    } catch (const SearchTables::Stopped&) {
        // Stopped while the tables were built: the next run builds them from the start.
        m_firstRun = true;
        return false;
    }
    if (!m_forbidden.empty()) {
        if (m_stopRequested.load()) return false;
        for (const std::vector<int>& values : m_forbidden)
            m_search.Forbid(values);
        m_forbidden.clear();
    }
    try {
        m_search.BuildTabuTable();
        m_search.RebuildCandidates(true);
    } catch (const SearchTables::Stopped&) {
        // Every run builds both afresh.
        return false;
    }
    const bool hasObjective = m_problem.HasObjective();
    bool found = false;
    // Stores the current assignment when it is feasible and better than the stored one.
    auto consider = [&]() {
        if (!m_search.Feasible()) return false;
        if (hasObjective && !m_problem.GetObjective()->IsDefined()) return false;
        const long long total = static_cast<long long>(m_search.ObjectiveValue()) + m_search.SoftCost();
        if (!found || total < m_bestTotal) {
            m_search.StoreBest();
            m_bestTotal = total;
            if (hasObjective) m_stats.SetCost(m_search.GetBestObjective());
            if (m_onNewBest && (!ranked || !m_reported || total < m_reportedTotal))
                m_onNewBest(static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX)));
        }
        found = true;
        return true;
    };
    consider();
    for (std::uint64_t t = 1;; ++t) {
        m_stats.IncIterations();
        CountStep();
        const bool moved = m_search.Step(t);
        m_stats.SetViolations(static_cast<std::uint32_t>(m_search.Violated().Count()));
        const bool feasible = consider();
        // Nothing can lower the cost of an assignment that violates nothing and has no
        // objective; and when no variable can change, nothing further can happen.
        if (!hasObjective && feasible && m_search.SoftCost() == 0) break;
        if (!moved) break;
        if (m_stopRequested.load()) break;
    }
    m_stats.IncSolutions();
    if (!found) return false;
    if (ranked && m_reported && m_bestTotal >= m_reportedTotal) return false;
    m_search.RestoreBest();
    // Learning a no-good over every variable costs seconds on a million of them: the run ends on
    // its solution now, and the next run (if any) learns it first.
    m_forbidden.push_back(NoGood::CurrentValues(m_problem.GetVariables()));
    if (ranked) {
        m_reported = true;
        m_reportedTotal = m_bestTotal;
    }
    return true;
}

} // namespace GLSLib
