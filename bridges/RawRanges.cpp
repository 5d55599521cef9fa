/*
 * Computes integer bounds for every expression of a raw problem and throws IntegerOverflow when an
 * expression's values can pass the 64-bit integers. RefuseOverflow builds one RawRanges and walks
 * each constraint, soft constraint and the objective with Of. Of goes through OfHeld, which caches
 * nodes in m_shared, and then through Compute, which gets its arguments' bounds first and then
 * reads the operator's row in kBoundsRows by kind code. The rows combine bounds through the
 * platform's checked arithmetic, so an overflow is caught at the innermost node that causes it.
 */
#include "bridges/RawRanges.hpp"

#include "language/raw/RawCol.hpp"
#include "language/raw/RawKindRows.hpp"
#include "language/raw/RawRange.hpp"
#include "platform/IntArithmetic.hpp"

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <vector>

using namespace TavLanguage;

namespace TavBridges {

namespace {

using Platform::IntOutcome;
using Bounds = RawRanges::Bounds;

[[noreturn]] void Overflow(const RawExpr& expr) {
    throw IntegerOverflow(expr);
}

// The shared bounds of a result over its operands' candidates, refused past the 64-bit integers;
// [0, 0] where no pair of candidates has a result.
Bounds Checked(const RawExpr& expr, const Platform::CheckedBounds& b) {
    // TooLarge is the only outcome refused here; any other outcome keeps the computed bounds.
    if (b.outcome == IntOutcome::TooLarge) Overflow(expr);
    // Empty means no pair of candidates has a result, for example a divisor whose only candidate
    // is 0.
    if (b.bounds.IsEmpty()) return {0, 0};
    return {b.bounds.lo, b.bounds.hi};
}

Bounds OverCandidates(const RawExpr& expr, const Bounds& a, const Bounds& b,
                      Platform::CheckedInt (*op)(long long, long long)) {
    return Checked(
        expr, Platform::BoundsOver(Platform::IntBounds{a.lo, a.hi}, Platform::IntBounds{b.lo, b.hi}, op));
}

// The bounds of a sum of terms of these bounds (the shared rule of a sum's parts).
template <typename Terms> Bounds Sum(const RawExpr& expr, const Terms& terms) {
    // Each term's lo and hi add into the running bounds; any outcome but Exact is refused, so a
    // sum of [0, LLONG_MAX] and [1, 1] throws.
    Platform::CheckedSum sum;
    for (const Bounds& term : terms)
        sum.Add(term.lo, term.hi);
    if (sum.Outcome() != IntOutcome::Exact) Overflow(expr);
    return {sum.Bounds().lo, sum.Bounds().hi};
}


// The elements' bounds of a list argument (Sum, Count, ...).
std::vector<Bounds> ListBounds(RawRanges& ranges, const RawExpr& expr, int i) {
    std::vector<Bounds> list;
    const RPtr<RawExpr> arg = expr.GetArg(i);
    // An argument that is not a list gives an empty list, which the rows below treat as an
    // operator over nothing.
    if (!arg->IsArray()) return list;
    for (int k = 0; k < arg->GetSize(); ++k)
        list.push_back(ranges.Of(*arg->GetElement(k)));
    return list;
}

// The bounds of an operator node from its arguments' bounds (a list argument has [0, 0]).
using BoundsRow = Bounds (*)(RawRanges& ranges, const RawExpr& expr, int n, const std::vector<Bounds>& args);

// What no road reads as a number: sets.
Bounds NoBounds(RawRanges&, const RawExpr&, int, const std::vector<Bounds>&) {
    return {0, 0};
}

Bounds MinimumOrMaximum(RawRanges& ranges, const RawExpr& expr, int, const std::vector<Bounds>&) {
    const std::vector<Bounds> list = ListBounds(ranges, expr, 0);
    // An empty list takes the platform's shared value for a minimum or maximum of nothing, as both
    // bounds.
    if (list.empty())
        return expr.GetType() == RawType::Minimum ? Bounds{Platform::kLeastOfNone, Platform::kLeastOfNone}
                                                  : Bounds{Platform::kLargestOfNone, Platform::kLargestOfNone};
    Bounds b = list.front();
    // Both ends move the same way. For example, Minimum over [1, 4] and [2, 3] gives [min 1 2, min
    // 4 3] = [1, 3].
    for (const Bounds& e : list) {
        b.lo = expr.GetType() == RawType::Minimum ? std::min(b.lo, e.lo) : std::max(b.lo, e.lo);
        b.hi = expr.GetType() == RawType::Minimum ? std::min(b.hi, e.hi) : std::max(b.hi, e.hi);
    }
    return b;
}

Bounds SumOrScalProd(RawRanges& ranges, const RawExpr& expr, int, const std::vector<Bounds>&) {
    const std::vector<Bounds> terms = ListBounds(ranges, expr, 0);
    // Sum is read as ScalProd with every coefficient [1, 1].
    const std::vector<Bounds> coefficients = expr.GetType() == RawType::ScalProd
                                                 ? ListBounds(ranges, expr, 1)
                                                 : std::vector<Bounds>(terms.size(), Bounds{1, 1});
    std::vector<Bounds> products;
    // Pairs stop at the shorter list. Terms [0, 2] and [1, 1] with coefficients [3, 3] and [-2,
    // -2] give products [0, 6] and [-2, -2], and the sum is [-2, 4].
    for (std::size_t i = 0; i < terms.size() && i < coefficients.size(); ++i)
        products.push_back(OverCandidates(expr, terms[i], coefficients[i], Platform::CheckedMul));
    return Sum(expr, products);
}

// One row per operator kind; each row gets the node's argument count and its arguments' bounds,
// already computed by Compute.
constexpr RawKindRow<BoundsRow> kBoundsRows[] = {
    {RawType::Plus, [](RawRanges&, const RawExpr& expr, int,
                       const std::vector<Bounds>& args) {
                       return Sum(expr, std::initializer_list<Bounds>{args[0], args[1]});
                   }},
    {RawType::Minus,
     [](RawRanges&, const RawExpr& expr, int n, const std::vector<Bounds>& args) {
         // The last argument is negated as 0 minus it. Binary [2, 5] - [1, 3] negates to [-3, -1]
         // and sums to [-1, 4]; unary returns the negation alone.
         const Bounds negated = OverCandidates(expr, {0, 0}, args[n - 1], Platform::CheckedSub);
         return n == 1 ? negated : Sum(expr, std::initializer_list<Bounds>{args[0], negated});
     }},
    {RawType::Times,
     [](RawRanges&, const RawExpr& expr, int, const std::vector<Bounds>& args) {
         return OverCandidates(expr, args[0], args[1], Platform::CheckedMul);
     }},
    {RawType::Divide,
     [](RawRanges&, const RawExpr& expr, int, const std::vector<Bounds>& args) {
         return OverCandidates(expr, args[0], args[1], Platform::CheckedDiv);
     }},
    {RawType::Modulo,
     [](RawRanges&, const RawExpr& expr, int, const std::vector<Bounds>& args) -> Bounds {
         // When both operands are single values, the remainder is computed exactly, including a
         // zero divisor's empty result.
         if (args[0].lo == args[0].hi && args[1].lo == args[1].hi)
             return OverCandidates(expr, args[0], args[1], Platform::CheckedMod);
         // The remainder has the dividend's sign, is no larger than it and smaller than the
         // divisor.
         const long long below =
             args[1].hi == LLONG_MIN ? LLONG_MAX : std::max(args[1].hi - 1, -(args[1].lo + 1));
         // `below` is the largest remainder size the divisor allows: divisor [-3, 5] gives max(4,
         // 2) = 4, and dividend [-10, 2] then gives [-4, 2]. A divisor of only LLONG_MIN skips hi
         // - 1, which would overflow.
         return {std::max(std::min(args[0].lo, 0LL), -below), std::min(std::max(args[0].hi, 0LL), below)};
     }},
    {RawType::Power,
     [](RawRanges&, const RawExpr& expr, int, const std::vector<Bounds>& args) {
         return Checked(expr, Platform::PowerBounds(Platform::IntBounds{args[0].lo, args[0].hi},
                                                    Platform::IntBounds{args[1].lo, args[1].hi}));
     }},
    {RawType::Abs,
     [](RawRanges&, const RawExpr& expr, int, const std::vector<Bounds>& args) -> Bounds {
         const Platform::CheckedInt lo = Platform::CheckedAbs(args[0].lo);
         const Platform::CheckedInt hi = Platform::CheckedAbs(args[0].hi);
         // Abs of LLONG_MIN has no 64-bit value, so it is refused.
         if (!lo.IsExact() || !hi.IsExact()) Overflow(expr);
         // An interval across 0 reaches 0: [-3, 5] gives [0, 5], while [-7, -2] gives [2, 7].
         if (args[0].lo <= 0 && args[0].hi >= 0) return {0, std::max(lo.value, hi.value)};
         return {std::min(lo.value, hi.value), std::max(lo.value, hi.value)};
     }},
    {RawType::Sum, &SumOrScalProd},
    {RawType::ScalProd, &SumOrScalProd},
    {RawType::Minimum, &MinimumOrMaximum},
    {RawType::Maximum, &MinimumOrMaximum},
    // The sets that hold a value: any number of them.
    {RawType::CountSets,
     [](RawRanges& ranges, const RawExpr& expr, int, const std::vector<Bounds>&) {
         // Bounded by how many sets the list holds.
         return Bounds{0, static_cast<long long>(ListBounds(ranges, expr, 0).size())};
     }},
    {RawType::Count,
     [](RawRanges& ranges, const RawExpr& expr, int, const std::vector<Bounds>&) {
         const std::vector<Bounds> list = ListBounds(ranges, expr, 0);
         std::vector<long long> counted;
         const RPtr<RawExpr> values = expr.GetArg(1);
         for (int i = 0; values->IsArray() && i < values->GetSize(); ++i)
             if (values->GetElement(i)->IsInt()) counted.push_back(values->GetElement(i)->GetInt());
         // Elements of one value each count exactly.
         Bounds count{0, 0};
         for (const Bounds& e : list) {
             // Only a single-valued element is looked up. Elements [1, 1], [2, 2] and [0, 3]
             // counting value 1 give [1, 2].
             const bool in = std::find(counted.begin(), counted.end(), e.lo) != counted.end();
             if (e.lo != e.hi)
                 ++count.hi;
             else if (in)
                 ++count.lo, ++count.hi;
         }
         return count;
     }},
    {RawType::Cardinality,
     [](RawRanges&, const RawExpr&, int, const std::vector<Bounds>&) {
         // No bound is derived from the set.
         return Bounds{0, INT_MAX};
     }},
    {RawType::Index,
     [](RawRanges& ranges, const RawExpr& expr, int, const std::vector<Bounds>& args) {
         // The entries the position can reach.
         const std::vector<Bounds> values = ListBounds(ranges, expr, 1);
         Bounds b{LLONG_MAX, LLONG_MIN};
         // Positions are clipped to the list. For example, position [-2, 1] reads entries 0 and 1
         // only, and the result is their combined bounds.
         for (long long i = std::max(args[0].lo, 0LL);
              i <= args[0].hi && i < static_cast<long long>(values.size()); ++i)
             b = {std::min(b.lo, values[static_cast<std::size_t>(i)].lo),
                  std::max(b.hi, values[static_cast<std::size_t>(i)].hi)};
         // No reachable entry leaves b inverted, and that maps to [0, 0].
         return b.lo > b.hi ? Bounds{0, 0} : b;
     }},
    {RawType::Union, &NoBounds},
    {RawType::Intersection, &NoBounds},
};
// Compilation fails if an operator kind has no row, so the table look-up in Compute always finds
// an entry.
static_assert(CoversFamilies(kBoundsRows, {RawFamily::Operator}), "every operator kind needs its bounds row");
// Indexes the rows by kind code for the dispatch at the end of Compute.
constexpr auto kBoundsByKind = ByCode(kBoundsRows);

} // namespace

TranslationError IntegerOverflow(const RawExpr& expr) {
    return TranslationError("Integer overflow: the values of " + expr.ToString() +
                            " can pass the 64-bit integers");
}

void RawRanges::RefuseOverflow(const RawCSP& problem) {
    RawRanges ranges(problem);
    // One RawRanges serves the whole problem, so a node shared between constraints is computed
    // once. AtSourceLine ties any throw to that entry's line.
    for (std::size_t i = 0; i < problem.GetConstraints().size(); ++i)
        AtSourceLine(problem.ConstraintLine(i), [&] { (void)ranges.Of(*problem.GetConstraints()[i]); });
    for (std::size_t i = 0; i < problem.GetSoftConstraints().size(); ++i)
        AtSourceLine(problem.SoftConstraintLine(i),
                     [&] { (void)ranges.Of(*problem.GetSoftConstraints()[i]); });
    if (problem.GetObjective())
        AtSourceLine(problem.ObjectiveLine(), [&] { (void)ranges.Of(*problem.GetObjective()); });
}

RawRanges::Bounds RawRanges::Of(const RawExpr& expr) {
    return OfHeld(expr, 0, false);
}

// Values, nodes held by nothing beyond these `handles`, and kinds outside operators, constraints,
// lists and integer variables are computed on each visit without caching. Other nodes are cached
// by address. `readAgain` skips the count test, so list elements are cached even when held once.
RawRanges::Bounds RawRanges::OfHeld(const RawExpr& expr, int handles, bool readAgain) {
    // Leaves cost less to compute than to look up.
    if (expr.IsVal() || (expr.GetCount() - handles <= 1 && !readAgain) ||
        (!expr.IsOp() && !expr.IsCon() && !expr.IsArray() && expr.GetType() != RawType::IntVar))
        return Compute(expr);
    const auto known = m_shared.find(&expr);
    if (known != m_shared.end()) return known->second;
    const Bounds b = Compute(expr);
    // Stored after Compute, so a node whose computation threw is never cached.
    m_shared.emplace(&expr, b);
    return b;
}

RawRanges::Bounds RawRanges::OfVariable(const RawExpr& var) {
    // Boolean, non-integer and undeclared integer variables get fixed bounds without reading any
    // domain.
    if (var.GetType() == RawType::BoolVar) return {0, 1};
    if (var.GetType() != RawType::IntVar) return {0, 0};
    const RawVar* declared = dynamic_cast<const RawVar*>(&var);
    if (declared == nullptr) return {INT_MIN, INT_MAX};
    RPtr<RawDom> domain = declared->GetDomain();
    // A domain not attached to the variable is looked up by its name in the problem.
    if (!domain) domain = m_problem.FindDomain(declared->GetDomainName());
    if (!domain || !domain->GetValues()) return {INT_MIN, INT_MAX};
    const RawCol& values = *domain->GetValues();
    // A range's ends are taken directly; an enumerated domain is scanned for its integer elements.
    if (values.GetType() == RawType::Range) {
        const auto& range = static_cast<const RawRange&>(values);
        return {range.GetLow(), range.GetHigh()};
    }
    Bounds b{LLONG_MAX, LLONG_MIN};
    for (int i = 0; i < values.GetSize(); ++i) {
        const RPtr<RawExpr> v = values.GetElement(i);
        if (!v->IsInt()) continue;
        b.lo = std::min<long long>(b.lo, v->GetInt());
        b.hi = std::max<long long>(b.hi, v->GetInt());
    }
    // A domain with no integer element leaves b inverted and gives [0, 0].
    return b.lo > b.hi ? Bounds{0, 0} : b;
}

RawRanges::Bounds RawRanges::Compute(const RawExpr& expr) {
    if (expr.IsVal()) return expr.IsInt() ? Bounds{expr.GetInt(), expr.GetInt()} : Bounds{0, 0};
    if (expr.IsArray()) {
        // Elements are walked with readAgain set, so any overflow inside them surfaces here and
        // their bounds are cached for the operator that reads the list.
        for (int i = 0; i < expr.GetSize(); ++i)
            (void)OfHeld(*expr.GetElement(i), 1, true);
        return {0, 0};
    }
    const int n = expr.GetArgCount();
    // A node without arguments that is neither a value nor a list is treated as a variable.
    if (n == 0) return OfVariable(expr);
    std::vector<Bounds> args;
    args.reserve(static_cast<std::size_t>(n));
    // Arguments are computed before the node's own kind is checked, so an overflow inside a
    // constraint or an objective is still refused.
    for (int i = 0; i < n; ++i)
        args.push_back(OfHeld(*expr.GetArg(i), 1, false));
    // A constraint, or an objective node, used as a value is 0 or 1.
    if (expr.IsCon() || expr.GetType() == RawType::Minimise || expr.GetType() == RawType::Maximise)
        return {0, 1};
    // A node of a shape outside its kind is the translators' to refuse.
    const RawKind* kind = FindRawKind(expr.GetType());
    // A kind without a table entry, or an argument count outside its kind's limits, gives [0, 0].
    if (kind == nullptr || n < kind->minArgs || n > kind->maxArgs) return {0, 0};
    // Only operators are left (a node with arguments is an operator, a constraint or an
    // objective), and every operator kind has its row.
    return kBoundsByKind[static_cast<std::size_t>(ToCode(expr.GetType()))](*this, expr, n, args);
}

} // namespace TavBridges
