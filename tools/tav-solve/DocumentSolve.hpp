#pragma once
// tav-solve on a workbench document (FILE.tav): the document reads "Params.ini" and
// "expert.dat" from the working directory when they are there, as the workbench does, and the
// file is opened and solved through the document's own road with the parameter blocks of
// "Params.ini". Nothing is written, except "expert.dat" after an Expert solve that changed its
// statistics. The file holds only the problem: the solver setting is 0 unless --solver gives
// one (gfc 0, gls 1, ga 2, tabu 3, gls2 4, expert 10); --param is refused. --text prints the
// problem text the document writes, --describe its description text.

#include "tools/tav-solve/RunSummary.hpp"
#include "tools/tav-solve/SolveOptions.hpp"
#include "tools/tav-solve/SolveRun.hpp"

#include <functional>
#include <iosfwd>
#include <string>

namespace TavSolve {

// True for a file name ending in ".tav" (any letter case).
bool IsDocumentFile(const std::string& file);

// Runs tav-solve on a document, its solution lines and summary written through `summary`;
// returns the exit code (as RunTavSolve, `interrupt` and `ended` too: `ended` is called with the exit code
// once a solve's output is all written). With a clock of its own (`now`, a test's), the time limit is read
// there and opening the document and building its solvers are never cut short: the test decides when the
// limit runs out.
int RunDocument(const SolveOptions& options, RunSummary& summary, std::ostream& out, std::ostream& err,
                Platform::StopSource* interrupt = nullptr, const std::function<void(int)>& ended = {},
                const RunClock& now = {});

} // namespace TavSolve
