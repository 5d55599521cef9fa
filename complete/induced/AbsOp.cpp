/*
 * Propagates r = |a| by bounds when both specs are contiguous and the domains are ranges, and
 * otherwise through the general one-operand walk. Settle switches both sides to bound wake-ups
 * once only bounds are read.
 */
#include "complete/induced/AbsOp.hpp"

#include <algorithm>

namespace GFCLib {

void AbsOp::Settle() {
    if (m_boundsOnly || m_aVar == nullptr || !ReadOnlyByBounds()) return;
    m_boundsOnly = true;
    SetWake(GetDefinition(), 0, DomainEvent::Bounds);
    m_aVar->SetWake(GetDefinition(), 1, DomainEvent::Bounds);
}

bool AbsOp::Propagate() {
    if (m_aVar == nullptr || m_aVar->IsFixed()) return IntUnaryOp::Propagate();
    const bool consecutive = m_aVar->GetIntSpec()->IsContiguous() && m_intSpec->IsContiguous();
    const long long lo = OperandMin();
    const long long hi = OperandMax();
    // -a of the int range's least value has no int.
    if (!consecutive || lo <= kMinInt || !m_domain.IsRange() ||
        !(m_aVar->GetDomain().IsRange() || m_boundsOnly))
        return IntUnaryOp::Propagate();
    // Example: a in -3 .. 5 gives r in 0 .. 5, and a in 2 .. 5 gives r in 2 .. 5.
    if (!Restrict(lo > 0 ? lo : hi < 0 ? -hi : 0, std::max(-lo, hi))) return false;
    const long long least = MinInt();
    const long long most = MaxInt();
    if (!KeepOperandRange(-most, most)) return false;
    // With least = 2 the operand loses -1 .. 1, the values whose absolute value is below the
    // result's minimum.
    return least <= 0 || RemoveOperandRange(1 - least, least - 1);
}

} // namespace GFCLib
