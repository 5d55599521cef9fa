/*
 * An index range, name in [low..high]. Check needs both bounds to be integer values. Reset
 * generates the bounds and sets the index to low, with high as its last value, ready for the walk
 * that Current reads.
 */
#include "language/tree/GenIdxRange.hpp"

#include "language/ParseContext.hpp"
#include "language/tree/GenRaw.hpp"

#include <ostream>

namespace TavLanguage {

bool GenIdxRange::Check(ParseContext& ctx) {
    if (!CheckNode(*m_low, ctx) || !CheckNode(*m_high, ctx)) return false;
    if (!m_low->GetThisType().IsIntValue() || !m_high->GetThisType().IsIntValue())
        throw ParserErr(*this, ParseCode::kExpectedIntValue);
    m_type = GenType(GenKind::IntVal);
    return true;
}

void GenIdxRange::Reset(ParseContext& ctx) {
    const ParseContext::UndefinedRule needed(ctx, false);
    RPtr<RawExpr> low = GenNode(*m_low, ctx);
    RPtr<RawExpr> high = GenNode(*m_high, ctx);
    GenRaw::RefuseWide(low, *this);
    GenRaw::RefuseWide(high, *this);
    if (!GenRaw::IsIntConst(low) || !GenRaw::IsIntConst(high))
        throw ParserErr(*this, ParseCode::kExpectedIntValue);
    // Example: i in [1..n] with n = 5 gives m_current 1 and m_last 5.
    m_current = low->GetInt();
    m_last = high->GetInt();
}

RPtr<RawExpr> GenIdxRange::Current() const {
    return GenRaw::Int(static_cast<int>(m_current));
}

void GenIdxRange::Print(std::ostream& out) const {
    out << GetName() << " in [" << *m_low << ".." << *m_high << "]";
}

} // namespace TavLanguage
