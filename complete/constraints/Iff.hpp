#pragma once
// Both constraints hold or neither does. It propagates as a disjunction does: once the bounds
// decide one operand, the other is made to take the same truth (a comparison used as a 0/1 value
// sets its value as soon as its operands' bounds decide it, and a value fixed by a sum makes its
// comparison hold or fail, narrowing the comparison's operands).

#include "complete/constraints/BinaryLogical.hpp"

namespace GFCLib {

class Iff : public BinaryLogical {
public:
    Iff(Constraint* lhs, Constraint* rhs) : BinaryLogical(lhs, rhs) {}
    const char* GetName() const override { return "Iff"; }
    bool Combine(bool a, bool b) const override { return a == b; }
    DomainEvent WakeOn(int i) const override {
        (void)i;
        return DomainEvent::Bounds;
    }
    bool Propagate() override { return EnforceTruth(true) && (!IsAllButOneBound() || ForwardCheck()); }
    bool PropagatesOnLabelling() const override { return true; }
    bool PropagatesBeforeSearch() const override { return false; }
};

} // namespace GFCLib
