#pragma once
// b = 1 exactly when an integer comparison holds (x = y, x <> y, x < y, x <= y), or both of two
// joined by And: what a comparison used as a 0/1 value becomes. It propagates as Iff does, but
// reads the comparisons' bounds and b's domain itself, without the calls through the operands
// that each run of a general Iff makes: sums of many such terms run it at every labelling of
// their variables.

#include "complete/BinaryConstraint.hpp"
#include "complete/constraints/Iff.hpp"

namespace GFCLib {

class ReifiedComparison : public Iff {
public:
    // condition: an Equal, NotEqual, LessThan or LessThanEq between integers, or an And of two
    // of them (another constraint is propagated as Iff does); isTrue: b = 1, with b a 0/1
    // integer variable. Owns both, as Iff does.
    ReifiedComparison(Constraint* condition, Constraint* isTrue, IntVar* b);
    const char* GetName() const override { return "Iff"; }
    bool Propagate() override;

private:
    // What the bounds say of the condition.
    Truth ConditionTruth() const;

    struct Part {
        BinaryConstraint* comparison = nullptr;
        BinaryConstraint::Relation relation = BinaryConstraint::Relation::Equal;
    };
    Part m_parts[2];
    int m_partCount = 0; // 0 when the condition is none of those forms
    IntVar* m_b;
};

} // namespace GFCLib
