#pragma once
// The induced variable |a|. Over consecutive integers with no holes the result's range is what
// the operand's bounds give and the operand keeps what the result's bounds allow (one stretch
// around 0 goes when the result's minimum is above 0), so it narrows by bounds there; with
// holes it walks the operand's values as every one-operand expression does, unless only the
// result's bounds are read (Settle).

#include "complete/induced/IntUnaryOp.hpp"

namespace GFCLib {

class AbsOp : public IntUnaryOp {
public:
    bool Exact(long long a, long long& r) const override {
        r = a < 0 ? -a : a;
        return true;
    }
    const char* FunctionName() const override { return "Abs"; }
    bool Propagate() override;
    // Read by its bounds only (a term of a sum, of a minimum or a maximum): the result's range
    // from the operand's bounds is all anyone reads, so both narrow by their bounds from now on.
    void Settle() override;
    DomainEvent WakeOn(const Variable* v) const override {
        (void)v;
        return m_boundsOnly ? DomainEvent::Bounds : DomainEvent::Values;
    }
    bool ReadsOperandBoundsOnly(const Variable* v) const override {
        (void)v;
        return m_boundsOnly;
    }

private:
    bool m_boundsOnly = false;
};

} // namespace GFCLib
