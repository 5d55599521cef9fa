#pragma once
// One solve on its own thread: a single solver bridge, or a sequence of engines (Expert mode)
// where an engine that finds no further solution hands over to the next, and whose run ends as
// soon as one engine proves the answer (every solution, the optimum, or none). The thread
// records each solution into the solution store under the document's solve lock, tells an
// optional listener, and posts its events to the run's mailbox; it touches nothing else of the
// document. Whichever engine finds a solution, the run lists it once, and when the problem is
// optimised only when it is better than every one listed before (TavLanguage::SolutionGate,
// which its engines report to as well): a solution it does not list is neither stored, told
// nor counted.
// A run may also read its problem and build its solvers itself first, from copies it was given
// (the windows' solves), so that the user-interface thread never waits for them.

#include "language/raw/RawCSP.hpp"
#include "language/raw/RawSolver.hpp"
#include "language/raw/SolutionGate.hpp"
#include "workbench/RunMailbox.hpp"
#include "workbench/model/CSolutionArray.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace TavWorkbench {

// What a run that reads its own problem built on its thread: the raw problem and the solvers
// on it (the raw problem outlives them), and the order in which they search.
struct PreparedRun {
    std::unique_ptr<TavLanguage::RawCSP> raw;
    std::vector<std::unique_ptr<TavLanguage::RawSolver>> solvers;
    std::vector<TavLanguage::RawSolver*> order;
    // The order is an Expert sequence (else one solver searches).
    bool sequence = false;
    // The name of each solver of `order`, for the notes of a sequence (may be empty).
    std::vector<std::string> names;
    // The engine kind of a single engine; -1 for linear programming, which leaves it as it was.
    int engineKind = -1;
};

// Why a run's problem could not be read or its solvers built.
struct PreparationFailed {
    // What the user is shown.
    std::string message;
    // The parser's own message when the text did not parse (empty otherwise).
    std::string parseError;
};

// Hears, on the run thread, each solution a solver reports before its search returns (a new
// best of an optimising local search): SolverRun::ShowFound of the run.
using SolutionShown = std::function<void(const TavLanguage::RawSolution& solution)>;

// Reads the problem and builds its solvers into `into` on the run thread, watching `stop` (the
// run's stop request); the solvers report what they find during a search to `shown`. Throws
// Platform::Cancelled once `stop` is set, PreparationFailed when the problem cannot be solved;
// what it built by then stays in `into` (the document frees it off its own thread).
using Preparation =
    std::function<void(PreparedRun& into, const std::atomic<bool>& stop, const SolutionShown& shown)>;

// Called on the run thread with each recorded solution and its number, while the solution
// store is locked.
using SolutionListener = std::function<void(const TavLanguage::RawSolution& solution, int number)>;

class SolverRun {
public:
    // One engine.
    SolverRun(std::shared_ptr<RunMailbox> mailbox, std::mutex& solveLock, TavLanguage::RawSolver* solver,
              int requested, CSolutionArray* solutions, SolutionListener listener);
    // A sequence of engines in run order (not owned).
    SolverRun(std::shared_ptr<RunMailbox> mailbox, std::mutex& solveLock,
              std::vector<TavLanguage::RawSolver*> engines, int requested, CSolutionArray* solutions,
              SolutionListener listener);
    // One engine or a sequence, read and built on the run thread by `prepare` first; posts the
    // built event before its searches, or, when nothing could be built, only finished(0).
    SolverRun(std::shared_ptr<RunMailbox> mailbox, std::mutex& solveLock, Preparation prepare, int requested,
              CSolutionArray* solutions, SolutionListener listener);
    // Joins the thread if it still runs (ask it to stop first).
    ~SolverRun();
    SolverRun(const SolverRun&) = delete;
    SolverRun& operator=(const SolverRun&) = delete;

    // How a solution's variable names are shown (the solver's are lower-cased); set before
    // Start, called on the run thread. Empty: as the solver gives them.
    void SetShownNames(std::function<std::string(const std::string&)> shown) {
        m_shownName = std::move(shown);
    }
    // Starts the thread on the loop of the run's kind, one step below normal priority.
    void Start();
    // Sets the stop flag; the loop ends before its next search.
    void RequestStop() { m_stop.store(true); }
    // Asks every engine the run has (once built) to stop its search.
    void StopEngines();
    bool IsStopRequested() const { return m_stop.load(); }
    // Marks that the current engine's time slice is over.
    void MarkEngineTimeout() { m_engineTimeout.store(true); }
    bool IsEngineTimeoutMarked() const { return m_engineTimeout.load(); }
    // True once the loop has ended.
    bool HasEnded();
    // Waits up to `timeout` for the loop to end; true when it has ended.
    bool WaitEnded(std::chrono::milliseconds timeout);
    // Waits for the thread to end (callable more than once).
    void Join();

    // The engines of a sequence (the one solver of a single run).
    const std::vector<TavLanguage::RawSolver*>& GetEngines() const { return m_engines; }
    // The solver searching now (or last).
    TavLanguage::RawSolver* GetCurrentSolver() const { return m_current.load(); }
    // Held by the run thread while a search runs: a reader of the solver's statistics takes it
    // with try_lock so that it never reads a search in progress.
    std::mutex& SearchLock() { return m_searchLock; }
    // What the search threw, empty when nothing; read after the thread ended.
    const std::string& GetError() const { return m_error; }
    // The names of the engines of a sequence, in their order, for its notes.
    void SetEngineNames(std::vector<std::string> names) { m_engineNames = std::move(names); }
    // Notes on engines of a sequence whose search failed and that were left out while the
    // others ran on; read after the thread ended.
    const std::vector<std::string>& GetNotes() const { return m_notes; }
    // What a run that reads its own problem built: read once its built event has arrived (the
    // thread no longer touches it then) or after the thread ended.
    PreparedRun TakePrepared() { return std::move(m_prepared); }
    // Why nothing was built (no message when the stop request ended the building); read after
    // the thread ended.
    const std::optional<PreparationFailed>& GetPreparationFailure() const { return m_failure; }

    // The loops; each returns 0.
    static int SolveSingleThreadProc(SolverRun* run);
    static int SolveSequenceThreadProc(SolverRun* run);
    // Records solution number `k` of `solver` (its last found) into the solution store, when
    // the run lists it (see above), in place of a solution shown there meanwhile (ShowFound);
    // true when it did.
    bool RecordSolution(int k, TavLanguage::RawSolver& solver);
    // On the run thread, while a search runs: `solution`, found by an optimising search and not
    // yet returned, is shown in the store after the solutions recorded, in place of one shown
    // there before, and the count shown is posted, unless the run would not list it. The
    // solution the search returns replaces it. A search of a problem that is not optimised
    // returns what it finds at once: nothing is shown for it.
    void ShowFound(const TavLanguage::RawSolution& solution);
    // On the run thread, while a search runs: lists `solution`, reported by the search before it
    // returns, at once when the run lists it, and tells the listener; recorded into the store
    // when the search returns it, without telling the listener again.
    void ListFound(const TavLanguage::RawSolution& solution);

private:
    bool Search(TavLanguage::RawSolver& solver);
    // Writes `solution` as solution number `k` into the store (lock held), in place of the one
    // shown there.
    void WriteSolution(int k, const TavLanguage::RawSolution& solution);
    // A search that ended without returning what it showed: the store keeps what was recorded.
    void DropShown();
    // The same, with the solve lock held.
    void TruncateShown();
    // Runs the preparation; false when nothing was built.
    bool Prepare();
    // Makes the run's gate for `problem` (may be null) and has its engines report to it.
    void List(const TavLanguage::RawCSP* problem);
    // True when the run lists `solution` (it is then counted as listed).
    bool Lists(const TavLanguage::RawSolution& solution);
    void Ended();

    std::shared_ptr<RunMailbox> m_mailbox;
    std::mutex& m_solveLock;
    std::atomic<TavLanguage::RawSolver*> m_current;
    int m_requested;
    CSolutionArray* m_solutions;
    // Set by the run thread after its preparation, under m_enginesMutex.
    std::vector<TavLanguage::RawSolver*> m_engines;
    std::mutex m_enginesMutex;
    bool m_sequence;
    Preparation m_prepare;
    PreparedRun m_prepared;
    std::optional<PreparationFailed> m_failure;
    SolutionListener m_listener;
    std::function<std::string(const std::string&)> m_shownName;
    // Run thread only: solutions recorded so far, and whether the store shows one more that a
    // search is still improving (written under the solve lock).
    int m_recorded = 0;
    bool m_showing = false;
    // The key of the solution the current search listed last through ListFound, if any.
    std::optional<std::string> m_listedWhileSearching;
    // What the run has listed: made from the problem when the run starts (that of its engines,
    // or the one its preparation read), before any solution is shown or recorded. Engines
    // without a problem have their solutions all listed.
    std::shared_ptr<TavLanguage::SolutionGate> m_gate = std::make_shared<TavLanguage::SolutionGate>(nullptr);
    std::atomic<bool> m_engineTimeout{false};
    std::atomic<bool> m_stop{false};
    std::mutex m_searchLock;

    std::mutex m_endMutex;
    std::condition_variable m_endSignal;
    bool m_ended = false;
    std::string m_error;
    std::vector<std::string> m_engineNames;
    std::vector<std::string> m_notes;
    std::thread m_thread;
};

} // namespace TavWorkbench
