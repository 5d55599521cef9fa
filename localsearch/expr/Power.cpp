#include "localsearch/expr/Power.hpp"

#include <climits>
#include <vector>

namespace GLSLib {

IntResult Power::Apply(std::int64_t base, std::int64_t exponent) {
    long long power = 0;
    return Checked(Platform::CheckedPower(base, exponent, power), power);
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
    std::vector<std::int64_t> ps;
    base->GetExtremeCandidates(ps);
    try {
        CandidateBounds(ps, {*exponentNow}, Platform::CheckedPower, *this, m_lower, m_upper);
    } catch (...) {
        DetachFromArguments();
        throw;
    }
}

} // namespace GLSLib
