#include "complete/constraints/NoOverlap.hpp"

#include "complete/IntVar.hpp"
#include "platform/FatalError.hpp"

#include <ostream>

namespace GFCLib {

NoOverlap::NoOverlap(IntVar* x, IntVar* y, long long dx, long long dy)
    : BinaryConstraint(x, y), m_x(x), m_y(y), m_dx(dx), m_dy(dy) {
    if (x == y) throw Platform::InternalError("NoOverlap over one variable");
}

void NoOverlap::Print(std::ostream& os) const {
    os << GetName() << "(";
    m_x->PrintName(os);
    os << ",";
    m_y->PrintName(os);
    os << "," << m_dx << "," << m_dy << ")";
}

bool NoOverlap::IsSatisfied() const {
    const long long x = m_x->GetInt();
    const long long y = m_y->GetInt();
    return x + m_dx <= y || y + m_dy <= x;
}

bool NoOverlap::Support(IntVar* to, const IntVar* from, long long toGap, long long fromGap, bool& changed) {
    // v has a partner w >= v + toGap while from.max allows it, or w <= v - fromGap while from.min
    // does: the values strictly between from.max - toGap and from.min + fromGap have none.
    const long long lo = static_cast<long long>(from->MaxInt()) - toGap + 1;
    const long long hi = static_cast<long long>(from->MinInt()) + fromGap - 1;
    if (lo > hi || to->MaxInt() < lo || to->MinInt() > hi) return true;
    if (to->IsInstantiated()) return false;
    const int before = to->GetDomain().Size();
    if (!to->RemoveRange(lo, hi)) return false;
    changed = changed || to->GetDomain().Size() != before;
    return true;
}

bool NoOverlap::Propagate() {
    // Each side's loss can move the other's bounds: again until neither changes.
    for (;;) {
        bool changed = false;
        if (!Support(m_x, m_y, m_dx, m_dy, changed) || !Support(m_y, m_x, m_dy, m_dx, changed)) return false;
        if (!changed) return true;
    }
}

bool NoOverlap::FilterArg(int i) {
    bool changed = false;
    return IsFirst(i) ? Support(m_x, m_y, m_dx, m_dy, changed) : Support(m_y, m_x, m_dy, m_dx, changed);
}

Truth NoOverlap::Entailment() const {
    const Truth before = Ordered(0, 1, m_dx);
    const Truth after = Ordered(1, 0, m_dy);
    if (before == Truth::True || after == Truth::True) return Truth::True;
    if (before == Truth::False && after == Truth::False) return Truth::False;
    return Truth::Unknown;
}

bool NoOverlap::EnforceNegation() {
    // y < x + dx and x < y + dy.
    return KeepOrdered(1, 0, 1 - m_dx) && KeepOrdered(0, 1, 1 - m_dy);
}

} // namespace GFCLib
