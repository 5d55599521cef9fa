#include "localsearch/expr/MinusOp.hpp"

namespace GLSLib {

MinusOp::MinusOp(IntObj* a, IntObj* b) : IntBinOp(a, b) {
    long long lo = 0, hi = 0;
    try {
        RequireExact(Platform::CheckedSub(a->GetMin(), b->GetMax(), lo), *this);
        RequireExact(Platform::CheckedSub(a->GetMax(), b->GetMin(), hi), *this);
    } catch (...) {
        DetachFromArguments();
        throw;
    }
}

} // namespace GLSLib
