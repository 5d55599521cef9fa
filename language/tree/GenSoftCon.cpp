/*
 * Makes a soft constraint from a hard constraint and an integer weight: Check types both, Gen
 * builds a RawSoftCon, and Emit hands it to the sink unless Gen dropped it.
 */
#include "language/tree/GenSoftCon.hpp"

#include "language/ParseContext.hpp"
#include "language/raw/RawSoftCon.hpp"
#include "language/tree/ConstraintSink.hpp"
#include "language/tree/GenRaw.hpp"

#include <ostream>

namespace TavLanguage {

bool GenSoftCon::Check(ParseContext& ctx) {
    if (!CheckNode(*m_constraint, ctx) || !CheckNode(*m_weight, ctx)) return false;
    const GenType& c = m_constraint->GetThisType();
    if (c.IsSoftConstraint()) throw ParserErr(*this, ParseCode::kHardOnlyInLogical);
    const int k = c.GetKind();
    if (k != GenKind::Constraint && k != GenKind::BoolVar && k != GenKind::BoolVal && k != GenKind::IntVal) {
        throw ParserErr(*this, ParseCode::kExpectedConstraint);
    }
    if (!m_weight->GetThisType().IsIntValue()) throw ParserErr(*this, ParseCode::kExpectedIntValue);
    m_type = GenType(GenKind::SoftConstraint);
    return true;
}

RPtr<RawExpr> GenSoftCon::Gen(ParseContext& ctx) {
    RPtr<RawExpr> c;
    {
        const ParseContext::UndefinedRule rule(ctx, true);
        c = GenRaw::ToConstraint(GenNode(*m_constraint, ctx), *this);
    }
    const ParseContext::UndefinedRule value(ctx, false);
    RPtr<RawExpr> w = GenNode(*m_weight, ctx);
    // RefuseWide runs first, so a weight kept as an operator beyond 32 bits gives code 73, not the
    // integer-value code.
    GenRaw::RefuseWide(w, *this);
    if (!GenRaw::IsIntConst(w)) throw ParserErr(*this, ParseCode::kExpectedIntValue);
    // A constant-true constraint yields null, which Emit skips; a constant false becomes 0 = 1 and
    // is kept with its weight.
    if (GenRaw::IsTruth(c, true)) return nullptr;
    if (GenRaw::IsTruth(c, false)) c = GenRaw::AlwaysFalse();
    return RPtr<RawExpr>(new RawSoftCon(c, w->GetInt()));
}

void GenSoftCon::Emit(ParseContext& ctx, ConstraintSink& sink) {
    RPtr<RawExpr> soft = Gen(ctx);
    if (soft) sink.Add(soft, *this);
}

void GenSoftCon::Print(std::ostream& out) const {
    out << "soft(" << *m_constraint << ", " << *m_weight << ")";
}

} // namespace TavLanguage
