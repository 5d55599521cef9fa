#include "complete/induced/PowerOp.hpp"

#include "platform/IntArithmetic.hpp"

#include <algorithm>

namespace GFCLib {

bool PowerOp::Compute(long long a, long long b, long long& r) {
    const Platform::CheckedInt power = Platform::IntPower(a, b, kMaxInt + 1);
    if (power.outcome == Platform::IntOutcome::Undefined) return false;
    if (power.IsExact() && InIntRange(power.value)) {
        r = power.value;
        return true;
    }
    // Beyond the int range: keep only the sign.
    r = power.value < 0 ? kMinInt - 1 : kMaxInt + 1;
    return true;
}

void PowerOp::Bounds(long long loA, long long hiA, long long loB, long long hiB, long long& lo,
                     long long& hi) const {
    // The shared candidates (the exponent's with their neighbours, of the other parity), over
    // this operator's saturating power.
    lo = kMaxInt + 1;
    hi = kMinInt - 1;
    for (long long x : Platform::Candidates(loA, hiA))
        for (long long y : Platform::Candidates(loB, hiB, true)) {
            long long r = 0;
            if (!Compute(x, y, r)) continue;
            lo = std::min(lo, r);
            hi = std::max(hi, r);
        }
}

} // namespace GFCLib
