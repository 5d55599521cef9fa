#pragma once
// Which count a Count node is, shared by the bridges and the description writer so that every
// road reads one node alike: over a list of sets it counts the sets that hold one of the
// values; over any other list, the terms equal to one of them.

#include "language/raw/RawExpr.hpp"

namespace TavBridges {

// True when the list holds sets only, and at least one. A list that mixes sets and integers is
// not one: the integer count refuses its sets.
inline bool CountsSets(const TavLanguage::RawExpr& list) {
    if (!list.IsArray() || list.GetSize() == 0) return false;
    for (int i = 0; i < list.GetSize(); ++i)
        if (!list.GetElement(i)->IsSetValued()) return false;
    return true;
}

} // namespace TavBridges
