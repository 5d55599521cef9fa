/*
 * Runs tabu iterations on top of SearchTables. Initialise draws a random assignment and builds the
 * tables, and BuildTabuTable sizes the tabu marks. Each Step picks a move with ChooseMove, marks
 * the pair tabu, makes the move and rebuilds the candidate lists of the affected variables.
 * StoreBest and RestoreBest keep the run's best value indexes, and Forbid enters a no-good over an
 * assignment. BuildTabuTable must run before Step, which writes m_tabuUntil by variable id and
 * value index.
 */
#include "localsearch/tabu/TabuLocalSearch2.hpp"

#include "localsearch/Con.hpp"
#include "localsearch/GLSCSP.hpp"
#include "localsearch/IntVar.hpp"
#include "localsearch/Minimise.hpp"
#include "localsearch/search/NoGood.hpp"

#include <algorithm>
#include <sstream>
#include <utility>

namespace GLSLib {

void TabuLocalSearch2::Initialise(GLSCSP& problem, bool approximate) {
    m_labels.RandomAssignment(problem);
    // Only the small constraints are tabulated: a move then re-evaluates no large constraint
    // once per value of each of its variables. The move lists are kept for the shared checks.
    Setup(problem, approximate, false, true);
    m_bestValues.assign(problem.GetVariables().size(), 0);
    m_candidates.Initialise(m_index.NumVariableRows(), 0);
    RebuildCandidates(true);
    m_initialised = true;
}

void TabuLocalSearch2::BuildTabuTable() {
    // One mark per value of each variable: rows as long as the variable's own domain.
    m_tabuUntil.assign(static_cast<unsigned>(m_index.NumVariableRows()), {});
    for (IntVar* x : m_problem->GetVariables()) {
        StopIfAskedOnLargeProblem();
        // Each row is as wide as that variable's domain, because marks are indexed by value index;
        // ids with no problem variable keep an empty row.
        m_tabuUntil[static_cast<unsigned>(x->GetId())].assign(static_cast<unsigned>(x->DomainSize()), 0);
    }
    ModelValues& settings = m_problem->Values();
    // Keeps the base no larger than the range: base 7 with range 3 becomes base 3 with range 7, so
    // Step's tenures run from 3 to 9.
    if (settings.tabuTenureBase > settings.tabuTenureRange)
        std::swap(settings.tabuTenureBase, settings.tabuTenureRange);
}

void TabuLocalSearch2::RebuildCandidates(bool stoppable) {
    for (IntVar* x : m_problem->GetVariables()) {
        if (stoppable) StopIfAskedOnLargeProblem();
        // No marks and stamp 0 are passed, so these lists ignore tabu; UpdateAffected later passes
        // the marks at t.
        m_candidates.Rebuild(x->GetId(), m_pinputs.Row(x->GetId()), x->GetValueIndex(), nullptr, 0);
    }
}

bool TabuLocalSearch2::ChooseMove(Move& move) {
    const std::vector<IntVar*>& vars = m_problem->GetVariables();
    std::vector<int> pool;
    pool.reserve(vars.size());
    for (int round = 0; round < 2; ++round) {
        pool.clear();
        for (int i = 0; i < static_cast<int>(vars.size()); ++i)
            pool.push_back(i);
        bool any = false;
        while (!pool.empty()) {
            // Draws a random remaining variable and removes it by moving the last entry into its
            // slot, so each variable is tried at most once per round.
            const auto i =
                static_cast<unsigned>(m_problem->Random().Next()) % static_cast<unsigned>(pool.size());
            IntVar* x = vars[static_cast<unsigned>(pool[i])];
            pool[i] = pool.back();
            pool.pop_back();
            const std::vector<int>& list = m_candidates.Candidates(x->GetId());
            if (list.empty()) continue;
            const int k =
                list[static_cast<unsigned>(m_problem->Random().Next()) % static_cast<unsigned>(list.size())];
            move = {x, k};
            any = true;
            // The whole cost of the move, the large constraints (not in the table) included:
            // the variable's score holds them, so a table entry alone would make every move
            // look improving while a large constraint is violated, and the walk would be blind.
            if (CandidateCost(x, k) < VariableScore(x)) return true;
        }
        // A full pass met no improving move: the last candidate drawn is kept, so the walk still
        // moves.
        if (any) return true;
        // Every other value of every variable is tabu: forget the marks and look again.
        for (std::vector<std::uint64_t>& row : m_tabuUntil)
            std::fill(row.begin(), row.end(), 0);
        RebuildCandidates();
    }
    // Reached only when both rounds found no candidate at all.
    return false;
}

bool TabuLocalSearch2::Step(std::uint64_t t) {
    Move move;
    if (!ChooseMove(move)) return false;
    const ModelValues& settings = m_problem->Values();
    // With base 2 and range 5 the tenure is 2 to 6, so a move at t = 10 stays tabu until iteration
    // 12 to 16.
    const std::int64_t tenure =
        static_cast<std::int64_t>(settings.tabuTenureBase) +
        static_cast<unsigned>(m_problem->Random().Next()) % static_cast<unsigned>(settings.tabuTenureRange);
    const std::int64_t until = static_cast<std::int64_t>(t) + tenure;
    m_tabuUntil[static_cast<unsigned>(move.var->GetId())][static_cast<unsigned>(move.value)] =
        until > 0 ? static_cast<std::uint64_t>(until) : 0;
    MakeMove(move.var, move.value);
    if (m_violated.Empty()) AdmitViolatedUnconsidered();
    UpdateAffected(t);
    return true;
}

void TabuLocalSearch2::UpdateAffected(std::uint64_t t) {
    for (IntVar* x : m_affected) {
        const int id = x->GetId();
        // Unlike RebuildCandidates, the list is rebuilt against the variable's marks at t.
        m_candidates.Rebuild(id, m_pinputs.Row(id), x->GetValueIndex(),
                             &m_tabuUntil[static_cast<unsigned>(id)], t);
    }
    RefreshMoveLists();
}

int TabuLocalSearch2::SoftCost() {
    // Considered soft constraints come from the violated list. Each unconsidered soft constraint
    // is re-initialised and tested, so the cost also holds under approximate evaluation. The sum
    // is kept in 64 bits and capped at INT_MAX.
    std::int64_t cost = m_violated.SoftWeight();
    for (Con* c : m_unconsidered.Cons()) {
        if (c->IsHard()) continue;
        c->Initialise();
        if (c->IsViolated()) cost += c->GetWeight();
    }
    return cost > INT_MAX ? INT_MAX : static_cast<int>(cost);
}

int TabuLocalSearch2::ObjectiveValue() const {
    const Minimise* objective = m_problem->GetObjective();
    return objective != nullptr ? objective->GetObjectiveValue() : 0;
}

void TabuLocalSearch2::StoreBest() {
    m_bestObjective = ObjectiveValue();
    m_bestSoftCost = SoftCost();
    const std::vector<IntVar*>& vars = m_problem->GetVariables();
    m_bestValues.resize(vars.size());
    for (std::size_t i = 0; i < vars.size(); ++i)
        m_bestValues[i] = vars[i]->GetValueIndex();
}

void TabuLocalSearch2::RestoreBest() {
    RestoreAssignment(m_bestValues, true);
    // The candidate lists are rebuilt after the restore without marks, from the resynchronised
    // tables.
    RebuildCandidates();
}

void TabuLocalSearch2::Forbid(const std::vector<int>& values) {
    NoGood* noGood = NoGood::Forbid(m_problem->GetVariables(), values);
    // The no-good is tabulated only when UpdateCons::IsSmall judges it small, as Initialise
    // tabulates only small constraints.
    EnterLearnedConstraint(noGood, UpdateCons::IsSmall(noGood));
    RefreshMoveLists();
    RebuildCandidates();
}

std::string TabuLocalSearch2::CheckInvariants() {
    std::string shared = SearchTables::CheckInvariants();
    if (!shared.empty()) return shared;
    if (m_tabuUntil.size() != static_cast<unsigned>(m_index.NumVariableRows()))
        return "tabu table has " + std::to_string(m_tabuUntil.size()) + " rows";
    for (IntVar* x : m_problem->GetVariables())
        if (m_tabuUntil[static_cast<unsigned>(x->GetId())].size() != static_cast<unsigned>(x->DomainSize()))
            return "tabu table row of the wrong width";
    for (IntVar* x : m_problem->GetVariables()) {
        const int id = x->GetId();
        // Stamp 0 means the list was built without marks, so the recomputation then passes none.
        const std::uint64_t stamp = m_candidates.Stamp(id);
        const std::vector<int> expected =
            TabuVarsInputs::Expected(m_pinputs.Row(id), x->GetValueIndex(),
                                     stamp > 0 ? &m_tabuUntil[static_cast<unsigned>(id)] : nullptr, stamp);
        if (expected != m_candidates.Candidates(id)) {
            std::ostringstream out;
            out << "candidate list of " << x->GetName() << " differs from its recomputation";
            return out.str();
        }
    }
    return "";
}

} // namespace GLSLib
