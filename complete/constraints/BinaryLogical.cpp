/*
 * Combines two owned constraints through Combine, a truth function of two booleans. The result is
 * known when both operands are known, or when one known operand gives the same result for either
 * truth of the other. Enforcing a wanted truth forces the unknown operand's truth when only one of
 * its truths works.
 */
#include "complete/constraints/BinaryLogical.hpp"

#include "platform/FatalError.hpp"

namespace GFCLib {

BinaryLogical::BinaryLogical(Constraint* lhs, Constraint* rhs) : m_lhs(lhs), m_rhs(rhs) {
    if (lhs == nullptr || rhs == nullptr) {
        // Both are deleted before throwing, so the caller owns neither afterwards.
        delete lhs;
        delete rhs;
        throw Platform::InternalError("A logical constraint needs two constraints");
    }
    AddOperand(lhs);
    AddOperand(rhs);
    IndexVars();
}

BinaryLogical::~BinaryLogical() {
    delete m_lhs;
    // The same constraint given as both operands is deleted once.
    if (m_rhs != m_lhs) delete m_rhs;
}

Truth BinaryLogical::Entailment() const {
    const Truth a = m_lhs->Entailment();
    const Truth b = m_rhs->Entailment();
    // A known operand decides when both truths of the other give the same.
    const auto decided = [&](bool known, bool lhsKnown) {
        // For an or-like Combine, a known true operand gives true either way, so the result is
        // True.
        const bool ifTrue = lhsKnown ? Combine(known, true) : Combine(true, known);
        const bool ifFalse = lhsKnown ? Combine(known, false) : Combine(false, known);
        return ifTrue == ifFalse ? (ifTrue ? Truth::True : Truth::False) : Truth::Unknown;
    };
    if (a != Truth::Unknown && b != Truth::Unknown)
        return Combine(a == Truth::True, b == Truth::True) ? Truth::True : Truth::False;
    if (a != Truth::Unknown) return decided(a == Truth::True, true);
    if (b != Truth::Unknown) return decided(b == Truth::True, false);
    return Truth::Unknown;
}

bool BinaryLogical::EnforceTruth(bool wanted) {
    const Truth a = m_lhs->Entailment();
    const Truth b = m_rhs->Entailment();
    if (a != Truth::Unknown && b != Truth::Unknown)
        return Combine(a == Truth::True, b == Truth::True) == wanted;
    // With neither operand known, nothing can be forced yet, which is not a failure.
    if (a == Truth::Unknown && b == Truth::Unknown) return true;
    // One operand is known: the other must take a truth that gives the wanted combination.
    const bool lhsKnown = a != Truth::Unknown;
    const bool known = (lhsKnown ? a : b) == Truth::True;
    Constraint* other = lhsKnown ? m_rhs : m_lhs;
    const bool ifTrue = (lhsKnown ? Combine(known, true) : Combine(true, known)) == wanted;
    const bool ifFalse = (lhsKnown ? Combine(known, false) : Combine(false, known)) == wanted;
    if (ifTrue && ifFalse) return true;
    if (!ifTrue && !ifFalse) return false;
    // Exactly one truth of the other operand gives the wanted result, so that truth is enforced on
    // it.
    return ifTrue ? other->Enforce() : other->EnforceNegation();
}

void BinaryLogical::AddOperand(Constraint* operand) {
    m_args.push_back(operand);
    AppendVarsOnce(operand->GetVars());
}

} // namespace GFCLib
