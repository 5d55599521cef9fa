#include "tools/tav-solve/SolveRun.hpp"

#include "platform/Cancelled.hpp"
#include "platform/StopDeadline.hpp"
#include "tools/tav-solve/RunSummary.hpp"
#include "tools/tav-solve/TavSolveApp.hpp"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <optional>
#include <ostream>

using namespace TavLanguage;

namespace TavSolve {

namespace {

// The run's stop (held by the caller, as the solver may keep reading its flag), requested at the
// time limit, by the interrupt from outside the run (with the interrupt's reason) and, once the
// run is over, as Finished. Each request to stop asks the attached solver to stop, once: every
// engine keeps a stop request until its Solve ends, and the run looks at the flag before each
// Solve, so none is lost between two calls.
class RunStop {
public:
    RunStop(Platform::StopSource& stop, double timeLimitSeconds, Platform::StopSource* interrupt)
        : m_stop(stop), m_interrupt(interrupt), m_limits(stop, DeadlineAfter(timeLimitSeconds), interrupt) {}
    RunStop(const RunStop&) = delete;
    RunStop& operator=(const RunStop&) = delete;

    bool Expired() const { return m_stop.Flag().load(); }
    void Attach(RawSolver* solver) {
        m_solver = m_stop.OnStop([solver](Platform::StopReason) { solver->Stop(); });
    }
    // Ends the run's stop (the solver is not touched afterwards) and tells `result` what ended
    // the run.
    void Finish(RunResult& result) {
        m_solver.Release();
        m_stop.Request(Platform::StopReason::Finished);
        const Platform::StopReason why = m_stop.Reason();
        result.timedOut = why == Platform::StopReason::Deadline;
        // An interrupt that came as the run ended still ends it as interrupted.
        result.interrupted = why == Platform::StopReason::Signal || why == Platform::StopReason::Stop ||
                             Interrupted(m_interrupt);
    }

private:
    static std::chrono::steady_clock::time_point DeadlineAfter(double timeLimitSeconds) {
        // Capped so that the clock's count cannot overflow: a billion seconds is no limit at all.
        const double seconds = std::min(std::max(timeLimitSeconds, 0.0), 1e9);
        return std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(seconds));
    }

    Platform::StopSource& m_stop;
    Platform::StopSource* m_interrupt;
    Platform::StopDeadline m_limits;
    Platform::StopSource::Subscription m_solver;
};

// Numbers the solutions the run lists and hands each on once: those the bridge reports during a
// Solve as it reports them, the others when Solve has returned. The run's gate, made here when
// the search starts, judges which it lists (TavLanguage::SolutionGate) and counts them.
class Announcer {
public:
    // `solver` reports to the run's gate from here on, before its first Solve. At most
    // `wanted` solutions are listed (-1: no bound).
    Announcer(const SolutionSink& sink, RawSolver& solver, int wanted)
        : m_sink(sink), m_gate(std::make_shared<SolutionGate>(solver.GetProblem(), wanted)) {
        solver.ListThrough(m_gate);
    }
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;
    // A solution the bridge appended, in the order it appended them.
    void Announce(const RawSolution& solution) {
        ++m_handled;
        if (m_gate->Offer(solution) == SolutionGate::Verdict::Listed) m_sink(solution, m_gate->Count());
    }
    // Hands on what the solver appended since `base` and nobody reported. Of the better
    // solutions an optimising search appended during one Solve, the last is the best.
    void CatchUp(const RawSolver& solver, int base) {
        const RawSolutions& solutions = solver.GetSolutions();
        if (m_gate->IsOptimising() && base + m_handled < solutions.GetCount())
            m_handled = solutions.GetCount() - base - 1;
        while (base + m_handled < solutions.GetCount())
            Announce(solutions.GetSolution(base + m_handled));
    }
    int Count() const { return m_gate->Count(); }

private:
    const SolutionSink& m_sink;
    std::shared_ptr<SolutionGate> m_gate;
    int m_handled = 0;
};

RunResult Loop(RawSolver& solver, int wanted, const RunStop& stop, Announcer& announcer, int base) {
    RunResult result;
    while (!stop.Expired() && (wanted < 0 || announcer.Count() < wanted)) {
        const bool found = solver.Solve();
        result.end = solver.GetEnd();
        announcer.CatchUp(solver, base);
        if (!found) break;
    }
    result.found = announcer.Count();
    return result;
}

} // namespace

RunResult RunSolver(RawSolver& solver, int wanted, double timeLimitSeconds, const SolutionSink& onSolution,
                    Platform::StopSource* interrupt) {
    Platform::StopSource source;
    RunStop stop(source, timeLimitSeconds, interrupt);
    stop.Attach(&solver);
    Announcer announcer(onSolution, solver, wanted);
    RunResult result = Loop(solver, wanted, stop, announcer, solver.GetSolutions().GetCount());
    stop.Finish(result);
    return result;
}

BuiltRun BuildAndRun(const SolverBuilder& build, int wanted, double timeLimitSeconds,
                     const SolutionSink& onSolution, Platform::StopSource* interrupt) {
    BuiltRun run;
    run.stop = std::make_unique<Platform::StopSource>();
    RunStop stop(*run.stop, timeLimitSeconds, interrupt);
    // Made with the run's gate once the solver stands, before its first Solve: no solution is
    // reported before.
    std::optional<Announcer> announcer;
    TavBridges::BridgeContext context;
    context.stop = &run.stop->Flag();
    // Asked for every solution, a search that reports its new bests as it finds them has each
    // one shown at once; asked for a number, it lists what each search returns, so that a
    // search that goes on improving until the time limit ends with its best, and never more
    // are shown than asked for.
    if (wanted < 0)
        context.onSolution = [&announcer](const RawSolution& solution) { announcer->Announce(solution); };
    try {
        run.solver = build(std::move(context), *run.stop);
    } catch (const Platform::Cancelled&) {
        stop.Finish(run.result);
        return run;
    }
    stop.Attach(run.solver.get());
    announcer.emplace(onSolution, *run.solver, wanted);
    run.result = Loop(*run.solver, wanted, stop, *announcer, 0);
    stop.Finish(run.result);
    return run;
}

bool IsOptimising(const RawCSP& problem) {
    return SolutionGate::IsOptimised(problem);
}

RunStatus StatusOf(SolveEnd end, int found, bool optimising, bool cutShort) {
    // A run cut short proves nothing more, but the solutions it printed are solutions.
    const RunStatus early = found > 0 ? RunStatus::Satisfied : RunStatus::Unknown;
    if (cutShort) return early;
    switch (end) {
    case SolveEnd::Optimum:
        return RunStatus::Optimal;
    case SolveEnd::Exhausted:
        if (found == 0) return RunStatus::Unsatisfiable;
        return optimising ? RunStatus::Optimal : RunStatus::All;
    case SolveEnd::Unbounded:
        return RunStatus::Unbounded;
    case SolveEnd::Solution:
    case SolveEnd::GaveUp:
    case SolveEnd::None:
    case SolveEnd::Stopped:
    case SolveEnd::Thrashing:
        break;
    }
    return early;
}

std::string StatusLine(RunStatus status) {
    switch (status) {
    case RunStatus::Optimal:
        return "status: optimal";
    case RunStatus::All:
        return "status: all";
    case RunStatus::Satisfied:
        return "status: satisfied";
    case RunStatus::Unsatisfiable:
        return "status: unsatisfiable";
    case RunStatus::Unbounded:
        return "status: unbounded";
    case RunStatus::Unknown:
        break;
    }
    return "status: unknown";
}

std::chrono::steady_clock::time_point DeadlineOf(std::chrono::steady_clock::time_point start,
                                                 double seconds) {
    const double milliseconds = std::min(std::ceil(seconds * 1000.0), static_cast<double>(INT_MAX));
    return start + std::chrono::milliseconds(
                       static_cast<std::chrono::milliseconds::rep>(std::max(milliseconds, 0.0)));
}

bool Interrupted(const Platform::StopSource* interrupt) {
    if (interrupt == nullptr) return false;
    const Platform::StopReason why = interrupt->Reason();
    return why == Platform::StopReason::Signal || why == Platform::StopReason::Stop;
}

int EndedBeforeSearch(RunSummary& summary, std::ostream& out, std::ostream& err,
                      const Platform::StopSource* interrupt, const std::function<void(int)>& ended) {
    const bool interrupted = Interrupted(interrupt);
    summary.WriteCutShort(out);
    if (!interrupted) err << "Timed out - increase search time if desired\n" << std::flush;
    const int code = interrupted ? kExitInterrupted : kExitOk;
    if (ended) ended(code);
    return code;
}

} // namespace TavSolve
