// Incremental evaluation against recomputation: random models of every node family receive
// thousands of random assignments with propagation, and after each one every node must agree
// with the same node of a copy of the model that is initialised afresh from the assignment.

#include "ModelFixture.hpp"

#include "localsearch/IntListDom.hpp"
#include "localsearch/SetVar.hpp"
#include "localsearch/SoftCon.hpp"
#include "localsearch/cons/AllDifferent.hpp"
#include "localsearch/cons/Element.hpp"
#include "localsearch/cons/Equals.hpp"
#include "localsearch/cons/GreaterThan.hpp"
#include "localsearch/cons/GreaterThanEquals.hpp"
#include "localsearch/cons/Member.hpp"
#include "localsearch/cons/NotEquals.hpp"
#include "localsearch/cons/Sequence.hpp"
#include "localsearch/expr/AbsOp.hpp"
#include "localsearch/expr/Cardinality.hpp"
#include "localsearch/expr/CountOp.hpp"
#include "localsearch/expr/DivOp.hpp"
#include "localsearch/expr/IndexOp.hpp"
#include "localsearch/expr/IntVal.hpp"
#include "localsearch/expr/Maximum.hpp"
#include "localsearch/expr/Minimum.hpp"
#include "localsearch/expr/MinusOp.hpp"
#include "localsearch/expr/ModOp.hpp"
#include "localsearch/expr/PlusOp.hpp"
#include "localsearch/expr/Power.hpp"
#include "localsearch/expr/ScalProd.hpp"
#include "localsearch/expr/Sum.hpp"
#include "localsearch/expr/TimesOp.hpp"
#include "localsearch/logic/And.hpp"
#include "localsearch/logic/Iff.hpp"
#include "localsearch/logic/Implies.hpp"
#include "localsearch/logic/Not.hpp"
#include "localsearch/logic/Or.hpp"
#include "localsearch/logic/Xor.hpp"
#include "localsearch/search/NoGood.hpp"
#include "localsearch/sets/AllDisjoint.hpp"
#include "localsearch/sets/Intersection.hpp"
#include "localsearch/sets/SetCountOp.hpp"
#include "localsearch/sets/SetVal.hpp"
#include "localsearch/sets/Subset.hpp"
#include "localsearch/sets/Union.hpp"

#include <random>
#include <string>
#include <vector>

using namespace GLSLib;
using GLSLibTest::ModelTest;
using GLSLibTest::Str;

namespace {

enum class Kind {
    // integer expressions
    Plus,
    Minus,
    Times,
    Div,
    Mod,
    Abs,
    Power,
    Index,
    Sum,
    ScalProd,
    Min,
    Max,
    Count,
    SetCount,
    Card,
    ConAsInt,
    // constraints
    Equals,
    Greater,
    GreaterEq,
    NotEq,
    Element,
    Member,
    Sequence,
    AllDiff,
    Subset,
    AllDisjoint,
    And,
    Or,
    Not,
    Implies,
    Iff,
    Xor,
    Soft,
    NoGood,
    // set expressions
    Union,
    Intersection,
};

// A named choice of node kinds: Int draws integer nodes from ints, Cons draws constraints from
// cons and Set draws set operators from sets. An empty ints or sets list makes every such position
// a leaf. cons has no fallback and is drawn from on every call, so each family lists at least one
// constraint kind.
struct Family {
    const char* name;
    std::vector<Kind> ints;
    std::vector<Kind> cons;
    std::vector<Kind> sets;
};

// Names the family in test output.
void PrintTo(const Family& family, std::ostream* os) {
    *os << family.name;
}

// One model: its assignable variables (integer and set elements) and every node in creation
// order, so that two models built from one seed correspond node by node.
struct Model {
    // The four integer variables first, then each set variable's element variables in order. Both
    // models fill this list in the same order, so index i names corresponding variables.
    std::vector<IntVar*> variables;
    // Every node passed to Add, once each, in creation order; domains are not nodes and are left
    // out. A node reused from the pool is not added again.
    std::vector<ExprObj*> nodes;
};

// Builds one random model from a family and a seed; every choice comes from m_rng in a fixed
// order, so two Builders with equal family and seed create the same nodes in the same order.
class Builder {
public:
    Builder(const Family& family, unsigned seed) : m_family(family), m_rng(seed) {}

    // Creates the variables, then three constraint trees and two integer trees of depth 3, and
    // returns a copy of the recorded model.
    Model Build() {
        auto* range = new IntRangeDom("r", -3, 3);
        auto* list = new IntListDom("l", {-2, 0, 1, 5});
        auto* small = new IntRangeDom("s", 0, 2);
        // v0 and v1 share the range domain (seven values), v2 uses the four-value list and v3 the
        // three-value domain.
        IntDom* domains[] = {range, range, list, small};
        for (int i = 0; i < 4; ++i) {
            auto* v = new IntVar(("v" + std::to_string(i)).c_str(), domains[i]);
            m_vars.push_back(v);
            Add(v);
            m_model.variables.push_back(v);
        }
        m_sets.push_back(Add(new SetVar("s0", {0, 1, 2, 3})));
        m_sets.push_back(Add(new SetVar("s1", {2, 3, 5})));
        // The set's element variables go into the assignable list so that random moves also change
        // set membership.
        for (SetVar* s : m_sets)
            for (unsigned i = 0; i < s->NumArgs(); ++i)
                m_model.variables.push_back(static_cast<IntVar*>(s->GetArg(static_cast<int>(i))));
        // The top-level constraints have no dependents, so InitialiseRoots starts from them.
        for (int i = 0; i < 3; ++i)
            Cons(3);
        // Int(3) may return a variable or a pooled node instead of building a new tree.
        for (int i = 0; i < 2; ++i)
            Int(3);
        return m_model;
    }

private:
    // A draw in 0..n-1; n must be positive. Example: R(9) - 4 gives -4..4.
    int R(int n) { return static_cast<int>(m_rng() % static_cast<unsigned>(n)); }
    // Registers a freshly constructed node and passes it through, so construction and recording
    // stay in one expression.
    template <class T> T* Add(T* node) {
        m_model.nodes.push_back(node);
        return node;
    }
    // Between minCount and maxCount values, each in -4..4. Example: Values(1, 4) draws R(4) in
    // 0..3, giving 1 to 4 entries.
    std::vector<int> Values(int minCount, int maxCount) {
        std::vector<int> values(static_cast<unsigned>(minCount + R(maxCount - minCount + 1)));
        for (int& v : values)
            v = R(9) - 4;
        return values;
    }
    // The count is drawn before any child, and children are built left to right, so the draw
    // sequence is the same on every run.
    std::vector<IntObj*> Ints(int depth, int minCount, int maxCount) {
        std::vector<IntObj*> args;
        const int n = minCount + R(maxCount - minCount + 1);
        for (int i = 0; i < n; ++i)
            args.push_back(Int(depth));
        return args;
    }
    std::vector<SetObj*> Sets(int depth, int minCount, int maxCount) {
        std::vector<SetObj*> args;
        const int n = minCount + R(maxCount - minCount + 1);
        for (int i = 0; i < n; ++i)
            args.push_back(Set(depth));
        return args;
    }
    std::vector<Con*> ConList(int depth, int minCount, int maxCount) {
        std::vector<Con*> args;
        const int n = minCount + R(maxCount - minCount + 1);
        for (int i = 0; i < n; ++i)
            args.push_back(Cons(depth));
        return args;
    }

    // One time in seven or so (15 in 100) an earlier integer node is reused, giving it several
    // dependents. Otherwise a leaf is made at depth 0, for a family with no integer kinds, or by a
    // 25 in 100 draw: a variable three times in four, else a constant in -3..3. New results go
    // into the pool; reused ones return before that.
    IntObj* Int(int depth) {
        if (!m_intPool.empty() && R(100) < 15)
            return m_intPool[static_cast<unsigned>(R(static_cast<int>(m_intPool.size())))];
        IntObj* e = nullptr;
        if (depth == 0 || m_family.ints.empty() || R(100) < 25) {
            e = R(100) < 75 ? static_cast<IntObj*>(m_vars[static_cast<unsigned>(R(4))])
                            : Add(new IntVal(R(7) - 3));
        } else {
            const int d = depth - 1;
            // Picks one integer kind uniformly from the family's list.
            switch (m_family.ints[static_cast<unsigned>(R(static_cast<int>(m_family.ints.size())))]) {
            case Kind::Plus: {
                // Operands are built into locals first, since C++ leaves argument evaluation order
                // unspecified; this fixes that a's subtree is drawn and recorded before b's.
                IntObj* a = Int(d);
                IntObj* b = Int(d);
                e = Add(new PlusOp(a, b));
                break;
            }
            case Kind::Minus: {
                IntObj* a = Int(d);
                IntObj* b = Int(d);
                e = Add(new MinusOp(a, b));
                break;
            }
            case Kind::Times: {
                IntObj* a = Int(d);
                IntObj* b = Int(d);
                e = Add(new TimesOp(a, b));
                break;
            }
            case Kind::Div: {
                IntObj* a = Int(d);
                IntObj* b = Int(d);
                e = Add(new DivOp(a, b));
                break;
            }
            case Kind::Mod: {
                IntObj* a = Int(d);
                IntObj* b = Int(d);
                e = Add(new ModOp(a, b));
                break;
            }
            case Kind::Abs:
                e = Add(new AbsOp(Int(d)));
                break;
            case Kind::Power: {
                IntObj* a = Int(d);
                // The exponent is a recorded constant in -1..2.
                e = Add(new Power(a, Add(new IntVal(R(4) - 1))));
                break;
            }
            case Kind::Index: {
                IntObj* a = Int(d);
                // The index table has 1 to 4 entries, each in -4..4.
                e = Add(new IndexOp(a, Values(1, 4)));
                break;
            }
            case Kind::Sum:
                e = Add(new Sum(Ints(d, 0, 4)));
                break;
            case Kind::ScalProd: {
                // Up to four terms, possibly none, each with a coefficient in -3..3 that may be
                // zero.
                std::vector<IntObj*> args = Ints(d, 0, 4);
                std::vector<int> coefficients(args.size());
                for (int& c : coefficients)
                    c = R(7) - 3;
                e = Add(new ScalProd(args, coefficients));
                break;
            }
            case Kind::Min:
                e = Add(new Minimum(Ints(d, 0, 3)));
                break;
            case Kind::Max:
                e = Add(new Maximum(Ints(d, 0, 3)));
                break;
            case Kind::Count: {
                std::vector<IntObj*> args = Ints(d, 0, 4);
                e = Add(new CountOp(args, Values(0, 3)));
                break;
            }
            case Kind::SetCount: {
                std::vector<SetObj*> args = Sets(d, 0, 4);
                e = Add(new SetCountOp(args, Values(0, 3)));
                break;
            }
            case Kind::Card:
                e = Add(new Cardinality(Set(d)));
                break;
            // A constraint stands in an integer position; it is pooled like any other integer
            // node, so later Int calls may share it.
            case Kind::ConAsInt:
                e = Cons(d);
                break;
            default:
                break;
            }
        }
        m_intPool.push_back(e);
        return e;
    }

    Con* Cons(int depth) {
        // Depth stops at 0: a constraint made at depth 0 still gets operands, but Int(0), Set(0)
        // and Ints(0, ...) only yield leaves or pooled nodes.
        const int d = depth > 0 ? depth - 1 : 0;
        Kind kind = m_family.cons[static_cast<unsigned>(R(static_cast<int>(m_family.cons.size())))];
        const bool logical = kind == Kind::And || kind == Kind::Or || kind == Kind::Not ||
                             kind == Kind::Implies || kind == Kind::Iff || kind == Kind::Xor ||
                             kind == Kind::Soft;
        // Logical kinds need child constraints, so at depth 0 they become NotEquals to end the
        // recursion. Example: Cons(0) drawing Kind::And returns a NotEquals of two leaves.
        if (logical && depth == 0) kind = Kind::NotEq;
        switch (kind) {
        case Kind::Equals: {
            IntObj* a = Int(d);
            IntObj* b = Int(d);
            return Add(new Equals(a, b));
        }
        case Kind::Greater: {
            IntObj* a = Int(d);
            IntObj* b = Int(d);
            return Add(new GreaterThan(a, b));
        }
        case Kind::GreaterEq: {
            IntObj* a = Int(d);
            IntObj* b = Int(d);
            return Add(new GreaterThanEquals(a, b));
        }
        case Kind::Element: {
            IntObj* a = Int(d);
            // The table is drawn between the two operands, and that order is kept.
            std::vector<int> values = Values(1, 4);
            IntObj* b = Int(d);
            return Add(new Element(a, values, b));
        }
        case Kind::Member: {
            IntObj* a = Int(d);
            SetObj* s = Set(d);
            return Add(new Member(a, s));
        }
        case Kind::Sequence: {
            std::vector<IntObj*> args = Ints(d, 1, 4);
            return Add(new Sequence(args, Values(0, 4)));
        }
        case Kind::AllDiff:
            return Add(new AllDifferent(Ints(d, 0, 5)));
        case Kind::Subset: {
            SetObj* a = Set(d);
            SetObj* b = Set(d);
            return Add(new Subset(a, b));
        }
        case Kind::AllDisjoint:
            return Add(new AllDisjoint(Sets(d, 0, 3)));
        case Kind::And:
            // Half the time the binary form; otherwise the list form with 0 to 3 children, which
            // may be empty.
            if (R(2)) {
                Con* a = Cons(d);
                Con* b = Cons(d);
                return Add(new And(a, b));
            }
            return Add(new And(ConList(d, 0, 3)));
        case Kind::Or:
            if (R(2)) {
                Con* a = Cons(d);
                Con* b = Cons(d);
                return Add(new Or(a, b));
            }
            return Add(new Or(ConList(d, 0, 3)));
        case Kind::Not:
            // Two times in three over a constraint, otherwise over an integer expression.
            return Add(new Not(R(3) ? static_cast<IntObj*>(Cons(d)) : Int(d)));
        case Kind::Implies: {
            Con* a = Cons(d);
            Con* b = Cons(d);
            return Add(new Implies(a, b));
        }
        case Kind::Iff: {
            Con* a = Cons(d);
            Con* b = Cons(d);
            return Add(new Iff(a, b));
        }
        case Kind::Xor: {
            Con* a = Cons(d);
            Con* b = Cons(d);
            return Add(new Xor(a, b));
        }
        case Kind::Soft:
            // Weight 1..5.
            return Add(new SoftCon(Cons(d), 1 + R(5)));
        case Kind::NoGood: {
            // Forbidden values near the variables' domains, so that the forbidden assignment
            // is met now and then.
            std::vector<IntObj*> args = Ints(d, 0, 3);
            std::vector<int> forbidden(args.size());
            for (int& v : forbidden)
                v = R(5) - 2;
            return Add(new GLSLib::NoGood(args, forbidden));
        }
        // Kind::NotEq has no case of its own and ends here, as does a logical kind replaced at
        // depth 0.
        default: {
            IntObj* a = Int(d);
            IntObj* b = Int(d);
            return Add(new NotEquals(a, b));
        }
        }
    }

    SetObj* Set(int depth) {
        // Leaf sets: at depth 0, for families with no set kinds, or by a 40 in 100 draw. The leaf
        // is one of the two set variables four times in five, else a constant set of 0 to 3 values
        // that may repeat.
        if (depth == 0 || m_family.sets.empty() || R(100) < 40) {
            if (R(100) < 80) return m_sets[static_cast<unsigned>(R(2))];
            return Add(new SetVal(Values(0, 3)));
        }
        // One to three operands are built before the operator kind is drawn.
        std::vector<SetObj*> args = Sets(depth - 1, 1, 3);
        if (m_family.sets[static_cast<unsigned>(R(static_cast<int>(m_family.sets.size())))] == Kind::Union)
            return Add(new Union(args));
        return Add(new Intersection(args));
    }

    // Held by reference; the family must outlive the Builder.
    const Family& m_family;
    std::mt19937 m_rng;
    Model m_model;
    std::vector<IntVar*> m_vars;
    std::vector<SetVar*> m_sets;
    // Integer nodes returned by Int, which may be variables, constants or constraints used as
    // integers.
    std::vector<IntObj*> m_intPool;
};

// Initialises only nodes with no dependents; every other node in the model lies below one of them.
void InitialiseRoots(const Model& m) {
    for (ExprObj* node : m.nodes)
        if (node->NumDependents() == 0) node->Initialise();
}

// What a node shows to its readers, as text, so that two nodes compare in one step.
std::string State(ExprObj* node) {
    // A constraint used as an integer passes more than one cast below, so its text carries both
    // its value and its violation.
    std::string state;
    if (auto* e = dynamic_cast<IntObj*>(node)) {
        // An undefined value is written as "undefined" instead of failing the comparison with an
        // exception.
        try {
            state += "value " + std::to_string(e->GetValue());
        } catch (const Obj::Undef&) {
            state += "undefined";
        }
        state += " bounds " + std::to_string(e->GetMin()) + ".." + std::to_string(e->GetMax());
    }
    if (auto* c = dynamic_cast<Con*>(node)) {
        state +=
            " violation " + std::to_string(c->GetViolation()) + (c->IsViolated() ? " violated" : " holds");
    }
    if (auto* s = dynamic_cast<SetObj*>(node)) {
        state += "members " + std::to_string(s->NumMembers()) + " {";
        // For each universe value, "+" or "-" gives membership by index and "c" or "n" gives
        // ContainsValue, so the two views are both compared.
        for (int i = 0; i < s->NumValues(); ++i)
            state += (s->IsMember(i) ? "+" : "-") + std::to_string(s->ValueAt(i)) +
                     (s->ContainsValue(s->ValueAt(i)) ? "c " : "n ");
        state += "}";
    }
    return state;
}

// Each family keeps to a few related kinds so that a mismatch points to few node types;
// "everything" mixes all of them.
const Family kFamilies[] = {
    {"arithmetic",
     {Kind::Plus, Kind::Minus, Kind::Times, Kind::Div, Kind::Mod, Kind::Abs, Kind::Power},
     {Kind::Equals, Kind::Greater, Kind::GreaterEq, Kind::NotEq},
     {}},
    {"aggregates",
     {Kind::Sum, Kind::ScalProd, Kind::Min, Kind::Max, Kind::Count, Kind::Div, Kind::Plus},
     {Kind::Equals, Kind::NotEq, Kind::GreaterEq},
     {}},
    {"index", {Kind::Index, Kind::Plus, Kind::Sum}, {Kind::Equals, Kind::Element}, {}},
    {"count", {Kind::Count, Kind::Sum, Kind::Mod}, {Kind::NotEq, Kind::Greater}, {}},
    {"scalprod", {Kind::ScalProd, Kind::Div, Kind::Minus}, {Kind::Equals, Kind::GreaterEq}, {}},
    {"sequence", {Kind::Plus, Kind::Div, Kind::ConAsInt, Kind::Sum}, {Kind::Sequence, Kind::NotEq}, {}},
    {"element", {Kind::Index, Kind::Abs}, {Kind::Element, Kind::Equals}, {}},
    {"member", {Kind::Card, Kind::Plus, Kind::Div}, {Kind::Member, Kind::Equals}, {}},
    {"sets",
     {Kind::Card, Kind::Sum},
     {Kind::Subset, Kind::AllDisjoint, Kind::Member, Kind::Equals},
     {Kind::Union, Kind::Intersection}},
    {"setcounts",
     {Kind::SetCount, Kind::Card, Kind::Plus},
     {Kind::Subset, Kind::AllDisjoint, Kind::Member, Kind::Equals},
     {Kind::Union, Kind::Intersection}},
    {"logic",
     {Kind::ConAsInt, Kind::Sum, Kind::Div},
     {Kind::And, Kind::Or, Kind::Not, Kind::Implies, Kind::Iff, Kind::Xor, Kind::Soft, Kind::NotEq,
      Kind::Equals, Kind::Sequence},
     {}},
    {"nogood",
     {Kind::Plus, Kind::ConAsInt, Kind::Abs},
     {Kind::NoGood, Kind::Not, Kind::And, Kind::NotEq},
     {}},
    {"alldifferent",
     {Kind::Plus, Kind::Div, Kind::ConAsInt, Kind::Sum},
     {Kind::AllDiff, Kind::Not, Kind::And},
     {}},
    {"everything",
     {Kind::Plus, Kind::Minus, Kind::Times, Kind::Div, Kind::Mod, Kind::Abs, Kind::Power, Kind::Index,
      Kind::Sum, Kind::ScalProd, Kind::Min, Kind::Max, Kind::Count, Kind::SetCount, Kind::Card,
      Kind::ConAsInt},
     {Kind::Equals, Kind::Greater, Kind::GreaterEq, Kind::NotEq, Kind::Element, Kind::Member, Kind::Sequence,
      Kind::AllDiff, Kind::Subset, Kind::AllDisjoint, Kind::And, Kind::Or, Kind::Not, Kind::Implies,
      Kind::Iff, Kind::Xor, Kind::Soft, Kind::NoGood},
     {Kind::Union, Kind::Intersection}},
};

class IncrementalPropertyTest : public ModelTest, public ::testing::WithParamInterface<Family> {};

// Two models are built from one seed. One is driven by Assign, which propagates incrementally; the
// other has all variable indices copied in and is reinitialised from scratch. Every node must then
// print the same state.
TEST_P(IncrementalPropertyTest, EveryNodeAgreesWithAFreshlyInitialisedCopy) {
    const Family& family = GetParam();
    constexpr int kModels = 12;
    constexpr int kSteps = 300;
    for (int m = 0; m < kModels; ++m) {
        // Distinct seed per model: m = 0 gives 17, m = 1 gives 1017.
        const unsigned seed = 1000u * static_cast<unsigned>(m) + 17u;
        SCOPED_TRACE(std::string("family ") + family.name + ", seed " + std::to_string(seed));
        const Model incremental = Builder(family, seed).Build();
        // Built from the same seed, this copy has the same nodes in the same order, so nodes[i] of
        // both correspond.
        const Model fresh = Builder(family, seed).Build();
        ASSERT_EQ(incremental.nodes.size(), fresh.nodes.size());
        // A stream of moves apart from the builders' streams; for seed 17 it starts from 17 * 7919
        // = 134623.
        std::mt19937 moves(seed * 7919u);
        // The start state is set by index without propagation, and the roots are initialised
        // afterwards.
        for (IntVar* v : incremental.variables)
            v->SetValueIndex(static_cast<int>(moves() % static_cast<unsigned>(v->DomainSize())));
        InitialiseRoots(incremental);
        for (int step = 0; step < kSteps; ++step) {
            // One random variable gets a random domain index per step, through Assign so changes
            // propagate.
            const unsigned k = moves() % incremental.variables.size();
            IntVar* v = incremental.variables[k];
            v->Assign(static_cast<int>(moves() % static_cast<unsigned>(v->DomainSize())));
            for (std::size_t i = 0; i < fresh.variables.size(); ++i)
                fresh.variables[i]->SetValueIndex(incremental.variables[i]->GetValueIndex());
            InitialiseRoots(fresh);
            // Compares each node and reports the first difference, with the step, the node index
            // and its printed form.
            for (std::size_t i = 0; i < fresh.nodes.size(); ++i) {
                const std::string expected = State(fresh.nodes[i]);
                const std::string actual = State(incremental.nodes[i]);
                if (expected != actual) {
                    ADD_FAILURE() << "step " << step << ", node " << i << " " << Str(*fresh.nodes[i])
                                  << "\n  fresh:       " << expected << "\n  incremental: " << actual;
                    return;
                }
            }
        }
        // Both models share the registry and are freed together before the next seed.
        Obj::DeleteAll();
    }
}

// Tests are named after their family.
INSTANTIATE_TEST_SUITE_P(Families, IncrementalPropertyTest, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family>& family) {
                             return std::string(family.param.name);
                         });

} // namespace
