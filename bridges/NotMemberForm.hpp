#pragma once
// How local search states a not-member constraint, shared by the local-search bridge and the
// description writer so that both models of a problem agree. An undefined element breaks a
// not-member as it breaks a member, where the negation of a member would hold; an element
// that may be undefined is therefore also asked to equal itself, which fails just then.

#include "language/raw/RawExpr.hpp"

namespace TavBridges {

// True when a not-member over this element is stated with the element equal to itself: any
// element but a variable or a constant may be undefined.
inline bool NotMemberNeedsDefinedElement(const TavLanguage::RawExpr& element) {
    const TavLanguage::RawType kind = element.GetType();
    return kind != TavLanguage::RawType::IntVar && kind != TavLanguage::RawType::BoolVar &&
           kind != TavLanguage::RawType::IntVal && kind != TavLanguage::RawType::BoolVal;
}

} // namespace TavBridges
