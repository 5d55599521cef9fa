/*
 * Implements disequality filtering. Attach expands domains and records whether both sides are
 * finite. ForwardCheck and Propagate take the value of a side with one value from the other side.
 * Between integers, entailment and negation go by bounds.
 */
#include "complete/constraints/NotEqual.hpp"

#include "complete/FiniteDomain.hpp"
#include "complete/Variable.hpp"

namespace GFCLib {

void NotEqual::Attach() {
    ExpandDomains(0);
    m_finitePair = m_vars.size() == 2 && m_vars[0]->GetFiniteDomain() != nullptr &&
                   m_vars[1]->GetFiniteDomain() != nullptr;
    Constraint::Attach();
}

bool NotEqual::ForwardCheck() {
    if (m_vars.size() == 2) {
        Variable* a = m_vars[0];
        Variable* b = m_vars[1];
        const bool aBound = a->IsInstantiated();
        if (aBound != b->IsInstantiated()) {
            Variable* bound = aBound ? a : b;
            FiniteDomain* d = (aBound ? b : a)->GetFiniteDomain();
            const FiniteDomain* source = bound->GetFiniteDomain();
            // With the same domain spec, the bound side's index names the same value in the other
            // domain, so removal is by index with no value lookup.
            if (d != nullptr && source != nullptr && d->GetSpec() == source->GetSpec())
                return d->Remove(bound->GetIndex());
        }
    }
    return Constraint::ForwardCheck();
}

Truth NotEqual::Entailment() const {
    return BothIntegers() ? BoundsTruth(Relation::NotEqual) : Constraint::Entailment();
}

bool NotEqual::EnforceNegation() {
    // Non-integer sides cannot be narrowed, so the negation fails only when disequality is already
    // entailed.
    if (!BothIntegers()) return Entailment() != Truth::True;
    return KeepOrdered(0, 1, 0) && KeepOrdered(1, 0, 0);
}

bool NotEqual::Propagate() {
    if (m_vars.size() < 2) {
        // A comparison with a constant, within a logical constraint.
        if (m_vars.size() == 1 && !m_vars[0]->IsInstantiated()) return FilterArg(0);
        return IsSatisfied();
    }
    for (int i = 0; i < 2; ++i) {
        Variable* from = m_vars[static_cast<std::size_t>(i)];
        Variable* to = m_vars[static_cast<std::size_t>(1 - i)];
        if (to->IsInstantiated()) continue;
        if (from->IsInstantiated()) {
            if (!FilterArg(1 - i)) return false;
            continue;
        }
        const FiniteDomain* source = from->GetFiniteDomain();
        FiniteDomain* d = to->GetFiniteDomain();
        // Only an unbound side left with exactly one value gives the other side something to lose.
        // Sides without a finite domain are skipped.
        if (source == nullptr || d == nullptr || source->Count() != 1) continue;
        // With different specs, the single value is looked up and removed by value rather than by
        // index.
        const bool holds = d->GetSpec() == source->GetSpec()
                               ? d->Remove(source->MinIndex())
                               : d->RemoveValue(source->ValueAt(source->MinIndex()));
        if (!holds) return false;
    }
    const Variable* a = m_vars[0];
    const Variable* b = m_vars[1];
    // When both sides are bound after filtering, their values must still differ.
    return !a->IsInstantiated() || !b->IsInstantiated() || IsSatisfied();
}

bool NotEqual::FilterArg(int i) {
    return m_vars[static_cast<std::size_t>(i)]->RemoveValueOf(*Other(i));
}

} // namespace GFCLib
