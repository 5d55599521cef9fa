#include "localsearch/expr/Power.hpp"

#include <climits>
#include <tuple>

namespace GLSLib {

IntResult Power::Apply(std::int64_t base, std::int64_t exponent) {
    return Checked(Platform::CheckedPower(base, exponent));
}

Power::Power(IntObj* base, IntObj* exponent)
    : IntUnaryOp(base), m_upper(INT_MIN), m_lower(INT_MAX), m_exponent(exponent) {
    const IntResult exponentNow = exponent->Value();
    if (!exponentNow) {
        // An exponent without a value yet gives no estimate: the whole int range.
        m_lower = INT_MIN;
        m_upper = INT_MAX;
        return;
    }
    try {
        std::tie(m_lower, m_upper) =
            CandidateBounds(base->Range(), {*exponentNow, *exponentNow}, Platform::CheckedPower, *this, true);
    } catch (...) {
        DetachFromArguments();
        throw;
    }
}

} // namespace GLSLib
