#include "localsearch/expr/PlusOp.hpp"

namespace GLSLib {

// Checks at construction that both extreme sums fit, so GetMin and GetMax add unchecked.
PlusOp::PlusOp(IntObj* a, IntObj* b) : IntBinOp(a, b) {
    try {
        (void)RequireExact(Platform::CheckedAdd(a->GetMin(), b->GetMin()), *this);
        (void)RequireExact(Platform::CheckedAdd(a->GetMax(), b->GetMax()), *this);
    } catch (...) {
        DetachFromArguments();
        throw;
    }
}

} // namespace GLSLib
