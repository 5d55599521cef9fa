/*
 * Helpers for induced integer variables: installing their own domain from computed values or a
 * range, checking and reading operands that are constants or IntVars, a reusable scratch bit
 * vector, and testing whether other constraints read only bounds. The readers cast any unbound
 * operand to IntVar, relying on CheckIntOperand having admitted nothing else.
 */
#include "complete/induced/InducedIntVar.hpp"

#include "platform/FatalError.hpp"

#include <algorithm>
#include <map>
#include <ostream>
#include <utility>

namespace GFCLib {

bool InducedIntVar::ReadOnlyByBounds() const {
    const Constraint* definition = GetDefinition();
    for (const Constraint* c : GetConstraints()) {
        if (c == definition) continue;
        const std::vector<Variable*>& vars = c->GetVars();
        // A variable appearing at several positions of one constraint must be read by bounds at
        // each; with no other constraints the answer is true.
        for (std::size_t i = 0; i < vars.size(); ++i)
            if (vars[i] == this && !c->ReadsBoundsOnly(static_cast<int>(i))) return false;
    }
    return true;
}

void InducedIntVar::SetComputedDomain(std::vector<int> values) {
    // Results usually repeat a lot within a narrow span (n^2 pairs, about 2n distinct values):
    // marking them over the span is linear where sorting them all is not.
    if (!values.empty()) {
        const auto [minIt, maxIt] = std::minmax_element(values.begin(), values.end());
        const long long lo = *minIt;
        // Computed in long long: a minimum of INT_MIN and a maximum of INT_MAX give a span of
        // 2^32, which overflows int.
        const long long span = static_cast<long long>(*maxIt) - lo + 1;
        // Example: 100 results within 0..300 give span 301 ≤ 464 and are marked; 10 results
        // spanning 1..1000 give 1000 > 104 and are passed on unsorted, repeats included.
        if (span <= 4 * static_cast<long long>(values.size()) + 64) {
            std::vector<bool> seen(static_cast<std::size_t>(span), false);
            for (int v : values)
                seen[static_cast<std::size_t>(v - lo)] = true;
            // Refilled from the marks, so the values come out sorted and distinct.
            values.clear();
            for (long long k = 0; k < span; ++k)
                if (seen[static_cast<std::size_t>(k)]) values.push_back(static_cast<int>(lo + k));
        }
    }
    m_ownSpec = IntDomainSpec::MakeAnonymous(std::move(values));
    SetDomainSpec(m_ownSpec.get());
}

void InducedIntVar::SetComputedRange(long long lo, long long hi) {
    lo = std::max(lo, kMinInt);
    hi = std::min(hi, kMaxInt);
    // A range is held by its two ends; only a small one is filtered value by value.
    m_ownSpec = std::make_unique<IntDomainSpec>("", lo, hi, hi - lo + 1 > kMaxDomainSize);
    SetDomainSpec(m_ownSpec.get());
}

IntVar* InducedIntVar::CheckIntOperand(CPObject* operand) {
    if (operand == nullptr) throw Platform::InternalError("Missing operand of an integer expression");
    if (operand->IsValue()) {
        const Value& v = operand->GetValue();
        if (v.GetTag() != Value::kInt && v.GetTag() != Value::kBool && v.GetTag() != Value::kDouble)
            throw Platform::InternalError("Operand of an integer expression is not a number");
        // Null tells callers the operand is a constant.
        return nullptr;
    }
    auto* var = dynamic_cast<IntVar*>(operand);
    if (var == nullptr || var->GetIntSpec() == nullptr)
        throw Platform::InternalError("Operand of an integer expression is not an integer variable");
    return var;
}

void InducedIntVar::ForEachInt(const CPObject* operand, const std::function<void(long long)>& f) {
    if (operand->IsBound()) {
        f(operand->GetValue().GetInt());
        return;
    }
    const auto* var = static_cast<const IntVar*>(operand);
    var->GetDomain().ForEachIndex([&](int p) { f(var->GetIntSpec()->IntAt(p)); });
}

long long InducedIntVar::CountOf(const CPObject* operand) {
    if (operand->IsBound()) return 1;
    return static_cast<const IntVar*>(operand)->GetDomain().Count();
}

long long InducedIntVar::MinOf(const CPObject* operand) {
    if (operand->IsBound()) return operand->GetValue().GetInt();
    return static_cast<const IntVar*>(operand)->MinInt();
}

long long InducedIntVar::MaxOf(const CPObject* operand) {
    if (operand->IsBound()) return operand->GetValue().GetInt();
    return static_cast<const IntVar*>(operand)->MaxInt();
}

BitVector& InducedIntVar::Scratch() {
    // Checked before sizing, since the bit count is an int; the vector is resized only when the
    // universe changed, otherwise just cleared.
    if (m_domain.UniverseSize() > kMaxDomainSize)
        throw Platform::ResourceError("Expression domain too large");
    const int n = static_cast<int>(m_domain.UniverseSize());
    if (m_scratch.BitCount() != n)
        m_scratch.Resize(n, false);
    else
        m_scratch.ClearAll();
    return m_scratch;
}

void InducedIntVar::PrintList(std::ostream& os, const std::vector<CPObject*>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) os << ",";
        list[i]->PrintName(os);
    }
}

} // namespace GFCLib
