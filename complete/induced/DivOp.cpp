#include "complete/induced/DivOp.hpp"

#include "platform/IntArithmetic.hpp"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace GFCLib {

bool DivOp::Compute(long long a, long long b, long long& r) {
    // Operands are ints: the quotient is one too, or 2^31 (-2^31 / -1).
    const Platform::CheckedInt c = Platform::CheckedDiv(a, b);
    r = c.value;
    return c.IsExact();
}

void DivOp::Bounds(long long loA, long long hiA, long long loB, long long hiB, long long& lo,
                   long long& hi) const {
    if (loB == 0 && hiB == 0) {
        lo = 1;
        hi = 0;
        return;
    }
    // A divisor of one sign: the quotient moves one way in each operand, so the corners are
    // its ends.
    if (loB > 0 || hiB < 0) {
        IntBinOp::Bounds(loA, hiA, loB, hiB, lo, hi);
        return;
    }
    const long long m = std::max(std::llabs(loA), std::llabs(hiA));
    lo = -m;
    hi = m;
}

bool DivOp::Solve(bool xFirst, long long zLo, long long zHi, long long oLo, long long oHi, long long& lo,
                  long long& hi, bool& notZero) const {
    if (!xFirst) return false;
    using Wide = __int128;
    // For a divisor o > 0: the least x whose quotient is at least k, and the largest whose
    // quotient is at most k (truncation toward zero).
    const auto least = [](Wide k, Wide o) { return k > 0 ? k * o : (k - 1) * o + 1; };
    const auto largest = [](Wide k, Wide o) { return k < 0 ? k * o : (k + 1) * o - 1; };
    Wide low = 0;
    Wide high = -1;
    const auto take = [&](Wide l, Wide h) {
        if (low > high) {
            low = l;
            high = h;
        } else {
            low = std::min(low, l);
            high = std::max(high, h);
        }
    };
    // Both are linear in o: the part's ends are the extremes.
    const auto positive = [&](Wide pLo, Wide pHi, bool mirrored) {
        if (pLo > pHi) return;
        for (Wide o : {pLo, pHi}) {
            const Wide l = least(zLo, o);
            const Wide h = largest(zHi, o);
            // x / -o = z is (-x) / o = z.
            if (mirrored)
                take(-h, -l);
            else
                take(l, h);
        }
    };
    positive(std::max<Wide>(oLo, 1), oHi, false);
    positive(std::max<Wide>(-static_cast<Wide>(oHi), 1), -static_cast<Wide>(oLo), true);
    notZero = zLo > 0 || zHi < 0;
    const auto narrow = [](Wide v) {
        return static_cast<long long>(std::clamp<Wide>(v, LLONG_MIN / 2, LLONG_MAX / 2));
    };
    if (low > high) {
        lo = 1;
        hi = 0;
        return true;
    }
    lo = narrow(low);
    hi = narrow(high);
    return true;
}

} // namespace GFCLib
