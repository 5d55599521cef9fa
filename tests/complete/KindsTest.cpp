// Every constraint kind and induced variable against a brute-force oracle: small problems are
// built in code, every assignment of the decision variables is enumerated and checked by an
// evaluator written here (independent of the library), and the solver's solution set must be
// exactly the oracle's under each ordering and under backjumping.

#include "complete/BoolVar.hpp"
#include "complete/CSP.hpp"
#include "complete/GFC.hpp"
#include "complete/IntDomainSpec.hpp"
#include "complete/IntVar.hpp"
#include "complete/ReleaseGlobals.hpp"
#include "complete/SetDomSpec.hpp"
#include "complete/SetVar.hpp"
#include "complete/constraints/AllDifferent.hpp"
#include "complete/constraints/AllDisjoint.hpp"
#include "complete/constraints/And.hpp"
#include "complete/constraints/ApartPairs.hpp"
#include "complete/constraints/Circuit.hpp"
#include "complete/constraints/Disjunctive.hpp"
#include "complete/constraints/Element.hpp"
#include "complete/constraints/Equal.hpp"
#include "complete/constraints/Iff.hpp"
#include "complete/constraints/Implies.hpp"
#include "complete/constraints/LessThan.hpp"
#include "complete/constraints/LessThanEq.hpp"
#include "complete/constraints/Maximum.hpp"
#include "complete/constraints/MemberCon.hpp"
#include "complete/constraints/Minimum.hpp"
#include "complete/constraints/NaryAnd.hpp"
#include "complete/constraints/NoOverlap.hpp"
#include "complete/constraints/Not.hpp"
#include "complete/constraints/NotEqual.hpp"
#include "complete/constraints/NotEqualOffset.hpp"
#include "complete/constraints/NotMember.hpp"
#include "complete/constraints/Or.hpp"
#include "complete/constraints/Sequence.hpp"
#include "complete/constraints/StrictSubset.hpp"
#include "complete/constraints/SubsetCon.hpp"
#include "complete/constraints/Xor.hpp"
#include "complete/induced/AbsOp.hpp"
#include "complete/induced/CardOp.hpp"
#include "complete/induced/CountOp.hpp"
#include "complete/induced/DivOp.hpp"
#include "complete/induced/IndexOp.hpp"
#include "complete/induced/IntersectOp.hpp"
#include "complete/induced/LinearOp.hpp"
#include "complete/induced/MaximumOp.hpp"
#include "complete/induced/MinimumOp.hpp"
#include "complete/induced/MinusOp.hpp"
#include "complete/induced/ModOp.hpp"
#include "complete/induced/PlusOp.hpp"
#include "complete/induced/PowerOp.hpp"
#include "complete/induced/ScalProdOp.hpp"
#include "complete/induced/SetCountOp.hpp"
#include "complete/induced/SumOp.hpp"
#include "complete/induced/TimesOp.hpp"
#include "complete/induced/UnionOp.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace GFCLib;

namespace {

using Assignment = std::vector<int>; // int value, or bit mask over a set variable's universe
using Check = std::function<bool(const Assignment&)>;

// A small problem under construction: decision variables in order, and the oracle's domains.
struct Builder {
    // The problem's CSP. Every decision variable, induced variable, constant and constraint the
    // case creates is registered with it, and Solve builds the search over it once the case has
    // been built.
    CSP* csp;
    // Decision variables in the order they were added. Read reports their values in this order,
    // and it is also the order of Assignment positions and of the oracle's enumeration, so the
    // first variable added is a[0].
    std::vector<Variable*> vars;
    // Parallel to vars: the values the oracle tries for each decision variable. For an integer
    // variable these are its domain values; for a set variable they are every bit mask over its
    // universe.
    std::vector<std::vector<int>> domains;

    // Names the variable and its domain description "x<k>", where k is the count of decision
    // variables so far. Solve calls ReleaseGlobals before each build, so a rebuilt case gets the
    // same names again. For example, a third Int(0, 4) becomes x2 over 0 .. 4.
    IntVar* Int(int lo, int hi) {
        const std::string name = "x" + std::to_string(vars.size());
        IntDomainSpec::CreateRange(name.c_str(), lo, hi);
        // Both arguments are the same name: the variable's own name and the name of the domain
        // description it reads.
        auto* v = new IntVar(name.c_str(), name.c_str());
        Add(v);
        std::vector<int> d;
        // The oracle's list runs lo .. hi in ascending order, matching the range just created. An
        // empty range (lo > hi) would give the oracle no values and the case no solutions.
        for (int i = lo; i <= hi; ++i)
            d.push_back(i);
        domains.push_back(d);
        return v;
    }
    // A variable over the shared domain description r<hi> of 0 .. hi (variables over one
    // description compare by position).
    IntVar* IntShared(int hi) {
        const std::string spec = "r" + std::to_string(hi);
        // The description is created only once per build. Later variables with the same hi reuse
        // it. This gives the case several variables over one description, which compare by
        // position, while each variable still gets its own name x<k>.
        if (IntDomainSpec::Find(spec.c_str()) == nullptr) IntDomainSpec::CreateRange(spec.c_str(), 0, hi);
        auto* v = new IntVar(("x" + std::to_string(vars.size())).c_str(), spec.c_str());
        Add(v);
        std::vector<int> d;
        for (int i = 0; i <= hi; ++i)
            d.push_back(i);
        domains.push_back(d);
        return v;
    }
    // A domain with holes, made from the listed values. The oracle tries the values exactly as
    // listed, so its enumeration order follows the order in which the caller writes them.
    IntVar* IntOf(std::vector<int> values) {
        const std::string name = "x" + std::to_string(vars.size());
        std::vector<Value> vs;
        for (int i : values)
            vs.emplace_back(i);
        IntDomainSpec::CreateFromValues(name.c_str(), vs);
        auto* v = new IntVar(name.c_str(), name.c_str());
        Add(v);
        domains.push_back(values);
        return v;
    }
    // A set variable over the universe 0 .. n-1 (assignments are bit masks).
    SetVar* Set(int n) {
        const std::string name = "s" + std::to_string(vars.size());
        std::vector<Value> universe;
        for (int i = 0; i < n; ++i)
            universe.emplace_back(i);
        SetDomSpec::Create(name.c_str(), universe);
        auto* v = new SetVar(name.c_str(), name.c_str());
        Add(v);
        std::vector<int> masks;
        for (int m = 0; m < (1 << n); ++m)
            masks.push_back(m);
        domains.push_back(masks);
        return v;
    }
    // A constant operand for constraints and induced variables. It is listed with the CSP's values
    // and is never enumerated by the oracle.
    Value* Const(int v) {
        auto* c = new Value(v);
        csp->GetValues().push_back(c);
        return c;
    }
    // A constant set over its own universe list 0 .. n-1, which is registered with the CSP.
    // Members are added by index; because universe[i] is i, the index equals the member. So
    // ConstSet({0, 2}, 3) matches oracle mask 5.
    Value* ConstSet(std::vector<int> members, int n) {
        auto* universe = new std::vector<Value>();
        for (int i = 0; i < n; ++i)
            universe->emplace_back(i);
        csp->GetValueLists().push_back(universe);
        auto* c = new Value(universe, 0);
        for (int m : members)
            c->GetSet().AddIndex(m);
        csp->GetValues().push_back(c);
        return c;
    }
    // Registers an induced variable with the CSP but leaves it out of vars. The oracle therefore
    // never enumerates it, and each case's evaluator recomputes its value from the decision
    // variables.
    template <typename T> T* Induced(T* v) {
        csp->AddVariable(v);
        return v;
    }
    // The constraint joins the CSP's list and attaches to its arguments. Attaching is what
    // registers it on their constraint lists, so the search hears about it when those arguments
    // change.
    void Post(Constraint* c) {
        csp->GetConstraints().push_back(c);
        c->Attach();
    }
    // Decision variables go both to the CSP and to vars. Each caller pushes the matching oracle
    // domain right after this call, which keeps vars and domains parallel.
    void Add(Variable* v) {
        csp->AddVariable(v);
        vars.push_back(v);
    }
};

using Case = std::function<Check(Builder&)>;

// Rebuilds the oracle's encoding from the current set value. It walks the universe by position and
// sets bit i when universe[i] is a member. With a universe of 0 .. n-1, as Set builds it, the set
// {0, 2} reads as 5.
int MaskOf(const SetVar& s) {
    const Value& v = s.GetCurrentValue();
    int mask = 0;
    const auto& universe = *s.GetDomain().GetSpec()->Universe();
    for (std::size_t i = 0; i < universe.size(); ++i)
        if (v.GetSet().ContainsValue(universe[i])) mask |= 1 << i;
    return mask;
}

// Reads the current value of every decision variable into an Assignment. The code treats a
// variable whose GetType() is 11 as a SetVar and reads it as a mask; it reads every other variable
// as an int.
Assignment Read(const std::vector<Variable*>& vars) {
    Assignment a;
    for (const Variable* v : vars) {
        if (v->GetType() == 11)
            a.push_back(MaskOf(static_cast<const SetVar&>(*v)));
        else
            a.push_back(v->GetCurrentValue().GetInt());
    }
    return a;
}

// Enumerates the Cartesian product of the domains, with the first variable slowest, and keeps
// every assignment that the evaluator accepts. For domains {0, 1} and {0, 1} the walk is (0,0),
// (0,1), (1,0), (1,1). With ascending domain lists, the std::set iterates in this same order.
std::set<Assignment> Oracle(const std::vector<std::vector<int>>& domains, const Check& check) {
    std::set<Assignment> result;
    Assignment a(domains.size());
    // A std::function so that the lambda can call itself. The single Assignment a is overwritten
    // in place at each depth, and a copy of it is inserted only when it is complete and accepted.
    std::function<void(std::size_t)> walk = [&](std::size_t i) {
        if (i == domains.size()) {
            if (check(a)) result.insert(a);
            return;
        }
        for (int v : domains[i]) {
            a[i] = v;
            walk(i + 1);
        }
    };
    walk(0);
    return result;
}

// Solves the case under one setting; every solution is checked by the oracle's evaluator. The
// solutions in the order found go to inOrder when given.
std::set<Assignment> Solve(const Case& build, int ordering, int backtrack, std::set<Assignment>* oracle,
                           std::vector<Assignment>* inOrder = nullptr) {
    // Frees the globals left by the previous build, such as domain descriptions named x0, x1 and
    // so on, so that this build can create the same names again.
    ReleaseGlobals();
    auto csp = std::make_unique<CSP>();
    Builder b{csp.get(), {}, {}};
    // Building posts everything into b and returns the case's evaluator. The oracle below reads
    // b.domains, so it must run after the build has added every decision variable.
    const Check check = build(b);
    if (oracle != nullptr) *oracle = Oracle(b.domains, check);
    GFC search(csp.get(), nullptr, false);
    // Parameter 1 receives the ordering mode and parameter 3 the backtrack mode, as
    // ExpectMatchesOracle and ExpectOracleInEveryMode choose them.
    search.SetParameter(1, ordering);
    search.SetParameter(3, backtrack);
    std::set<Assignment> found;
    int count = 0;
    // Each solution is read straight from the decision variables' current values while the search
    // stands on it. It is then checked, collected, and optionally recorded in order.
    while (search.FindNextSolution()) {
        const Assignment a = Read(b.vars);
        EXPECT_TRUE(check(a)) << "solution violates the constraints";
        found.insert(a);
        if (inOrder != nullptr) inOrder->push_back(a);
        ++count;
        // A cap on the number of solutions, so that a search returning the same solution without
        // end stops. The duplicate check below then reports the surplus.
        if (count > 100000) break;
    }
    // The count equals the number of distinct solutions only if no assignment was returned twice.
    EXPECT_EQ(static_cast<std::size_t>(count), found.size()) << "a solution was returned twice";
    // Once the search is exhausted, a further call must also report no solution and must not start
    // over.
    EXPECT_FALSE(search.FindNextSolution());
    return found;
}

// Four runs of each case: modes 0, 1 and 2 use those orderings with backtrack 0, and mode 3 uses
// ordering 0 with backtrack 1. Each run rebuilds the case from scratch.
void ExpectMatchesOracle(const std::string& name, const Case& build) {
    for (int mode = 0; mode < 4; ++mode) {
        const int ordering = mode < 3 ? mode : 0;
        const int backtrack = mode == 3 ? 1 : 0;
        std::set<Assignment> oracle;
        const auto found = Solve(build, ordering, backtrack, &oracle);
        // Guards against a case that passes vacuously: the solver and the oracle would agree on an
        // empty set even if the constraints were wrong.
        EXPECT_FALSE(oracle.empty()) << name << ": every case here has solutions";
        EXPECT_EQ(found, oracle) << name << " ordering " << ordering << " backtrack " << backtrack
                                 << ": solver " << found.size() << " oracle " << oracle.size();
    }
}

// Every setting gives the oracle's solutions (a case may have none); with `inOrder`, natural
// ordering, with and without backjumping, gives them in the order of the enumeration.
void ExpectOracleInEveryMode(const Case& build, bool inOrder) {
    // The same four modes as ExpectMatchesOracle, but an empty oracle is allowed here, since
    // randomly built problems may have no solution.
    for (int mode = 0; mode < 4; ++mode) {
        std::set<Assignment> oracle;
        std::vector<Assignment> order;
        const auto found =
            Solve(build, mode < 3 ? mode : 0, mode == 3 ? 1 : 0, &oracle, inOrder ? &order : nullptr);
        EXPECT_EQ(found, oracle) << "mode " << mode << ": solver " << found.size() << " oracle "
                                 << oracle.size();
        // Order is checked only in modes 0 and 3, which both use ordering 0. The expected sequence
        // is the oracle set in its lexicographic order, which is the enumeration order when each
        // domain list ascends.
        if (inOrder && (mode == 0 || mode == 3)) {
            EXPECT_EQ(order, std::vector<Assignment>(oracle.begin(), oracle.end())) << "mode " << mode;
        }
    }
}

struct NamedCase {
    std::string name;
    Case build;
};

// The number of members of a set given as a mask, for example Pop(5) is 2. __builtin_popcount is a
// GCC and Clang builtin.
int Pop(int m) {
    return __builtin_popcount(static_cast<unsigned>(m));
}

std::vector<NamedCase> ComparisonCases() {
    return {
        {"Equal",
         [](Builder& b) -> Check {
             // x over 0 .. 4 and y over {1, 3, 5}. The solutions are (1, 1) and (3, 3); 5 is
             // outside x's domain.
             auto *x = b.Int(0, 4), *y = b.IntOf({1, 3, 5});
             b.Post(new Equal(x, y));
             return [](const Assignment& a) { return a[0] == a[1]; };
         }},
        {"NotEqualConst",
         [](Builder& b) -> Check {
             auto *x = b.Int(0, 4), *y = b.Int(0, 2);
             b.Post(new NotEqual(x, b.Const(2)));
             // The arguments are in the order (y, x); the evaluator's a[0] != a[1] is symmetric,
             // so the order does not matter.
             b.Post(new NotEqual(y, x));
             return [](const Assignment& a) { return a[0] != 2 && a[0] != a[1]; };
         }},
        {"NotEqualOffset",
         [](Builder& b) -> Check {
             auto *x = b.Int(0, 3), *y = b.Int(0, 3), *z = b.IntOf({-1, 1, 2});
             // The evaluator reads NotEqualOffset(a, b, k) as a - b != k: here x - y != 1, then z
             // - x != -2, then y != z with offset 0.
             b.Post(new NotEqualOffset(x, y, 1));
             b.Post(new NotEqualOffset(z, x, -2));
             b.Post(new NotEqualOffset(y, z, 0));
             return [](const Assignment& a) { return a[0] - a[1] != 1 && a[2] - a[0] != -2 && a[1] != a[2]; };
         }},
        {"DisequalityChain",
         // Labelling b = 0 leaves w one value, which w takes from x; c = 0 then empties x, and
         // c = 1 empties y. Backjumping from c must blame b (through w and x), not jump to a and
         // lose the solutions with a = 5, b = 1.
         [](Builder& b) -> Check {
             auto *a = b.IntOf({5, 6}), *bv = b.Int(0, 1), *c = b.Int(0, 1);
             auto *w = b.Int(0, 1), *x = b.Int(0, 2), *y = b.IntOf({1, 3});
             b.Post(new NotEqual(a, x));
             b.Post(new NotEqual(a, y));
             b.Post(new NotEqual(bv, w));
             b.Post(new NotEqual(w, x));
             // For each of x and y, c must differ from it and c - z must not be -2, that is z != c
             // + 2. With b = 0, w = 1 and x is left {0, 2}; c = 0 then removes both. With c = 1, y
             // loses 1 and 3 and is emptied.
             for (IntVar* z : {x, y}) {
                 b.Post(new NotEqual(c, z));
                 b.Post(new NotEqualOffset(c, z, -2));
             }
             // Positions follow the order of creation: v[0] a, v[1] b, v[2] c, v[3] w, v[4] x,
             // v[5] y.
             return [](const Assignment& v) {
                 return v[0] != v[4] && v[0] != v[5] && v[1] != v[3] && v[3] != v[4] && v[2] != v[4] &&
                        v[2] - v[4] != -2 && v[2] != v[5] && v[2] - v[5] != -2;
             };
         }},
        {"LessThanChain",
         [](Builder& b) -> Check {
             auto *x = b.Int(0, 4), *y = b.Int(0, 4), *z = b.Int(-1, 3);
             b.Post(new LessThan(x, y));
             b.Post(new LessThanEq(y, z));
             // A constant as the first operand: 0 < x removes x = 0. The chain then needs y >= 2
             // and z >= y, so z's -1 never appears in a solution.
             b.Post(new LessThan(b.Const(0), x));
             return [](const Assignment& a) { return a[0] < a[1] && a[1] <= a[2] && 0 < a[0]; };
         }},
        {"AllDifferentWithConstant",
         [](Builder& b) -> Check {
             auto *x = b.Int(0, 3), *y = b.Int(0, 3), *z = b.Int(0, 3);
             auto* c = new AllDifferent();
             // The constant 1 among the arguments rules out 1 for every variable. The evaluator
             // expresses this by asking for four distinct values in a set that includes 1.
             c->Init(std::vector<CPObject*>{x, y, b.Const(1), z});
             b.Post(c);
             return [](const Assignment& a) {
                 std::set<int> s{a[0], a[1], a[2], 1};
                 return s.size() == 4;
             };
         }},
        {"ElementZeroBased",
         [](Builder& b) -> Check {
             // The index domain -1 .. 4 reaches past both ends of the four-entry list, so -1 and 4
             // must go. Value 5 appears at positions 0 and 2, so the solutions are (0,5), (1,2),
             // (2,5) and (3,7).
             auto *i = b.Int(-1, 4), *v = b.Int(0, 9);
             auto* c = new Element();
             c->SetArgs(i, v);
             c->SetValueList({Value(5), Value(2), Value(5), Value(7)});
             b.Post(c);
             return [](const Assignment& a) {
                 const int list[] = {5, 2, 5, 7};
                 return a[0] >= 0 && a[0] < 4 && list[a[0]] == a[1];
             };
         }},
        {"Sequence",
         [](Builder& b) -> Check {
             auto *x = b.Int(0, 3), *y = b.Int(0, 3), *z = b.Int(0, 3);
             auto* c = new Sequence();
             c->AddArgs(std::vector<Variable*>{x, y, z});
             for (int v : {1, 1, 2})
                 c->CountValue(Value(v));
             b.Post(c);
             return [](const Assignment& a) {
                 int ones = 0, twos = 0;
                 for (int v : a) {
                     if (v == 1)
                         ++ones;
                     else if (v == 2)
                         ++twos;
                     else
                         return false;
                 }
                 return ones <= 2 && twos <= 1;
             };
         }},
        {"Circuit",
         [](Builder& b) -> Check {
             std::vector<Variable*> xs;
             for (int i = 0; i < 4; ++i)
                 xs.push_back(b.Int(-1, 4));
             b.Post(new Circuit(xs));
             // Follows successors from node 0 for four steps, refusing a revisited or out-of-range
             // node, and must end back at 0: one cycle through all four nodes. For example, {1, 2,
             // 3, 0} passes and {1, 0, 3, 2} does not.
             return [](const Assignment& a) {
                 int node = 0;
                 std::set<int> seen;
                 for (int step = 0; step < 4; ++step) {
                     if (a[node] < 0 || a[node] > 3 || !seen.insert(node).second) return false;
                     node = a[node];
                 }
                 return node == 0;
             };
         }},
        {"Disjunctive",
         // Three operations on one machine, one start over a domain with holes.
         [](Builder& b) -> Check {
             auto *x = b.Int(0, 4), *y = b.IntOf({0, 1, 3, 5}), *z = b.Int(1, 4);
             // Durations 2, 1 and 3 go with x, y and z, in the same order as the evaluator's table
             // d.
             b.Post(new Disjunctive({x, y, z}, {2, 1, 3}));
             return [](const Assignment& a) {
                 const int d[] = {2, 1, 3};
                 for (int i = 0; i < 3; ++i)
                     for (int j = i + 1; j < 3; ++j)
                         if (a[i] + d[i] > a[j] && a[j] + d[j] > a[i]) return false;
                 return true;
             };
         }},
        {"MinimumMaximum",
         [](Builder& b) -> Check {
             auto *r = b.Int(0, 4), *x = b.Int(0, 3), *y = b.Int(1, 4), *m = b.Int(0, 4);
             auto* mn = new Minimum();
             mn->AddResultAndArgs(r, std::vector<CPObject*>{x, y});
             b.Post(mn);
             auto* mx = new Maximum();
             // The constant 2 joins the maximum's arguments, so m is never below 2. The evaluator
             // expresses this as max({y1, y2, 2}).
             mx->AddResultAndArgs(m, std::vector<CPObject*>{x, y, b.Const(2)});
             b.Post(mx);
             return [](const Assignment& a) {
                 return a[0] == std::min(a[1], a[2]) && a[3] == std::max({a[1], a[2], 2});
             };
         }},
    };
}

std::vector<NamedCase> LogicalCases() {
    return {
        {"AndOrImpliesIffXorNot",
         [](Builder& b) -> Check {
             auto *x = b.Int(0, 3), *y = b.Int(0, 3), *z = b.Int(0, 2);
             // Constraints are nested as arguments of the logical ones. Each nested constraint is
             // built here and never posted on its own; only the outer one is posted.
             b.Post(new Or(new Equal(x, y), new LessThan(z, x)));
             b.Post(new Implies(new Equal(z, b.Const(0)), new NotEqual(x, b.Const(3))));
             b.Post(new Xor(new LessThanEq(x, b.Const(1)), new Equal(y, b.Const(2))));
             auto* n = new Not();
             // Not takes its operand through SetConstraint rather than the constructor. The
             // evaluator encodes it as !(x == 0 && y == 0).
             n->SetConstraint(new And(new Equal(x, b.Const(0)), new Equal(y, b.Const(0))));
             b.Post(n);
             b.Post(new Iff(new LessThan(x, y), new Equal(z, b.Const(1))));
             return [](const Assignment& a) {
                 const int xv = a[0], yv = a[1], zv = a[2];
                 return (xv == yv || zv < xv) && (zv != 0 || xv != 3) && ((xv <= 1) != (yv == 2)) &&
                        !(xv == 0 && yv == 0) && ((xv < yv) == (zv == 1));
             };
         }},
        {"NaryAndAndReification",
         [](Builder& b) -> Check {
             auto *x = b.Int(0, 3), *y = b.Int(0, 3);
             auto* flag = new BoolVar("flag");
             // flag is registered as an induced variable and not through Add, so the oracle never
             // enumerates it. Its value is fixed by the Iff below, and the evaluator substitutes
             // (x < y) for it.
             b.csp->GetInducedVariables().push_back(flag);
             b.Post(new NaryAnd(
                 {new NotEqual(x, y), new LessThanEq(y, b.Const(2)), new NotEqual(x, b.Const(1))}));
             b.Post(new Iff(new LessThan(x, y), new Equal(flag, b.Const(1))));
             auto* sum = b.Induced(new PlusOp());
             // x + flag == 2: with x = 2 the flag must be 0 (so y <= x), and with x = 1 it would
             // need to be 1, but x != 1 is posted. The evaluator writes the same as xv + (xv < yv
             // ? 1 : 0) == 2.
             sum->ComputeDomain(x, flag);
             b.Post(new Equal(sum, b.Const(2)));
             return [](const Assignment& a) {
                 const int xv = a[0], yv = a[1];
                 return xv != yv && yv <= 2 && xv != 1 && xv + (xv < yv ? 1 : 0) == 2;
             };
         }},
    };
}

std::vector<NamedCase> ArithmeticCases() {
    return {
        {"PlusMinusTimes",
         [](Builder& b) -> Check {
             auto *x = b.Int(-2, 3), *y = b.Int(0, 3), *z = b.Int(-6, 9);
             auto* p = b.Induced(new PlusOp());
             p->ComputeDomain(x, y);
             auto* t = b.Induced(new TimesOp());
             // t is 2x and m below is 0 - x. The evaluator writes these as 2 * a[0] and -a[0].
             t->ComputeDomain(x, b.Const(2));
             auto* m = b.Induced(new MinusOp());
             m->ComputeDomain(b.Const(0), x);
             b.Post(new Equal(z, p));
             b.Post(new LessThan(t, y));
             b.Post(new NotEqual(m, b.Const(1)));
             return [](const Assignment& a) { return a[2] == a[0] + a[1] && 2 * a[0] < a[1] && -a[0] != 1; };
         }},
        {"DivModPowerAbs",
         [](Builder& b) -> Check {
             auto *x = b.Int(-4, 4), *y = b.Int(-2, 2), *z = b.Int(-4, 4);
             auto* d = b.Induced(new DivOp());
             // The evaluator requires y != 0 and uses C++ / and %, which truncate toward zero. For
             // example, x = -3 and y = 2 must give a quotient of -1 and a remainder of -1.
             d->ComputeDomainChecked(x, y);
             auto* m = b.Induced(new ModOp());
             m->ComputeDomainChecked(x, y);
             auto* p = b.Induced(new PowerOp());
             p->ComputeDomainChecked(y, b.Const(3));
             auto* ab = b.Induced(new AbsOp());
             ab->ComputeDomain(x);
             b.Post(new Equal(z, d));
             b.Post(new LessThanEq(m, ab));
             // y^3 < 2 with y over -2 .. 2 leaves y <= 1. Together with y != 0 this leaves y in
             // {-2, -1, 1}.
             b.Post(new LessThan(p, b.Const(2)));
             return [](const Assignment& a) {
                 const int xv = a[0], yv = a[1], zv = a[2];
                 return yv != 0 && zv == xv / yv && xv % yv <= std::abs(xv) && yv * yv * yv < 2;
             };
         }},
        {"SumAndScalarProduct",
         [](Builder& b) -> Check {
             auto *x = b.Int(0, 4), *y = b.Int(0, 4), *z = b.Int(0, 4), *w = b.Int(0, 12);
             auto* s = b.Induced(new SumOp());
             s->Init(std::vector<CPObject*>{x, y, z});
             auto* sp = b.Induced(new ScalProdOp());
             sp->Init(std::vector<CPObject*>{x, y, z}, {Value(3), Value(-2), Value(1)});
             b.Post(new Equal(s, w));
             // 3x - 2y + z = 1. For example, x = 1, y = 1, z = 0 satisfies it, and then w must be
             // 2.
             b.Post(new Equal(sp, b.Const(1)));
             return [](const Assignment& a) {
                 return a[0] + a[1] + a[2] == a[3] && 3 * a[0] - 2 * a[1] + a[2] == 1;
             };
         }},
        {"ComparisonsAsValuesInASum",
         [](Builder& b) -> Check {
             // (x <= 1) + (y <= 1) + (x + y >= 5) >= 2, written the way a comparison used as a
             // value is: a 0/1 variable tied to its comparison.
             auto *x = b.Int(0, 4), *y = b.Int(0, 4), *p = b.Int(0, 1), *q = b.Int(0, 1), *r = b.Int(0, 1);
             auto* xy = b.Induced(new LinearOp());
             // InitTerms takes the operands, their coefficients and a constant; here xy = x + y +
             // 0.
             xy->InitTerms({x, y}, {1, 1}, 0);
             b.Post(new Iff(new LessThanEq(x, b.Const(1)), new Equal(p, b.Const(1))));
             b.Post(new Iff(new LessThanEq(y, b.Const(1)), new Equal(q, b.Const(1))));
             b.Post(new Iff(new LessThanEq(b.Const(5), xy), new Equal(r, b.Const(1))));
             auto* total = b.Induced(new LinearOp());
             total->InitTerms({p, q, r}, {1, 1, 1}, 0);
             // Trace: x = 0 and y = 0 give p = 1, q = 1 and r = 0, so the total is 2 and the
             // assignment is accepted. With x = 3 and y = 1, the total is q = 1 and it fails.
             b.Post(new LessThanEq(b.Const(2), total));
             return [](const Assignment& a) {
                 return a[2] == (a[0] <= 1) && a[3] == (a[1] <= 1) && a[4] == (a[0] + a[1] >= 5) &&
                        a[2] + a[3] + a[4] >= 2;
             };
         }},
        {"DistanceOfTwoOpenTerms",
         [](Builder& b) -> Check {
             // d = abs(x - 2y + 1) over holes: each operand keeps the values with a partner.
             auto *x = b.IntOf({0, 1, 3, 6, 7}), *y = b.Int(0, 3), *d = b.IntOf({2, 5, 6});
             auto* diff = b.Induced(new LinearOp());
             // diff = x - 2y + 1. For example, x = 6 and y = 1 give 5, which is in d's domain.
             diff->InitTerms({x, y}, {1, -2}, 1);
             auto* ab = b.Induced(new AbsOp());
             ab->ComputeDomain(diff);
             b.Post(new Equal(d, ab));
             b.Post(new NotEqual(x, b.Const(3)));
             return [](const Assignment& a) { return a[2] == std::abs(a[0] - 2 * a[1] + 1) && a[0] != 3; };
         }},
        {"TermsOfASumReadByTheirBounds",
         [](Builder& b) -> Check {
             // 2 max(0, x - 2) + 3 abs(y - 3) + min(z, 4) <= 5: the shifted x, the maximum, the
             // absolute value and the minimum are read by their bounds only, and narrow so.
             auto *x = b.IntOf({0, 1, 3, 4, 6}), *y = b.IntOf({0, 2, 3, 5}), *z = b.Int(2, 6);
             auto* late = b.Induced(new LinearOp());
             late->InitTerms({x}, {1}, -2);
             // max(0, x - 2) is built from a constant and a LinearOp, so this maximum has a fixed
             // lower operand.
             auto* tardy = b.Induced(new MaximumOp(std::vector<CPObject*>{b.Const(0), late}));
             auto* off = b.Induced(new LinearOp());
             off->InitTerms({y}, {1}, -3);
             auto* distance = b.Induced(new AbsOp());
             distance->ComputeDomain(off);
             auto* capped = b.Induced(new MinimumOp(std::vector<CPObject*>{z, b.Const(4)}));
             auto* total = b.Induced(new LinearOp());
             total->InitTerms({tardy, distance, capped}, {2, 3, 1}, 0);
             b.Post(new LessThanEq(total, b.Const(5)));
             b.Post(new NotEqual(x, b.Const(3)));
             return [](const Assignment& a) {
                 return 2 * std::max(0, a[0] - 2) + 3 * std::abs(a[1] - 3) + std::min(a[2], 4) <= 5 &&
                        a[0] != 3;
             };
         }},
        {"MaximaAndMinimaOfScaledTerms",
         [](Builder& b) -> Check {
             // 2 max(1, 2x - 5, 1 - 3y) - min((x + z) + 2, 1 - 3y, 9) <= 6, max(2x - 5, 7 - x) >= 3:
             // the operands are read through x, y and z; 1 - 3y is also compared (its own
             // definition must keep it current), (x + z) + 2 is a term over an induced sum.
             auto *x = b.IntOf({0, 1, 3, 4, 6, 8}), *y = b.Int(-3, 3), *z = b.Int(0, 5);
             // Builds a * v + c as an induced LinearOp with a single term. The helper is used for
             // 2x - 5, 1 - 3y, x + z + 2 and 7 - x.
             const auto affine = [&](CPObject* v, long long a, long long c) {
                 auto* l = b.Induced(new LinearOp());
                 l->InitTerms({v}, {a}, c);
                 return l;
             };
             auto* early = affine(x, 2, -5);
             // The same object is an operand of both the maximum and the minimum and is compared
             // on its own below. Because it is shared, its value must stay current for all three
             // readers.
             auto* falling = affine(y, -3, 1);
             auto* xz = b.Induced(new LinearOp());
             xz->InitTerms({x, z}, {1, 1}, 0);
             auto* mx = b.Induced(new MaximumOp(std::vector<CPObject*>{b.Const(1), early, falling}));
             auto* mn =
                 b.Induced(new MinimumOp(std::vector<CPObject*>{affine(xz, 1, 2), falling, b.Const(9)}));
             auto* total = b.Induced(new LinearOp());
             total->InitTerms({mx, mn}, {2, -1}, 0);
             b.Post(new LessThanEq(total, b.Const(6)));
             b.Post(new NotEqual(falling, b.Const(4)));
             auto* either = b.Induced(new MaximumOp(std::vector<CPObject*>{early, affine(x, -1, 7)}));
             b.Post(new LessThanEq(b.Const(3), either));
             return [](const Assignment& a) {
                 const int xv = a[0], yv = a[1], zv = a[2];
                 const int top = std::max({1, 2 * xv - 5, 1 - 3 * yv});
                 const int bottom = std::min({xv + zv + 2, 1 - 3 * yv, 9});
                 return 2 * top - bottom <= 6 && 1 - 3 * yv != 4 && std::max(2 * xv - 5, 7 - xv) >= 3;
             };
         }},
        {"AbsoluteValuesOfShiftedTerms",
         [](Builder& b) -> Check {
             // |x - 2| != 1 and |3 - y| + |x - 2| <= 4 with x, y over holes: the first reads the
             // values of |x - 2| (through x), the sum only the bounds of both.
             auto *x = b.IntOf({-1, 0, 1, 3, 4, 6}), *y = b.IntOf({0, 2, 3, 5, 7});
             // Builds |a * v + c|. The evaluator writes absOf(y, -1, 3) as |3 - y|.
             const auto absOf = [&](IntVar* v, long long a, long long c) {
                 auto* l = b.Induced(new LinearOp());
                 l->InitTerms({v}, {a}, c);
                 auto* d = b.Induced(new AbsOp());
                 d->SetSaturating(true);
                 d->ComputeDomain(l);
                 return d;
             };
             auto* dx = absOf(x, 1, -2);
             b.Post(new NotEqual(dx, b.Const(1)));
             auto* total = b.Induced(new LinearOp());
             total->InitTerms({absOf(y, -1, 3), dx}, {1, 1}, 0);
             b.Post(new LessThanEq(total, b.Const(4)));
             return [](const Assignment& a) {
                 return std::abs(a[0] - 2) != 1 && std::abs(3 - a[1]) + std::abs(a[0] - 2) <= 4;
             };
         }},
        {"SumReadThroughItsMaximaAndMinima",
         [](Builder& b) -> Check {
             // 2 max(0, x - 2) + 3 min(4, 1 - 2y) - max(1, 2z - 3) + w between -6 and 5, read by its
             // bounds only: the sum reads x, y and z through the pieces; max(0, w - 3) is also
             // compared elsewhere, so the sum reads it as it is.
             auto *x = b.IntOf({0, 1, 3, 4, 6}), *y = b.IntOf({-2, -1, 1, 2}), *z = b.Int(0, 4),
                  *w = b.IntOf({0, 2, 5, 6});
             const auto piece = [&](bool isMax, long long k, IntVar* v, long long a, long long c) {
                 auto* l = b.Induced(new LinearOp());
                 l->InitTerms({v}, {a}, c);
                 const std::vector<CPObject*> list{b.Const(static_cast<int>(k)), l};
                 // The conditional needs one pointer type for both of its branches, hence the cast
                 // of the maximum's pointer.
                 return isMax ? static_cast<MinimumOp*>(b.Induced(new MaximumOp(list)))
                              : b.Induced(new MinimumOp(list));
             };
             // max(0, w - 3), used both in a disequality and as a term of the sum. The evaluator
             // names it late.
             auto* shared = piece(true, 0, w, 1, -3);
             b.Post(new NotEqual(shared, b.Const(2)));
             auto* total = b.Induced(new LinearOp());
             // The pieces are 2 max(0, x - 2), 3 min(4, 1 - 2y), -max(1, 2z - 3) and the shared
             // one. Trace: x = 0, y = 2, z = 0, w = 0 give 0 - 9 - 1 + 0 = -10, below -6, so it
             // fails.
             total->InitTerms(
                 {piece(true, 0, x, 1, -2), piece(false, 4, y, -2, 1), piece(true, 1, z, 2, -3), shared},
                 {2, 3, -1, 1}, 0);
             b.Post(new LessThanEq(total, b.Const(5)));
             b.Post(new LessThanEq(b.Const(-6), total));
             return [](const Assignment& a) {
                 const int xv = a[0], yv = a[1], zv = a[2], wv = a[3];
                 const int late = std::max(0, wv - 3);
                 const int t =
                     2 * std::max(0, xv - 2) + 3 * std::min(4, 1 - 2 * yv) - std::max(1, 2 * zv - 3) + late;
                 return late != 2 && t <= 5 && t >= -6;
             };
         }},
        {"LinearWithRepeatsAndConstants",
         [](Builder& b) -> Check {
             // 2x - y + x + 3 + 2 folds into 3x - y + 5; a product with 0 drops its term.
             auto *x = b.Int(-2, 3), *y = b.Int(0, 4), *z = b.Int(-1, 2);
             auto* l = b.Induced(new LinearOp());
             // Position by position the coefficients are 2, -1, 1, 1 and 0, with a constant of 3.
             // The Const(2) term contributes 2 and z contributes 0. Trace: x = 0 and y = 0 give 5,
             // which is accepted; x = 1 and y = 0 give 8, which is above 6.
             l->InitTerms({x, y, x, b.Const(2), z}, {2, -1, 1, 1, 0}, 3);
             b.Post(new LessThanEq(l, b.Const(6)));
             b.Post(new NotEqual(l, b.Const(2)));
             b.Post(new LessThan(b.Const(-4), l));
             return [](const Assignment& a) {
                 const int v = 3 * a[0] - a[1] + 5;
                 return v <= 6 && v != 2 && v > -4;
             };
         }},
        {"AllDifferentOverExpressions",
         [](Builder& b) -> Check {
             // q + 1, -r, s - 2 are watched through q, r and s.
             auto *q = b.Int(0, 3), *r = b.Int(-3, 0), *s = b.Int(1, 4), *w = b.Int(0, 2);
             // Builds c * x + k as an induced LinearOp. The evaluator writes these views as a[0] +
             // 1, -a[1] and a[2] - 2.
             const auto view = [&](IntVar* x, long long c, long long k) {
                 auto* l = b.Induced(new LinearOp());
                 l->InitTerms({x}, {c}, k);
                 return l;
             };
             auto* c = new AllDifferent();
             // The constant 3 rules out 3 for every view and for w. For example, q = 2 gives q + 1
             // = 3 and is never accepted.
             c->Init(std::vector<CPObject*>{view(q, 1, 1), view(r, -1, 0), view(s, 1, -2), w, b.Const(3)});
             b.Post(c);
             return [](const Assignment& a) {
                 std::set<int> v{a[0] + 1, -a[1], a[2] - 2, a[3], 3};
                 return v.size() == 5;
             };
         }},
        {"MinMaxCountIndex",
         [](Builder& b) -> Check {
             auto *x = b.Int(0, 3), *y = b.Int(0, 3), *z = b.Int(0, 3), *i = b.Int(0, 4);
             auto* mn = b.Induced(new MinimumOp(std::vector<Variable*>{x, y}));
             auto* mx = b.Induced(new MaximumOp(std::vector<Variable*>{y, z}));
             auto* cnt = b.Induced(new CountOp(std::vector<Variable*>{x, y, z}, {Value(1), Value(3)}));
             // The index i ranges over 0 .. 4, so 4 points past the four-entry list and must go.
             // The evaluator therefore requires iv < 4.
             auto* idx = b.Induced(new IndexOp(i, {Value(2), Value(0), Value(3), Value(1)}));
             b.Post(new Equal(mn, b.Const(1)));
             b.Post(new LessThanEq(mx, idx));
             // Exactly two of x, y and z must be 1 or 3, together with min(x, y) = 1 and max(y, z)
             // at most the listed entry.
             b.Post(new Equal(cnt, b.Const(2)));
             return [](const Assignment& a) {
                 const int list[] = {2, 0, 3, 1};
                 const int xv = a[0], yv = a[1], zv = a[2], iv = a[3];
                 int count = 0;
                 for (int v : {xv, yv, zv})
                     count += (v == 1 || v == 3) ? 1 : 0;
                 return iv < 4 && std::min(xv, yv) == 1 && std::max(yv, zv) <= list[iv] && count == 2;
             };
         }},
        {"NestedExpressions",
         [](Builder& b) -> Check {
             auto *x = b.Int(1, 4), *y = b.Int(1, 4);
             auto* p = b.Induced(new PlusOp());
             p->ComputeDomain(x, y);
             auto* t = b.Induced(new TimesOp());
             // t = (x + y) * x, a product over an induced sum. Only (2, 4) and (3, 1) give 12.
             t->ComputeDomain(p, x);
             b.Post(new Equal(t, b.Const(12)));
             return [](const Assignment& a) { return (a[0] + a[1]) * a[0] == 12; };
         }},
    };
}

std::vector<NamedCase> SetCases() {
    return {
        {"MemberAndNotMember",
         [](Builder& b) -> Check {
             auto* s = b.Set(3);
             // x over -1 .. 3 reaches past the universe 0 .. 2, so -1 and 3 can never be members.
             // The evaluator asks for 0 <= x < 3 and bit x set.
             auto* x = b.Int(-1, 3);
             auto* m = new MemberCon();
             m->Init(x, s);
             b.Post(m);
             auto* n = new NotMember();
             // 0 is not in s, which the evaluator checks as bit 0 being clear.
             n->Init(b.Const(0), s);
             b.Post(n);
             return [](const Assignment& a) {
                 return a[1] >= 0 && a[1] < 3 && ((a[0] >> a[1]) & 1) && !(a[0] & 1);
             };
         }},
        {"SubsetsAndDisjoint",
         [](Builder& b) -> Check {
             auto *s = b.Set(3), *t = b.Set(3), *u = b.Set(3);
             auto* sub = new SubsetCon();
             sub->Init(s, t);
             b.Post(sub);
             auto* strict = new StrictSubset();
             // {1} is a strict subset of t: t holds 1 (bit 2 of the mask) and t is not {1} (mask
             // 2).
             strict->Init(b.ConstSet({1}, 3), t);
             b.Post(strict);
             auto* dis = new AllDisjoint();
             std::vector<Variable*> list{s, u};
             // The arguments are checked as sets first and then added, and the same list is used
             // for both calls.
             dis->CheckSetArgs(list);
             dis->AddArgs(list);
             b.Post(dis);
             return [](const Assignment& a) {
                 const int sv = a[0], tv = a[1], uv = a[2];
                 return (sv & ~tv) == 0 && (tv & 2) && tv != 2 && (sv & uv) == 0;
             };
         }},
        {"CardUnionIntersect",
         [](Builder& b) -> Check {
             auto *s = b.Set(3), *t = b.Set(3);
             auto* card = b.Induced(new CardOp());
             card->Init(s);
             auto* un = b.Induced(new UnionOp());
             un->Init(std::vector<SetVar*>{s, t});
             auto* in = b.Induced(new IntersectOp());
             in->Init(std::vector<SetVar*>{s, t});
             b.Post(new Equal(card, b.Const(2)));
             // The union must be all of 0 .. 2, mask 7, while s has exactly two members and s and
             // t share at most one.
             b.Post(new Equal(un, b.ConstSet({0, 1, 2}, 3)));
             auto* cin = b.Induced(new CardOp());
             cin->Init(in);
             b.Post(new LessThanEq(cin, b.Const(1)));
             return [](const Assignment& a) {
                 const int sv = a[0], tv = a[1];
                 return Pop(sv) == 2 && (sv | tv) == 7 && Pop(sv & tv) <= 1;
             };
         }},
        {"DisjointSetsCoveringByCardinalities",
         [](Builder& b) -> Check {
             // Three disjoint sets whose union has all four members, one of at most one member and
             // one of at least two: the union's cardinality narrows its domain, and the union then
             // places the members only one set can still take.
             auto *s = b.Set(4), *t = b.Set(4), *u = b.Set(4);
             auto* dis = new AllDisjoint();
             std::vector<Variable*> list{s, t, u};
             dis->CheckSetArgs(list);
             dis->AddArgs(list);
             b.Post(dis);
             auto* un = b.Induced(new UnionOp());
             un->Init(list);
             auto* card = b.Induced(new CardOp());
             card->Init(un);
             b.Post(new Equal(card, b.Const(4)));
             auto* cs = b.Induced(new CardOp());
             cs->Init(s);
             b.Post(new LessThanEq(cs, b.Const(1)));
             auto* ct = b.Induced(new CardOp());
             ct->Init(t);
             b.Post(new LessThanEq(b.Const(2), ct));
             auto* m = new NotMember();
             m->Init(b.Const(3), u);
             b.Post(m);
             return [](const Assignment& a) {
                 const int sv = a[0], tv = a[1], uv = a[2];
                 return (sv & tv) == 0 && (sv & uv) == 0 && (tv & uv) == 0 && (sv | tv | uv) == 15 &&
                        Pop(sv) <= 1 && Pop(tv) >= 2 && !(uv & 8);
             };
         }},
        {"CountOfSets",
         [](Builder& b) -> Check {
             // The sets holding 1 or 2, s listed twice beside a constant that holds 1.
             auto *s = b.Set(3), *t = b.Set(3), *u = b.Set(3);
             auto* x = b.Int(0, 5);
             // s appears twice and the constant {1} always counts once. The evaluator doubles s's
             // contribution and adds 1: with every set empty, the count is 1. The test held(m)
             // uses mask 6, that is members 1 or 2.
             auto* count = b.Induced(new SetCountOp(std::vector<CPObject*>{s, t, u, b.ConstSet({1}, 3), s},
                                                    std::vector<Value>{Value(1), Value(2)}));
             b.Post(new Equal(count, x));
             b.Post(new NotEqual(x, b.Const(3)));
             return [](const Assignment& a) {
                 const auto held = [](int m) { return (m & 6) != 0 ? 1 : 0; };
                 const int n = 2 * held(a[0]) + held(a[1]) + held(a[2]) + 1;
                 return n == a[3] && a[3] != 3;
             };
         }},
        {"CountOfSetsForcesAndForbids",
         [](Builder& b) -> Check {
             // Both s and t hold 2; s holds neither 0 nor 1; t and u each hold 0 or 1, and u, which
             // cannot hold 0, must hold 1.
             auto *s = b.Set(3), *t = b.Set(3), *u = b.Set(3);
             auto* both = b.Induced(new SetCountOp(std::vector<SetVar*>{s, t}, std::vector<Value>{Value(2)}));
             b.Post(new Equal(both, b.Const(2)));
             auto* none =
                 b.Induced(new SetCountOp(std::vector<SetVar*>{s}, std::vector<Value>{Value(0), Value(1)}));
             b.Post(new LessThanEq(none, b.Const(0)));
             auto* each = b.Induced(
                 new SetCountOp(std::vector<SetVar*>{t, u}, std::vector<Value>{Value(0), Value(1)}));
             b.Post(new LessThanEq(b.Const(2), each));
             auto* n = new NotMember();
             n->Init(b.Const(0), u);
             b.Post(n);
             return [](const Assignment& a) {
                 // a[0] == 4 means s is exactly {2}. t must hold 2 and one of 0 or 1. u holds 1
                 // but not 0.
                 return a[0] == 4 && (a[1] & 4) && (a[1] & 3) && (a[2] & 2) && !(a[2] & 1);
             };
         }},
        {"SetEquality",
         [](Builder& b) -> Check {
             auto *s = b.Set(3), *t = b.Set(3);
             b.Post(new NotEqual(s, t));
             // t is fixed to {0, 2}, mask 5, and s may be any of the other seven masks.
             b.Post(new Equal(t, b.ConstSet({0, 2}, 3)));
             return [](const Assignment& a) { return a[0] != a[1] && a[1] == 5; };
         }},
    };
}

// Runs each case through ExpectMatchesOracle, which also demands that the case has solutions. The
// trace names the case in any failure.
void RunAll(const std::vector<NamedCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectMatchesOracle(c.name, c.build);
    }
}

} // namespace

TEST(KindsTest, Comparisons) {
    RunAll(ComparisonCases());
}
TEST(KindsTest, Logical) {
    RunAll(LogicalCases());
}
TEST(KindsTest, Arithmetic) {
    RunAll(ArithmeticCases());
}
TEST(KindsTest, Sets) {
    RunAll(SetCases());
}

// Random small problems of mixed binary and ternary constraints: catches search faults
// (conflict bookkeeping, undoing levels) that hand-made cases miss.
TEST(KindsTest, RandomProblemsAgainstTheOracle) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The generator is reseeded inside the build, so each of the four runs in
        // ExpectOracleInEveryMode rebuilds exactly the same problem for its seed.
        const Case build = [seed](Builder& b) -> Check {
            std::mt19937 rng(seed);
            // Four to six variables, each over 0 .. 2, 0 .. 3 or 0 .. 4, with n to n + 3 rules.
            const int n = 4 + static_cast<int>(rng() % 3);
            std::vector<IntVar*> xs;
            for (int i = 0; i < n; ++i)
                xs.push_back(b.Int(0, 2 + static_cast<int>(rng() % 3)));
            struct Rule {
                int kind, i, j, k;
            };
            std::vector<Rule> rules;
            const int m = n + static_cast<int>(rng() % 4);
            for (int c = 0; c < m; ++c) {
                Rule r{static_cast<int>(rng() % 5), static_cast<int>(rng() % n), static_cast<int>(rng() % n),
                       static_cast<int>(rng() % n)};
                // Only i == j is prevented, so k may repeat i or j. An AllDifferent with a
                // repeated variable, for example, has no solution. The evaluator reads the same
                // indices, so both sides agree, and an empty oracle is allowed here.
                if (r.i == r.j) r.j = (r.i + 1) % n;
                rules.push_back(r);
                switch (r.kind) {
                case 0:
                    b.Post(new NotEqual(xs[r.i], xs[r.j]));
                    break;
                case 1:
                    b.Post(new LessThanEq(xs[r.i], xs[r.j]));
                    break;
                case 2: {
                    auto* sum = b.Induced(new PlusOp());
                    sum->ComputeDomain(xs[r.i], xs[r.j]);
                    b.Post(new NotEqual(sum, xs[r.k]));
                    break;
                }
                case 3:
                    b.Post(new Or(new Equal(xs[r.i], xs[r.j]), new LessThan(xs[r.k], b.Const(1))));
                    break;
                default: {
                    auto* all = new AllDifferent();
                    all->Init(std::vector<Variable*>{xs[r.i], xs[r.j], xs[r.k]});
                    b.Post(all);
                    break;
                }
                }
            }
            // The rules are captured by value, so the evaluator outlives the build that made it
            // and repeats each kind's meaning for the same indices.
            return [rules](const Assignment& a) {
                for (const Rule& r : rules) {
                    const int x = a[r.i], y = a[r.j], z = a[r.k];
                    bool ok = true;
                    switch (r.kind) {
                    case 0:
                        ok = x != y;
                        break;
                    case 1:
                        ok = x <= y;
                        break;
                    case 2:
                        ok = x + y != z;
                        break;
                    case 3:
                        ok = x == y || z < 1;
                        break;
                    default:
                        ok = x != y && x != z && y != z;
                        break;
                    }
                    if (!ok) return false;
                }
                return true;
            };
        };
        ExpectOracleInEveryMode(build, false);
    }
}

// Random small schedules: three to five operations on one machine over small windows (some with
// holes), a precedence now and then, and perhaps a second machine for three of them. The
// unary-resource constraint prunes by bounds only and must keep every schedule; natural
// ordering, with or without backjumping, gives them in the order of the enumeration.
TEST(KindsTest, RandomSchedulesGiveTheOracleSolutionsInOrder) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Case build = [seed](Builder& b) -> Check {
            std::mt19937 rng(seed);
            const int n = 3 + static_cast<int>(rng() % 3);
            std::vector<IntVar*> xs;
            std::vector<long long> d;
            for (int i = 0; i < n; ++i) {
                // About one operation in four gets a domain with holes: a random subset of 0 .. 7.
                // If the draw keeps no value, it falls back to a single value.
                if (rng() % 4 == 0) {
                    std::vector<int> values;
                    for (int v = 0; v <= 7; ++v)
                        if (rng() % 2 == 0) values.push_back(v);
                    if (values.empty()) values.push_back(static_cast<int>(rng() % 8));
                    xs.push_back(b.IntOf(values));
                } else {
                    // Otherwise a window starting at 0 .. 2 and three to six values wider.
                    const int lo = static_cast<int>(rng() % 3);
                    xs.push_back(b.Int(lo, lo + 3 + static_cast<int>(rng() % 4)));
                }
                d.push_back(1 + static_cast<long long>(rng() % 3));
            }
            b.Post(new Disjunctive(xs, d));
            // Machine 0 holds every operation. The durations of each machine are appended in the
            // same order as its operation list, so the evaluator can find them by offset.
            std::vector<std::vector<int>> machines{std::vector<int>(static_cast<std::size_t>(n))};
            std::iota(machines[0].begin(), machines[0].end(), 0);
            std::vector<long long> durations = d;
            if (rng() % 2 == 0) {
                // A second machine: three of the operations, with durations of their own there.
                std::vector<int> some = machines[0];
                std::shuffle(some.begin(), some.end(), rng);
                some.resize(3);
                std::vector<IntVar*> starts;
                std::vector<long long> lengths;
                for (int k : some) {
                    starts.push_back(xs[static_cast<std::size_t>(k)]);
                    lengths.push_back(1 + static_cast<long long>(rng() % 2));
                }
                b.Post(new Disjunctive(starts, lengths));
                machines.push_back(some);
                durations.insert(durations.end(), lengths.begin(), lengths.end());
            }
            // before and after stay -1 when no precedence is posted. Otherwise they are neighbours
            // modulo n, for example 4 and 0 when n is 5.
            int before = -1, after = -1;
            if (rng() % 2 == 0) {
                before = static_cast<int>(rng() % static_cast<unsigned>(n));
                after = (before + 1) % n;
                b.Post(new LessThanEq(xs[static_cast<std::size_t>(before)],
                                      xs[static_cast<std::size_t>(after)]));
            }
            // at is the offset of the current machine's first duration. For n = 4, machine 0 reads
            // durations 0 .. 3 and a second machine reads durations 4 .. 6.
            return [machines, durations, before, after](const Assignment& a) {
                std::size_t at = 0;
                for (const std::vector<int>& ops : machines) {
                    for (std::size_t i = 0; i < ops.size(); ++i)
                        for (std::size_t j = i + 1; j < ops.size(); ++j) {
                            const long long si = a[static_cast<std::size_t>(ops[i])];
                            const long long sj = a[static_cast<std::size_t>(ops[j])];
                            if (si + durations[at + i] > sj && sj + durations[at + j] > si) return false;
                        }
                    at += ops.size();
                }
                return before < 0 ||
                       a[static_cast<std::size_t>(before)] <= a[static_cast<std::size_t>(after)];
            };
        };
        ExpectOracleInEveryMode(build, true);
    }
}

// Random small problems of operations kept apart pair by pair (NoOverlap, gaps of either sign,
// now and then a second, weaker pair over the same operations), with the unary resource over
// those of positive durations and, now and then, its pairs in one ApartPairs as the bridge posts
// them: the exact filtering must keep every solution, and natural ordering give them in the
// order of the enumeration.
TEST(KindsTest, RandomPairsKeptApartGiveTheOracleSolutionsInOrder) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Case build = [seed](Builder& b) -> Check {
            std::mt19937 rng(seed);
            const int n = 3 + static_cast<int>(rng() % 3);
            std::vector<IntVar*> xs;
            for (int i = 0; i < n; ++i) {
                if (rng() % 3 == 0) {
                    std::vector<int> values;
                    for (int v = 0; v <= 8; ++v)
                        if (rng() % 2 == 0) values.push_back(v);
                    if (values.empty()) values.push_back(static_cast<int>(rng() % 9));
                    xs.push_back(b.IntOf(values));
                } else {
                    const int lo = static_cast<int>(rng() % 3);
                    xs.push_back(b.Int(lo, lo + 3 + static_cast<int>(rng() % 5)));
                }
            }
            struct Pair {
                int a, b, da, db;
            };
            std::vector<Pair> pairs;
            std::vector<long long> durations;
            for (int i = 0; i < n; ++i)
                durations.push_back(1 + static_cast<long long>(rng() % 3));
            // clique stays true only when every pair i < j is posted with the operations' own
            // durations as gaps. A skipped pair or a gap of its own clears it.
            bool clique = true;
            for (int i = 0; i < n; ++i)
                for (int j = i + 1; j < n; ++j) {
                    if (rng() % 6 == 0) {
                        clique = false;
                        continue;
                    }
                    const bool odd = rng() % 5 == 0; // a gap of its own, perhaps not positive
                    // A gap of its own lies in -1 .. 2. A gap of zero or below leaves the pair
                    // weaker than disjoint operations.
                    const int da = odd ? static_cast<int>(rng() % 4) - 1 : static_cast<int>(durations[i]);
                    const int db = odd ? static_cast<int>(rng() % 4) - 1 : static_cast<int>(durations[j]);
                    if (odd) clique = false;
                    pairs.push_back({i, j, da, db});
                    // The reversed pair with gaps 1 and 1 forbids only equal starts (x + 1 > y and
                    // y + 1 > x means x == y).
                    if (rng() % 4 == 0) pairs.push_back({j, i, 1, 1});
                }
            // A clique's pairs as the bridge posts them now and then: one constraint for all.
            if (clique && rng() % 2 == 0) {
                // The reversed pairs are not posted in this branch but remain in the evaluator. In
                // a clique every duration is 1 .. 3, so equal starts already overlap, and leaving
                // them out removes no solution.
                b.Post(new ApartPairs(xs, durations));
            } else {
                for (const Pair& p : pairs)
                    b.Post(new NoOverlap(xs[static_cast<std::size_t>(p.a)], xs[static_cast<std::size_t>(p.b)],
                                         p.da, p.db));
            }
            // Only a clique matches the unary resource over all operations with their durations,
            // so it is posted only then.
            if (clique) b.Post(new Disjunctive(xs, durations));
            return [pairs](const Assignment& a) {
                for (const Pair& p : pairs) {
                    const int x = a[static_cast<std::size_t>(p.a)], y = a[static_cast<std::size_t>(p.b)];
                    // A pair conflicts when each start is within the other's gap: x + da > y and y
                    // + db > x.
                    if (x + p.da > y && y + p.db > x) return false;
                }
                return true;
            };
        };
        ExpectOracleInEveryMode(build, true);
    }
}

// Random small problems of disequalities, plain and with an offset, over small domains (some with
// holes): a side left with one value takes it from the other, and chains of such sides must keep
// every solution. Natural ordering, with or without backjumping, must give them in the order of
// the enumeration (values ascending, the first variable slowest).
TEST(KindsTest, RandomDisequalitiesGiveTheOracleSolutionsInOrder) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Case build = [seed](Builder& b) -> Check {
            std::mt19937 rng(seed);
            const int n = 5 + static_cast<int>(rng() % 3);
            std::vector<IntVar*> xs;
            for (int i = 0; i < n; ++i) {
                if (rng() % 3 == 0) {
                    std::vector<int> values;
                    for (int v = -2; v <= 5; ++v)
                        if (rng() % 2 == 0) values.push_back(v);
                    if (values.empty()) values.push_back(0);
                    xs.push_back(b.IntOf(values));
                } else {
                    // The remaining variables share descriptions r1, r2 or r3, so several
                    // variables may read one description.
                    xs.push_back(b.IntShared(1 + static_cast<int>(rng() % 3)));
                }
            }
            struct Rule {
                int i, j, offset; // x[i] - x[j] <> offset
            };
            std::vector<Rule> rules;
            // Between 2n and 3n - 1 rules, each with an offset in -3 .. 3. Only i == j is
            // prevented.
            const int m = 2 * n + static_cast<int>(rng() % static_cast<unsigned>(n));
            for (int c = 0; c < m; ++c) {
                Rule r{static_cast<int>(rng() % n), static_cast<int>(rng() % n),
                       static_cast<int>(rng() % 7) - 3};
                if (r.i == r.j) r.j = (r.i + 1) % n;
                if (rng() % 3 == 0) {
                    // A plain NotEqual is recorded with offset 0, so the evaluator's a[i] - a[j]
                    // != offset still describes it.
                    r.offset = 0;
                    b.Post(new NotEqual(xs[r.i], xs[r.j]));
                } else {
                    b.Post(new NotEqualOffset(xs[r.i], xs[r.j], r.offset));
                }
                rules.push_back(r);
            }
            return [rules](const Assignment& a) {
                return std::all_of(rules.begin(), rules.end(),
                                   [&](const Rule& r) { return a[r.i] - a[r.j] != r.offset; });
            };
        };
        ExpectOracleInEveryMode(build, true);
    }
}
