#include "language/raw/RawConstant.hpp"

#include <algorithm>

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

} // namespace

bool ConstantValue(const RawExpr& expr, RawConstantValue& value) {
    if (expr.IsVal()) {
        if (!expr.IsInt()) return false;
        value = RawConstantValue{IntOutcome::Exact, expr.GetInt()};
        return true;
    }
    if (!expr.IsOp() || expr.IsVar()) return false;
    const int n = expr.GetArgCount();
    const auto arg = [&](int i, RawConstantValue& v) { return i < n && ConstantValue(*expr.GetArg(i), v); };
    RawConstantValue a;
    RawConstantValue b;
    const auto unary = [&](Platform::CheckedInt (*op)(long long)) {
        if (!arg(0, a)) return false;
        value = a.outcome == IntOutcome::Exact ? op(a.value) : RawConstantValue{a.outcome, 0};
        return true;
    };
    const auto binary = [&](Platform::CheckedInt (*op)(long long, long long)) {
        if (!arg(0, a) || !arg(1, b)) return false;
        const IntOutcome operands = Platform::Worse(a.outcome, b.outcome);
        value = operands == IntOutcome::Exact ? op(a.value, b.value) : RawConstantValue{operands, 0};
        return true;
    };
    switch (expr.GetType()) {
    case RawType::Plus:
        return binary(Platform::CheckedAdd);
    case RawType::Minus:
        return n == 1 ? unary(Platform::CheckedNeg) : binary(Platform::CheckedSub);
    case RawType::Times:
        return binary(Platform::CheckedMul);
    case RawType::Divide:
        return binary(Platform::CheckedDiv);
    case RawType::Modulo:
        return binary(Platform::CheckedMod);
    case RawType::Power:
        return binary(Platform::CheckedPower);
    case RawType::Abs:
        return unary(Platform::CheckedAbs);
    // A sum keeps the shared rule of its parts, so that it means the same whatever the order its
    // terms are added in (as the solvers do).
    case RawType::Sum:
    case RawType::ScalProd: {
        const bool scalar = expr.GetType() == RawType::ScalProd;
        std::vector<long long> coefficients;
        if (n != (scalar ? 2 : 1)) return false;
        if (scalar && (!IntList(*expr.GetArg(1), coefficients) ||
                       static_cast<int>(coefficients.size()) < expr.GetArg(0)->GetSize()))
            return false;
        Platform::CheckedSum sum;
        return OverList(*expr.GetArg(0), value, 0, [&](int i, long long v, long long) {
            const Platform::CheckedInt term =
                scalar ? Platform::CheckedMul(v, coefficients[static_cast<std::size_t>(i)])
                       : Platform::ExactInt(v);
            if (!term.IsExact()) return term;
            sum.Add(term.value);
            return Platform::CheckedInt{sum.Outcome(), sum.Bounds().lo};
        });
    }
    case RawType::Minimum:
    case RawType::Maximum: {
        // An empty list gives the shared start values, as the check does.
        const bool minimum = expr.GetType() == RawType::Minimum;
        return n == 1 &&
               OverList(*expr.GetArg(0), value, minimum ? Platform::kLeastOfNone : Platform::kLargestOfNone,
                        [&](int i, long long v, long long best) {
                            return Platform::ExactInt(i == 0 || (minimum ? v < best : v > best) ? v : best);
                        });
    }
    case RawType::Count: {
        std::vector<long long> counted;
        if (n != 2 || !IntList(*expr.GetArg(1), counted)) return false;
        return OverList(*expr.GetArg(0), value, 0, [&](int, long long v, long long count) {
            return Platform::ExactInt(
                std::find(counted.begin(), counted.end(), v) != counted.end() ? count + 1 : count);
        });
    }
    case RawType::Index: {
        std::vector<long long> values;
        if (n != 2 || !arg(0, a) || !IntList(*expr.GetArg(1), values)) return false;
        value.outcome = a.outcome;
        if (a.outcome != IntOutcome::Exact) return true;
        if (a.value < 0 || a.value >= static_cast<long long>(values.size())) {
            value.outcome = IntOutcome::Undefined;
            return true;
        }
        value.value = values[static_cast<std::size_t>(a.value)];
        return true;
    }
    default:
        return false;
    }
}

bool IsUnfoldedConstant(const RawExpr& expr) {
    RawConstantValue v;
    return expr.IsOp() && ConstantValue(expr, v) &&
           (v.outcome != IntOutcome::Exact || !Platform::FitsInt(v.value));
}

} // namespace TavLanguage
