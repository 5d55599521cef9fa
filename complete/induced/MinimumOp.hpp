#pragma once
// The induced variable min(x_1, ..., x_n) (with isMax: max). Propagation keeps the result within
// [min of minima, min of maxima], every operand at or above the result's minimum, and the one
// operand that alone can still reach down to the result's maximum at or below it (bounds
// consistency; the same mirrored for max).
// An operand that is a linear expression of one term, a * x + b (a job's lateness s + d - due,
// say), is read through x directly: a change of x reaches the result without a run of the
// expression's own definition in between, and the result narrows x by the same bounds.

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

protected:
    MinimumOp() = default;
    void InitList(const std::vector<CPObject*>& list, bool isMax);

    // An operand as read: scale * var + offset, or the constant offset when var is null.
    struct Term {
        IntVar* var;
        long long scale;
        long long offset;
    };
    // m_bounds[k] := the least and greatest value of operand k.
    void ReadBounds(std::size_t k);
    // Narrows t's variable so that t stays at most (at least) v.
    static bool KeepTermAtMost(const Term& t, long long v);
    static bool KeepTermAtLeast(const Term& t, long long v);

    std::vector<CPObject*> m_operands;                     // as given: what the expression prints
    std::vector<Term> m_terms;                             // what propagation reads, one per operand
    std::vector<std::pair<long long, long long>> m_bounds; // Propagate's scratch, per operand
    bool m_isMax = false;
    bool m_sharesVariables = false; // two operands read one variable
};

} // namespace GFCLib
