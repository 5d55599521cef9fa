/*
 * Builds and folds raw expressions for the tree nodes: constant makers, tests for constants and
 * truth values, folding of constant operators into 32-bit constants, turning generated values into
 * constraints, and connectives that drop constant operands.
 */
#include "language/tree/GenRaw.hpp"

#include "language/ParserErr.hpp"
#include "language/raw/RawBool.hpp"
#include "language/raw/RawCon.hpp"
#include "language/raw/RawInt.hpp"

namespace TavLanguage {

namespace GenRaw {

RPtr<RawExpr> Int(int value) {
    return RPtr<RawExpr>(new RawInt(value));
}

RPtr<RawExpr> Bool(bool value) {
    return RPtr<RawExpr>(new RawBool(value));
}

bool IsIntConst(const RPtr<RawExpr>& e) {
    return e && e->IsVal() && e->IsInt();
}

bool IsConstant(const RPtr<RawExpr>& e, RawConstantValue& value) {
    return e && ConstantValue(*e, value);
}

RPtr<RawExpr> Fold(RPtr<RawExpr> node, const GenObj& at) {
    RawConstantValue v;
    if (!ConstantValue(*node, v)) return node;
    // There are three outcomes: a value beyond 64 bits is code 72; an exact value within 32 bits
    // becomes a RawInt; anything else, undefined or exact but wider, keeps the operator node.
    if (v.outcome == Platform::IntOutcome::TooLarge)
        throw ParserErr(at, ParseCode::kIntegerOverflow, -1, node->ToString(), "");
    if (v.outcome == Platform::IntOutcome::Exact && Platform::FitsInt(v.value))
        return Int(static_cast<int>(v.value));
    return node;
}

void RefuseWide(const RPtr<RawExpr>& e, const GenObj& at) {
    RawConstantValue v;
    // Plain constants are built from int, so they always fit; only an operator kept by Fold can be
    // exact and wider.
    if (!e || !e->IsOp() || !ConstantValue(*e, v)) return;
    if (v.outcome == Platform::IntOutcome::Exact && !Platform::FitsInt(v.value))
        throw ParserErr(at, ParseCode::kBeyond32Bits, -1, e->ToString(), std::to_string(v.value));
}

bool IsTruth(const RPtr<RawExpr>& e, bool value) {
    return IsIntConst(e) && (e->GetInt() != 0) == value;
}

RPtr<RawExpr> ToConstraint(const RPtr<RawExpr>& e, const GenObj& at) {
    if (e->IsCon()) return e;
    // Any nonzero integer counts as true: the constant 5 becomes RawBool true and 0 becomes false;
    // a RawBool is returned as it is.
    if (IsIntConst(e)) return e->GetType() == RawType::BoolVal ? e : Bool(e->GetInt() != 0);
    RawConstantValue v;
    if (e->IsOp() && ConstantValue(*e, v))
        return Bool(v.outcome == Platform::IntOutcome::Exact && v.value != 0);
    if (e->GetType() == RawType::BoolVar) return RPtr<RawExpr>(new RawCon(RawType::Equal, e, Int(1)));
    throw ParserErr(at, ParseCode::kExpectedConstraint);
}

RPtr<RawExpr> AlwaysFalse() {
    return RPtr<RawExpr>(new RawCon(RawType::Equal, Int(0), Int(1)));
}

RPtr<RawExpr> Conjunction(std::vector<RPtr<RawExpr>> constraints) {
    if (constraints.empty()) return Bool(true);
    // Pairs neighbours level by level: the result is balanced and keeps the order.
    while (constraints.size() > 1) {
        std::vector<RPtr<RawExpr>> next;
        next.reserve((constraints.size() + 1) / 2);
        // With five constraints c0..c4, the first pass gives (c0∧c1), (c2∧c3), c4; the second
        // gives ((c0∧c1)∧(c2∧c3)), c4; the third joins those two, so the depth grows with the
        // logarithm of the count.
        for (std::size_t i = 0; i + 1 < constraints.size(); i += 2) {
            next.push_back(RPtr<RawExpr>(new RawCon(RawType::And, constraints[i], constraints[i + 1])));
        }
        if (constraints.size() % 2 == 1) next.push_back(constraints.back());
        constraints.swap(next);
    }
    return constraints.front();
}

RPtr<RawExpr> Negation(const RPtr<RawExpr>& a) {
    if (IsIntConst(a)) return Bool(a->GetInt() == 0);
    return RPtr<RawExpr>(new RawCon(RawType::Not, a));
}

RPtr<RawExpr> Logical(RawType type, const RPtr<RawExpr>& a, const RPtr<RawExpr>& b) {
    const bool ca = IsIntConst(a), cb = IsIntConst(b);
    // va and vb mean something only where ca or cb holds; a constant operand either decides the
    // result or yields the other operand, possibly negated.
    const bool va = ca && a->GetInt() != 0, vb = cb && b->GetInt() != 0;
    switch (type) {
    case RawType::And:
        if (ca) return va ? b : Bool(false);
        if (cb) return vb ? a : Bool(false);
        break;
    case RawType::Or:
        if (ca) return va ? Bool(true) : b;
        if (cb) return vb ? Bool(true) : a;
        break;
    case RawType::Implies:
        if (ca) return va ? b : Bool(true);
        // a implies false reduces to not a; a implies true is true.
        if (cb) return vb ? Bool(true) : Negation(a);
        break;
    case RawType::Iff:
        if (ca) return va ? b : Negation(b);
        if (cb) return vb ? a : Negation(a);
        break;
    case RawType::Xor:
        if (ca) return va ? Negation(b) : b;
        if (cb) return vb ? Negation(a) : a;
        break;
    default:
        break;
    }
    return RPtr<RawExpr>(new RawCon(type, a, b));
}

} // namespace GenRaw

} // namespace TavLanguage
