#pragma once
// Long chains of one associative operator (a + b - c + ..., a * b * ..., and, or, xor, iff
// chains), which the grammar reads leaning left, one level per operator, are generated as
// balanced trees of the same operators: a sum of 45,000 terms is then 17 levels deep instead of
// 45,000, so that every walk over the raw model (translation for each solver, the solution
// check, the description writer) stays shallow. Chains shorter than kMinBalancedLinks are
// generated as written.

#include "language/raw/RawExpr.hpp"

#include <cstddef>
#include <vector>

namespace TavLanguage {

class GenObj;
class ParseContext;

namespace ChainBalance {

// Links below which a chain is generated as written.
constexpr std::size_t kMinBalancedLinks = 64;

// The family of a node that may continue a chain (an associative binary operator), or -1.
int Family(const GenObj& node);
// Generates the chain first `links[0]` `links[1]` ... (each link a binary node of one family
// whose left operand is the chain before it, `first` the generated leftmost operand) as a
// balanced tree of equal value; `asOperand` is applied to every value made, as to the values
// made link by link.
RPtr<RawExpr> GenBalanced(ParseContext& ctx, const std::vector<GenObj*>& links, RPtr<RawExpr> first,
                          RPtr<RawExpr> (*asOperand)(RPtr<RawExpr>));

// One generated operand of a chain: the link that wrote it (its CombineLink joins it to the
// operands before it; unused for the first), whether it is subtracted (sums only) and its value.
struct Term {
    GenObj* link;
    bool negated;
    RPtr<RawExpr> value;
};
// The balanced tree GenBalanced makes of a chain's generated operands, in order (at least one);
// `sum` for a chain of + and -, whose links are joined by the operator their signs call for.
// The values are moved out of `terms`.
RPtr<RawExpr> CombineBalanced(ParseContext& ctx, std::vector<Term>& terms, bool sum,
                              RPtr<RawExpr> (*asOperand)(RPtr<RawExpr>));

} // namespace ChainBalance

} // namespace TavLanguage
