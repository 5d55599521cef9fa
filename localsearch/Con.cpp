/*
 * Each constraint takes its id from its problem's counter when it is built. On every change it
 * forwards its state to its dependents: the violation to logical ones and the truth value to the
 * others. Forwarding is skipped when no chain of dependents ends at a non-logical node, an answer
 * cached per dependents' version, and when the same violation was already forwarded. Static
 * helpers read and set the current problem's constraint count and weight.
 */
#include "localsearch/Con.hpp"

#include "localsearch/Arithmetic.hpp"
#include "localsearch/LogicalCon.hpp"
#include "localsearch/ModelState.hpp"
#include "localsearch/features/FeatureCon.hpp"

#include <bit>
#include <cstdint>

namespace GLSLib {

// m_state is declared before m_id, so it is set before m_id reads its counter.
Con::Con() : m_state(&CurrentState()), m_id(m_state->values.constraintCount++) {}

void Con::Update(int, std::int64_t) {
    ForwardConChange();
}

void Con::UpdateUndefined(int) {
    ForwardConChange();
}

bool Con::ReachesAKeeper() {
    const std::uint64_t version = DependentsVersion();
    // The cache packs version << 1 | answer; a stored version equal to the current one returns the
    // cached bit without walking the dependents.
    if (m_reachesAKeeper >> 1 == version) return (m_reachesAKeeper & 1) != 0;
    bool reaches = false;
    for (const Dependent& d : m_dependents)
        if (!d.node->IsLogical() || static_cast<Con*>(d.node)->ReachesAKeeper()) {
            reaches = true;
            break;
        }
    m_reachesAKeeper = version << 1 | (reaches ? 1 : 0);
    return reaches;
}

void Con::ForwardConChange() {
    if (m_dependents.empty() || !ReachesAKeeper()) return;
    const double violation = GetViolation();
    // A constraint reached again from the same change has nothing new to tell.
    if (AlreadyForwarded(std::bit_cast<std::uint64_t>(violation))) return;
    // Truth is 1 only for a violation of exactly 0.0.
    const int truth = violation == 0.0 ? 1 : 0;
    // TruncateToInt clamps the violation at INT_MAX, so a large violation does not overflow the
    // int passed to logical dependents.
    const int truncated = TruncateToInt(violation);
    for (std::size_t i = 0; i < m_dependents.size(); ++i) {
        ExprObj* node = m_dependents[i].node;
        if (node->IsLogical())
            static_cast<LogicalCon*>(node)->UpdateViolation(m_dependents[i].position, truncated);
        else
            node->Update(m_dependents[i].position, truth);
    }
}

Feature* Con::CreateFeature() {
    return new FeatureCon(this);
}

int Con::GetWeight() const {
    return m_state->values.constraintWeight;
}

int Con::GetCount() {
    return CurrentState().values.constraintCount;
}

void Con::ResetCount() {
    CurrentState().values.constraintCount = 0;
}

void Con::SetWeight(int weight) {
    CurrentState().values.constraintWeight = weight;
}

void Con::CollectConjuncts(std::vector<Con*>& out) {
    // An explicit stack replaces recursion. Arguments are pushed last first so argument 0 is
    // popped next, giving a preorder: a conjunction C of a and b yields C, a, b.
    std::vector<Con*> pending{this};
    while (!pending.empty()) {
        Con* part = pending.back();
        pending.pop_back();
        out.push_back(part);
        if (!part->IsConjunction()) continue;
        for (unsigned i = part->NumArgs(); i-- > 0;)
            pending.push_back(static_cast<Con*>(part->GetArg(static_cast<int>(i))));
    }
}

} // namespace GLSLib
