#include "localsearch/expr/ScalProd.hpp"

#include "localsearch/Arithmetic.hpp"
#include "localsearch/ModelError.hpp"

#include <algorithm>

namespace GLSLib {

ScalProd::ScalProd(const std::vector<IntObj*>& args, const std::vector<int>& coefficients)
    : IntNaryOp(args), m_coefficients(coefficients) {
    if (m_coefficients.size() < m_args.size()) {
        DetachFromArguments();
        throw ModelError("ScalProd has fewer coefficients than arguments");
    }
    try {
        Rebuild();
    } catch (...) {
        DetachFromArguments();
        throw;
    }
}

void ScalProd::Rebuild() {
    m_cache.Load(m_args);
    m_value = 0;
    // The positive and the negative parts of the terms apart, as Sum does.
    long long positive = 0, negative = 0;
    std::int64_t lower = 0, upper = 0;
    for (std::size_t i = 0; i < m_args.size(); ++i) {
        long long lo = 0, hi = 0;
        RequireExact(Platform::CheckedMul(m_args[i]->GetMin(), m_coefficients[i], lo), *this);
        RequireExact(Platform::CheckedMul(m_args[i]->GetMax(), m_coefficients[i], hi), *this);
        RequireExact(Platform::CheckedAdd(negative, std::min<long long>({lo, hi, 0}), negative), *this);
        RequireExact(Platform::CheckedAdd(positive, std::max<long long>({lo, hi, 0}), positive), *this);
        lower += std::min(lo, hi);
        upper += std::max(lo, hi);
        m_value += static_cast<__int128>(m_cache.Value(static_cast<unsigned>(i))) * m_coefficients[i];
    }
    m_lower = lower;
    m_upper = upper;
}

void ScalProd::Initialise() {
    IntNaryOp::Initialise();
    Rebuild();
}

IntResult ScalProd::Recompute() const {
    __int128 value = 0;
    for (std::size_t i = 0; i < m_args.size(); ++i) {
        const IntResult v = m_args[i]->Value();
        if (!v) return std::nullopt;
        value += static_cast<__int128>(*v) * m_coefficients[i];
    }
    return static_cast<std::int64_t>(value);
}

void ScalProd::Update(int position, std::int64_t value) {
    const unsigned i = static_cast<unsigned>(position);
    const bool wasDefined = !m_cache.AnyUndefined();
    const __int128 old = m_value;
    m_value += (static_cast<__int128>(value) - m_cache.Value(i)) * m_coefficients[i];
    m_cache.SetDefined(i, value);
    if (wasDefined != !m_cache.AnyUndefined() || old != m_value) ForwardChange();
}

void ScalProd::UpdateUndefined(int position) {
    const unsigned i = static_cast<unsigned>(position);
    const bool wasDefined = !m_cache.AnyUndefined();
    m_value -= static_cast<__int128>(m_cache.Value(i)) * m_coefficients[i];
    m_cache.SetUndefined(i);
    if (wasDefined) ForwardChange();
}

} // namespace GLSLib
