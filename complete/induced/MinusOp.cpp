/*
 * Works out a - b with the platform's checked subtraction and reports whether the result is exact.
 */
#include "complete/induced/MinusOp.hpp"

#include "platform/IntArithmetic.hpp"

#include <algorithm>
#include <cstdlib>

namespace GFCLib {

bool MinusOp::Compute(long long a, long long b, long long& r) {
    const Platform::CheckedInt c = Platform::CheckedSub(a, b);
    r = c.value;
    return c.IsExact();
}

} // namespace GFCLib
