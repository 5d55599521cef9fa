#include "language/raw/RawDom.hpp"

#include "language/Bug.hpp"
#include "language/raw/RawArr.hpp"

#include <unordered_set>

namespace TavLanguage {

RawDom::RawDom(RawType type, std::string name, RPtr<RawExpr> values)
    : RawExpr(type), m_name(std::move(name)), m_values(values) {
    if (ToCode(type) < ToCode(RawType::IntDom) || ToCode(type) > ToCode(RawType::StrDom))
        throw Bug("RawDom.cpp", 7);
    if (!m_values) throw Bug("RawDom.cpp", 8);
    if (type == RawType::SetDom) DropRepeatedValues();
}

void RawDom::DropRepeatedValues() {
    if (m_values->GetType() != RawType::Array) return;
    const auto& elements = m_values->GetElements();
    std::unordered_set<int> seen;
    bool repeated = false;
    for (const RPtr<RawExpr>& e : elements)
        if (e && e->IsInt() && !seen.insert(e->GetInt()).second) repeated = true;
    if (!repeated) return;
    // The caller's list is left as it was: it may be shared.
    RPtr<RawArr> kept(new RawArr);
    seen.clear();
    for (const RPtr<RawExpr>& e : elements)
        if (!e || !e->IsInt() || seen.insert(e->GetInt()).second) kept->AddElement(e);
    m_values = kept;
}

} // namespace TavLanguage
