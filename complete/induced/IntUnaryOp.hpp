#pragma once
// Base of the induced integer variables z = f(a) over one operand. As with two operands
// (IntBinOp), a result beyond the int range is no value by default and is held at the nearest
// end when saturating. An operand that is x + b or b - x (a one-term linear expression) is read
// through x (its AffineView): f(x + b) narrows x itself, with no run of the expression's
// definition between.

#include "complete/induced/InducedIntVar.hpp"

namespace GFCLib {

class IntUnaryOp : public InducedIntVar {
public:
    // Binds the operand and makes the domain every result over the operand's values.
    void ComputeDomain(CPObject* a);
    // Results beyond the int range are held at its nearest end (call before ComputeDomain).
    void SetSaturating(bool saturating) { m_saturating = saturating; }
    // True when some value of the operand, as it was when the domain was computed, gives a
    // result beyond the int range.
    bool LeavesIntRange() const { return m_leavesIntRange; }
    // r := exact f(a) in 64 bits; false when there is no result.
    virtual bool Exact(long long a, long long& r) const = 0;
    // r := the variable's value for the value a of the variable read (m_a); false when a is
    // excluded.
    bool Apply(long long a, long long& r) const { return OfOperand(m_view.ValueOf(a), r); }
    // r := the variable's value for the operand's value v.
    bool OfOperand(long long v, long long& r) const {
        if (!Exact(v, r)) return false;
        if (InIntRange(r)) return true;
        if (!m_saturating) return false;
        r = r < 0 ? kMinInt : kMaxInt;
        return true;
    }
    virtual const char* FunctionName() const = 0;

    void PrintExpr(std::ostream& os) const override;
    bool Holds() const override;
    bool Propagate() override;

protected:
    // The operand's least and greatest value while m_aVar is not fixed.
    long long OperandMin() const { return m_view.Min(); }
    long long OperandMax() const { return m_view.Max(); }
    // Keeps the operand within lo .. hi (removes that stretch from it), through m_aVar.
    [[nodiscard]] bool KeepOperandRange(long long lo, long long hi) { return m_view.KeepRange(lo, hi); }
    [[nodiscard]] bool RemoveOperandRange(long long lo, long long hi) { return m_view.RemoveRange(lo, hi); }

    CPObject* m_operand = nullptr; // as given: what the expression prints
    CPObject* m_a = nullptr;       // as read: the operand, or x of x + b, b - x
    IntVar* m_aVar = nullptr;
    AffineView m_view; // the operand as a * m_aVar + b, a 1 or -1 (b alone when m_aVar is null)
    bool m_saturating = false;
    bool m_leavesIntRange = false;
};

} // namespace GFCLib
