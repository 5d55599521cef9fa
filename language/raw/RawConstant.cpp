#include "language/raw/RawConstant.hpp"

#include "language/raw/RawKindRows.hpp"

#include <algorithm>
#include <vector>

namespace TavLanguage {

namespace {

using Platform::IntOutcome;

// The constant values of a list (an array of constants), combined by `step` from `start`:
// step(i, element, total) gives the new total.
template <typename Step>
bool OverList(const RawExpr& list, RawConstantValue& result, long long start, Step step) {
    if (!list.IsArray() || list.IsVar()) return false;
    result = RawConstantValue{IntOutcome::Exact, start};
    for (int i = 0; i < list.GetSize(); ++i) {
        RawConstantValue element;
        if (!ConstantValue(*list.GetElement(i), element)) return false;
        if (element.outcome != IntOutcome::Exact || result.outcome != IntOutcome::Exact) {
            result.outcome = Platform::Worse(result.outcome, element.outcome);
            continue;
        }
        result = step(i, element.value, result.value);
    }
    return true;
}

// The plain integer values of a list of integer constants (counted values, coefficients).
bool IntList(const RawExpr& list, std::vector<long long>& values) {
    if (!list.IsArray() || list.IsVar()) return false;
    for (int i = 0; i < list.GetSize(); ++i) {
        const RPtr<RawExpr> element = list.GetElement(i);
        if (!element->IsVal() || !element->IsInt()) return false;
        values.push_back(element->GetInt());
    }
    return true;
}

// The value of an operator's argument i, when it has one that is a constant.
bool ConstantArg(const RawExpr& expr, int i, RawConstantValue& v) {
    return i < expr.GetArgCount() && ConstantValue(*expr.GetArg(i), v);
}

// A unary operator over its constant argument.
bool ConstantUnary(const RawExpr& expr, RawConstantValue& value, Platform::CheckedInt (*op)(long long)) {
    RawConstantValue a;
    if (!ConstantArg(expr, 0, a)) return false;
    value = a.outcome == IntOutcome::Exact ? op(a.value) : RawConstantValue{a.outcome, 0};
    return true;
}

// A binary operator over its two constant arguments.
bool ConstantBinary(const RawExpr& expr, RawConstantValue& value,
                    Platform::CheckedInt (*op)(long long, long long)) {
    RawConstantValue a;
    RawConstantValue b;
    if (!ConstantArg(expr, 0, a) || !ConstantArg(expr, 1, b)) return false;
    const IntOutcome operands = Platform::Worse(a.outcome, b.outcome);
    value = operands == IntOutcome::Exact ? op(a.value, b.value) : RawConstantValue{operands, 0};
    return true;
}

// A sum or a scalar product keeps the shared rule of its parts, so that it means the same
// whatever the order its terms are added in (as the solvers do).
bool SumOrScalProd(const RawExpr& expr, int n, RawConstantValue& value) {
    const bool scalar = expr.GetType() == RawType::ScalProd;
    std::vector<long long> coefficients;
    if (n != (scalar ? 2 : 1)) return false;
    if (scalar && (!IntList(*expr.GetArg(1), coefficients) ||
                   static_cast<int>(coefficients.size()) < expr.GetArg(0)->GetSize()))
        return false;
    Platform::CheckedSum sum;
    return OverList(*expr.GetArg(0), value, 0, [&](int i, long long v, long long) {
        const Platform::CheckedInt term =
            scalar ? Platform::CheckedMul(v, coefficients[static_cast<std::size_t>(i)]) : Platform::ExactInt(v);
        if (!term.IsExact()) return term;
        sum.Add(term.value);
        return Platform::CheckedInt{sum.Outcome(), sum.Bounds().lo};
    });
}

// The folding of one operator kind: true, with the value, when the node is over constants only.
using FoldRow = bool (*)(const RawExpr& expr, int n, RawConstantValue& value);

// What is not an integer constant however its arguments are: a set, a set's size (the parser
// folds # of a set constant itself), a count of sets.
bool NoConstantOf(const RawExpr&, int, RawConstantValue&) {
    return false;
}

bool MinimumOrMaximum(const RawExpr& expr, int n, RawConstantValue& value) {
    // An empty list gives the shared start values, as the check does.
    const bool minimum = expr.GetType() == RawType::Minimum;
    return n == 1 &&
           OverList(*expr.GetArg(0), value, minimum ? Platform::kLeastOfNone : Platform::kLargestOfNone,
                    [&](int i, long long v, long long best) {
                        return Platform::ExactInt(i == 0 || (minimum ? v < best : v > best) ? v : best);
                    });
}

// A binary operator's row.
template <Platform::CheckedInt (*op)(long long, long long)>
bool BinaryFold(const RawExpr& expr, int, RawConstantValue& value) {
    return ConstantBinary(expr, value, op);
}

constexpr RawKindRow<FoldRow> kFoldRows[] = {
    {RawType::Plus, &BinaryFold<Platform::CheckedAdd>},
    {RawType::Minus,
     [](const RawExpr& expr, int n, RawConstantValue& value) {
         return n == 1 ? ConstantUnary(expr, value, Platform::CheckedNeg)
                       : ConstantBinary(expr, value, Platform::CheckedSub);
     }},
    {RawType::Times, &BinaryFold<Platform::CheckedMul>},
    {RawType::Divide, &BinaryFold<Platform::CheckedDiv>},
    {RawType::Modulo, &BinaryFold<Platform::CheckedMod>},
    {RawType::Power, &BinaryFold<Platform::CheckedPower>},
    {RawType::Abs,
     [](const RawExpr& expr, int, RawConstantValue& value) {
         return ConstantUnary(expr, value, Platform::CheckedAbs);
     }},
    {RawType::Sum, &SumOrScalProd},
    {RawType::ScalProd, &SumOrScalProd},
    {RawType::Minimum, &MinimumOrMaximum},
    {RawType::Maximum, &MinimumOrMaximum},
    {RawType::Count,
     [](const RawExpr& expr, int n, RawConstantValue& value) {
         std::vector<long long> counted;
         if (n != 2 || !IntList(*expr.GetArg(1), counted)) return false;
         return OverList(*expr.GetArg(0), value, 0, [&](int, long long v, long long count) {
             return Platform::ExactInt(
                 std::find(counted.begin(), counted.end(), v) != counted.end() ? count + 1 : count);
         });
     }},
    {RawType::Index,
     [](const RawExpr& expr, int n, RawConstantValue& value) {
         RawConstantValue a;
         std::vector<long long> values;
         if (n != 2 || !ConstantArg(expr, 0, a) || !IntList(*expr.GetArg(1), values)) return false;
         value.outcome = a.outcome;
         if (a.outcome != IntOutcome::Exact) return true;
         if (a.value < 0 || a.value >= static_cast<long long>(values.size())) {
             value.outcome = IntOutcome::Undefined;
             return true;
         }
         value.value = values[static_cast<std::size_t>(a.value)];
         return true;
     }},
    {RawType::CountSets, &NoConstantOf},
    {RawType::Cardinality, &NoConstantOf},
    {RawType::Union, &NoConstantOf},
    {RawType::Intersection, &NoConstantOf},
};
static_assert(CoversFamilies(kFoldRows, {RawFamily::Operator}), "every operator kind needs its folding row");
constexpr auto kFolds = ByCode(kFoldRows);

} // namespace

bool ConstantValue(const RawExpr& expr, RawConstantValue& value) {
    if (expr.IsVal()) {
        if (!expr.IsInt()) return false;
        value = RawConstantValue{IntOutcome::Exact, expr.GetInt()};
        return true;
    }
    if (!expr.IsOp() || expr.IsVar()) return false;
    // An operator node is of an operator kind (RawOp checks it), so it has its row.
    return kFolds[static_cast<std::size_t>(ToCode(expr.GetType()))](expr, expr.GetArgCount(), value);
}

bool IsUnfoldedConstant(const RawExpr& expr) {
    RawConstantValue v;
    return expr.IsOp() && ConstantValue(expr, v) &&
           (v.outcome != IntOutcome::Exact || !Platform::FitsInt(v.value));
}

} // namespace TavLanguage
