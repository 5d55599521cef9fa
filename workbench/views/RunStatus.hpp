#pragma once
// The words the windows use about a solve: the status bar's line while it runs and once it has
// ended, and the note the results view shows above solutions that may not be all there are.

#include "workbench/RunReport.hpp"

#include <chrono>
#include <optional>
#include <string>

namespace TavWorkbench {

// "Solving with complete search: 3 solutions so far, 1.2 s"; with a best cost known (an
// optimisation problem) "Solving with tabu search: best cost 39 so far, 1.2 s", and with the
// time limit's rest ", 298 s left".
std::string RunningStatusText(const std::string& solver, int found,
                              std::chrono::steady_clock::duration elapsed, const std::string& bestCost = {},
                              std::optional<std::chrono::steady_clock::duration> timeLeft = std::nullopt);
// The same for the run of `report` in its stage, `stageElapsed` into it: "Solving with guided
// local search: reading the problem, 12.3 s", "...: building the solver's model, 40.1 s (read in
// 12.3 s)", "...: setting up the search, 50.2 s, 250 s left (read in 12.3 s, built in 40.1 s)",
// and once it searches, after stages that took a second or more, "...: searching, no solution
// yet, 3.2 s, 247 s left (read in 12.3 s, built in 40.1 s, set up in 50.2 s)".
std::string RunningStatusText(const RunReport& report, int found,
                              std::chrono::steady_clock::duration stageElapsed);
// The end of `report`'s run with its reason; a run stopped by the thrashing check names the
// remedy, and a run that never searched says why in one line ("Parser Failed: ..."). Empty
// while the run goes on.
std::string EndedStatusText(const RunReport& report);
// What the results view says above the run's solutions: empty unless the thrashing check
// ended the search, and then that there may be more and how to list them all.
std::string ResultsNoteText(const RunReport& report);

} // namespace TavWorkbench
