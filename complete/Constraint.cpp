#include "complete/Constraint.hpp"

#include "complete/FiniteDomain.hpp"
#include "complete/PointerIndex.hpp"
#include "complete/Registry.hpp"
#include "complete/Trail.hpp"
#include "complete/Value.hpp"
#include "complete/Variable.hpp"
#include "platform/FatalError.hpp"

#include <algorithm>
#include <ostream>
#include <unordered_set>

namespace GFCLib {

Constraint::Constraint() : m_id(Registry::Current().NextConstraintId()) {}

Constraint::Constraint(const std::vector<CPObject*>& args) : m_id(Registry::Current().NextConstraintId()) {
    AddArgs(args);
}

void Constraint::ResetIdCounter() {
    Registry::Current().ResetConstraintIds();
}

void Constraint::Print(std::ostream& os) const {
    os << GetName();
    if (m_args.empty()) return;
    os << "(";
    for (std::size_t i = 0; i < m_args.size(); ++i) {
        if (i > 0) os << ",";
        const CPObject* a = m_args[i];
        if (a->IsVariable())
            a->PrintName(os);
        else
            a->Print(os);
    }
    os << ")";
}

void Constraint::PrintName(std::ostream& os) const {
    os << GetName();
}

void Constraint::AppendArg(CPObject* arg) {
    // A missing argument would be read at every check; refuse it where it is given.
    if (arg == nullptr) throw Platform::InternalError(std::string("Missing argument of ") + GetName());
    if (arg->IsVariable()) m_vars.push_back(static_cast<Variable*>(arg));
    m_args.push_back(arg);
}

void Constraint::AppendVarsOnce(const std::vector<Variable*>& vars) {
    // Small lists are searched; large ones are hashed, so that building a long chain of logical
    // constraints stays linear in its size at each level.
    constexpr std::size_t kSearched = 16;
    if (m_vars.size() + vars.size() <= kSearched) {
        for (Variable* v : vars)
            if (std::find(m_vars.begin(), m_vars.end(), v) == m_vars.end()) m_vars.push_back(v);
        return;
    }
    std::unordered_set<const Variable*> present(m_vars.begin(), m_vars.end());
    for (Variable* v : vars)
        if (present.insert(v).second) m_vars.push_back(v);
}

void Constraint::AddArgs(const std::vector<CPObject*>& args) {
    for (CPObject* a : args)
        AppendArg(a);
    IndexVars();
}

void Constraint::AddArg(CPObject* arg) {
    AppendArg(arg);
    IndexVars();
}

void Constraint::AddResultAndArgs(CPObject* result, const std::vector<CPObject*>& args) {
    AppendArg(result);
    AddArgs(args);
}

void Constraint::IndexVars() {
    m_argIndex.assign(m_vars.size(), -1);
    // Each variable's first position among the arguments: searched in a short list, looked up
    // in a long one (a sum of 100,000 terms would cost the square of that).
    constexpr std::size_t kSearched = 4096;
    if (m_vars.size() * m_args.size() <= kSearched) {
        for (std::size_t v = 0; v < m_vars.size(); ++v) {
            auto it = std::find(m_args.begin(), m_args.end(), static_cast<CPObject*>(m_vars[v]));
            if (it != m_args.end()) m_argIndex[v] = static_cast<int>(it - m_args.begin());
        }
    } else {
        PointerIndex first;
        first.Reserve(m_args.size());
        for (std::size_t i = 0; i < m_args.size(); ++i)
            first.Insert(m_args[i], static_cast<int>(i));
        for (std::size_t v = 0; v < m_vars.size(); ++v)
            m_argIndex[v] = first.At(static_cast<const CPObject*>(m_vars[v]));
    }
    m_argCount = static_cast<int>(m_args.size());
    m_boundCount = m_argCount - static_cast<int>(m_vars.size());
}

bool Constraint::IsAllButOneBound(int n) const {
    (void)n;
    if (Traits().forwardChecksUntilBound) return m_boundCount < static_cast<int>(m_args.size());
    return m_boundCount == static_cast<int>(m_args.size()) - 1;
}

void Constraint::Attach() {
    m_traits = Traits();
    for (std::size_t i = 0; i < m_vars.size(); ++i)
        m_vars[i]->AddConstraint(this, WakeOn(static_cast<int>(i)), static_cast<int>(i));
}

Truth Constraint::Entailment() const {
    for (const CPObject* a : m_args)
        if (!a->IsBound()) return Truth::Unknown;
    return IsSatisfied() ? Truth::True : Truth::False;
}

bool Constraint::IsPropagator() const {
    if (Traits().propagatesOnLabelling) return true;
    for (std::size_t i = 0; i < m_vars.size(); ++i)
        if (WakeOn(static_cast<int>(i)) != DomainEvent::None) return true;
    return false;
}

void Constraint::Detach() {
    for (Variable* v : m_vars)
        v->RemoveConstraint(this);
}

bool Constraint::Preprocess() {
    if (m_vars.empty()) return IsSatisfied();
    Variable* only = m_vars.front();
    const bool single =
        std::all_of(m_vars.begin(), m_vars.end(), [only](const Variable* v) { return v == only; });
    if (single && !only->IsInstantiated() && only->GetFiniteDomain() != nullptr) {
        // Its effect on the one domain is final, so filter every value, not just the bounds,
        // before the constraint leaves the search.
        if (!FilterExact(0)) return false;
        // But an expression whose values were not all tried (FilterExact), or whose range is
        // too wide to take a value out of its middle, keeps the constraint, which checks the
        // value its operands fix it to.
        const FiniteDomain* d = only->GetFiniteDomain();
        if (only->IsInduced() && d->Count() > 1 &&
            (d->Count() > kMostExactTrials || d->UniverseSize() > FiniteDomain::kMaxExplicitSize))
            return true;
        Detach();
        return true;
    }
    if (IsAllButOneBound(1) && !ForwardCheck()) return false;
    return true;
}

bool Constraint::FilterExact(int i) {
    // An expression's range may hold billions of values its operands never give (65536 * x
    // over two values of x): trying each would take minutes. It is tried from its ends.
    const Variable* x = m_vars[static_cast<std::size_t>(i)];
    const FiniteDomain* d = x->GetFiniteDomain();
    const bool wide = x->IsInduced() && d != nullptr && d->Count() > kMostExactTrials;
    return FilterByTrying(i, false, !wide);
}

bool Constraint::FilterArg(int i) {
    FiniteDomain* d = m_vars[static_cast<std::size_t>(i)]->GetFiniteDomain();
    if (d == nullptr) return true;
    return FilterByTrying(i, false, d->IsEnumerated());
}

bool Constraint::FilterArgNegated(int i) {
    FiniteDomain* d = m_vars[static_cast<std::size_t>(i)]->GetFiniteDomain();
    if (d == nullptr) return true;
    return FilterByTrying(i, true, d->IsEnumerated());
}

bool Constraint::FilterByTrying(int i, bool negated, bool exact) {
    Variable* x = m_vars[static_cast<std::size_t>(i)];
    FiniteDomain* d = x->GetFiniteDomain();
    if (d == nullptr) return true;
    const int savedIndex = x->GetIndex();
    // The trial value is taken back before a position is removed: the removal is announced at
    // once to the constraints woken by x, and one that reads x then must see it unbound.
    const auto keeps = [&](int position) {
        x->SetToIndex(position);
        const bool kept = IsSatisfied() != negated;
        x->RestoreIndex(savedIndex);
        return kept;
    };
    if (exact) {
        // A domain may hold millions of positions, each tried against the whole constraint:
        // a stop request (the time limit, a signal) is heard within a few thousand trials, and
        // the positions left untried stay (sound; the stopped search reads nothing more).
        const Trail* trail = d->GetTrail();
        long long tried = 0;
        bool stopped = false;
        // Walk positions, not ranks, so removing a value never skips the next one.
        d->ForEachIndex([&](int p) {
            if (stopped) return;
            if (++tried % kMostTrials == 0 && trail != nullptr && trail->IsStopRequested()) {
                stopped = true;
                return;
            }
            if (!keeps(p)) (void)d->Remove(p);
        });
    } else {
        // An induced variable's range can hold billions of values its operands never give (a
        // sum near the end of the int range): it is tried a bounded number of values in from
        // each end, which leaves values (sound); once its operands fix it, its one value is
        // tried. The search labels decision variables, whose ends must be tried through.
        long long left = x->IsInduced() ? kMostTrials : -1;
        for (int p = d->MinIndex(); p >= 0 && left-- != 0; p = d->NextAfter(p)) {
            if (keeps(p)) break;
            (void)d->Remove(p);
        }
        left = x->IsInduced() ? kMostTrials : -1;
        for (int p = d->MaxIndex(); p >= 0 && left-- != 0; p = d->PrevBefore(p)) {
            if (keeps(p)) break;
            (void)d->Remove(p);
        }
    }
    return !d->IsEmpty();
}

bool Constraint::ForwardCheck() {
    for (std::size_t i = 0; i < m_vars.size(); ++i)
        if (!m_vars[i]->IsInstantiated() && !FilterArg(static_cast<int>(i))) return false;
    return true;
}

void Constraint::ExpandDomains(int from) {
    for (std::size_t i = static_cast<std::size_t>(std::max(from, 0)); i < m_vars.size(); ++i) {
        // An expression's range too wide to hold value by value (v + w over {0, 2^24} each) is
        // read by its bounds: the values inside it stay, and the constraint checks the value
        // the expression's operands fix it to.
        const FiniteDomain* d = m_vars[i]->GetFiniteDomain();
        if (m_vars[i]->IsInduced() && d != nullptr && d->UniverseSize() > FiniteDomain::kMaxExplicitSize)
            continue;
        m_vars[i]->ExpandDomain();
    }
}

int Constraint::CountUnbound(int from) const {
    int n = 0;
    for (std::size_t i = static_cast<std::size_t>(std::max(from, 0)); i < m_vars.size(); ++i)
        n += m_vars[i]->IsInstantiated() ? 0 : 1;
    return n;
}

void Constraint::RecordConflict(int id) {
    Variable* y = nullptr;
    for (Variable* v : m_vars)
        if (v->GetId() == id) y = v;
    if (y == nullptr) return;
    // The others' past sets: their own parts one by one, and the ids that constraints keep
    // themselves once per constraint. A kept id counts unless the only variable here that
    // reaches that constraint is the one with that id (a past set leaves out its own id).
    struct Keeper {
        const Constraint* constraint;
        const Variable* through;
        bool several;
    };
    std::vector<Keeper> keepers;
    for (Variable* z : m_vars) {
        if (z->GetId() == id) continue;
        z->PastSet().ForEach([&](int past) {
            if (past != id) y->ConflictSet().Insert(past);
        });
        for (const Constraint* c : z->GetPastKeepers()) {
            auto it = std::find_if(keepers.begin(), keepers.end(),
                                   [c](const Keeper& k) { return k.constraint == c; });
            if (it == keepers.end())
                keepers.push_back(Keeper{c, z, false});
            else if (it->through != z)
                it->several = true;
        }
    }
    for (const Keeper& k : keepers)
        for (int past : k.constraint->GetKeptPast())
            if (past != id && (k.several || past != k.through->GetId())) y->ConflictSet().Insert(past);
}

void Constraint::RecordPast(int id) {
    if (KeepsPast()) {
        m_keptPast.push_back(id);
        return;
    }
    for (Variable* v : m_vars)
        if (v->GetId() != id) v->PastSet().Insert(id);
}

void Constraint::ErasePast(int id) {
    if (KeepsPast()) {
        // The search takes labellings back in the reverse order of making them.
        if (!m_keptPast.empty() && m_keptPast.back() == id) {
            m_keptPast.pop_back();
        } else {
            auto it = std::find(m_keptPast.rbegin(), m_keptPast.rend(), id);
            if (it != m_keptPast.rend()) m_keptPast.erase(std::next(it).base());
        }
        return;
    }
    for (Variable* v : m_vars)
        if (v->GetId() != id) v->PastSet().Erase(id);
}

std::ostream& operator<<(std::ostream& os, const Constraint& c) {
    c.Print(os);
    return os;
}

void Constraint::SetEntailed(Trail* trail) {
    if (trail == nullptr || trail->Depth() == 0 || m_entailed != 0) return;
    trail->Save(m_entailed, m_entailedStamp);
    m_entailed = 1;
}

} // namespace GFCLib
