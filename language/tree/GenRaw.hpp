#pragma once
// Small builders shared by the syntax-tree nodes when they generate raw expressions.

#include "language/raw/RawConstant.hpp"
#include "language/raw/RawExpr.hpp"

#include <vector>

namespace TavLanguage {

class GenObj;

namespace GenRaw {

RPtr<RawExpr> Int(int value);
RPtr<RawExpr> Bool(bool value);
// True for an integer or boolean constant.
bool IsIntConst(const RPtr<RawExpr>& e);
// True for an integer constant or an integer operator over constants only (its value in
// `value`).
bool IsConstant(const RPtr<RawExpr>& e, RawConstantValue& value);
// The folded form of `node`, an integer operator over constants only made at `at`: its value
// as a constant where that is one of the 32-bit integers; the node itself where its value is
// undefined or beyond them, so that every solver computes it as it would for a variable of that
// one value; code 72 where its value is beyond the 64-bit integers.
RPtr<RawExpr> Fold(RPtr<RawExpr> node, const GenObj& at);
// Where a 32-bit integer is needed: code 73 at `at` when e is a constant beyond them (an
// operator that Fold kept).
void RefuseWide(const RPtr<RawExpr>& e, const GenObj& at);
// True when e is the constant truth value `value`.
bool IsTruth(const RPtr<RawExpr>& e, bool value);
// A generated expression as a constraint: constraints stay, a boolean variable b becomes b = 1,
// integer and boolean constants become a truth value (RawBool), as do operators over constants
// only (false where undefined); anything else is code 21 at `at`.
RPtr<RawExpr> ToConstraint(const RPtr<RawExpr>& e, const GenObj& at);
// The constraint that is never satisfied (0 = 1), standing for a constant false.
RPtr<RawExpr> AlwaysFalse();
// Balanced tree of binary And over the constraints, in order; true when empty.
RPtr<RawExpr> Conjunction(std::vector<RPtr<RawExpr>> constraints);
// Logical connective over constraints or truth values, folding constants away.
RPtr<RawExpr> Logical(RawType type, const RPtr<RawExpr>& a, const RPtr<RawExpr>& b);
RPtr<RawExpr> Negation(const RPtr<RawExpr>& a);

} // namespace GenRaw

} // namespace TavLanguage
