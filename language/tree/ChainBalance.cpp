#include "language/tree/ChainBalance.hpp"

#include "language/TokenCodes.hpp"
#include "language/raw/RawCon.hpp"
#include "language/raw/RawOp.hpp"
#include "language/tree/GenOperatorNode.hpp"

#include <vector>

namespace TavLanguage::ChainBalance {

namespace {

enum Families : int { kSum, kProduct, kAnd, kOr, kXor, kIff };

bool InFamily(RawType type, int family) {
    switch (family) {
    case kSum:
        return type == RawType::Plus || type == RawType::Minus;
    case kProduct:
        return type == RawType::Times;
    case kAnd:
        return type == RawType::And;
    case kOr:
        return type == RawType::Or;
    case kXor:
        return type == RawType::Xor;
    case kIff:
        return type == RawType::Iff;
    default:
        return false;
    }
}

struct Term {
    bool negated; // a term subtracted from a sum
    RPtr<RawExpr> value;
};

RPtr<RawExpr> Node(RawType type, RPtr<RawExpr> left, RPtr<RawExpr> right) {
    if (type == RawType::Plus || type == RawType::Minus || type == RawType::Times)
        return RPtr<RawExpr>(new RawOp(type, std::move(left), std::move(right)));
    return RPtr<RawExpr>(new RawCon(type, std::move(left), std::move(right)));
}

// The terms [lo, hi) combined, each sign taken relative to the sign of the first one: the sum
// s_lo * (s_lo t_lo + ... + s_hi-1 t_hi-1). Recursion as deep as the balanced tree, log2 of
// the number of terms.
RPtr<RawExpr> Build(const std::vector<Term>& terms, std::size_t lo, std::size_t hi, RawType type) {
    if (hi - lo == 1) return terms[lo].value;
    const std::size_t mid = lo + (hi - lo) / 2;
    RPtr<RawExpr> left = Build(terms, lo, mid, type);
    RPtr<RawExpr> right = Build(terms, mid, hi, type);
    if (type == RawType::Plus || type == RawType::Minus)
        return Node(terms[mid].negated != terms[lo].negated ? RawType::Minus : RawType::Plus, std::move(left),
                    std::move(right));
    return Node(type, std::move(left), std::move(right));
}

} // namespace

int Family(const GenObj& node) {
    const auto* op = dynamic_cast<const GenOperatorNode*>(&node);
    if (op == nullptr || op->GetRight() == nullptr) return -1;
    switch (op->GetToken()) {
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

bool IsLink(const RawExpr& value, int family) {
    return value.GetArgCount() == 2 && InFamily(value.GetType(), family);
}

bool Extends(const RawExpr& value, const RawExpr& left, int family) {
    return IsLink(value, family) && value.GetArg(0).Get() == &left;
}

RPtr<RawExpr> Balance(RPtr<RawExpr> top, std::size_t links) {
    if (links < kMinBalancedLinks) return top;
    const RawType type = top->GetType();
    std::vector<Term> terms(links + 1);
    RPtr<RawExpr> node = top;
    for (std::size_t k = links; k > 0; --k) {
        terms[k] = Term{node->GetType() == RawType::Minus, node->GetArg(1)};
        node = node->GetArg(0);
    }
    terms[0] = Term{false, node};
    node.Reset();
    top.Reset(); // the chain goes (freed without recursion) once its terms are taken
    return Build(terms, 0, terms.size(), type);
}

} // namespace TavLanguage::ChainBalance
