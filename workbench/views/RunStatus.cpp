/*
 * Builds the status-bar and results-view wording for a solve, from a RunReport or from plain
 * progress figures. Helpers format the solution count, seconds to one decimal, the time left and
 * the list of finished stages. Both RunningStatusText overloads join these after "Solving with
 * <solver>: ". EndedStatusText prefers the report's failure text and otherwise words the way the
 * run ended; ResultsNoteText speaks only of a thrashing stop. No function keeps state.
 */
#include "workbench/views/RunStatus.hpp"

#include <cstdio>

namespace TavWorkbench {

namespace {

constexpr const char* kThrashingRemedy = "set \"Thrashing Threshold\" to 0 in Options/Set Parameters";

std::string Solutions(int found) {
    // Zero and negative counts both read "no solution".
    if (found <= 0) return "no solution";
    return std::to_string(found) + (found == 1 ? " solution" : " solutions");
}

std::string Seconds(std::chrono::steady_clock::duration elapsed) {
    char text[32];
    // snprintf truncates to the buffer rather than overrunning it. For example, 1.234 s prints as
    // "1.2 s".
    std::snprintf(text, sizeof text, "%.1f s", std::chrono::duration<double>(elapsed).count());
    return text;
}

// ", 298 s left", in whole seconds rounded up so that "0 s left" is not shown while time remains;
// empty when unknown.
std::string TimeLeft(std::optional<std::chrono::steady_clock::duration> timeLeft) {
    if (!timeLeft) return {};
    // Examples: 297.2 s gives ", 298 s left" and 0.3 s gives ", 1 s left".
    return ", " + std::to_string(std::chrono::ceil<std::chrono::seconds>(*timeLeft).count()) + " s left";
}

// " (read in 12.3 s, built in 40.1 s, set up in 50.2 s)" for the stages the run went through.
std::string StagesTaken(const RunReport& report) {
    std::string stages;
    const auto add = [&stages](const char* what,
                               const std::optional<std::chrono::steady_clock::duration>& took) {
        // A stage without a recorded time is left out, and the separator goes only between present
        // stages. A report holding only a build time gives " (built in 40.1 s)".
        if (took) stages += (stages.empty() ? "" : ", ") + std::string(what) + " in " + Seconds(*took);
    };
    add("read", report.readTime);
    add("built", report.buildTime);
    add("set up", report.setUpTime);
    return stages.empty() ? stages : " (" + stages + ")";
}

// "3 solutions so far, 1.2 s, 298 s left" and the like.
std::string Progress(int found, std::chrono::steady_clock::duration elapsed, const std::string& bestCost,
                     std::optional<std::chrono::steady_clock::duration> timeLeft) {
    std::string what;
    if (bestCost.empty()) {
        what = found > 0 ? Solutions(found) + " so far" : "no solution yet";
    } else {
        // With a cost but no count, found 0 and cost "39" read "best cost 39 so far".
        what = found > 0 ? Solutions(found) + ", best cost " + bestCost : "best cost " + bestCost + " so far";
    }
    return what + ", " + Seconds(elapsed) + TimeLeft(timeLeft);
}

} // namespace

std::string RunningStatusText(const std::string& solver, int found,
                              std::chrono::steady_clock::duration elapsed, const std::string& bestCost,
                              std::optional<std::chrono::steady_clock::duration> timeLeft) {
    return "Solving with " + solver + ": " + Progress(found, elapsed, bestCost, timeLeft);
}

std::string RunningStatusText(const RunReport& report, int found,
                              std::chrono::steady_clock::duration stageElapsed) {
    const std::string solving = "Solving with " + report.solver + ": ";
    // Before searching, only the current stage's elapsed time is shown. The reading stage lists no
    // earlier stages, and setting up adds the time left.
    switch (report.stage) {
    case RunStage::ReadingProblem:
        return solving + "reading the problem, " + Seconds(stageElapsed);
    case RunStage::BuildingModel:
        return solving + "building the solver's model, " + Seconds(stageElapsed) + StagesTaken(report);
    case RunStage::SettingUpSearch:
        return solving + "setting up the search, " + Seconds(stageElapsed) + TimeLeft(report.timeLeft) +
               StagesTaken(report);
    case RunStage::Searching:
        break;
    }
    const std::string progress = Progress(found, stageElapsed, report.bestCost, report.timeLeft);
    const auto zero = std::chrono::steady_clock::duration::zero();
    // A stage with no recorded time counts as zero.
    const auto before =
        report.readTime.value_or(zero) + report.buildTime.value_or(zero) + report.setUpTime.value_or(zero);
    // A start of less than a second is not worth the words.
    if (before < std::chrono::seconds(1)) return solving + progress;
    // "searching, " and the stage list are added only when the earlier stages took one second or
    // more in total.
    return solving + "searching, " + progress + StagesTaken(report);
}

std::string EndedStatusText(const RunReport& report) {
    if (!report.failure.empty()) {
        // One line: the box's first line, then what follows it.
        std::string line;
        bool broken = false;
        for (char c : report.failure) {
            if (c == '\r') continue;
            if (c == '\n') {
                if (!line.empty() && line.back() != ' ') line += broken ? " " : ": ";
                broken = true;
                continue;
            }
            line += c;
        }
        // Trimming keeps a failure that ends in a line break from leaving a dangling ": ".
        while (!line.empty() && (line.back() == ' ' || line.back() == ':'))
            line.pop_back();
        return line;
    }
    const std::string what =
        Solutions(report.found) + " in " + Seconds(report.elapsed) + " (" + report.solver + ")";
    // A failure text is checked first, so it wins over any end state, Running included.
    switch (report.end) {
    case RunEnd::Running:
        return {};
    case RunEnd::Complete:
        return "Finished: " + what;
    case RunEnd::Thrashing:
        // Kept short for the status bar; the results view's note says more.
        if (report.found <= 0)
            return std::string("Stopped by the thrashing check before any solution; to search on, ") +
                   kThrashingRemedy;
        return "Stopped by the thrashing check at " + Solutions(report.found) + "; for all, " +
               kThrashingRemedy;
    case RunEnd::Stopped:
        return "Stopped: " + what;
    case RunEnd::TimedOut:
        return "Timed out: " + what;
    case RunEnd::GaveUp:
        // Not "no solution": nothing proves there is none.
        return "Ended: nothing found in " + Seconds(report.elapsed) + " (" + report.solver +
               "); increase search time if desired";
    }
    // Reached only for a value outside the enum.
    return {};
}

std::string ResultsNoteText(const RunReport& report) {
    // Every other way of ending leaves the results view without a note.
    if (report.end != RunEnd::Thrashing) return {};
    // Having found nothing proves nothing either.
    if (report.found <= 0)
        return std::string(
                   "The thrashing check stopped the search before it found a solution: there may still "
                   "be one. To search the whole problem, ") +
               kThrashingRemedy + " and solve again.";
    return "The thrashing check stopped the search after " + Solutions(report.found) +
           ": these may not be all the solutions. To list them all, " + kThrashingRemedy +
           " and solve again.";
}

} // namespace TavWorkbench
