#pragma once
// Both constraints hold or neither does. Over integers it propagates as a disjunction does: once
// the bounds decide one operand, the other is made to take the same truth (a comparison used as
// a 0/1 value gets its value as soon as its operands' bounds decide it, and a value fixed by a
// sum makes its comparison hold or fail, narrowing the comparison's operands). With a set
// variable among its operands, whose changes decide nothing before it is bound, it forward-checks
// on labelling only.

#include "complete/IntVar.hpp"
#include "complete/constraints/BinaryLogical.hpp"

namespace GFCLib {

class Iff : public BinaryLogical {
public:
    Iff(Constraint* lhs, Constraint* rhs) : BinaryLogical(lhs, rhs) {
        for (const Variable* v : m_vars)
            if (dynamic_cast<const IntVar*>(v) == nullptr) m_integers = false;
    }
    const char* GetName() const override { return "Iff"; }
    bool Combine(bool a, bool b) const override { return a == b; }
    DomainEvent WakeOn(int i) const override {
        (void)i;
        return m_integers ? DomainEvent::Bounds : DomainEvent::None;
    }
    bool Propagate() override {
        return !m_integers || (EnforceTruth(true) && (!OneUnbound() || ForwardCheck()));
    }
    ConstraintTraits Traits() const override {
        return {.propagatesOnLabelling = m_integers, .propagatesBeforeSearch = false};
    }

protected:
    bool m_integers = true; // every variable of both operands is an integer variable
};

} // namespace GFCLib
