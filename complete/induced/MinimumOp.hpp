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
    // As min(k, a * x + b) (max with IsMax): true when the operands are one constant k and one
    // variable x read as a * x + b.
    bool PieceOf(IntVar*& x, long long& a, long long& b, long long& k) const;
    bool IsMax() const { return m_isMax; }
    // A reader of this variable that reads x in its place from now on (LinearOp::Settle, made
    // before this one settles): once every reader does, this runs only when x is labelled, as a
    // one-term sum read by nobody does, and is fixed by the time the search labels it.
    void ReadThrough() { ++m_readThrough; }
    void Settle() override;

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
    std::size_t m_readThrough = 0;  // readers that read x in place of this
};

} // namespace GFCLib
