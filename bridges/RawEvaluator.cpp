/*
 * Checks a candidate solution against the raw problem on its own terms, without any engine.
 * Evaluate loads the labels into an Assignment, checks each variable's kind and domain, judges
 * every constraint through ConstraintTable, then computes the objective and the total weight of
 * the violated soft constraints. Truth and Eval call each other: a constraint used as a value
 * becomes 1 or 0, and a value used as a condition is true when nonzero. Undefined, thrown for a
 * zero divisor or an index outside its list, makes the smallest enclosing constraint false;
 * Unsupported, thrown by Fail, leaves the evaluation altogether.
 */
#include "bridges/RawEvaluator.hpp"

#include "bridges/RawKindVisitor.hpp"
#include "language/raw/RawCol.hpp"
#include "language/raw/RawRange.hpp"
#include "platform/IntArithmetic.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>
#include <unordered_map>
#include <vector>

using namespace TavLanguage;

namespace TavBridges {

namespace {

using Value = RawEvaluator::Value;
using Kind = RawEvaluator::Value::Kind;

Value IntValue(long long v) {
    Value value;
    value.kind = Kind::Int;
    value.intValue = v;
    return value;
}

Value RealValue(double v) {
    Value value;
    value.kind = Kind::Real;
    value.realValue = v;
    return value;
}

[[noreturn]] void Fail(const std::string& what) {
    throw RawEvaluator::Unsupported(what);
}

bool IsNumeric(const Value& v) {
    return v.kind == Kind::Int || v.kind == Kind::Real;
}

// No string or set converts to a number; each fails as Unsupported.
double AsReal(const Value& v) {
    if (v.kind == Kind::Int) return static_cast<double>(v.intValue);
    if (v.kind == Kind::Real) return v.realValue;
    Fail("a number was expected");
}

// A real is never rounded to an integer here, even one with no fractional part; it fails instead.
long long AsInt(const Value& v) {
    if (v.kind == Kind::Int) return v.intValue;
    Fail("an integer was expected");
}

double AsReal(const RawEvaluator::Number& v) {
    if (v.kind == Kind::Int) return static_cast<double>(v.intValue);
    if (v.kind == Kind::Real) return v.realValue;
    Fail("a number was expected");
}

long long AsInt(const RawEvaluator::Number& v) {
    if (v.kind == Kind::Int) return v.intValue;
    Fail("an integer was expected");
}

const std::set<long long>& AsSet(const Value& v) {
    if (v.kind != Kind::Set) Fail("a set was expected");
    return v.setValue;
}

// A relative tolerance: 1000 and 1000.001 differ by 0.001, within 1e-6 * 2001 = 0.002001, so they
// count as equal.
bool RealsEqual(double a, double b) {
    return std::fabs(a - b) <= 1e-6 * (1.0 + std::fabs(a) + std::fabs(b));
}

bool Equal(const Value& a, const Value& b) {
    // Two integers compare exactly; the tolerance applies only once either side is real, so 3
    // equals 3.0000001 but never 4.
    if (a.kind == Kind::Int && b.kind == Kind::Int) return a.intValue == b.intValue;
    if (IsNumeric(a) && IsNumeric(b)) return RealsEqual(AsReal(a), AsReal(b));
    if (a.kind == Kind::Str && b.kind == Kind::Str) return a.strValue == b.strValue;
    if (a.kind == Kind::Set && b.kind == Kind::Set) return a.setValue == b.setValue;
    return false; // values of different kinds (a set and a number, ...) are unequal
}

// a < b (orEqual: a <= b); numbers, or strings in lexicographic order.
bool Less(const Value& a, const Value& b, bool orEqual) {
    if (a.kind == Kind::Int && b.kind == Kind::Int)
        return orEqual ? a.intValue <= b.intValue : a.intValue < b.intValue;
    if (IsNumeric(a) && IsNumeric(b)) {
        const double x = AsReal(a);
        const double y = AsReal(b);
        // Numbers within the tolerance count as equal, so 1.0 < 1.0000001 is false while 1.0 <=
        // 1.0000001 is true.
        if (RealsEqual(x, y)) return orEqual;
        return x < y;
    }
    if (a.kind == Kind::Str && b.kind == Kind::Str)
        return orEqual ? a.strValue <= b.strValue : a.strValue < b.strValue;
    Fail("ordering of values that are not numbers");
}

// The shared arithmetic's value: undefined where it has none, refused past 64 bits.
long long Checked(Platform::CheckedInt r) {
    // Fail is noreturn, so the TooLarge case never falls through into the Undefined one.
    switch (r.outcome) {
    case Platform::IntOutcome::Exact:
        break;
    case Platform::IntOutcome::TooLarge:
        Fail("integer overflow");
    case Platform::IntOutcome::Undefined:
        throw RawEvaluator::Undefined();
    }
    return r.value;
}

long long Add(long long a, long long b) {
    return Checked(Platform::CheckedAdd(a, b));
}

long long Mul(long long a, long long b) {
    return Checked(Platform::CheckedMul(a, b));
}

std::string Text(const RawExpr& expr) {
    return expr.ToString();
}

// Only for the text of fault messages; a set prints sorted, as std::set holds it.
std::string ValueText(const Value& v) {
    std::ostringstream out;
    switch (v.kind) {
    case Kind::Int:
        out << v.intValue;
        break;
    case Kind::Real:
        out << v.realValue;
        break;
    case Kind::Str:
        out << '"' << v.strValue << '"';
        break;
    case Kind::Set: {
        out << '{';
        bool first = true;
        for (long long e : v.setValue) {
            out << (first ? "" : ",") << e;
            first = false;
        }
        out << '}';
        break;
    }
    }
    return out.str();
}

// A label's raw value as an evaluator value.
Value FromRaw(const RawExpr& raw) {
    switch (raw.GetType()) {
    case RawType::IntVal:
    case RawType::BoolVal:
        // A boolean value is the integer 0 or 1, as the BoolVar check in Evaluate expects.
        return IntValue(raw.GetInt());
    case RawType::FltVal:
        return RealValue(raw.GetFlt());
    case RawType::StrVal: {
        Value value;
        value.kind = Kind::Str;
        value.strValue = raw.GetStr();
        return value;
    }
    case RawType::SetVal: {
        Value value;
        value.kind = Kind::Set;
        // A set value must hold integers only, each once; a repeat is refused rather than merged.
        for (int i = 0; i < raw.GetSize(); ++i) {
            RPtr<RawExpr> element = raw.GetElement(i);
            if (!element || !element->IsInt()) Fail("a set value holding a non-integer");
            if (!value.setValue.insert(element->GetInt()).second)
                Fail("a set value holding an element twice");
        }
        return value;
    }
    default:
        Fail("value kind " + RawTypeName(raw.GetType()));
    }
}

// Whether an integer or string lies among a domain's values.
bool DomainHolds(const RawCol& values, const Value& v) {
    // A range holds integers only, so a string is never inside one.
    if (values.GetType() == RawType::Range) {
        const auto& range = static_cast<const RawRange&>(values);
        return v.kind == Kind::Int && v.intValue >= range.GetLow() && v.intValue <= range.GetHigh();
    }
    for (int i = 0; i < values.GetSize(); ++i) {
        RPtr<RawExpr> element = values.GetElement(i);
        if (v.kind == Kind::Int && element->IsInt() && element->GetInt() == v.intValue) return true;
        if (v.kind == Kind::Str && element->IsStr() && element->GetStr() == v.strValue) return true;
    }
    return false;
}

// DomainHolds over the domains of one solution: a list is looked through for its first
// lookup and sorted for those after it (a set variable over a million values asks for each of
// its elements: looked through each time, half a million elements took hours).
class DomainLookup {
public:
    // Keyed by the address of the value list, so the cache serves only while those lists live;
    // Evaluate makes a new lookup per call.
    bool Holds(const RawCol& values, const Value& v) {
        if (values.GetType() == RawType::Range || v.kind != Kind::Int) return DomainHolds(values, v);
        Entry& entry = m_lists[&values];
        // The first lookup of a list walks it directly, so a list asked about once is never copied
        // or sorted.
        if (entry.uses++ == 0) return DomainHolds(values, v);
        // On the second lookup the list's integers are copied and sorted once, and every later
        // lookup is a binary search over that copy.
        if (entry.uses == 2) {
            for (int i = 0; i < values.GetSize(); ++i) {
                const RPtr<RawExpr> element = values.GetElement(i);
                if (element->IsInt()) entry.ints.push_back(element->GetInt());
            }
            std::sort(entry.ints.begin(), entry.ints.end());
        }
        return std::binary_search(entry.ints.begin(), entry.ints.end(), v.intValue);
    }

private:
    struct Entry {
        int uses = 0;
        std::vector<long long> ints; // sorted, from the second lookup on
    };
    std::unordered_map<const RawCol*, Entry> m_lists;
};

} // namespace

// Rounds the slot count to a power of two at least twice n, starting from 16: for 10 labels, 16 <
// 20, so 32 slots.
void RawEvaluator::Assignment::Reserve(std::size_t n) {
    m_entries.reserve(n);
    std::size_t slots = 16;
    while (slots < 2 * n)
        slots *= 2;
    // Only grows the table; a smaller reserve keeps the slots it has.
    if (slots > m_slots.size()) Rehash(slots);
}

// Each slot holds an entry's index plus one, with 0 for an empty slot; all entries are placed
// again because their slots depend on the mask.
void RawEvaluator::Assignment::Rehash(std::size_t slots) {
    m_slots.assign(slots, 0);
    for (std::size_t k = 0; k < m_entries.size(); ++k)
        m_slots[Slot(m_entries[k].name, m_entries[k].hash)] = static_cast<std::uint32_t>(k + 1);
}

// Linear probing from the hash's low bits, returning the slot that holds this name or the first
// empty one. The loop ends because the table is kept at most half full.
std::size_t RawEvaluator::Assignment::Slot(std::string_view name, std::size_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint32_t at = m_slots[i];
        if (at == 0) return i;
        const Entry& e = m_entries[at - 1];
        if (e.hash == hash && Platform::SameName(e.name, name)) return i;
    }
}

bool RawEvaluator::Assignment::Add(const std::string& name, Value value) {
    // Keeps every index plus one within the 32-bit slots and distinct from the empty mark 0.
    if (m_entries.size() >= UINT32_MAX - 1) throw Unsupported("too many labels");
    // Doubles before the table would pass half full: with 8 entries in 16 slots, a ninth gives 2 *
    // 9 = 18 > 16, so 32 slots.
    if (2 * (m_entries.size() + 1) > m_slots.size()) Rehash(m_slots.empty() ? 16 : 2 * m_slots.size());
    const std::size_t hash = Platform::NameHash{}(name);
    const std::size_t slot = Slot(name, hash);
    // A name already present leaves the table unchanged and reports false, which Evaluate turns
    // into a duplicate-label fault.
    if (m_slots[slot] != 0) return false;
    m_entries.push_back(Entry{name, hash, std::move(value)});
    m_slots[slot] = static_cast<std::uint32_t>(m_entries.size());
    return true;
}

const Value* RawEvaluator::Assignment::Find(std::string_view name) const {
    // A fast path for lookups in label order: when the name is the entry after the last one found,
    // no hashing is needed.
    if (m_next < m_entries.size() && Platform::SameName(m_entries[m_next].name, name))
        return &m_entries[m_next++].value;
    if (m_slots.empty()) return nullptr;
    const std::uint32_t at = m_slots[Slot(name, Platform::NameHash{}(name))];
    if (at == 0) return nullptr;
    // Stores the found entry's index plus one, which is the index of the entry after it, so the
    // next in-order lookup takes the fast path.
    m_next = at;
    return &m_entries[at - 1].value;
}

Value RawEvaluator::Variable(const RawExpr& var, const Assignment& assignment) const {
    const Value* found = assignment.Find(var.GetName());
    if (found == nullptr) Fail("no value for variable " + var.GetName());
    return *found;
}

// Arrays nested inside the list are opened recursively, so f sees the leaves in order; sets and
// ranges are also accepted as lists.
template <typename F> void RawEvaluator::ForEachElement(const RawExpr& list, const Assignment& assignment, F&& f) const {
    if (list.GetType() != RawType::Array && list.GetType() != RawType::Set &&
        list.GetType() != RawType::Range)
        Fail("a list was expected, not " + Text(list));
    for (int i = 0; i < list.GetSize(); ++i) {
        RPtr<RawExpr> element = list.GetElement(i);
        if (element->GetType() == RawType::Array)
            ForEachElement(*element, assignment, f);
        else
            f(Eval(*element, assignment));
    }
}

void RawEvaluator::Flatten(const RawExpr& list, const Assignment& assignment, std::vector<Value>& out) const {
    out.reserve(out.size() + static_cast<std::size_t>(std::max(0, list.GetSize())));
    ForEachElement(list, assignment, [&](Value v) { out.push_back(std::move(v)); });
}

std::vector<RawEvaluator::Number> RawEvaluator::Numbers(const RawExpr& list, const Assignment& assignment) const {
    std::vector<Number> numbers;
    numbers.reserve(static_cast<std::size_t>(std::max(0, list.GetSize())));
    // Keeps only kind and the two numeric fields, so a long sum does not copy strings or sets; a
    // string or set term later fails in AsReal or AsInt.
    ForEachElement(list, assignment, [&](const Value& v) { numbers.push_back(Number{v.kind, v.intValue, v.realValue}); });
    return numbers;
}

std::vector<Value> RawEvaluator::List(const RawExpr& list, const Assignment& assignment) const {
    std::vector<Value> values;
    Flatten(list, assignment, values);
    return values;
}

// For top-level constraints: an undefined value anywhere makes the constraint false instead of
// leaving the evaluation.
bool RawEvaluator::Holds(const RawExpr& constraint, const Assignment& assignment) const {
    try {
        return Truth(constraint, assignment);
    } catch (const Undefined&) {
        return false;
    }
}

bool RawEvaluator::Truth(const RawExpr& expr, const Assignment& assignment) const {
    // An undefined value (a zero divisor, a position outside its list) makes the smallest
    // constraint or condition that holds it false; the logical operators then combine truths as
    // usual, so that (x = x) or (t[x] = 0) holds for every x, as its folded form does.
    try {
        if (!IsConstraintCode(expr.GetType())) {
            // A value used as a condition (a boolean variable, a reified comparison's sum, ...).
            if (expr.GetType() == RawType::SoftConstraint) Fail("a soft constraint inside a constraint");
            // Any nonzero number is true, so a reified sum of 2 counts as a true condition.
            return AsReal(Eval(expr, assignment)) != 0.0;
        }
        return ConstraintTable().Visit(*this, expr, assignment);
    } catch (const Undefined&) {
        return false;
    }
}

namespace {

using Self = const RawEvaluator;
using N = const RawExpr&;
using A = const RawEvaluator::Assignment&;

// The operands of And and Or: their arguments, with list arguments opened, in order.
std::vector<RPtr<RawExpr>> Operands(const RawExpr& expr) {
    std::vector<RPtr<RawExpr>> result;
    std::vector<RPtr<RawExpr>> pending;
    // Pushed in reverse onto a stack, so that popping yields the operands left to right. And(a,
    // [b, c], d) gives a, b, c, d.
    for (int i = expr.GetArgCount() - 1; i >= 0; --i)
        pending.push_back(RawArg(expr, i));
    while (!pending.empty()) {
        RPtr<RawExpr> next = std::move(pending.back());
        pending.pop_back();
        if (next->GetType() == RawType::Array) {
            for (int i = next->GetSize() - 1; i >= 0; --i)
                pending.push_back(next->GetElement(i));
        } else {
            result.push_back(std::move(next));
        }
    }
    return result;
}

} // namespace

const RawEvaluator::ConstraintKinds& RawEvaluator::ConstraintTable() {
    auto member = [](Self& e, N expr, A a) {
        // The element must be an integer and the second argument a set; anything else fails as
        // Unsupported.
        const long long element = AsInt(e.Eval(*RawArg(expr, 0), a));
        const bool in = AsSet(e.Eval(*RawArg(expr, 1), a)).count(element) > 0;
        return expr.GetType() == RawType::Member ? in : !in;
    };
    auto subset = [](Self& e, N expr, A a) {
        const Value va = e.Eval(*RawArg(expr, 0), a);
        const Value vb = e.Eval(*RawArg(expr, 1), a);
        const auto& sa = AsSet(va);
        const auto& sb = AsSet(vb);
        // A strict subset also needs fewer elements: {1} of {1, 2} holds, {1, 2} of {1, 2} does
        // not.
        if (!std::includes(sb.begin(), sb.end(), sa.begin(), sa.end())) return false;
        return expr.GetType() == RawType::Subset || sa.size() < sb.size();
    };
    static const ConstraintKinds table(
        "The evaluator", "constraint",
        {
            {RawType::AllDifferent,
             [](Self& e, N expr, A a) {
                 const std::vector<Value> values = e.List(*RawArg(expr, 0), a);
                 // Compares every two values with Equal, so two reals within the tolerance, or 3
                 // and 3.0, count as the same value.
                 for (std::size_t i = 0; i < values.size(); ++i)
                     for (std::size_t j = i + 1; j < values.size(); ++j)
                         if (Equal(values[i], values[j])) return false;
                 return true;
             }},
            {RawType::Sequence,
             [](Self& e, N expr, A a) {
                 // Each value may occur at most as often as in the value list.
                 const std::vector<Value> values = e.List(*RawArg(expr, 0), a);
                 const std::vector<Value> allowed = e.List(*RawArg(expr, 1), a);
                 std::map<long long, long long> budget;
                 for (const Value& v : allowed)
                     ++budget[AsInt(v)];
                 // Each use draws on its value's budget. With allowed [1, 1, 2], the values [1, 2,
                 // 1] pass, while [2, 2] takes the budget of 2 to -1 and fails.
                 for (const Value& v : values)
                     if (--budget[AsInt(v)] < 0) return false;
                 return true;
             }},
            {RawType::Circuit,
             [](Self& e, N expr, A a) {
                 // Successor form: element i names the position that follows i; one cycle through all.
                 const std::vector<Value> next = e.List(*RawArg(expr, 0), a);
                 const long long n = static_cast<long long>(next.size());
                 std::vector<bool> seen(next.size(), false);
                 // Follows successors from position 0 for n steps. With next = [1, 2, 0], the walk
                 // visits 0, 1, 2 and returns to 0, so the circuit holds. With next = [1, 0, 2],
                 // step two revisits 0 and fails. An empty list holds.
                 long long at = 0;
                 for (long long step = 0; step < n; ++step) {
                     if (seen[static_cast<std::size_t>(at)]) return false;
                     seen[static_cast<std::size_t>(at)] = true;
                     const long long successor = AsInt(next[static_cast<std::size_t>(at)]);
                     if (successor < 0 || successor >= n) return false;
                     at = successor;
                 }
                 return at == 0;
             }},
            {RawType::Element,
             [](Self& e, N expr, A a) {
                 const long long index = AsInt(e.Eval(*RawArg(expr, 0), a));
                 const std::vector<Value> values = e.List(*RawArg(expr, 1), a);
                 const Value v = e.Eval(*RawArg(expr, 2), a);
                 // A position outside the list makes this constraint false directly, the same
                 // result Undefined would give.
                 if (index < 0 || index >= static_cast<long long>(values.size())) return false;
                 return Equal(values[static_cast<std::size_t>(index)], v);
             }},
            {{RawType::Member, RawType::NotMember}, member},
            {RawType::AllDisjoint,
             [](Self& e, N expr, A a) {
                 // Fails at the first element that any two sets share; an empty list of sets
                 // holds.
                 std::set<long long> seen;
                 for (const Value& v : e.List(*RawArg(expr, 0), a))
                     for (long long element : AsSet(v))
                         if (!seen.insert(element).second) return false;
                 return true;
             }},
            {{RawType::Subset, RawType::StrictSubset}, subset},
            {RawType::Equal,
             [](Self& e, N expr, A a) {
                 return Equal(e.Eval(*RawArg(expr, 0), a), e.Eval(*RawArg(expr, 1), a));
             }},
            {RawType::NotEqual,
             [](Self& e, N expr, A a) {
                 return !Equal(e.Eval(*RawArg(expr, 0), a), e.Eval(*RawArg(expr, 1), a));
             }},
            {RawType::Greater,
             [](Self& e, N expr, A a) {
                 const Value x = e.Eval(*RawArg(expr, 0), a);
                 // x > y is judged as y < x, so the tolerance and string order of Less apply alike
                 // to all four comparisons.
                 return Less(e.Eval(*RawArg(expr, 1), a), x, false);
             }},
            {RawType::GreaterEqual,
             [](Self& e, N expr, A a) {
                 const Value x = e.Eval(*RawArg(expr, 0), a);
                 return Less(e.Eval(*RawArg(expr, 1), a), x, true);
             }},
            {RawType::Less,
             [](Self& e, N expr, A a) {
                 const Value x = e.Eval(*RawArg(expr, 0), a);
                 return Less(x, e.Eval(*RawArg(expr, 1), a), false);
             }},
            {RawType::LessEqual,
             [](Self& e, N expr, A a) {
                 const Value x = e.Eval(*RawArg(expr, 0), a);
                 return Less(x, e.Eval(*RawArg(expr, 1), a), true);
             }},
            // Every operand is evaluated, so that an undefined one is met whatever the others give.
            {RawType::And,
             [](Self& e, N expr, A a) {
                 bool all = true;
                 for (const auto& operand : Operands(expr))
                     all = e.Truth(*operand, a) && all;
                 return all;
             }},
            {RawType::Or,
             [](Self& e, N expr, A a) {
                 bool any = false;
                 for (const auto& operand : Operands(expr))
                     any = e.Truth(*operand, a) || any;
                 return any;
             }},
            {RawType::Implies,
             [](Self& e, N expr, A a) {
                 // Both sides are judged before combining, as with And and Or.
                 const bool premise = e.Truth(*RawArg(expr, 0), a);
                 const bool conclusion = e.Truth(*RawArg(expr, 1), a);
                 return !premise || conclusion;
             }},
            {RawType::Iff, [](Self& e, N expr,
                              A a) { return e.Truth(*RawArg(expr, 0), a) == e.Truth(*RawArg(expr, 1), a); }},
            {RawType::Xor, [](Self& e, N expr,
                              A a) { return e.Truth(*RawArg(expr, 0), a) != e.Truth(*RawArg(expr, 1), a); }},
            {RawType::Not, [](Self& e, N expr, A a) { return !e.Truth(*RawArg(expr, 0), a); }},
        });
    return table;
}

Value RawEvaluator::Eval(const RawExpr& expr, const Assignment& assignment) const {
    // A constraint used as a value is the integer 1 when it holds and 0 otherwise, so constraints
    // can be summed or compared.
    if (IsConstraintCode(expr.GetType())) return IntValue(Truth(expr, assignment) ? 1 : 0);
    return ExpressionTable().Visit(*this, expr, assignment);
}

namespace {

Value MinOrMax(const std::vector<Value>& values, bool isMin) {
    bool real = false;
    for (const Value& v : values)
        real = real || v.kind == Kind::Real;
    // One real in the list makes the result real: [2, 3.5] gives a minimum of 2.0 as a real.
    if (real) {
        double best = isMin ? HUGE_VAL : -HUGE_VAL;
        for (const Value& v : values)
            best = isMin ? std::min(best, AsReal(v)) : std::max(best, AsReal(v));
        return RealValue(best);
    }
    // An empty list gives the libraries' start values; any other its own least or largest,
    // past the int range too.
    if (values.empty()) return IntValue(isMin ? Platform::kLeastOfNone : Platform::kLargestOfNone);
    long long best = AsInt(values.front());
    for (const Value& v : values)
        best = isMin ? std::min(best, AsInt(v)) : std::max(best, AsInt(v));
    return IntValue(best);
}

// a op b for + - * / % Power; reals when either is real.
Value Arithmetic(RawType type, const Value& a, const Value& b) {
    // Mixing an integer with a real gives a real result, so 1 + 0.5 = 1.5; the integer path runs
    // only when both sides are integers.
    if (a.kind == Kind::Real || b.kind == Kind::Real) {
        const double x = AsReal(a);
        const double y = AsReal(b);
        switch (type) {
        case RawType::Plus:
            return RealValue(x + y);
        case RawType::Minus:
            return RealValue(x - y);
        case RawType::Times:
            return RealValue(x * y);
        case RawType::Divide:
            // A zero real divisor is undefined and makes the enclosing constraint false; a real
            // modulo fails as Unsupported.
            if (y == 0.0) throw RawEvaluator::Undefined();
            return RealValue(x / y);
        case RawType::Power:
            return RealValue(std::pow(x, y));
        default:
            Fail("% of reals");
        }
    }
    const long long x = AsInt(a);
    const long long y = AsInt(b);
    switch (type) {
    case RawType::Plus:
        return IntValue(Checked(Platform::CheckedAdd(x, y)));
    case RawType::Minus:
        return IntValue(Checked(Platform::CheckedSub(x, y)));
    case RawType::Times:
        return IntValue(Checked(Platform::CheckedMul(x, y)));
    case RawType::Divide:
        return IntValue(Checked(Platform::CheckedDiv(x, y)));
    case RawType::Modulo:
        return IntValue(Checked(Platform::CheckedMod(x, y)));
    default:
        // The remaining kind is Power, the only one left of those the table routes here.
        return IntValue(Checked(Platform::CheckedPower(x, y)));
    }
}

} // namespace

const RawEvaluator::ExpressionKinds& RawEvaluator::ExpressionTable() {
    auto variable = [](Self& e, N expr, A a) { return e.Variable(expr, a); };
    auto constant = [](Self&, N expr, A) { return FromRaw(expr); };
    auto minOrMax = [](Self& e, N expr, A a) {
        return MinOrMax(e.List(*RawArg(expr, 0), a), expr.GetType() == RawType::Minimum);
    };
    auto sum = [](Self& e, N expr, A a) {
        // A long sum's terms are kept as numbers (their kind, integer and real), not as values.
        const std::vector<Number> values = e.Numbers(*RawArg(expr, 0), a);
        std::vector<Number> coefficients;
        if (expr.GetType() == RawType::ScalProd) {
            coefficients = e.Numbers(*RawArg(expr, 1), a);
            // Extra coefficients past the terms are ignored; fewer fail.
            if (coefficients.size() < values.size()) Fail("ScalProd with fewer coefficients than terms");
        }
        bool real = false;
        for (const Number& v : values)
            real = real || v.kind == Kind::Real;
        for (const Number& c : coefficients)
            real = real || c.kind == Kind::Real;
        if (real) {
            double total = 0.0;
            for (std::size_t i = 0; i < values.size(); ++i)
                total += AsReal(values[i]) * (coefficients.empty() ? 1.0 : AsReal(coefficients[i]));
            return RealValue(total);
        }
        long long total = 0;
        // Each product and running total go through the checked arithmetic, so a sum passing 64
        // bits fails rather than wrapping.
        for (std::size_t i = 0; i < values.size(); ++i) {
            long long term = AsInt(values[i]);
            if (!coefficients.empty()) term = Mul(term, AsInt(coefficients[i]));
            total = Add(total, term);
        }
        return IntValue(total);
    };
    auto arithmetic = [](Self& e, N expr, A a) {
        const Value x = e.Eval(*RawArg(expr, 0), a);
        return Arithmetic(expr.GetType(), x, e.Eval(*RawArg(expr, 1), a));
    };
    auto setOp = [](Self& e, N expr, A a) {
        const std::vector<Value> sets = e.List(*RawArg(expr, 0), a);
        Value result;
        result.kind = Kind::Set;
        // Union merges every set. Intersection starts from the first set and keeps only what each
        // later one also holds. An empty list gives the empty set.
        for (std::size_t i = 0; i < sets.size(); ++i) {
            const auto& s = AsSet(sets[i]);
            if (expr.GetType() == RawType::Union || i == 0) {
                result.setValue.insert(s.begin(), s.end());
            } else {
                std::set<long long> kept;
                std::set_intersection(result.setValue.begin(), result.setValue.end(), s.begin(), s.end(),
                                      std::inserter(kept, kept.end()));
                result.setValue = std::move(kept);
            }
        }
        return result;
    };
    static const ExpressionKinds table(
        "The evaluator", "expression",
        {
            {{RawType::BoolVar, RawType::IntVar, RawType::FltVar, RawType::SetVar, RawType::StrVar},
             variable},
            {{RawType::BoolVal, RawType::IntVal, RawType::FltVal, RawType::StrVal, RawType::SetVal},
             constant},
            {{RawType::Minimum, RawType::Maximum}, minOrMax},
            {RawType::Cardinality,
             [](Self& e, N expr, A a) {
                 return IntValue(static_cast<long long>(AsSet(e.Eval(*RawArg(expr, 0), a)).size()));
             }},
            {{RawType::Count, RawType::CountSets},
             [](Self& e, N expr, A a) {
                 const std::vector<Value> values = e.List(*RawArg(expr, 0), a);
                 const std::vector<Value> counted = e.List(*RawArg(expr, 1), a);
                 // A set counts when it holds one of the values, anything else when it is one.
                 const auto isCounted = [&](const Value& v) {
                     if (v.kind != Kind::Set)
                         return std::any_of(counted.begin(), counted.end(),
                                            [&](const Value& c) { return Equal(v, c); });
                     // Only integer counted values can be elements of a set, so counted reals or
                     // strings never match a set value.
                     return std::any_of(counted.begin(), counted.end(), [&](const Value& c) {
                         return c.kind == Kind::Int && v.setValue.count(c.intValue) > 0;
                     });
                 };
                 return IntValue(std::count_if(values.begin(), values.end(), isCounted));
             }},
            {{RawType::Sum, RawType::ScalProd}, sum},
            {RawType::Plus, arithmetic},
            {RawType::Minus,
             [](Self& e, N expr, A a) {
                 // Two arguments mean subtraction; otherwise the first argument is negated, with
                 // the integer case checked for overflow.
                 if (expr.GetArgCount() == 2) {
                     const Value x = e.Eval(*RawArg(expr, 0), a);
                     return Arithmetic(RawType::Minus, x, e.Eval(*RawArg(expr, 1), a));
                 }
                 const Value x = e.Eval(*RawArg(expr, 0), a);
                 if (x.kind == Kind::Real) return RealValue(-x.realValue);
                 return IntValue(Checked(Platform::CheckedNeg(AsInt(x))));
             }},
            {{RawType::Times, RawType::Divide, RawType::Modulo, RawType::Power}, arithmetic},
            {RawType::Abs,
             [](Self& e, N expr, A a) {
                 const Value x = e.Eval(*RawArg(expr, 0), a);
                 if (x.kind == Kind::Real) return RealValue(std::fabs(x.realValue));
                 return IntValue(Checked(Platform::CheckedAbs(AsInt(x))));
             }},
            {{RawType::Union, RawType::Intersection}, setOp},
            {RawType::Index,
             [](Self& e, N expr, A a) {
                 const long long index = AsInt(e.Eval(*RawArg(expr, 0), a));
                 const std::vector<Value> values = e.List(*RawArg(expr, 1), a);
                 // An index outside the list is undefined, so the smallest constraint holding it
                 // becomes false.
                 if (index < 0 || index >= static_cast<long long>(values.size())) throw Undefined();
                 return values[static_cast<std::size_t>(index)];
             }},
        });
    return table;
}

RawEvaluation RawEvaluator::Evaluate(const RawSolution& solution) const {
    RawEvaluation result;
    auto fault = [&](const std::string& text) {
        result.feasible = false;
        result.faults.push_back(text);
    };

    // Every few thousand steps of a walk over the labels, variables or constraints.
    std::size_t steps = 0;
    const auto stopping = [&] {
        // The counter is shared by all the walks below and polls the stop flag only on each 4096th
        // step.
        if (++steps % 4096 != 0 || m_stop == nullptr || !m_stop->load(std::memory_order_relaxed))
            return false;
        // A stopped check drops any faults found so far and reports only that it was stopped, not
        // a verdict.
        result = RawEvaluation{};
        result.feasible = false;
        result.stopped = true;
        return true;
    };
    Assignment assignment;
    assignment.Reserve(solution.GetLabels().size());
    for (const RawLabel& label : solution.GetLabels()) {
        if (stopping()) return result;
        if (!label.GetValue()) {
            fault("label " + label.GetName() + " has no value");
            continue;
        }
        // The label is added even when earlier labels had faults, so later checks still see every
        // value.
        if (!assignment.Add(label.GetName(), FromRaw(*label.GetValue())))
            fault("label " + label.GetName() + " appears twice");
    }

    // Labels that name a variable (names are distinct, as the labels are).
    std::size_t known = 0;
    DomainLookup domains;
    auto checkVariable = [&](const RawVar& var) {
        const std::string name = var.GetName();
        // The lookup is in the order of the problem's variables, which takes the in-order fast
        // path when the labels come in that order too.
        Value* found = assignment.Find(name);
        if (found == nullptr) {
            fault("no value for variable " + name);
            return;
        }
        ++known;
        Value& v = *found;
        RPtr<RawDom> domain = var.GetDomain();
        // A variable without its own domain uses the problem's named domain, if it has one.
        if (!domain && !var.GetDomainName().empty()) domain = m_problem.FindDomain(var.GetDomainName());
        switch (var.GetType()) {
        case RawType::BoolVar:
            if (v.kind != Kind::Int || (v.intValue != 0 && v.intValue != 1))
                fault("boolean " + name + " = " + ValueText(v));
            return;
        case RawType::IntVar:
        case RawType::StrVar:
            // An integer variable needs an integer and a string variable a string; a boolean value
            // passes for an integer, as FromRaw makes it one.
            if ((var.GetType() == RawType::IntVar) != (v.kind == Kind::Int) ||
                (var.GetType() == RawType::StrVar && v.kind != Kind::Str)) {
                fault("variable " + name + " has a value of the wrong kind: " + ValueText(v));
            } else if (!domain) {
                fault("variable " + name + " has no domain");
            } else if (!domains.Holds(*domain->GetValues(), v)) {
                fault("variable " + name + " = " + ValueText(v) + " is outside its domain");
            }
            return;
        case RawType::SetVar:
            if (v.kind != Kind::Set) {
                fault("set variable " + name + " has a value of the wrong kind: " + ValueText(v));
            } else if (!domain) {
                fault("variable " + name + " has no domain");
            } else {
                for (long long e : v.setValue)
                    if (!domains.Holds(*domain->GetValues(), IntValue(e)))
                        fault("set variable " + name + " holds " + std::to_string(e) +
                              ", outside its domain");
            }
            return;
        case RawType::FltVar:
            if (!IsNumeric(v))
                fault("real variable " + name + " has a value of the wrong kind: " + ValueText(v));
            else
                v = RealValue(AsReal(v));
            return;
        default:
            fault("variable " + name + " of unknown kind");
        }
    };
    for (const auto* list : {&m_problem.GetVariables(), &m_problem.GetRealVariables()})
        for (const auto& var : *list) {
            if (stopping()) return result;
            checkVariable(*var);
        }
    // Fewer variables found than labels means some labels name no variable; only then are the
    // names gathered.
    if (known != assignment.Size()) {
        std::set<std::string, Platform::NameLess> names;
        for (const auto* list : {&m_problem.GetVariables(), &m_problem.GetRealVariables()})
            for (const auto& var : *list)
                names.insert(var->GetName());
        // In the order of the names, whatever the order of the table.
        std::set<std::string, Platform::NameLess> strangers;
        assignment.ForEachName([&](const std::string& name) {
            if (names.count(name) == 0) strangers.insert(name);
        });
        for (const std::string& name : strangers)
            fault("label " + name + " names no variable");
    }
    // Constraints are judged only after every label and variable passed, so faults over
    // constraints never mix with faults over values.
    if (!result.feasible) return result; // constraints over missing or ill-typed values mean nothing

    for (const auto* list : {&m_problem.GetConstraints(), &m_problem.GetRealConstraints()})
        for (const auto& constraint : *list) {
            if (stopping()) return result;
            if (!Holds(*constraint, assignment)) fault("violated: " + Text(*constraint));
        }

    const RPtr<RawOpt>& objective =
        m_problem.GetObjective() ? m_problem.GetObjective() : m_problem.GetRealObjective();
    if (objective) {
        result.hasObjective = true;
        try {
            // The objective is reported as a real whether integer or real; an undefined one is a
            // fault, not an infeasible value.
            result.objective = AsReal(Eval(*objective->GetExpression(), assignment));
        } catch (const Undefined&) {
            fault("objective undefined");
        }
    }

    result.hasSoftConstraints = m_problem.HasSoftConstraints();
    for (const auto& soft : m_problem.GetSoftConstraints()) {
        // Holds turns an undefined soft constraint into false, so it counts as violated and its
        // weight is added.
        if (Holds(*soft->GetConstraint(), assignment)) continue;
        RPtr<RawExpr> weight = soft->GetArg(1);
        // A real weight is truncated toward zero before it is added to the integer cost.
        result.softCost += weight->IsInt() ? weight->GetInt() : static_cast<long long>(weight->GetFlt());
    }
    return result;
}

} // namespace TavBridges
