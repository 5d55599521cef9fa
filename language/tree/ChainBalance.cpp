#include "language/tree/ChainBalance.hpp"

#include "language/ParseContext.hpp"
#include "language/TokenCodes.hpp"
#include "language/tree/GenObj.hpp"

namespace TavLanguage::ChainBalance {

namespace {

enum Families : int { kSum, kProduct, kAnd, kOr, kXor, kIff };

struct Builder {
    ParseContext& ctx;
    std::vector<Term>& terms;
    RPtr<RawExpr> (*asOperand)(RPtr<RawExpr>);
    bool sum;

    // The terms [lo, hi) combined, each sign taken relative to the sign of the first one: the
    // sum s_lo * (s_lo t_lo + ... + s_hi-1 t_hi-1). Recursion as deep as the balanced tree,
    // log2 of the number of terms.
    RPtr<RawExpr> Build(std::size_t lo, std::size_t hi) {
        if (hi - lo == 1) return std::move(terms[lo].value);
        const std::size_t mid = lo + (hi - lo) / 2;
        RPtr<RawExpr> left = Build(lo, mid);
        RPtr<RawExpr> right = Build(mid, hi);
        GenObj& link = *terms[mid].link;
        const int op = !sum                                      ? link.GetToken()
                       : terms[mid].negated != terms[lo].negated ? Token::MINUS
                                                                 : Token::PLUS;
        RPtr<RawExpr> made = link.CombineLink(ctx, op, std::move(left), std::move(right));
        return asOperand != nullptr ? asOperand(std::move(made)) : made;
    }
};

} // namespace

int Family(const GenObj& node) {
    if (node.RightOperand() == nullptr) return -1;
    switch (node.GetToken()) {
    case Token::PLUS:
    case Token::MINUS:
        return kSum;
    case Token::TIMES:
        return kProduct;
    case Token::AND:
        return kAnd;
    case Token::OR:
        return kOr;
    case Token::XOR:
        return kXor;
    case Token::IFF:
        return kIff;
    default:
        return -1;
    }
}

RPtr<RawExpr> GenBalanced(ParseContext& ctx, const std::vector<GenObj*>& links, RPtr<RawExpr> first,
                          RPtr<RawExpr> (*asOperand)(RPtr<RawExpr>)) {
    std::vector<Term> terms;
    terms.reserve(links.size() + 1);
    terms.push_back(Term{links.front(), false, std::move(first)});
    for (GenObj* link : links) {
        ctx.CheckStopAt(terms.size());
        terms.push_back(Term{link, link->GetToken() == Token::MINUS, GenNode(*link->RightOperand(), ctx)});
    }
    const int family = Family(*links.front());
    // Arithmetic makes numbers and operators, never a truth value that would need it.
    const bool arithmetic = family == kSum || family == kProduct;
    return CombineBalanced(ctx, terms, family == kSum, arithmetic ? nullptr : asOperand);
}

RPtr<RawExpr> CombineBalanced(ParseContext& ctx, std::vector<Term>& terms, bool sum,
                              RPtr<RawExpr> (*asOperand)(RPtr<RawExpr>)) {
    Builder builder{ctx, terms, asOperand, sum};
    return builder.Build(0, terms.size());
}

} // namespace TavLanguage::ChainBalance
