#pragma once
// The induced variable min(x_1, ..., x_n) (with isMax: max). Propagation keeps the result within
// [min of minima, min of maxima], every operand at or above the result's minimum, and the one
// operand that alone can still reach down to the result's maximum at or below it (bounds
// consistency; the same mirrored for max).
// Each operand is read through its AffineView: one that is a linear expression of one term,
// a * x + b, is read through x directly.

#include "complete/induced/InducedIntVar.hpp"

#include <utility>

namespace GFCLib {

class MinimumOp : public InducedIntVar {
public:
    template <typename T> explicit MinimumOp(const std::vector<T*>& list) {
        InitList(std::vector<CPObject*>(list.begin(), list.end()), false);
    }
    void PrintExpr(std::ostream& os) const override;
    bool Holds() const override;
    bool Propagate() override;
    DomainEvent WakeOn(const Variable* v) const override {
        (void)v;
        return DomainEvent::Bounds;
    }
    bool ReadsOperandBoundsOnly(const Variable* v) const override {
        (void)v;
        return true;
    }
    // As min(k, a * x + b) (max with IsMax): when the operands are one constant k and one
    // variable x read as a * x + b.
    bool ReadsAsClamped(ClampedView& view) const override;
    bool IsMax() const { return m_isMax; }
    // Once every reader reads x in this one's place, this runs only when x is labelled, as a
    // one-term sum read by nobody does, and is fixed by the time the search labels it.
    void ReadThrough() override { ++m_readThrough; }
    void Settle() override;

protected:
    MinimumOp() = default;
    void InitList(const std::vector<CPObject*>& list, bool isMax);

    // m_bounds[k] := the least and greatest value of operand k.
    void ReadBounds(std::size_t k);

    std::vector<CPObject*> m_operands;                     // as given: what the expression prints
    std::vector<AffineView> m_terms;                       // what propagation reads, one per operand
    std::vector<std::pair<long long, long long>> m_bounds; // Propagate's scratch, per operand
    bool m_isMax = false;
    bool m_sharesVariables = false; // two operands read one variable
    std::size_t m_readThrough = 0;  // readers that read x in place of this
};

} // namespace GFCLib
