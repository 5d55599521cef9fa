/*
 * Keeps the scalar product in 128 bits, adjusting it by each changed argument's term difference.
 * Rebuild loads the cache, sums the current terms and derives the bounds, refusing ranges past 64
 * bits. It runs at construction and again on Initialise. Recompute reads the arguments directly
 * instead of the cache.
 */
#include "localsearch/expr/ScalProd.hpp"

#include "localsearch/Arithmetic.hpp"
#include "localsearch/ModelError.hpp"

#include <algorithm>
#include <tuple>

namespace GLSLib {

ScalProd::ScalProd(const std::vector<IntObj*>& args, const std::vector<int>& coefficients)
    : IntNaryOp(args), m_coefficients(coefficients) {
    // Coefficients past the argument count are ignored.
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
    // The shared rule of a sum's parts, as Sum keeps.
    Platform::CheckedSum sum;
    for (std::size_t i = 0; i < m_args.size(); ++i) {
        const std::int64_t lo =
            RequireExact(Platform::CheckedMul(m_args[i]->GetMin(), m_coefficients[i]), *this);
        const std::int64_t hi =
            RequireExact(Platform::CheckedMul(m_args[i]->GetMax(), m_coefficients[i]), *this);
        // A negative coefficient swaps the ends: x in 1..3 with coefficient -2 gives the term
        // -6..-2.
        sum.Add(std::min(lo, hi), std::max(lo, hi));
        // An undefined argument's cached 0 contributes nothing.
        m_value += static_cast<__int128>(m_cache.Value(static_cast<unsigned>(i))) * m_coefficients[i];
    }
    std::tie(m_lower, m_upper) = RequireExact(sum, *this);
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
    // Reads the arguments afresh, so it can be compared with the cached Value.
    return static_cast<std::int64_t>(value);
}

void ScalProd::Update(int position, std::int64_t value) {
    const unsigned i = static_cast<unsigned>(position);
    const bool wasDefined = !m_cache.AnyUndefined();
    const __int128 old = m_value;
    // For example, coefficient 3 with a value going from 4 to 6 adds 6. A previously undefined
    // entry subtracts its cached 0.
    m_value += (static_cast<__int128>(value) - m_cache.Value(i)) * m_coefficients[i];
    m_cache.SetDefined(i, value);
    if (wasDefined != !m_cache.AnyUndefined() || old != m_value) ForwardChange();
}

void ScalProd::UpdateUndefined(int position) {
    const unsigned i = static_cast<unsigned>(position);
    const bool wasDefined = !m_cache.AnyUndefined();
    m_value -= static_cast<__int128>(m_cache.Value(i)) * m_coefficients[i];
    m_cache.SetUndefined(i);
    // Forwarded only if the product was defined before.
    if (wasDefined) ForwardChange();
}

} // namespace GLSLib
