#include "localsearch/expr/Sum.hpp"

#include "localsearch/Arithmetic.hpp"

#include <tuple>

namespace GLSLib {

Sum::Sum(const std::vector<IntObj*>& args) : IntNaryOp(args) {
    try {
        Rebuild();
    } catch (...) {
        DetachFromArguments();
        throw;
    }
}

void Sum::Rebuild() {
    m_cache.Load(m_args);
    m_sum = 0;
    // The shared rule of a sum's parts, so that the sum of any of the arguments, in any order
    // (as the updates form it), stays within the 64-bit integers.
    Platform::CheckedSum sum;
    for (const IntObj* arg : m_args)
        sum.Add(arg->GetMin(), arg->GetMax());
    std::tie(m_lower, m_upper) = RequireExact(sum, *this);
    for (std::size_t i = 0; i < m_args.size(); ++i)
        m_sum += m_cache.Value(static_cast<unsigned>(i));
}

void Sum::Initialise() {
    IntNaryOp::Initialise();
    Rebuild();
}

void Sum::Update(int position, std::int64_t value) {
    const unsigned i = static_cast<unsigned>(position);
    const bool wasDefined = !m_cache.AnyUndefined();
    const std::int64_t old = m_sum;
    // The others' sum, then the new value's: both within what construction checked.
    m_sum -= m_cache.Value(i);
    m_sum += value;
    m_cache.SetDefined(i, value);
    if (wasDefined != !m_cache.AnyUndefined() || old != m_sum) ForwardChange();
}

void Sum::UpdateUndefined(int position) {
    const unsigned i = static_cast<unsigned>(position);
    const bool wasDefined = !m_cache.AnyUndefined();
    m_sum -= m_cache.Value(i);
    m_cache.SetUndefined(i);
    if (wasDefined) ForwardChange();
}

} // namespace GLSLib
