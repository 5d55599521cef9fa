#include "workbench/SolverRun.hpp"

#include "language/ParserErr.hpp"
#include "language/raw/RawValueText.hpp"
#include "platform/Cancelled.hpp"

#include <algorithm>
#include <exception>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace TavLanguage;

namespace TavWorkbench {

namespace {

// The text a solution store column shows for a value; none gives an empty text, so that the
// column still holds one text per solution.
std::string ValueText(const RPtr<RawExpr>& value) {
    return value ? RawValueText(*value) : std::string();
}

// One step below normal, as the user-interface thread should win over the search.
void LowerThisThreadsPriority() {
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    errno = 0;
    const int current = ::getpriority(PRIO_PROCESS, tid);
    if (errno == 0) (void)::setpriority(PRIO_PROCESS, tid, current + 1);
}

} // namespace

SolverRun::SolverRun(std::shared_ptr<RunMailbox> mailbox, std::mutex& solveLock, RawSolver* solver,
                     int requested, CSolutionArray* solutions, SolutionListener listener)
    : m_mailbox(std::move(mailbox)), m_solveLock(solveLock), m_current(solver), m_requested(requested),
      m_solutions(solutions), m_engines{solver}, m_sequence(false), m_listener(std::move(listener)) {
    List(solver != nullptr ? solver->GetProblem() : nullptr);
}

SolverRun::SolverRun(std::shared_ptr<RunMailbox> mailbox, std::mutex& solveLock,
                     std::vector<RawSolver*> engines, int requested, CSolutionArray* solutions,
                     SolutionListener listener)
    : m_mailbox(std::move(mailbox)), m_solveLock(solveLock),
      m_current(engines.empty() ? nullptr : engines[0]), m_requested(requested), m_solutions(solutions),
      m_engines(std::move(engines)), m_sequence(true), m_listener(std::move(listener)) {
    // The engines of a sequence solve one problem.
    List(m_engines.empty() || m_engines[0] == nullptr ? nullptr : m_engines[0]->GetProblem());
}

SolverRun::SolverRun(std::shared_ptr<RunMailbox> mailbox, std::mutex& solveLock, Preparation prepare,
                     int requested, CSolutionArray* solutions, SolutionListener listener)
    : m_mailbox(std::move(mailbox)), m_solveLock(solveLock), m_current(nullptr), m_requested(requested),
      m_solutions(solutions), m_sequence(false), m_prepare(std::move(prepare)),
      m_listener(std::move(listener)) {}

SolverRun::~SolverRun() {
    Join();
}

void SolverRun::Start() {
    m_thread = std::thread([this] {
        LowerThisThreadsPriority();
        if (m_prepare && !Prepare()) {
            m_mailbox->PostFinished(0);
            Ended();
            return;
        }
        if (m_sequence) {
            SolveSequenceThreadProc(this);
        } else {
            SolveSingleThreadProc(this);
        }
    });
}

bool SolverRun::Prepare() {
    try {
        m_prepare(m_prepared, m_stop, [this](const RawSolution& solution) { ShowFound(solution); });
    } catch (const Platform::Cancelled&) {
        return false;
    } catch (const PreparationFailed& failure) {
        m_failure = failure;
        return false;
    } catch (const ParserErr& e) {
        m_failure = PreparationFailed{e.Message(), {}};
        return false;
    } catch (const std::exception& e) {
        m_failure = PreparationFailed{e.what(), {}};
        return false;
    }
    // Stopped while the last solver was built: nothing searches.
    if (m_stop.load()) return false;
    {
        // What the preparation showed as found while it built goes: the search records afresh.
        std::lock_guard lock(m_solveLock);
        m_solutions->Clear();
    }
    {
        std::lock_guard lock(m_enginesMutex);
        m_engines = m_prepared.order;
        m_sequence = m_prepared.sequence;
        m_engineNames = m_prepared.names;
        m_current.store(m_engines.empty() ? nullptr : m_engines[0]);
    }
    List(m_prepared.raw ? m_prepared.raw.get()
                        : (m_engines.empty() || m_engines[0] == nullptr ? nullptr : m_engines[0]->GetProblem()));
    m_mailbox->PostStage(RunStage::Searching);
    m_mailbox->PostBuilt();
    return true;
}

void SolverRun::StopEngines() {
    std::lock_guard lock(m_enginesMutex);
    for (RawSolver* engine : m_engines)
        if (engine != nullptr) engine->Stop();
}

bool SolverRun::HasEnded() {
    std::lock_guard lock(m_endMutex);
    return m_ended;
}

bool SolverRun::WaitEnded(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_endMutex);
    return m_endSignal.wait_for(lock, timeout, [this] { return m_ended; });
}

void SolverRun::Join() {
    if (m_thread.joinable()) m_thread.join();
}

void SolverRun::Ended() {
    {
        std::lock_guard lock(m_endMutex);
        m_ended = true;
    }
    m_endSignal.notify_all();
}

bool SolverRun::Search(RawSolver& solver) {
    m_current.store(&solver);
    std::lock_guard busy(m_searchLock);
    m_listedWhileSearching.reset();
    return solver.Solve();
}

int SolverRun::SolveSingleThreadProc(SolverRun* run) {
    int found = 0;
    bool last = false;
    bool stoppedWithSolution = false;
    RawSolver* solver = run->m_engines.empty() ? nullptr : run->m_engines[0];
    try {
        while (solver != nullptr && run->m_requested != 0) {
            last = run->Search(*solver);
            if (!last) break;
            if (run->m_stop.load()) {
                // A search being stopped may still return a solution: it is kept.
                stoppedWithSolution = run->RecordSolution(found + 1, *solver);
                break;
            }
            last = false;
            // One the run does not list (no better than the best so far) is searched past.
            if (!run->RecordSolution(found + 1, *solver)) continue;
            ++found;
            run->m_mailbox->PostProgress(found);
            if (found == run->m_requested) break;
        }
    } catch (const ParserErr& e) {
        run->m_error = e.Message();
    } catch (const std::exception& e) {
        run->m_error = e.what();
    }
    run->DropShown();
    run->m_mailbox->PostProgress(stoppedWithSolution ? found + 1 : found);
    run->m_mailbox->PostFinished(found);
    run->Ended();
    return 0;
}

namespace {

// The search proved what there is to know: every solution, the optimum, or that there is none.
// The text of the exception being handled.
std::string FailureText() {
    try {
        throw;
    } catch (const ParserErr& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

bool Proved(const RawSolver& solver) {
    const SolveEnd end = solver.GetEnd();
    return end == SolveEnd::Optimum || end == SolveEnd::Exhausted || end == SolveEnd::Unbounded;
}

} // namespace

int SolverRun::SolveSequenceThreadProc(SolverRun* run) {
    int found = 0;
    const int engines = static_cast<int>(run->m_engines.size());
    try {
        int i = 0;
        bool exhausted = engines == 0;
        const auto nextEngine = [&] {
            run->m_engineTimeout.store(false);
            if (i + 1 < engines) {
                ++i;
            } else {
                exhausted = true;
            }
        };
        int failed = 0;
        while (!exhausted) {
            RawSolver& current = *run->m_engines[static_cast<std::size_t>(i)];
            run->m_mailbox->PostEngineStarted(i);
            bool solved = false;
            try {
                solved = run->Search(current);
            } catch (...) {
                // An engine whose search fails is left out, as one that cannot take the problem
                // is at the start, and the others run; the run fails only when all of them did.
                if (++failed == engines) throw;
                const auto at = static_cast<std::size_t>(i);
                const std::string name =
                    at < run->m_engineNames.size() ? run->m_engineNames[at] : "engine " + std::to_string(i + 1);
                run->m_notes.push_back("Expert: " + name + " failed and is left out: " + FailureText());
                run->DropShown();
                nextEngine();
                if (run->m_stop.load()) break;
                continue;
            }
            if (solved) {
                if (run->RecordSolution(found + 1, current)) {
                    ++found;
                    run->m_mailbox->PostEngineSolved(i);
                    run->m_mailbox->PostProgress(found);
                } else if (run->m_engineTimeout.load()) {
                    // It found only what the run had listed (or nothing better), and its turn
                    // is over.
                    nextEngine();
                }
            } else {
                nextEngine();
            }
            // What one engine proved holds for the problem: the others cannot add to it.
            if (Proved(current)) break;
            if (found == run->m_requested || run->m_stop.load()) break;
        }
    } catch (const ParserErr& e) {
        run->m_error = e.Message();
    } catch (const std::exception& e) {
        run->m_error = e.what();
    }
    run->DropShown();
    run->m_mailbox->PostProgress(found);
    run->m_mailbox->PostFinished(found);
    run->Ended();
    return 0;
}

bool SolverRun::RecordSolution(int k, RawSolver& solver) {
    std::lock_guard lock(m_solveLock);
    const RawSolutions& solutions = solver.GetSolutions();
    if (solutions.IsEmpty()) return false;
    const RawSolution& solution = solutions.Last();
    // Listed while its search went on: recorded now, told then.
    const bool told = m_listedWhileSearching && *m_listedWhileSearching == SolutionGate::Key(solution);
    m_listedWhileSearching.reset();
    if (!told && !Lists(solution)) {
        // What was shown while the search went on is not listed either.
        TruncateShown();
        return false;
    }
    WriteSolution(k, solution);
    m_recorded = std::max(m_recorded, k);
    m_solutions->NoteSolution();
    if (!told && m_listener) m_listener(solution, k);
    return true;
}

void SolverRun::ShowFound(const RawSolution& solution) {
    // Only an optimising search goes on past a solution it found; any other returns it at once,
    // and it is recorded then. One the run would not list (no better than its best) is not shown.
    if (solution.GetSize() == 0 || !m_gate->IsOptimising()) return;
    const int number = m_recorded + 1;
    {
        std::lock_guard lock(m_solveLock);
        if (!m_gate->WouldList(solution)) return;
        WriteSolution(number, solution);
        m_showing = true;
    }
    m_mailbox->PostShown(number);
}

void SolverRun::ListFound(const RawSolution& solution) {
    std::lock_guard lock(m_solveLock);
    if (!Lists(solution)) return;
    m_listedWhileSearching = SolutionGate::Key(solution);
    if (m_listener) m_listener(solution, m_gate->Count());
}

void SolverRun::List(const RawCSP* problem) {
    m_gate = std::make_shared<SolutionGate>(problem, m_requested);
    for (RawSolver* engine : m_engines)
        if (engine != nullptr) engine->ListThrough(m_gate);
}

bool SolverRun::Lists(const RawSolution& solution) {
    return m_gate->Offer(solution) == SolutionGate::Verdict::Listed;
}

void SolverRun::DropShown() {
    std::lock_guard lock(m_solveLock);
    TruncateShown();
}

void SolverRun::TruncateShown() {
    if (!m_showing) return;
    for (const auto& column : *m_solutions)
        column->Truncate(m_recorded);
    m_showing = false;
}

void SolverRun::WriteSolution(int k, const RawSolution& solution) {
    // A solution shown while its search went on gives way to the one recorded after it.
    if (m_showing) {
        for (const auto& column : *m_solutions)
            column->Truncate(k - 1);
        m_showing = false;
    }
    int column = 0;
    for (const RawLabel& label : solution.GetLabels())
        m_solutions->GetVarSolution(column++, m_shownName ? m_shownName(label.GetName()) : label.GetName())
            ->AddValue(ValueText(label.GetValue()));
    if (solution.GetCost().GetName() == "cost")
        m_solutions->GetVarSolution(column++, "Cost")->AddValue(ValueText(solution.GetCost().GetValue()));
    if (solution.GetSoftCost().GetName() == "soft cost")
        m_solutions->GetVarSolution(column++, "Soft Cost")
            ->AddValue(ValueText(solution.GetSoftCost().GetValue()));
}

} // namespace TavWorkbench
