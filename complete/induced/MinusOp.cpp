#include "complete/induced/MinusOp.hpp"

#include "platform/IntArithmetic.hpp"

#include <algorithm>
#include <cstdlib>

namespace GFCLib {

bool MinusOp::Compute(long long a, long long b, long long& r) {
    return Platform::CheckedSub(a, b, r) == Platform::IntOutcome::Exact;
}

} // namespace GFCLib
