/*
 * Maps each constraint to the variables it reads, and each variable back to its constraints and to
 * the expression nodes through which it reaches them. All of this is kept in flat offset tables
 * indexed by constraint id. CollectConstraintVariables and CollectObjectiveVariables fill the
 * variable rows first. BuildLinks reads those rows, walks every variable's dependents upward to
 * record, per constraint and row position, the nodes leading there, and lists each non-objective
 * constraint under its variables. LinkOne does the same for a single constraint added afterwards,
 * and IndexOf finds a variable's position in a row.
 */
#include "localsearch/search/_ConIdxInVar.hpp"

#include "platform/StopPoll.hpp"

#include "localsearch/Con.hpp"
#include "localsearch/GLSCSP.hpp"
#include "localsearch/IntVar.hpp"
#include "localsearch/Minimise.hpp"
#include "localsearch/ModelError.hpp"
#include "localsearch/search/IdTable.hpp"

#include <algorithm>

namespace GLSLib {

ExprObj* _ConIdxInVar::RootConstraint(ExprObj* node) {
    return node->GetRoot();
}

// Grows the per-variable tables to cover every id in vars; new objective positions start at -1
// (not in the objective), and rows already present are kept.
void _ConIdxInVar::EnsureVariableRows(VarRow vars) {
    for (IntVar* x : vars) {
        const auto id = static_cast<unsigned>(x->GetId());
        if (m_varCons.size() <= id) m_varCons.resize(id + 1);
        if (m_objectiveIndex.size() <= id) m_objectiveIndex.resize(id + 1, -1);
    }
}

void _ConIdxInVar::SetRow(int conId, const std::vector<IntVar*>& vars) {
    const auto id = static_cast<unsigned>(conId);
    // Sized to every constraint id made so far, so later rows of existing ids need no growth; the
    // count table follows the start table's size.
    GrowIdTable(m_conVarStart, std::max<std::size_t>(id + 1, static_cast<unsigned>(Con::GetCount())), 0);
    GrowIdTable(m_conVarCount, m_conVarStart.size(), 0);
    if (m_conVarCount[id] >= vars.size()) {
        // In place: a row collected again is never longer.
        std::copy(vars.begin(), vars.end(), m_conVars.begin() + m_conVarStart[id]);
    } else {
        // A longer row gets a new block at the end of m_conVars and the old block is left unused;
        // offsets are 32-bit, hence the limit.
        if (m_conVars.size() + vars.size() > UINT32_MAX)
            throw ModelError("Problem too large: its constraints hold too many variables");
        ReserveIdTable(m_conVars, m_conVars.size() + vars.size());
        m_conVarStart[id] = static_cast<std::uint32_t>(m_conVars.size());
        m_conVars.insert(m_conVars.end(), vars.begin(), vars.end());
    }
    // Set after the copy so only the first vars.size() entries of a reused block count: a block of
    // 5 rewritten with 3 variables reads as 3.
    m_conVarCount[id] = static_cast<std::uint32_t>(vars.size());
}

void _ConIdxInVar::CollectVariablesOfOne(Con* c) {
    std::vector<IntVar*> row;
    std::vector<Con*> parts;
    // Every conjunct returned is given its own row under its own id.
    c->CollectConjuncts(parts);
    for (Con* part : parts) {
        const int id = part->GetId();
        row.clear();
        part->GetVariables(row);
        SetRow(id, row);
        // Rows longer than 8 also get a position per variable in m_index, the same threshold
        // IndexOf uses to choose between scanning and the map.
        if (row.size() > 8)
            for (std::size_t i = 0; i < row.size(); ++i)
                m_index[Key(id, row[i]->GetId())] = static_cast<int>(i);
        EnsureVariableRows(row);
    }
}

void _ConIdxInVar::CollectConstraintVariables(const GLSCSP& problem, const StopCheck& checkStop) {
    // Starts from empty: every row reads as empty until collected again, and the shared variable
    // store is released.
    m_conVarStart.assign(static_cast<unsigned>(Con::GetCount()), 0);
    m_conVarCount.assign(static_cast<unsigned>(Con::GetCount()), 0);
    m_conVars.clear();
    m_conVars.shrink_to_fit();
    // Every problem variable gets a row, even one no constraint reads.
    EnsureVariableRows(problem.GetVariables());
    std::size_t item = 0;
    for (Con* c : problem.GetConstraints()) {
        // checkStop, when given, is called on the first constraint and then once every
        // kStopPollEvery constraints.
        if (checkStop && item++ % Platform::kStopPollEvery == 0) checkStop();
        CollectVariablesOfOne(c);
    }
}

void _ConIdxInVar::CollectObjectiveVariables(const GLSCSP& problem) {
    m_objectiveVars.clear();
    m_objectiveId = -1;
    // The objective's data is cleared even when the problem has none, so none from an earlier
    // collection remains.
    std::fill(m_objectiveIndex.begin(), m_objectiveIndex.end(), -1);
    if (!problem.HasObjective()) return;
    Minimise* objective = problem.GetObjective();
    std::vector<Con*> parts;
    objective->CollectConjuncts(parts);
    // The variables of all conjuncts go into one row, stored under the objective's own id.
    for (Con* part : parts)
        part->GetVariables(m_objectiveVars);
    m_objectiveId = objective->GetId();
    SetRow(m_objectiveId, m_objectiveVars);
    EnsureVariableRows(m_objectiveVars);
    for (std::size_t i = 0; i < m_objectiveVars.size(); ++i) {
        m_objectiveIndex[static_cast<unsigned>(m_objectiveVars[i]->GetId())] = static_cast<int>(i);
        if (m_objectiveVars.size() > 8)
            m_index[Key(m_objectiveId, m_objectiveVars[i]->GetId())] = static_cast<int>(i);
    }
}

// For each direct dependent d of x, walks up through the dependents of every node reached.
// Whenever a node is a tracked constraint whose row holds x at position i, d is recorded under i.
// A link is thus the first node above x on a path to the constraint, and constraints whose rows
// lack x gain nothing.
void _ConIdxInVar::LinkVariable(IntVar* x, const std::unordered_map<const ExprObj*, int>& targets,
                                std::vector<PendingLinks>& pending) {
    std::vector<ExprObj*> stack;
    std::vector<ExprObj*> visited;
    for (const ExprObj::Dependent& d : x->Dependents()) {
        stack.assign(1, d.node);
        visited.clear();
        while (!stack.empty()) {
            ExprObj* node = stack.back();
            stack.pop_back();
            // visited is reset per dependent, so a constraint reached through two dependents of x
            // records both.
            if (std::find(visited.begin(), visited.end(), node) != visited.end()) continue;
            visited.push_back(node);
            auto it = targets.find(node);
            if (it != targets.end()) {
                PendingLinks& links = pending[static_cast<unsigned>(it->second)];
                const int i = IndexOf(links.conId, x->GetId());
                if (i >= 0) links.rows[static_cast<unsigned>(i)].push_back(d);
            }
            // A tracked constraint used inside another one leads there as well.
            for (const ExprObj::Dependent& up : node->Dependents())
                stack.push_back(up.node);
        }
    }
}

// Appends one constraint's links in offset form: m_linkRow[id] points at rows.size()+1 entries of
// m_linkStarts, and row i's links are m_linkDeps between entries i and i+1. E.g. rows of 2, 0 and
// 1 links after 10 stored links append starts 10, 12, 12, 13.
void _ConIdxInVar::Flatten(PendingLinks& links) {
    const auto id = static_cast<unsigned>(links.conId);
    GrowIdTable(m_linkRow, id + 1, kNoRow);
    std::size_t count = 0;
    for (const std::vector<ExprObj::Dependent>& row : links.rows)
        count += row.size();
    if (m_linkStarts.size() + links.rows.size() + 1 > kNoRow || m_linkDeps.size() + count > kNoRow)
        throw ModelError("Problem too large: its constraints hold too many links to their variables");
    ReserveIdTable(m_linkStarts, m_linkStarts.size() + links.rows.size() + 1);
    ReserveIdTable(m_linkDeps, m_linkDeps.size() + count);
    m_linkRow[id] = static_cast<std::uint32_t>(m_linkStarts.size());
    m_linkStarts.push_back(static_cast<std::uint32_t>(m_linkDeps.size()));
    for (std::vector<ExprObj::Dependent>& row : links.rows) {
        m_linkDeps.insert(m_linkDeps.end(), row.begin(), row.end());
        m_linkStarts.push_back(static_cast<std::uint32_t>(m_linkDeps.size()));
        // Each pending row is freed once copied, since pending holds the links of every constraint
        // at once.
        row = {};
    }
}

void _ConIdxInVar::BuildLinks(const GLSCSP& problem, const StopCheck& checkStop) {
    std::size_t item = 0;
    const auto poll = [&] {
        if (checkStop && item++ % Platform::kStopPollEvery == 0) checkStop();
    };
    // Uses the rows from CollectConstraintVariables and, for the objective,
    // CollectObjectiveVariables; every link table and constraint list is rebuilt from empty.
    m_linkRow.assign(static_cast<unsigned>(Con::GetCount()), kNoRow);
    m_linkStarts.clear();
    m_linkDeps.clear();
    for (std::vector<VarLink>& row : m_varCons)
        row.clear();
    // Each tracked node's place in pending; sized at once, as rehashing a map of millions of
    // constraints takes long and holds both tables meanwhile.
    std::unordered_map<const ExprObj*, int> targets;
    targets.reserve(problem.GetConstraints().size() + 1);
    std::vector<Con*> tracked;
    auto track = [&](Con* c) {
        // A constraint listed twice is tracked once.
        if (targets.emplace(c, static_cast<int>(tracked.size())).second) tracked.push_back(c);
    };
    for (Con* c : problem.GetConstraints()) {
        poll();
        track(c);
    }
    // The objective takes part once its variables were collected (CollectObjectiveVariables).
    if (problem.HasObjective() && m_objectiveId >= 0) track(problem.GetObjective());
    std::vector<PendingLinks> pending;
    pending.reserve(tracked.size());
    std::vector<IntVar*> vars;
    std::vector<char> seen(m_varCons.size(), 0);
    // pending[t] belongs to tracked[t], with one empty list per row position; vars collects each
    // distinct variable once, in first-seen order.
    for (Con* c : tracked) {
        poll();
        const VarRow row = VariablesOf(c->GetId());
        pending.push_back({c->GetId(), std::vector<std::vector<ExprObj::Dependent>>(row.size())});
        for (IntVar* x : row) {
            const auto id = static_cast<unsigned>(x->GetId());
            if (id >= seen.size()) seen.resize(id + 1, 0);
            if (!seen[id]) {
                seen[id] = 1;
                vars.push_back(x);
            }
        }
    }
    EnsureVariableRows(vars);
    // One variable's links walk all its dependents: a look per variable.
    for (IntVar* x : vars) {
        // Polled at every variable rather than every kStopPollEvery items.
        if (checkStop) checkStop();
        LinkVariable(x, targets, pending);
    }
    // The flat tables take every constraint's links: made the right size once, rather than grown
    // an eighth at a time (each growth a copy of all before it).
    std::size_t starts = m_linkStarts.size();
    std::size_t deps = m_linkDeps.size();
    for (const PendingLinks& links : pending) {
        starts += links.rows.size() + 1;
        for (const std::vector<ExprObj::Dependent>& row : links.rows)
            deps += row.size();
    }
    m_linkStarts.reserve(starts);
    m_linkDeps.reserve(deps);
    for (std::size_t t = 0; t < tracked.size(); ++t) {
        poll();
        Con* c = tracked[t];
        Flatten(pending[t]);
        // The objective gets links but is left out of its variables' constraint lists, each entry
        // of which pairs a constraint with the variable's position in its row.
        if (c == problem.GetObjective()) continue;
        const VarRow row = VariablesOf(c->GetId());
        for (std::size_t i = 0; i < row.size(); ++i)
            m_varCons[static_cast<unsigned>(row[i]->GetId())].push_back({c, static_cast<int>(i)});
    }
    for (std::vector<VarLink>& row : m_varCons)
        row.shrink_to_fit();
}

// Brings in one constraint after BuildLinks: collects its row when it has none, appends its links
// as a new block and appends it to each of its variables' constraint lists. Calling it twice for
// one constraint lists it twice.
void _ConIdxInVar::LinkOne(Con* c) {
    const int id = c->GetId();
    if (VariablesOf(id).empty()) CollectVariablesOfOne(c);
    const VarRow row = VariablesOf(id);
    EnsureVariableRows(row);
    std::unordered_map<const ExprObj*, int> targets{{c, 0}};
    std::vector<PendingLinks> pending{{id, std::vector<std::vector<ExprObj::Dependent>>(row.size())}};
    for (IntVar* x : row)
        LinkVariable(x, targets, pending);
    Flatten(pending[0]);
    for (std::size_t i = 0; i < row.size(); ++i) {
        std::vector<VarLink>& links = m_varCons[static_cast<unsigned>(row[i]->GetId())];
        ReserveIdTable(links, links.size() + 1);
        links.push_back({c, static_cast<int>(i)});
    }
}

int _ConIdxInVar::IndexOf(int conId, int varId) const {
    // Short rows (most constraints) are searched directly; long ones through the map.
    if (static_cast<unsigned>(conId) < m_conVarCount.size()) {
        const VarRow row = VariablesOf(conId);
        if (row.size() <= 8) {
            for (std::size_t i = 0; i < row.size(); ++i)
                if (row[i]->GetId() == varId) return static_cast<int>(i);
            return -1;
        }
    }
    // Long rows rely on the entries made when the row was collected; a missing entry gives -1.
    auto it = m_index.find(Key(conId, varId));
    return it == m_index.end() ? -1 : it->second;
}

_ConIdxInVar::VarRow _ConIdxInVar::VariablesOf(int conId) const {
    const auto id = static_cast<unsigned>(conId);
    // Unknown ids and empty rows give an empty view. The view points into m_conVars and may dangle
    // once SetRow appends a longer row, since the insert can reallocate.
    if (id >= m_conVarCount.size() || m_conVarCount[id] == 0) return {};
    return {m_conVars.data() + m_conVarStart[id], m_conVarCount[id]};
}

} // namespace GLSLib
