// The words about a solve: the status bar's line while it runs and once it ended, and the note
// above results that the thrashing check cut short.

#include "workbench/views/RunStatus.hpp"

#include <gtest/gtest.h>

using namespace TavWorkbench;
using namespace std::chrono_literals;

TEST(RunStatus, TheRunningLineCountsSolutionsAndSeconds) {
    EXPECT_EQ(RunningStatusText("tabu search", 0, 240ms), "Solving with tabu search: no solution yet, 0.2 s");
    EXPECT_EQ(RunningStatusText("complete search", 1, 1s),
              "Solving with complete search: 1 solution so far, 1.0 s");
    EXPECT_EQ(RunningStatusText("complete search", 92, 12345ms),
              "Solving with complete search: 92 solutions so far, 12.3 s");
}

// An optimising run that has no solution to return yet still says what it has found, and how
// long its time limit leaves it.
TEST(RunStatus, TheRunningLineShowsTheBestCostAndTheTimeLeft) {
    EXPECT_EQ(RunningStatusText("guided local search", 0, 800ms, "39", 299200ms),
              "Solving with guided local search: best cost 39 so far, 0.8 s, 300 s left");
    EXPECT_EQ(RunningStatusText("complete search", 2, 1s, "51", 0ms),
              "Solving with complete search: 2 solutions, best cost 51, 1.0 s, 0 s left");
    EXPECT_EQ(RunningStatusText("tabu search", 0, 1s, "", 59001ms),
              "Solving with tabu search: no solution yet, 1.0 s, 60 s left");
}

// A run that reads its problem and builds its solver itself says which stage it is in, with its
// time; once it searches after a long start, how long the stages took.
TEST(RunStatus, TheRunningLineNamesTheStage) {
    RunReport report{"guided local search"};
    report.stage = RunStage::ReadingProblem;
    EXPECT_EQ(RunningStatusText(report, 0, 12345ms),
              "Solving with guided local search: reading the problem, 12.3 s");
    report.stage = RunStage::BuildingModel;
    report.readTime = 12345ms;
    EXPECT_EQ(RunningStatusText(report, 0, 40100ms),
              "Solving with guided local search: building the solver's model, 40.1 s (read in 12.3 s)");
    report.stage = RunStage::SettingUpSearch;
    report.buildTime = 40100ms;
    report.timeLeft = 250s;
    EXPECT_EQ(RunningStatusText(report, 0, 50200ms),
              "Solving with guided local search: setting up the search, "
              "50.2 s, 250 s left (read in 12.3 s, built in 40.1 s)");
    report.stage = RunStage::Searching;
    report.setUpTime = 50200ms;
    report.bestCost = "51";
    report.timeLeft = 245s;
    EXPECT_EQ(RunningStatusText(report, 0, 5700ms), "Solving with guided local search: searching, best cost "
                                                    "51 so far, 5.7 s, 245 s left (read in 12.3 s, "
                                                    "built in 40.1 s, set up in 50.2 s)");
    // A quick start says nothing of it.
    report.readTime = 300ms;
    report.buildTime = 300ms;
    report.setUpTime = 300ms;
    EXPECT_EQ(RunningStatusText(report, 2, 5700ms),
              "Solving with guided local search: 2 solutions, best cost 51, 5.7 s, 245 s left");
}

TEST(RunStatus, EachEndSaysWhyAndOnlyAThrashingStopAddsANote) {
    struct Case {
        RunEnd end;
        int found;
        const char* status;
        bool note;
    };
    const Case cases[] = {
        {RunEnd::Running, 3, "", false},
        {RunEnd::Complete, 92, "Finished: 92 solutions in 0.5 s (complete search)", false},
        {RunEnd::Complete, 0, "Finished: no solution in 0.5 s (complete search)", false},
        {RunEnd::Stopped, 1, "Stopped: 1 solution in 0.5 s (complete search)", false},
        {RunEnd::TimedOut, 2, "Timed out: 2 solutions in 0.5 s (complete search)", false},
        // Nothing proves there is none: not "no solution".
        {RunEnd::GaveUp, 0, "Ended: nothing found in 0.5 s (complete search); increase search time if desired",
         false},
        {RunEnd::Thrashing, 9,
         "Stopped by the thrashing check at 9 solutions; for all, set \"Thrashing Threshold\" to 0 in "
         "Options/Set Parameters",
         true},
        {RunEnd::Thrashing, 0,
         "Stopped by the thrashing check before any solution; to search on, set \"Thrashing Threshold\" to 0 "
         "in Options/Set Parameters",
         true},
    };
    for (const Case& c : cases) {
        const RunReport report{"complete search", c.found, c.end, 500ms};
        EXPECT_EQ(EndedStatusText(report), c.status) << static_cast<int>(c.end);
        EXPECT_EQ(!ResultsNoteText(report).empty(), c.note) << static_cast<int>(c.end);
    }
    EXPECT_EQ(
        ResultsNoteText({"complete search", 9, RunEnd::Thrashing, 500ms}),
        "The thrashing check stopped the search after 9 solutions: these may not be all the solutions. "
        "To list them all, set \"Thrashing Threshold\" to 0 in Options/Set Parameters and solve again.");
    EXPECT_EQ(
        ResultsNoteText({"complete search", 0, RunEnd::Thrashing, 500ms}),
        "The thrashing check stopped the search before it found a solution: there may still be one. To "
        "search the whole problem, set \"Thrashing Threshold\" to 0 in Options/Set Parameters and solve "
        "again.");
}

// The engines of an Expert run set their tables up one after another: the search keeps one
// clock from its start, and each later set-up adds to the set-up time.
TEST(RunStatus, LaterSetUpsLeaveTheSearchClockRunning) {
    const std::chrono::steady_clock::time_point t0{};
    RunReport report{"Expert (GLS)"};
    report.stage = RunStage::BuildingModel;
    report.stageStart = t0;
    NoteStage(report, RunStage::SettingUpSearch, t0 + 1s);
    NoteStage(report, RunStage::Searching, t0 + 3s);
    NoteStage(report, RunStage::SettingUpSearch, t0 + 10s);
    EXPECT_EQ(report.stage, RunStage::Searching);
    NoteStage(report, RunStage::Searching, t0 + 12s);
    EXPECT_EQ(report.stage, RunStage::Searching);
    EXPECT_EQ(report.stageStart, t0 + 3s);
    EXPECT_EQ(report.buildTime, std::chrono::steady_clock::duration(1s));
    EXPECT_EQ(report.setUpTime, std::chrono::steady_clock::duration(4s));
}
