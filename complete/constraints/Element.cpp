/*
 * Enforces value = list[index] between two arguments and a stored list of values. Propagate first
 * restricts the index to the list's positions. When both arguments are unbound integer variables,
 * every entry is an integer and the value's universe is small, it then runs PropagateInts, which
 * works on domain positions with a bit mark set. Otherwise it drops index values whose entry the
 * value disallows, then narrows the value through NarrowValue. Read caches the integer views once,
 * until SetValueList clears m_read; m_marks and m_supported are scratch reused from call to call.
 */
#include "complete/constraints/Element.hpp"

#include "complete/IntVar.hpp"
#include "complete/induced/InducedIntVar.hpp"

#include <algorithm>

#include <ostream>

namespace GFCLib {

void Element::Print(std::ostream& os) const {
    os << GetName() << "(";
    if (!m_args.empty()) m_args[0]->PrintName(os);
    os << ",[";
    for (std::size_t i = 0; i < m_list.size(); ++i)
        os << (i > 0 ? "," : "") << m_list[i];
    os << "],";
    if (m_args.size() > 1) m_args[1]->PrintName(os);
    os << ")";
}

bool Element::IsSatisfied() const {
    // With fewer than two arguments it never holds; an index that is not an integer in 0 .. size-1
    // fails before the list is read.
    if (m_args.size() < 2) return false;
    const Value& index = A()->GetValue();
    if (!index.IsInt() || index.GetInt() < 0 || index.GetInt() >= static_cast<int>(m_list.size()))
        return false;
    return m_list[static_cast<std::size_t>(index.GetInt())] == B()->GetValue();
}

bool Element::Preprocess() {
    if (m_args.size() < 2) return false;
    // Only an unbound integer index is narrowed here; a fixed index outside the list is left for
    // IsSatisfied to reject.
    if (auto* index = dynamic_cast<IntVar*>(A()); index != nullptr && !index->IsInstantiated())
        if (!index->KeepRange(0, static_cast<long long>(m_list.size()) - 1)) return false;
    return Constraint::Preprocess();
}

void Element::Read() {
    m_read = true;
    m_index = m_args.size() < 2 ? nullptr : dynamic_cast<IntVar*>(A());
    m_intValue = m_args.size() < 2 ? nullptr : dynamic_cast<IntVar*>(B());
    m_ints.clear();
    for (const Value& v : m_list) {
        // One non-integer entry turns off the integer road: with m_intValue null Propagate takes
        // the general one, while m_index stays set.
        if (!v.IsInt()) {
            m_ints.clear();
            m_intValue = nullptr;
            return;
        }
        m_ints.push_back(v.GetInt());
    }
}

bool Element::PropagateInts(IntVar& index, IntVar& value) {
    // The index keeps the positions whose entry the value can take.
    FiniteDomain& di = index.GetDomain();
    const IntDomainSpec* si = index.GetIntSpec();
    // Reading m_ints at IntAt(p) relies on Propagate having restricted the index to 0 .. n-1
    // before calling.
    for (int p = di.MinIndex(); p >= 0; p = di.NextAfter(p))
        if (!value.ContainsInt(m_ints[static_cast<std::size_t>(si->IntAt(p))]) &&
            !index.Exclude(si->IntAt(p)))
            return false;
    if (di.IsEmpty()) return false;
    // The value keeps the entries at the positions left.
    FiniteDomain& dv = value.GetDomain();
    const IntDomainSpec* sv = value.GetIntSpec();
    const int size = static_cast<int>(dv.UniverseSize());
    // The marks are sized to the value's universe, resized only when that size differs, otherwise
    // just cleared.
    if (m_marks.BitCount() != size)
        m_marks.Resize(size, false);
    else
        m_marks.ClearAll();
    // (An index too wide to hold holes may keep a position whose entry the value cannot take.)
    for (int p = di.MinIndex(); p >= 0; p = di.NextAfter(p))
        if (const int k = sv->IndexOfInt(m_ints[static_cast<std::size_t>(si->IntAt(p))]); k >= 0)
            m_marks.Set(k, true);
    return dv.KeepMarked(m_marks);
}

bool Element::Propagate() {
    // Missing arguments, or an index that is its own value, get no propagation here.
    if (m_args.size() < 2 || A() == B()) return true;
    if (!m_read) Read();
    auto* index = m_index;
    if (index == nullptr) return true;
    const long long n = static_cast<long long>(m_list.size());
    if (!index->Restrict(0, n - 1)) return false;
    // Over integers with small domains: by positions.
    if (m_intValue != nullptr && !index->IsInstantiated() && !m_intValue->IsInstantiated() &&
        m_intValue->GetDomain().UniverseSize() <= InducedIntVar::kMarkableUniverse)
        return PropagateInts(*index, *m_intValue);
    const auto allows = [&](const Value& v) {
        if (B()->IsBound()) return B()->GetValue() == v;
        const FiniteDomain* d = static_cast<const Variable*>(B())->GetFiniteDomain();
        return d == nullptr || d->ContainsValue(v);
    };
    if (!index->IsInstantiated()) {
        // After the restriction the index has at most n values, whatever its universe.
        for (long long k = index->MinInt(); k <= index->MaxInt(); ++k)
            if (index->ContainsInt(k) && !allows(m_list[static_cast<std::size_t>(k)]) && !index->Exclude(k))
                return false;
    }
    // With the value bound, the exclusions above already did the index's work; only a fixed index
    // is checked against the entry.
    if (B()->IsBound()) return !index->IsInstantiated() || IsSatisfied();
    return NarrowValue(*index, *static_cast<Variable*>(B()));
}

bool Element::NarrowValue(const IntVar& index, Variable& value) {
    FiniteDomain* d = value.GetFiniteDomain();
    if (d == nullptr) return true;
    const auto forEachPosition = [&](auto&& f) {
        for (long long k = index.MinInt(); k <= index.MaxInt(); ++k)
            if (index.Allows(k)) f(m_list[static_cast<std::size_t>(k)]);
    };
    if (auto* x = dynamic_cast<IntVar*>(&value); x != nullptr) {
        m_supported.clear();
        forEachPosition([&](const Value& v) { m_supported.push_back(v.GetInt()); });
        // For example, list [3,7,5] with index {0,2} gives supported {3,5}: the value is kept in
        // 3..5, and 4 is excluded below when the domain is small enough.
        if (m_supported.empty()) return false;
        std::sort(m_supported.begin(), m_supported.end());
        if (!x->KeepRange(m_supported.front(), m_supported.back())) return false;
        // Past the filter limit the value keeps its bounds only, holes are not walked.
        if (d->Count() > InducedIntVar::kValueFilterLimit) return true;
        for (int p = d->MinIndex(); p >= 0; p = d->NextAfter(p)) {
            const int v = x->GetIntSpec()->IntAt(p);
            if (!std::binary_search(m_supported.begin(), m_supported.end(), v) && !x->Exclude(v))
                return false;
        }
        return !d->IsEmpty();
    }
    const int size = static_cast<int>(d->UniverseSize());
    if (m_marks.BitCount() != size)
        m_marks.Resize(size, false);
    else
        m_marks.ClearAll();
    // Each position the index allows marks its entry's place in the value's universe; unmarked
    // values are dropped.
    forEachPosition([&](const Value& v) { m_marks.Set(d->IndexOf(v), true); });
    return d->KeepMarked(m_marks);
}

bool Element::FilterArg(int i) {
    Variable* x = m_vars[static_cast<std::size_t>(i)];
    // Index side with the value bound: positions outside the list or holding another entry are
    // removed straight from the domain.
    if (IsFirst(i) && A() != B()) {
        // The index keeps the positions holding the bound value.
        auto* index = dynamic_cast<IntVar*>(x);
        if (index == nullptr) return Constraint::FilterArg(i);
        const Value& v = B()->GetValue();
        FiniteDomain& d = index->GetDomain();
        for (int p = d.MinIndex(); p >= 0; p = d.NextAfter(p)) {
            const int k = index->GetIntSpec()->IntAt(p);
            if (k < 0 || k >= static_cast<int>(m_list.size()) || m_list[static_cast<std::size_t>(k)] != v)
                (void)d.Remove(p);
        }
        return !d.IsEmpty();
    }
    if (A() == B()) return Constraint::FilterArg(i);
    // Value side with the index bound: the value keeps just the entry at it, and an index outside
    // the list fails.
    const Value& index = A()->GetValue();
    if (!index.IsInt() || index.GetInt() < 0 || index.GetInt() >= static_cast<int>(m_list.size()))
        return false;
    return x->KeepValuesOf(m_list[static_cast<std::size_t>(index.GetInt())]);
}

} // namespace GFCLib
