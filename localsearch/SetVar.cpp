/*
 * Builds a set variable over a universe with repeats dropped, one 0/1 element variable per value,
 * and keeps a member flag per element plus a member count. Update changes them from one element's
 * new value and passes it to dependents taking element updates. Initialise rebuilds them from the
 * element variables. ContainsValue looks a value up in a sorted (value, index) list.
 */
#include "localsearch/SetVar.hpp"

#include "localsearch/IntRangeDom.hpp"

#include <algorithm>
#include <unordered_set>

namespace GLSLib {

SetVar::SetVar(const char* name, const std::vector<int>& universe, const std::function<bool()>& stopRequested)
    : m_name(name ? name : "") {
    // A value given twice is one possible member: two element variables for it would let one
    // set hold it twice, or stand for one set in two ways.
    std::unordered_set<int> seen;
    m_universe.reserve(universe.size());
    for (int v : universe)
        if (seen.insert(v).second) m_universe.push_back(v);
    m_memberFlags.assign(m_universe.size(), 0);
    auto* boolDomain = new IntRangeDom("__BoolDom", 0, 1);
    m_elementDomain = boolDomain;
    m_elements.reserve(m_universe.size());
    for (std::size_t i = 0; i < m_universe.size(); ++i) {
        // Asked at i = 4095, 8191, and so on; returning here leaves fewer elements and (value,
        // index) pairs than universe values, an unsorted list and no attachment to arguments.
        if (i % 4096 == 4095 && stopRequested && stopRequested()) return;
        const std::string elementName = "__" + m_name + "[" + std::to_string(i) + "]";
        m_elements.push_back(new IntVar(elementName.c_str(), boolDomain));
        m_byValue.emplace_back(m_universe[i], static_cast<int>(i));
    }
    // Sorted by value, then index, so that ContainsValue can binary-search; after dropping repeats
    // each value has one pair.
    std::sort(m_byValue.begin(), m_byValue.end());
    AttachToArguments();
}

void SetVar::Update(int elementIndex, std::int64_t value) {
    unsigned char& flag = m_memberFlags.at(static_cast<unsigned>(elementIndex));
    // Only 1 to 0 on value 0 and 0 to 1 on value 1 change the count; dependents are told in every
    // case, even when the flag stays.
    if (flag && value == 0) {
        flag = 0;
        --m_memberCount;
    } else if (!flag && value == 1) {
        flag = 1;
        ++m_memberCount;
    }
    for (std::size_t j = 0; j < m_dependents.size(); ++j)
        if (m_dependents[j].node->TakesElementUpdates())
            m_dependents[j].node->UpdateElement(m_dependents[j].position, elementIndex, value != 0);
}

void SetVar::Initialise() {
    // Sized from the element variables, so flags match the elements actually made.
    m_memberFlags.assign(m_elements.size(), 0);
    m_memberCount = 0;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        m_memberFlags[i] = ElementIsMember(*m_elements[i]) ? 1 : 0;
        m_memberCount += m_memberFlags[i];
    }
}

bool SetVar::ContainsValue(int value) const {
    // Index 0 is the smallest, so (value, 0) finds the first pair for value; a value outside the
    // universe stops the loop at once and gives false.
    auto it = std::lower_bound(m_byValue.begin(), m_byValue.end(), std::make_pair(value, 0));
    for (; it != m_byValue.end() && it->first == value; ++it)
        if (IsMember(it->second)) return true;
    return false;
}

} // namespace GLSLib
