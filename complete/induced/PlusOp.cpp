/*
 * Works out a + b with the platform's checked addition and reports whether the result is exact.
 */
#include "complete/induced/PlusOp.hpp"

#include "platform/IntArithmetic.hpp"

#include <algorithm>
#include <cstdlib>

namespace GFCLib {

bool PlusOp::Compute(long long a, long long b, long long& r) {
    const Platform::CheckedInt c = Platform::CheckedAdd(a, b);
    r = c.value;
    return c.IsExact();
}

} // namespace GFCLib
