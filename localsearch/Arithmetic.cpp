/*
 * Turns bounds computed with the platform's checked arithmetic into plain 64-bit pairs. Any result
 * past the 64-bit integers raises a ModelError, so a model whose values could pass them is refused
 * when it is built.
 */
#include "localsearch/Arithmetic.hpp"

#include "localsearch/ExprObj.hpp"
#include "localsearch/ModelError.hpp"

#include <climits>
#include <sstream>

namespace GLSLib {

namespace {
// The message names the expression through its stream output.
[[noreturn]] void Overflow(const ExprObj& what) {
    std::ostringstream text;
    text << "Integer overflow: the values of " << what << " can pass the 64-bit integers";
    throw ModelError(text.str());
}
} // namespace

std::int64_t RequireExact(Platform::CheckedInt bound, const ExprObj& what) {
    if (bound.outcome == Platform::IntOutcome::TooLarge) Overflow(what);
    return bound.value;
}

std::pair<std::int64_t, std::int64_t> RequireExact(const Platform::CheckedSum& sum, const ExprObj& what) {
    if (sum.Outcome() == Platform::IntOutcome::TooLarge) Overflow(what);
    return {sum.Bounds().lo, sum.Bounds().hi};
}

// BoundsOver applies op across the candidates of a and b; exponent tells it that b is an exponent.
std::pair<std::int64_t, std::int64_t> CandidateBounds(Platform::IntBounds a, Platform::IntBounds b,
                                                      Platform::CheckedInt (*op)(long long, long long),
                                                      const ExprObj& what, bool exponent) {
    const Platform::CheckedBounds r = Platform::BoundsOver(a, b, op, exponent);
    if (r.outcome == Platform::IntOutcome::TooLarge) Overflow(what);
    // No pair has a result: the empty range the nodes start from.
    if (r.bounds.IsEmpty()) return {INT_MAX, INT_MIN};
    return {r.bounds.lo, r.bounds.hi};
}

} // namespace GLSLib
