#include "localsearch/expr/Power.hpp"

#include "localsearch/Arithmetic.hpp"
#include "platform/IntPower.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace GLSLib {

IntResult Power::Apply(int base, int exponent) {
    long long power = 0;
    if (Platform::IntPower(base, exponent, 1LL << 31, power) != Platform::PowerOutcome::Exact ||
        power < INT_MIN || power > INT_MAX)
        return std::nullopt;
    return static_cast<int>(power);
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
    const int e0 = *exponentNow;
    std::vector<int> ps;
    base->GetExtremeCandidates(ps);
    for (int p : ps) {
        const double exact = std::pow(static_cast<double>(p), static_cast<double>(e0));
        const int value = std::isnan(exact) ? 0 : TruncateToInt(exact);
        m_lower = std::min(m_lower, value);
        m_upper = std::max(m_upper, value);
    }
}

} // namespace GLSLib
