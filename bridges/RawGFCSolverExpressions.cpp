// The complete-search bridge: terms, the table of expression kinds, values and lists.
#include "bridges/RawGFCSolver.hpp"

#include "bridges/RawGFCHelpers.hpp"
#include "bridges/RawKindVisitor.hpp"
#include "bridges/TranslationError.hpp"
#include "language/Bug.hpp"
#include "language/raw/RawOp.hpp"

#include "complete/CSP.hpp"
#include "complete/IntVar.hpp"
#include "complete/SetVar.hpp"
#include "complete/Value.hpp"
#include "complete/constraints/LessThanEq.hpp"
#include "complete/constraints/NotEqual.hpp"
#include "complete/constraints/Or.hpp"
#include "complete/induced/AbsOp.hpp"
#include "complete/induced/CardOp.hpp"
#include "complete/induced/CountOp.hpp"
#include "complete/induced/DivOp.hpp"
#include "complete/induced/IndexOp.hpp"
#include "complete/induced/IntersectOp.hpp"
#include "complete/induced/MaximumOp.hpp"
#include "complete/induced/MinimumOp.hpp"
#include "complete/induced/ModOp.hpp"
#include "complete/induced/PowerOp.hpp"
#include "complete/induced/SetCountOp.hpp"
#include "complete/induced/UnionOp.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace TavLanguage;

namespace TavBridges {

using namespace RawGFCHelpers;

namespace {

constexpr const char* kSource = "RawGFCSolverExpressions.cpp";

} // namespace

// Copies the value onto the heap and appends it to the CSP's value list, which then holds it, so
// the returned pointer can serve as a constant term in any constraint or expression built later.
CPObject* RawGFCSolver::OwnValue(const GFCLib::Value& value) {
    auto* owned = new GFCLib::Value(value);
    m_csp->GetValues().push_back(owned);
    return owned;
}

// Dispatches on the expression's kind: operators over variables go through the table, plain
// variable references through the named lookup, constraints are reified, and values become owned
// constants. Any remaining kind is handed to the table, which refuses kinds it has no handler for.
CPObject* RawGFCSolver::TranslateTerm(const RPtr<RawExpr>& expr) {
    CheckStop();
    if (expr->IsVar()) return expr->IsOp() ? TranslateExpr(expr) : GetNamedVariable(expr);
    if (expr->IsCon()) return Reify(expr);
    if (expr->IsVal()) return OwnValue(ToValue(expr));
    return TranslateExpr(expr);
}

// Unlike TranslateTerm, a constant here does not stay a value: GetNamedVariable turns it into a
// variable whose domain holds only that constant.
Variable* RawGFCSolver::GetVariable(const RPtr<RawExpr>& expr) {
    return expr->IsOp() ? TranslateExpr(expr) : GetNamedVariable(expr);
}

// Yields null when the variable exists but is not an integer variable, and leaves the error to the
// caller.
GFCLib::IntVar* RawGFCSolver::GetIntVar(const RPtr<RawExpr>& expr) {
    return dynamic_cast<GFCLib::IntVar*>(GetVariable(expr));
}

GFCLib::SetVar* RawGFCSolver::GetSetVar(const RPtr<RawExpr>& expr) {
    return dynamic_cast<GFCLib::SetVar*>(GetVariable(expr));
}

// Null both when no variable was made and when the variable it found is not finite.
Variable* RawGFCSolver::GetFiniteVar(const RPtr<RawExpr>& expr) {
    Variable* v = GetVariable(expr);
    return v != nullptr && v->IsFinite() ? v : nullptr;
}

// Tries, in order: the declaration node itself, then the CSP's first variable with that name, then
// a one-value variable for a constant, and finally TranslateTerm for anything else.
Variable* RawGFCSolver::GetNamedVariable(const RPtr<RawExpr>& expr) {
    if (expr->GetType() == RawType::BoolVar || expr->GetType() == RawType::IntVar ||
        expr->GetType() == RawType::SetVar || expr->GetType() == RawType::StrVar) {
        // A reference to the declaration itself, as the reader makes them.
        const auto node = std::lower_bound(m_byNode.begin(), m_byNode.end(), expr.Get(),
                                           [](const auto& entry, const RawExpr* key) {
                                               // m_byNode must stay sorted by node address under
                                               // this same std::less order, or the binary search
                                               // misses entries that are present.
                                               return std::less<const RawExpr*>()(entry.first, key);
                                           });
        // lower_bound gives the first entry not below the key, so only an exact address match
        // counts.
        if (node != m_byNode.end() && node->first == expr.Get()) return node->second;
        // A reference made apart from the declaration: the first variable of that name.
        Variable* named = m_csp->FindVariable(expr->GetName().c_str());
        // A reference whose name the CSP never declared cannot be translated.
        if (named == nullptr) throw TranslationError("Complete search has no variable " + expr->GetName());
        return named;
    }
    if (expr->IsVal()) {
        // A constant where a variable is needed: a variable whose domain holds only it.
        const std::string number = std::to_string(m_tempCounter++);
        const std::string domainName = "__tmpDom__" + number;
        const std::string variableName = "__tmpVar__" + number;
        RawType domainType;
        RawType variableType;
        // Only integer and string constants get a variable here. A set constant is refused, and
        // any other kind of value is a Bug.
        if (expr->IsInt()) {
            domainType = RawType::IntDom;
            variableType = RawType::IntVar;
        } else if (expr->IsStr()) {
            domainType = RawType::StrDom;
            variableType = RawType::StrVar;
        } else if (expr->IsSet()) {
            throw TranslationError("Complete search cannot use the set constant " + Name(*expr) +
                                   " where a set variable is needed");
        } else {
            throw Bug(kSource, __LINE__);
        }
        // The domain's values are a one-element array holding the constant itself.
        auto values = MakeR<RawArr>();
        values->AddElement(expr);
        m_problem->AddDomain(MakeR<RawDom>(domainType, domainName, RPtr<RawExpr>(values)));
        RPtr<RawDom> domain;
        // The domain is looked up again by name and type, so the code goes on with the problem's
        // own stored entry. Not finding the domain just added is a Bug.
        if (!m_problem->FindDomain(domainName, domainType, domain)) throw Bug(kSource, __LINE__);
        // The domain must be registered with the solver before a variable over it is made.
        AddDomain(domain);
        Variable* v = MakeVariable(MakeR<RawVar>(variableType, variableName, domain));
        // The temporary joins the induced variables rather than the declared ones, and is indexed
        // by its printed name.
        m_csp->GetInducedVariables().push_back(v);
        Remember(v);
        return v;
    }
    // Anything else over variables that is neither a named variable nor an operator (a real
    // variable, a list) would come back here through TranslateTerm.
    if (expr->IsVar() && !expr->IsOp()) ExpressionTable().Refuse(*expr);
    // Other kinds, constraints among them, are translated as terms; a result that is not a
    // variable yields null.
    CPObject* term = TranslateTerm(expr);
    return term != nullptr && term->IsVariable() ? static_cast<Variable*>(term) : nullptr;
}

void RawGFCSolver::Remember(Variable* variable) {
    m_byName.emplace(GFCLib::PrintedName(*variable), variable);
}

// The table picks a handler by the expression's RawType and passes this solver to it.
Variable* RawGFCSolver::TranslateExpr(const RPtr<RawExpr>& expr) {
    return ExpressionTable().Visit(*this, expr);
}

// The op is owned through a unique_ptr until the end, so every throw below frees it. The partial
// argument chooses which undefined case is guarded inside a condition.
Variable* RawGFCSolver::BinaryOp(const RPtr<RawExpr>& expr, GFCLib::IntBinOp* op, bool checked,
                                 Partial partial) {
    std::unique_ptr<GFCLib::IntBinOp> owned(op);
    CPObject* b = TranslateTerm(RawArg(expr, 1)); // second first
    CPObject* a = TranslateTerm(RawArg(expr, 0));
    if (b == nullptr || a == nullptr) throw TranslationError("Cannot translate " + Name(*expr));
    // A bound term is tested by its value, an unbound integer variable by its domain, and any
    // other term counts as never zero or negative.
    const auto mayBeZero = [](const CPObject* term) {
        if (term->IsBound()) return term->GetValue().GetInt() == 0;
        const auto* v = dynamic_cast<const GFCLib::IntVar*>(term);
        return v != nullptr && v->ContainsInt(0);
    };
    const auto mayBeNegative = [](const CPObject* term) {
        if (term->IsBound()) return term->GetValue().GetInt() < 0;
        const auto* v = dynamic_cast<const GFCLib::IntVar*>(term);
        return v != nullptr && v->MinInt() < 0;
    };
    // zeroBase covers a power whose base may be 0 while the exponent may be negative, for example
    // 0 ^ -1.
    const bool zeroDivisor = partial == Partial::ZeroDivisor && mayBeZero(b);
    const bool zeroBase = partial == Partial::ZeroBaseBelowZero && mayBeZero(a) && mayBeNegative(b);
    // Outside a condition no guard is added. Inside one, the op is made total, and the definedness
    // constraint is b <> 0 for division and modulo, or a <> 0 for a power.
    if ((zeroDivisor || zeroBase) && m_definedness != nullptr) {
        // Inside a condition: defined only where the operator has a value.
        op->SetTotal(true);
        GFCLib::Constraint* nonZero = new GFCLib::NotEqual(zeroDivisor ? b : a, OwnValue(GFCLib::Value(0)));
        // A bound exponent reaching here is already known to be negative, so 0 <= b is false and
        // only a <> 0 is posted. An unbound one allows a <> 0 or 0 <= b.
        if (zeroBase && !b->IsBound())
            nonZero = new GFCLib::Or(nonZero, new GFCLib::LessThanEq(OwnValue(GFCLib::Value(0)), b));
        AddDefinedness(nonZero);
    }
    op->SetSaturating(true);
    Naming(expr.Get(), [&] {
        if (checked)
            op->ComputeDomainChecked(a, b);
        else
            op->ComputeDomain(a, b);
    });
    // Ownership leaves the unique_ptr only here, once every step that can throw has passed.
    return ShareOrAdd(owned.release(), expr.Get());
}

// Short names for the handlers of the translation table below.
using V = Variable*;
using Self = RawGFCSolver;
using N = const RPtr<RawExpr>&;

// Set-typed arguments are refused at position 0, and Made is built directly from the translated
// list of terms.
template <class Made>
GFCLib::Variable* RawGFCSolver::OverIntList(RawGFCSolver& s, const RPtr<RawExpr>& expr) {
    RefuseSets(expr, 0);
    return s.ShareOrAdd(new Made(s.GetVariableList(RawArg(expr, 0))));
}

// The list here holds sets, so no RefuseSets call is made. The op is built empty and given its
// terms through Init.
template <class Made>
GFCLib::Variable* RawGFCSolver::OverSetList(RawGFCSolver& s, const RPtr<RawExpr>& expr) {
    auto op = std::make_unique<Made>();
    op->Init(s.GetVariableList(RawArg(expr, 0)));
    return s.ShareOrAdd(op.release());
}

// The table is a function-local static: it is built on the first call and shared by every solver
// afterwards. Handlers therefore take the solver as a parameter instead of capturing it.
const RawGFCSolver::ExpressionKinds& RawGFCSolver::ExpressionTable() {
    // Linear arithmetic is one induced variable over the terms it opens up into.
    auto linear = [](Self& s, N expr) -> V {
        Linear form;
        // The whole expression is read into a fresh form with scale 1. LinearVariable returns x
        // itself when the form is just 1 * x + 0.
        s.Linearize(expr, 1, form);
        return s.LinearVariable(form, expr.Get());
    };
    static const ExpressionKinds table(
        "Complete search", "expression",
        {
            {RawType::Minimum, &OverIntList<GFCLib::MinimumOp>},
            {RawType::Maximum, &OverIntList<GFCLib::MaximumOp>},
            {RawType::Cardinality,
             [](Self& s, N expr) -> V {
                 // A null result means the argument is not a set variable, and that is refused.
                 GFCLib::SetVar* set = s.GetSetVar(RawArg(expr, 0));
                 if (set == nullptr) throw TranslationError("# needs a set variable: " + Name(*expr));
                 auto* op = new GFCLib::CardOp();
                 op->Init(set);
                 return s.ShareOrAdd(op);
             }},
            {RawType::Count,
             [](Self& s, N expr) -> V {
                 RefuseSets(expr, 1);
                 // The value list at position 1 is read before the variable list at position 0.
                 std::vector<GFCLib::Value> values = s.GetValueList(RawArg(expr, 1));
                 RefuseSets(expr, 0);
                 return s.ShareOrAdd(new GFCLib::CountOp(s.GetVariableList(RawArg(expr, 0)), values));
             }},
            {RawType::CountSets,
             [](Self& s, N expr) -> V {
                 // Only the values are refused as sets, because the counted list at position 0
                 // holds set variables.
                 RefuseSets(expr, 1);
                 std::vector<GFCLib::Value> values = s.GetValueList(RawArg(expr, 1));
                 return s.ShareOrAdd(new GFCLib::SetCountOp(s.GetVariableList(RawArg(expr, 0)), values));
             }},
            {{RawType::Sum, RawType::ScalProd, RawType::Plus, RawType::Minus, RawType::Times}, linear},
            {RawType::Divide,
             [](Self& s, N expr) -> V {
                 // Division, modulo and power all compute their domains checked. The first two
                 // guard a zero divisor; power guards a zero base raised to a negative exponent.
                 return s.BinaryOp(expr, new GFCLib::DivOp(), true, Partial::ZeroDivisor);
             }},
            {RawType::Modulo,
             [](Self& s, N expr) -> V {
                 return s.BinaryOp(expr, new GFCLib::ModOp(), true, Partial::ZeroDivisor);
             }},
            {RawType::Power,
             [](Self& s, N expr) -> V {
                 return s.BinaryOp(expr, new GFCLib::PowerOp(), true, Partial::ZeroBaseBelowZero);
             }},
            {RawType::Abs,
             [](Self& s, N expr) -> V {
                 // |a * b| = |a| * |b|, whose factors span half as many values each: a product
                 // over most of the int range is held that way.
                 if (const RPtr<RawExpr> product = RawArg(expr, 0);
                     product->GetType() == RawType::Times && product->GetArgCount() == 2) {
                     // The rewrite applies only to a product of exactly two factors. For example,
                     // with x and y each in [-10, 10], |x * y| becomes |x| * |y|, whose factors
                     // each lie in [0, 10].
                     const RPtr<RawExpr> factors(
                         new RawOp(RawType::Times, RPtr<RawExpr>(new RawOp(RawType::Abs, RawArg(product, 0))),
                                   RPtr<RawExpr>(new RawOp(RawType::Abs, RawArg(product, 1)))));
                     // The made node is kept in m_madeNodes so that it outlives this handler,
                     // while m_writtenAs holds its address.
                     s.m_madeNodes.push_back(factors);
                     // Its operands too: Abs(x) alone was not written either.
                     s.m_writtenAs[factors.Get()] = expr.Get();
                     for (int i = 0; i < 2; ++i)
                         s.m_writtenAs[factors->GetArg(i).Get()] = expr.Get();
                     // The new Times node goes back through the table, so it is read as linear
                     // arithmetic.
                     return s.TranslateExpr(factors);
                 }
                 // Any other operand, including a Times with a different number of arguments, gets
                 // a plain AbsOp.
                 CPObject* a = s.TranslateTerm(RawArg(expr, 0));
                 auto op = std::make_unique<GFCLib::AbsOp>();
                 op->SetSaturating(true);
                 Naming(expr.Get(), [&] { op->ComputeDomain(a); });
                 return s.ShareOrAdd(op.release(), expr.Get());
             }},
            {RawType::Union, &OverSetList<GFCLib::UnionOp>},
            {RawType::Intersection, &OverSetList<GFCLib::IntersectOp>},
            {RawType::Index,
             [](Self& s, N expr) -> V {
                 // A constant position arrives here as a one-value variable made by
                 // GetNamedVariable.
                 GFCLib::IntVar* index = s.GetIntVar(RawArg(expr, 0));
                 if (index == nullptr)
                     throw TranslationError("Index needs an integer position: " + Name(*expr));
                 const std::vector<GFCLib::Value> values = s.GetValueList(RawArg(expr, 1));
                 // For 5 values the last position is 4; an empty list gives -1, which puts every
                 // position out of range.
                 const long long last = static_cast<long long>(values.size()) - 1;
                 // A total index is used only inside a condition, and only when the index can
                 // leave [0, last]. For example, an index in [-1, 3] over 3 values posts 0 <=
                 // index and index <= 2.
                 const bool total =
                     s.m_definedness != nullptr && (index->MinInt() < 0 || index->MaxInt() > last);
                 if (total) {
                     // Inside a condition: defined only at a position of the list.
                     s.AddDefinedness(new GFCLib::LessThanEq(s.OwnValue(GFCLib::Value(0)), index));
                     s.AddDefinedness(
                         new GFCLib::LessThanEq(index, s.OwnValue(GFCLib::Value(static_cast<int>(last)))));
                 }
                 return s.ShareOrAdd(new GFCLib::IndexOp(index, values, total));
             }},
        });
    return table;
}

// Booleans and integers both become integer values. A float is truncated toward zero, so 2.9 gives
// 2 and -2.9 gives -2. Unlisted kinds give a default Value.
GFCLib::Value RawGFCSolver::ToValue(const RPtr<RawExpr>& expr) {
    switch (expr->GetType()) {
    case RawType::BoolVal:
    case RawType::IntVal:
        return GFCLib::Value(expr->GetInt());
    case RawType::FltVal:
        return GFCLib::Value(static_cast<int>(expr->GetFlt()));
    case RawType::SetVal: {
        // The universe lives in the problem, as long as the set value that refers to it.
        auto* universe = new std::vector<GFCLib::Value>(GetValueList(expr));
        m_csp->GetValueLists().push_back(universe);
        return GFCLib::Value(universe, 1);
    }
    case RawType::StrVal:
        return GFCLib::Value(expr->GetStr());
    default:
        return GFCLib::Value();
    }
}

// Arrays, sets and ranges are accepted. The stop check runs at elements 0, 4096, 8192 and so on,
// which keeps long constant lists cheap.
std::vector<GFCLib::Value> RawGFCSolver::GetValueList(const RPtr<RawExpr>& list) {
    if (!list->IsArray() && !list->IsSet() && list->GetType() != RawType::Range)
        throw TranslationError("A list of values was expected: " + Name(*list));
    std::vector<GFCLib::Value> values;
    for (int i = 0; i < list->GetSize(); ++i) {
        if (i % 4096 == 0) CheckStop();
        values.push_back(ToValue(list->GetElement(i)));
    }
    return values;
}

// Only arrays are accepted. The stop check runs on every element, since translating one element
// can itself build operators.
std::vector<CPObject*> RawGFCSolver::GetVariableList(const RPtr<RawExpr>& list) {
    if (!list->IsArray()) throw TranslationError("A list was expected: " + Name(*list));
    // Constants stay constants: the library's list constraints and expressions take them.
    std::vector<CPObject*> terms;
    for (int i = 0; i < list->GetSize(); ++i) {
        CheckStop();
        CPObject* term = TranslateTerm(list->GetElement(i));
        // An element that yields no term is refused by its own name rather than the list's.
        if (term == nullptr) throw TranslationError("Cannot translate " + Name(*list->GetElement(i)));
        terms.push_back(term);
    }
    return terms;
}

} // namespace TavBridges
