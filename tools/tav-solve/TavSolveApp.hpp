#pragma once
// The whole tav-solve program behind its main: options, reading the problem, choosing and
// running the solver, printing solutions, the status line, statistics and exit codes.

#include "language/ParserErr.hpp"
#include "language/raw/RawCSP.hpp"
#include "platform/StopSource.hpp"
#include "tools/tav-solve/RunSummary.hpp"

#include <atomic>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace TavSolve {

// Exit codes: the run ended normally, whatever it found; the problem could not be read or the
// solver could not take it; bad options or an unavailable solver; the output could not be
// written (a full disk, a closed standard output); an interrupt (SIGINT or SIGTERM) ended the
// run (the program's exit code is then 128 + the signal's number).
inline constexpr int kExitOk = 0;
inline constexpr int kExitProblem = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitOutput = 3;
inline constexpr int kExitInterrupted = 130;

// What --stats writes for a run stopped before its solver was built.
inline constexpr const char* kNoStatistics =
    "tav-solve: no solver statistics yet: the run was stopped before its solver was built";

// Reads a problem file into an empty raw problem; returns the first error (code 0: success).
using ProblemReader =
    std::function<TavLanguage::ParserErr(const std::string& file, TavLanguage::RawCSP& problem)>;
// The same, watching the run's stop request (set at the time limit): once it is set, the reader
// may throw Platform::Cancelled, and the run ends as timed out with no solution.
using StoppableReader = std::function<TavLanguage::ParserErr(
    const std::string& file, TavLanguage::RawCSP& problem, const std::atomic<bool>& stop)>;

// Called with the exit code once a run that got to solving has written and flushed all its
// output, before what it built is freed: a program may end there and leave the freeing to the
// operating system.
using RunEnded = std::function<void(int code)>;

// Runs tav-solve with the arguments after the program name; returns the exit code. The time
// limit covers reading the problem, building the solver's model and the search. A request of
// `interrupt` (may be null; the program's signal thread) ends the run at once as the time limit
// does, with what it found so far, and the exit code kExitInterrupted. The file "-" is the reader's to read
// (standard input); messages call it "<stdin>". `ended` (may be empty) is called as said above.
// A write to `out` that fails ends the run with kExitOutput and the reason on `err` (checked
// before the status line and at the end). The run's solution lines and summary are written
// through `summary` (null: one of the run's own), which a program that must end at once asks
// for the summary of what was written.
int RunTavSolve(const std::vector<std::string>& args, const StoppableReader& reader, std::ostream& out,
                std::ostream& err, Platform::StopSource* interrupt = nullptr, const RunEnded& ended = {},
                RunSummary* summary = nullptr);
// The same with a reader that does not watch the stop request (the limit still ends building
// and search).
int RunTavSolve(const std::vector<std::string>& args, const ProblemReader& reader, std::ostream& out,
                std::ostream& err, Platform::StopSource* interrupt = nullptr);

} // namespace TavSolve
