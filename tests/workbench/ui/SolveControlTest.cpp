// The main frame's solve session with scripted solvers: the time limit's "Stop Solving?"
// question answered No then Yes, a run that ends while the question is open, a time-out that
// falls due while Tools/Stop asks, and thousands of solutions arriving at once.

#include "../FakeSolver.hpp"
#include "FrameFixture.hpp"

#include "workbench/SolveSession.hpp"
#include "workbench/SolverRun.hpp"

#include <QLabel>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTableView>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

using namespace TavLanguage;
using namespace TavBridges;
using namespace TavWorkbench;
using namespace TavWorkbench::Ui;

namespace {

constexpr const char* kTimedOut = "Timed out - increase search time if desired";

// A one-variable problem whose solves go to scripted solvers.
struct ScriptedFixture : FrameFixture {
    std::vector<FakeSolver::Step> script;
    FakeSolver* solver = nullptr;

    explicit ScriptedFixture(std::vector<FakeSolver::Step> steps, std::set<CommandId> served = {})
        : FrameFixture(std::move(served)), script(std::move(steps)) {
        ExampleDocs::Tiny(doc->GetModel());
        frame->TreeView().BuildTree(frame->Title());
        doc->SetBridgeFactory([this](RawCSP* problem, const AlgParams*, int) {
            auto made = std::make_unique<FakeSolver>(problem, script);
            solver = made.get();
            return made;
        });
    }
};

int Count(const std::vector<std::string>& texts, const std::string& text) {
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

} // namespace

TEST(SolveControl, TimeOutAnsweredNoGoesOnAndYesStops) {
    ScriptedFixture f({FakeSolver::Step::Block});
    f.doc->SetSearchTimeLimit(std::chrono::milliseconds(20));
    f.prompts.answers = {false, true};
    bool solvingAtSecondQuestion = false;
    f.prompts.whileAsking = [&](const std::string&) {
        if (f.prompts.asked.size() == 2) solvingAtSecondQuestion = f.doc->IsSolving();
    };
    ASSERT_TRUE(f.frame->OnCommand(CommandId::FirstSolution));
    EXPECT_TRUE(f.Session().IsStatisticsTimerRunning());
    // The time limit starts once the run thread has built the solver.
    ASSERT_TRUE(WaitFor([&] { return f.Session().IsTimeLimitRunning() || !f.prompts.asked.empty(); }));
    ASSERT_TRUE(WaitFor([&] { return f.prompts.asked.size() == 2 && !f.doc->IsSolving(); }));
    EXPECT_TRUE(solvingAtSecondQuestion);
    EXPECT_EQ(f.prompts.asked, (std::vector<std::string>{"Stop Solving?", "Stop Solving?"}));
    EXPECT_EQ(Count(f.prompts.shown, kTimedOut), 1);
    // The ended run's last events arrive and stop every timer.
    ASSERT_TRUE(WaitFor([&] { return !f.Session().IsStatisticsTimerRunning(); }));
    EXPECT_FALSE(f.Session().IsTimeLimitRunning());
    EXPECT_EQ(f.prompts.maxDepth, 1);
}

TEST(SolveControl, ARunThatEndsUnderTheQuestionIsEndedOnce) {
    ScriptedFixture f({FakeSolver::Step::Block});
    f.doc->SetSearchTimeLimit(std::chrono::milliseconds(20));
    f.prompts.answers = {true};
    f.prompts.whileAsking = [&](const std::string&) {
        // The search gives up while the box is open, and the box's event loop runs on.
        f.solver->Stop();
        ASSERT_TRUE(f.doc->GetRun()->WaitEnded(std::chrono::seconds(30)));
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(f.doc->IsSolving()) << "the run's end waits for the answer";
    };
    ASSERT_TRUE(f.frame->OnCommand(CommandId::FirstSolution));
    ASSERT_TRUE(WaitFor([&] { return !f.prompts.asked.empty() && !f.doc->IsSolving(); }));
    ASSERT_TRUE(WaitFor([&] { return !f.Session().IsStatisticsTimerRunning(); }));
    EXPECT_EQ(f.prompts.asked.size(), 1u);
    EXPECT_EQ(Count(f.prompts.shown, kTimedOut), 1);
    // Nothing was proved: the box says it timed out, never that there is no solution.
    EXPECT_EQ(Count(f.prompts.shown, "No Solution found"), 0);
    EXPECT_FALSE(f.Session().IsTimeLimitRunning());
    // A new solve starts cleanly afterwards.
    f.script = {FakeSolver::Step::Find};
    ASSERT_TRUE(f.frame->OnCommand(CommandId::FirstSolution));
    ASSERT_TRUE(f.WaitUntilSolved());
    const auto lock = f.doc->LockSolutions();
    EXPECT_EQ(f.doc->GetSolutions().GetSize(), 1);
}

TEST(SolveControl, ATimeOutWaitsForTheStopQuestion) {
    ScriptedFixture f({FakeSolver::Step::Block});
    f.doc->SetSearchTimeLimit(std::chrono::milliseconds(20));
    f.prompts.answers = {false, true};
    ASSERT_TRUE(f.frame->OnCommand(CommandId::FirstSolution));
    f.prompts.whileAsking = [&](const std::string&) {
        if (f.prompts.asked.size() == 1) {
            // The time limit runs out while Tools/Stop asks: no second box over the first.
            ASSERT_TRUE(WaitFor([&] { return !f.Session().IsTimeLimitRunning(); }));
            for (int i = 0; i < 20; ++i)
                QCoreApplication::processEvents();
        }
    };
    ASSERT_TRUE(f.frame->OnCommand(CommandId::StopSolving));
    ASSERT_TRUE(WaitFor([&] { return !f.doc->IsSolving(); }));
    EXPECT_EQ(f.prompts.asked, (std::vector<std::string>{"Stop Solving?", "Stop Solving?"}));
    EXPECT_EQ(f.prompts.maxDepth, 1);
    EXPECT_EQ(Count(f.prompts.shown, kTimedOut), 1);
}

TEST(SolveControl, StopAnsweredYesEndsTheSolve) {
    ScriptedFixture f({FakeSolver::Step::Block});
    ASSERT_TRUE(f.frame->OnCommand(CommandId::AllSolutions));
    f.frame->UpdateCommandStates();
    EXPECT_TRUE(f.frame->Action(CommandId::StopSolving)->isEnabled());
    EXPECT_FALSE(f.frame->Action(CommandId::FirstSolution)->isEnabled());
    ASSERT_TRUE(f.frame->OnCommand(CommandId::StopSolving));
    EXPECT_FALSE(f.doc->IsSolving());
    ASSERT_TRUE(WaitFor([&] { return !f.Session().IsStatisticsTimerRunning(); }));
    EXPECT_FALSE(f.frame->OnCommand(CommandId::StopSolving));
    EXPECT_EQ(Count(f.prompts.shown, kTimedOut), 0);
}

// While a run goes on the status bar names its solver and counts its solutions and seconds;
// at its end it says how it ended.
TEST(SolveControl, TheStatusBarFollowsTheRun) {
    ScriptedFixture f({FakeSolver::Step::Find, FakeSolver::Step::Find, FakeSolver::Step::Block});
    f.doc->SetSolverSetting(SolverSetting::TabuSearch);
    ASSERT_TRUE(f.frame->OnCommand(CommandId::AllSolutions));
    const auto starts = [&](const std::string& prefix) {
        return f.frame->StatusText(0).rfind(prefix, 0) == 0;
    };
    EXPECT_TRUE(starts("Solving with tabu search: ")) << f.frame->StatusText(0);
    ASSERT_TRUE(WaitFor([&] { return starts("Solving with tabu search: 2 solutions so far, "); }))
        << f.frame->StatusText(0);
    // Its seconds, then what the time limit leaves.
    EXPECT_NE(f.frame->StatusText(0).find(" s, "), std::string::npos) << f.frame->StatusText(0);
    EXPECT_TRUE(f.frame->StatusText(0).ends_with(" s left")) << f.frame->StatusText(0);
    ASSERT_TRUE(f.frame->OnCommand(CommandId::StopSolving));
    ASSERT_TRUE(WaitFor([&] { return starts("Stopped: 2 solutions in "); })) << f.frame->StatusText(0);
    EXPECT_NE(f.frame->StatusText(0).find("(tabu search)"), std::string::npos) << f.frame->StatusText(0);
}

// A box about a run's end waits on the user: the status bar already says how the run ended, not
// "Solving ... s left", whether Stop or the time limit ended it.
TEST(SolveControl, TheStatusBarShowsTheRunsEndBeforeAnyBoxAboutIt) {
    for (const bool byTimeLimit : {false, true}) {
        SCOPED_TRACE(byTimeLimit ? "time limit" : "Stop");
        ScriptedFixture f({FakeSolver::Step::Block});
        f.doc->SetSolverSetting(SolverSetting::TabuSearch);
        if (byTimeLimit) f.doc->SetSearchTimeLimit(std::chrono::milliseconds(50));
        f.prompts.answers = {true};
        std::vector<std::pair<std::string, std::string>> boxes;
        f.prompts.whileShowing = [&](const std::string& text) {
            boxes.emplace_back(text, f.frame->StatusText(0));
        };
        ASSERT_TRUE(f.frame->OnCommand(CommandId::AllSolutions));
        if (!byTimeLimit) {
            // Stopped while it searches (a run stopped while it is built found nothing to say).
            ASSERT_TRUE(WaitFor([&] { return f.Session().IsTimeLimitRunning(); }));
            ASSERT_TRUE(f.frame->OnCommand(CommandId::StopSolving));
        }
        ASSERT_TRUE(WaitFor([&] { return !f.doc->IsSolving() && !f.Session().IsActive(); }));
        const std::string ended = f.frame->StatusText(0);
        EXPECT_EQ(ended.rfind(byTimeLimit ? "Timed out: " : "Stopped: ", 0), 0u) << ended;
        std::vector<std::string> texts;
        for (const auto& [text, status] : boxes) {
            texts.push_back(text);
            EXPECT_EQ(status, ended) << "\"" << text << "\" over the status \"" << status << "\"";
        }
        // A search that was cut short proved nothing: no "No Solution found" box.
        const std::vector<std::string> expected =
            byTimeLimit ? std::vector<std::string>{kTimedOut} : std::vector<std::string>{};
        EXPECT_EQ(texts, expected);
    }
}

TEST(SolveControl, ThousandsOfSolutionsArriveCoalesced) {
    ScriptedFixture f({FakeSolver::Step::Find}, {CommandId::NumberOfSolutions});
    f.provider->solutionCount = 5000;
    ASSERT_TRUE(f.frame->OnCommand(CommandId::NumberOfSolutions));
    ASSERT_NE(f.doc->GetRun(), nullptr);
    // The run ends before the window handles a single event.
    ASSERT_TRUE(f.doc->GetRun()->WaitEnded(std::chrono::seconds(60)));
    const int before = f.frame->Pump().Deliveries();
    ASSERT_TRUE(f.WaitUntilSolved());
    EXPECT_LE(f.frame->Pump().Deliveries() - before, 2);
    const QAbstractItemModel* grid = f.Results().Table()->model();
    ASSERT_EQ(grid->columnCount(), 5000);
    for (int c = 0; c < 5000; c += 499)
        EXPECT_EQ(grid->index(0, c).data().toString().toInt(), c + 1) << "solution " << c + 1;
    EXPECT_EQ(grid->headerData(4999, Qt::Horizontal).toString(), "Solution 5000");
}

// The problem is read and its solver built on the run thread: the window goes on answering
// meanwhile, and Stop ends the building.
TEST(SolveControl, TheWindowAnswersWhileTheSolverIsBuiltAndStopEndsTheBuilding) {
    ScriptedFixture f({FakeSolver::Step::Block});
    std::atomic<bool> building{false};
    std::atomic<bool> sawStop{false};
    std::atomic<int> calls{0};
    f.doc->SetBridgeFactory([&](RawCSP* problem, const AlgParams*, int) {
        if (calls++ > 0) return std::make_unique<FakeSolver>(problem, f.script);
        building = true;
        // A long translation that watches the run's stop request (given up after five minutes,
        // so that a lost stop fails the test instead of hanging it).
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        while (std::chrono::steady_clock::now() < until) {
            if (SolverRun* run = f.doc->GetRun(); run != nullptr && run->IsStopRequested()) {
                sawStop = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        building = false;
        return std::make_unique<FakeSolver>(problem, f.script);
    });
    f.prompts.answers = {true};
    ASSERT_TRUE(f.frame->OnCommand(CommandId::FirstSolution));
    ASSERT_TRUE(WaitFor([&] { return building.load(); }));
    EXPECT_TRUE(f.doc->IsSolving());
    // The status bar says what the run is doing, with its time.
    ASSERT_TRUE(WaitFor([&] {
        return f.frame->StatusText(0).rfind("Solving with complete search: building the solver's model, ",
                                            0) == 0;
    })) << f.frame->StatusText(0);
    EXPECT_NE(f.frame->StatusText(0).find(" (read in "), std::string::npos) << f.frame->StatusText(0);
    f.frame->UpdateCommandStates();
    EXPECT_TRUE(f.frame->Action(CommandId::StopSolving)->isEnabled());
    ASSERT_TRUE(f.frame->OnCommand(CommandId::StopSolving));
    EXPECT_TRUE(sawStop.load());
    EXPECT_FALSE(f.doc->IsSolving());
    ASSERT_TRUE(WaitFor([&] { return !f.Session().IsStatisticsTimerRunning(); }));
    EXPECT_EQ(f.doc->GetRawProblem(), nullptr);
    // Nothing searched: no "No Solution found".
    EXPECT_TRUE(f.prompts.shown.empty());
    // A new solve starts cleanly afterwards.
    f.script = {FakeSolver::Step::Find};
    ASSERT_TRUE(f.frame->OnCommand(CommandId::FirstSolution));
    ASSERT_TRUE(f.WaitUntilSolved());
    const auto lock = f.doc->LockSolutions();
    EXPECT_EQ(f.doc->GetSolutions().GetSize(), 1);
}

// A new solve's results are its own from its start: stopped while its problem is read or its
// solver built, it says it found nothing, and neither the list nor the grid shows the solution
// of the solve before it.
TEST(SolveControl, ASolveStoppedBeforeItsFirstSolutionShowsNoneOfThePreviousRun) {
    for (const bool whileBuilding : {false, true}) {
        SCOPED_TRACE(whileBuilding ? "stopped while building" : "stopped at once");
        ScriptedFixture f({FakeSolver::Step::Find});
        ASSERT_TRUE(f.frame->OnCommand(CommandId::FirstSolution));
        ASSERT_TRUE(f.WaitUntilSolved());
        const auto shown = [&] {
            const auto lock = f.doc->LockSolutions();
            const QAbstractItemModel* grid = f.Results().Table()->model();
            return std::pair{f.Results().ViewModel().ListLines(f.doc->GetSolutions()).size(),
                             grid->headerData(0, Qt::Vertical).toString().toStdString()};
        };
        ASSERT_GT(shown().first, 0u);

        std::atomic<bool> building{false};
        f.doc->SetBridgeFactory([&](RawCSP* problem, const AlgParams*, int) {
            building = true;
            // Held until the run is asked to stop (given up after 10 s).
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (std::chrono::steady_clock::now() < until) {
                if (SolverRun* run = f.doc->GetRun(); run != nullptr && run->IsStopRequested()) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            return std::make_unique<FakeSolver>(problem, f.script);
        });
        f.prompts.answers = {true};
        ASSERT_TRUE(f.frame->OnCommand(CommandId::FirstSolution));
        EXPECT_EQ(shown(), (std::pair<std::size_t, std::string>{0u, ""})) << "at the start";
        if (whileBuilding) {
            ASSERT_TRUE(WaitFor([&] { return building.load(); }));
        }
        ASSERT_TRUE(f.frame->OnCommand(CommandId::StopSolving));
        ASSERT_TRUE(WaitFor([&] { return !f.Session().IsActive(); }));
        EXPECT_EQ(f.frame->StatusText(0).rfind("Stopped: no solution in ", 0), 0u) << f.frame->StatusText(0);
        EXPECT_EQ(shown(), (std::pair<std::size_t, std::string>{0u, ""})) << "after the stop";
        f.frame->UpdateCommandStates();
        EXPECT_FALSE(f.frame->Action(CommandId::FilePrint)->isEnabled());
    }
}

// After a build of a second or more the status bar, once the run searches, says so and how long
// reading and building took.
TEST(SolveControl, ASearchAfterALongBuildSaysHowLongTheStagesTook) {
    ScriptedFixture f({FakeSolver::Step::Block});
    f.doc->SetBridgeFactory([&](RawCSP* problem, const AlgParams*, int) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        return std::make_unique<FakeSolver>(problem, f.script);
    });
    ASSERT_TRUE(f.frame->OnCommand(CommandId::FirstSolution));
    ASSERT_TRUE(WaitFor([&] {
        return f.frame->StatusText(0).rfind("Solving with complete search: searching, no solution yet, ",
                                            0) == 0;
    })) << f.frame->StatusText(0);
    const std::string status = f.frame->StatusText(0);
    EXPECT_NE(status.find(" (read in "), std::string::npos) << status;
    // At least the 1.1 s the bridge slept; a busy machine may take longer.
    const std::size_t built = status.find(", built in ");
    ASSERT_NE(built, std::string::npos) << status;
    EXPECT_GE(std::stod(status.substr(built + 11)), 1.1) << status;
    EXPECT_EQ(f.doc->GetRunReport().stage, RunStage::Searching);
    ASSERT_TRUE(f.doc->GetRunReport().buildTime.has_value());
    EXPECT_GE(*f.doc->GetRunReport().buildTime, std::chrono::milliseconds(1100));
    f.prompts.answers = {true};
    ASSERT_TRUE(f.frame->OnCommand(CommandId::StopSolving));
}

// A problem that does not parse: the box gives the parser's reason with its line, as tav-parse
// does; the last solve's results stay, and nothing counts as a run.
TEST(SolveControl, AProblemThatDoesNotParseSaysWhyAndWhere) {
    ScriptedFixture f({FakeSolver::Step::Find});
    ASSERT_TRUE(f.frame->OnCommand(CommandId::FirstSolution));
    ASSERT_TRUE(f.WaitUntilSolved());
    const int runs = f.doc->GetExpertTable()[0].runs;
    f.doc->GetConstraints().Add(std::make_unique<CConstraint>("bad", "v < ;"));
    ASSERT_TRUE(f.frame->OnCommand(CommandId::FirstSolution));
    ASSERT_TRUE(WaitFor([&] { return !f.doc->IsSolving() && !f.prompts.shown.empty(); }));
    // Named as the document names it: the problem text's lines are not the user's.
    EXPECT_EQ(f.prompts.shown, (std::vector<std::string>{"Parser Failed\nconstraint bad: Syntax error: unexpected ';'"}));
    EXPECT_EQ(f.doc->GetLastParseError().rfind("constraint bad: ", 0), 0u);
    EXPECT_EQ(f.doc->GetRawProblem(), nullptr);
    EXPECT_EQ(f.doc->GetExpertTable()[0].runs, runs);
    ASSERT_TRUE(WaitFor([&] { return !f.Session().IsActive(); }));
    // The status bar keeps the failure and its reason (a menu's tip covers it for a moment only).
    EXPECT_EQ(f.frame->StatusText(0), "Parser Failed: constraint bad: Syntax error: unexpected ';'");
    QStatusTipEvent tip("Solve for one solution");
    QCoreApplication::sendEvent(f.frame.get(), &tip);
    QStatusTipEvent gone("");
    QCoreApplication::sendEvent(f.frame.get(), &gone);
    EXPECT_EQ(f.frame->StatusText(0), "Parser Failed: constraint bad: Syntax error: unexpected ';'");
    const auto lock = f.doc->LockSolutions();
    EXPECT_EQ(f.doc->GetSolutions().GetSize(), 1);
}

// In a small window the status bar gives its room to the message (no empty pane or greyed
// indicator takes it); a message still too long ends in "..." and the whole text is the bar's
// tooltip.
TEST(SolveControl, AStatusTooLongForTheBarIsCutWithItsWholeTextAsTooltip) {
    FrameFixture f;
    f.frame->resize(360, 240);
    QCoreApplication::processEvents();
    const std::string fits = "Stopped: 1 solution in 5.2 s";
    f.frame->SetStatusText(0, fits);
    EXPECT_EQ(f.frame->statusBar()->currentMessage().toStdString(), fits);
    for (const QLabel* pane : f.frame->statusBar()->findChildren<QLabel*>())
        EXPECT_FALSE(pane->isVisible()) << pane->text().toStdString();
    const std::string whole =
        "Stopped: no solution in 16.3 s (guided local search (version 2)), after reading and building";
    f.frame->SetStatusText(0, whole);
    const QString shown = f.frame->statusBar()->currentMessage();
    EXPECT_LT(shown.size(), static_cast<int>(whole.size()));
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_EQ(f.frame->statusBar()->toolTip().toStdString(), whole);
    EXPECT_EQ(f.frame->StatusText(0), whole);
    // Wide again: the whole text, and no tooltip.
    f.frame->resize(1280, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.frame->statusBar()->currentMessage().toStdString(), whole);
    EXPECT_TRUE(f.frame->statusBar()->toolTip().isEmpty());
}

// An Expert solve read and built on the run thread: the four engines are built there, the first
// in the order finds the solution, and its row counts the run and the success.
TEST(SolveControl, AnExpertSolveBuiltOnTheRunThreadCountsItsEngine) {
    ScriptedFixture f({FakeSolver::Step::Find});
    std::atomic<int> built{0};
    f.doc->SetBridgeFactory([&](RawCSP* problem, const AlgParams*, int) {
        ++built;
        return std::make_unique<FakeSolver>(problem, f.script);
    });
    f.doc->SetSolverSetting(SolverSetting::Expert);
    const int first = f.doc->GetEngineOrder()[0];
    const int runs = f.doc->GetExpertTable()[static_cast<std::size_t>(first)].runs;
    const int successes = f.doc->GetExpertTable()[static_cast<std::size_t>(first)].successes;
    ASSERT_TRUE(f.frame->OnCommand(CommandId::FirstSolution));
    ASSERT_TRUE(f.WaitUntilSolved());
    EXPECT_EQ(built.load(), 4);
    const ExpertEntry& after = f.doc->GetExpertTable()[static_cast<std::size_t>(first)];
    EXPECT_EQ(after.runs, runs + 1);
    EXPECT_EQ(after.successes, successes + 1);
    EXPECT_EQ(after.solver, nullptr) << "the engines go with the run";
    const auto lock = f.doc->LockSolutions();
    EXPECT_EQ(f.doc->GetSolutions().GetSize(), 1);
}

// Expert engines that cannot take the problem are left out, each with a note, and the engine
// events name the rows that run: the first engine that can take it finds the solution and its
// row counts the run and the success. When none can take it, the solve ends and says why.
TEST(SolveControl, AnExpertSolveLeavesOutTheEnginesThatRefuseTheProblem) {
    ScriptedFixture f({FakeSolver::Step::Find});
    f.doc->SetSolverSetting(SolverSetting::Expert);
    const std::vector<int> order = f.doc->GetEngineOrder();
    std::set<int> refusing = {order[0], order[1]};
    f.doc->SetBridgeFactory([&](RawCSP* problem, const AlgParams*, int kind) -> std::unique_ptr<RawSolver> {
        if (refusing.count(kind) != 0) throw std::runtime_error("no room for " + std::to_string(kind) + "\n");
        return std::make_unique<FakeSolver>(problem, f.script);
    });
    std::mutex notesMutex;
    std::vector<std::string> notes;
    f.doc->SetDiagnostics([&](const std::string& text) {
        const std::lock_guard lock(notesMutex);
        notes.push_back(text);
    });
    std::vector<std::pair<int, int>> counts;
    for (const ExpertEntry& entry : f.doc->GetExpertTable())
        counts.emplace_back(entry.runs, entry.successes);
    ASSERT_TRUE(f.frame->OnCommand(CommandId::FirstSolution));
    ASSERT_TRUE(f.WaitUntilSolved());
    {
        const std::lock_guard lock(notesMutex);
        std::vector<std::string> expected;
        for (int row = 0; row < 4; ++row)
            if (refusing.count(row) != 0)
                expected.push_back("Expert: " + f.doc->GetExpertTable()[static_cast<std::size_t>(row)].name +
                                   " cannot take this problem and is left out: no room for " +
                                   std::to_string(row));
        EXPECT_EQ(notes, expected);
    }
    for (int row = 0; row < 4; ++row) {
        const ExpertEntry& entry = f.doc->GetExpertTable()[static_cast<std::size_t>(row)];
        const int counted = row == order[2] ? 1 : 0;
        EXPECT_EQ(entry.runs, counts[static_cast<std::size_t>(row)].first + counted) << row;
        EXPECT_EQ(entry.successes, counts[static_cast<std::size_t>(row)].second + counted) << row;
    }
    {
        const auto lock = f.doc->LockSolutions();
        EXPECT_EQ(f.doc->GetSolutions().GetSize(), 1);
    }
    EXPECT_TRUE(f.prompts.shown.empty()) << f.prompts.shown.front();

    refusing = {0, 1, 2, 3};
    ASSERT_TRUE(f.frame->OnCommand(CommandId::FirstSolution));
    ASSERT_TRUE(f.WaitUntilSolved());
    ASSERT_EQ(f.prompts.shown.size(), 1u);
    EXPECT_EQ(f.prompts.shown[0].rfind("no room for 0", 0), 0u) << f.prompts.shown[0];
}
