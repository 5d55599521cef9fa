#include "localsearch/expr/DivOp.hpp"

#include <climits>
#include <vector>

namespace GLSLib {

DivOp::DivOp(IntObj* a, IntObj* b) : IntBinOp(a, b), m_upper(0), m_lower(0) {
    std::vector<std::int64_t> ps, qs;
    a->GetExtremeCandidates(ps);
    b->GetExtremeCandidates(qs);
    try {
        CandidateBounds(ps, qs, Platform::CheckedDiv, *this, m_lower, m_upper);
    } catch (...) {
        DetachFromArguments();
        throw;
    }
}

} // namespace GLSLib
