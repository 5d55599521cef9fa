#include "complete/induced/PlusOp.hpp"

#include "platform/IntArithmetic.hpp"

#include <algorithm>
#include <cstdlib>

namespace GFCLib {

bool PlusOp::Compute(long long a, long long b, long long& r) {
    return Platform::CheckedAdd(a, b, r) == Platform::IntOutcome::Exact;
}

} // namespace GFCLib
