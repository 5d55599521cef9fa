#pragma once
// Comparisons of the solvers with the brute-force oracle, each returning what disagrees (empty
// when nothing does), so that a test and the long run in bench/ share them.

#include "BruteForce.hpp"

#include "bridges/AlgParams.hpp"
#include "bridges/ExtSolver.hpp"
#include "bridges/RawEvaluator.hpp"
#include "bridges/RawGFCSolver.hpp"
#include "bridges/RawGenericSolver.hpp"
#include "bridges/TranslationError.hpp"
#include "platform/Error.hpp"
#include "tools/tav-solve/SolveRun.hpp"

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace OracleChecks {

using namespace TavLanguage;

// The model as text: variables with their domains, constraints, soft constraints, objective.
inline std::string ModelText(const RawCSP& csp) {
    std::ostringstream out;
    for (const auto& v : csp.GetVariables())
        out << "  " << v->GetName()
            << " :: " << (v->GetDomain() ? v->GetDomain()->GetValues()->ToString() : "0..1") << "\n";
    for (const auto& c : csp.GetConstraints())
        out << "  " << c->ToString() << "\n";
    for (const auto& s : csp.GetSoftConstraints())
        out << "  soft " << s->ToString() << "\n";
    if (csp.GetObjective()) out << "  " << csp.GetObjective()->ToString() << "\n";
    return out.str();
}

// What complete search minimises: the objective (negated when maximising) plus the soft cost.
inline double Inner(const RawCSP& csp, const TavBridges::RawEvaluation& e) {
    double inner = static_cast<double>(e.softCost);
    if (csp.GetObjective()) inner += csp.GetObjective()->IsMinimise() ? e.objective : -e.objective;
    return inner;
}

// The values of a solution of integer and boolean variables, in the problem's order.
inline std::vector<long long> IntValues(const RawCSP& csp, const RawSolution& s) {
    std::vector<long long> values;
    for (const auto& var : csp.GetVariables())
        values.push_back(s.FindLabel(var->GetName())->GetValue()->GetInt());
    return values;
}

inline bool OnlyIntegers(const RawCSP& csp) {
    return std::all_of(csp.GetVariables().begin(), csp.GetVariables().end(), [](const auto& v) {
        return v->GetType() == RawType::IntVar || v->GetType() == RawType::BoolVar;
    });
}

struct CompleteOutcome {
    std::string mismatch; // empty: agrees
    bool refused = false; // the bridge said it cannot take the model
    std::string refusal;  // what it said
};

inline CompleteOutcome Differs(std::string mismatch) {
    CompleteOutcome outcome;
    outcome.mismatch = std::move(mismatch);
    return outcome;
}

// Complete search with a variable ordering (0 natural, 1 random, 2 smallest domain) and
// backjumping on or off, without the thrashing stop: every solution of a satisfaction model,
// once each, exactly the oracle's, and under natural ordering in the order of their values; the
// optimum of the others. A solution the shared check refused is a mismatch too.
inline CompleteOutcome CompareCompleteSearch(RawCSP& csp, const BruteForce::Oracle& oracle, int ordering,
                                             int backjumping) {
    TavBridges::AlgParams params =
        TavBridges::AlgParams::Defaults(TavBridges::AlgParams::Family::CompleteSearch);
    params.SetParameter(1, ordering);
    params.SetParameter(2, 0);
    params.SetParameter(3, backjumping);
    std::unique_ptr<TavBridges::RawGFCSolver> solver;
    try {
        solver = std::make_unique<TavBridges::RawGFCSolver>(&csp, &params);
    } catch (const Platform::Error& e) {
        CompleteOutcome outcome;
        outcome.refused = true;
        outcome.refusal = e.what();
        return outcome;
    }
    // A refusal comes before the search, at its line: one during the search is a mismatch.
    const auto solve = [&](std::string& failure) {
        try {
            return solver->Solve();
        } catch (const Platform::Error& e) {
            failure = std::string("failed during the search: ") + e.what();
            return false;
        }
    };
    std::string failure;
    const auto rejected = [&]() -> std::string {
        return solver->GetRejectedCount() == 0 ? "" : "the check refused a solution complete search gave";
    };
    if (!csp.GetObjective() && !csp.HasSoftConstraints()) {
        std::set<std::string> found;
        std::vector<std::vector<long long>> order;
        const bool integers = OnlyIntegers(csp);
        while (found.size() <= oracle.solutions.size() && solve(failure)) {
            const RawSolution& s = solver->GetSolutions().Last();
            if (!found.insert(BruteForce::SolutionKey(csp, s)).second)
                return Differs("a solution given twice");
            if (integers) order.push_back(IntValues(csp, s));
        }
        if (!failure.empty()) return Differs(failure);
        if (found != oracle.solutions)
            return Differs(std::to_string(found.size()) + " solutions found, the oracle has " +
                           std::to_string(oracle.solutions.size()));
        if (ordering == 0 && !std::is_sorted(order.begin(), order.end()))
            return Differs("natural ordering gave the solutions out of the order of their values");
        return Differs(rejected());
    }
    const bool solved = solve(failure);
    if (!failure.empty()) return Differs(failure);
    if (!rejected().empty()) return Differs(rejected());
    if (oracle.solutions.empty()) return Differs(solved ? "a solution of a model without any" : "");
    if (!solved)
        return Differs("no solution found, the oracle has " + std::to_string(oracle.solutions.size()));
    double best = 1e300;
    for (const auto& [key, e] : oracle.evaluations)
        best = std::min(best, Inner(csp, e));
    const TavBridges::RawEvaluation e = TavBridges::RawEvaluator(csp).Evaluate(solver->GetSolutions().Last());
    if (!e.feasible) return Differs("a solution that breaks the model");
    // A run that proves no optimum (an objective held over a window of its values, whose best
    // lies past it) must not give one better than the optimum.
    if (solver->GetEnd() != SolveEnd::Optimum && Inner(csp, e) >= best) return {};
    if (Inner(csp, e) != best)
        return Differs("optimum " + std::to_string(Inner(csp, e)) + ", the oracle's " + std::to_string(best));
    return {};
}

// The local-search roads: an engine behind the local-search bridge (types 1 to 4) or the
// external solver's road (type 0).
struct LocalRoad {
    const char* name;
    int type;
};
inline const std::vector<LocalRoad>& LocalRoads() {
    static const std::vector<LocalRoad> roads = {{"gls", 1}, {"ga", 2}, {"tabu", 3}, {"gls2", 4}, {"ext", 0}};
    return roads;
}

// A local-search road asked for `wanted` solutions (-1: until `limit` seconds): whatever it
// reports satisfies the model, is one of the oracle's solutions and is reported once.
inline std::string CompareLocalSearch(RawCSP& csp, const BruteForce::Oracle& oracle, const LocalRoad& road,
                                      int wanted, double limit) {
    using TavBridges::AlgParams;
    const AlgParams params = road.type == 0   ? TavBridges::ExtSolver::DefaultParams()
                             : road.type == 2 ? AlgParams::Defaults(AlgParams::Family::GeneticAlgorithm)
                             : road.type == 3 ? AlgParams::Defaults(AlgParams::Family::TabuSearch)
                                              : AlgParams::Defaults(AlgParams::Family::GuidedLocalSearch);
    std::unique_ptr<RawSolver> solver;
    try {
        if (road.type == 0)
            solver = std::make_unique<TavBridges::ExtSolver>(&csp, params);
        else
            solver = std::make_unique<TavBridges::RawGenericSolver>(&csp, &params, road.type);
    } catch (const Platform::Error&) {
        return "";
    }
    (void)TavSolve::RunSolver(*solver, wanted, limit, [](const RawSolution&, int) {});
    // An engine that takes for a solution what the check refuses reads the model otherwise.
    if (const auto* bridge = dynamic_cast<const TavBridges::RawBridge*>(solver.get());
        bridge != nullptr && bridge->GetRejectedCount() > 0)
        return std::string(road.name) + " took for a solution what the check refuses";
    TavBridges::RawEvaluator evaluator(csp);
    std::set<std::string> keys;
    for (const RawSolution& s : solver->GetSolutions()) {
        const TavBridges::RawEvaluation e = evaluator.Evaluate(s);
        const std::string key = BruteForce::SolutionKey(csp, s);
        if (!e.feasible) return std::string(road.name) + " gave " + key + ", which breaks the model";
        if (!keys.insert(key).second) return std::string(road.name) + " gave " + key + " twice";
        if (oracle.solutions.count(key) == 0)
            return std::string(road.name) + " gave " + key + ", which the oracle does not have";
    }
    return "";
}

// The processor time of the calling thread: what a run costs, whatever else the machine runs.
inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Every comparison of one model: complete search under the three orderings with backjumping
// off and on (only on when `backjumpingOnly`), then each local-search road. The first mismatch,
// named by what gave it; empty when all agree. `refusals` gathers complete search's refusals,
// `oracleSolutions` receives the number of the model's solutions, `slowestComplete` the
// processor seconds of its slowest complete search.
inline std::string CompareEverySolver(RawCSP& csp, bool backjumpingOnly, bool localSearch,
                                      std::vector<std::string>* refusals = nullptr,
                                      std::size_t* oracleSolutions = nullptr, double* slowestComplete = nullptr) {
    const BruteForce::Oracle oracle = BruteForce::Solve(csp);
    if (oracleSolutions != nullptr) *oracleSolutions = oracle.solutions.size();
    for (int ordering = 0; ordering < 3; ++ordering)
        for (int backjumping = backjumpingOnly ? 1 : 0; backjumping < 2; ++backjumping) {
            const double start = ThreadSeconds();
            const CompleteOutcome outcome = CompareCompleteSearch(csp, oracle, ordering, backjumping);
            if (slowestComplete != nullptr)
                *slowestComplete = std::max(*slowestComplete, ThreadSeconds() - start);
            if (outcome.refused) {
                if (refusals != nullptr) refusals->push_back(outcome.refusal);
                ordering = 3;
                break;
            }
            if (!outcome.mismatch.empty())
                return "complete search, ordering " + std::to_string(ordering) + ", backjumping " +
                       std::to_string(backjumping) + ": " + outcome.mismatch;
        }
    if (!localSearch) return "";
    // A satisfiable model without objective or soft constraints ends on the solutions asked
    // for; the others run until a short limit.
    const bool endsByItself = !oracle.solutions.empty() && !csp.GetObjective() && !csp.HasSoftConstraints();
    const int wanted =
        endsByItself ? static_cast<int>(std::min<std::size_t>(oracle.solutions.size(), 2)) : -1;
    for (const LocalRoad& road : LocalRoads()) {
        std::string mismatch = CompareLocalSearch(csp, oracle, road, wanted, endsByItself ? 0.5 : 0.01);
        if (!mismatch.empty()) return mismatch;
    }
    return "";
}

} // namespace OracleChecks
