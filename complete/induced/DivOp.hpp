#pragma once
// The induced variable a / b, truncated toward zero; b = 0 has no result.

#include "complete/induced/IntBinOp.hpp"

namespace GFCLib {

class DivOp : public IntBinOp {
public:
    bool Exact(long long a, long long b, long long& r) const override { return Compute(a, b, r); }
    // The exact result, as Exact.
    static bool Compute(long long a, long long b, long long& r);
    bool Propagate() override { return PropagateUsing(&Compute); }
    // x / o = z for the dividend x: over each part of o that keeps one sign, x lies between the
    // least dividend whose quotient reaches zLo and the largest whose quotient stays within zHi,
    // which the part's ends give; x differs from 0 when z does. Says nothing of the divisor.
    bool Solve(bool xFirst, long long zLo, long long zHi, long long oLo, long long oHi, long long& lo,
               long long& hi, bool& notZero) const override;
    const char* Symbol() const override { return "/"; }

protected:
    // Empty (lo > hi) for a divisor that can only be 0.
    void Bounds(long long loA, long long hiA, long long loB, long long hiB, long long& lo,
                long long& hi) const override;
};

} // namespace GFCLib
