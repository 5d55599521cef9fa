/*
 * Conjunction of any number of owned operand constraints, over the union of their variables. It is
 * satisfied, enforced and entailed only as all operands are. Its negation forces something only
 * when no operand is false and exactly one is undecided.
 */
#include "complete/constraints/NaryAnd.hpp"

#include <algorithm>
#include <unordered_set>

namespace GFCLib {

NaryAnd::NaryAnd(const std::vector<Constraint*>& list) {
    for (Constraint* c : list) {
        // Null entries are skipped, so they reach neither the operands nor the variables.
        if (c == nullptr) continue;
        m_operands.push_back(c);
        m_args.push_back(c);
        AppendVarsOnce(c->GetVars());
    }
    IndexVars();
}

NaryAnd::~NaryAnd() {
    // An operand listed twice is deleted once.
    std::unordered_set<Constraint*> deleted;
    for (Constraint* c : m_operands)
        if (deleted.insert(c).second) delete c;
}

bool NaryAnd::IsSatisfied() const {
    for (const Constraint* c : m_operands)
        if (!c->IsSatisfied()) return false;
    return true;
}

bool NaryAnd::Enforce() {
    for (Constraint* c : m_operands)
        if (!c->Enforce()) return false;
    return true;
}

Truth NaryAnd::Entailment() const {
    Truth result = Truth::True;
    for (const Constraint* c : m_operands) {
        const Truth t = c->Entailment();
        // One false operand settles the conjunction at once.
        if (t == Truth::False) return Truth::False;
        if (t == Truth::Unknown) result = Truth::Unknown;
    }
    return result;
}

bool NaryAnd::EnforceNegation() {
    Constraint* open = nullptr;
    for (Constraint* c : m_operands) {
        const Truth t = c->Entailment();
        // A false operand already makes the conjunction false, so the negation holds with nothing
        // to do.
        if (t == Truth::False) return true;
        if (t == Truth::Unknown) {
            // Two undecided operands leave the negation open: either could be the one that fails,
            // so nothing is forced.
            if (open != nullptr) return true;
            open = c;
        }
    }
    return open != nullptr && open->EnforceNegation();
}

} // namespace GFCLib
