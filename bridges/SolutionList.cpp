/*
 * Filters the solutions one solve reports. For a problem that is not optimised, a solution is
 * listed only when the text of its labels is new. For an optimised problem, a solution is listed
 * only when its rank is strictly below the best rank so far. WouldList applies the same test as
 * Offer without changing anything.
 */
#include "bridges/SolutionList.hpp"

#include "language/raw/RawOpt.hpp"

using namespace TavLanguage;

namespace TavBridges {

namespace {

long double NumberOf(const RPtr<RawExpr>& value) {
    // A missing cost or soft-cost label counts as 0.
    if (!value) return 0.0L;
    return value->IsInt() ? static_cast<long double>(value->GetInt())
                          : static_cast<long double>(value->GetFlt());
}

} // namespace

SolutionList::SolutionList(const RawCSP& problem)
    : m_optimising(problem.GetObjective() || problem.GetRealObjective() ||
                   !problem.GetSoftConstraints().empty()),
      m_minimise(true) {
    // A problem optimised only through soft constraints keeps the default of minimising.
    if (problem.GetObjective())
        m_minimise = problem.GetObjective()->IsMinimise();
    else if (problem.GetRealObjective())
        m_minimise = problem.GetRealObjective()->IsMinimise();
}

std::string SolutionList::Key(const RawSolution& solution) {
    std::string key;
    // Each label adds "name=value;". A label without a value adds "name=;".
    for (const RawLabel& label : solution.GetLabels()) {
        key += label.GetName();
        key += '=';
        if (label.GetValue()) key += label.GetValue()->ToString();
        key += ';';
    }
    return key;
}

long double SolutionList::Rank(const RawSolution& solution, bool minimise) {
    const long double cost = NumberOf(solution.GetCost().GetValue());
    // Maximising a cost of 10 with a soft cost of 3 gives a rank of -10 + 3 = -7.
    return (minimise ? cost : -cost) + NumberOf(solution.GetSoftCost().GetValue());
}

SolutionList::Verdict SolutionList::Offer(const RawSolution& solution) {
    if (m_optimising) {
        const long double rank = Rank(solution, m_minimise);
        // An equal rank is NotBetter, and optimising never records keys.
        if (m_best && !(rank < *m_best)) return Verdict::NotBetter;
        m_best = rank;
    } else if (!m_keys.insert(Key(solution)).second) {
        return Verdict::Repeat;
    }
    ++m_count;
    return Verdict::Listed;
}

bool SolutionList::WouldList(const RawSolution& solution) const {
    // Mirrors Offer's tests without touching m_best or m_keys.
    if (m_optimising) return !m_best || Rank(solution, m_minimise) < *m_best;
    return m_keys.count(Key(solution)) == 0;
}

} // namespace TavBridges
