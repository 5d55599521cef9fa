/*
 * Checks and generates the logical connectives. CheckRest refuses real problems, soft constraints
 * and any operand that is not a constraint, boolean or integer kind, and types the result as a
 * truth value when every operand is an integer value. GenRest turns the left operand into a
 * constraint and either negates it or joins it to the generated right operand through CombineLink,
 * which maps the token to its raw logical type.
 */
#include "language/tree/GenLogical.hpp"

#include "language/Bug.hpp"
#include "language/ParseContext.hpp"
#include "language/TokenCodes.hpp"
#include "language/tree/GenRaw.hpp"

#include <ostream>

namespace TavLanguage {

void GenLogical::CheckOperand(const GenObj& operand) const {
    const GenType& t = operand.GetThisType();
    if (t.IsSoftConstraint()) throw ParserErr(*this, ParseCode::kHardOnlyInLogical, m_operator, "", "");
    const int k = t.GetKind();
    if (k != GenKind::Constraint && k != GenKind::BoolVar && k != GenKind::BoolVal && k != GenKind::IntVal &&
        k != GenKind::BoolExpr) {
        throw ParserErr(*this, ParseCode::kExpectedConstraint, m_operator, "", "");
    }
}

bool GenLogical::CheckRest(ParseContext& ctx) {
    // A linear program has no logical connectives: only comparisons reach it.
    if (ctx.IsRealProblem()) throw ParserErr(*this, ParseCode::kExpectedLinearCon, m_operator, "", "");
    // Only the right operand is checked here; the left one's type is read below as already set.
    if (m_right && !CheckNode(*m_right, ctx)) return false;
    CheckOperand(*m_left);
    if (m_right) CheckOperand(*m_right);
    // Two integer values, such as 1 and 0, give a BoolVal; a variable or constraint on either side
    // gives a Constraint.
    const bool constant =
        m_left->GetThisType().IsIntValue() && (!m_right || m_right->GetThisType().IsIntValue());
    m_type = GenType(constant ? GenKind::BoolVal : GenKind::Constraint);
    return true;
}

RPtr<RawExpr> GenLogical::GenRest(ParseContext& ctx, RPtr<RawExpr> left) {
    RPtr<RawExpr> a = GenRaw::ToConstraint(left, *this);
    // Not is unary: m_right is absent, so it is never generated.
    if (m_operator == Token::NOT) return GenRaw::Negation(a);
    return CombineLink(ctx, m_operator, std::move(a), GenNode(*m_right, ctx));
}

RPtr<RawExpr> GenLogical::CombineLink(ParseContext&, int op, RPtr<RawExpr> left, RPtr<RawExpr> right) {
    RPtr<RawExpr> a = GenRaw::ToConstraint(left, *this);
    RPtr<RawExpr> b = GenRaw::ToConstraint(right, *this);
    switch (op) {
    case Token::AND:
        return GenRaw::Logical(RawType::And, a, b);
    case Token::OR:
        return GenRaw::Logical(RawType::Or, a, b);
    case Token::XOR:
        return GenRaw::Logical(RawType::Xor, a, b);
    case Token::IMPLIES:
        return GenRaw::Logical(RawType::Implies, a, b);
    case Token::IFF:
        return GenRaw::Logical(RawType::Iff, a, b);
    default:
        throw Bug("GenLogical.cpp", 45);
    }
}

void GenLogical::Print(std::ostream& out) const {
    if (!m_right) {
        out << "Not (" << *m_left << ")";
        return;
    }
    out << "(" << *m_left << ") " << TokenName(m_operator) << " (" << *m_right << ")";
}

} // namespace TavLanguage
