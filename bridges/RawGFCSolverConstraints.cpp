// The complete-search bridge: constraints, the pairs kept apart on a line or in the plane, and the table
// of constraint kinds.
#include "bridges/RawGFCSolver.hpp"

#include "bridges/DisjunctionCliques.hpp"
#include "bridges/NoOverlapForm.hpp"
#include "bridges/Packings.hpp"
#include "bridges/RawGFCHelpers.hpp"
#include "bridges/RawKindVisitor.hpp"
#include "bridges/TranslationError.hpp"

#include "complete/CSP.hpp"
#include "complete/IntVar.hpp"
#include "complete/Value.hpp"
#include "complete/constraints/AllDifferent.hpp"
#include "complete/constraints/AllDisjoint.hpp"
#include "complete/constraints/And.hpp"
#include "complete/constraints/ApartPairs.hpp"
#include "complete/constraints/BoxesApart.hpp"
#include "complete/constraints/Circuit.hpp"
#include "complete/constraints/Disjunctive.hpp"
#include "complete/constraints/Element.hpp"
#include "complete/constraints/Equal.hpp"
#include "complete/constraints/Iff.hpp"
#include "complete/constraints/Implies.hpp"
#include "complete/constraints/LessThan.hpp"
#include "complete/constraints/LessThanEq.hpp"
#include "complete/constraints/MemberCon.hpp"
#include "complete/constraints/NaryAnd.hpp"
#include "complete/constraints/NoOverlap.hpp"
#include "complete/constraints/Not.hpp"
#include "complete/constraints/NotEqual.hpp"
#include "complete/constraints/NotMember.hpp"
#include "complete/constraints/Or.hpp"
#include "complete/constraints/Sequence.hpp"
#include "complete/constraints/StrictSubset.hpp"
#include "complete/constraints/SubsetCon.hpp"
#include "complete/constraints/Xor.hpp"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace TavLanguage;

namespace TavBridges {

using namespace RawGFCHelpers;

// Each constraint is appended to the model's constraint list before Attach is called on it; every
// constraint AddConstraints keeps at the top level reaches the model through here.
void RawGFCSolver::Post(GFCLib::Constraint* constraint) {
    m_csp->GetConstraints().push_back(constraint);
    constraint->Attach();
}

// Works in two passes over the problem's constraints. The first pass reads each one as two
// operations kept apart on a line or two boxes kept apart in the plane. DisjunctionCliques and
// Packings then group those forms, and every constraint inside a group is marked replaced. The
// second pass posts the rest in problem order, and the group constraints are posted last. Example:
// if three pairwise-apart operations (constraints 0, 1, 2) form one clique, none of the three is
// posted, and one ApartPairs and one Disjunctive are posted in their place.
void RawGFCSolver::AddConstraints() {
    const std::vector<RPtr<RawCon>>& constraints = m_problem->GetConstraints();
    // Null when the named variable is not an integer variable, so the form readers can tell a
    // variable reference from anything else.
    const auto variableOf = [this](const RPtr<RawExpr>& node) {
        return dynamic_cast<GFCLib::IntVar*>(GetNamedVariable(node));
    };
    // The pairs kept apart, on a line or in the plane, are read before anything is posted: the
    // pairs of one resource or one packing become one constraint over all of it in place of
    // one per pair, so that a change wakes one constraint instead of one per pair.
    std::vector<NoOverlapForm> lines;
    std::vector<BoxesApartForm> planes;
    // lineAt and planeAt map a form's index back to its constraint. lineOf maps the other way for
    // lines only, because a plane that is in no packing is translated like any other constraint.
    std::vector<std::size_t> lineAt;  // the constraint of each form
    std::vector<std::size_t> planeAt;
    std::vector<std::optional<std::size_t>> lineOf(constraints.size()); // the form of each constraint
    for (std::size_t i = 0; i < constraints.size(); ++i) {
        // The stop request is checked in both passes, so a large problem can be abandoned while
        // its forms are still being read.
        CheckStop();
        // Reading runs under AtEntry so that an error it throws names that constraint's line.
        AtEntry(m_problem->ConstraintLine(i), [&] {
            if (const std::optional<NoOverlapForm> line = NoOverlapForm::Read(constraints[i], variableOf)) {
                lineOf[i] = lines.size();
                lines.push_back(*line);
                lineAt.push_back(i);
            } else if (const std::optional<BoxesApartForm> plane = BoxesApartForm::Read(constraints[i], variableOf)) {
                planes.push_back(*plane);
                planeAt.push_back(i);
            }
        });
    }
    // Only forms that these calls place in a clique or packing are replaced; all other forms are
    // kept.
    const std::vector<DisjunctionCliques::Clique> cliques = DisjunctionCliques::Find(lines);
    const std::vector<Packings::Packing> packings = Packings::Find(planes);
    // Indexed by constraint. Any nonzero entry means the constraint is posted only through its
    // group.
    std::vector<char> replaced(constraints.size(), 0);
    for (const DisjunctionCliques::Clique& clique : cliques)
        for (const std::size_t form : clique.pairs)
            replaced[lineAt[form]] = 1;
    for (const Packings::Packing& packing : packings)
        for (const std::size_t form : packing.pairs)
            replaced[planeAt[form]] = 1;
    // The second pass visits constraints in the problem's order, and each translation runs under
    // its own entry line.
    for (std::size_t i = 0; i < constraints.size(); ++i) {
        CheckStop();
        if (replaced[i]) continue;
        AtEntry(m_problem->ConstraintLine(i), [&] {
            // A line form that belongs to no clique still becomes one NoOverlap built from the
            // variables already read, instead of being translated from its raw expression.
            if (lineOf[i]) {
                const NoOverlapForm& apart = lines[*lineOf[i]];
                Post(new GFCLib::NoOverlap(apart.x, apart.y, apart.dx, apart.dy));
            } else {
                Post(TranslateConstraint(constraints[i]));
            }
        });
    }
    // Each clique gets two constraints over the same starts and durations. Per the header,
    // ApartPairs keeps every two operations apart and Disjunctive reasons over all of them.
    for (const DisjunctionCliques::Clique& clique : cliques) {
        Post(new GFCLib::ApartPairs(clique.starts, clique.durations));
        Post(new GFCLib::Disjunctive(clique.starts, clique.durations));
    }
    // One BoxesApart is posted per packing, with its coordinates and sizes given in the order
    // Packings lists them.
    for (const Packings::Packing& packing : packings)
        Post(new GFCLib::BoxesApart(packing.xs, packing.ys, packing.widths, packing.heights));
}

namespace {

// The operands of a connective: its arguments, or the elements of its one list argument.
std::vector<RPtr<RawExpr>> Operands(const RPtr<RawExpr>& expr) {
    // Example: And([p, q, r]) has one list argument and yields p, q, r. And(p, q) yields p, q. A
    // single argument that is not a list yields just that argument.
    std::vector<RPtr<RawExpr>> result;
    if (expr->GetArgCount() == 1 && RawArg(expr, 0)->IsArray()) {
        RPtr<RawExpr> list = RawArg(expr, 0);
        for (int i = 0; i < list->GetSize(); ++i)
            result.push_back(list->GetElement(i));
    } else {
        for (int i = 0; i < expr->GetArgCount(); ++i)
            result.push_back(RawArg(expr, i));
    }
    return result;
}

} // namespace

// The right operand is translated before the left. Either one failing to translate as a term is a
// refusal naming the whole node.
std::pair<CPObject*, CPObject*> RawGFCSolver::TermPair(const RPtr<RawExpr>& expr) {
    CPObject* b = TranslateTerm(RawArg(expr, 1)); // second first
    CPObject* a = TranslateTerm(RawArg(expr, 0));
    if (a == nullptr || b == nullptr) throw TranslationError("Cannot translate " + Name(*expr));
    return {a, b};
}

// Every nested connective comes back through here, so the stop request is also read inside deep
// conditions.
GFCLib::Constraint* RawGFCSolver::TranslateConstraint(const RPtr<RawExpr>& expr) {
    // One constraint may be as large as the problem: the stop request is read at every node.
    CheckStop();
    // A kind outside the table is refused: dropping it would return solutions that violate
    // the problem.
    return ConstraintTable().Visit(*this, expr);
}

// Short names for the handlers of the translation table below.
using C = GFCLib::Constraint*;
using Self = RawGFCSolver;
using N = const RPtr<RawExpr>&;

// If either side is arithmetic, the whole comparison goes to LinearComparison. Otherwise the sides
// are checked for saturating variables compared with a constant before the constraint is made.
// With Swapped, x > y translates x and then y, and builds LessThan(y, x).
template <class Made, bool Swapped>
GFCLib::Constraint* RawGFCSolver::Comparison(RawGFCSolver& s, const RPtr<RawExpr>& expr) {
    if (HasArithmeticSide(expr)) return s.LinearComparison(expr);
    if constexpr (Swapped) {
        CPObject* a = s.TranslateTerm(RawArg(expr, 0));
        CPObject* b = s.TranslateTerm(RawArg(expr, 1));
        s.CountComparedWithConstant(a, b);
        return new Made(b, a);
    } else {
        auto [a, b] = s.TermPair(expr);
        s.CountComparedWithConstant(a, b);
        return new Made(a, b);
    }
}

// Made is default-constructed and then initialised. The second term is translated before the
// first, and Init still receives them in written order.
template <class Made> GFCLib::Constraint* RawGFCSolver::InitPair(RawGFCSolver& s, const RPtr<RawExpr>& expr) {
    CPObject* second = s.TranslateTerm(RawArg(expr, 1));
    CPObject* first = s.TranslateTerm(RawArg(expr, 0));
    auto* c = new Made();
    c->Init(first, second);
    return c;
}

// Both conditions are made before Made takes them, so a refusal of either leaves no half-built
// constraint.
template <class Made>
GFCLib::Constraint* RawGFCSolver::OverConditionPair(RawGFCSolver& s, const RPtr<RawExpr>& expr) {
    auto [lhs, rhs] = s.ConditionPair(expr);
    return new Made(lhs, rhs);
}

// The table is a function-local static, built once on first use and shared by every bridge.
const RawGFCSolver::ConstraintKinds& RawGFCSolver::ConstraintTable() {
    // The two-argument form goes through ConditionPair. Each Or made here, nested or not, has
    // ExpandDomains(0) called on it before it is returned.
    auto andOr = [](Self& s, N expr) -> C {
        const bool isAnd = expr->GetType() == RawType::And;
        std::vector<RPtr<RawExpr>> list = Operands(expr);
        // What is made is owned here until it is handed on, so that a refusal loses nothing.
        if (list.size() == 2 && expr->GetArgCount() == 2) {
            auto [lhs, rhs] = s.ConditionPair(expr);
            if (isAnd) return new GFCLib::And(lhs, rhs);
            std::unique_ptr<GFCLib::Constraint> c(new GFCLib::Or(lhs, rhs));
            c->ExpandDomains(0);
            return c.release();
        }
        // Operands are held in unique_ptrs, so if a later operand is refused, the ones already
        // made are freed.
        std::vector<std::unique_ptr<GFCLib::Constraint>> translated;
        for (const auto& operand : list)
            translated.emplace_back(s.TranslateCondition(operand));
        if (isAnd) {
            std::vector<C> operands;
            for (auto& c : translated)
                operands.push_back(c.get());
            // NaryAnd is built from raw pointers, and ownership is released only after it exists.
            // An empty list gives a NaryAnd over no operands, while an empty Or is refused.
            auto* all = new GFCLib::NaryAnd(operands);
            for (auto& c : translated)
                (void)c.release();
            return all;
        }
        // A disjunction of a list: nested two-operand disjunctions, left to right.
        if (translated.empty()) throw TranslationError("Or over an empty list: " + Name(*expr));
        // Example: Or([p, q, r]) becomes Or(Or(p, q), r), and each level gets ExpandDomains(0).
        std::unique_ptr<GFCLib::Constraint> c = std::move(translated[0]);
        for (std::size_t i = 1; i < translated.size(); ++i) {
            c.reset(new GFCLib::Or(c.release(), translated[i].release()));
            c->ExpandDomains(0);
        }
        return c.release();
    };
    // Per the header, a kind missing from this table is refused with TranslationError. The two
    // strings name the solver and what is being translated.
    static const ConstraintKinds table(
        "Complete search", "constraint",
        {
            {RawType::AllDifferent,
             [](Self& s, N expr) -> C {
                 // Held until its operands are made: a refused operand must not lose it.
                 auto c = std::make_unique<GFCLib::AllDifferent>();
                 // The constraint is owned by the unique_ptr until GetVariableList returns, so a
                 // refused element does not leak it.
                 c->Init(s.GetVariableList(RawArg(expr, 0)));
                 return c.release();
             }},
            {RawType::Sequence,
             [](Self& s, N expr) -> C {
                 // The counted values from argument 1 are registered before the variables of
                 // argument 0 are added.
                 auto c = std::make_unique<GFCLib::Sequence>();
                 for (const GFCLib::Value& v : s.GetValueList(RawArg(expr, 1)))
                     c->CountValue(v);
                 c->AddArgs(s.GetVariableList(RawArg(expr, 0)));
                 return c.release();
             }},
            {RawType::Circuit,
             [](Self& s, N expr) -> C { return new GFCLib::Circuit(s.GetVariableList(RawArg(expr, 0))); }},
            {RawType::Element,
             [](Self& s, N expr) -> C {
                 // The translation order is value, then list, then index. Only a missing index or
                 // value is refused here, and the library constraint takes them as index, value,
                 // list.
                 Variable* value = s.GetFiniteVar(RawArg(expr, 2));
                 std::vector<GFCLib::Value> list = s.GetValueList(RawArg(expr, 1));
                 GFCLib::IntVar* index = s.GetIntVar(RawArg(expr, 0));
                 if (index == nullptr || value == nullptr)
                     throw TranslationError("Cannot translate " + Name(*expr));
                 return new GFCLib::Element(index, value, list);
             }},
            {RawType::Member, &InitPair<GFCLib::MemberCon>},
            {RawType::NotMember, &InitPair<GFCLib::NotMember>},
            {RawType::AllDisjoint,
             [](Self& s, N expr) -> C {
                 // The set arguments are checked with CheckSetArgs before they are added.
                 auto c = std::make_unique<GFCLib::AllDisjoint>();
                 std::vector<CPObject*> sets = s.GetVariableList(RawArg(expr, 0));
                 c->CheckSetArgs(sets);
                 c->AddArgs(sets);
                 return c.release();
             }},
            {RawType::Subset, &InitPair<GFCLib::SubsetCon>},
            {RawType::StrictSubset, &InitPair<GFCLib::StrictSubset>},
            {RawType::Equal, &Comparison<GFCLib::Equal>},
            {RawType::NotEqual, &Comparison<GFCLib::NotEqual>},
            {RawType::Less, &Comparison<GFCLib::LessThan>},
            {RawType::LessEqual, &Comparison<GFCLib::LessThanEq>},
            // > and >= are < and <= with the sides exchanged (the left one translated first).
            {RawType::Greater, &Comparison<GFCLib::LessThan, true>},
            {RawType::GreaterEqual, &Comparison<GFCLib::LessThanEq, true>},
            {{RawType::And, RawType::Or}, andOr},
            {RawType::Implies, &OverConditionPair<GFCLib::Implies>},
            {RawType::Iff, &OverConditionPair<GFCLib::Iff>},
            {RawType::Xor, &OverConditionPair<GFCLib::Xor>},
            {RawType::Not,
             [](Self& s, N expr) -> C {
                 // The Not stays owned here until its operand, translated as a condition, is set.
                 auto c = std::make_unique<GFCLib::Not>();
                 c->SetConstraint(s.TranslateCondition(RawArg(expr, 0)));
                 return c.release();
             }},
        });
    // Every later call returns this same table.
    return table;
}

} // namespace TavBridges
