/*
 * Builds operator nodes on top of RawCompound. Every constructor passes its kind through one check
 * before the base is built, so no RawOp ever holds a non-operator kind.
 */
#include "language/raw/RawOp.hpp"

#include "language/Bug.hpp"

namespace TavLanguage {

namespace {
RawType CheckedOperator(RawType type) {
    const int code = ToCode(type);
    // Accepts Minimum and Maximum (22, 23) and Cardinality through CountSets (29 to 43). The
    // domain codes 24 to 28 in between are refused.
    if (code == 22 || code == 23 || (code >= 29 && code <= 43)) return type;
    throw Bug("RawOp.cpp", 9);
}
} // namespace

RawOp::RawOp(RawType type, RPtr<RawExpr> arg) : RawCompound(CheckedOperator(type), std::move(arg)) {}

RawOp::RawOp(RawType type, RPtr<RawExpr> arg0, RPtr<RawExpr> arg1)
    : RawCompound(CheckedOperator(type), std::move(arg0), std::move(arg1)) {}

RawOp::RawOp(RawType type, RPtr<RawExpr> arg0, RPtr<RawExpr> arg1, KnownArgs known)
    : RawCompound(CheckedOperator(type), std::move(arg0), std::move(arg1), known) {}

RawOp::RawOp(RawType type, std::vector<RPtr<RawExpr>> args)
    : RawCompound(CheckedOperator(type), std::move(args)) {}

bool RawOp::IsSetValued() const {
    // Only Union and Intersection count as set-valued here.
    return GetType() == RawType::Union || GetType() == RawType::Intersection;
}

} // namespace TavLanguage
