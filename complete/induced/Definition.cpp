/*
 * Acts as the constraint for an induced variable by forwarding every check, wake and labelling
 * callback to the InducedVar that owns it; ForwardCheck and Propagate both run the owner's
 * Propagate.
 */
#include "complete/induced/Definition.hpp"

#include "complete/Variable.hpp"
#include "complete/induced/InducedVar.hpp"

namespace GFCLib {

Definition::Definition(InducedVar* owner, const std::vector<CPObject*>& args)
    : GeneralConstraint(args), m_owner(owner), m_filtersWakes(owner->FiltersWakes()),
      m_hearsLabelling(owner->HearsLabelling()) {}

bool Definition::IsWokenBy(int i, DomainEvent event) {
    return m_owner->IsWokenBy(i, event);
}

void Definition::HearLabelling(Variable* var, bool labelled) {
    m_owner->OnLabelled(var, labelled);
}

bool Definition::IsSatisfied() const {
    return m_owner->Holds();
}

bool Definition::ForwardCheck() {
    return m_owner->Propagate();
}

DomainEvent Definition::WakeOn(int i) const {
    return m_owner->WakeOn(m_vars[static_cast<std::size_t>(i)]);
}

bool Definition::ReadsBoundsOnly(int i) const {
    const Variable* v = m_vars[static_cast<std::size_t>(i)];
    // Argument 0 is the variable itself, which never counts as bounds-only; operands answer as the
    // owner's propagation reads them.
    return v != m_owner->Self() && m_owner->ReadsOperandBoundsOnly(v);
}

bool Definition::Propagate() {
    return m_owner->Propagate();
}

} // namespace GFCLib
