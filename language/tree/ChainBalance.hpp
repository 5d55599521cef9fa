#pragma once
// Long chains of one associative operator (a + b - c + ..., a * b * ..., and, or, xor, iff
// chains), which the grammar builds leaning left, one level per operator, are rebuilt as
// balanced trees of the same operators: a sum of 45,000 terms is then 17 levels deep instead of
// 45,000, so that every walk over the raw model (translation for each solver, the solution
// check, the description writer) stays shallow. Chains shorter than kMinBalancedLinks keep the
// form they were written in.

#include "language/raw/RawExpr.hpp"

#include <cstddef>

namespace TavLanguage {

class GenObj;

namespace ChainBalance {

// Links below which a chain is kept as written.
constexpr std::size_t kMinBalancedLinks = 64;

// The family of a node that may continue a chain (an associative binary operator), or -1.
int Family(const GenObj& node);
// True when `value`, made by a node of `family` over the left operand `left`, is one more link
// of the chain whose top `left` is (its first argument is `left` itself).
bool Extends(const RawExpr& value, const RawExpr& left, int family);
// True when `value` is a binary node of the family (the first link of a chain).
bool IsLink(const RawExpr& value, int family);
// The chain whose top is `top`, `links` binary nodes deep along the first arguments, as a
// balanced tree of equal value; `top` itself when it is shorter than kMinBalancedLinks.
RPtr<RawExpr> Balance(RPtr<RawExpr> top, std::size_t links);

} // namespace ChainBalance

} // namespace TavLanguage
