#include "complete/induced/MinimumOp.hpp"

#include "platform/FatalError.hpp"

#include <algorithm>
#include <ostream>

namespace GFCLib {

void MinimumOp::InitList(const std::vector<CPObject*>& list, bool isMax) {
    if (list.empty()) throw Platform::InternalError("Minimum or maximum of an empty list");
    m_isMax = isMax;
    m_operands = list;
    std::vector<CPObject*> read;
    read.reserve(list.size());
    m_sharesVariables = false;
    for (CPObject* o : list) {
        IntVar* v = CheckIntOperand(o);
        const AffineView t = AffineView::Of(v, v == nullptr ? MinOf(o) : 0);
        for (const AffineView& u : m_terms)
            if (t.x != nullptr && u.x == t.x) m_sharesVariables = true;
        m_terms.push_back(t);
        m_bounds.emplace_back(0, 0);
        read.push_back(t.x != nullptr ? t.x : o);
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

bool MinimumOp::ReadsAsClamped(ClampedView& view) const {
    if (m_terms.size() != 2) return false;
    const AffineView& constant = m_terms[0].IsConstant() ? m_terms[0] : m_terms[1];
    const AffineView& variable = m_terms[0].IsConstant() ? m_terms[1] : m_terms[0];
    if (!constant.IsConstant() || variable.IsConstant()) return false;
    view = ClampedView{variable, constant.b, m_isMax};
    return true;
}

void MinimumOp::Settle() {
    if (m_readThrough == 0 || GetConstraints().size() != 1 + m_readThrough) return;
    for (const AffineView& t : m_terms)
        if (t.x != nullptr && t.x->IsInduced()) return;
    Constraint* definition = GetDefinition();
    const std::vector<Variable*>& vars = definition->GetVars();
    for (std::size_t i = 0; i < vars.size(); ++i)
        vars[i]->SetWake(definition, static_cast<int>(i), DomainEvent::None);
}

void MinimumOp::PrintExpr(std::ostream& os) const {
    os << (m_isMax ? "Max(" : "Min(");
    PrintList(os, m_operands);
    os << ")";
}

bool MinimumOp::Holds() const {
    const auto valueOf = [](const AffineView& t) { return t.x == nullptr ? t.b : t.ValueOf(t.x->GetInt()); };
    long long best = valueOf(m_terms.front());
    for (const AffineView& t : m_terms)
        best = m_isMax ? std::max(best, valueOf(t)) : std::min(best, valueOf(t));
    return best == GetInt();
}

void MinimumOp::ReadBounds(std::size_t k) {
    const long long lo = m_terms[k].Min();
    const long long hi = m_terms[k].Max();
    // Kept as the minimum sees them: a maximum's operands negated.
    m_bounds[k] = m_isMax ? std::pair{-hi, -lo} : std::pair{lo, hi};
}

bool MinimumOp::Propagate() {
    // Written for the minimum; a maximum is the minimum of its negated operands (m_bounds holds
    // them so), negated.
    const std::size_t n = m_terms.size();
    for (std::size_t k = 0; k < n; ++k)
        ReadBounds(k);
    const bool isMax = m_isMax;
    const auto atLeast = [&](const AffineView& t, long long v) {
        return isMax ? t.KeepAtMost(-v) : t.KeepAtLeast(v);
    };
    const auto atMost = [&](const AffineView& t, long long v) {
        return isMax ? t.KeepAtLeast(-v) : t.KeepAtMost(v);
    };
    long long lo = m_bounds[0].first;
    long long hi = m_bounds[0].second;
    for (std::size_t k = 1; k < n; ++k) {
        lo = std::min(lo, m_bounds[k].first);
        hi = std::min(hi, m_bounds[k].second);
    }
    // Narrowing an operand may move its bound past the result's (over the holes of its variable
    // or between the multiples of its scale), and that narrows the result again: repeated until
    // neither moves, since this run's own changes do not wake it.
    for (;;) {
        if (IsInstantiated()) {
            const long long v = isMax ? -static_cast<long long>(GetInt()) : GetInt();
            if (v < lo || v > hi) return false;
        } else if (!(isMax ? KeepRange(-hi, -lo) : KeepRange(lo, hi))) {
            return false;
        }
        // In 64 bits: the int range's least value has no int negation.
        const long long least = isMax ? -static_cast<long long>(MaxInt()) : MinInt();
        const long long most = isMax ? -static_cast<long long>(MinInt()) : MaxInt();
        // Every operand at or above the result's least value; the result's greatest value must
        // be some operand's: when one operand alone can reach it, that operand does not pass it.
        std::size_t reaching = n;
        bool several = false;
        bool narrowed = false;
        for (std::size_t k = 0; k < n; ++k) {
            if (m_bounds[k].first < least) {
                if (!atLeast(m_terms[k], least)) return false;
                ReadBounds(k);
                narrowed = true;
            }
            if (m_bounds[k].first <= most) {
                several = reaching != n;
                reaching = k;
            }
        }
        if (reaching == n) return false;
        if (!several && m_bounds[reaching].second > most) {
            if (!atMost(m_terms[reaching], most)) return false;
            ReadBounds(reaching);
            narrowed = true;
        }
        if (!narrowed) return true;
        if (m_sharesVariables) {
            // The other operands over a variable just narrowed were read before: read again.
            for (std::size_t k = 0; k < n; ++k)
                ReadBounds(k);
        }
        // Done when the operands as they are now leave the result as it is.
        lo = m_bounds[0].first;
        hi = m_bounds[0].second;
        for (std::size_t k = 1; k < n; ++k) {
            lo = std::min(lo, m_bounds[k].first);
            hi = std::min(hi, m_bounds[k].second);
        }
        if (lo <= least && hi >= most && !m_sharesVariables) return true;
    }
}

} // namespace GFCLib
