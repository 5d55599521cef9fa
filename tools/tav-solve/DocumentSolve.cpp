#include "tools/tav-solve/DocumentSolve.hpp"

#include "bridges/RawLPSolver.hpp"
#include "platform/Cancelled.hpp"
#include "platform/StopDeadline.hpp"
#include "tools/tav-solve/SolveRun.hpp"
#include "tools/tav-solve/TavSolveApp.hpp"
#include "tools/tav-solve/TestPause.hpp"
#include "workbench/CTavDoc.hpp"
#include "workbench/HeadlessSolveDriver.hpp"
#include "workbench/archive/TavFileError.hpp"

#include <algorithm>
#include <chrono>
#include <climits>
#include <map>
#include <cmath>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

using namespace TavLanguage;
using namespace TavBridges;

namespace TavSolve {

namespace {

std::string OneLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// The document's boxes as the command line shows them: the time-out notice and refusals go to
// the error stream; the results view's "No Solution found" and the parse failure (reported
// with the parser's own message) are not repeated.
class CommandLineMessages : public TavWorkbench::DocMessages {
public:
    explicit CommandLineMessages(std::ostream& err) : m_err(err) {}
    void Show(const std::string& text) override {
        if (text == "No Solution found" || text.starts_with("Parser Failed")) return;
        if (m_holding) {
            m_held.push_back(text);
        } else {
            m_err << OneLine(text) << "\n" << std::flush;
        }
    }
    // The time limit's question is answered Yes: the run ends with what it found.
    bool Ask(const std::string&) override { return true; }
    // While a solve runs, what it shows is held and reported after its output, in its words.
    void Hold() { m_holding = true; }
    std::vector<std::string> Release() {
        m_holding = false;
        return std::move(m_held);
    }

private:
    std::ostream& m_err;
    bool m_holding = false;
    std::vector<std::string> m_held;
};

// What the run left behind that the output reports after the solve has ended.
class DocumentDriver : public TavWorkbench::HeadlessSolveDriver {
public:
    DocumentDriver(TavWorkbench::CTavDoc& doc, bool stats)
        : HeadlessSolveDriver(doc), m_doc(doc), m_stats(stats) {
        // A solve ended by the time limit or an interrupt frees its engines before the finished
        // event arrives: what the report needs of them is read as the solve ends.
        m_doc.SetRunEndingListener([this] { Collect(); });
    }
    ~DocumentDriver() override { m_doc.SetRunEndingListener({}); }

    void engineStarted(int position) override {
        StopEngineClock();
        if (std::find(m_started.begin(), m_started.end(), position) == m_started.end())
            m_started.push_back(position);
        m_current = position;
        m_currentSince = std::chrono::steady_clock::now();
        HeadlessSolveDriver::engineStarted(position);
    }

    void finished(int found) override {
        // The solver and the raw problem still exist here when the run ended by itself; the
        // session then ends the solve and deletes them.
        Collect();
        HeadlessSolveDriver::finished(found);
    }

    SolveEnd end = SolveEnd::None;
    bool optimising = false;
    std::string lpMessage;
    std::ostringstream statistics;

private:
    // Reads the end, the statistics and the target of the run once, while its solvers exist.
    void Collect() {
        StopEngineClock();
        if (m_collected) return;
        RawSolver* solver = m_doc.GetSolver();
        const RawCSP* problem = m_doc.GetRawProblem();
        if (solver == nullptr && problem == nullptr) return;
        m_collected = true;
        if (solver != nullptr) {
            end = solver->GetEnd();
            if (const auto* lp = dynamic_cast<const RawLPSolver*>(solver); lp != nullptr)
                lpMessage = lp->message();
            if (m_stats && !m_doc.IsExpertMode()) solver->PrintStatistics(statistics);
        }
        // An Expert run's engines each report their own statistics, in the order they ran.
        if (m_stats && m_doc.IsExpertMode()) {
            const auto& rows = m_doc.GetRunRows();
            const auto& table = m_doc.GetExpertTable();
            // The first engine starts with the run, also when the run ends before the event
            // that says so has been delivered.
            if (m_started.empty() && !rows.empty()) m_started.push_back(0);
            for (int position : m_started) {
                if (position < 0 || position >= static_cast<int>(rows.size())) continue;
                const int row = rows[static_cast<std::size_t>(position)];
                if (row < 0 || row >= static_cast<int>(table.size())) continue;
                const TavWorkbench::ExpertEntry& entry = table[static_cast<std::size_t>(row)];
                if (!entry.solver) continue;
                const auto ran = m_ran.find(position);
                statistics << "Expert engine " << entry.name << " (ran "
                           << TimeText(ran != m_ran.end() ? ran->second : std::chrono::steady_clock::duration{})
                           << "):\n";
                entry.solver->PrintStatistics(statistics);
            }
        }
        if (problem != nullptr) optimising = IsOptimising(*problem);
    }

    // The engine that runs now has run since m_currentSince: its time is added to its total.
    void StopEngineClock() {
        if (m_current < 0) return;
        m_ran[m_current] += std::chrono::steady_clock::now() - m_currentSince;
        m_current = -1;
    }
    static std::string TimeText(std::chrono::steady_clock::duration took) {
        std::ostringstream text;
        text.setf(std::ios::fixed);
        text.precision(2);
        text << std::chrono::duration<double>(took).count() << " s";
        return text.str();
    }

    TavWorkbench::CTavDoc& m_doc;
    bool m_stats;
    bool m_collected = false;
    // Wall time each engine (by position) ran in the run, its turns added up.
    std::map<int, std::chrono::steady_clock::duration> m_ran;
    int m_current = -1;
    std::chrono::steady_clock::time_point m_currentSince{};
    // Positions in the run's order of the engines that started, first start first.
    std::vector<int> m_started;
};

// The Expert statistics: runs and successes of each row.
std::vector<std::pair<int, int>> ExpertStatistics(const TavWorkbench::CTavDoc& doc) {
    std::vector<std::pair<int, int>> rows;
    for (const TavWorkbench::ExpertEntry& row : doc.GetExpertTable())
        rows.emplace_back(row.runs, row.successes);
    return rows;
}

// The solver setting of a --solver choice; empty when documents do not take it.
std::optional<TavWorkbench::SolverSetting> SettingOf(SolverChoice choice) {
    using TavWorkbench::SolverSetting;
    switch (choice) {
    case SolverChoice::Auto:
    case SolverChoice::Gfc:
        return SolverSetting::CompleteSearch;
    case SolverChoice::Gls:
        return SolverSetting::GuidedLocalSearch;
    case SolverChoice::Ga:
        return SolverSetting::GeneticAlgorithm;
    case SolverChoice::Tabu:
        return SolverSetting::TabuSearch;
    case SolverChoice::Gls2:
        return SolverSetting::GuidedLocalSearch2;
    case SolverChoice::Expert:
        return SolverSetting::Expert;
    case SolverChoice::Lp:
    case SolverChoice::Ext:
        break;
    }
    return std::nullopt;
}

// The command line's time limit in the document's milliseconds, rounded up (within what the
// windows' timers can wait).
std::chrono::milliseconds TimeLimitOf(double seconds) {
    const std::chrono::steady_clock::time_point zero{};
    return std::chrono::duration_cast<std::chrono::milliseconds>(DeadlineOf(zero, seconds) - zero);
}

} // namespace

bool IsDocumentFile(const std::string& file) {
    if (file.size() < 4) return false;
    std::string extension = file.substr(file.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".tav";
}

int RunDocument(const SolveOptions& options, RunSummary& summary, std::ostream& out, std::ostream& err,
                Platform::StopSource* interrupt, const std::function<void(int)>& ended, const RunClock& now) {
    const auto clock = [&now] { return now ? now() : std::chrono::steady_clock::now(); };
    // The time limit covers opening the document too, as it covers reading a problem file.
    const auto start = clock();
    if (!options.params.empty()) {
        err << "tav-solve: --param is not taken for documents: their parameters live in Params.ini\n"
            << UsageLine() << "\n";
        return kExitUsage;
    }
    const std::optional<TavWorkbench::SolverSetting> setting = SettingOf(options.solver);
    if (!setting) {
        err << "tav-solve: solver '" << SolverName(options.solver)
            << "' is not taken for documents (use gfc, gls, ga, tabu, gls2 or expert)\n"
            << UsageLine() << "\n";
        return kExitUsage;
    }

    CommandLineMessages messages(err);
    // The settings files are read where they are; only an Expert solve that changed its
    // statistics writes "expert.dat" back (below).
    TavWorkbench::CTavDoc doc(&messages, ".", TavWorkbench::CTavDoc::SettingsWrites::OnRequest);
    // The time limit and an interrupt end opening a document (a large one takes a while) and
    // writing its description, as they end a solve.
    const bool limited = !options.text;
    try {
        Platform::StopSource stop;
        const Platform::StopDeadline limits(
            stop, limited && !now ? std::optional(DeadlineOf(start, options.timeLimitSeconds)) : std::nullopt,
            interrupt);
        if (limited) TestPause("reading", stop, err);
        doc.OnOpenDocument(options.file, &stop.Flag());
        if (options.describe) {
            std::string why;
            if (!doc.RenderDescription(out, &why, &stop.Flag())) {
                err << options.file << ": " << OneLine(why) << "\n";
                return kExitProblem;
            }
            out << std::flush;
            return kExitOk;
        }
    } catch (const TavWorkbench::TavFileError& e) {
        err << OneLine(e.what()) << "\n";
        return kExitProblem;
    } catch (const Platform::Cancelled&) {
        if (limited) return EndedBeforeSearch(summary, out, err, interrupt, ended);
        const int code = Interrupted(interrupt) ? kExitInterrupted : kExitOk;
        if (ended) ended(code);
        return code;
    }
    if (options.text) {
        out << doc.GetProblemText() << std::flush;
        return kExitOk;
    }

    TavWorkbench::SolveSettings settings = doc.GetSolveSettings(options.solutions);
    settings.setting = *setting;
    const std::chrono::duration<double> opening = clock() - start;
    settings.timeLimit = TimeLimitOf(options.timeLimitSeconds - opening.count());
    // Each solution is printed as soon as the run lists it: once, and when optimising only when
    // it is better than every one listed before, whichever engine found it (the run's gate
    // judges). Asked for every solution, a local search's new bests are listed as it finds them,
    // during its run. All come on the run thread, which alone writes to `out` while the solve
    // runs.
    const bool stream = options.solutions < 0;
    doc.SetBridgeFactory([&doc, &err, stream](RawCSP* problem, const AlgParams* params, int kind) {
        BridgeContext context;
        if (stream) context.onSolution = [&doc](const RawSolution& solution) { doc.ListFound(solution); };
        context.stop = &doc.GetBuildStop().Flag();
        TestPause("building", doc.GetBuildStop(), err);
        return TavWorkbench::CTavDoc::MakeBridge(problem, params, kind, std::move(context));
    });
    doc.SetSolutionListener([&out, &summary](const RawSolution& solution, int) { summary.WriteSolution(out, solution); });
    // Notes of the build (an Expert engine left out) go to standard error as they come.
    doc.SetDiagnostics([&err](const std::string& text) { err << OneLine(text) << "\n" << std::flush; });
    // A program that ends once its output is written leaves the freeing of a large problem to
    // the operating system.
    if (ended) doc.KeepBuiltUntilDestroyed();
    DocumentDriver driver(doc, options.stats);
    driver.SetInterrupt(interrupt);
    if (now) driver.SetClock(now);
    const auto statisticsBefore = ExpertStatistics(doc);
    messages.Hold();
    const auto outcome = driver.Run(settings);
    const std::vector<std::string> shown = messages.Release();
    if (!outcome.started) {
        if (!doc.GetLastParseError().empty()) {
            err << options.file << ": " << OneLine(doc.GetLastParseError()) << "\n";
        } else {
            err << "tav-solve: solver '" << SolverName(options.solver)
                << "' cannot take this problem: " << (shown.empty() ? "" : OneLine(shown.back())) << "\n";
        }
        return kExitProblem;
    }
    if (*setting == TavWorkbench::SolverSetting::Expert && ExpertStatistics(doc) != statisticsBefore) {
        // The workbench's box says only "Unable to open file": a script is told which file, and
        // what is lost.
        messages.Hold();
        const bool kept = doc.SaveExpertFile();
        (void)messages.Release();
        if (!kept)
            err << "tav-solve: Unable to open file " << TavWorkbench::kExpertFileName
                << " in the working directory: the Expert statistics of this run are not kept\n";
    }
    const bool interrupted = outcome.interrupted || Interrupted(interrupt);
    const int printed = summary.Count();
    const RunStatus status =
        StatusOf(driver.end, printed, driver.optimising, outcome.timedOut || interrupted);
    summary.WriteEnd(out, status);
    const char* const timedOut = "Timed out - increase search time if desired";
    // A search that failed ends the run as one the solver cannot take, as on a problem file.
    bool failed = false;
    for (const std::string& text : shown)
        if (text != timedOut) {
            failed = true;
            err << "tav-solve: solver '" << SolverName(options.solver) << "' failed: " << OneLine(text)
                << "\n";
        }
    if (outcome.timedOut) err << timedOut << "\n";
    if (driver.end == SolveEnd::Thrashing)
        err << "Search stopped by the thrashing check; set parameter 2 of block 0 in Params.ini to 0 for a "
               "complete search\n";
    if (printed == 0 && !driver.lpMessage.empty()) err << OneLine(driver.lpMessage) << "\n";
    if (options.stats) {
        if (driver.statistics.str().empty())
            err << kNoStatistics << "\n";
        else
            err << driver.statistics.str() << std::flush;
    }
    const int code = interrupted ? kExitInterrupted : failed ? kExitProblem : kExitOk;
    out << std::flush;
    err << std::flush;
    if (ended) ended(code);
    return code;
}

} // namespace TavSolve
