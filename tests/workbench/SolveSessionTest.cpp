// The solve session on a hand-moved clock, over a document whose bridges are scripted fakes:
// the time limit's question answered Yes and No, a time limit that runs out under the Stop
// question, Stop answered Yes and No, an Expert engine's turn running out, a normal finish and
// events that come after the finished sequence. Each case ends with the finished sequence done
// once, every timer stopped and nothing left of the solve.

#include "ExampleDocs.hpp"
#include "FakeSolver.hpp"
#include "TempFolder.hpp"

#include "workbench/CTavDoc.hpp"
#include "workbench/SolveSession.hpp"
#include "workbench/SolverRun.hpp"
#include "workbench/WaitingClock.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <map>

using namespace TavLanguage;
using namespace TavBridges;
using namespace TavWorkbench;
using Step = FakeSolver::Step;
using std::chrono::milliseconds;

namespace {

// The text shown when the time limit ends a run. The cases count boxes with exactly this text, so
// wording changes must be made here too.
constexpr const char* kTimedOut = "Timed out - increase search time if desired";

// Time moves only when the test says so; the due timers fire then.
class FakeClock : public WaitingClock {
public:
    // The base clock reads the time only through this lambda. Every reading returns m_now, which
    // starts value-initialised and changes only in Advance.
    FakeClock() : WaitingClock([this] { return m_now; }) {}
    void Advance(milliseconds by) {
        m_now += by;
        // Due timers fire after m_now has moved, so a timer due at exactly the new time fires
        // inside this call. For example, 999 ms then 1 ms fires a 1000 ms limit only on the second
        // call.
        FireDue();
    }

private:
    TimePoint m_now{};
};

// Boxes recorded; questions recorded and answered from a queue (Yes when it is empty), with a
// hook that runs while a question is open, as a box's event loop would.
class ScriptedMessages : public DocMessages {
public:
    void Show(const std::string& text) override {
        shown.push_back(text);
        if (whileShowing) whileShowing(text);
    }
    bool Ask(const std::string& question) override {
        asked.push_back(question);
        // depth counts the questions open at once, and maxDepth keeps the highest. A question
        // asked from inside whileAsking would raise it to 2.
        maxDepth = std::max(maxDepth, ++depth);
        // The hook runs while this question is still counted as open and before its answer is
        // taken. Code in the hook therefore acts as if under an open box.
        if (whileAsking) whileAsking(static_cast<int>(asked.size()));
        --depth;
        // Once the queue is empty, every later question is answered Yes. The cases rely on this
        // for their final Stop question.
        if (answers.empty()) return true;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::vector<std::string> shown;
    std::vector<std::string> asked;
    std::deque<bool> answers;
    // Called with the question's number (from 1).
    std::function<void(int)> whileAsking;
    // Called with each box's text while it is "open".
    std::function<void(const std::string&)> whileShowing;
    int depth = 0;
    int maxDepth = 0;
};

// Keeps every count passed to ResultsChanged, in order, and counts RunFinished calls. Each case
// demands exactly one.
struct RecordingViews : DocViews {
    std::vector<int> results;
    int finished = 0;
    void ResultsChanged(int found) override { results.push_back(found); }
    void RunFinished() override { ++finished; }
};

// Members are destroyed in reverse order of declaration, so doc goes before the views, messages
// and folder it was given.
struct Rig {
    TempFolder folder;
    ScriptedMessages messages;
    RecordingViews views;
    std::unique_ptr<CTavDoc> doc;
    FakeClock clock;
    std::unique_ptr<SolveSession> session;
    std::map<int, std::vector<Step>> scripts;
    // The fakes of the current solve, by bridge kind.
    std::map<int, FakeSolver*> built;

    // The bridge factory is installed before the session is built. The doc is already filled and
    // has its views by then, so Start can build bridges at once.
    explicit Rig(std::map<int, std::vector<Step>> steps) : scripts(std::move(steps)) {
        doc = std::make_unique<CTavDoc>(&messages, folder.Path());
        doc->OnNewDocument();
        ExampleDocs::Tiny(doc->GetModel());
        doc->SetViews(&views);
        // Builds a FakeSolver for each bridge kind the document asks for, and the returned
        // unique_ptr passes ownership to the caller. scripts[kind] gives an empty script for a
        // kind with none, and built[kind] is overwritten if that kind is built again.
        doc->SetBridgeFactory([this](RawCSP* problem, const AlgParams*, int kind) {
            auto fake = std::make_unique<FakeSolver>(problem, scripts[kind]);
            built[kind] = fake.get();
            return fake;
        });
        session = std::make_unique<SolveSession>(*doc, clock);
    }
    ~Rig() {
        // The session goes before the views are detached, so nothing it tears down reports to
        // views that have already gone.
        session.reset();
        doc->SetViews(nullptr);
    }

    // Hands the run's events to the session until `done` holds (the limit only guards against
    // a hang).
    void DeliverUntil(const std::function<bool()>& done) {
        // The guard uses the steady clock, not FakeClock, because FakeClock moves only on Advance
        // and could never end the loop.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) {
                ADD_FAILURE() << "the run's events never came";
                return;
            }
            // Waits up to 20 ms for posted events, then delivers whatever arrived. `done` is
            // checked again after each delivery.
            doc->WaitForPosted(milliseconds(20));
            session->DeliverEvents();
        }
    }
    // All three timers must be stopped for the case to count as cleaned up.
    bool TimersStopped() const {
        return !session->IsTimeLimitRunning() && !session->IsStatisticsTimerRunning() &&
               !session->IsEngineTimerRunning();
    }
};

// One row of the table: how the solve is set up, what the test does to it, and what must hold at
// the end.
struct SessionCase {
    const char* name;
    SolverSetting setting;
    std::map<int, std::vector<Step>> scripts;
    int count;
    milliseconds timeLimit;
    // Copied into ScriptedMessages before Start and answered in order.
    std::deque<bool> answers;
    // What happens once the solve has started.
    std::function<void(Rig&)> act;
    // The questions asked, whether the time limit ended the run, how it ended and with how many.
    std::size_t asked;
    bool timedOut;
    RunEnd end;
    int found;
};

// The table is built once, on the first call.
const std::vector<SessionCase>& Cases() {
    static const std::vector<SessionCase> cases = {
        {"normal finish",
         SolverSetting::CompleteSearch,
         {{0, {Step::Find, Step::Find, Step::Fail}}},
         -1,
         milliseconds(1000),
         {},
         [](Rig& r) {
             // Both timers run straight after Start, before any event is delivered. The script
             // Find, Find, Fail reaches 2 found.
             EXPECT_TRUE(r.session->IsTimeLimitRunning());
             EXPECT_TRUE(r.session->IsStatisticsTimerRunning());
             r.DeliverUntil([&] { return !r.session->IsActive(); });
             EXPECT_EQ(r.views.results.back(), 2);
             EXPECT_EQ(r.doc->GetStatisticsText(), "Algorithm: Fake\r\n");
         },
         0,
         false,
         RunEnd::Complete,
         2},

        {"time-out answered Yes",
         SolverSetting::CompleteSearch,
         {{0, {Step::Block}}},
         1,
         milliseconds(1000),
         {true},
         [](Rig& r) {
             // At 999 ms no question has been asked. The extra 1 ms reaches the 1000 ms limit, and
             // within that same Advance the question is answered Yes, solving stops, the timers
             // stop and the time-out box is shown once.
             r.clock.Advance(milliseconds(999));
             EXPECT_TRUE(r.messages.asked.empty());
             r.clock.Advance(milliseconds(1));
             EXPECT_EQ(r.messages.asked.size(), 1u);
             EXPECT_FALSE(r.doc->IsSolving());
             EXPECT_TRUE(r.TimersStopped());
             EXPECT_EQ(std::count(r.messages.shown.begin(), r.messages.shown.end(), kTimedOut), 1);
             r.DeliverUntil([&] { return !r.session->IsActive(); });
         },
         1,
         true,
         RunEnd::TimedOut,
         0},

        {"time-out answered No goes on and the limit starts again",
         SolverSetting::CompleteSearch,
         {{0, {Step::Block}}},
         1,
         milliseconds(1000),
         {false, true},
         [](Rig& r) {
             // The 1500 ms advance passes the 1000 ms limit, and No lets the solve go on. The
             // limit restarts at 1500, so 2499 ms asks nothing and 2500 ms asks the second
             // question, which is answered Yes.
             r.clock.Advance(milliseconds(1500));
             EXPECT_EQ(r.messages.asked.size(), 1u);
             EXPECT_TRUE(r.doc->IsSolving());
             EXPECT_TRUE(r.session->IsTimeLimitRunning());
             EXPECT_TRUE(r.session->IsStatisticsTimerRunning());
             // A whole limit from the answer, not from the start.
             r.clock.Advance(milliseconds(999));
             EXPECT_EQ(r.messages.asked.size(), 1u);
             r.clock.Advance(milliseconds(1));
             EXPECT_EQ(r.messages.asked.size(), 2u);
             EXPECT_FALSE(r.doc->IsSolving());
             r.DeliverUntil([&] { return !r.session->IsActive(); });
         },
         2,
         true,
         RunEnd::TimedOut,
         0},

        {"stop answered Yes; the run's end waits for the answer",
         SolverSetting::CompleteSearch,
         {{0, {Step::Block}}},
         1,
         milliseconds(1000),
         {true},
         [](Rig& r) {
             // Under the open Stop question the fake is stopped, the run is waited out and its
             // events are delivered. The finished sequence is still held back until the answer.
             r.messages.whileAsking = [&](int) {
                 r.built[0]->Stop();
                 ASSERT_TRUE(r.doc->GetRun()->WaitEnded(std::chrono::seconds(60)));
                 r.session->DeliverEvents();
                 EXPECT_EQ(r.views.finished, 0) << "no finished sequence under the question";
                 EXPECT_TRUE(r.doc->IsSolving());
             };
             r.session->Stop();
             r.messages.whileAsking = nullptr;
             EXPECT_FALSE(r.doc->IsSolving());
             EXPECT_TRUE(r.TimersStopped());
             // The events that waited came with the answer.
             EXPECT_EQ(r.views.finished, 1);
             EXPECT_FALSE(r.session->IsActive());
         },
         1,
         false,
         RunEnd::Stopped,
         0},

        {"stop answered No changes nothing",
         SolverSetting::CompleteSearch,
         {{0, {Step::Block}}},
         1,
         milliseconds(1000),
         {false},
         [](Rig& r) {
             // The first Stop takes the queued No. The second Stop finds the queue empty and is
             // therefore answered Yes, which makes two questions in all.
             r.session->Stop();
             EXPECT_TRUE(r.doc->IsSolving());
             EXPECT_TRUE(r.session->IsTimeLimitRunning());
             EXPECT_TRUE(r.session->IsStatisticsTimerRunning());
             r.session->Stop(); // answered Yes
             r.DeliverUntil([&] { return !r.session->IsActive(); });
         },
         2,
         false,
         RunEnd::Stopped,
         0},

        {"a time-out under the Stop question is asked once that one is answered",
         SolverSetting::CompleteSearch,
         {{0, {Step::Block}}},
         1,
         milliseconds(1000),
         {false, true},
         [](Rig& r) {
             // Question 1 is Stop. Moving 1000 ms inside it reaches the limit, but the time-out
             // question waits until Stop is answered No and is then answered Yes.
             r.messages.whileAsking = [&](int number) {
                 if (number == 1) r.clock.Advance(milliseconds(1000));
             };
             r.session->Stop();
             r.messages.whileAsking = nullptr;
             EXPECT_EQ(r.messages.maxDepth, 1) << "no second box over the first";
             EXPECT_FALSE(r.doc->IsSolving());
             r.DeliverUntil([&] { return !r.session->IsActive(); });
         },
         2,
         true,
         RunEnd::TimedOut,
         0},

        {"an Expert engine whose turn runs out hands over to the next",
         SolverSetting::Expert,
         {{0, {Step::Block}}, {1, {Step::Find}}, {2, {Step::Find}}, {3, {Step::Find}}},
         1,
         SolveSettings::kDefaultTimeLimit,
         {},
         [](Rig& r) {
             // Engine kind 0 blocks. Its turn holds at 19,999 ms and ends at 20,000 ms. Kinds 1 to
             // 3 each script one Find, so whichever takes over finds the single solution.
             r.DeliverUntil([&] { return r.session->IsEngineTimerRunning(); });
             EXPECT_EQ(r.doc->GetSolver(), r.built[0]);
             r.clock.Advance(milliseconds(19'999));
             EXPECT_TRUE(r.session->IsEngineTimerRunning());
             r.clock.Advance(milliseconds(1));
             r.DeliverUntil([&] { return !r.session->IsActive(); });
             EXPECT_EQ(r.doc->GetSolutions().GetValue("x", 0), "1");
         },
         0,
         false,
         RunEnd::Complete,
         1},

        {"events after the finished sequence are dropped",
         SolverSetting::CompleteSearch,
         {{0, {Step::Find}}},
         1,
         milliseconds(1000),
         {},
         [](Rig& r) {
             r.DeliverUntil([&] { return !r.session->IsActive(); });
             // Snapshots taken after the finished sequence. None of the late calls below may
             // change them.
             const std::vector<int> results = r.views.results;
             const int runs = r.doc->GetExpertTable()[0].runs;
             // Calls the session's event handlers directly, after the finish, to check that each
             // one is ignored.
             r.session->progress(5);
             r.session->engineStarted(0);
             r.session->engineSolved(0);
             r.session->finished(5);
             EXPECT_EQ(r.views.results, results);
             EXPECT_EQ(r.views.finished, 1);
             EXPECT_FALSE(r.session->IsEngineTimerRunning());
             EXPECT_EQ(r.doc->GetExpertTable()[0].runs, runs);
         },
         0,
         false,
         RunEnd::Complete,
         1},
    };
    return cases;
}

} // namespace

TEST(SolveSession, Cases) {
    for (const SessionCase& c : Cases()) {
        // Labels every failure inside this iteration with the case name.
        SCOPED_TRACE(c.name);
        // Each case gets a fresh Rig, so no state carries over between cases.
        Rig r(c.scripts);
        r.messages.answers = c.answers;
        // A box waits on the user: the run's end shows before it, never under it.
        r.messages.whileShowing = [&](const std::string& text) {
            EXPECT_EQ(r.views.finished, 1) << "\"" << text << "\" before the run's end showed";
            EXPECT_FALSE(r.session->IsActive()) << text;
        };
        SolveSettings settings = r.doc->GetSolveSettings(c.count);
        settings.setting = c.setting;
        settings.timeLimit = c.timeLimit;
        // An ASSERT failure here returns from the whole test, which skips the remaining cases.
        ASSERT_EQ(r.session->Start(settings), SolveSession::Started::Yes);
        EXPECT_TRUE(r.session->IsActive());
        c.act(r);
        // Time-limit and Stop questions share the text "Stop Solving?", so only their number tells
        // the cases apart.
        EXPECT_EQ(r.messages.asked, std::vector<std::string>(c.asked, "Stop Solving?"));
        EXPECT_EQ(r.session->TimedOut(), c.timedOut);
        // Cast to int so that gtest prints both values as numbers.
        EXPECT_EQ(static_cast<int>(r.doc->GetRunReport().end), static_cast<int>(c.end));
        EXPECT_EQ(r.doc->GetRunReport().found, c.found);
        EXPECT_EQ(r.views.finished, 1);
        EXPECT_FALSE(r.session->IsActive());
        EXPECT_FALSE(r.doc->IsSolving());
        EXPECT_TRUE(r.TimersStopped());
        // The document's solver pointer must be cleared once the finished sequence has run.
        EXPECT_EQ(r.doc->GetSolver(), nullptr);
    }
}
