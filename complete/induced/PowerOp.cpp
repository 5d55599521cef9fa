#include "complete/induced/PowerOp.hpp"

#include "platform/IntPower.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace GFCLib {

bool PowerOp::Compute(long long a, long long b, long long& r) {
    long long power = 0;
    const Platform::PowerOutcome outcome = Platform::IntPower(a, b, kMaxInt + 1, power);
    if (outcome == Platform::PowerOutcome::Undefined) return false;
    if (outcome == Platform::PowerOutcome::Exact && InIntRange(power)) {
        r = power;
        return true;
    }
    // Beyond the int range: keep only the sign.
    r = power < 0 ? kMinInt - 1 : kMaxInt + 1;
    return true;
}

void PowerOp::Bounds(long long loA, long long hiA, long long loB, long long hiB, long long& lo,
                     long long& hi) const {
    // The largest magnitudes come from the extreme bases at the largest exponents of either
    // parity; the smallest from the bases nearest 0 and the smallest exponents.
    lo = kMaxInt + 1;
    hi = kMinInt - 1;
    std::vector<long long> bases = {loA, hiA};
    for (long long v : {-1LL, 0LL, 1LL})
        if (v > loA && v < hiA) bases.push_back(v);
    std::vector<long long> exponents = {loB, hiB};
    if (loB + 1 <= hiB) exponents.push_back(loB + 1);
    if (hiB - 1 >= loB) exponents.push_back(hiB - 1);
    if (loB < 0 && hiB >= 0) exponents.push_back(0);
    for (long long x : bases)
        for (long long y : exponents) {
            long long r = 0;
            if (!Compute(x, y, r)) continue;
            lo = std::min(lo, r);
            hi = std::max(hi, r);
        }
}

} // namespace GFCLib
