#pragma once
// b = 1 exactly when an integer comparison holds (x = y, x <> y, x < y, x <= y): what a
// comparison used as a 0/1 value becomes. It propagates as Iff does, but reads the comparison's
// bounds and b's domain itself, without the calls through both operands that each run of a
// general Iff makes: sums of many such terms run it at every labelling of their variables.

#include "complete/BinaryConstraint.hpp"
#include "complete/constraints/Iff.hpp"

namespace GFCLib {

class ReifiedComparison : public Iff {
public:
    // comparison: an Equal, NotEqual, LessThan or LessThanEq (another constraint is propagated
    // as Iff does); isTrue: b = 1, with b a 0/1 integer variable. Owns both, as Iff does.
    ReifiedComparison(Constraint* comparison, Constraint* isTrue, IntVar* b);
    const char* GetName() const override { return "Iff"; }
    bool Propagate() override;

private:
    BinaryConstraint* m_comparison = nullptr; // null when it is not one of the four
    BinaryConstraint::Relation m_relation = BinaryConstraint::Relation::Equal;
    IntVar* m_b;
};

} // namespace GFCLib
