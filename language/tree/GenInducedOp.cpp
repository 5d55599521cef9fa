/*
 * Generates and types integer arithmetic and set cardinality. CheckRest requires integral operands
 * (a set for #) and takes its type from ComputeType. GenRest dispatches to cardinality, Negated or
 * CombineLink, which calls the static Arithmetic. Arithmetic folds two constants through
 * GenRaw::Fold and otherwise builds a RawOp, simplifying x - x and x + x.
 */
#include "language/tree/GenInducedOp.hpp"

#include "language/Bug.hpp"
#include "language/ParseContext.hpp"
#include "language/TokenCodes.hpp"
#include "language/raw/RawCol.hpp"
#include "language/raw/RawOp.hpp"
#include "language/tree/GenRaw.hpp"
#include "platform/FatalError.hpp"

#include <ostream>

namespace TavLanguage {

namespace {

// A constant operand: a value, or a set written out.
bool IsConstant(const GenType& type) {
    // Example: a set written out counts as constant, so #{1, 2} types as an integer value.
    return type.IsValue() || type.GetKind() == GenKind::Set;
}

// Whether an expression may have no value (a zero divisor, a position outside its list, 0 to a
// negative power) for some values of its variables: such an expression makes the comparison
// that holds it false there, so x - x folds to 0 only where x always has a value (x + x keeps
// it, as 2 * x).
bool MayBeUndefined(const RawExpr& expr) {
    // Divide, modulo, index and power are the kinds that may have no value. Any other node may
    // lack one only through its elements or arguments, which are searched recursively.
    switch (expr.GetType()) {
    case RawType::Divide:
    case RawType::Modulo:
    case RawType::Index:
    case RawType::Power:
        return true;
    default:
        break;
    }
    if (expr.IsArray()) {
        for (int i = 0; i < expr.GetSize(); ++i)
            if (MayBeUndefined(*expr.GetElement(i))) return true;
        return false;
    }
    if (!expr.IsOp()) return false;
    for (int i = 0; i < expr.GetArgCount(); ++i)
        if (MayBeUndefined(*expr.GetArg(i))) return true;
    return false;
}

} // namespace

GenType GenInducedOp::ComputeType() const {
    static const GenType untyped;
    const GenType& left = m_left ? m_left->GetThisType() : untyped;
    const GenType& right = m_right ? m_right->GetThisType() : untyped;
    const bool cardinality = m_operator == Token::CARDINALITY;
    // A missing operand counts as integral, so a unary minus is typed by its single operand.
    const bool integers = (!m_left || left.IsIntegral()) && (!m_right || right.IsIntegral());
    // Example: 2 + x is an IntVar and 2 + 3 an IntVal; a non-integral operand outside # leaves the
    // default GenType.
    if (!cardinality && !integers) return GenType();
    if (left.IsVariable() || right.IsVariable()) return GenType(GenKind::IntVar);
    if (IsConstant(left) || IsConstant(right)) return GenType(GenKind::IntVal);
    return GenType();
}

bool GenInducedOp::CheckRest(ParseContext& ctx) {
    // Only the right operand is checked in this method; the left operand's type is read as it
    // stands.
    if (m_right && !CheckNode(*m_right, ctx)) return false;
    if (!m_left && !m_right) throw ParserErr(*this, ParseCode::kExpectedParameter, m_operator, "", "");
    if (m_operator == Token::CARDINALITY) {
        // # needs a set on its left; the other operators need integral operands on each side
        // present.
        if (!m_left->GetThisType().IsSet())
            throw ParserErr(*this, ParseCode::kExpectedSet, m_operator, "", "");
    } else {
        if (m_left && !m_left->GetThisType().IsIntegral())
            throw ParserErr(*this, ParseCode::kExpectedInteger, m_operator, "", "");
        if (m_right && !m_right->GetThisType().IsIntegral())
            throw ParserErr(*this, ParseCode::kExpectedInteger, m_operator, "", "");
    }
    m_type = ComputeType();
    return true;
}

RPtr<RawExpr> GenInducedOp::GenRest(ParseContext& ctx, RPtr<RawExpr> left) {
    if (m_operator == Token::CARDINALITY) {
        // A written-out set folds to its size, so #{4, 5, 6} becomes 3; anything else keeps a
        // Cardinality op.
        if (left->GetType() == RawType::SetVal) return GenRaw::Int(left->GetSize());
        return RPtr<RawExpr>(new RawOp(RawType::Cardinality, left));
    }
    if (!m_right) {
        if (m_operator != Token::MINUS) throw Bug("GenInducedOp.cpp", 82);
        return Negated(std::move(left), *this);
    }
    RPtr<RawExpr> right = GenNode(*m_right, ctx);
    return CombineLink(ctx, m_operator, std::move(left), std::move(right));
}

RPtr<RawExpr> GenInducedOp::Negated(RPtr<RawExpr> operand, const GenObj& at) {
    return GenRaw::Fold(RPtr<RawExpr>(new RawOp(RawType::Minus, std::move(operand))), at);
}

RPtr<RawExpr> GenInducedOp::CombineLink(ParseContext& ctx, int op, RPtr<RawExpr> left, RPtr<RawExpr> right) {
    return Arithmetic(ctx, op, std::move(left), std::move(right), *this);
}

RPtr<RawExpr> GenInducedOp::Arithmetic(ParseContext& ctx, int op, RPtr<RawExpr> left, RPtr<RawExpr> right,
                                       const GenObj& at) {
    RawConstantValue l;
    RawConstantValue r;
    if (GenRaw::IsConstant(left, l) && GenRaw::IsConstant(right, r)) {
        // Where a value is needed, a constant division by zero is an error; in a constraint it
        // has no value, as it has for every solver, and the comparison holding it is false.
        const bool byZero = (op == Token::DIVIDE || op == Token::MODULUS) &&
                            r.outcome == Platform::IntOutcome::Exact && r.value == 0;
        // Example: 7 / 0 under a data declaration throws; inside a constraint it goes on to Fold
        // with its operands.
        if (byZero && !ctx.FollowsUndefinedRule()) throw ParserErr(at, ParseCode::kDivideByZero, op, "", "");
        // Plus is only a start value; the switch sets the kind for every accepted operator.
        RawType kind = RawType::Plus;
        switch (op) {
        case Token::MINUS:
            kind = RawType::Minus;
            break;
        case Token::PLUS:
            kind = RawType::Plus;
            break;
        case Token::TIMES:
            kind = RawType::Times;
            break;
        case Token::DIVIDE:
            kind = RawType::Divide;
            break;
        case Token::MODULUS:
            kind = RawType::Modulo;
            break;
        default:
            throw Bug("GenInducedOp.cpp", 70);
        }
        return GenRaw::Fold(RPtr<RawExpr>(new RawOp(kind, std::move(left), std::move(right))), at);
    }
    // When both operands are written the same, the two cases below simplify on it.
    const bool same = left->IsEqual(*right);
    switch (op) {
    case Token::MINUS:
        // Example: x - x becomes 0, but (y / z) - (y / z) stays, since it has no value where z is
        // 0.
        if (same && !MayBeUndefined(*left)) return GenRaw::Int(0);
        return RPtr<RawExpr>(new RawOp(RawType::Minus, std::move(left), std::move(right)));
    case Token::PLUS:
        // x + x becomes 2 * x with no definedness test: the product still holds x, so it lacks a
        // value wherever x does.
        if (same) return RPtr<RawExpr>(new RawOp(RawType::Times, GenRaw::Int(2), std::move(left)));
        return RPtr<RawExpr>(new RawOp(RawType::Plus, std::move(left), std::move(right)));
    case Token::TIMES:
        return RPtr<RawExpr>(new RawOp(RawType::Times, std::move(left), std::move(right)));
    // x / x and x % x stay: x may be 0.
    case Token::DIVIDE:
        return RPtr<RawExpr>(new RawOp(RawType::Divide, std::move(left), std::move(right)));
    case Token::MODULUS:
        return RPtr<RawExpr>(new RawOp(RawType::Modulo, std::move(left), std::move(right)));
    default:
        throw Platform::InternalError("Missing case in const RPtr<RawExpr> GenInducedOp::Gen()");
    }
}

void GenInducedOp::Print(std::ostream& out) const {
    if (!m_right) {
        out << (m_operator == Token::CARDINALITY ? "#" : "-") << *m_left;
        return;
    }
    out << "(" << *m_left << " " << TokenName(m_operator) << " " << *m_right << ")";
}

} // namespace TavLanguage
