#pragma once
// The constraint "induced variable = its expression", owned by the induced variable and
// delegating to it.

#include "complete/GeneralConstraint.hpp"

namespace GFCLib {

class InducedVar;

class Definition : public GeneralConstraint {
public:
    Definition(InducedVar* owner, const std::vector<CPObject*>& args);
    const char* GetName() const override { return "Definition"; }
    bool IsSatisfied() const override;
    bool ForwardCheck() override;
    DomainEvent WakeOn(int i) const override;
    bool IsWokenBy(int i, DomainEvent event) override;
    void HearLabelling(Variable* var, bool labelled) override;
    bool Propagate() override;
    // Propagates on labelling and while some argument is unbound; filters wakes and hears
    // labelling as its variable does.
    ConstraintTraits Traits() const override {
        return {.propagatesOnLabelling = true,
                .forwardChecksUntilBound = true,
                .filtersWakes = m_filtersWakes,
                .hearsLabelling = m_hearsLabelling};
    }
    bool ReadsBoundsOnly(int i) const override;

private:
    InducedVar* m_owner;
    // What the owner answered when this was made.
    bool m_filtersWakes;
    bool m_hearsLabelling;
};

} // namespace GFCLib
