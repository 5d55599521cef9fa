#pragma once
// What the user is told about the last solve: which solver ran, how many solutions it left in
// the results, how long it took and why it ended. The document keeps one, from StartSolve until
// the next; the windows read it while the run goes on and once it has ended.

#include <chrono>
#include <optional>
#include <string>

namespace TavWorkbench {

// What a run is doing: a run that reads its problem and builds its solvers itself goes through
// all three, in order; one built before it started only searches.
enum class RunStage {
    ReadingProblem,
    BuildingModel,
    // A local search builds its search tables (on its first run, and again when its settings
    // change), which on a large problem takes longer than reading and building.
    SettingUpSearch,
    Searching,
};

// Why a run ended.
enum class RunEnd {
    // It has not ended yet.
    Running,
    // It found the solutions asked for, or the search had no more.
    Complete,
    // The complete search's thrashing check ended it: the search space was not exhausted.
    Thrashing,
    // The user stopped it (Tools/Stop).
    Stopped,
    // The search time limit ran out and the user chose to stop.
    TimedOut,
    // It ended by itself without a solution and without a proof that there is none: its
    // incomplete searches (local search, an Expert sequence) found nothing in their time.
    GaveUp,
};

struct RunReport {
    // The solver in plain words ("complete search", "tabu search", ...); empty before any run.
    std::string solver;
    // Solutions in the results once the run has ended.
    int found = 0;
    RunEnd end = RunEnd::Running;
    // From the start to the end of the run (set when it ends).
    std::chrono::steady_clock::duration elapsed{};
    // The best cost found so far while the run goes on (an optimisation problem), as the
    // results show it; empty until one is known.
    std::string bestCost{};
    // The stage the run is in, since when, and how long the stages before it took (none for a
    // stage the run did not go through).
    RunStage stage = RunStage::Searching;
    std::chrono::steady_clock::time_point stageStart{};
    std::optional<std::chrono::steady_clock::duration> readTime{};
    std::optional<std::chrono::steady_clock::duration> buildTime{};
    std::optional<std::chrono::steady_clock::duration> setUpTime{};
    // Since when an engine sets its tables up again after the run began to search (the next
    // engine of an Expert run): that time counts as set-up time, while the search's clock runs
    // on, so that the run shows one clock.
    bool searched = false;
    std::optional<std::chrono::steady_clock::time_point> settingUpAgainSince{};
    // What is left of the search time limit, as the solve last told it; none when unknown.
    std::optional<std::chrono::steady_clock::duration> timeLeft{};
    // Why the run never searched (the problem did not parse, no solver took it), as the box
    // told the user; empty otherwise.
    std::string failure{};
};

// The run of `report` enters `stage` at `at`: the stage before it ends there and its time is
// kept. Once the run searches, its clock runs on: a later set-up (the next engine of an Expert
// run, an engine whose settings changed) adds to the set-up time and changes nothing else.
void NoteStage(RunReport& report, RunStage stage, std::chrono::steady_clock::time_point at);

} // namespace TavWorkbench
