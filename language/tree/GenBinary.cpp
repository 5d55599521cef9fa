/*
 * Type-checks and generates the comparisons = != < > <= >=. In a real problem only =, <= and >=
 * are allowed, and each side is checked as a linear expression by GenLinear::CheckLinear.
 * Otherwise CheckRest demands a variable on one side or integer values on both. GenRest folds a
 * comparison of two constants to a truth value and otherwise builds a RawCon of the matching
 * RawType.
 */
#include "language/tree/GenBinary.hpp"

#include "language/Bug.hpp"
#include "language/ParseContext.hpp"
#include "language/TokenCodes.hpp"
#include "language/raw/RawCon.hpp"
#include "language/tree/GenLinear.hpp"
#include "language/tree/GenRaw.hpp"

#include <ostream>

namespace TavLanguage {

bool GenBinary::Check(ParseContext& ctx) {
    if (ctx.IsRealProblem()) {
        if (m_operator != Token::EQ && m_operator != Token::LTEQ && m_operator != Token::GTEQ) {
            throw ParserErr(*this, ParseCode::kExpectedLinearCon, m_operator, "", "");
        }
        GenLinear::CheckLinear(*m_left, ctx, *this, m_operator);
        GenLinear::CheckLinear(*m_right, ctx, *this, m_operator);
        m_type = GenType(GenKind::Constraint);
        return true;
    }
    return CheckNode(*this, ctx);
}

// True exactly when Check takes the real-problem path, which checks both operands itself.
bool GenBinary::ChecksAsWhole(ParseContext& ctx) const {
    return ctx.IsRealProblem();
}

bool GenBinary::CheckRest(ParseContext& ctx) {
    if (!CheckNode(*m_right, ctx)) return false;
    const GenType& l = m_left->GetThisType();
    const GenType& r = m_right->GetThisType();
    // Example: x < 3 passes with a variable on the left, and 2 < 3 passes as two integer values;
    // two constants that are not both integer values are refused.
    if (!l.IsVariable() && !r.IsVariable() && !(l.IsIntValue() && r.IsIntValue())) {
        throw ParserErr(*this, ParseCode::kVariablesRequired, m_operator, "", "");
    }
    if (!l.IsCompatible(r)) throw ParserErr(*this, ParseCode::kIncompatibleTypes, m_operator, "", "");
    if (m_operator == Token::LT || m_operator == Token::GT || m_operator == Token::LTEQ ||
        m_operator == Token::GTEQ) {
        // Ordering needs integral operands on both sides; = and != take any compatible pair.
        if (!l.IsIntegral() || !r.IsIntegral())
            throw ParserErr(*this, ParseCode::kExpectedInteger, m_operator, "", "");
    }
    // Comparisons of constants (conditions over forall indices) are truth values.
    m_type = GenType(l.IsVariable() || r.IsVariable() ? GenKind::Constraint : GenKind::BoolVal);
    return true;
}

RPtr<RawExpr> GenBinary::GenRest(ParseContext& ctx, RPtr<RawExpr> left) {
    RPtr<RawExpr> right = GenNode(*m_right, ctx);
    RawConstantValue lv;
    RawConstantValue rv;
    // Example: 4 <= 7 folds to Bool(true) without building a constraint.
    if (GenRaw::IsConstant(left, lv) && GenRaw::IsConstant(right, rv)) {
        // Compared exactly; an undefined side makes the comparison false.
        if (lv.outcome != Platform::IntOutcome::Exact || rv.outcome != Platform::IntOutcome::Exact)
            return GenRaw::Bool(false);
        const long long l = lv.value, r = rv.value;
        switch (m_operator) {
        case Token::EQ:
            return GenRaw::Bool(l == r);
        case Token::NEQ:
            return GenRaw::Bool(l != r);
        case Token::LT:
            return GenRaw::Bool(l < r);
        case Token::GT:
            return GenRaw::Bool(l > r);
        case Token::LTEQ:
            return GenRaw::Bool(l <= r);
        case Token::GTEQ:
            return GenRaw::Bool(l >= r);
        default:
            throw Bug("GenBinary.cpp", 76);
        }
    }
    // Every other comparison becomes a RawCon: the operator picks its RawType, and the operands go
    // in as generated.
    RawType code;
    switch (m_operator) {
    case Token::EQ:
        code = RawType::Equal;
        break;
    case Token::NEQ:
        code = RawType::NotEqual;
        break;
    case Token::LT:
        code = RawType::Less;
        break;
    case Token::GT:
        code = RawType::Greater;
        break;
    case Token::LTEQ:
        code = RawType::LessEqual;
        break;
    case Token::GTEQ:
        code = RawType::GreaterEqual;
        break;
    default:
        throw Bug("GenBinary.cpp", 76);
    }
    return RPtr<RawExpr>(new RawCon(code, left, right));
}

void GenBinary::Print(std::ostream& out) const {
    out << *m_left << " " << TokenName(m_operator) << " " << *m_right;
}

} // namespace TavLanguage
