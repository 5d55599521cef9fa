#pragma once
// The raw constraints that keep two operations apart in time, x + dx <= y or y + dy <= x over
// two integer variables and constant gaps, read from the forms users write:
// - a disjunction of two opposite orderings: (x + dx <= y) or (y + dy <= x);
// - the negation of their overlap: not ((x + dx > y) and (y + dy > x));
// - an implication: (x + dx > y) -> (y + dy <= x);
// - an absolute difference: abs(x - y) >= d, which is x + d <= y or y + d <= x;
// where each ordering is a comparison (<, <=, >, >=, either side holding the constant, or a
// negated comparison) of sums of the two variables and constants, possibly scaled: x + 2 < y,
// y - x >= 3, 2 * x + 6 <= 2 * y and not (x + 3 > y) are the same ordering.

#include "language/raw/RPtr.hpp"
#include "language/raw/RawExpr.hpp"

#include <functional>
#include <optional>

namespace GFCLib {
class IntVar;
}

namespace TavBridges {

struct NoOverlapForm {
    GFCLib::IntVar* x;
    GFCLib::IntVar* y;
    long long dx;
    long long dy;

    // The form of constraint, or nothing when it is not one. variableOf gives the integer
    // variable a reference to a declared integer variable stands for (null: not one); the raw
    // nodes are only read.
    static std::optional<NoOverlapForm>
    Read(const TavLanguage::RPtr<TavLanguage::RawExpr>& constraint,
         const std::function<GFCLib::IntVar*(const TavLanguage::RPtr<TavLanguage::RawExpr>&)>& variableOf);
};

// The same reading in the plane: two boxes, box k at (x[k], y[k]) of width w[k] and height h[k]
// (all positive, the four variables distinct), apart on one axis at least: a disjunction of
// four orderings, nested either way or written as the negation of the overlaps' conjunction, two
// of them opposite over two variables and two over two others:
// (x0 + w0 <= x1) or (x1 + w1 <= x0) or (y0 + h0 <= y1) or (y1 + h1 <= y0). The first ordering
// written gives the x axis and x0; y0 is the first variable of the first ordering written on the
// other axis. One pair's disjunction says the same whichever way its corners pair into boxes;
// the pairing only decides which pairs a packing can gather.
struct BoxesApartForm {
    GFCLib::IntVar* x[2];
    GFCLib::IntVar* y[2];
    long long w[2];
    long long h[2];

    // The form of constraint, or nothing (variableOf as NoOverlapForm::Read's).
    static std::optional<BoxesApartForm>
    Read(const TavLanguage::RPtr<TavLanguage::RawExpr>& constraint,
         const std::function<GFCLib::IntVar*(const TavLanguage::RPtr<TavLanguage::RawExpr>&)>& variableOf);
};

} // namespace TavBridges
