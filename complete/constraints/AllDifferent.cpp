/*
 * Enforces that all arguments take pairwise different values, comparing them in one of three ways
 * chosen at attach time: by position in a shared domain description, by integer value through unit
 * views c * x + b, or by plain values. Attach builds one Entry per argument and an identity order.
 * Propagate first moves each fixed entry into the prefix m_order[0, m_done) and, through Separate,
 * removes its value from every entry after the prefix; it then runs a pigeonhole count in the
 * position and integer modes. m_done is saved on the domains' trail before it grows, and m_scratch
 * is a bit set reused across calls.
 */
#include "complete/constraints/AllDifferent.hpp"

#include "complete/FiniteDomain.hpp"
#include "complete/IntVar.hpp"
#include "complete/Trail.hpp"
#include "complete/Variable.hpp"
#include "complete/induced/LinearOp.hpp"

#include <algorithm>
#include <numeric>
#include <vector>

namespace GFCLib {

bool AllDifferent::IsSatisfied() const {
    const std::size_t n = m_args.size();
    // The integer mode finds duplicates by sorting and comparing neighbours, in n log n; the other
    // modes compare every pair. ValueOf reads a variable's minimum, so the answer speaks of actual
    // values only once every entry is fixed.
    if (m_mode == Mode::Integers) {
        std::vector<long long> values;
        values.reserve(n);
        for (const Entry& e : m_entries)
            values.push_back(ValueOf(e));
        std::sort(values.begin(), values.end());
        return std::adjacent_find(values.begin(), values.end()) == values.end();
    }
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (m_args[i]->GetValue() == m_args[j]->GetValue()) return false;
    return true;
}

long long AllDifferent::ValueOf(const Entry& e) const {
    if (e.constant != nullptr) return e.constant->GetValue().GetInt();
    // This is the view's value once x is fixed; for an unbound x it is the value at x's minimum.
    return e.coefficient * e.intVar->MinInt() + e.offset;
}

// A variable counts as fixed when bound, or when its finite domain has one value left, so narrowed
// entries propagate before the search binds them.
bool AllDifferent::IsFixed(const Entry& e) const {
    if (e.constant != nullptr || e.var->IsInstantiated()) return true;
    const FiniteDomain* d = e.var->GetFiniteDomain();
    return d != nullptr && d->Count() == 1;
}

void AllDifferent::Attach() {
    // An integer expression c * x + b with c = 1 or -1 is watched through x, when every argument
    // compares as an integer.
    const auto isInteger = [](const CPObject* a) {
        // Variables qualify only as IntVar, and constants only with an int or bool tag; one
        // failing argument sends every argument to the value or position comparison.
        if (a->IsVariable()) return dynamic_cast<const IntVar*>(a) != nullptr;
        const int tag = a->GetValue().GetTag();
        return tag == Value::kInt || tag == Value::kBool;
    };
    const bool integers = std::all_of(m_args.begin(), m_args.end(), isInteger);
    m_entries.clear();
    std::vector<Variable*> watched;
    bool views = false;
    for (CPObject* a : m_args) {
        Entry e;
        if (!a->IsVariable()) {
            e.constant = a;
        } else {
            e.var = static_cast<Variable*>(a);
            e.intVar = dynamic_cast<IntVar*>(e.var);
            AffineView view;
            // A unit view is entered as its variable x with coefficient and offset, and only when
            // every argument is an integer; other variables are entered as they are.
            if (const auto* linear = dynamic_cast<const LinearOp*>(a);
                integers && linear != nullptr && linear->ReadsAsUnit(view)) {
                e.var = view.x;
                e.intVar = view.x;
                e.coefficient = view.a;
                e.offset = view.b;
                views = true;
            }
            watched.push_back(e.var);
        }
        m_entries.push_back(e);
    }
    // With views, the watched variables are the underlying ones, in argument order and possibly
    // with one variable twice, so the constraint's variable list is replaced and reindexed.
    if (views) {
        m_vars = watched;
        IndexVars();
    }
    ExpandDomains(0);
    m_mode = integers ? Mode::Integers : Mode::Values;
    // Variables of one domain description compare position by position.
    const FiniteDomain* first = m_vars.empty() ? nullptr : m_vars.front()->GetFiniteDomain();
    // The position mode overrides the integer mode, but it needs no views, one domain description
    // for every watched variable, and a universe within the explicit limit.
    if (!views && first != nullptr && std::all_of(m_vars.begin(), m_vars.end(), [&](const Variable* v) {
            const FiniteDomain* d = v->GetFiniteDomain();
            return d != nullptr && d->GetSpec() == first->GetSpec();
        }) && first->UniverseSize() <= FiniteDomain::kMaxExplicitSize)
        m_mode = Mode::Positions;
    // The identity order with m_done at 0 means no entry has been propagated yet.
    m_order.resize(m_entries.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    m_done = 0;
    Constraint::Attach();
}

bool AllDifferent::Preprocess() {
    // Constant arguments must differ (the propagation takes their values from the variables):
    // sorted, equal ones stand side by side, so a long list costs no square of its length.
    if (m_mode == Mode::Integers) {
        std::vector<long long> values;
        for (const Entry& e : m_entries)
            if (e.constant != nullptr) values.push_back(ValueOf(e));
        std::sort(values.begin(), values.end());
        if (std::adjacent_find(values.begin(), values.end()) != values.end()) return false;
    } else {
        std::vector<const Value*> values;
        for (const Entry& e : m_entries)
            if (e.constant != nullptr) values.push_back(&e.constant->GetValue());
        // The pointers are sorted by the values they point to, so equal constants end up side by
        // side whatever their addresses.
        std::sort(values.begin(), values.end(), [](const Value* a, const Value* b) { return *a < *b; });
        const auto same = [](const Value* a, const Value* b) { return *a == *b; };
        if (std::adjacent_find(values.begin(), values.end(), same) != values.end()) return false;
    }
    return Propagate();
}

bool AllDifferent::Propagate() {
    if (!TakeFixedValues()) return false;
    if (m_mode == Mode::Positions) return Pigeonhole();
    if (m_mode == Mode::Integers) return PigeonholeIntegers();
    // The value mode has no counting check, only the removals of fixed values.
    return true;
}

// e must be fixed. f loses e's value, `fixed` reports whether f is left with one value, and false
// means f's domain emptied or two fixed entries clash.
bool AllDifferent::Separate(const Entry& e, const Entry& f, bool& fixed) const {
    if (f.constant != nullptr || f.var->IsInstantiated()) {
        if (m_mode == Mode::Integers) return ValueOf(e) != ValueOf(f);
        const CPObject& a = e.constant != nullptr ? *e.constant : *e.var;
        const CPObject& b = f.constant != nullptr ? *f.constant : *f.var;
        if (a.IsBound()) return a.GetValue() != b.GetValue();
        // An unbound e reaches here only with one value left, read at its minimum index.
        const FiniteDomain* d = e.var->GetFiniteDomain();
        return d->ValueAt(d->MinIndex()) != b.GetValue();
    }
    switch (m_mode) {
    case Mode::Positions: {
        FiniteDomain* d = f.var->GetFiniteDomain();
        int position = -1;
        // All domains share one description, so positions agree across them: a constant is looked
        // up by value in f's domain, and a variable's position is used as it is.
        if (e.constant != nullptr)
            position = d->IndexOf(e.constant->GetValue());
        else
            position = e.var->IsInstantiated() ? e.var->GetIndex() : e.var->GetFiniteDomain()->MinIndex();
        if (!d->Contains(position)) return true;
        if (!d->Remove(position)) return false;
        fixed = d->Count() == 1;
        return true;
    }
    case Mode::Integers: {
        // c is 1 or -1, so c * x + b = w gives x = (w - b) * c.
        const long long x = (ValueOf(e) - f.offset) * f.coefficient;
        if (!f.intVar->ContainsInt(x)) return true;
        if (!f.intVar->RemoveInt(x)) return false;
        fixed = f.intVar->GetDomain().Count() == 1;
        return true;
    }
    case Mode::Values:
        break;
    }
    bool holds = true;
    if (e.constant != nullptr || e.var->IsInstantiated()) {
        holds = f.var->RemoveValueOf(e.constant != nullptr ? *e.constant : *e.var);
    } else {
        const FiniteDomain* d = e.var->GetFiniteDomain();
        holds = f.var->RemoveValueOf(d->ValueAt(d->MinIndex()));
    }
    const FiniteDomain* d = f.var->GetFiniteDomain();
    fixed = d != nullptr && d->Count() == 1;
    return holds;
}

bool AllDifferent::TakeFixedValues() {
    // The search gives the domains its trail after this constraint was attached: read it here.
    const FiniteDomain* first = m_vars.empty() ? nullptr : m_vars.front()->GetFiniteDomain();
    Trail* const trail = first != nullptr ? first->GetTrail() : nullptr;
    const int n = static_cast<int>(m_entries.size());
    // Giving a value away may fix an entry already passed over: walk again until none is.
    bool again = true;
    while (again) {
        again = false;
        for (int k = m_done; k < n; ++k) {
            const Entry& e = m_entries[static_cast<std::size_t>(m_order[static_cast<std::size_t>(k)])];
            if (!IsFixed(e)) continue;
            // The entry displaced from m_done was checked earlier in this pass and was not fixed
            // then; if a Separate call fixed it since, `again` brings another pass.
            std::swap(m_order[static_cast<std::size_t>(k)], m_order[static_cast<std::size_t>(m_done)]);
            // m_done is saved with its stamp on the trail before it grows.
            if (trail != nullptr) trail->Save(m_done, m_doneStamp);
            ++m_done;
            for (int j = m_done; j < n; ++j) {
                const Entry& f = m_entries[static_cast<std::size_t>(m_order[static_cast<std::size_t>(j)])];
                // Two views of one variable are told apart by the full check once it is bound.
                if (f.var != nullptr && f.var == e.var) continue;
                bool fixed = false;
                // A failure returns at once, leaving m_done where it had got to.
                if (!Separate(e, f, fixed)) return false;
                again = again || fixed;
            }
        }
    }
    return true;
}

bool AllDifferent::PigeonholeIntegers() const {
    // The values the unbound arguments can still take, over the span they lie in (skipped when
    // that span is wide: it is a quick check, not a necessary one).
    long long lo = 0;
    long long hi = -1;
    int unbound = 0;
    for (const Entry& e : m_entries) {
        if (e.var == nullptr || e.var->IsInstantiated()) continue;
        const long long a = e.coefficient * e.intVar->MinInt() + e.offset;
        const long long b = e.coefficient * e.intVar->MaxInt() + e.offset;
        // With a coefficient of -1, the image of x's bounds is reversed, hence the minimum and
        // maximum of both ends.
        if (unbound++ == 0) {
            lo = std::min(a, b);
            hi = std::max(a, b);
        } else {
            lo = std::min({lo, a, b});
            hi = std::max({hi, a, b});
        }
    }
    if (unbound <= 1) return true;
    // Example: three unbound entries all within 1..2 span two values, fewer than three, so the
    // check fails at once.
    if (hi - lo + 1 < unbound) return false;
    if (hi - lo + 1 > 4096) return true;
    BitVector& values = m_scratch;
    const int n = static_cast<int>(hi - lo + 1);
    // m_scratch is resized only when its length differs; otherwise it is just cleared.
    if (values.BitCount() != n)
        values.Resize(n, false);
    else
        values.ClearAll();
    // Only unbound entries count, including those narrowed to one value but not yet bound;
    // constants and bound variables are skipped.
    for (const Entry& e : m_entries) {
        if (e.var == nullptr || e.var->IsInstantiated()) continue;
        const IntDomainSpec* spec = e.intVar->GetIntSpec();
        e.intVar->GetDomain().ForEachIndex([&](int p) {
            // Each position of x's domain is mapped to its integer, passed through the view, and
            // offset by lo into the bit set.
            values.Set(static_cast<int>(e.coefficient * spec->IntAt(p) + e.offset - lo), true);
        });
    }
    return values.Count() >= unbound;
}

// Marks the union of the unbound variables' positions over the shared universe; fewer marked
// positions than unbound variables means two of them must share a value. The position mode ensures
// m_vars is not empty.
bool AllDifferent::Pigeonhole() const {
    BitVector& values = m_scratch;
    const int n = static_cast<int>(m_vars.front()->GetFiniteDomain()->UniverseSize());
    if (values.BitCount() != n)
        values.Resize(n, false);
    else
        values.ClearAll();
    int unbound = 0;
    for (const Variable* v : m_vars) {
        if (v->IsInstantiated()) continue;
        v->GetFiniteDomain()->AddTo(values);
        ++unbound;
    }
    return unbound == 0 || values.Count() >= unbound;
}

} // namespace GFCLib
