// Models with set variables against brute-force enumeration. Complete search finds exactly the
// oracle's solutions (or its optimum) under every variable ordering, with chronological
// backtracking and with backjumping, which must blame a narrowing through a set's cardinality
// on the labelling it came from. Every solver reads a set domain that lists a value twice as
// listing it once, and one set is always printed one way (ascending). Failures print the model.
#include "bridges/AlgParams.hpp"
#include "bridges/RawEvaluator.hpp"
#include "bridges/RawGFCSolver.hpp"
#include "language/RawParser.hpp"
#include "language/raw/RawValueText.hpp"
#include "tools/tav-solve/SolveRun.hpp"
#include "tools/tav-solve/SolverFactory.hpp"

#include "BruteForce.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace TavLanguage;
using namespace TavBridges;

namespace {

std::unique_ptr<RawCSP> Parse(const std::string& text) {
    auto problem = std::make_unique<RawCSP>();
    const ParserErr parsed = ParseCSPText(text, nullptr, problem.get());
    EXPECT_TRUE(parsed.IsOk()) << parsed.Message() << "\n" << text;
    return parsed.IsOk() ? std::move(problem) : nullptr;
}

// What complete search minimises: the objective (negated when maximising) plus the soft cost.
double Inner(const RawCSP& csp, const RawEvaluation& e) {
    double inner = static_cast<double>(e.softCost);
    if (csp.GetObjective()) inner += csp.GetObjective()->IsMinimise() ? e.objective : -e.objective;
    return inner;
}

bool Optimising(const RawCSP& csp) {
    return csp.GetObjective() != nullptr || csp.HasSoftConstraints();
}

double OracleBest(const RawCSP& csp, const BruteForce::Oracle& oracle) {
    double best = 1e300;
    for (const auto& [key, e] : oracle.evaluations)
        best = std::min(best, Inner(csp, e));
    return best;
}

// Complete search under one ordering and backtracking against the oracle: every solution of a
// satisfaction model, exactly, or the optimum. Empty when they agree, else what differs.
std::string CompareComplete(RawCSP& csp, const BruteForce::Oracle& oracle, int ordering, int backtrack) {
    AlgParams params = AlgParams::Defaults(AlgParams::Family::CompleteSearch);
    params.SetParameter(1, ordering);
    params.SetParameter(2, 0); // no thrashing stop: the search must be complete
    params.SetParameter(3, backtrack);
    RawGFCSolver solver(&csp, &params);
    if (!Optimising(csp)) {
        std::set<std::string> found;
        while (found.size() <= oracle.solutions.size() && solver.Solve())
            found.insert(BruteForce::SolutionKey(csp, solver.GetSolutions().Last()));
        if (found == oracle.solutions) return "";
        std::string missing;
        for (const std::string& key : oracle.solutions)
            if (found.count(key) == 0) missing += " " + key;
        return std::to_string(found.size()) + " solutions found, the oracle has " +
               std::to_string(oracle.solutions.size()) + "; missing:" + missing;
    }
    const bool solved = solver.Solve();
    if (oracle.solutions.empty()) return solved ? "a solution of a model without any" : "";
    if (!solved) return "no solution found";
    const RawEvaluation e = RawEvaluator(csp).Evaluate(solver.GetSolutions().Last());
    if (!e.feasible) return "a solution that breaks the model";
    if (Inner(csp, e) != OracleBest(csp, oracle))
        return "optimum " + std::to_string(Inner(csp, e)) + ", the oracle's " +
               std::to_string(OracleBest(csp, oracle));
    return "";
}

// Every ordering (natural, random, smallest domain) with chronological backtracking and with
// backjumping.
void ExpectCompleteAgrees(const std::string& text) {
    std::unique_ptr<RawCSP> csp = Parse(text);
    ASSERT_NE(csp, nullptr);
    const BruteForce::Oracle oracle = BruteForce::Solve(*csp);
    for (int ordering = 0; ordering <= 2; ++ordering)
        for (int backtrack = 0; backtrack <= 1; ++backtrack) {
            const std::string disagreement = CompareComplete(*csp, oracle, ordering, backtrack);
            EXPECT_TRUE(disagreement.empty())
                << "ordering " << ordering << ", backtrack " << backtrack << ": " << disagreement << "\n"
                << text;
        }
}

std::string Model(const std::string& domains, const std::string& variables, const std::string& constraints,
                  const std::string& optimisation = "") {
    std::string text = "problem: p { domains { " + domains + " } variables { " + variables +
                       " } constraints { " + constraints + " }";
    if (!optimisation.empty()) text += " optimisation { " + optimisation + " }";
    return text + " }";
}

// The narrowings of a set through its cardinality, and the other set reasoning of complete
// search, each where backjumping would have to jump over the labelling that caused it.
const struct {
    const char* name;
    std::string text;
} kSetModels[] = {
    {"a cardinality equal to a variable",
     Model("setdom sa = {1}; setdom sc = {3}; intdom d = [0, 1];",
           "setvar a :: sa; intvar x :: d; setvar c :: sc;", "c <> a; #c = x;")},
    {"the same, minimising another cardinality",
     Model("setdom sa = {1}; setdom sc = {3}; intdom d = [0, 1];",
           "setvar a :: sa; intvar x :: d; setvar c :: sc;", "c <> a; #c = x;", "minimise(#a);")},
    {"two cardinalities equal", Model("setdom sa = {1}; setdom sb = {1, 2}; setdom sc = {3};",
                                      "setvar a :: sa; setvar b :: sb; setvar c :: sc;", "c <> a; #c = #b;")},
    {"two cardinalities equal, maximising",
     Model("setdom sa = {1}; setdom sb = {1, 2}; setdom sc = {3};",
           "setvar a :: sa; setvar b :: sb; setvar c :: sc;", "c <> a; #c = #b;", "maximise(#a + #b);")},
    {"a cardinality below a variable",
     Model("setdom sa = {1, 2}; setdom sc = {2, 3}; intdom d = [0, 2];",
           "setvar a :: sa; intvar x :: d; setvar c :: sc;", "c <> a; #c < x; #a >= 1;")},
    {"a cardinality in a sum",
     Model("setdom sa = {1}; setdom sc = {2, 3}; intdom d = [0, 3];",
           "setvar a :: sa; intvar x :: d; intvar y :: d; setvar c :: sc;", "c <> a; #c + y = x; y <= 1;")},
    {"membership after a cardinality", Model("setdom sa = {1}; setdom sc = {1, 3}; intdom d = [0, 3];",
                                             "setvar a :: sa; intvar x :: d; intvar m :: d; setvar c :: sc;",
                                             "#c = x; member(m, c); a subsetof c;")},
    {"a union's cardinality",
     Model("setdom sa = {1, 2}; setdom sb = {2, 3}; intdom d = [0, 3];",
           "setvar a :: sa; intvar x :: d; setvar b :: sb;", "#union([a, b]) = x; a <> b; #a = 1;")},
    {"an intersection's cardinality",
     Model("setdom sa = {1, 2}; setdom sb = {2, 3}; intdom d = [0, 2];",
           "setvar a :: sa; intvar x :: d; setvar b :: sb;", "#intersection([a, b]) = x; #a >= x; b <> a;")},
    {"disjoint sets whose sizes add up",
     Model("setdom s = {1, 2, 3}; intdom d = [0, 3];", "setvar a :: s; intvar x :: d; setvar b :: s;",
           "alldisjoint([a, b]); #a + #b = x; #b >= 1;")},
    {"a strict subset of a sized set",
     Model("setdom s = {1, 2, 3}; intdom d = [0, 3];", "setvar a :: s; intvar x :: d; setvar b :: s;",
           "a strictsubsetof b; #b = x; #a = 1;", "minimise(x);")},
};

} // namespace

TEST(SetModels, CompleteSearchAgreesWithTheOracleUnderEveryOrderingAndBacktracking) {
    for (const auto& m : kSetModels) {
        SCOPED_TRACE(m.name);
        ExpectCompleteAgrees(m.text);
    }
}

namespace {

// Small random models over set and integer variables: cardinalities compared with variables,
// with each other and in sums, set comparisons, membership, unions and intersections, a
// disjunction, soft constraints, listed domains (a set domain now and then listing a value
// twice), sometimes an objective.
class SetModelMaker {
public:
    explicit SetModelMaker(unsigned seed) : m_random(seed) {}

    std::string Build() {
        std::string domains;
        std::vector<std::string> declarations;
        const int sets = Pick(2, 3);
        for (int i = 0; i < sets; ++i) {
            const std::string name = std::string(1, static_cast<char>('a' + i));
            std::string values;
            const int n = Pick(1, 3);
            for (int k = 0; k < n; ++k)
                values += (k ? ", " : "") + std::to_string(Pick(1, 4));
            if (Chance(25)) values += ", " + std::to_string(Pick(1, 4));
            domains += "setdom s" + name + " = {" + values + "}; ";
            declarations.push_back("setvar " + name + " :: s" + name + "; ");
            m_sets.push_back(name);
        }
        domains += "intdom d = [0, " + std::to_string(Pick(1, 3)) + "]; intdom e = {0, 2, 3};";
        const int ints = Pick(1, 2);
        for (int i = 0; i < ints; ++i) {
            const std::string name = std::string(1, static_cast<char>('x' + i));
            declarations.push_back("intvar " + name + (Chance(70) ? " :: d; " : " :: e; "));
            m_ints.push_back(name);
        }
        // Declared in a shuffled order, so that natural ordering meets them in every order.
        std::shuffle(declarations.begin(), declarations.end(), m_random);
        std::string variables;
        for (const std::string& d : declarations)
            variables += d;
        std::string constraints;
        const int n = Pick(2, 3);
        for (int i = 0; i < n; ++i)
            constraints += Constraint() + "; ";
        std::string optimisation;
        if (Chance(25)) optimisation = std::string(Chance(50) ? "minimise(" : "maximise(") + Term() + ");";
        return Model(domains, variables, constraints, optimisation);
    }

private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }
    bool Chance(int percent) { return Pick(1, 100) <= percent; }
    std::string Set() {
        return m_sets[static_cast<std::size_t>(Pick(0, static_cast<int>(m_sets.size()) - 1))];
    }
    std::string Int() {
        return m_ints[static_cast<std::size_t>(Pick(0, static_cast<int>(m_ints.size()) - 1))];
    }
    std::string Card() {
        switch (Pick(0, 3)) {
        case 0:
            return "#union([" + Set() + ", " + Set() + "])";
        case 1:
            return "#intersection([" + Set() + ", " + Set() + "])";
        default:
            return "#" + Set();
        }
    }
    std::string Term() {
        switch (Pick(0, 3)) {
        case 0:
            return Card() + " + " + Int();
        case 1:
            return Card() + " + " + Card();
        case 2:
            return Int();
        default:
            return Card();
        }
    }
    std::string Compare() {
        static const char* const kOps[] = {" = ", " <> ", " < ", " <= ", " >= "};
        return kOps[Pick(0, 4)];
    }
    std::string Constraint() {
        switch (Pick(0, 14)) {
        case 0:
        case 1:
            return Card() + Compare() + Int();
        case 2:
            return Card() + Compare() + Card();
        case 3:
            return Term() + Compare() + std::to_string(Pick(0, 3));
        case 4:
            return Set() + (Chance(50) ? " <> " : " = ") + Set();
        case 5:
            return Set() + (Chance(50) ? " subsetof " : " strictsubsetof ") + Set();
        case 6:
            return std::string(Chance(70) ? "member(" : "notmember(") + Int() + ", " + Set() + ")";
        case 7:
            return "alldisjoint([" + Set() + ", " + Set() + "])";
        case 8:
            return "{" + std::to_string(Pick(1, 4)) + "} subsetof " + Set();
        case 9:
            return std::string(Chance(50) ? "union([" : "intersection([") + Set() + ", " + Set() +
                   "]) = " + Set();
        case 10:
            return "(" + Card() + Compare() + Int() + ") or (" + Card() + Compare() + Card() + ")";
        case 11:
            return "soft(" + Card() + Compare() + Int() + ", " + std::to_string(Pick(1, 3)) + ")";
        case 12:
            return "(" + Set() + " subsetof " + Set() + ") or (member(" + Int() + ", " + Set() + "))";
        case 13:
            return "(" + Card() + Compare() + Int() + ") implies (" + Set() + " <> " + Set() + ")";
        default:
            return Set() + " <> {" + std::to_string(Pick(1, 4)) + ", " + std::to_string(Pick(1, 4)) + "}";
        }
    }

    std::mt19937 m_random;
    std::vector<std::string> m_sets;
    std::vector<std::string> m_ints;
};

constexpr int kRandomSetModels = 400;

} // namespace

TEST(SetModels, CompleteSearchAgreesWithTheOracleOnRandomSetModels) {
    for (int i = 0; i < kRandomSetModels; ++i) {
        const unsigned seed = 4000u + static_cast<unsigned>(i);
        SCOPED_TRACE("seed " + std::to_string(seed));
        ExpectCompleteAgrees(SetModelMaker(seed).Build());
        if (HasFailure()) break;
    }
}

namespace {

// The solution keys of a model over one set variable s of {1, 2, 3} (and x = #s when sized),
// less the set `without` (none when empty): worked out here, not read from the model.
std::set<std::string> SubsetKeys(bool sized, const std::string& without) {
    std::set<std::string> keys;
    for (int mask = 0; mask < 8; ++mask) {
        std::string set = "{";
        for (int v = 1; v <= 3; ++v)
            if (mask & (1 << (v - 1))) set += (set.size() > 1 ? "," : "") + std::to_string(v);
        set += "}";
        if (set == without) continue;
        keys.insert("s=" + set + ";" + (sized ? "x=" + std::to_string(__builtin_popcount(mask)) + ";" : ""));
    }
    return keys;
}

} // namespace

// Set models through every solver as tav-solve builds it, complete search with chronological
// backtracking and with backjumping: each set is reported once and printed in ascending order,
// and complete search lists exactly the solutions. The models: the cardinality that
// backjumping once jumped past, and set domains that list a value twice (the value is one
// possible member).
TEST(SetModels, EverySolverGivesEachSetOnceAndPrintsItAscending) {
    const struct {
        std::string text;
        std::set<std::string> solutions;
    } models[] = {
        {kSetModels[0].text, {"a={};x=1;c={3};", "a={1};x=0;c={};", "a={1};x=1;c={3};"}},
        {Model("setdom sd = {1, 1};", "setvar s :: sd;", "#s >= 0;"), {"s={};", "s={1};"}},
        {Model("setdom sd = {3, 1, 3, 2};", "setvar s :: sd;", "#s >= 0;"), SubsetKeys(false, "")},
        {Model("setdom sd = {3, 1, 3, 2}; intdom d = [0, 3];", "setvar s :: sd; intvar x :: d;",
               "#s = x; s <> {2, 2, 3};"),
         SubsetKeys(true, "{2,3}")},
    };
    using TavSolve::SolverChoice;
    const struct {
        SolverChoice solver;
        std::map<int, int> params;
    } roads[] = {
        {SolverChoice::Gfc, {{3, 0}}}, {SolverChoice::Gfc, {{3, 1}}}, {SolverChoice::Gls, {}},
        {SolverChoice::Gls2, {}},      {SolverChoice::Tabu, {}},      {SolverChoice::Ga, {}},
        {SolverChoice::Ext, {}},
    };
    for (const auto& model : models) {
        SCOPED_TRACE(model.text);
        std::unique_ptr<RawCSP> csp = Parse(model.text);
        ASSERT_NE(csp, nullptr);
        for (const auto& road : roads) {
            SCOPED_TRACE("solver " + std::to_string(static_cast<int>(road.solver)) +
                         (road.params.empty() ? "" : ", backtrack " + std::to_string(road.params.at(3))));
            std::set<std::string> keys;
            try {
                std::unique_ptr<RawSolver> solver =
                    TavSolve::MakeSolver(road.solver, *csp, TavSolve::ParamsFor(road.solver, road.params));
                const int wanted = static_cast<int>(model.solutions.size());
                const TavSolve::RunResult run =
                    TavSolve::RunSolver(*solver, wanted, 20.0, [](const RawSolution&, int) {});
                EXPECT_GE(run.found, 1);
                RawEvaluator evaluator(*csp);
                for (const RawSolution& s : solver->GetSolutions()) {
                    const std::string key = BruteForce::SolutionKey(*csp, s);
                    EXPECT_TRUE(keys.insert(key).second) << "repeated " << key;
                    EXPECT_EQ(model.solutions.count(key), 1u) << key;
                    for (const RawLabel& label : s.GetLabels()) {
                        if (label.GetValue() && label.GetValue()->GetType() == RawType::SetVal) {
                            EXPECT_EQ(RawValueText(*label.GetValue()),
                                      BruteForce::ValueKey(*label.GetValue()));
                        }
                    }
                    const RawEvaluation e = evaluator.Evaluate(s);
                    EXPECT_TRUE(e.feasible) << (e.faults.empty() ? "" : e.faults[0]);
                }
            } catch (const std::exception& e) {
                ADD_FAILURE() << "the solver failed: " << e.what();
            }
            if (road.solver == SolverChoice::Gfc) {
                EXPECT_EQ(keys, model.solutions);
            }
        }
    }
    // The optimisation form: complete search proves cost 0 either way; a local search (stopped
    // early here) reports only feasible solutions, none better than that.
    std::unique_ptr<RawCSP> csp = Parse(kSetModels[1].text);
    ASSERT_NE(csp, nullptr);
    for (const auto& road : roads) {
        SCOPED_TRACE("optimising, solver " + std::to_string(static_cast<int>(road.solver)));
        try {
            std::unique_ptr<RawSolver> solver =
                TavSolve::MakeSolver(road.solver, *csp, TavSolve::ParamsFor(road.solver, road.params));
            const bool complete = road.solver == SolverChoice::Gfc;
            (void)TavSolve::RunSolver(*solver, 1, complete ? 20.0 : 0.2, [](const RawSolution&, int) {});
            ASSERT_GE(solver->GetSolutions().GetCount(), 1);
            RawEvaluator evaluator(*csp);
            for (const RawSolution& s : solver->GetSolutions()) {
                const RawEvaluation e = evaluator.Evaluate(s);
                EXPECT_TRUE(e.feasible) << (e.faults.empty() ? "" : e.faults[0]);
                EXPECT_GE(Inner(*csp, e), 0.0);
            }
            if (complete) {
                EXPECT_EQ(Inner(*csp, evaluator.Evaluate(solver->GetSolutions().Last())), 0.0);
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the solver failed: " << e.what();
        }
    }
}
