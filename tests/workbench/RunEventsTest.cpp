// The run thread and its events, with scripted bridges: the single and the sequence loops,
// coalesced progress, exactly one finished event per run, stop and engine skips, the Expert
// statistics kept through the run's own sequence, and the solution store's columns.

#include "ExampleDocs.hpp"
#include "FakeSolver.hpp"
#include "RecordingMessages.hpp"
#include "TempFolder.hpp"

#include "language/raw/RawInt.hpp"
#include "language/raw/RawOpt.hpp"
#include "language/raw/RawRange.hpp"
#include "language/raw/RawValueText.hpp"
#include "workbench/CTavDoc.hpp"
#include "workbench/HeadlessSolveDriver.hpp"
#include "workbench/SolverRun.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <optional>

using namespace TavLanguage;
using namespace TavBridges;
using namespace TavWorkbench;
using Step = FakeSolver::Step;

namespace {

constexpr auto kWait = std::chrono::milliseconds(50);

// Counts the events it receives and does nothing else.
struct CountingEvents : SolveEvents {
    std::vector<int> progressCounts;
    std::vector<int> finishedCounts;
    std::vector<std::pair<char, int>> engineEvents;
    void progress(int found) override { progressCounts.push_back(found); }
    void finished(int found) override { finishedCounts.push_back(found); }
    void engineStarted(int position) override { engineEvents.emplace_back('S', position); }
    void engineSolved(int position) override { engineEvents.emplace_back('V', position); }
};

// A document over a scratch settings folder whose bridges are scripted fakes, one script per
// bridge kind (0 complete search, 1..4 local search, -1 linear programming).
class FakeDoc {
public:
    explicit FakeDoc(std::map<int, std::vector<Step>> scripts, const std::string& expertFile = "")
        : m_scripts(std::move(scripts)) {
        if (!expertFile.empty()) m_folder.Write("expert.dat", expertFile);
        doc = std::make_unique<CTavDoc>(&messages, m_folder.Path());
        doc->OnNewDocument();
        ExampleDocs::Tiny(doc->GetModel());
        doc->SetBridgeFactory([this](RawCSP* problem, const AlgParams* params, int kind) {
            auto& counters = counts[kind];
            if (!counters) counters = std::make_shared<FakeSolver::Counters>();
            auto fake = std::make_unique<FakeSolver>(problem, m_scripts[kind], counters);
            fake->withCost = withCost;
            fake->labelBase = 100 * kind;
            built[kind] = fake.get();
            paramsOf[kind] = params;
            return fake;
        });
    }

    RecordingMessages messages;
    std::unique_ptr<CTavDoc> doc;
    // The fakes of the current solve (deleted with it) and what every fake of a kind did.
    std::map<int, FakeSolver*> built;
    std::map<int, std::shared_ptr<FakeSolver::Counters>> counts;
    std::size_t Calls(int kind) { return counts[kind] ? counts[kind]->calls.load() : 0; }
    std::size_t Finds(int kind) { return counts[kind] ? counts[kind]->finds.load() : 0; }
    std::map<int, const AlgParams*> paramsOf;
    bool withCost = false;

private:
    TempFolder m_folder;
    std::map<int, std::vector<Step>> m_scripts;
};

// Delivers events until the finished event arrived.
void DeliverUntilFinished(CTavDoc& doc, const CountingEvents& events) {
    while (events.finishedCounts.empty())
        doc.WaitForEvents(kWait);
}

} // namespace

TEST(SingleRun, ProgressIsCoalescedAndFinishedComesOnce) {
    FakeDoc fake({{0, {Step::Find, Step::Find, Step::Find, Step::Fail}}});
    CountingEvents events;
    ASSERT_TRUE(fake.doc->StartSolve(&events, -1));
    // Nothing is delivered until asked: wait for the thread, then take everything at once.
    while (fake.Calls(0) < 4)
        std::this_thread::yield();
    fake.doc->EndSolve(true);
    EXPECT_EQ(fake.doc->DeliverEvents(), 2);
    EXPECT_EQ(events.progressCounts, (std::vector<int>{3}));
    EXPECT_EQ(events.finishedCounts, (std::vector<int>{3}));
    EXPECT_EQ(fake.doc->DeliverEvents(), 0);
    EXPECT_EQ(fake.doc->GetSolutions().GetSize(), 1);
    EXPECT_EQ(fake.doc->GetSolutions()[0]->GetValues(), (std::vector<std::string>{"1", "2", "3"}));
}

TEST(SingleRun, RequestedCountsEndTheLoop) {
    struct Case {
        int requested;
        int finished;
        std::size_t calls;
    };
    for (const Case c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{2, 2, 2}, Case{-1, 3, 4}}) {
        FakeDoc fake({{0, {Step::Find, Step::Find, Step::Find, Step::Fail}}});
        HeadlessSolveDriver driver(*fake.doc);
        const auto outcome = driver.Run(c.requested);
        ASSERT_TRUE(outcome.started);
        EXPECT_EQ(outcome.found, c.finished) << c.requested;
        EXPECT_EQ(outcome.finishedEvents, 1) << c.requested;
        EXPECT_EQ(fake.Calls(0), c.calls) << c.requested;
        EXPECT_FALSE(fake.doc->IsSolving());
        const auto shown = fake.messages.Shown();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "No Solution found"), c.finished == 0 ? 1 : 0);
    }
}

TEST(SingleRun, AStoppedSearchKeepsTheSolutionItReturns) {
    FakeDoc fake({{0, {Step::Find, Step::BlockThenFind}}});
    CountingEvents events;
    ASSERT_TRUE(fake.doc->StartSolve(&events, -1));
    while (fake.Calls(0) < 2)
        std::this_thread::yield();
    fake.doc->OnStopSolving();
    EXPECT_EQ(fake.messages.Asked(), (std::vector<std::string>{"Stop Solving?"}));
    EXPECT_FALSE(fake.doc->IsSolving());
    DeliverUntilFinished(*fake.doc, events);
    EXPECT_EQ(events.progressCounts.back(), 2); // found + 1
    EXPECT_EQ(events.finishedCounts, (std::vector<int>{1}));
    EXPECT_EQ(fake.doc->GetSolutions()[0]->GetCount(), 2);
    EXPECT_EQ(fake.doc->GetStatisticsText(), "Algorithm: Fake\r\n");
    // Answered No, a stop changes nothing.
    ASSERT_TRUE(fake.doc->StartSolve(&events, -1));
    fake.messages.Answer(false);
    fake.doc->OnStopSolving();
    EXPECT_TRUE(fake.doc->IsSolving());
    fake.doc->EndSolve(false);
}

TEST(SingleRun, ASearchThatThrowsStillFinishesOnceAndSaysWhy) {
    FakeDoc fake({{0, {Step::Throw}}});
    HeadlessSolveDriver driver(*fake.doc);
    const auto outcome = driver.Run(1);
    EXPECT_EQ(outcome.finishedEvents, 1);
    EXPECT_EQ(outcome.found, 0);
    const auto shown = fake.messages.Shown();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "the fake search failed"), shown.end());
    EXPECT_TRUE(driver.Run(1).started) << "the document solves again";
}

TEST(SingleRun, EventsOfAnEndedRunReachItsReceiverBeforeTheNextRunStarts) {
    FakeDoc fake({{0, {Step::Block}}});
    CountingEvents first;
    CountingEvents second;
    ASSERT_TRUE(fake.doc->StartSolve(&first, 1));
    ASSERT_TRUE(fake.doc->StartSolve(&second, 1)); // ends the first one itself
    EXPECT_EQ(first.finishedCounts, (std::vector<int>{0}));
    EXPECT_TRUE(second.finishedCounts.empty());
    fake.doc->EndSolve(false);
    fake.doc->DeliverEvents();
    fake.doc->DeliverEvents();
    EXPECT_EQ(first.finishedCounts.size(), 1u);
    EXPECT_EQ(second.finishedCounts.size(), 1u);
}

TEST(SolutionStore, EveryLabelKeepsItsColumn) {
    FakeDoc fake({{0, {Step::Find, Step::Find, Step::Fail}}});
    fake.withCost = true;
    // A bridge whose solutions carry a kind that is no solution value (a range, shown as written)
    // between two values.
    fake.doc->SetBridgeFactory([](RawCSP* problem, const AlgParams*, int) {
        struct Odd : FakeSolver {
            using FakeSolver::FakeSolver;
            bool Solve() override {
                if (Calls() >= 2) return false;
                FakeSolver::Solve();
                RawSolution& s = m_solutions.AddSolution();
                s.AddLabel(RawLabel("x", RPtr<RawExpr>(new RawInt(static_cast<int>(Calls())))));
                s.AddLabel(RawLabel("odd", RPtr<RawExpr>(new RawRange(0, 3))));
                s.AddLabel(RawLabel("y", RPtr<RawExpr>(new RawInt(2))));
                s.SetCost(RPtr<RawExpr>(new RawInt(5)));
                s.SetSoftCost(RPtr<RawExpr>(new RawInt(6)));
                return true;
            }
        };
        return std::make_unique<Odd>(problem, std::vector<Step>{Step::Fail});
    });
    HeadlessSolveDriver driver(*fake.doc);
    EXPECT_EQ(driver.Run(-1).found, 2);
    const CSolutionArray& store = fake.doc->GetSolutions();
    std::vector<std::string> names;
    for (const auto& column : store) {
        names.push_back(column->GetID());
        EXPECT_EQ(column->GetCount(), 2) << column->GetID();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"x", "odd", "y", "Cost", "Soft Cost"}));
    EXPECT_EQ(store.GetValue("odd", 1), "[0..3]");
    EXPECT_EQ(store.GetValue("y", 1), "2");
    EXPECT_EQ(store.GetValue("Soft Cost", 0), "6");
}

namespace {

// A search that shows two better solutions while it runs (x = 10k and 10k + 1 in its k-th call)
// and returns a third (10k + 2); its third call throws after showing one.
class ImprovingSolver : public RawSolver {
public:
    explicit ImprovingSolver(RawCSP* problem) : RawSolver(problem) {}
    SolverRun* run = nullptr;
    // The store's x column at each show, read under the solve lock.
    std::function<std::vector<std::string>()> storeNow;
    std::vector<std::vector<std::string>> seen;

    bool Solve() override {
        ++m_calls;
        for (int step = 0; step < 2; ++step) {
            run->ShowFound(Solution(10 * m_calls + step));
            seen.push_back(storeNow());
            if (m_calls == 3) throw std::runtime_error("the search failed");
        }
        m_solutions.AddSolution() = Solution(10 * m_calls + 2);
        return true;
    }
    void Stop() override {}
    std::ostream& PrintStatistics(std::ostream& out) override { return out; }

private:
    static RawSolution Solution(int x) {
        RawSolution s;
        s.AddLabel(RawLabel("x", RPtr<RawExpr>(new RawInt(x))));
        s.SetCost(RPtr<RawExpr>(new RawInt(-x)));
        return s;
    }
    int m_calls = 0;
};

} // namespace

// A solution shown while its search goes on takes the place after those recorded and gives way
// to the next one shown, and to the one the search returns; one whose search fails goes.
TEST(SingleRun, ASearchShowsItsBetterSolutionsAsTheyCome) {
    // Minimised, its cost (-x) falls with each solution shown.
    RawCSP problem;
    problem.SetObjective(MakeR<RawOpt>(RawType::Minimise, MakeR<RawInt>(0)));
    ImprovingSolver solver(&problem);
    const auto mailbox = std::make_shared<RunMailbox>();
    std::mutex lock;
    CSolutionArray store;
    solver.storeNow = [&] {
        std::lock_guard held(lock);
        return store.GetSize() > 0 ? store[0]->GetValues() : std::vector<std::string>{};
    };
    SolverRun run(mailbox, lock, &solver, -1, &store, {});
    solver.run = &run;
    run.Start();
    run.Join();
    using V = std::vector<std::string>;
    EXPECT_EQ(solver.seen, (std::vector<V>{{"10"}, {"11"}, {"12", "20"}, {"12", "21"}, {"12", "22", "30"}}));
    EXPECT_EQ(store[0]->GetValues(), (V{"12", "22"}));
    EXPECT_EQ(store[1]->GetValues(), (V{"-12", "-22"})) << "the cost column follows";
    const RunMailbox::Batch batch = mailbox->Take();
    EXPECT_EQ(batch.shown, 3);
    EXPECT_EQ(batch.progress, 2);
    EXPECT_EQ(batch.finished, 2);
}

namespace {

// A search that lists what it finds while it runs: in its k-th call, the costs of `script[k-1]`
// in turn (x = -cost), returning the last; then nothing.
class ListingSolver : public RawSolver {
public:
    ListingSolver(RawCSP* problem, std::vector<std::vector<int>> script)
        : RawSolver(problem), m_script(std::move(script)) {}
    SolverRun* run = nullptr;

    bool Solve() override {
        if (m_calls >= m_script.size()) return false;
        for (const int cost : m_script[m_calls]) {
            RawSolution& s = m_solutions.AddSolution();
            s.AddLabel(RawLabel("x", RPtr<RawExpr>(new RawInt(-cost))));
            s.SetCost(RPtr<RawExpr>(new RawInt(cost)));
            run->ListFound(s);
        }
        ++m_calls;
        return true;
    }
    void Stop() override {}
    std::ostream& PrintStatistics(std::ostream& out) override { return out; }

private:
    std::vector<std::vector<int>> m_script;
    std::size_t m_calls = 0;
};

} // namespace

// Listed as found, through the run's one gate: each better solution is told once, with the run's
// number, and only what a search returns is stored.
TEST(SingleRun, ASearchThatListsAsItFindsTellsEachSolutionOnce) {
    RawCSP problem;
    problem.SetObjective(MakeR<RawOpt>(RawType::Minimise, MakeR<RawInt>(0)));
    // The second search finds nothing better (4), the third a better one (-3) after a worse.
    ListingSolver solver(&problem, {{-1, -2}, {4}, {7, -3}});
    const auto mailbox = std::make_shared<RunMailbox>();
    std::mutex lock;
    CSolutionArray store;
    std::vector<std::pair<std::string, int>> told;
    SolverRun run(mailbox, lock, &solver, -1, &store, [&told](const RawSolution& s, int number) {
        told.emplace_back(s.GetLabel(0).GetValue()->ToString(), number);
    });
    solver.run = &run;
    run.Start();
    run.Join();
    EXPECT_EQ(told, (std::vector<std::pair<std::string, int>>{{"1", 1}, {"2", 2}, {"3", 3}}));
    EXPECT_EQ(store[0]->GetValues(), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(mailbox->Take().finished, 2);
}

namespace {

// Expert rows 0..3 as bridge kinds 0..3; GLS is ranked first, then Tabu, then GA.
const char* const kGlsFirst = "4\n20\nGFC\t1\t1\tGLS\t1\t1\tGA\t1\t0\tTabu\t1\t0\t";

} // namespace

TEST(ExpertRun, EnginesThatAllFailStartOnceEach) {
    FakeDoc fake({{0, {Step::Fail}}, {1, {Step::Fail}}, {2, {Step::Fail}}, {3, {Step::Fail}}}, kGlsFirst);
    fake.doc->SetSolverSetting(SolverSetting::Expert);
    CountingEvents events;
    ASSERT_TRUE(fake.doc->StartSolve(&events, 1));
    EXPECT_TRUE(fake.doc->IsExpertMode());
    std::vector<std::pair<char, int>> engineEvents;
    while (events.finishedCounts.empty())
        fake.doc->WaitForEvents(kWait);
    EXPECT_EQ(events.engineEvents,
              (std::vector<std::pair<char, int>>{{'S', 0}, {'S', 1}, {'S', 2}, {'S', 3}}));
    EXPECT_EQ(events.finishedCounts, (std::vector<int>{0}));
    fake.doc->EndSolve(false);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(fake.paramsOf[row], &fake.doc->GetParameterBlock(row));
}

TEST(ExpertRun, StatisticsFollowTheRunsOwnSequenceWhileTheOrderIsRankedAgain) {
    FakeDoc fake({{0, {Step::Fail}},
                  {1, {Step::Find, Step::Find, Step::Fail}},
                  {2, {Step::Find, Step::Fail}},
                  {3, {Step::Fail}}},
                 kGlsFirst);
    fake.doc->SetSolverSetting(SolverSetting::Expert);
    std::vector<int> runsBefore;
    std::vector<int> successesBefore;
    for (const auto& entry : fake.doc->GetExpertTable()) {
        runsBefore.push_back(entry.runs);
        successesBefore.push_back(entry.successes);
    }
    HeadlessSolveDriver driver(*fake.doc);
    ASSERT_TRUE(driver.Start(-1));
    const std::vector<int> sequence = fake.doc->GetEngineOrder();
    // Rank again with other draws until the order differs from the run's own sequence.
    for (std::uint32_t seed = 1; fake.doc->GetEngineOrder() == sequence && seed < 1000; ++seed) {
        fake.doc->SeedRanking(seed);
        fake.doc->RankEngines();
    }
    while (!driver.IsFinished())
        fake.doc->WaitForEvents(kWait);
    for (int row = 0; row < 4; ++row) {
        const auto& entry = fake.doc->GetExpertTable()[static_cast<std::size_t>(row)];
        EXPECT_EQ(entry.runs - runsBefore[static_cast<std::size_t>(row)], static_cast<int>(fake.Calls(row)))
            << "row " << row;
        EXPECT_EQ(entry.successes - successesBefore[static_cast<std::size_t>(row)],
                  static_cast<int>(fake.Finds(row)))
            << "row " << row;
    }
    EXPECT_EQ(driver.GetOutcome().found, 3);
    EXPECT_EQ(driver.GetOutcome().enginesSolved, 3);
    EXPECT_TRUE(fake.doc->GetExpertTable()[1].solver == nullptr) << "engines are released with the solve";
}

TEST(ExpertRun, EndingTheSolveStopsTheEngineThatRuns) {
    FakeDoc fake({{0, {Step::Block}}, {1, {Step::Block}}, {2, {Step::Block}}, {3, {Step::Block}}}, kGlsFirst);
    fake.doc->SetSolverSetting(SolverSetting::Expert);
    CountingEvents events;
    ASSERT_TRUE(fake.doc->StartSolve(&events, 1));
    while (fake.Calls(0) == 0)
        std::this_thread::yield();
    // No engine event was delivered, so the document knows no current engine: every engine of
    // the sequence is stopped.
    fake.doc->EndSolve(false);
    EXPECT_FALSE(fake.doc->IsSolving());
    fake.doc->DeliverEvents();
    EXPECT_TRUE(events.engineEvents.empty()) << "engine events of an ended run are dropped";
    EXPECT_EQ(events.finishedCounts, (std::vector<int>{0}));
}

TEST(ExpertRun, SkippingAnEngineHandsOverToTheNext) {
    FakeDoc fake({{0, {Step::Block}}, {1, {Step::Find}}, {2, {Step::Fail}}, {3, {Step::Fail}}}, kGlsFirst);
    fake.doc->SetSolverSetting(SolverSetting::Expert);
    HeadlessSolveDriver driver(*fake.doc);
    ASSERT_TRUE(driver.Start(1));
    while (driver.GetOutcome().enginesStarted == 0)
        fake.doc->WaitForEvents(kWait);
    EXPECT_EQ(fake.doc->GetSolver(), fake.built[0]);
    fake.doc->SkipEngine();
    while (!driver.IsFinished())
        fake.doc->WaitForEvents(kWait);
    EXPECT_EQ(driver.GetOutcome().found, 1);
    EXPECT_EQ(fake.doc->GetSolutions().GetValue("x", 0), "101");
    EXPECT_EQ(fake.Calls(1), 1u);
}

namespace {

// An engine that returns scripted solutions, one per Solve, each an assignment of v and a cost
// (none: no cost label), then finds no more and says how its search ended.
class ScriptedEngine : public FakeSolver {
public:
    struct Found {
        int v;
        std::optional<int> cost;
    };
    ScriptedEngine(RawCSP* problem, std::vector<Found> found, SolveEnd last,
                   std::shared_ptr<Counters> counters)
        : FakeSolver(problem, {Step::Fail}, std::move(counters)), m_found(std::move(found)), m_last(last) {}
    bool Solve() override {
        (void)FakeSolver::Solve();
        const std::size_t call = Calls() - 1;
        if (call >= m_found.size()) {
            SetEnd(m_last);
            return false;
        }
        RawSolution& s = m_solutions.AddSolution();
        s.AddLabel(RawLabel("v", RPtr<RawExpr>(new RawInt(m_found[call].v))));
        if (m_found[call].cost) s.SetCost(RPtr<RawExpr>(new RawInt(*m_found[call].cost)));
        SetEnd(SolveEnd::Solution);
        return true;
    }

private:
    std::vector<Found> m_found;
    SolveEnd m_last;
};

// An Expert run over scripted engines (rows 0 to 3, GLS ranked second); `target` makes the
// problem an optimisation. What the run listed: the store's columns, and the listener's calls.
struct ScriptedExpert {
    using Scripts = std::map<int, std::pair<std::vector<ScriptedEngine::Found>, SolveEnd>>;
    ScriptedExpert(Scripts scripts, bool target) : fake({}, kGlsFirst) {
        if (target) fake.doc->GetOptimisation() = {"Minimise(v);"};
        fake.doc->SetSolverSetting(SolverSetting::Expert);
        for (int kind = 0; kind < 4; ++kind)
            counters[kind] = std::make_shared<FakeSolver::Counters>();
        fake.doc->SetBridgeFactory([this, scripts](RawCSP* problem, const AlgParams*, int kind) {
            const auto script = scripts.find(kind);
            const bool scripted = script != scripts.end();
            return std::make_unique<ScriptedEngine>(
                problem, scripted ? script->second.first : std::vector<ScriptedEngine::Found>{},
                scripted ? script->second.second : SolveEnd::Stopped, counters[kind]);
        });
        fake.doc->SetSolutionListener([this](const RawSolution& s, int k) {
            heard.push_back(std::to_string(k) + ":" + RawValueText(*s.GetLabel(0).GetValue()));
        });
    }
    HeadlessSolveDriver::Outcome Run(int count) {
        HeadlessSolveDriver driver(*fake.doc);
        return driver.Run(count);
    }
    std::size_t Calls(int kind) { return counters[kind]->calls.load(); }
    std::vector<std::string> Column(const std::string& name) {
        const auto lock = fake.doc->LockSolutions();
        for (const auto& column : fake.doc->GetSolutions())
            if (column->GetID() == name) return column->GetValues();
        return {};
    }

    FakeDoc fake;
    std::map<int, std::shared_ptr<FakeSolver::Counters>> counters;
    std::vector<std::string> heard;
};

} // namespace

// Engines of one Expert run find some of the same solutions: each is listed, told and counted
// once, and the engines are credited only with what they added.
TEST(ExpertRun, EachSolutionIsListedOnceWhicheverEngineFindsIt) {
    using F = ScriptedEngine::Found;
    ScriptedExpert expert(
        {{0, {{F{1}, F{2}}, SolveEnd::Thrashing}}, {1, {{F{2}, F{1}, F{3}, F{2}, F{4}}, SolveEnd::Stopped}}},
        false);
    const auto successesBefore = expert.fake.doc->GetExpertTable()[1].successes;
    const auto outcome = expert.Run(-1);
    EXPECT_EQ(outcome.found, 4);
    EXPECT_EQ(outcome.enginesSolved, 4);
    EXPECT_EQ(expert.Column("v"), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(expert.heard, (std::vector<std::string>{"1:1", "2:2", "3:3", "4:4"}));
    EXPECT_EQ(expert.fake.doc->GetRunReport().found, 4);
    EXPECT_EQ(expert.fake.doc->GetExpertTable()[1].successes - successesBefore, 2);
}

// When optimising, a solution is listed only when it is better than every one listed before,
// whichever engine found it, and never more than asked for: complete search's best (its
// thrashing check kept it from proving it) is not followed by a local search's worse ones.
TEST(ExpertRun, WhenOptimisingOnlyABetterSolutionIsListed) {
    using F = ScriptedEngine::Found;
    ScriptedExpert expert(
        {{0, {{F{5, 5}}, SolveEnd::Thrashing}},
         {1,
          {{F{10, 10}, F{9, 9}, F{8, 8}, F{7, 7}, F{6, 6}, F{4, 4}, F{3, 3}, F{2, 2}}, SolveEnd::Stopped}}},
        true);
    const auto outcome = expert.Run(3);
    EXPECT_EQ(outcome.found, 3);
    EXPECT_EQ(expert.Column("Cost"), (std::vector<std::string>{"5", "4", "3"}));
    EXPECT_EQ(expert.heard, (std::vector<std::string>{"1:5", "2:4", "3:3"}));
}

// What one engine proves (every solution, the optimum, none) ends the run with that engine's
// end: the engines after it do not search.
TEST(ExpertRun, AnEngineThatProvesTheAnswerEndsTheRun) {
    using F = ScriptedEngine::Found;
    struct Case {
        const char* what;
        std::vector<F> found;
        SolveEnd end;
        bool target;
    };
    const Case cases[] = {{"all solutions", {F{1}, F{2}}, SolveEnd::Exhausted, false},
                          {"none", {}, SolveEnd::Exhausted, false},
                          {"the optimum", {F{3, 3}, F{2, 2}}, SolveEnd::Optimum, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedExpert expert({{0, {c.found, c.end}}, {1, {{F{7, 1}, F{8, 0}}, SolveEnd::Stopped}}},
                              c.target);
        const auto outcome = expert.Run(-1);
        EXPECT_EQ(outcome.found, static_cast<int>(c.found.size()));
        EXPECT_EQ(outcome.enginesStarted, static_cast<int>(c.found.size()) + 1) << "complete search only";
        EXPECT_EQ(expert.Calls(0), c.found.size() + 1);
        EXPECT_EQ(expert.Calls(1), 0u);
        EXPECT_EQ(expert.fake.doc->GetRunReport().end, RunEnd::Complete);
    }
}

// A run that found nothing says "No Solution found" only when a search proved it; when its
// searches gave up (local searches out of time, complete search cut by the thrashing check) it
// says that nothing was found in the time.
TEST(ExpertRun, NothingFoundIsNoSolutionOnlyWhenProved) {
    struct Case {
        const char* what;
        SolveEnd completeEnd;
        RunEnd end;
        const char* box;
    };
    const Case cases[] = {
        {"proved", SolveEnd::Exhausted, RunEnd::Complete, "No Solution found"},
        {"gave up", SolveEnd::Thrashing, RunEnd::GaveUp, "Timed out - increase search time if desired"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedExpert expert({{0, {{}, c.completeEnd}},
                               {1, {{}, SolveEnd::GaveUp}},
                               {2, {{}, SolveEnd::Stopped}},
                               {3, {{}, SolveEnd::GaveUp}}},
                              true);
        const auto outcome = expert.Run(-1);
        EXPECT_EQ(outcome.found, 0);
        EXPECT_EQ(expert.fake.doc->GetRunReport().end, c.end);
        EXPECT_EQ(expert.fake.messages.Shown(), std::vector<std::string>{c.box});
    }
}

// An engine whose search fails after it started is left out with a note, as one that cannot
// take the problem is, and the others run; only when every engine failed does the run fail.
TEST(ExpertRun, AnEngineWhoseSearchFailsIsLeftOutAndTheOthersRun) {
    using F = ScriptedEngine::Found;
    for (const bool othersFail : {false, true}) {
        SCOPED_TRACE(othersFail ? "every engine fails" : "complete search fails");
        ScriptedExpert expert({{1, {{F{1}, F{2}, F{3}}, SolveEnd::Stopped}}}, false);
        expert.fake.doc->SetBridgeFactory([&](RawCSP* problem, const AlgParams*, int kind) {
            if (kind == 0 || othersFail)
                return std::unique_ptr<FakeSolver>(new FakeSolver(problem, {Step::Throw}, expert.counters[kind]));
            return std::unique_ptr<FakeSolver>(new ScriptedEngine(
                problem, kind == 1 ? std::vector<F>{F{1}, F{2}, F{3}} : std::vector<F>{}, SolveEnd::Stopped,
                expert.counters[kind]));
        });
        std::vector<std::string> notes;
        expert.fake.doc->SetDiagnostics([&](const std::string& text) { notes.push_back(text); });
        const auto outcome = expert.Run(-1);
        if (othersFail) {
            EXPECT_EQ(outcome.found, 0);
            ASSERT_FALSE(expert.fake.messages.Shown().empty());
            EXPECT_EQ(expert.fake.messages.Shown().front(), "the fake search failed");
            continue;
        }
        EXPECT_EQ(outcome.found, 3);
        EXPECT_EQ(expert.Column("v"), (std::vector<std::string>{"1", "2", "3"}));
        EXPECT_EQ(expert.Calls(0), 1u);
        EXPECT_TRUE(expert.fake.messages.Shown().empty());
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].rfind("Expert: ", 0), 0u) << notes[0];
        EXPECT_NE(notes[0].find(" failed and is left out: the fake search failed"), std::string::npos) << notes[0];
    }
}

TEST(NoSolve, StopTimeOutStatisticsAndSkipDoNothing) {
    FakeDoc fake({{0, {Step::Find}}});
    fake.doc->OnStopSolving();
    EXPECT_TRUE(fake.doc->OnSolveTimeout());
    fake.doc->ShowStatistics();
    fake.doc->SkipEngine();
    fake.doc->EngineStarted(0);
    fake.doc->EngineSolved(0);
    fake.doc->EndSolve(true);
    EXPECT_TRUE(fake.messages.Asked().empty());
    EXPECT_TRUE(fake.messages.Shown().empty());
    const auto& table = fake.doc->GetExpertTable();
    EXPECT_EQ(table[0].runs, 1) << "no run took place";
    EXPECT_EQ(fake.doc->DeliverEvents(), 0);
}

TEST(Statistics, SingleRunsCountForTheirEngineOnly) {
    FakeDoc fake({{0, {Step::Find}}, {1, {Step::Fail}}, {4, {Step::Find}}});
    HeadlessSolveDriver driver(*fake.doc);
    driver.Run(1);
    EXPECT_EQ(fake.doc->GetExpertTable()[0].runs, 2);
    EXPECT_EQ(fake.doc->GetExpertTable()[0].successes, 2);
    fake.doc->SetSolverSetting(static_cast<SolverSetting>(1));
    driver.Run(1);
    EXPECT_EQ(fake.doc->GetExpertTable()[1].runs, 2);
    EXPECT_EQ(fake.doc->GetExpertTable()[1].successes, 1);
    fake.doc->SetSolverSetting(static_cast<SolverSetting>(4));
    driver.Run(1);
    EXPECT_EQ(fake.paramsOf[4], &fake.doc->GetParameterBlock(1)) << "setting 4 uses block 1";
    // Clearing the document counts no run that did not take place.
    fake.doc->DeleteContents();
    EXPECT_EQ(fake.doc->GetExpertTable()[1].runs, 2);
    for (int setting : {5, 9, -3}) {
        fake.doc->SetSolverSetting(static_cast<SolverSetting>(setting));
        fake.counts.clear();
        fake.doc->OnNewDocument();
        ExampleDocs::Tiny(fake.doc->GetModel());
        fake.doc->SetSolverSetting(static_cast<SolverSetting>(setting));
        driver.Run(1);
        EXPECT_EQ(fake.Calls(0), 1u) << "setting " << setting << " solves as 0";
        EXPECT_EQ(fake.doc->GetEngineKind(), 0);
    }
}
