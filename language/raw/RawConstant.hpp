#pragma once
// The value of a raw integer expression made of constants only (an operator over integer
// constants, lists of them and other such expressions), with the arithmetic every road shares
// (platform/IntArithmetic.hpp): exact in 64 bits, undefined where the undefined-value rule says
// so (a zero divisor, a position outside its list, 0 to a negative power), too large past the
// 64-bit integers. The parser keeps such an expression unfolded where its value is undefined or
// leaves the 32-bit integers, so that it means what a variable of that one value would.

#include "language/raw/RawExpr.hpp"
#include "platform/IntArithmetic.hpp"

namespace TavLanguage {

// The shared arithmetic's result: the value when outcome is Exact.
using RawConstantValue = Platform::CheckedInt;

// True, with the value, when expr is an integer or boolean constant or an integer operator over
// constants only; false for anything holding a variable, a constraint, a set or a real.
bool ConstantValue(const RawExpr& expr, RawConstantValue& value);

// True when expr is an integer operator over constants only (ConstantValue holds) whose value
// the parser left unfolded: undefined, or outside the 32-bit integers.
bool IsUnfoldedConstant(const RawExpr& expr);

} // namespace TavLanguage
