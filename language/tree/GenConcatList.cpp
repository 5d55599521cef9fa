/*
 * Type-checks and generates list concatenation a ++ b of arrays or sets; the result is always an
 * array whose element types come from both sides. GenRest either appends in place to a left list
 * held only here, or copies both sides into a new array.
 */
#include "language/tree/GenConcatList.hpp"

#include "language/ParseContext.hpp"
#include "language/raw/RawArr.hpp"

#include <ostream>

namespace TavLanguage {

namespace {
bool IsListType(const GenType& t) {
    return t.GetKind() == GenKind::Array || t.GetKind() == GenKind::Set;
}
} // namespace

bool GenConcatList::CheckRest(ParseContext& ctx) {
    if (!CheckNode(*m_right, ctx)) return false;
    const GenType& l = m_left->GetThisType();
    const GenType& r = m_right->GetThisType();
    if (!IsListType(l) || !IsListType(r)) throw ParserErr(*this, ParseCode::kExpectedList);
    if (!l.IsCompatible(r)) throw ParserErr(*this, ParseCode::kIncompatibleTypes);
    m_type = GenType(GenKind::Array);
    if (l.HasSubTypes()) m_type.SetSubType(l.GetSubType());
    // The right side's sub type is added beside the left's rather than replacing it.
    if (r.HasSubTypes()) m_type.AddElementType(r.GetSubType());
    return true;
}

RPtr<RawExpr> GenConcatList::GenRest(ParseContext& ctx, RPtr<RawExpr> left) {
    RPtr<RawExpr> right = GenNode(*m_right, ctx);
    // A list that nothing else holds (the one the concatenation before made) takes the right
    // operand's elements itself: a chain a ++ b ++ c ++ ... costs its length, not its square.
    if (left.GetCount() == 1 && left->IsArray()) {
        RPtr<RawArr> list(std::move(left));
        // A right value that is no collection converts to null and is refused.
        RPtr<RawCol> b = right;
        if (!b) throw ParserErr(*this, ParseCode::kExpectedList);
        for (int i = 0; i < b->GetSize(); ++i)
            list->AddElement(b->GetElement(i));
        return list;
    }
    RPtr<RawCol> a = left, b = right;
    if (!a || !b) throw ParserErr(*this, ParseCode::kExpectedList);
    // When the left is shared or is not an array (a set, say), a fresh array takes a's elements,
    // then b's, sized once up front.
    RPtr<RawArr> result(new RawArr);
    result->ReserveElements(static_cast<std::size_t>(a->GetSize()) + static_cast<std::size_t>(b->GetSize()));
    for (int i = 0; i < a->GetSize(); ++i)
        result->AddElement(a->GetElement(i));
    for (int i = 0; i < b->GetSize(); ++i)
        result->AddElement(b->GetElement(i));
    return result;
}

void GenConcatList::Print(std::ostream& out) const {
    out << *m_left << " ++ " << *m_right;
}

} // namespace TavLanguage
