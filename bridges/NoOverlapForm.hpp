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

} // namespace TavBridges
