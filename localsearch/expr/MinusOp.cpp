/*
 * Checks at construction that both extreme differences fit, so GetMin and GetMax subtract
 * unchecked.
 */
#include "localsearch/expr/MinusOp.hpp"

namespace GLSLib {

MinusOp::MinusOp(IntObj* a, IntObj* b) : IntBinOp(a, b) {
    try {
        (void)RequireExact(Platform::CheckedSub(a->GetMin(), b->GetMax()), *this);
        (void)RequireExact(Platform::CheckedSub(a->GetMax(), b->GetMin()), *this);
    } catch (...) {
        DetachFromArguments();
        throw;
    }
}

} // namespace GLSLib
