#include "localsearch/Arithmetic.hpp"

#include "localsearch/ExprObj.hpp"
#include "localsearch/ModelError.hpp"

#include <algorithm>
#include <climits>
#include <sstream>

namespace GLSLib {

void RequireExact(Platform::IntOutcome outcome, const ExprObj& what) {
    if (outcome != Platform::IntOutcome::TooLarge) return;
    std::ostringstream text;
    text << "Integer overflow: the values of " << what << " can pass the 64-bit integers";
    throw ModelError(text.str());
}

void CandidateBounds(const std::vector<std::int64_t>& as, const std::vector<std::int64_t>& bs,
                     Platform::IntOutcome (*op)(long long, long long, long long&), const ExprObj& what,
                     std::int64_t& lower, std::int64_t& upper) {
    lower = INT64_MAX;
    upper = INT64_MIN;
    for (std::int64_t a : as)
        for (std::int64_t b : bs) {
            long long r = 0;
            const Platform::IntOutcome outcome = op(a, b, r);
            RequireExact(outcome, what);
            if (outcome != Platform::IntOutcome::Exact) continue;
            lower = std::min<std::int64_t>(lower, r);
            upper = std::max<std::int64_t>(upper, r);
        }
    // No pair has a result: the empty range the nodes start from.
    if (lower > upper) {
        lower = INT_MAX;
        upper = INT_MIN;
    }
}

} // namespace GLSLib
