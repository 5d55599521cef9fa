// Seeded random small models through every solver, against brute-force enumeration: complete
// search finds exactly the oracle's solutions (or its optimum), and no solver ever reports an
// assignment that breaks the model or one it reported before. A failure prints the model's seed
// and its raw text.
#include "bridges/ExtSolver.hpp"
#include "bridges/RawEvaluator.hpp"
#include "bridges/RawGFCSolver.hpp"
#include "bridges/RawGenericSolver.hpp"
#include "bridges/TranslationError.hpp"
#include "tools/tav-solve/SolveRun.hpp"

#include "BruteForce.hpp"
#include "OracleChecks.hpp"
#include "RawBuild.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace TavLanguage;
using namespace TavBridges;
using namespace RawBuild;

namespace {

// What the random model makers share: the seeded draws and the variables made so far.
class RandomPicks {
protected:
    explicit RandomPicks(unsigned seed) : m_random(seed) {}
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }
    bool Chance(int percent) { return Pick(1, 100) <= percent; }
    E Var() { return m_vars[static_cast<std::size_t>(Pick(0, static_cast<int>(m_vars.size()) - 1))]; }
    // A list of one to four integer constants within lo .. hi.
    E Values(int lo, int hi) {
        std::vector<E> items;
        const int n = Pick(1, 4);
        for (int i = 0; i < n; ++i)
            items.push_back(Int(Pick(lo, hi)));
        return Arr(items);
    }

    std::mt19937 m_random;
    std::vector<E> m_vars;
};

// Builds one random model: one to three small integer variables (and sometimes a boolean),
// one to three constraints over random expressions, sometimes an objective and soft constraints.
class ModelMaker : RandomPicks {
public:
    explicit ModelMaker(unsigned seed) : RandomPicks(seed) {}

    void Build(Problem& p) {
        const int n = Pick(1, 3);
        for (int i = 0; i < n; ++i) {
            const std::string name = "d" + std::to_string(i);
            // Now and then two values whose sums, differences and products leave 32 bits.
            RPtr<RawDom> d;
            if (Chance(12)) {
                static const int kLarge[] = {2147483647, -2147483647 - 1, 2147483600, 100000, -100000, 65536};
                d = p.IntList(name, {kLarge[Pick(0, 5)], kLarge[Pick(0, 5)] == 0 ? 1 : Pick(-1, 1)});
            } else {
                const int lo = Pick(-3, 2);
                d = p.IntRange(name, lo, lo + Pick(1, 3));
            }
            m_vars.push_back(p.IntVar("v" + std::to_string(i), d));
        }
        if (Chance(30)) m_vars.push_back(p.BoolVar("b"));
        const int constraints = Pick(1, 2);
        for (int i = 0; i < constraints; ++i)
            p.Post(RPtr<RawCon>(Constraint(2)));
        if (Chance(35)) {
            if (Chance(50))
                p.Minimise(Expression(2));
            else
                p.Maximise(Expression(2));
        }
        if (Chance(25)) {
            const int soft = Pick(1, 2);
            for (int i = 0; i < soft; ++i)
                p.Soft(RPtr<RawCon>(Comparison(1)), Pick(1, 5));
        }
    }

private:
    E List(int depth) {
        std::vector<E> items;
        const int n = Pick(1, 3);
        for (int i = 0; i < n; ++i)
            items.push_back(Expression(depth - 1));
        return Arr(items);
    }

    E Values() { return RandomPicks::Values(-3, 3); }

    E Expression(int depth) {
        if (depth <= 0 || Chance(40)) return Chance(75) ? Var() : Int(Pick(-3, 3));
        switch (Pick(0, 11)) {
        case 0:
            return Op(RawType::Plus, Expression(depth - 1), Expression(depth - 1));
        case 1:
            return Op(RawType::Minus, Expression(depth - 1), Expression(depth - 1));
        case 2:
            return Op(RawType::Times, Expression(depth - 1), Expression(depth - 1));
        case 3:
            return Op(RawType::Divide, Expression(depth - 1), Expression(depth - 1));
        case 4:
            return Op(RawType::Modulo, Expression(depth - 1), Expression(depth - 1));
        case 5:
            return Op(RawType::Abs, Expression(depth - 1));
        case 6:
            return Op(RawType::Minus, Expression(depth - 1));
        case 7:
            return Op(Chance(50) ? RawType::Minimum : RawType::Maximum, List(depth));
        case 8:
            return Op(RawType::Sum, List(depth));
        case 9:
            return Op(RawType::Power, Expression(depth - 1), Int(Pick(0, 2)));
        case 10: {
            E values = Values();
            return E(new RawOp(RawType::Count, List(depth), values));
        }
        default:
            return E(new RawOp(RawType::Index, Var(), Values()));
        }
    }

    E Comparison(int depth) {
        static const RawType kinds[] = {RawType::Equal,     RawType::NotEqual, RawType::Less,
                                        RawType::LessEqual, RawType::Greater,  RawType::GreaterEqual};
        const RawType kind = kinds[Pick(0, 5)];
        return E(Con(kind, Expression(depth), Expression(depth)));
    }

    E Constraint(int depth) {
        switch (depth <= 0 ? 0 : Pick(0, 9)) {
        case 0:
        case 1:
        case 2:
        case 3:
            return Comparison(depth);
        case 4: {
            std::vector<E> terms;
            const int n = Pick(2, 3);
            for (int i = 0; i < n; ++i)
                terms.push_back(Chance(70) ? Var() : Expression(1));
            return E(Con(RawType::AllDifferent, Arr(terms)));
        }
        case 5:
            return E(Con(RawType::Element, {Var(), Values(), Var()}));
        case 6:
            return E(
                Con(Chance(50) ? RawType::And : RawType::Or, Constraint(depth - 1), Constraint(depth - 1)));
        case 7:
            return E(Con(Chance(50) ? RawType::Implies : (Chance(50) ? RawType::Iff : RawType::Xor),
                         Constraint(depth - 1), Constraint(depth - 1)));
        case 8:
            return E(Con(RawType::Not, Constraint(depth - 1)));
        default: {
            std::vector<E> operands;
            const int n = Pick(1, 3);
            for (int i = 0; i < n; ++i)
                operands.push_back(Constraint(depth - 1));
            return E(Con(Chance(50) ? RawType::And : RawType::Or, Arr(operands)));
        }
        }
    }
};

// Builds one random model of the kind propagation works on: three to five integer variables over
// small ranges and two to four constraints among orderings with gaps (x + c <= y), differences
// kept apart (x - y <> k, x + i <> y + j), sums and scalar products, counts compared with a
// variable or a constant, all-different over expressions, elements, disjunctions of orderings,
// products, maxima and implications.
class ChainMaker : RandomPicks {
public:
    explicit ChainMaker(unsigned seed) : RandomPicks(seed) {}

    void Build(Problem& p) {
        const int n = Pick(3, 5);
        for (int i = 0; i < n; ++i) {
            const int lo = Pick(-2, 1);
            m_vars.push_back(
                p.IntVar("v" + std::to_string(i), p.IntRange("d" + std::to_string(i), lo, lo + Pick(1, 3))));
        }
        const int constraints = Pick(2, 4);
        for (int i = 0; i < constraints; ++i)
            p.Post(Constraint());
    }

private:
    RawType Comparison() {
        static const RawType kinds[] = {RawType::Equal,     RawType::NotEqual, RawType::Less,
                                        RawType::LessEqual, RawType::Greater,  RawType::GreaterEqual};
        return kinds[Pick(0, 5)];
    }
    E Shifted(E x) { return Op(RawType::Plus, std::move(x), Int(Pick(-2, 2))); }
    E Vars(int lo, int hi) {
        std::vector<E> items;
        const int n = Pick(lo, hi);
        for (int i = 0; i < n; ++i)
            items.push_back(Var());
        return Arr(items);
    }
    E Values() { return RandomPicks::Values(-2, 3); }

    RPtr<RawCon> Constraint() {
        switch (Pick(0, 9)) {
        case 0:
            return Con(Pick(0, 1) == 0 ? RawType::LessEqual : RawType::Less, Shifted(Var()), Var());
        case 1:
            if (Pick(0, 1) == 0)
                return Con(RawType::NotEqual, Op(RawType::Minus, Var(), Var()), Int(Pick(-2, 2)));
            return Con(RawType::NotEqual, Shifted(Var()), Shifted(Var()));
        case 2:
            if (Pick(0, 1) == 0)
                return Con(Comparison(), E(new RawOp(RawType::Sum, Vars(2, 3))), Int(Pick(-2, 4)));
            return Con(Comparison(),
                       E(new RawOp(RawType::ScalProd, Vars(2, 2), Ints({Pick(-2, 2), Pick(1, 3)}))), Var());
        case 3: {
            E count = Op(RawType::Count, Vars(2, 4), Values());
            return Con(Comparison(), count, Pick(0, 1) == 0 ? Var() : Int(Pick(0, 2)));
        }
        case 4:
            return Con(RawType::AllDifferent, Arr({Shifted(Var()), Op(RawType::Minus, Var(), Var()), Var()}));
        case 5:
            if (Pick(0, 1) == 0)
                return Con(RawType::Equal, E(new RawOp(RawType::Index, Var(), Values())), Var());
            return Con(RawType::Element, {Var(), Values(), Var()});
        case 6:
            return Con(RawType::Or, Con(RawType::LessEqual, Shifted(Var()), Var()),
                       Con(RawType::LessEqual, Shifted(Var()), Var()));
        case 7:
            return Con(Comparison(), Op(RawType::Times, Var(), Var()),
                       Pick(0, 1) == 0 ? Var() : Int(Pick(-3, 4)));
        case 8:
            return Con(RawType::Equal, E(new RawOp(RawType::Maximum, Vars(2, 3))), Shifted(Var()));
        default:
            return Con(RawType::Implies, Con(RawType::Less, Var(), Var()),
                       Con(Comparison(), Var(), Int(Pick(-1, 2))));
        }
    }
};

// Builds one random model of counts over one list, as a magic sequence is: four or five integer
// variables, three to five counts of one value (now and then two) over the list or a part of it,
// each equal to (or at most, at least) a variable of the list or a constant, and now and then a
// value kept out of a variable or an ordering, so that domains lose values inside their ends as
// well as at them. The variables share one range from 0, or have ranges of their own.
class CountMaker : RandomPicks {
public:
    explicit CountMaker(unsigned seed) : RandomPicks(seed) {}

    void Build(Problem& p) {
        const int n = Pick(4, 5);
        const bool shared = Chance(50);
        const RPtr<RawDom> common = p.IntRange("d", 0, Pick(2, 4));
        for (int i = 0; i < n; ++i) {
            const int lo = Pick(0, 1);
            m_vars.push_back(
                p.IntVar("v" + std::to_string(i),
                         shared ? common : p.IntRange("d" + std::to_string(i), lo, lo + Pick(2, 3))));
        }
        const int constraints = Pick(3, 5);
        for (int i = 0; i < constraints; ++i)
            p.Post(Constraint());
    }

private:
    RPtr<RawCon> Constraint() {
        if (Chance(15)) {
            if (Chance(50)) return Con(RawType::NotEqual, Var(), Int(Pick(0, 3)));
            return Con(RawType::LessEqual, Op(RawType::Plus, Var(), Int(Pick(0, 1))), Var());
        }
        std::vector<E> list = m_vars;
        if (Chance(40)) list.erase(list.begin() + Pick(0, static_cast<int>(list.size()) - 1));
        const E values = Chance(85) ? Arr({Int(Pick(0, 3))}) : Arr({Int(Pick(0, 3)), Int(Pick(0, 3))});
        static const RawType kinds[] = {RawType::Equal, RawType::Equal, RawType::Equal, RawType::LessEqual,
                                        RawType::GreaterEqual};
        return Con(kinds[Pick(0, 4)], E(new RawOp(RawType::Count, Arr(list), values)),
                   Chance(75) ? Var() : Int(Pick(0, 3)));
    }
};

using OracleChecks::Inner;
using OracleChecks::ModelText;

constexpr int kModels = 300;

// Complete search: every solution of a satisfaction model, exactly; the optimum of the others.
// Returns what disagrees with the oracle; empty when nothing does. A problem the bridge refuses
// agrees (it says what it cannot represent), and `refusal` receives the text.
std::string CheckCompleteSearch(RawCSP& csp, const BruteForce::Oracle& oracle,
                                std::string* refusal = nullptr) {
    AlgParams params = AlgParams::Defaults(AlgParams::Family::CompleteSearch);
    params.SetParameter(2, 0); // no thrashing stop: the search must be complete
    std::unique_ptr<RawGFCSolver> solver;
    try {
        solver = std::make_unique<RawGFCSolver>(&csp, &params);
    } catch (const Platform::Error& e) {
        if (refusal != nullptr) *refusal = e.what();
        return "";
    }
    if (!csp.GetObjective() && !csp.HasSoftConstraints()) {
        std::set<std::string> found;
        while (found.size() <= oracle.solutions.size() && solver->Solve())
            found.insert(BruteForce::SolutionKey(csp, solver->GetSolutions().Last()));
        if (found == oracle.solutions) return "";
        return std::to_string(found.size()) + " solutions found, the oracle has " +
               std::to_string(oracle.solutions.size());
    }
    const bool solved = solver->Solve();
    if (oracle.solutions.empty()) return solved ? "a solution of a model without any" : "";
    if (!solved) return "no solution found, the oracle has " + std::to_string(oracle.solutions.size());
    double best = 1e300;
    for (const auto& [key, e] : oracle.evaluations)
        best = std::min(best, Inner(csp, e));
    const TavBridges::RawEvaluation e = TavBridges::RawEvaluator(csp).Evaluate(solver->GetSolutions().Last());
    if (!e.feasible) return "a solution that breaks the model";
    if (Inner(csp, e) != best)
        return "optimum " + std::to_string(Inner(csp, e)) + ", the oracle's " + std::to_string(best);
    return "";
}

// A local-search road: whatever it reports satisfies the model and is reported once.
void CheckLocalSearch(RawCSP& csp, const BruteForce::Oracle& oracle, int wanted, double limit,
                      const std::function<std::unique_ptr<RawSolver>()>& make) {
    std::unique_ptr<RawSolver> solver;
    try {
        solver = make();
    } catch (const TranslationError&) {
        return;
    }
    (void)TavSolve::RunSolver(*solver, wanted, limit, [](const RawSolution&, int) {});
    TavBridges::RawEvaluator evaluator(csp);
    std::set<std::string> keys;
    for (const RawSolution& s : solver->GetSolutions()) {
        const TavBridges::RawEvaluation e = evaluator.Evaluate(s);
        EXPECT_TRUE(e.feasible) << (e.faults.empty() ? "" : e.faults[0]);
        const std::string key = BruteForce::SolutionKey(csp, s);
        EXPECT_TRUE(keys.insert(key).second) << "repeated " << key;
        EXPECT_EQ(oracle.solutions.count(key), 1u) << key;
    }
}

} // namespace

TEST(Differential, CompleteSearchAgreesWithBruteForceOnRandomModels) {
    for (int i = 0; i < kModels; ++i) {
        const unsigned seed = 9000u + static_cast<unsigned>(i);
        Problem p;
        ModelMaker(seed).Build(p);
        const BruteForce::Oracle oracle = BruteForce::Solve(p.csp);
        const std::string disagreement = CheckCompleteSearch(p.csp, oracle);
        EXPECT_TRUE(disagreement.empty()) << "seed " << seed << ": " << disagreement << "\n"
                                          << ModelText(p.csp);
    }
}

namespace {

// The values of one solution, in the problem's variable order.
std::vector<int> Values(const RawCSP& csp, const RawSolution& s) {
    std::vector<int> values;
    for (const auto& v : csp.GetVariables())
        values.push_back(s.FindLabel(v->GetName())->GetValue()->GetInt());
    return values;
}

// Every solution complete search gives under one setting (at most cap), in the order given;
// every one must satisfy the model (the bridge drops none).
std::vector<std::vector<int>> AllInOrder(RawCSP& csp, int ordering, int backtrack, std::size_t cap) {
    AlgParams params = AlgParams::Defaults(AlgParams::Family::CompleteSearch);
    params.SetParameter(1, ordering);
    params.SetParameter(2, 0);
    params.SetParameter(3, backtrack);
    RawGFCSolver solver(&csp, &params);
    std::vector<std::vector<int>> found;
    while (found.size() <= cap && solver.Solve())
        found.push_back(Values(csp, solver.GetSolutions().Last()));
    EXPECT_EQ(solver.GetRejectedCount(), 0) << "an assignment that breaks the model";
    return found;
}

// Propagation removes only values that belong to no solution: under natural ordering the
// solutions come in the order of their values, exactly as the oracle lists them, with
// chronological backtracking and backjumping alike; smallest-domain ordering finds the same set.
void ExpectTheOraclesSolutionsInOrder(RawCSP& csp) {
    const BruteForce::Oracle oracle = BruteForce::Solve(csp);
    std::vector<std::vector<int>> expected;
    for (const auto& [key, e] : oracle.evaluations) {
        (void)e;
        std::vector<int> values;
        std::istringstream in(key);
        for (std::string item; std::getline(in, item, ';');)
            values.push_back(std::stoi(item.substr(item.find('=') + 1)));
        expected.push_back(values);
    }
    std::sort(expected.begin(), expected.end());
    const std::size_t cap = expected.size() + 2;
    EXPECT_EQ(AllInOrder(csp, 0, 0, cap), expected);
    EXPECT_EQ(AllInOrder(csp, 0, 1, cap), expected);
    std::vector<std::vector<int>> smallest = AllInOrder(csp, 2, 0, cap);
    std::sort(smallest.begin(), smallest.end());
    EXPECT_EQ(smallest, expected);
}

} // namespace

TEST(Differential, CompleteSearchGivesTheOraclesSolutionsInOrderOnChainsAndCounts) {
    for (int i = 0; i < 250; ++i) {
        const unsigned seed = 7000u + static_cast<unsigned>(i);
        Problem p;
        ChainMaker(seed).Build(p);
        SCOPED_TRACE("seed " + std::to_string(seed) + ":\n" + ModelText(p.csp));
        ExpectTheOraclesSolutionsInOrder(p.csp);
    }
}

// Counts that wake one another through their list (each narrowing of an operand reaches the
// counts whose value it removed) reach the same fixpoint as the oracle's filter.
TEST(Differential, CompleteSearchGivesTheOraclesSolutionsInOrderOnCountsOfOneList) {
    for (int i = 0; i < 200; ++i) {
        const unsigned seed = 9000u + static_cast<unsigned>(i);
        Problem p;
        CountMaker(seed).Build(p);
        SCOPED_TRACE("seed " + std::to_string(seed) + ":\n" + ModelText(p.csp));
        ExpectTheOraclesSolutionsInOrder(p.csp);
    }
}

// The edges the random models meet now and then, each stated once: arithmetic whose values
// leave 32 bits is computed exactly where it is compared with a constant and refused elsewhere
// (`refused` names what the refusal must mention); a function undefined for some arguments
// inside a soft constraint only breaks that soft constraint.
TEST(Differential, CompleteSearchIsExactBeyondThirtyTwoBitsAndAcrossUndefinedValues) {
    struct Edge {
        const char* name;
        std::function<void(Problem&)> build;
        const char* refused; // null: solved as the oracle
    };
    // x in {2147483647, 5}, y in 1..2; a and b at both ends of the int range.
    const auto vars = [](Problem& p) {
        return std::vector<E>{p.IntVar("x", p.IntList("dx", {2147483647, 5})),
                              p.IntVar("y", p.IntRange("dy", 1, 2)),
                              p.IntVar("a", p.IntList("da", {-2147483647 - 1, 2147483647})),
                              p.IntVar("b", p.IntList("db", {-2147483647 - 1, 2147483647}))};
    };
    const std::vector<Edge> edges = {
        {"a sum above the int range",
         [&](Problem& p) {
             auto v = vars(p);
             p.Post(Con(RawType::Greater, Op(RawType::Plus, v[0], v[1]), Int(2147483647)));
         },
         nullptr},
        {"a sum compared with the end of the int range",
         [&](Problem& p) {
             auto v = vars(p);
             p.Post(Con(RawType::GreaterEqual, Op(RawType::Plus, v[0], v[1]), Int(2147483647)));
         },
         nullptr},
        {"a product compared from the right",
         [&](Problem& p) {
             auto v = vars(p);
             p.Post(Con(RawType::GreaterEqual, Int(100), Op(RawType::Times, v[0], v[1])));
         },
         nullptr},
        {"a product above the int range",
         [&](Problem& p) {
             auto v = vars(p);
             p.Post(Con(RawType::Greater, Op(RawType::Times, v[0], v[1]), Int(2147483646)));
         },
         nullptr},
        {"a square that only matches after wrapping",
         [](Problem& p) {
             E x = p.IntVar("x", p.IntRange("d", 0, 100000));
             p.Post(Con(RawType::Equal, Op(RawType::Times, x, x), Int(1410065408)));
         },
         nullptr},
        {"a difference spanning twice the int range",
         [&](Problem& p) {
             auto v = vars(p);
             p.Post(Con(RawType::Greater, Op(RawType::Minus, v[2], v[3]), Int(0)));
             p.Post(Con(RawType::LessEqual, Op(RawType::Plus, v[2], v[3]), Int(-1)));
         },
         nullptr},
        {"a power used in a sum",
         [&](Problem& p) {
             auto v = vars(p);
             p.Post(Con(RawType::Greater, Op(RawType::Plus, Op(RawType::Power, v[0], Int(2)), v[1]), Int(0)));
         },
         "Power"},
        {"an absolute value used in a sum",
         [&](Problem& p) {
             auto v = vars(p);
             p.Post(Con(RawType::Equal, Op(RawType::Plus, Op(RawType::Abs, v[2]), v[2]), Int(0)));
         },
         "Abs"},
        {"an objective beyond the int range",
         [&](Problem& p) {
             auto v = vars(p);
             p.Minimise(Op(RawType::Times, v[0], v[1]));
         },
         "32-bit"},
        {"a zero divisor in a soft constraint",
         [](Problem& p) {
             E x = p.IntVar("x", p.IntRange("d", -1, 2));
             p.Post(Con(RawType::LessEqual, x, Int(0)));
             p.Soft(Con(RawType::Equal, Op(RawType::Divide, Int(6), x), Int(-6)), 5);
             p.Soft(Con(RawType::NotEqual, Op(RawType::Modulo, Int(6), Op(RawType::Minus, x, x)), Int(1)), 1);
         },
         nullptr},
        {"a position outside the list in a soft constraint",
         [](Problem& p) {
             E x = p.IntVar("x", p.IntRange("d", -1, 3));
             p.Post(Con(RawType::Not, Con(RawType::Equal, x, Int(1))));
             p.Soft(Con(RawType::Or,
                        Con(RawType::Equal, E(new RawOp(RawType::Index, x, Ints({4, 5}))), Int(9)),
                        Con(RawType::Greater, x, Int(2))),
                    2);
             p.Maximise(x);
         },
         nullptr},
    };
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.name);
        Problem p;
        edge.build(p);
        const BruteForce::Oracle oracle = BruteForce::Solve(p.csp);
        std::string refusal;
        EXPECT_EQ(CheckCompleteSearch(p.csp, oracle, &refusal), "") << ModelText(p.csp);
        if (edge.refused == nullptr)
            EXPECT_EQ(refusal, "");
        else
            EXPECT_NE(refusal.find(edge.refused), std::string::npos) << refusal;
    }
}

// One local-search road: an engine behind the local-search bridge (solver types 1 to 4), or the
// external solver's road (type 0). A road whose engine has a known fault that keeps the check
// from finishing names it and is skipped until the fault is mended.
struct Road {
    const char* name;
    int type;
    const char* knownFault;
};

class DifferentialLocal : public ::testing::TestWithParam<Road> {};

TEST_P(DifferentialLocal, NeverReportsABrokenOrRepeatedSolution) {
    const Road road = GetParam();
    if (road.knownFault != nullptr) GTEST_SKIP() << "known fault: " << road.knownFault;
    const AlgParams params = road.type == 0   ? ExtSolver::DefaultParams()
                             : road.type == 2 ? AlgParams::Defaults(AlgParams::Family::GeneticAlgorithm)
                             : road.type == 3 ? AlgParams::Defaults(AlgParams::Family::TabuSearch)
                                              : AlgParams::Defaults(AlgParams::Family::GuidedLocalSearch);
    for (int i = 0; i < kModels; ++i) {
        const unsigned seed = 9000u + static_cast<unsigned>(i);
        Problem p;
        ModelMaker(seed).Build(p);
        const BruteForce::Oracle oracle = BruteForce::Solve(p.csp);
        // A run on a satisfiable model without objective and soft constraints ends on its
        // solution: up to two are asked for, and the limit is only a safety net. Other runs go
        // on until stopped (an engine that forbids what it found also runs on once all are
        // found): a sample of those models gets a short limit.
        const bool endsByItself =
            !oracle.solutions.empty() && !p.csp.GetObjective() && !p.csp.HasSoftConstraints();
        if (!endsByItself && i % 6 != 0) continue;
        SCOPED_TRACE("seed " + std::to_string(seed) + ":\n" + ModelText(p.csp));
        const int wanted =
            endsByItself ? static_cast<int>(std::min<std::size_t>(oracle.solutions.size(), 2)) : -1;
        CheckLocalSearch(p.csp, oracle, wanted, endsByItself ? 0.5 : 0.01,
                         [&]() -> std::unique_ptr<RawSolver> {
                             if (road.type == 0) return std::make_unique<ExtSolver>(&p.csp, params);
                             return std::make_unique<RawGenericSolver>(&p.csp, &params, road.type);
                         });
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, DifferentialLocal,
                         ::testing::Values(Road{"gls", 1, nullptr}, Road{"ga", 2, nullptr},
                                           Road{"tabu", 3, nullptr}, Road{"gls2", 4, nullptr},
                                           Road{"ext", 0, nullptr}),
                         [](const ::testing::TestParamInfo<Road>& road) {
                             return std::string(road.param.name);
                         });
