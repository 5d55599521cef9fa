/*
 * Implements the run's solution gate. Repeat detection is per engine, using bit masks keyed by
 * each solution's label text. Listing either keeps a best rank when optimising or sets a listed
 * bit in the same map otherwise. The number of listed solutions is checked against the wanted
 * bound first.
 */
#include "language/raw/SolutionGate.hpp"

#include "language/raw/RawOpt.hpp"
#include "platform/FatalError.hpp"

namespace TavLanguage {

namespace {

long double GateNumberOf(const RPtr<RawExpr>& value) {
    // A missing value counts as 0, so an unset cost or soft cost adds nothing to the rank.
    if (!value) return 0.0L;
    return value->IsInt() ? static_cast<long double>(value->GetInt())
                          : static_cast<long double>(value->GetFlt());
}

} // namespace

SolutionGate::SolutionGate(const RawCSP* problem, int wanted)
    : m_judged(problem != nullptr), m_wanted(wanted) {
    // Without a problem nothing is judged and optimising stays false, so Offer lists everything
    // until full.
    if (problem == nullptr) return;
    m_optimising = IsOptimised(*problem);
    // The integer objective decides the direction first. With neither objective (soft constraints
    // only) the direction stays minimise.
    if (problem->GetObjective())
        m_minimise = problem->GetObjective()->IsMinimise();
    else if (problem->GetRealObjective())
        m_minimise = problem->GetRealObjective()->IsMinimise();
}

bool SolutionGate::IsOptimised(const RawCSP& problem) {
    return problem.GetObjective() || problem.GetRealObjective() || !problem.GetSoftConstraints().empty();
}

int SolutionGate::AddEngine() {
    // At most 63 engines, so engine bits stay below bit 63, which kListedBit reserves.
    if (m_engines >= kMaxEngines)
        throw Platform::InternalError("A solve has more than " + std::to_string(kMaxEngines) + " engines");
    return m_engines++;
}

bool SolutionGate::Report(int engine, const RawSolution& solution) {
    const std::uint64_t bit = std::uint64_t{1} << engine;
    // operator[] inserts a zero mask for a key not seen before.
    std::uint64_t& seen = m_seen[Key(solution)];
    if ((seen & bit) != 0) return false;
    seen |= bit;
    return true;
}

std::string SolutionGate::Key(const RawSolution& solution) {
    std::string key;
    for (const RawLabel& label : solution.GetLabels()) {
        key += label.GetName();
        key += '=';
        if (label.GetValue()) key += label.GetValue()->ToString();
        key += ';';
    }
    return key;
}

long double SolutionGate::Rank(const RawSolution& solution, bool minimise) {
    const long double cost = GateNumberOf(solution.GetCost().GetValue());
    // Maximising with cost 10 and soft cost 3 gives -10 + 3 = -7. A cost of 12 with the same soft
    // cost gives -9, which ranks better.
    return (minimise ? cost : -cost) + GateNumberOf(solution.GetSoftCost().GetValue());
}

SolutionGate::Verdict SolutionGate::Offer(const RawSolution& solution) {
    if (IsFull()) return Verdict::Full;
    if (m_optimising) {
        const long double rank = Rank(solution, m_minimise);
        // Only a strictly smaller rank wins, so a tie is NotBetter. The first offer is listed
        // whatever m_best's initial 0 is.
        if (m_count > 0 && !(rank < m_best)) return Verdict::NotBetter;
        m_best = rank;
    } else if (m_judged) {
        // Shares the map with Report through the top bit, so a listing never collides with any
        // engine's bit.
        std::uint64_t& seen = m_seen[Key(solution)];
        if ((seen & kListedBit) != 0) return Verdict::Repeat;
        seen |= kListedBit;
    }
    ++m_count;
    return Verdict::Listed;
}

bool SolutionGate::WouldList(const RawSolution& solution) const {
    if (IsFull()) return false;
    // Follows Offer's order of checks but uses find, so this const call adds no entry.
    if (m_optimising) return m_count == 0 || Rank(solution, m_minimise) < m_best;
    if (!m_judged) return true;
    const auto seen = m_seen.find(Key(solution));
    return seen == m_seen.end() || (seen->second & kListedBit) == 0;
}

} // namespace TavLanguage
