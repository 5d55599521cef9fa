/*
 * Serves the complete-search bridge's translation code with small checks over raw nodes and over
 * the library's induced variables. Name prints an expression for refusals. RefuseSets throws when
 * a list argument holds a set-valued element. IsArithmetic and ExactConstant decide whether a side
 * reads as linear arithmetic, which HasArithmeticSide applies to a comparison. LeavesIntRange asks
 * the three induced kinds whether they saturate.
 */
#include "bridges/RawGFCHelpers.hpp"

#include "language/raw/RawConstant.hpp"
#include "platform/IntArithmetic.hpp"

#include "complete/induced/IntBinOp.hpp"
#include "complete/induced/IntUnaryOp.hpp"
#include "complete/induced/LinearOp.hpp"

using namespace TavLanguage;

namespace TavBridges::RawGFCHelpers {

std::string Name(const RawExpr& expr) {
    return expr.ToString();
}

void RefuseSets(const RPtr<RawExpr>& expr, int listIndex) {
    const RPtr<RawExpr> list = RawArg(expr, listIndex);
    if (!list->IsArray()) return; // GetVariableList and GetValueList say what is wrong
    for (int i = 0; i < list->GetSize(); ++i) {
        const RPtr<RawExpr> element = list->GetElement(i);
        if (element->IsSetValued())
            throw TranslationError("Complete search cannot handle the expression " + Name(*element) +
                                   ": a set where an integer is expected in " + Name(*expr));
    }
}

bool IsArithmetic(const RawExpr& expr) {
    switch (expr.GetType()) {
    case RawType::Plus:
    case RawType::Minus:
    case RawType::Times:
    case RawType::Sum:
    case RawType::ScalProd:
        return true;
    default:
        return false;
    }
}

bool ExactConstant(const RawExpr& expr, long long& value) {
    RawConstantValue v;
    // Only an operator node is read; a constant whose outcome is not exact returns false and
    // leaves value untouched.
    if (!expr.IsOp() || !ConstantValue(expr, v) || v.outcome != Platform::IntOutcome::Exact) return false;
    value = v.value;
    return true;
}

bool HasArithmeticSide(const RPtr<RawExpr>& expr) {
    long long constant = 0;
    // Only the first two arguments are looked at: x + 1 < y qualifies through its left side.
    for (int i = 0; i < 2; ++i)
        if (IsArithmetic(*RawArg(expr, i)) || ExactConstant(*RawArg(expr, i), constant)) return true;
    return false;
}

bool LeavesIntRange(const Variable& v) {
    // A variable of none of these three kinds is taken never to saturate.
    if (const auto* binary = dynamic_cast<const GFCLib::IntBinOp*>(&v)) return binary->LeavesIntRange();
    if (const auto* unary = dynamic_cast<const GFCLib::IntUnaryOp*>(&v)) return unary->LeavesIntRange();
    if (const auto* linear = dynamic_cast<const GFCLib::LinearOp*>(&v)) return linear->LeavesIntRange();
    return false;
}

} // namespace TavBridges::RawGFCHelpers
