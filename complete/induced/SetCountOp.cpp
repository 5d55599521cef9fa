/*
 * Builds and propagates a count of the set operands that hold at least one counted value.
 * InitCount splits the list in two. Constant sets are tallied once into m_constants. Set variables
 * are kept with the universe positions of the counted values. ShareOf sorts a variable into
 * surely, maybe or never counted from its bounds. Propagate narrows the count to [sure, sure +
 * maybe]; when the count sits at either end, it excludes the counted values from the open sets or
 * requires one in them.
 */
#include "complete/induced/SetCountOp.hpp"

#include "complete/SetVar.hpp"
#include "platform/FatalError.hpp"

#include <algorithm>
#include <ostream>

namespace GFCLib {

void SetCountOp::InitCount(const std::vector<CPObject*>& list, const std::vector<Value>& values) {
    // Duplicates are dropped, so each counted value gets one position per set and is printed once.
    for (const Value& v : values)
        if (std::find(m_values.begin(), m_values.end(), v) == m_values.end()) m_values.push_back(v);
    for (CPObject* o : list) {
        if (o == nullptr) throw Platform::InternalError("Missing operand of Count");
        if (!o->IsVariable()) {
            if (!o->GetValue().IsSet()) throw Platform::InternalError("Count over sets needs sets");
            // A constant is judged here once and never again; only variables go into m_sets.
            m_constants += HoldsCounted(o->GetValue()) ? 1 : 0;
            continue;
        }
        auto* s = dynamic_cast<SetVar*>(o);
        if (s == nullptr || s->GetDomain().GetSpec() == nullptr)
            throw Platform::InternalError("Count over sets needs sets");
        Operand operand{s, {}};
        for (const Value& v : m_values)
            if (const int p = s->GetDomain().Possible().IndexOf(v); p >= 0) operand.positions.push_back(p);
        m_sets.push_back(std::move(operand));
    }
    m_operands = list;
    // The initial range is the constants plus 0 up to all variables. For example, 2 counting
    // constants and 3 set variables give [2, 5].
    SetComputedRange(m_constants, m_constants + static_cast<long long>(m_sets.size()));
    Define(this, list);
}

bool SetCountOp::HoldsCounted(const Value& set) const {
    if (!set.IsSet()) return false;
    return std::any_of(m_values.begin(), m_values.end(),
                       [&](const Value& v) { return set.GetSet().ContainsValue(v); });
}

void SetCountOp::PrintExpr(std::ostream& os) const {
    os << "CountSets(";
    PrintList(os, m_operands);
    os << ";";
    for (std::size_t i = 0; i < m_values.size(); ++i)
        os << (i > 0 ? "," : "") << m_values[i];
    os << ")";
}

bool SetCountOp::Holds() const {
    int n = 0;
    for (const CPObject* o : m_operands)
        n += HoldsCounted(o->GetValue()) ? 1 : 0;
    return n == GetInt();
}

SetCountOp::Share SetCountOp::ShareOf(const Operand& o) const {
    // A bound set's value may lie over another universe than its domain's: asked by value.
    if (o.set->IsInstantiated()) return HoldsCounted(o.set->GetValue()) ? Share::Surely : Share::Never;
    const auto any = [&](const ValueSet& part) {
        return std::any_of(o.positions.begin(), o.positions.end(), [&](int p) { return part.Contains(p); });
    };
    const SetDomain& d = o.set->GetDomain();
    // Required is checked before possible, because a counted position that is required is also
    // possible and must read as Surely.
    if (any(d.Required())) return Share::Surely;
    return any(d.Possible()) ? Share::Maybe : Share::Never;
}

bool SetCountOp::Propagate() {
    int sure = m_constants;
    int maybe = 0;
    for (const Operand& o : m_sets) {
        const Share share = ShareOf(o);
        sure += share == Share::Surely ? 1 : 0;
        maybe += share == Share::Maybe ? 1 : 0;
    }
    // Restrict fails when [sure, sure + maybe] misses the count's current range.
    if (!Restrict(sure, sure + maybe)) return false;
    if (maybe == 0) return true;
    // forbid means the sure sets already reach the maximum, so no open set may become counted.
    // force means the minimum needs every open set. For example, sure 1 and maybe 2 with a count
    // of [1, 1] forbids; with a count of [3, 3] it forces.
    const bool forbid = MaxInt() == sure;
    const bool force = MinInt() == sure + maybe;
    if (!forbid && !force) return true;
    for (const Operand& o : m_sets) {
        // Sets settled before this run are left alone; one the loop settled is no longer open.
        if (ShareOf(o) != Share::Maybe) continue;
        SetDomain& d = o.set->GetDomain();
        if (forbid) {
            for (int p : o.positions)
                if (!d.Exclude(p)) return false;
            continue;
        }
        int open = -1;
        int openCount = 0;
        for (int p : o.positions)
            if (d.Possible().Contains(p)) {
                open = p;
                ++openCount;
            }
        // Only a set with exactly one counted value still possible can be made to take it; with
        // several choices the set stays open.
        if (openCount == 1 && !d.Require(open)) return false;
    }
    return true;
}

} // namespace GFCLib
