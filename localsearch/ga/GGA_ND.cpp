#include "localsearch/ga/GGA_ND.hpp"

#include "localsearch/Arithmetic.hpp"
#include "localsearch/Minimise.hpp"
#include "localsearch/StopReset.hpp"
#include "localsearch/search/NoGood.hpp"
#include "platform/FatalError.hpp"

namespace GLSLib {

namespace {
// What a solution costs: its objective value plus its soft cost.
std::int64_t Total(const GASolution& s) {
    return static_cast<std::int64_t>(s.GetObjective()) + s.GetSoft();
}
} // namespace

GGA_ND::GGA_ND() : m_population(m_problem), m_best(m_problem), m_solution(m_problem) {}

int GGA_ND::GetCost() {
    if (!IsSolved()) return INT_MAX;
    return SaturateToInt(static_cast<std::int64_t>(m_solution.GetSoft()) + m_solution.GetObjective());
}

int GGA_ND::GetSoftCost() {
    return IsSolved() ? m_solution.GetSoft() : INT_MAX;
}

void GGA_ND::SetParameter(int id, int value) {
    ModelValues& settings = m_problem.Values();
    switch (id) {
    case 1:
        // Breeding draws two different parents from a pool of at least 3.
        if (value < 3 || value > kGaReservedIndividuals)
            throw Platform::ParameterError("Invalid Parameter\n");
        settings.gaPopulationSize = value;
        break;
    case 3:
        // A percentage of the variables: more than all of them cannot be mutated.
        if (value < 0 || value > 100) throw Platform::ParameterError("Invalid Parameter\n");
        settings.gaMutationRate = static_cast<float>(static_cast<double>(static_cast<float>(value)) / 100.0);
        break;
    case 4: {
        // A percentage of the population in force now, so the population must be set first.
        const float product = static_cast<float>(settings.gaPopulationSize) * static_cast<float>(value);
        const int pool = TruncateToInt(static_cast<double>(product) / 100.0);
        if (pool < 3 || pool > settings.gaPopulationSize)
            throw Platform::ParameterError("Invalid Parameter\n");
        settings.gaPoolSize = pool;
        break;
    }
    case 5:
        if (value < 0) throw Platform::ParameterError("Invalid Parameter\n");
        settings.gaMaxGenerations = value;
        break;
    case 6:
        if (value < 0) throw Platform::ParameterError("Invalid Parameter\n");
        settings.gaStallLimit = value;
        break;
    case 7:
        // Feature costs and lambda weigh penalties: a negative one would reward them.
        if (value < 0) throw Platform::ParameterError("Invalid Parameter\n");
        settings.gaFeatureCost = value;
        break;
    case 8:
        if (value < 0) throw Platform::ParameterError("Invalid Parameter\n");
        settings.gaLambda = value;
        break;
    case 9:
        settings.objectiveWeight = value;
        break;
    case 2:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        break;
    default:
        throw Platform::ParameterError("Invalid Parameter\n");
    }
}

bool GGA_ND::Solve() {
    const StopReset stopReset(m_stopRequested);
    const ModelScope scope(m_problem);
    return Run();
}

bool GGA_ND::Finish() {
    m_solution.Store();
    m_stats.IncSolutions();
    if (!Ranked()) {
        // A later run of a problem without objective or soft constraints must find another
        // solution; one that ranks its solutions reports only better ones.
        NoGood* forbidden = NoGood::ForbidCurrent(m_problem.GetVariables());
        forbidden->Post();
        m_problem.AddConstraint(forbidden);
    }
    return true;
}

bool GGA_ND::Ranked() const {
    // Soft constraints are a target too: their broken weights are what a solution costs.
    return m_problem.HasObjective() || m_problem.HasSoftConstraints();
}

void GGA_ND::KeepReported(bool ranked) {
    // A fresh population that lost the best solution reported would have to find its way
    // back to it before it could better it, and a later call or run seldom did: each began
    // again from nothing. It joins the random ones instead, as the best survives breeding.
    // Without a ranking the solutions reported are forbidden, so there is nothing to keep.
    if (ranked && m_reported) m_population.Individual(0).SetValues(m_solution.GetValues());
}

bool GGA_ND::Run() {
    const bool ranked = Ranked();
    // Only soft constraints, and one reported that breaks none: nothing can be better.
    if (ranked && !m_problem.HasObjective() && m_reported && Total(m_solution) <= 0) return false;
    m_stats.SetBestCost(INT_MAX);
    m_stats.SetBestViolations(INT_MAX);
    bool found = false;
    int stall = 0;
    int runViolations = INT_MAX;
    std::int64_t runCost = INT64_MAX;
    int runViolationSum = INT_MAX;
    m_stats.StartTimer();
    if (!m_population.Start(m_stopRequested) || m_stopRequested.load()) return false;
    KeepReported(ranked);
    const int stallLimit = m_problem.Values().gaStallLimit;
    for (;;) {
        // A generation of a large problem takes long: the stop request is also looked at
        // between individuals, and a generation cut short is not used.
        if (!m_population.EvaluateAll(m_stopRequested)) return found ? Finish() : false;
        m_population.Sort();
        m_best.Assign(m_population.GenerationBest());
        m_stats.SetBestViolations(static_cast<std::uint32_t>(m_best.GetHard()));

        // Progress in the order the population is ranked by: while no individual is feasible,
        // a smaller violation sum is progress too. Judged by the count of broken constraints
        // alone, a population still closing in on a solution was taken to have stalled, and
        // its best's values were penalised every few generations, turning the breeding away
        // from them.
        const bool improved =
            m_best.GetHard() < runViolations ||
            (m_best.GetHard() == runViolations && m_best.GetHard() > 0 && m_best.GetViolationSum() < runViolationSum) ||
            (m_best.GetHard() == 0 && runViolations == 0 && Total(m_best) < runCost);
        if (!improved) {
            ++stall;
        } else {
            runViolations = m_best.GetHard();
            runViolationSum = m_best.GetViolationSum();
            stall = 0;
            if (m_best.GetHard() == 0) runCost = Total(m_best);
        }
        // A generation's best may later be outranked by an infeasible individual of smaller
        // fitness, so the best feasible one is kept apart and returned. It need not be the
        // generation's best: a target worth more than the violations ranks infeasible
        // individuals first, and the solutions among them would be lost. Ranked, it must beat
        // every one reported before, in earlier runs too, by objective plus soft cost, so that
        // no assignment is reported twice.
        const GASolution* feasible = m_population.BestFeasible();
        if (feasible != nullptr && (!ranked || !m_reported || Total(*feasible) < Total(m_solution))) {
            m_solution.Assign(*feasible);
            m_bestCost = m_solution.GetObjective();
            m_reported = true;
            found = true;
            m_stats.SetBestCost(m_bestCost);
            if (m_onNewBest) {
                // Each individual is written into the variables before it is evaluated, so
                // this one may be too.
                m_solution.Store();
                m_onNewBest(SaturateToInt(Total(m_solution)));
            }
            if (!ranked) return Finish();
            // Only soft constraints, none broken: the run can find nothing better.
            if (!m_problem.HasObjective() && Total(m_solution) <= 0) return Finish();
        }
        if (stall > stallLimit) {
            m_population.PenaltyStep(m_best);
            if (!m_population.EvaluateAll(m_stopRequested)) return found ? Finish() : false;
            stall = 0;
            runViolations = m_best.GetHard();
            runCost = Total(m_best);
            runViolationSum = m_best.GetViolationSum();
        }
        m_stats.SetBestViolations(static_cast<std::uint32_t>(m_best.GetHard()));
        m_stats.SetGeneration(m_population.GetGeneration());
        CountStep();

        if (m_population.NextGeneration(m_stopRequested)) {
            if (found) return Finish();
            m_stats.RecordRun(static_cast<std::uint32_t>(runViolations), SaturateToInt(runCost));
            m_stats.IncRestarts();
            KeepReported(ranked);
            // The new run is measured against itself: against the old run's best, each of its
            // first generations counted as a stall and penalties rose from its start.
            stall = 0;
            runViolations = INT_MAX;
            runCost = INT64_MAX;
            runViolationSum = INT_MAX;
        } else {
            m_population.SelectPool();
            m_population.Breed(m_stopRequested);
        }
        if (m_stopRequested.load()) {
            return found ? Finish() : false;
        }
    }
}

} // namespace GLSLib
