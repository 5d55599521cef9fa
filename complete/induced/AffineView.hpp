#pragma once
// A variable read as a * x + b (a != 0), or the constant b when x is null: how a reader takes a
// linear expression of one term (s + d - 10, the operand of abs(x - 3)) in the
// expression's place, so that a change of x reaches the reader with no run of the expression's
// own definition between, and the reader narrows x by the same bounds. ClampedView adds the
// clamp of Maximum([k, view]) and Minimum([k, view]) on top.
// This is the shape to copy for reading through an expression: the view is a value the reader
// holds, made in one place (Of, which asks the variable through InducedIntVar's ReadsAsAffine
// and ReadsAsClamped, never by a cast to the expression's class), and every narrowing through it
// is one of its Keep operations, so that rounding towards x's integers is written once.

#include "complete/IntVar.hpp"

#include <algorithm>

namespace GFCLib {

struct AffineView {
    IntVar* x = nullptr;
    long long a = 1;
    long long b = 0;

    // v itself, or x when v is a one-term linear expression whose values all lie in the int
    // range (within 64 bits on the way); the constant when v is null (the value b given).
    static AffineView Of(IntVar* v, long long constant = 0);
    static AffineView Constant(long long b) { return AffineView{nullptr, 1, b}; }

    bool IsConstant() const { return x == nullptr; }
    long long ValueOf(long long v) const { return a * v + b; }
    // Least and greatest value over x's bounds (the constant's value when x is null).
    long long Min() const {
        if (x == nullptr) return b;
        if (a == 1) return x->MinInt() + b;
        return (a > 0 ? a * x->MinInt() : a * x->MaxInt()) + b;
    }
    long long Max() const {
        if (x == nullptr) return b;
        if (a == 1) return x->MaxInt() + b;
        return (a > 0 ? a * x->MaxInt() : a * x->MinInt()) + b;
    }
    // Narrows x so that a * x + b lies within lo .. hi (ends may lie beyond the int range; an
    // open end is kMinInt or kMaxInt as IntVar::Restrict reads them); a constant complies or
    // not. False when nothing is left.
    [[nodiscard]] bool KeepRange(long long lo, long long hi) const { return Keep(lo, hi, false, false); }
    [[nodiscard]] bool KeepAtLeast(long long v) const { return Keep(v, 0, false, true); }
    [[nodiscard]] bool KeepAtMost(long long v) const { return Keep(0, v, true, false); }
    // KeepRange with either end open (no bound on that side).
    [[nodiscard]] bool Keep(long long lo, long long hi, bool lowOpen, bool highOpen) const;
    // Takes out the x whose a * x + b lies within lo .. hi (x unbound).
    [[nodiscard]] bool RemoveRange(long long lo, long long hi) const;

private:
    // x's least and greatest values with a * x + b within lo .. hi, an open end kMinInt or kMaxInt.
    void Preimage(long long lo, long long hi, bool lowOpen, bool highOpen, long long& xLo, long long& xHi) const;
};

// max(k, view) (isMax) or min(k, view).
struct ClampedView {
    AffineView view;
    long long k = 0;
    bool isMax = false;

    long long Min() const {
        const long long m = view.Min();
        return isMax ? std::max(k, m) : std::min(k, m);
    }
    long long Max() const {
        const long long m = view.Max();
        return isMax ? std::max(k, m) : std::min(k, m);
    }
    // Narrows x so that the clamped value lies within lo .. hi (lo and hi may lie just past
    // the int range); false when it cannot.
    [[nodiscard]] bool KeepRange(long long lo, long long hi) const;
};

} // namespace GFCLib
