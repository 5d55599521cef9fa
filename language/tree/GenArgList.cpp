/*
 * Type-checks and generates list constants written out, [a, b, ...] arrays and {a, b, ...} sets.
 * Check types each element and merges their types into one element type. Gen generates the
 * elements in order and hands them to MakeSet or to a new array. GenIntensionalList also calls
 * MakeSet, so both kinds of set constant drop duplicates the same way.
 */
#include "language/tree/GenArgList.hpp"

#include "language/ParseContext.hpp"
#include "language/raw/RawArr.hpp"
#include "language/raw/RawInt.hpp"
#include "language/raw/RawSet.hpp"
#include "language/tree/GenRaw.hpp"

#include <algorithm>
#include <ostream>
#include <set>

namespace TavLanguage {

bool GenArgList::Check(ParseContext& ctx) {
    GenType element;
    bool first = true;
    for (auto& e : m_elements) {
        if (!CheckNode(*e, ctx)) return false;
        const GenType& t = e->GetThisType();
        if (m_isSet && !t.IsValue()) throw ParserErr(*this, ParseCode::kExpectedSetValue);
        // The first element sets the element type. Each later one must be compatible with it in
        // one direction or the other, and its array sub types are merged in.
        if (first)
            element = t;
        else if (!element.IsCompatible(t) && !t.IsCompatible(element))
            throw ParserErr(*this, ParseCode::kMixedListTypes);
        else
            element.AddArraySubTypes(t);
        first = false;
    }
    m_type = GenType(m_isSet ? GenKind::Set : GenKind::Array);
    // An empty list gets no sub type.
    if (!first) m_type.SetSubType(element);
    return true;
}

RPtr<RawExpr> GenArgList::MakeSet(const std::vector<RPtr<RawExpr>>& elements, const GenObj& at) {
    RPtr<RawSet> set(new RawSet);
    const bool integers = std::all_of(elements.begin(), elements.end(),
                                      [](const RPtr<RawExpr>& e) { return e->IsVal() && e->IsInt(); });
    // When every value is an integer, the std::set sorts them and drops duplicates, so {3, 1, 3}
    // becomes {1, 3}.
    if (integers) {
        std::set<int> values;
        for (const auto& e : elements)
            values.insert(e->GetInt());
        for (int v : values)
            set->AddElement(RPtr<RawExpr>(new RawInt(v)));
        return set;
    }
    std::vector<std::string> seen;
    for (const auto& e : elements) {
        GenRaw::RefuseWide(e, at);
        if (!e->IsVal()) throw ParserErr(at, ParseCode::kExpectedSetValue);
        // Other values are compared by their text. They keep their written order, the first of
        // each duplicate stays, and each element costs a linear search.
        const std::string key = e->ToString();
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
        seen.push_back(key);
        set->AddElement(e);
    }
    return set;
}

RPtr<RawExpr> GenArgList::Gen(ParseContext& ctx) {
    std::vector<RPtr<RawExpr>> values;
    values.reserve(m_elements.size());
    // A list constant can hold a million elements: a time limit ends it here.
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        ctx.CheckStopAt(i);
        values.push_back(GenNode(*m_elements[i], ctx));
    }
    // Sets go through MakeSet to lose duplicates; arrays keep every value in order.
    if (m_isSet) return MakeSet(values, *this);
    RPtr<RawArr> arr(new RawArr);
    arr->ReserveElements(values.size());
    for (auto& v : values)
        arr->AddElement(std::move(v));
    return arr;
}

void GenArgList::Print(std::ostream& out) const {
    out << (m_isSet ? "{" : "[");
    for (std::size_t i = 0; i < m_elements.size(); ++i)
        out << (i ? ", " : "") << *m_elements[i];
    out << (m_isSet ? "}" : "]");
}

} // namespace TavLanguage
