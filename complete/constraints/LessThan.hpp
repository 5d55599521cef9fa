/*
 * Declares the strict order a < b as a binary constraint. Between two integer variables it
 * filters, judges entailment and enforces its negation by bounds; otherwise it falls back on the
 * general constraint's behaviour.
 */
#pragma once
// a < b.

#include "complete/BinaryConstraint.hpp"
#include "complete/IntVar.hpp"
#include "complete/Value.hpp"

namespace GFCLib {

class LessThan : public BinaryConstraint {
public:
    LessThan() = default;
    LessThan(CPObject* a, CPObject* b) : BinaryConstraint(a, b) {}
    const char* GetName() const override { return "LessThan"; }
    bool IsSatisfied() const override { return A()->GetValue() < B()->GetValue(); }
    bool FilterArg(int i) override;
    // Between two integer variables: their bounds.
    DomainEvent WakeOn(int i) const override {
        (void)i;
        return m_vars.size() == 2 && BothIntegers() ? DomainEvent::Bounds : DomainEvent::None;
    }
    // KeepOrdered(0, 1, 1) keeps a + 1 <= b by bounds. A non-integer side has nothing to narrow,
    // so propagation succeeds.
    bool Propagate() override { return !BothIntegers() || KeepOrdered(0, 1, 1); }
    bool ReadsBoundsOnly(int i) const override {
        (void)i;
        return BothIntegers();
    }
    Truth Entailment() const override {
        return BothIntegers() ? BoundsTruth(Relation::Less) : Constraint::Entailment();
    }
    // The negation b <= a is the same bound narrowing with the sides swapped and a gap of 0.
    bool EnforceNegation() override { return !BothIntegers() || KeepOrdered(1, 0, 0); }
    // Against a bound other side the filter is already exact.
    bool FilterExact(int i) override {
        return Other(i)->IsBound() ? FilterArg(i) : Constraint::FilterExact(i);
    }
};

} // namespace GFCLib
