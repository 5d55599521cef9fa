#pragma once
// a < b read from b's side is b > a: the order comparisons turned round, so that a bridge can
// take a comparison whatever side its user wrote each operand on. Other kinds are their own
// mirror (=, <>) or no comparison, and come back as they are.

#include "language/raw/RawType.hpp"

namespace TavBridges {

inline TavLanguage::RawType MirroredComparison(TavLanguage::RawType kind) {
    using TavLanguage::RawType;
    switch (kind) {
    case RawType::Less:
        return RawType::Greater;
    case RawType::LessEqual:
        return RawType::GreaterEqual;
    case RawType::Greater:
        return RawType::Less;
    case RawType::GreaterEqual:
        return RawType::LessEqual;
    default:
        return kind;
    }
}

} // namespace TavBridges
