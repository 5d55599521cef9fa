#include "complete/constraints/ReifiedComparison.hpp"

#include "complete/constraints/Equal.hpp"
#include "complete/constraints/LessThan.hpp"
#include "complete/constraints/LessThanEq.hpp"
#include "complete/constraints/NotEqual.hpp"

namespace GFCLib {

ReifiedComparison::ReifiedComparison(Constraint* comparison, Constraint* isTrue, IntVar* b)
    : Iff(comparison, isTrue), m_b(b) {
    using Relation = BinaryConstraint::Relation;
    auto* binary = dynamic_cast<BinaryConstraint*>(comparison);
    if (binary == nullptr || !binary->BothIntegers() || b == nullptr || !m_integers || b->MinInt() < 0 ||
        b->MaxInt() > 1)
        return;
    if (dynamic_cast<Equal*>(comparison) != nullptr)
        m_relation = Relation::Equal;
    else if (dynamic_cast<NotEqual*>(comparison) != nullptr)
        m_relation = Relation::NotEqual;
    else if (dynamic_cast<LessThan*>(comparison) != nullptr)
        m_relation = Relation::Less;
    else if (dynamic_cast<LessThanEq*>(comparison) != nullptr)
        m_relation = Relation::LessEqual;
    else
        return;
    m_comparison = binary;
}

bool ReifiedComparison::Propagate() {
    if (m_comparison == nullptr) return Iff::Propagate();
    const Truth known = m_comparison->BoundsTruth(m_relation);
    if (known != Truth::Unknown) {
        // Decided by the bounds: b takes its truth, and every value left then satisfies both
        // (the check of the last unbound variable that Iff makes would remove nothing).
        const int truth = known == Truth::True ? 1 : 0;
        return m_b->Restrict(truth, truth);
    }
    const int bLo = m_b->MinInt();
    if (bLo == m_b->MaxInt() && !(bLo == 1 ? m_comparison->Enforce() : m_comparison->EnforceNegation()))
        return false;
    return !OneUnbound() || ForwardCheck();
}

} // namespace GFCLib
