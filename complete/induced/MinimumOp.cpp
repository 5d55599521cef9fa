#include "complete/induced/MinimumOp.hpp"

#include "complete/induced/LinearOp.hpp"
#include "platform/FatalError.hpp"

#include <algorithm>
#include <ostream>

namespace GFCLib {

namespace {
long long FloorQuotient(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
long long CeilQuotient(long long a, long long b) {
    return -FloorQuotient(-a, b);
}
} // namespace

void MinimumOp::InitList(const std::vector<CPObject*>& list, bool isMax) {
    if (list.empty()) throw Platform::InternalError("Minimum or maximum of an empty list");
    m_isMax = isMax;
    m_operands = list;
    std::vector<CPObject*> read;
    read.reserve(list.size());
    for (CPObject* o : list) {
        IntVar* v = CheckIntOperand(o);
        Term t{v, 1, v == nullptr ? MinOf(o) : 0};
        long long scale = 0;
        if (const auto* linear = dynamic_cast<const LinearOp*>(v); linear != nullptr) {
            if (IntVar* x = linear->AffineTerm(scale); x != nullptr)
                t = Term{x, scale, linear->GetConstant()};
        }
        m_terms.push_back(t);
        read.push_back(t.var != nullptr ? t.var : o);
    }
    // Minimum: every operand value not above the smallest maximum (symmetrically for maximum).
    long long limit = isMax ? kMinInt : kMaxInt;
    for (CPObject* o : list)
        limit = isMax ? std::max(limit, MinOf(o)) : std::min(limit, MaxOf(o));
    long long count = 0;
    for (CPObject* o : list)
        count += CountOf(o);
    if (count > kMaxDomainSize) {
        // Too many values to list: every integer between the extreme operand value and the limit.
        long long extreme = limit;
        for (CPObject* o : list)
            extreme = isMax ? std::max(extreme, MaxOf(o)) : std::min(extreme, MinOf(o));
        SetComputedRange(isMax ? limit : extreme, isMax ? extreme : limit);
    } else {
        std::vector<int> values;
        for (CPObject* o : list)
            ForEachInt(o, [&](long long v) {
                if (isMax ? v >= limit : v <= limit) values.push_back(static_cast<int>(v));
            });
        SetComputedDomain(std::move(values));
    }
    Define(this, read);
}

void MinimumOp::PrintExpr(std::ostream& os) const {
    os << (m_isMax ? "Max(" : "Min(");
    PrintList(os, m_operands);
    os << ")";
}

bool MinimumOp::Holds() const {
    const auto valueOf = [](const Term& t) {
        return t.var == nullptr ? t.offset : t.scale * t.var->GetInt() + t.offset;
    };
    long long best = valueOf(m_terms.front());
    for (const Term& t : m_terms)
        best = m_isMax ? std::max(best, valueOf(t)) : std::min(best, valueOf(t));
    return best == GetInt();
}

long long MinimumOp::TermMin(const Term& t) const {
    if (t.var == nullptr) return t.offset;
    if (t.scale == 1) return t.var->MinInt() + t.offset;
    return t.scale * (t.scale > 0 ? t.var->MinInt() : t.var->MaxInt()) + t.offset;
}

long long MinimumOp::TermMax(const Term& t) const {
    if (t.var == nullptr) return t.offset;
    if (t.scale == 1) return t.var->MaxInt() + t.offset;
    return t.scale * (t.scale > 0 ? t.var->MaxInt() : t.var->MinInt()) + t.offset;
}

bool MinimumOp::KeepTermAtMost(const Term& t, long long v) {
    if (t.var == nullptr) return t.offset <= v;
    if (t.scale == 1) return t.var->Restrict(IntVar::kMinInt, v - t.offset);
    if (t.scale > 0) return t.var->Restrict(IntVar::kMinInt, FloorQuotient(v - t.offset, t.scale));
    return t.var->Restrict(CeilQuotient(v - t.offset, t.scale), IntVar::kMaxInt);
}

bool MinimumOp::KeepTermAtLeast(const Term& t, long long v) {
    if (t.var == nullptr) return t.offset >= v;
    if (t.scale == 1) return t.var->Restrict(v - t.offset, IntVar::kMaxInt);
    if (t.scale > 0) return t.var->Restrict(CeilQuotient(v - t.offset, t.scale), IntVar::kMaxInt);
    return t.var->Restrict(IntVar::kMinInt, FloorQuotient(v - t.offset, t.scale));
}

bool MinimumOp::Propagate() {
    // Narrowing an operand may move its bound past the result's (over the holes of its variable
    // or between the multiples of its scale), and that narrows the result again: repeated until
    // neither moves, since this run's own changes do not wake it.
    for (;;) {
        long long lo = m_isMax ? kMinInt : kMaxInt;
        long long hi = m_isMax ? kMinInt : kMaxInt;
        for (const Term& t : m_terms) {
            if (m_isMax) {
                lo = std::max(lo, TermMin(t));
                hi = std::max(hi, TermMax(t));
            } else {
                lo = std::min(lo, TermMin(t));
                hi = std::min(hi, TermMax(t));
            }
        }
        if (IsInstantiated()) {
            if (GetInt() < lo || GetInt() > hi) return false;
        } else if (!KeepRange(lo, hi)) {
            return false;
        }
        const long long least = MinInt();
        const long long most = MaxInt();
        bool narrowed = false;
        for (const Term& t : m_terms) {
            if (t.var == nullptr || t.var->IsInstantiated()) continue;
            const long long before = m_isMax ? TermMax(t) : TermMin(t);
            if (m_isMax ? !KeepTermAtMost(t, most) : !KeepTermAtLeast(t, least)) return false;
            if ((m_isMax ? TermMax(t) : TermMin(t)) != before) narrowed = true;
        }
        // The result's other end must be some operand's value: when one operand alone can reach
        // it, that operand does not pass it.
        const long long end = m_isMax ? least : most;
        const Term* reaching = nullptr;
        bool several = false;
        for (const Term& t : m_terms) {
            if (m_isMax ? TermMax(t) < end : TermMin(t) > end) continue;
            if (reaching != nullptr) {
                several = true;
                break;
            }
            reaching = &t;
        }
        if (reaching == nullptr) return false;
        if (!several && reaching->var != nullptr && !reaching->var->IsInstantiated()) {
            const long long before = m_isMax ? TermMin(*reaching) : TermMax(*reaching);
            if (m_isMax ? !KeepTermAtLeast(*reaching, end) : !KeepTermAtMost(*reaching, end)) return false;
            if ((m_isMax ? TermMin(*reaching) : TermMax(*reaching)) != before) narrowed = true;
        }
        if (!narrowed) return true;
    }
}

} // namespace GFCLib
