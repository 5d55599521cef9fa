/*
 * Builds affine views and narrows through them. Of resolves an induced variable to its affine form
 * when it offers one. Preimage maps a value range back onto x, rounding toward x's integers. Keep,
 * RemoveRange and the clamped KeepRange all narrow x through that preimage.
 */
#include "complete/induced/AffineView.hpp"

#include "complete/induced/InducedIntVar.hpp"

#include "platform/IntArithmetic.hpp"

namespace GFCLib {

AffineView AffineView::Of(IntVar* v, long long constant) {
    if (v == nullptr) return Constant(constant);
    AffineView view{v, 1, 0};
    if (!v->IsInduced()) return view;
    if (const auto* induced = dynamic_cast<const InducedIntVar*>(v); induced != nullptr) {
        AffineView through;
        if (induced->ReadsAsAffine(through)) return through;
    }
    return view;
}

void AffineView::Preimage(long long lo, long long hi, bool lowOpen, bool highOpen, long long& xLo,
                          long long& xHi) const {
    xLo = IntVar::kMinInt;
    xHi = IntVar::kMaxInt;
    if (a == 1) {
        if (!lowOpen) xLo = lo - b;
        if (!highOpen) xHi = hi - b;
    } else if (a > 0) {
        // Example: 2x + 1 in 4 .. 9 gives x from CeilDiv(3, 2) = 2 to FloorDiv(8, 2) = 4.
        if (!lowOpen) xLo = Platform::CeilDiv<long long>(lo - b, a);
        if (!highOpen) xHi = Platform::FloorDiv<long long>(hi - b, a);
    } else {
        // A negative a reverses the order, so the range's high end bounds x from below and its low
        // end bounds x from above.
        if (!highOpen) xLo = Platform::CeilDiv<long long>(hi - b, a);
        if (!lowOpen) xHi = Platform::FloorDiv<long long>(lo - b, a);
    }
}

bool AffineView::Keep(long long lo, long long hi, bool lowOpen, bool highOpen) const {
    if (x == nullptr) return (lowOpen || b >= lo) && (highOpen || b <= hi);
    long long xLo = 0;
    long long xHi = 0;
    Preimage(lo, hi, lowOpen, highOpen, xLo, xHi);
    return x->Restrict(xLo, xHi);
}

bool AffineView::RemoveRange(long long lo, long long hi) const {
    long long xLo = 0;
    long long xHi = 0;
    Preimage(lo, hi, false, false, xLo, xHi);
    // An empty preimage means no x maps into the range, so nothing is removed and the call
    // succeeds.
    return xLo > xHi || x->RemoveRange(xLo, xHi);
}

bool ClampedView::KeepRange(long long lo, long long hi) const {
    // max(k, g) in lo .. hi: k <= hi and g <= hi, and g >= lo unless k is; min(k, g) mirrored.
    if (isMax ? k > hi : k < lo) return false;
    return view.Keep(lo, hi, isMax && k >= lo, !isMax && k <= hi);
}

} // namespace GFCLib
