#include "language/tree/GenLinearSum.hpp"

#include "language/Bug.hpp"
#include "language/ParseContext.hpp"
#include "language/TokenCodes.hpp"
#include "language/raw/RawFlt.hpp"
#include "language/raw/RawInt.hpp"
#include "language/raw/RawNodePool.hpp"
#include "language/raw/RawOp.hpp"
#include "language/tree/ChainBalance.hpp"
#include "language/tree/GenInducedOp.hpp"

#include <algorithm>
#include <ostream>

namespace TavLanguage {

namespace {

using Factor = GenLinearSum::Factor;
using Term = GenLinearSum::Term;
static_assert(sizeof(Term) <= 24, "a programme holds all its terms until they are generated");

// Makes the raw expression of a sum's terms in one pass over them, its nodes from the parse's
// pool, node for node what generating the chain of operators would make: a term is its factor's
// value (a negated number folded, anything else under a unary minus), times the second factor
// when it has one; links join terms over variables by the operator itself and leave every other
// case (a constant, the same variable twice) to the arithmetic operators' own rules.
class SumMaker {
public:
    SumMaker(ParseContext& ctx, GenLinearSum& at) : m_ctx(ctx), m_pool(ctx.NodePool()), m_at(at) {}

    // A node made here with what a node over it would ask of it, known without asking.
    struct Value {
        RPtr<RawExpr> node;
        // node->IsVar(), and whether it is that or a constraint.
        bool isVar = false;
        bool noted = false;
        int depth = 0;
    };

    Value MakeTerm(const Term& term) {
        Value value;
        if (term.negated && term.firstKind == Factor::Kind::Int)
            // Every integer the reader takes has its negation among the integers.
            value = Integer(-term.first.integer);
        else if (term.negated)
            value =
                Described(m_pool.Make<RawOp>(RawType::Minus, FactorValue(term.firstKind, term.first).node));
        else
            value = FactorValue(term.firstKind, term.first);
        if (term.product)
            value = Operator(RawType::Times, std::move(value), FactorValue(term.secondKind, term.second));
        return value;
    }

    Value Link(int op, Value&& left, Value&& right) {
        if (left.node.Get() != right.node.Get() && left.isVar && right.isVar)
            return Operator(op == Token::MINUS ? RawType::Minus : RawType::Plus, std::move(left),
                            std::move(right));
        return Described(
            GenInducedOp::Arithmetic(m_ctx, op, std::move(left.node), std::move(right.node), m_at));
    }

    // The terms [lo, hi) as ChainBalance balances them: each sign taken relative to the sign of
    // the first one, the sum s_lo * (s_lo t_lo + ... + s_hi-1 t_hi-1); as deep as the tree.
    Value Balanced(const std::vector<Term>& terms, std::size_t lo, std::size_t hi) {
        if (hi - lo == 1) {
            m_ctx.CheckStopAt(lo);
            return MakeTerm(terms[lo]);
        }
        const std::size_t mid = lo + (hi - lo) / 2;
        Value left = Balanced(terms, lo, mid);
        Value right = Balanced(terms, mid, hi);
        const int op = terms[mid].subtracted != terms[lo].subtracted ? Token::MINUS : Token::PLUS;
        return Link(op, std::move(left), std::move(right));
    }

private:
    // A node of two arguments, told what it would find out of them one virtual call at a time.
    Value Operator(RawType type, Value&& left, Value&& right) {
        Value made;
        made.noted = left.noted || right.noted;
        made.isVar = made.noted; // an operator is over variables when an argument is
        const int deeper = std::max(left.depth, right.depth);
        made.depth = std::min(deeper, RawExpr::kDepthCeiling - 1) + 1;
        made.node = m_pool.Make<RawOp>(type, std::move(left.node), std::move(right.node),
                                       RawCompound::KnownArgs{made.noted, deeper});
        return made;
    }

    static Value Described(RPtr<RawExpr> node) {
        Value value;
        value.isVar = node->IsVar();
        value.noted = value.isVar || node->IsCon();
        value.depth = node->GetDepth();
        value.node = std::move(node);
        return value;
    }

    // A factor's value, as its literal or its name would generate it: a leaf.
    Value FactorValue(Factor::Kind kind, const Factor& factor) {
        switch (kind) {
        case Factor::Kind::Int:
            return Integer(factor.integer);
        case Factor::Kind::Real:
            return Value{m_pool.Make<RawFlt>(factor.real)};
        case Factor::Kind::Variable:
            return Value{m_ctx.PrepaidReference(factor.variable), true, true};
        }
        throw Bug("GenLinearSum.cpp", 27);
    }

    // A constant is a leaf that no walk over the raw model tells apart from another of its value:
    // small ones are shared.
    Value Integer(int value) {
        if (RawExpr* shared = m_ctx.SharedInteger(value)) return Value{m_ctx.PrepaidReference(shared)};
        return Value{m_pool.Make<RawInt>(value)};
    }

    ParseContext& m_ctx;
    RawNodePool& m_pool;
    GenLinearSum& m_at;
};

void PrintFactor(std::ostream& out, Factor::Kind kind, const Factor& factor) {
    switch (kind) {
    case Factor::Kind::Int:
        out << factor.integer;
        break;
    case Factor::Kind::Real:
        out << factor.real;
        break;
    case Factor::Kind::Variable:
        out << factor.variable->GetName();
        break;
    }
}

} // namespace

GenLinearSum::GenLinearSum(int line, std::vector<Term> terms) : GenObj(line), m_terms(std::move(terms)) {
    if (m_terms.empty()) throw Bug("GenLinearSum.cpp", 49);
    for (const Term& term : m_terms)
        if (term.firstKind == Factor::Kind::Variable ||
            (term.product && term.secondKind == Factor::Kind::Variable))
            m_hasVariables = true;
}

bool GenLinearSum::Check(ParseContext&) {
    // Without a variable the sum is one constant (LinearStatements), of its literal's type.
    if (m_hasVariables)
        m_type = GenType(GenKind::FltVar);
    else
        m_type = GenType(m_terms.front().firstKind == Factor::Kind::Int ? GenKind::IntVal : GenKind::FltVal);
    return true;
}

// The chain the grammar builds of these terms is generated link by link when short and balanced
// when long (GenNode): the same here, so that the raw expression is the same.
RPtr<RawExpr> GenLinearSum::Gen(ParseContext& ctx) {
    SumMaker maker(ctx, *this);
    if (m_terms.size() - 1 >= ChainBalance::kMinBalancedLinks)
        return std::move(maker.Balanced(m_terms, 0, m_terms.size()).node);
    SumMaker::Value value = maker.MakeTerm(m_terms.front());
    for (std::size_t k = 1; k < m_terms.size(); ++k)
        value = maker.Link(m_terms[k].subtracted ? Token::MINUS : Token::PLUS, std::move(value),
                           maker.MakeTerm(m_terms[k]));
    return std::move(value.node);
}

void GenLinearSum::Print(std::ostream& out) const {
    // As the chain of operators prints: leaning left, every link in brackets.
    for (std::size_t k = 1; k < m_terms.size(); ++k)
        out << "(";
    for (std::size_t k = 0; k < m_terms.size(); ++k) {
        const Term& term = m_terms[k];
        if (k > 0) out << (term.subtracted ? " - " : " + ");
        if (term.product) out << "(";
        if (term.negated) out << "-";
        PrintFactor(out, term.firstKind, term.first);
        if (term.product) {
            out << " * ";
            PrintFactor(out, term.secondKind, term.second);
            out << ")";
        }
        if (k > 0) out << ")";
    }
}

} // namespace TavLanguage
