#include "language/tree/GenLinearSum.hpp"

#include "language/Bug.hpp"
#include "language/ParseContext.hpp"
#include "language/TokenCodes.hpp"
#include "language/raw/RawFlt.hpp"
#include "language/raw/RawInt.hpp"
#include "language/raw/RawOp.hpp"
#include "language/tree/ChainBalance.hpp"
#include "language/tree/GenInducedOp.hpp"

#include <ostream>

namespace TavLanguage {

namespace {

using Factor = GenLinearSum::Factor;

// A factor's value, as its literal or its name would generate it.
RPtr<RawExpr> FactorValue(const Factor& factor) {
    switch (factor.kind) {
    case Factor::Kind::Int:
        return RPtr<RawExpr>(new RawInt(factor.integer));
    case Factor::Kind::Real:
        return RPtr<RawExpr>(new RawFlt(factor.real));
    case Factor::Kind::Variable:
        return RPtr<RawExpr>(factor.variable);
    }
    throw Bug("GenLinearSum.cpp", 27);
}

void PrintFactor(std::ostream& out, const Factor& factor) {
    switch (factor.kind) {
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
        if (term.first.kind == Factor::Kind::Variable ||
            (term.product && term.second.kind == Factor::Kind::Variable))
            m_hasVariables = true;
}

bool GenLinearSum::Check(ParseContext&) {
    // Without a variable the sum is one constant (LinearStatements), of its literal's type.
    if (m_hasVariables)
        m_type = GenType(GenKind::FltVar);
    else
        m_type = GenType(m_terms.front().first.kind == Factor::Kind::Int ? GenKind::IntVal : GenKind::FltVal);
    return true;
}

RPtr<RawExpr> GenLinearSum::GenTerm(const Term& term) {
    RPtr<RawExpr> value = FactorValue(term.first);
    if (term.negated) value = GenInducedOp::Negated(std::move(value), *this);
    // A number times a variable (LinearStatements): nothing to fold, the product the operator
    // makes of them.
    if (term.product)
        value = RPtr<RawExpr>(new RawOp(RawType::Times, std::move(value), FactorValue(term.second)));
    return value;
}

// The chain the grammar builds of these terms is generated link by link when short and balanced
// when long (GenNode): the same here, so that the raw expression is the same.
RPtr<RawExpr> GenLinearSum::Gen(ParseContext& ctx) {
    RPtr<RawExpr> value = GenTerm(m_terms.front());
    const std::size_t links = m_terms.size() - 1;
    if (links >= ChainBalance::kMinBalancedLinks) {
        std::vector<ChainBalance::Term> terms;
        terms.reserve(m_terms.size());
        terms.push_back(ChainBalance::Term{this, false, std::move(value)});
        for (std::size_t k = 1; k < m_terms.size(); ++k) {
            ctx.CheckStopAt(k);
            terms.push_back(ChainBalance::Term{this, m_terms[k].subtracted, GenTerm(m_terms[k])});
        }
        return ChainBalance::CombineBalanced(ctx, terms, true, nullptr);
    }
    for (std::size_t k = 1; k < m_terms.size(); ++k) {
        const int op = m_terms[k].subtracted ? Token::MINUS : Token::PLUS;
        value = GenInducedOp::Arithmetic(ctx, op, std::move(value), GenTerm(m_terms[k]), *this);
    }
    return value;
}

RPtr<RawExpr> GenLinearSum::CombineLink(ParseContext& ctx, int op, RPtr<RawExpr> left, RPtr<RawExpr> right) {
    return GenInducedOp::Arithmetic(ctx, op, std::move(left), std::move(right), *this);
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
        PrintFactor(out, term.first);
        if (term.product) {
            out << " * ";
            PrintFactor(out, term.second);
            out << ")";
        }
        if (k > 0) out << ")";
    }
}

} // namespace TavLanguage
