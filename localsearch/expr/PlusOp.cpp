#include "localsearch/expr/PlusOp.hpp"

namespace GLSLib {

PlusOp::PlusOp(IntObj* a, IntObj* b) : IntBinOp(a, b) {
    long long lo = 0, hi = 0;
    try {
        RequireExact(Platform::CheckedAdd(a->GetMin(), b->GetMin(), lo), *this);
        RequireExact(Platform::CheckedAdd(a->GetMax(), b->GetMax(), hi), *this);
    } catch (...) {
        DetachFromArguments();
        throw;
    }
}

} // namespace GLSLib
