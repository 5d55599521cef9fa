/*
 * Fixes the quotient's bounds once, from the operands' ranges.
 */
#include "localsearch/expr/DivOp.hpp"

#include <tuple>

namespace GLSLib {

DivOp::DivOp(IntObj* a, IntObj* b) : IntBinOp(a, b), m_upper(0), m_lower(0) {
    try {
        std::tie(m_lower, m_upper) = CandidateBounds(a->Range(), b->Range(), Platform::CheckedDiv, *this);
    } catch (...) {
        // A refused node detaches before the error propagates.
        DetachFromArguments();
        throw;
    }
}

} // namespace GLSLib
