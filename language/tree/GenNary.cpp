/*
 * Checks and generates the built-in constraints and functions named by m_token. Check refuses real
 * problems, checks every argument, then tests each argument's kind for the token and sets the
 * result type: a Constraint, IntVar or SetVar when variables are involved, a truth value or value
 * otherwise. Gen generates every argument through GenArgs, turns list arguments into a RawArr with
 * List and value lists with Values, then either folds constant inputs to their result or builds a
 * RawCon for a constraint or a RawOp for a function. Fail throws the parse error with the token
 * attached.
 */
#include "language/tree/GenNary.hpp"

#include "language/Bug.hpp"
#include "language/ParseContext.hpp"
#include "language/TokenCodes.hpp"
#include "language/raw/RawArr.hpp"
#include "language/raw/RawCon.hpp"
#include "language/raw/RawOp.hpp"
#include "language/raw/RawSet.hpp"
#include "language/tree/GenInducedOp.hpp"
#include "language/tree/GenRaw.hpp"

#include <algorithm>
#include <ostream>
#include <set>

namespace TavLanguage {

namespace {

// Only the Array and Set kinds count as lists here, so CheckList refuses any other kind with
// kExpectedList.
bool IsList(const GenType& t) {
    return t.GetKind() == GenKind::Array || t.GetKind() == GenKind::Set;
}

// A default GenType stands for an unknown element type.
GenType ElementType(const GenType& t) {
    return t.HasSubTypes() ? t.GetSubType() : GenType();
}

// The elements of a generated list as a RawArr (sets and ranges are copied).
RPtr<RawArr> AsArray(const RPtr<RawExpr>& e, const GenObj& at, ParseCode code, int op) {
    // The conversion yields null when the node is not of that type; an array is returned as the
    // same node.
    RPtr<RawArr> arr = e;
    if (arr) return arr;
    RPtr<RawCol> col = e;
    if (!col) throw ParserErr(at, code, op, "", "");
    // Any other collection becomes a fresh array holding the same element nodes.
    arr = RPtr<RawArr>(new RawArr);
    arr->ReserveElements(static_cast<std::size_t>(col->GetSize()));
    for (int i = 0; i < col->GetSize(); ++i)
        arr->AddElement(col->GetElement(i));
    return arr;
}

// True for an empty array too, as std::all_of is over no elements.
bool AllIntConstants(const RawArr& arr) {
    return std::all_of(arr.GetElements().begin(), arr.GetElements().end(),
                       [](const RPtr<RawExpr>& e) { return GenRaw::IsIntConst(e); });
}

// Every element must be an integer: GetInt is called without a check.
std::vector<int> IntValues(const RawCol& col) {
    std::vector<int> values;
    for (int i = 0; i < col.GetSize(); ++i)
        values.push_back(col.GetElement(i)->GetInt());
    return values;
}

RPtr<RawExpr> Con(RawType t, std::vector<RPtr<RawExpr>> args) {
    return RPtr<RawExpr>(new RawCon(t, std::move(args)));
}

RPtr<RawExpr> Op(RawType t, std::vector<RPtr<RawExpr>> args) {
    return RPtr<RawExpr>(new RawOp(t, std::move(args)));
}

// The std::set gives the values sorted and without duplicates, so 3, 1, 3 becomes the set 1, 3.
RPtr<RawExpr> SetOf(const std::set<int>& values) {
    RPtr<RawSet> set(new RawSet);
    for (int v : values)
        set->AddElement(GenRaw::Int(v));
    return set;
}

} // namespace

void GenNary::Fail(ParseCode code) const {
    throw ParserErr(*this, code, m_token, "", "");
}

template <class Test> void GenNary::CheckList(std::size_t i, ParseCode code, Test test) const {
    const GenType& t = m_args[i]->GetThisType();
    // A list whose type names no element type passes here; its elements are only seen when
    // generated.
    if (!IsList(t)) Fail(ParseCode::kExpectedList);
    if (t.HasSubTypes() && !test(t.GetSubType())) Fail(code);
}

void GenNary::CheckIntegral(std::size_t i) const {
    if (!m_args[i]->GetThisType().IsIntegral()) Fail(ParseCode::kExpectedInteger);
}

void GenNary::CheckValueList(std::size_t i) const {
    CheckList(i, ParseCode::kExpectedIntValueList, [](const GenType& e) { return e.IsIntValue(); });
}

// False when the element type is unknown, so such a call is typed as a value.
bool GenNary::ElementsAreVariables(std::size_t i) const {
    const GenType& t = m_args[i]->GetThisType();
    return t.HasSubTypes() && t.GetSubType().IsVariable();
}

bool GenNary::Check(ParseContext& ctx) {
    // Real problems admit none of these calls.
    if (ctx.IsRealProblem()) Fail(ParseCode::kExpectedLinearCon);
    for (auto& arg : m_args) {
        if (!CheckNode(*arg, ctx)) return false;
    }
    auto integral = [](const GenType& e) { return e.IsIntegral(); };
    auto isSet = [](const GenType& e) { return e.IsSet(); };
    // A constraint over variables stays a constraint; over constants it is a truth value known at
    // generation.
    const auto constraintType = [this](bool variable) {
        return GenType(variable ? GenKind::Constraint : GenKind::BoolVal);
    };
    switch (m_token) {
    case Token::ALL_DIFFERENT:
        // Strings are allowed here as well as integers, unlike the other lists.
        CheckList(0, ParseCode::kExpectedFiniteVarList,
                  [](const GenType& e) { return e.IsIntegral() || e.IsString(); });
        m_type = constraintType(ElementsAreVariables(0));
        break;
    case Token::SEQUENCE:
        CheckList(0, ParseCode::kExpectedIntVarList, integral);
        CheckValueList(1);
        m_type = constraintType(ElementsAreVariables(0));
        break;
    case Token::ELEMENT:
        CheckIntegral(0);
        CheckValueList(1);
        CheckIntegral(2);
        // Element(i, values, x) is over variables when the index or the result is.
        m_type =
            constraintType(m_args[0]->GetThisType().IsVariable() || m_args[2]->GetThisType().IsVariable());
        break;
    case Token::MEMBER:
    case Token::NOTMEMBER:
        CheckIntegral(0);
        if (!m_args[1]->GetThisType().IsSet()) Fail(ParseCode::kExpectedSet);
        m_type =
            constraintType(m_args[0]->GetThisType().IsVariable() || m_args[1]->GetThisType().IsVariable());
        break;
    case Token::SUBSET:
    case Token::STRICTSUBSET: {
        const GenType& a = m_args[0]->GetThisType();
        const GenType& b = m_args[1]->GetThisType();
        if (!a.IsSet() || !b.IsSet()) Fail(ParseCode::kExpectedSet);
        if (!a.IsCompatible(b)) Fail(ParseCode::kIncompatibleTypes);
        m_type = constraintType(a.IsVariable() || b.IsVariable());
        break;
    }
    case Token::ALLDISJOINT:
        CheckList(0, ParseCode::kExpectedSetList, isSet);
        m_type = constraintType(ElementsAreVariables(0));
        break;
    case Token::SUM:
    case Token::MINIMUM:
    case Token::MAXIMUM:
        CheckList(0, ParseCode::kExpectedIntList, integral);
        m_type = GenType(ElementsAreVariables(0) ? GenKind::IntVar : GenKind::IntVal);
        break;
    case Token::COUNT:
        // Count's list may hold sets or integers, so only its being a list is checked; GenCount
        // sorts out the rest.
        if (!IsList(m_args[0]->GetThisType())) Fail(ParseCode::kExpectedList);
        CheckValueList(1);
        m_type = GenType(ElementsAreVariables(0) ? GenKind::IntVar : GenKind::IntVal);
        break;
    case Token::SCAL_PROD:
        CheckList(0, ParseCode::kExpectedIntList, integral);
        CheckValueList(1);
        m_type = GenType(ElementsAreVariables(0) ? GenKind::IntVar : GenKind::IntVal);
        break;
    case Token::ABS:
        CheckIntegral(0);
        m_type = GenType(m_args[0]->GetThisType().IsVariable() ? GenKind::IntVar : GenKind::IntVal);
        break;
    case Token::POWER:
        CheckIntegral(0);
        // The exponent must be an integer value; its sign is checked in Gen.
        if (!m_args[1]->GetThisType().IsIntValue()) Fail(ParseCode::kExpectedIntValue);
        m_type = GenType(m_args[0]->GetThisType().IsVariable() ? GenKind::IntVar : GenKind::IntVal);
        break;
    case Token::UNION:
    case Token::INTERSECTION: {
        CheckList(0, ParseCode::kExpectedSetList, isSet);
        // The result's element type is the inner sets' element type: an array of sets of integers
        // gives a set of integers.
        const GenType element = ElementType(m_args[0]->GetThisType());
        m_type = GenType(element.IsVariable() ? GenKind::SetVar : GenKind::SetVal);
        if (element.HasSubTypes()) m_type.SetSubType(element.GetSubType());
        break;
    }
    default:
        // Reached only for a token with no case above.
        throw Bug("GenNary.cpp", 150);
    }
    return true;
}

std::vector<RPtr<RawExpr>> GenNary::GenArgs(ParseContext& ctx) const {
    // The second argument of these is a list of values (or Power's exponent): a value is needed
    // there, and a constant without one is an error rather than a value that makes a
    // comparison false.
    const bool secondIsValues = m_token == Token::SEQUENCE || m_token == Token::ELEMENT ||
                                m_token == Token::COUNT || m_token == Token::SCAL_PROD ||
                                m_token == Token::POWER;
    std::vector<RPtr<RawExpr>> a;
    a.reserve(m_args.size());
    for (std::size_t i = 0; i < m_args.size(); ++i) {
        if (i == 1 && secondIsValues) {
            // The rule holds only while this argument is generated; the guard's scope ends with
            // the branch, so the other arguments keep the context's usual rule.
            ParseContext::UndefinedRule values(ctx, false);
            a.push_back(GenNode(*m_args[i], ctx));
        } else {
            a.push_back(GenNode(*m_args[i], ctx));
        }
    }
    return a;
}

RPtr<RawArr> GenNary::List(const RPtr<RawExpr>& arg) const {
    return AsArray(arg, *this, ParseCode::kExpectedList, m_token);
}

RPtr<RawArr> GenNary::Values(const RPtr<RawExpr>& arg) const {
    RPtr<RawArr> arr = List(arg);
    // Each element goes through RefuseWide first, so an element it refuses gets that error rather
    // than kExpectedIntValueList.
    if (!AllIntConstants(*arr)) {
        for (const auto& e : arr->GetElements())
            GenRaw::RefuseWide(e, *this);
        Fail(ParseCode::kExpectedIntValueList);
    }
    return arr;
}

RPtr<RawExpr> GenNary::GenAllDifferent(const RPtr<RawExpr>& arg) const {
    RPtr<RawArr> l = List(arg);
    // Folded only when no element is a variable and all are values. Strings and integers are keyed
    // apart by a prefix, so the string "1" (key s1) and the integer 1 (key i1) never clash; the
    // list (1, 2, 1) meets i1 twice and gives false.
    if (!l->IsVar() && std::all_of(l->GetElements().begin(), l->GetElements().end(),
                                   [](const RPtr<RawExpr>& e) { return e->IsVal(); })) {
        std::set<std::string> seen;
        for (const auto& e : l->GetElements()) {
            if (!seen.insert(e->IsStr() ? "s" + e->GetStr() : "i" + std::to_string(e->GetInt())).second) {
                return GenRaw::Bool(false);
            }
        }
        return GenRaw::Bool(true);
    }
    return Con(RawType::AllDifferent, {l});
}

RPtr<RawExpr> GenNary::GenElement(const Args& a) const {
    RPtr<RawArr> v = Values(a[1]);
    // With a constant index and value the result is known, the index counting from 0: Element(2,
    // [4,5,6], 6) is true, Element(3, [4,5,6], 6) is false as 3 is past the end.
    if (GenRaw::IsIntConst(a[0]) && GenRaw::IsIntConst(a[2])) {
        const int i = a[0]->GetInt();
        return GenRaw::Bool(i >= 0 && i < v->GetSize() && v->GetElement(i)->GetInt() == a[2]->GetInt());
    }
    return Con(RawType::Element, {a[0], v, a[2]});
}

RPtr<RawExpr> GenNary::GenMember(const Args& a) const {
    const bool member = m_token == Token::MEMBER;
    // Only a constant set (SetVal) is searched; any other set builds the constraint.
    if (GenRaw::IsIntConst(a[0]) && a[1]->GetType() == RawType::SetVal) {
        const std::vector<int> s = IntValues(static_cast<const RawCol&>(*a[1]));
        const bool in = std::find(s.begin(), s.end(), a[0]->GetInt()) != s.end();
        return GenRaw::Bool(in == member);
    }
    return Con(member ? RawType::Member : RawType::NotMember, {a[0], a[1]});
}

RPtr<RawExpr> GenNary::GenSubset(const Args& a) const {
    const bool strict = m_token == Token::STRICTSUBSET;
    if (a[0]->GetType() == RawType::SetVal && a[1]->GetType() == RawType::SetVal) {
        const std::vector<int> x = IntValues(static_cast<const RawCol&>(*a[0]));
        const std::vector<int> y = IntValues(static_cast<const RawCol&>(*a[1]));
        const std::set<int> sx(x.begin(), x.end()), sy(y.begin(), y.end());
        // std::includes on the sorted sets tests whether sx lies within sy; strictness also needs
        // sy larger: {1} in {1,2} is strict, {1,2} in {2,1} is not.
        const bool sub = std::includes(sy.begin(), sy.end(), sx.begin(), sx.end());
        return GenRaw::Bool(sub && (!strict || sy.size() > sx.size()));
    }
    return Con(strict ? RawType::StrictSubset : RawType::Subset, {a[0], a[1]});
}

RPtr<RawExpr> GenNary::GenCount(const Args& a) const {
    RPtr<RawArr> l = List(a[0]);
    RPtr<RawArr> v = Values(a[1]);
    // A list of sets counts the sets that hold a counted value; one that mixes sets and
    // integers has no meaning (constants can mix where the list's type does not show it).
    const auto& elements = l->GetElements();
    const auto sets = std::count_if(elements.begin(), elements.end(),
                                    [](const RPtr<RawExpr>& e) { return e->IsSetValued(); });
    // Two sets and one integer give sets = 2 of 3 elements, and the list is refused.
    if (sets > 0 && static_cast<std::size_t>(sets) != elements.size()) Fail(ParseCode::kMixedListTypes);
    // With no sets this is an ordinary Count, folded when constant.
    if (sets == 0) return GenRaw::Fold(Op(RawType::Count, {l, v}), *this);
    // When some sets are not constants, a CountSets node is built instead of a number.
    if (!std::all_of(elements.begin(), elements.end(),
                     [](const RPtr<RawExpr>& e) { return e->GetType() == RawType::SetVal; }))
        return Op(RawType::CountSets, {l, v});
    const std::vector<int> counted = IntValues(*v);
    const auto isCounted = [&](int x) {
        return std::find(counted.begin(), counted.end(), x) != counted.end();
    };
    // Each constant set counts once if it holds any counted value: sets {1,2}, {3}, {2,5} with the
    // values (2) give 2.
    int n = 0;
    for (const auto& e : elements) {
        const std::vector<int> members = IntValues(static_cast<const RawCol&>(*e));
        n += std::any_of(members.begin(), members.end(), isCounted) ? 1 : 0;
    }
    return GenRaw::Int(n);
}

RPtr<RawExpr> GenNary::GenUnionOrIntersection(const RPtr<RawExpr>& arg) const {
    RPtr<RawArr> l = List(arg);
    const bool unite = m_token == Token::UNION;
    const bool constant = std::all_of(l->GetElements().begin(), l->GetElements().end(),
                                      [](const RPtr<RawExpr>& e) { return e->GetType() == RawType::SetVal; });
    // An empty list is never folded: union and intersection alike are built as operators.
    if (!constant || l->GetSize() == 0) return Op(unite ? RawType::Union : RawType::Intersection, {l});
    std::set<int> result;
    bool first = true;
    for (const auto& e : l->GetElements()) {
        const std::vector<int> v = IntValues(static_cast<const RawCol&>(*e));
        const std::set<int> s(v.begin(), v.end());
        // The first set seeds the result and each later one narrows it under intersection:
        // {1,2,3}, {2,3}, {3,4} gives {3}.
        if (unite || first) {
            result.insert(s.begin(), s.end());
        } else {
            std::set<int> common;
            std::set_intersection(result.begin(), result.end(), s.begin(), s.end(),
                                  std::inserter(common, common.end()));
            result.swap(common);
        }
        first = false;
    }
    return SetOf(result);
}

RPtr<RawExpr> GenNary::Gen(ParseContext& ctx) {
    // All arguments are generated in order before any of them is checked for its shape.
    const Args a = GenArgs(ctx);
    switch (m_token) {
    case Token::ALL_DIFFERENT:
        return GenAllDifferent(a[0]);
    case Token::SEQUENCE:
        return Con(RawType::Sequence, {List(a[0]), Values(a[1])});
    case Token::ELEMENT:
        return GenElement(a);
    case Token::MEMBER:
    case Token::NOTMEMBER:
        return GenMember(a);
    case Token::SUBSET:
    case Token::STRICTSUBSET:
        return GenSubset(a);
    case Token::ALLDISJOINT:
        return Con(RawType::AllDisjoint, {List(a[0])});
    case Token::SUM:
        return GenRaw::Fold(Op(RawType::Sum, {List(a[0])}), *this);
    case Token::MINIMUM:
    case Token::MAXIMUM: {
        RPtr<RawArr> l = List(a[0]);
        // Minimum and Maximum of an empty list are refused; Sum of one goes on to Fold.
        if (l->GetSize() == 0) Fail(ParseCode::kEmptyList);
        return GenRaw::Fold(Op(m_token == Token::MINIMUM ? RawType::Minimum : RawType::Maximum, {l}), *this);
    }
    case Token::COUNT:
        return GenCount(a);
    case Token::SCAL_PROD: {
        RPtr<RawArr> l = List(a[0]);
        RPtr<RawArr> c = Values(a[1]);
        // Each list element needs its coefficient: three variables with two coefficients are
        // refused.
        if (l->GetSize() != c->GetSize()) Fail(ParseCode::kListLengthsDiffer);
        return GenRaw::Fold(Op(RawType::ScalProd, {l, c}), *this);
    }
    case Token::ABS:
        return GenRaw::Fold(Op(RawType::Abs, {a[0]}), *this);
    case Token::POWER:
        GenRaw::RefuseWide(a[1], *this);
        // A wide exponent is refused first; then a non-constant or negative one, such as -1, gets
        // kExpectedIntValue.
        if (!GenRaw::IsIntConst(a[1]) || a[1]->GetInt() < 0) Fail(ParseCode::kExpectedIntValue);
        return GenRaw::Fold(Op(RawType::Power, {a[0], a[1]}), *this);
    case Token::UNION:
    case Token::INTERSECTION:
        return GenUnionOrIntersection(a[0]);
    default:
        throw Bug("GenNary.cpp", 270);
    }
}

std::string GenNary::GetName() const {
    return TokenName(m_token);
}

void GenNary::Print(std::ostream& out) const {
    out << TokenName(m_token) << "(";
    for (std::size_t i = 0; i < m_args.size(); ++i)
        out << (i ? ", " : "") << *m_args[i];
    out << ")";
}

} // namespace TavLanguage
