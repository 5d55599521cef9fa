/*
 * Keeps a collection's elements in order. On each append it updates whether any element involves
 * variables or constraints, and a depth one more than the deepest element's.
 */
#include "language/raw/RawCol.hpp"

#include "language/Bug.hpp"

#include <algorithm>

namespace TavLanguage {

RawCol::~RawCol() {
    ReleaseChildren(m_elements);
}

int RawCol::GetSize() const {
    return static_cast<int>(m_elements.size());
}

RPtr<RawExpr> RawCol::GetElement(int index) const {
    if (index < 0 || index >= GetSize()) throw Bug("RawCol.cpp", 10);
    return m_elements[static_cast<std::size_t>(index)];
}

void RawCol::Append(RPtr<RawExpr> element) {
    if (!element) throw Bug("RawCol.cpp", 15);
    if (element->IsVar() || element->IsCon()) m_hasVariables = true;
    // Only a deeper element raises the depth. The cap keeps it at most kDepthCeiling; for example,
    // an element of depth 3 gives 4.
    if (element->GetDepth() >= m_depth)
        m_depth = static_cast<std::uint16_t>(std::min(element->GetDepth(), kDepthCeiling - 1) + 1);
    m_elements.push_back(std::move(element));
}

} // namespace TavLanguage
