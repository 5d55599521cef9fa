/*
 * Negation of one owned operand. Replacing the operand deletes the old one and rebuilds the
 * variable list. Entailment inverts the operand's, and is True when there is no operand.
 */
#include "complete/constraints/Not.hpp"

namespace GFCLib {

void Not::SetConstraint(Constraint* c) {
    if (c == m_operand) return;
    delete m_operand;
    m_operand = c;
    m_args.clear();
    m_vars.clear();
    if (c != nullptr) {
        m_args.push_back(c);
        AppendVarsOnce(c->GetVars());
    }
    IndexVars();
}

Truth Not::Entailment() const {
    if (m_operand == nullptr) return Truth::True;
    const Truth t = m_operand->Entailment();
    return t == Truth::True ? Truth::False : t == Truth::False ? Truth::True : Truth::Unknown;
}

} // namespace GFCLib
