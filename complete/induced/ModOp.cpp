/*
 * Works out a mod b with checked arithmetic, and bounds the remainder from the operands' ranges.
 * The remainder's size stays below the largest divisor size, and it can be negative only when the
 * dividend can be.
 */
#include "complete/induced/ModOp.hpp"

#include "platform/IntArithmetic.hpp"

#include <algorithm>
#include <cstdlib>

namespace GFCLib {

bool ModOp::Compute(long long a, long long b, long long& r) {
    const Platform::CheckedInt c = Platform::CheckedMod(a, b);
    r = c.value;
    return c.IsExact();
}

void ModOp::Bounds(long long loA, long long hiA, long long loB, long long hiB, long long& lo,
                   long long& hi) const {
    if (loB == 0 && hiB == 0) {
        // No divisor but 0: no result.
        lo = 1;
        hi = 0;
        return;
    }
    // A divisor in [-3, 2] gives m = 2. A dividend in [-5, 7] then gives [-2, 2], and a dividend
    // in [0, 7] gives [0, 2].
    const long long m = std::max(std::llabs(loB), std::llabs(hiB)) - 1;
    lo = loA < 0 ? -m : 0;
    hi = hiA > 0 ? m : 0;
}

} // namespace GFCLib
