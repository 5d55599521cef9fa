#include "workbench/views/RunStatus.hpp"

#include <cstdio>

namespace TavWorkbench {

namespace {

constexpr const char* kThrashingRemedy = "set \"Thrashing Threshold\" to 0 in Options/Set Parameters";

std::string Solutions(int found) {
    if (found <= 0) return "no solution";
    return std::to_string(found) + (found == 1 ? " solution" : " solutions");
}

std::string Seconds(std::chrono::steady_clock::duration elapsed) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", std::chrono::duration<double>(elapsed).count());
    return text;
}

// "3 solutions so far, 1.2 s, 298 s left" and the like.
std::string Progress(int found, std::chrono::steady_clock::duration elapsed, const std::string& bestCost,
                     std::optional<std::chrono::steady_clock::duration> timeLeft) {
    std::string what;
    if (bestCost.empty()) {
        what = found > 0 ? Solutions(found) + " so far" : "no solution yet";
    } else {
        what = found > 0 ? Solutions(found) + ", best cost " + bestCost : "best cost " + bestCost + " so far";
    }
    std::string text = what + ", " + Seconds(elapsed);
    if (timeLeft) {
        // Whole seconds, rounded up, so that "0 s left" is not shown while time remains.
        const auto left = std::chrono::ceil<std::chrono::seconds>(*timeLeft).count();
        text += ", " + std::to_string(left) + " s left";
    }
    return text;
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
    switch (report.stage) {
    case RunStage::ReadingProblem:
        return solving + "reading the problem, " + Seconds(stageElapsed);
    case RunStage::BuildingModel:
        return solving + "building the solver's model, " + Seconds(stageElapsed) +
               (report.readTime ? " (read in " + Seconds(*report.readTime) + ")" : std::string());
    case RunStage::Searching:
        break;
    }
    const std::string progress = Progress(found, stageElapsed, report.bestCost, report.timeLeft);
    const auto before = report.readTime.value_or(std::chrono::steady_clock::duration::zero()) +
                        report.buildTime.value_or(std::chrono::steady_clock::duration::zero());
    // A start of less than a second is not worth the words.
    if (before < std::chrono::seconds(1)) return solving + progress;
    std::string stages;
    if (report.readTime) stages = "read in " + Seconds(*report.readTime);
    if (report.buildTime)
        stages += (stages.empty() ? "" : ", ") + std::string("built in ") + Seconds(*report.buildTime);
    return solving + "searching, " + progress + " (" + stages + ")";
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
        while (!line.empty() && (line.back() == ' ' || line.back() == ':'))
            line.pop_back();
        return line;
    }
    const std::string what =
        Solutions(report.found) + " in " + Seconds(report.elapsed) + " (" + report.solver + ")";
    switch (report.end) {
    case RunEnd::Running:
        return {};
    case RunEnd::Complete:
        return "Finished: " + what;
    case RunEnd::Thrashing:
        // Kept short for the status bar; the results view's note says more.
        return "Stopped by the thrashing check at " + Solutions(report.found) + "; for all, " +
               kThrashingRemedy;
    case RunEnd::Stopped:
        return "Stopped: " + what;
    case RunEnd::TimedOut:
        return "Timed out: " + what;
    }
    return {};
}

std::string ResultsNoteText(const RunReport& report) {
    if (report.end != RunEnd::Thrashing) return {};
    return "The thrashing check stopped the search after " + Solutions(report.found) +
           ": these may not be all the solutions. To list them all, " + kThrashingRemedy +
           " and solve again.";
}

} // namespace TavWorkbench
