/*
 * Builds a reified comparison that recognises, when b is a 0/1 integer variable, a condition that
 * is one integer comparison or an And of two. It then propagates by reading the comparisons'
 * bounds directly; any other case falls back on Iff. A condition decided by bounds fixes b, and a
 * fixed b enforces the condition or its negation.
 */
#include "complete/constraints/ReifiedComparison.hpp"

#include "complete/constraints/And.hpp"
#include "complete/constraints/Equal.hpp"
#include "complete/constraints/LessThan.hpp"
#include "complete/constraints/LessThanEq.hpp"
#include "complete/constraints/NotEqual.hpp"

namespace GFCLib {

namespace {

using Relation = BinaryConstraint::Relation;

// The comparison c is, when it is one of the four between integers.
bool RelationOf(Constraint* c, BinaryConstraint*& comparison, Relation& relation) {
    // The relation comes from the dynamic type. A binary constraint between integers of any other
    // class is rejected.
    auto* binary = dynamic_cast<BinaryConstraint*>(c);
    if (binary == nullptr || !binary->BothIntegers()) return false;
    if (dynamic_cast<Equal*>(c) != nullptr)
        relation = Relation::Equal;
    else if (dynamic_cast<NotEqual*>(c) != nullptr)
        relation = Relation::NotEqual;
    else if (dynamic_cast<LessThan*>(c) != nullptr)
        relation = Relation::Less;
    else if (dynamic_cast<LessThanEq*>(c) != nullptr)
        relation = Relation::LessEqual;
    else
        return false;
    comparison = binary;
    return true;
}

} // namespace

ReifiedComparison::ReifiedComparison(Constraint* condition, Constraint* isTrue, IntVar* b)
    : Iff(condition, isTrue), m_b(b) {
    // Any failed precondition leaves m_partCount at 0, so Propagate defers wholly to Iff.
    if (b == nullptr || !m_integers || b->MinInt() < 0 || b->MaxInt() > 1) return;
    if (RelationOf(condition, m_parts[0].comparison, m_parts[0].relation)) {
        m_partCount = 1;
    } else if (auto* both = dynamic_cast<And*>(condition);
               both != nullptr && RelationOf(both->GetLhs(), m_parts[0].comparison, m_parts[0].relation) &&
               RelationOf(both->GetRhs(), m_parts[1].comparison, m_parts[1].relation)) {
        m_partCount = 2;
    }
}

Truth ReifiedComparison::ConditionTruth() const {
    const Truth first = m_parts[0].comparison->BoundsTruth(m_parts[0].relation);
    // A false first part decides the conjunction without reading the second.
    if (m_partCount == 1 || first == Truth::False) return first;
    const Truth second = m_parts[1].comparison->BoundsTruth(m_parts[1].relation);
    if (second == Truth::False) return second;
    // Example: True and Unknown give Unknown, while both True give True.
    return first == Truth::True && second == Truth::True ? Truth::True : Truth::Unknown;
}

bool ReifiedComparison::Propagate() {
    if (m_partCount == 0) return Iff::Propagate();
    const Truth known = ConditionTruth();
    if (known != Truth::Unknown) {
        // Decided by the bounds: b takes its truth, and every value left then satisfies both
        // (the check of the last unbound variable that Iff makes would remove nothing).
        const int truth = known == Truth::True ? 1 : 0;
        return m_b->Restrict(truth, truth);
    }
    const int bLo = m_b->MinInt();
    // b fixed to 1 enforces the condition and b fixed to 0 its negation. While b is still 0 .. 1
    // nothing is forced here.
    if (bLo == m_b->MaxInt() && !(bLo == 1 ? m_lhs->Enforce() : m_lhs->EnforceNegation())) return false;
    return !OneUnbound() || ForwardCheck();
}

} // namespace GFCLib
