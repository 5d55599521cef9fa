#include "tools/tav-solve/TavSolveApp.hpp"

#include "bridges/GenExtDesc.hpp"
#include "bridges/RawGFCSolver.hpp"
#include "bridges/RawLPSolver.hpp"
#include "platform/Cancelled.hpp"
#include "platform/FatalError.hpp"
#include "platform/LargePages.hpp"
#include "platform/OutputCheck.hpp"
#include "platform/StopDeadline.hpp"
#include "platform/Version.hpp"
#include "tools/tav-solve/DocumentSolve.hpp"
#include "tools/tav-solve/SolveOptions.hpp"
#include "tools/tav-solve/SolveRun.hpp"
#include "tools/tav-solve/SolverFactory.hpp"
#include "tools/tav-solve/TestPause.hpp"

#include <chrono>
#include <exception>
#include <memory>
#include <ostream>

using namespace TavLanguage;
using namespace TavBridges;

namespace TavSolve {

namespace {

// The parser's message without the trailing line break, so each error is one line.
std::string OneLine(const std::string& text) {
    std::string line = text;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

} // namespace

namespace {

// The problem's name in messages: "-" is standard input.
std::string ShownName(const std::string& file) {
    return file == "-" ? "<stdin>" : file;
}

// How far a run got; an error is worded by the stage it ended.
enum class Stage { Options, Reading, Describing, Building, Solving };

// The one place where a run's error becomes a message and an exit code.
int ReportError(const Platform::Error& error, Stage stage, const SolveOptions& options, SolverChoice solver,
                std::ostream& err) {
    const std::string text = OneLine(error.Text());
    // A refusal that concerns one declaration or constraint is written at its line, as the
    // problem's other errors are.
    const std::string name = (error.GetSourceLine() > 0 ? ShownName(options.file) + ":" +
                                                              std::to_string(error.GetSourceLine()) + ": "
                                                        : std::string("tav-solve: ")) +
                             "solver '" + SolverName(solver) + "'";
    switch (stage) {
    case Stage::Options:
        err << "tav-solve: " << text << "\n" << UsageLine() << "\n";
        return kExitUsage;
    case Stage::Reading:
    case Stage::Describing:
        // A problem's error at its place in the file, as compilers write them.
        if (const auto* parse = dynamic_cast<const ParserErr*>(&error); parse != nullptr)
            err << parse->PositionedMessage(ShownName(options.file)) << "\n";
        else if (error.GetSourceLine() > 0)
            err << ShownName(options.file) << ":" << error.GetSourceLine() << ": " << text << "\n";
        else
            err << ShownName(options.file) << ": " << text << "\n";
        return kExitProblem;
    case Stage::Building:
        if (error.GetCode() == Platform::ErrorCode::kUsage) {
            err << "tav-solve: " << text << "\n";
            return kExitUsage;
        }
        if (error.GetCode() == Platform::ErrorCode::kParameter) {
            err << name << " rejects its parameters: " << text << "\n";
            return kExitUsage;
        }
        err << name << " cannot take this problem: " << text << "\n";
        return kExitProblem;
    case Stage::Solving:
        break;
    }
    err << name << " failed: " << text << "\n";
    return kExitProblem;
}

// Standard output as the run writes it, with every write checked.
class RunOutput {
public:
    RunOutput(std::ostream& out, std::ostream& err) : m_checked(out), m_err(err) {}
    std::ostream& Stream() { return m_checked.Stream(); }
    // `code` once everything written so far went out; otherwise kExitOutput, and the reason is
    // told (once).
    int Checked(int code) {
        if (m_checked.Flush()) return code;
        if (!m_told)
            m_err << "tav-solve: cannot write to standard output: " << m_checked.Reason() << "\n"
                  << std::flush;
        m_told = true;
        return kExitOutput;
    }

private:
    Platform::CheckedOutput m_checked;
    std::ostream& m_err;
    bool m_told = false;
};

int Run(const std::vector<std::string>& args, const StoppableReader& reader, RunOutput& output,
        std::ostream& err, Platform::StopSource* interrupt, const RunEnded& ended, RunSummary& summary);

} // namespace

int RunTavSolve(const std::vector<std::string>& args, const ProblemReader& reader, std::ostream& out,
                std::ostream& err, Platform::StopSource* interrupt) {
    const StoppableReader stoppable = [&reader](const std::string& file, RawCSP& problem,
                                                const std::atomic<bool>&) { return reader(file, problem); };
    return RunTavSolve(args, stoppable, out, err, interrupt);
}

int RunTavSolve(const std::vector<std::string>& args, const StoppableReader& reader, std::ostream& out,
                std::ostream& err, Platform::StopSource* interrupt, const RunEnded& ended,
                RunSummary* summary) {
    RunOutput output(out, err);
    RunSummary own;
    // A program that ends in `ended` learns of a lost output first.
    const RunEnded checkedEnd =
        ended ? RunEnded([&output, &ended](int code) { ended(output.Checked(code)); }) : RunEnded();
    return output.Checked(
        Run(args, reader, output, err, interrupt, checkedEnd, summary != nullptr ? *summary : own));
}

namespace {

int Run(const std::vector<std::string>& args, const StoppableReader& reader, RunOutput& output,
        std::ostream& err, Platform::StopSource* interrupt, const RunEnded& ended, RunSummary& summary) {
    std::ostream& out = output.Stream();
    const auto start = std::chrono::steady_clock::now();
    Stage stage = Stage::Options;
    SolveOptions options;
    SolverChoice solver = SolverChoice::Auto;
    try {
        options = ParseOptions(args);
        if (options.help) {
            out << UsageLine() << "\n\n" << HelpText();
            return kExitOk;
        }
        if (options.version) {
            out << "tav-solve " << Platform::kVersion << "\n";
            return kExitOk;
        }
        if (IsDocumentFile(options.file)) return RunDocument(options, summary, out, err, interrupt, ended);
        if (options.text || options.solver == SolverChoice::Expert)
            throw UsageError("--text and --solver expert are for documents (FILE.tav)");

        // Outlives the solver, which refers to it.
        RawCSP problem;
        const auto read = [&](const std::atomic<bool>& stop) {
            stage = Stage::Reading;
            const ParserErr parsed = reader(options.file, problem, stop);
            if (!parsed.IsOk()) throw parsed;
        };
        if (options.describe) {
            // The time limit and an interrupt end reading, describing and writing, as they end
            // a solve.
            Platform::StopSource stop;
            try {
                const Platform::StopDeadline limits(stop, DeadlineOf(start, options.timeLimitSeconds),
                                                    interrupt);
                read(stop.Flag());
                stage = Stage::Describing;
                GenExtDesc::Deliver(GenExtDesc::Describe(problem, &stop.Flag()), out, &stop.Flag());
            } catch (const Platform::Cancelled&) {
                return EndedBeforeSearch(summary, out, err, interrupt, ended);
            }
            return kExitOk;
        }

        // The time limit runs from here: reading the problem and building the solver's model
        // count too.
        const SolverBuilder build = [&](BridgeContext context, const Platform::StopSource& stop) {
            TestPause("reading", stop, err);
            read(stop.Flag());
            stage = Stage::Building;
            TestPause("building", stop, err);
            // Its model is built here, on this thread: from the heap's large pages when it is large.
            Platform::ReserveLargePagedHeapToBuild(problem.GetVariables().size());
            solver = ResolveSolver(options.solver, problem);
            CheckParams(solver, options.params);
            const AlgParams params = ParamsFor(solver, options.params);
            context.diagnostics = [&err](const std::string& text) {
                err << OneLine(text) << "\n" << std::flush;
            };
            std::unique_ptr<RawSolver> bridge = MakeSolver(solver, problem, params, context);
            stage = Stage::Solving;
            return bridge;
        };
        const BuiltRun run = BuildAndRun(
            build, options.solutions, options.timeLimitSeconds,
            [&](const RawSolution& solution, int) { summary.WriteSolution(out, solution); }, interrupt);
        // Solutions that never reached their reader are no run that ended well: the status line
        // is not written over them.
        if (const int code = output.Checked(kExitOk); code != kExitOk) {
            if (ended) ended(code);
            return code;
        }
        const RunResult& result = run.result;
        const RunStatus status =
            StatusOf(result.end, result.found, IsOptimising(problem), result.timedOut || result.interrupted);
        summary.WriteEnd(out, status);
        if (result.timedOut) err << "Timed out - increase search time if desired\n";
        if (result.end == SolveEnd::Thrashing)
            err << "Search stopped by the thrashing check; set --param 2=0 for a complete search\n";
        // Linear programming says why it has no solution (infeasible, unbounded, ...).
        if (const auto* lp = dynamic_cast<const RawLPSolver*>(run.solver.get());
            lp != nullptr && result.found == 0 && !lp->message().empty())
            err << OneLine(lp->message()) << "\n";
        if (options.stats) {
            if (run.solver)
                run.solver->PrintStatistics(err) << std::flush;
            else
                err << kNoStatistics << "\n";
        }
        const int code = result.interrupted ? kExitInterrupted : kExitOk;
        out << std::flush;
        err << std::flush;
        if (ended) ended(code);
        return code;
    } catch (const Platform::Error& e) {
        return ReportError(e, stage, options, solver, err);
    } catch (const std::exception& e) {
        // Out of memory and the like: worded as the library errors of the same stage.
        return ReportError(Platform::InternalError(e.what()), stage, options, solver, err);
    }
}

} // namespace

} // namespace TavSolve
