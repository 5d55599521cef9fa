#include "language/raw/RawDom.hpp"

#include "language/Bug.hpp"
#include "language/raw/RawArr.hpp"

#include <algorithm>
#include <unordered_set>
#include <vector>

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
    // Sorted, a repeat is next to its twin: a set domain of a million values is looked through
    // in a few tens of milliseconds (a hash set took several times as long).
    std::vector<int> sorted;
    sorted.reserve(elements.size());
    for (const RPtr<RawExpr>& e : elements)
        if (e && e->IsInt()) sorted.push_back(e->GetInt());
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) return;
    // The caller's list is left as it was: it may be shared.
    RPtr<RawArr> kept(new RawArr);
    std::unordered_set<int> seen;
    for (const RPtr<RawExpr>& e : elements)
        if (!e || !e->IsInt() || seen.insert(e->GetInt()).second) kept->AddElement(e);
    m_values = kept;
}

} // namespace TavLanguage
