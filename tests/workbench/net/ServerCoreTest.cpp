// The result server's decisions and user table without sockets: fake connections record what
// is sent, description threads hand over through a queue this test runs.

#include "protocol/MessageDecoder.hpp"
#include "protocol/MessageEncoder.hpp"
#include "protocol/MessageError.hpp"
#include "workbench/net/ExternalSolutionsReader.hpp"
#include "workbench/net/ExternalSolverServer.hpp"
#include "workbench/net/HostDocument.hpp"

#include "language/RawParser.hpp"
#include "language/raw/RawCSP.hpp"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

using namespace TavNet;

namespace {

struct Wire {
    std::vector<CMessage> received;
    bool closed = false;
    bool failWrites = false;
    // A peer that does not read: what it is sent stays queued (`queued` bytes, the last of
    // them in `waiting`) until the test reads it.
    bool idle = false;
    std::uint64_t queued = 0;
    std::string waiting;
    MessageDecoder decoder;
    // Whether the server takes what this peer sends.
    bool reading = true;
    int writes = 0;
    // How often the server asked what waits in this connection.
    mutable int asked = 0;

    void Take(const std::uint8_t* data, std::size_t size) {
        try {
            decoder.Feed(data, size);
        } catch (const MessageError& e) {
            ADD_FAILURE() << "the stream written is no message: " << e.what();
        }
        for (CMessage m; decoder.Next(m);)
            received.push_back(m);
    }
    // The idle peer reads up to `most` of what waits for it.
    void Read(std::size_t most) {
        const std::size_t n = std::min<std::size_t>(most, waiting.size());
        Take(reinterpret_cast<const std::uint8_t*>(waiting.data()), n);
        waiting.erase(0, n);
        queued -= n;
    }
};

class FakeConnection : public ServerConnection {
public:
    explicit FakeConnection(std::shared_ptr<Wire> wire) : m_wire(std::move(wire)) {}
    bool Write(const std::uint8_t* data, std::size_t size) override {
        if (m_wire->failWrites || m_wire->closed) return false;
        ++m_wire->writes;
        if (m_wire->idle) {
            m_wire->queued += size;
            m_wire->waiting.append(reinterpret_cast<const char*>(data), size);
            return true;
        }
        m_wire->Take(data, size);
        return true;
    }
    std::uint64_t QueuedBytes() const override {
        ++m_wire->asked;
        return m_wire->queued;
    }
    void Close() override { m_wire->closed = true; }
    void SetReading(bool reading) override { m_wire->reading = reading; }

private:
    std::shared_ptr<Wire> m_wire;
};

// The user-interface thread's side of the wake: the description threads' calls are counted,
// and the hand-overs delivered when one has come.
class Wakes {
public:
    void Wake() {
        std::lock_guard lock(m_mutex);
        ++m_count;
        m_ready.notify_all();
    }
    // Waits for a wake not yet taken.
    void WaitForOne() {
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [&] { return m_count > m_taken; });
        m_taken = m_count;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    int m_count = 0;
    int m_taken = 0;
};

class ListenerStub : public ServerListener {
public:
    bool Start(int, std::string&) override { return true; }
    void Stop() override {}
};

// A socket layer that flushes once a turn of its event loop: the test is the event loop.
class FlushingListener : public ListenerStub {
public:
    bool ScheduleFlush() override {
        ++asked;
        return true;
    }
    int asked = 0;
};

const char* kProblem = R"(problem: p { domains { intdom d = [0, 9]; } variables { intvar x, y :: d; }
constraints { x <> y; soft(x < 5, 2); } optimisation { minimise(x + y); } })";

Bytes Encoded(MessageType type, const std::string& text) {
    CMessage message(type);
    message.SetString(0, text);
    return MessageEncoder::Encode(message);
}

class ServerCore : public ::testing::Test {
protected:
    ServerCore() : server([this] { wakes.Wake(); }) {
        std::string error;
        EXPECT_TRUE(server.Init(5000, &listener, error));
        server.SetDocument(&document);
        server.showBox = [this](const std::string& text) { boxes.push_back(text); };
    }
    ~ServerCore() override { server.Shutdown(); }

    int Connect() {
        wires.push_back(std::make_shared<Wire>());
        return server.AddUser(std::make_unique<FakeConnection>(wires.back()));
    }
    Wire& W(int number) { return *wires[static_cast<std::size_t>(number - 1)]; }
    void Send(int number, const CMessage& m) {
        const Bytes bytes = MessageEncoder::Encode(m);
        server.OnBytes(number, bytes.data(), bytes.size());
    }
    void SendText(int number, MessageType type, const std::string& text) {
        CMessage m(type);
        m.SetString(0, text);
        Send(number, m);
    }
    // Asks for the problem and, when it is rendered on a thread, runs the hand-over.
    void RequestProblem(int number) {
        const bool renders = !server.IsDescriptionReady();
        SendText(number, MessageType::RequestProblem, "");
        if (renders) RunPosted();
    }
    // Waits for a description or check thread's wake and delivers what it left.
    void RunPosted() {
        wakes.WaitForOne();
        server.DeliverHandOvers();
    }
    // Sends solutions and, when they are checked on a thread, waits for the check's result.
    void SendSolutions(int number, const std::string& text) {
        SendText(number, MessageType::Solutions, text);
        while (server.CheckingCount() > 0)
            RunPosted();
    }
    const CMessage& Last(int number) { return W(number).received.back(); }

public:
    void Wake() { wakes.Wake(); }
    ListenerStub& Listener() { return listener; }

protected:
    Wakes wakes;
    ListenerStub listener;
    HostDocument document;
    ExternalSolverServer server;
    std::vector<std::shared_ptr<Wire>> wires;
    std::vector<std::string> boxes;
};

TEST_F(ServerCore, NumbersAreNeverReusedAndEveryoneHearsOfNewcomers) {
    EXPECT_EQ(Connect(), 1);
    EXPECT_EQ(Connect(), 2);
    ASSERT_EQ(W(1).received.size(), 2u);
    EXPECT_EQ(W(1).received[1].GetType(), MessageType::UserConnected);
    EXPECT_EQ(W(1).received[1].Number(), 2);
    EXPECT_EQ(Last(2).Number(), 2);
    server.OnConnectionLost(1);
    EXPECT_TRUE(W(1).closed);
    EXPECT_EQ(Connect(), 3);
    EXPECT_EQ(server.GetUserNumbers(), (std::vector<int>{2, 3}));
    EXPECT_EQ(server.GetUserName(1), "");
}

TEST_F(ServerCore, RegistrationIsBroadcast) {
    Connect();
    Connect();
    SendText(1, MessageType::Register, "GLS");
    for (int n : {1, 2}) {
        EXPECT_EQ(Last(n).GetType(), MessageType::Broadcast);
        EXPECT_EQ(Last(n).Text(), "GLS registered with server!\n");
    }
    EXPECT_EQ(server.GetUserName(1), "GLS");
    SendText(2, MessageType::TextLine, "hello");
    EXPECT_EQ(Last(1).Text(), "[User#2] hello");
}

TEST_F(ServerCore, AnEventOfOneProgramLooksAtNoOtherConnection) {
    const int count = 100;
    for (int i = 0; i < count; ++i)
        Connect();
    const auto othersAsked = [&](int number) {
        int asked = 0;
        for (int n = 1; n <= count; ++n) {
            const int own = std::exchange(W(n).asked, 0);
            if (n != number) asked += own;
        }
        return asked;
    };
    othersAsked(0);
    // Its bytes left; a message of its that answers no one; a tick.
    server.OnBytesSent(5);
    EXPECT_EQ(othersAsked(5), 0);
    SendText(5, MessageType::Role, "Slave");
    EXPECT_EQ(othersAsked(5), 0);
    server.OnTick();
    EXPECT_EQ(othersAsked(0), 0);
    EXPECT_TRUE(server.IsSlave(5));
}

TEST_F(ServerCore, WhatOneTurnQueuesLeavesInOneWriteForEachConnection) {
    FlushingListener turns;
    ExternalSolverServer crowd(nullptr);
    std::string error;
    ASSERT_TRUE(crowd.Init(5000, &turns, error));
    // 40 programs connect and register within one turn; one of them does not read.
    const int count = 40;
    for (int i = 0; i < count; ++i) {
        wires.push_back(std::make_shared<Wire>());
        ASSERT_EQ(crowd.AddUser(std::make_unique<FakeConnection>(wires.back())), i + 1);
    }
    W(7).idle = true;
    for (int n = 1; n <= count; ++n) {
        const Bytes bytes = Encoded(MessageType::Register, "p" + std::to_string(n));
        crowd.OnBytes(n, bytes.data(), bytes.size());
    }
    EXPECT_EQ(turns.asked, 1);
    EXPECT_TRUE(W(1).received.empty());
    crowd.Flush();
    W(7).Read(W(7).queued);
    for (int n = 1; n <= count; ++n) {
        SCOPED_TRACE("program " + std::to_string(n));
        EXPECT_EQ(W(n).writes, 1);
        // Every newcomer from itself on, then every name, in order.
        const auto& got = W(n).received;
        ASSERT_EQ(got.size(), static_cast<std::size_t>(2 * count - n + 1));
        for (int k = n; k <= count; ++k) {
            EXPECT_EQ(got[static_cast<std::size_t>(k - n)].GetType(), MessageType::UserConnected);
            EXPECT_EQ(got[static_cast<std::size_t>(k - n)].Number(), k);
        }
        for (int k = 1; k <= count; ++k)
            EXPECT_EQ(got[static_cast<std::size_t>(count - n + k)].Text(),
                      "p" + std::to_string(k) + " registered with server!\n");
    }
    // The next turn asks for its own flush.
    const Bytes line = Encoded(MessageType::TextLine, "hello");
    crowd.OnBytes(3, line.data(), line.size());
    EXPECT_EQ(turns.asked, 2);
    crowd.Flush();
    EXPECT_EQ(W(1).received.back().Text(), "[User#3] hello");
    EXPECT_EQ(W(1).writes, 2);
    // A goodbye queued at the end still leaves before the connections close.
    crowd.SendToAll(CMessage(MessageType::ServerDisconnect));
    crowd.Shutdown();
    EXPECT_EQ(W(2).received.back().GetType(), MessageType::ServerDisconnect);
    EXPECT_TRUE(W(2).closed);
}

TEST_F(ServerCore, FirstRequestRendersOnAThreadAndLaterOnesAreServedAtOnce) {
    document.SetProblemText(kProblem);
    Connect();
    Connect();
    SendText(1, MessageType::RequestProblem, "");
    EXPECT_FALSE(server.HasProblem(1));
    RunPosted();
    EXPECT_EQ(server.RenderingCount(), 0);
    ASSERT_EQ(Last(1).GetType(), MessageType::Problem);
    const std::string description = Last(1).Text();
    EXPECT_NE(description.find("<END>"), std::string::npos);
    EXPECT_TRUE(server.HasProblem(1));
    EXPECT_TRUE(server.IsDescriptionReady());

    SendText(2, MessageType::RequestProblem, "");
    EXPECT_EQ(Last(2).GetType(), MessageType::Problem);
    EXPECT_EQ(Last(2).Text(), description);
    EXPECT_TRUE(server.HasProblem(2));
}

TEST_F(ServerCore, RequestsDuringARenderingWaitForIt) {
    document.SetProblemText(kProblem);
    const int a = Connect();
    const int b = Connect();
    SendText(a, MessageType::RequestProblem, "");
    SendText(b, MessageType::RequestProblem, "");
    EXPECT_EQ(server.RenderingCount(), 1);
    RunPosted();
    EXPECT_EQ(Last(a).GetType(), MessageType::Problem);
    EXPECT_EQ(Last(b).GetType(), MessageType::Problem);
    EXPECT_TRUE(server.HasProblem(a));
    EXPECT_TRUE(server.HasProblem(b));
}

TEST_F(ServerCore, ARenderingOfAnOldProblemIsNotHandedOver) {
    document.SetProblemText(kProblem);
    const int a = Connect();
    SendText(a, MessageType::RequestProblem, "");
    server.ProblemChanged();
    RunPosted();
    EXPECT_EQ(Last(a).GetType(), MessageType::ProblemChanged);
    EXPECT_FALSE(server.IsDescriptionReady());
    EXPECT_FALSE(server.HasProblem(a));
}

// A program that asks when there is no problem it can take is told why, in a log line, and
// nothing else; the other programs hear nothing of it.
TEST_F(ServerCore, ARequestWithoutAProblemToGiveIsAnsweredWithTheReason) {
    const struct {
        const char* name;
        const char* problem;
        // Whether the description is refused on a thread of its own (after parsing).
        bool rendered;
        const char* reason;
    } cases[] = {
        {"empty document", "", false, "the problem has no constraint and no optimisation target"},
        {"real variables", R"(problem: lp { variables { realvar a, b; } constraints { a + b >= 1.5; } })",
         true, "The problem description cannot state real variables: a"},
        {"text that does not parse", "problem: p { constraints { x <> ; } }", false, ""},
    };
    for (const auto& c : cases) {
        document.SetProblemText(c.problem);
        server.DocumentChanged();
        const int asker = Connect();
        const int other = Connect();
        const std::size_t otherBefore = W(other).received.size();
        const std::size_t before = W(asker).received.size();
        SendText(asker, MessageType::RequestProblem, "");
        if (c.rendered) RunPosted();
        ASSERT_EQ(W(asker).received.size(), before + 1) << c.name;
        EXPECT_EQ(Last(asker).GetType(), MessageType::Broadcast) << c.name;
        const std::string line = Last(asker).Text();
        EXPECT_EQ(line.rfind(std::string(kNoProblemNotice) + " (" + c.reason, 0), 0u)
            << c.name << ": " << line;
        EXPECT_EQ(line.back(), ')') << c.name;
        EXPECT_EQ(W(other).received.size(), otherBefore) << c.name;
        EXPECT_FALSE(server.HasProblem(asker)) << c.name;
        EXPECT_EQ(server.RenderingCount(), 0) << c.name;
        // The workbench's status bar says it too, where a description failed.
        if (std::string(c.problem).empty()) continue;
        const std::string notice = server.Notices().Entries().back();
        EXPECT_EQ(notice.rfind(kNoProblemNotice, 0), 0u) << c.name << ": " << notice;
    }
}

TEST_F(ServerCore, SolutionsAreTakenOnlyForTheProblemSentAndAreChecked) {
    document.SetProblemText(kProblem);
    const int n = Connect();
    SendSolutions(n, "1 Solution 2 x 3 y 4 Cost 7 Soft 0");
    EXPECT_FALSE(server.HasSolutions(n));
    EXPECT_EQ(server.Notices().Entries().back(), "Solution(s) ignored.  Incorrect problem\n");

    RequestProblem(n);
    struct Case {
        const char* what;
        const char* text;
        bool taken;
    };
    const Case cases[] = {
        {"the example", "1 Solution 2 x 3 y 4 Cost 7 Soft 0", true},
        {"costs recomputed", "1 <S> 2 x 3 y 4 cost -1 soft -1", true},
        {"value out of its domain", "1 <S> 2 x 3 y 14 cost 17 soft 0", false},
        {"constraint broken", "1 <S> 2 x 3 y 3 cost 6 soft 0", false},
        {"unknown name", "1 <S> 2 x 3 z 4 cost 7 soft 0", false},
        {"variable missing", "1 <S> 1 x 3 cost 3 soft 0", false},
        {"variable twice", "1 <S> 3 x 3 y 4 x 5 cost 7 soft 0", false},
        {"huge count", "2147483647 <S> 2 x 3 y 4 cost 7 soft 0", false},
        {"negative count", "-1", false},
        {"short", "1 <S> 2 x 3 y", false},
        {"not a number", "1 <S> 2 x three y 4 cost 7 soft 0", false},
        {"trailing tokens", "1 <S> 2 x 3 y 4 cost 7 soft 0 extra", false},
        {"garbage bytes", "\x01\xff\x80 <S>", false},
    };
    for (const Case& c : cases) {
        SendSolutions(n, c.text);
        EXPECT_EQ(server.HasSolutions(n), c.taken) << c.what;
    }
    SendSolutions(n, "2 <S> 2 x 3 y 4 cost 7 soft 0 <S> 2 y 1 x 6 cost 7 soft 2");
    ASSERT_TRUE(server.HasSolutions(n));
    server.chooseProgram = [](const CServerObj::UserList& programs) {
        EXPECT_EQ(programs, (CServerObj::UserList{{"", 1}}));
        return programs.at(0).second;
    };
    server.ShowExternalSolutions();
    const auto columns = document.Columns();
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[0], (HostDocument::Column{"x", {"3", "6"}}));
    EXPECT_EQ(columns[1], (HostDocument::Column{"y", {"4", "1"}}));
    EXPECT_EQ(columns[2], (HostDocument::Column{"Cost", {"7", "7"}}));
    EXPECT_EQ(columns[3], (HostDocument::Column{"Soft Cost", {"0", "2"}}));
    EXPECT_EQ(document.Shown(), 2);
}

TEST_F(ServerCore, ASetVariableShowsItsMembersAsEveryRoadShowsASet) {
    // One pair per member (element variables skipped), shown in braces like a solve's own sets.
    document.SetProblemText(R"(problem: s { domains { setdom u = {1, 2, 3, 4, 5, 6}; }
variables { setvar s :: u; } constraints { {2, 5} subsetof s; } })");
    const int n = Connect();
    RequestProblem(n);
    SendSolutions(n, "1 <S> 3 s 2 s 5 __s[0] 1 cost 0 soft 0");
    ASSERT_TRUE(server.HasSolutions(n));
    server.chooseProgram = [](const CServerObj::UserList& programs) { return programs.at(0).second; };
    server.ShowExternalSolutions();
    ASSERT_FALSE(document.Columns().empty());
    EXPECT_EQ(document.Columns()[0], (HostDocument::Column{"s", {"{2,5}"}}));
}

TEST_F(ServerCore, NamesAreShownAsDeclaredWhateverCaseAProgramWritesThemIn) {
    // The description carries the declared names; a program may still answer in another case.
    document.SetProblemText(R"(problem: s { domains { intdom D = [0, 3]; setdom U = {1, 2, 3}; }
variables { intvar Take[2] :: d; setvar Set :: u; } constraints { take[0] < TAKE[1]; } })");
    const int n = Connect();
    RequestProblem(n);
    SendSolutions(n, "1 <S> 3 take[0] 1 TAKE[1] 2 set 3 cost 0 soft 0");
    ASSERT_TRUE(server.HasSolutions(n));
    server.chooseProgram = [](const CServerObj::UserList& programs) { return programs.at(0).second; };
    server.ShowExternalSolutions();
    const auto columns = document.Columns();
    ASSERT_GE(columns.size(), 3u);
    EXPECT_EQ(columns[0], (HostDocument::Column{"Take[0]", {"1"}}));
    EXPECT_EQ(columns[1], (HostDocument::Column{"Take[1]", {"2"}}));
    EXPECT_EQ(columns[2], (HostDocument::Column{"Set", {"{3}"}}));
}

TEST_F(ServerCore, ProblemChangedTellsEveryoneAndRefusesOldSolutions) {
    document.SetProblemText(kProblem);
    const int a = Connect();
    const int b = Connect();
    RequestProblem(a);
    SendSolutions(a, "1 <S> 2 x 3 y 4 cost 7 soft 0");
    ASSERT_TRUE(server.HasSolutions(a));
    server.ProblemChanged();
    for (int n : {a, b}) {
        EXPECT_EQ(Last(n).GetType(), MessageType::ProblemChanged);
        EXPECT_EQ(Last(n).Text(), "update problem");
    }
    EXPECT_FALSE(server.HasSolutions(a));
    EXPECT_FALSE(server.IsDescriptionReady());
    SendSolutions(a, "1 <S> 2 x 3 y 4 cost 7 soft 0");
    EXPECT_FALSE(server.HasSolutions(a));
    // The next request renders again.
    RequestProblem(a);
    EXPECT_EQ(Last(a).GetType(), MessageType::Problem);
    EXPECT_TRUE(server.HasProblem(a));
}

// Many solutions of kProblem, each one valid (x = 3, y = 4).
std::string ManySolutions(int count) {
    std::string text = std::to_string(count);
    for (int i = 0; i < count; ++i)
        text += " <S> 2 x 3 y 4 cost 7 soft 0";
    return text;
}

TEST_F(ServerCore, ChecksOfManyProgramsShareTwoThreads) {
    document.SetProblemText(kProblem);
    std::vector<int> programs;
    for (int i = 0; i < 5; ++i) {
        programs.push_back(Connect());
        RequestProblem(programs.back());
    }
    for (int p : programs)
        SendText(p, MessageType::Solutions, ManySolutions(500 + p));
    EXPECT_EQ(server.RunningChecks(), static_cast<int>(ExternalSolverServer::kCheckThreads));
    EXPECT_EQ(server.CheckingCount(), 5);
    while (server.CheckingCount() > 0) {
        RunPosted();
        EXPECT_LE(server.RunningChecks(), static_cast<int>(ExternalSolverServer::kCheckThreads));
    }
    for (int p : programs)
        EXPECT_EQ(server.UserSolutions(p).solutions.size(), static_cast<std::size_t>(500 + p));
}

TEST_F(ServerCore, SolutionsAreCheckedOffTheEventLoopWhileOthersAreAnswered) {
    document.SetProblemText(kProblem);
    const int a = Connect();
    const int b = Connect();
    RequestProblem(a);
    SendText(a, MessageType::Solutions, ManySolutions(2000));
    // The check runs on its own thread: nothing is taken until its result is delivered here,
    // and meanwhile every other message is answered at once.
    EXPECT_EQ(server.CheckingCount(), 1);
    EXPECT_FALSE(server.HasSolutions(a));
    SendText(b, MessageType::TextLine, "still here");
    EXPECT_EQ(Last(b).Text(), "[User#2] still here");
    SendText(b, MessageType::RequestProblem, "");
    EXPECT_EQ(Last(b).GetType(), MessageType::Problem);
    while (server.CheckingCount() > 0)
        RunPosted();
    EXPECT_TRUE(server.HasSolutions(a));
    EXPECT_EQ(server.UserSolutions(a).solutions.size(), 2000u);
}

TEST_F(ServerCore, ACheckResultIsDroppedWhenItsProgramOrProblemHasMovedOn) {
    struct Case {
        const char* what;
        // Runs after the solutions are sent, before the check's result is delivered.
        std::function<void(int)> meanwhile;
        // The solutions held in the end (0: none).
        std::size_t held;
    };
    const std::vector<Case> cases = {
        {"nothing", [](int) {}, 1000},
        {"the program left", [this](int n) { server.OnConnectionLost(n); }, 0},
        {"the program said goodbye", [this](int n) { Send(n, CMessage(MessageType::Disconnect)); }, 0},
        {"the problem changed", [this](int) { server.ProblemChanged(); }, 0},
        {"the program registered again", [this](int n) { SendText(n, MessageType::Register, "GLS"); }, 0},
        {"newer solutions that do not hold",
         [this](int n) { SendText(n, MessageType::Solutions, "1 <S> 2 x 3 y 3 cost 6 soft 0"); }, 0},
        {"newer solutions that hold",
         [this](int n) { SendText(n, MessageType::Solutions, ManySolutions(2)); }, 2},
    };
    document.SetProblemText(kProblem);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int n = Connect();
        RequestProblem(n);
        SendText(n, MessageType::Solutions, ManySolutions(1000));
        c.meanwhile(n);
        while (server.CheckingCount() > 0)
            RunPosted();
        EXPECT_EQ(server.HasSolutions(n), c.held > 0);
        EXPECT_EQ(server.UserSolutions(n).solutions.size(), c.held);
        server.ProblemChanged();
    }
    // A program that asks for the new problem has its solutions taken again.
    const int n = Connect();
    RequestProblem(n);
    SendSolutions(n, "1 <S> 2 x 3 y 4 cost 7 soft 0");
    EXPECT_TRUE(server.HasSolutions(n));
}

TEST_F(ServerCore, RolesAndTheSlaveCommand) {
    const int a = Connect();
    SendText(a, MessageType::Register, "GLS");
    server.ChooseExternalSolver();
    EXPECT_EQ(boxes.back(), "No problem to solve!");
    document.SetProblemText(kProblem);
    server.ChooseExternalSolver();
    EXPECT_EQ(boxes.back(), "No external slave solvers!");
    SendText(a, MessageType::Role, "slave");
    EXPECT_FALSE(server.IsSlave(a));
    SendText(a, MessageType::Role, "Slave");
    EXPECT_TRUE(server.IsSlave(a));
    server.chooseProgram = [](const CServerObj::UserList& programs) {
        EXPECT_EQ(programs, (CServerObj::UserList{{"GLS", 1}}));
        return programs.at(0).second;
    };
    server.ChooseExternalSolver();
    RunPosted();
    EXPECT_EQ(Last(a).GetType(), MessageType::Problem);
    server.ShowExternalSolutions();
    EXPECT_EQ(boxes.back(), "No external solver solutions to display!");
    SendText(a, MessageType::Role, "Master");
    EXPECT_FALSE(server.IsSlave(a));
}

TEST_F(ServerCore, TwoMessagesInOnePieceAndAGoodbyeStopsReading) {
    const int a = Connect();
    const int b = Connect();
    CMessage reg(MessageType::Register);
    reg.SetString(0, "A");
    CMessage bye(MessageType::Disconnect);
    Bytes bytes = MessageEncoder::Encode(reg);
    MessageEncoder::Encode(bye, bytes);
    MessageEncoder::Encode(reg, bytes);
    server.OnBytes(a, bytes.data(), bytes.size());
    EXPECT_TRUE(W(a).closed);
    EXPECT_EQ(server.GetUserCount(), 1);
    // b heard one registration and one departure.
    int registrations = 0;
    int departures = 0;
    for (const CMessage& m : W(b).received) {
        registrations += m.GetType() == MessageType::Broadcast;
        departures += m.GetType() == MessageType::Disconnect && m.Number() == a;
    }
    EXPECT_EQ(registrations, 1);
    EXPECT_EQ(departures, 1);
    server.OnConnectionLost(a);
    EXPECT_EQ(W(b).received.back().GetType(), MessageType::Disconnect);
    EXPECT_EQ(W(b).received.size(), 3u);
}

TEST_F(ServerCore, EveryWayOfLeavingIsAnnouncedOnce) {
    const int a = Connect();
    const int b = Connect();
    const int c = Connect();
    const int d = Connect();
    auto departures = [&](int hearer, int who) {
        int count = 0;
        for (const CMessage& m : W(hearer).received)
            count += m.GetType() == MessageType::Disconnect && m.Number() == who;
        return count;
    };
    // A failed send during a broadcast.
    W(b).failWrites = true;
    SendText(a, MessageType::TextLine, "line");
    EXPECT_EQ(server.GetUserNumbers(), (std::vector<int>{a, c, d}));
    // Garbage on the stream.
    const Bytes garbage = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F};
    server.OnBytes(c, garbage.data(), garbage.size());
    EXPECT_EQ(server.Notices().Entries().back().rfind("Received invalid message!", 0), 0u);
    // The end of the stream.
    server.OnConnectionLost(d);
    server.OnConnectionLost(d);
    EXPECT_EQ(server.GetUserNumbers(), (std::vector<int>{a}));
    for (int who : {b, c, d})
        EXPECT_EQ(departures(a, who), 1) << who;
    // A type the workbench does not take, and a code no type has, are notices, not boxes; the
    // program stays connected.
    SendText(a, MessageType::ServerDisconnect, "x");
    EXPECT_EQ(server.Notices().Entries().back(), "Received invalid message!");
    const std::size_t notices = server.Notices().Entries().size();
    Send(a, CMessage::OfCode(42));
    EXPECT_EQ(server.Notices().Entries().size(), notices + 1);
    EXPECT_EQ(server.Notices().Entries().back(), "Received invalid message!");
    EXPECT_EQ(server.GetUserNumbers(), (std::vector<int>{a}));
    EXPECT_TRUE(boxes.empty());
}

// A server whose budget is small enough for a test to fill, on fake connections of its own,
// with a clock that moves when the test says.
struct Bounded {
    Bounded(ServerCore& fixture, std::uint64_t limit, HostDocument* document = nullptr)
        : server([&fixture] { fixture.Wake(); }, Limits(limit)) {
        std::string error;
        EXPECT_TRUE(server.Init(5000, &fixture.Listener(), error));
        if (document != nullptr) server.SetDocument(document);
        server.SetClock([this] { return now; });
    }
    ~Bounded() { server.Shutdown(); }
    static MessageLimits Limits(std::uint64_t limit) {
        MessageLimits limits;
        limits.maxHeldBytes = limit;
        return limits;
    }
    int Connect(bool idle = false) {
        wires.push_back(std::make_shared<Wire>());
        wires.back()->idle = idle;
        return server.AddUser(std::make_unique<FakeConnection>(wires.back()));
    }
    Wire& W(int number) { return *wires[static_cast<std::size_t>(number - 1)]; }
    // Bytes [from, to) of bytes, in pieces of 64 KB as a socket hands them over.
    void Feed(int number, const Bytes& bytes, std::size_t from, std::size_t to) {
        for (std::size_t at = from; at < to; at += std::min<std::size_t>(to - at, 1 << 16))
            server.OnBytes(number, bytes.data() + at, std::min<std::size_t>(to - at, 1 << 16));
    }
    void Send(int number, const Bytes& bytes) { Feed(number, bytes, 0, bytes.size()); }
    // How many lines of `length` characters the program heard go round.
    long Heard(int number, std::size_t length) {
        const auto& received = W(number).received;
        return std::count_if(received.begin(), received.end(), [&](const CMessage& m) {
            return m.GetType() == MessageType::Broadcast && m.Text().size() == length;
        });
    }
    // Lets `ms` pass, with the ticks the socket layer gives meanwhile.
    void Pass(int ms) {
        for (int t = 0; t < ms; t += static_cast<int>(CServerObj::kTick.count())) {
            now += std::min(CServerObj::kTick, std::chrono::milliseconds(ms - t));
            server.OnTick();
        }
    }
    std::chrono::steady_clock::time_point now =
        std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    ExternalSolverServer server;
    std::vector<std::shared_ptr<Wire>> wires;
};

TEST_F(ServerCore, UnfinishedMessagesOfAllProgramsAreBoundedTogether) {
    Bounded bounded(*this, 1 << 20);
    // A line of 360,000 characters, held back before its last byte.
    const Bytes bytes = Encoded(MessageType::TextLine, std::string(360000, 'x'));
    const int a = bounded.Connect();
    const int b = bounded.Connect();
    const int c = bounded.Connect();
    bounded.Feed(a, bytes, 0, bytes.size() - 1);
    bounded.Feed(b, bytes, 0, bytes.size() - 1);
    EXPECT_GE(bounded.server.HeldBytes(), 719900u);
    // A third would take them past 1 MB: that program is dropped with a notice, and only it.
    bounded.Feed(c, bytes, 0, bytes.size() - 1);
    EXPECT_EQ(bounded.server.GetUserNumbers(), (std::vector<int>{a, b}));
    EXPECT_TRUE(bounded.W(c).closed);
    EXPECT_EQ(bounded.server.Notices().Entries().back(),
              "User#3 disconnected: unfinished messages of all connections would hold more than 1 MB");
    EXPECT_EQ(bounded.W(a).received.back().GetType(), MessageType::Disconnect);
    EXPECT_EQ(bounded.W(a).received.back().Number(), c);
    EXPECT_LT(bounded.server.HeldBytes(), 1u << 20);
    // The others finish their messages, which go round as usual, and leave room for more.
    bounded.server.OnBytes(a, bytes.data() + bytes.size() - 1, 1);
    EXPECT_EQ(bounded.Heard(b, 360009), 1);
    bounded.server.OnConnectionLost(b);
    const int d = bounded.Connect();
    bounded.Feed(d, bytes, 0, bytes.size() - 1);
    EXPECT_EQ(bounded.server.GetUserCount(), 2);
    bounded.server.OnConnectionLost(d);
    EXPECT_EQ(bounded.server.HeldBytes(), 0u);
}

TEST_F(ServerCore, WhatGoesRoundCountsBesideWhatIsHeld) {
    Bounded bounded(*this, 1 << 20);
    const int a = bounded.Connect();
    const int b = bounded.Connect();
    // b holds an unfinished message of 400,000 characters.
    const Bytes partial = Encoded(MessageType::TextLine, std::string(400000, 'y'));
    bounded.Feed(b, partial, 0, partial.size() - 1);
    // A line goes round as it was read, without a copy: it fits beside that.
    const Bytes line = Encoded(MessageType::TextLine, std::string(300000, 'x'));
    bounded.Send(a, line);
    EXPECT_EQ(bounded.Heard(a, 300009), 1);
    EXPECT_EQ(bounded.Heard(b, 300009), 1);
    // A name is kept and its announcement is a copy: both do not fit beside b's message. The
    // name is taken, the announcement is not made, and a notice says why.
    const std::string name(330000, 'n');
    bounded.Send(a, Encoded(MessageType::Register, name));
    EXPECT_EQ(bounded.server.GetUserName(a), name);
    EXPECT_EQ(bounded.Heard(b, 330000 + 25), 0);
    EXPECT_EQ(
        bounded.server.Notices().Entries().back().rfind("Message not sent: a message of 330041 bytes", 0),
        0u);
    EXPECT_EQ(bounded.server.GetUserCount(), 2);
    EXPECT_LE(bounded.server.HeldBytes(), 1u << 20);
    // With b's message done, a registration goes round.
    bounded.server.OnBytes(b, partial.data() + partial.size() - 1, 1);
    bounded.Send(a, Encoded(MessageType::Register, name));
    EXPECT_EQ(bounded.Heard(b, 330000 + 25), 1);
    bounded.server.OnConnectionLost(a);
    EXPECT_EQ(bounded.server.HeldBytes(), 0u);
}

TEST_F(ServerCore, BroadcastsToPeersThatDoNotReadStayWithinTheBound) {
    Bounded bounded(*this, 1 << 20);
    const int sender = bounded.Connect();
    std::vector<int> idle;
    for (int i = 0; i < 6; ++i)
        idle.push_back(bounded.Connect(true));
    const Bytes line = Encoded(MessageType::TextLine, std::string(200000, 'x'));
    const auto idleLeft = [&] {
        return std::count_if(idle.begin(), idle.end(), [&](int n) { return !bounded.W(n).closed; });
    };
    // Two lines: each is held once, whoever waits for it, and each idle connection is handed a
    // bounded piece of it (1/64 of the bound), however much waits.
    for (int round = 1; round <= 2; ++round) {
        bounded.Send(sender, line);
        EXPECT_EQ(idleLeft(), 6);
        EXPECT_EQ(bounded.Heard(sender, 200009), round);
        EXPECT_LT(bounded.server.HeldBytes(), round * 200100u + 6 * (2u << 14));
        for (int n : idle)
            EXPECT_LT(bounded.W(n).queued, 2u << 14);
    }
    // The idle peers have more than a quarter of the bound waiting: until they are seen not to
    // read, the sender waits for them; then it goes on.
    EXPECT_FALSE(bounded.server.IsReading(sender));
    bounded.Pass(900);
    EXPECT_FALSE(bounded.server.IsReading(sender));
    bounded.Pass(350);
    EXPECT_TRUE(bounded.server.IsReading(sender));
    EXPECT_TRUE(bounded.W(sender).reading);
    // A third would take each idle queue past its share of half the bound: every idle peer
    // goes, with a notice, and what waited for them comes back.
    bounded.Send(sender, line);
    EXPECT_EQ(idleLeft(), 0);
    EXPECT_EQ(bounded.Heard(sender, 200009), 3);
    EXPECT_NE(bounded.server.Notices().Entries().back().find("does not read what it was sent"),
              std::string::npos);
    EXPECT_EQ(bounded.server.GetUserNumbers(), std::vector<int>{sender});
    EXPECT_EQ(bounded.server.HeldBytes(), 0u);
    // A newcomer that reads is answered.
    const int late = bounded.Connect();
    bounded.Send(sender, line);
    EXPECT_EQ(bounded.Heard(sender, 200009), 4);
    EXPECT_EQ(bounded.Heard(late, 200009), 1);
}

TEST_F(ServerCore, AnIdlePeerIsHandedMoreAsItReads) {
    Bounded bounded(*this, 1 << 20);
    const int sender = bounded.Connect();
    const int slow = bounded.Connect(true);
    const Bytes line = Encoded(MessageType::TextLine, std::string(100000, 'x'));
    bounded.W(slow).Read(bounded.W(slow).queued);
    bounded.Send(sender, line);
    EXPECT_LT(bounded.W(slow).queued, 2u << 14);
    // The peer takes what it was handed; the socket layer says so, and the next piece follows.
    std::uint64_t total = 0;
    while (bounded.W(slow).queued > 0) {
        total += bounded.W(slow).queued;
        bounded.W(slow).Read(bounded.W(slow).queued);
        bounded.server.OnBytesSent(slow);
    }
    EXPECT_EQ(total, line.size() + 9);
    EXPECT_EQ(bounded.Heard(slow, 100009), 1);
    EXPECT_EQ(bounded.server.HeldBytes(), 0u);
}

TEST_F(ServerCore, APeerThatReadsSlowlyIsNeverCutOffItsSenderWaitsForIt) {
    Bounded bounded(*this, 1 << 20);
    const int sender = bounded.Connect();
    const int slow = bounded.Connect(true);
    const int idleA = bounded.Connect(true);
    const int idleB = bounded.Connect(true);
    // Twelve lines of 100 KB, 1.2 MB in all, each of its own letter.
    Bytes stream;
    for (int k = 0; k < 12; ++k) {
        const Bytes line = Encoded(MessageType::TextLine, std::string(100000, static_cast<char>('a' + k)));
        stream.insert(stream.end(), line.begin(), line.end());
    }
    // Steps of 10 ms: the sender sends 64 KB while the server reads it, the slow peer reads
    // 10 KB (1 MB/s), the others never read.
    std::size_t at = 0;
    int heldSteps = 0;
    for (int step = 0; step < 5000 && (at < stream.size() || bounded.W(slow).queued > 0); ++step) {
        if (bounded.W(sender).reading && at < stream.size()) {
            const std::size_t n = std::min<std::size_t>(stream.size() - at, 1 << 16);
            bounded.server.OnBytes(sender, stream.data() + at, n);
            at += n;
        } else if (at < stream.size()) {
            ++heldSteps;
        }
        bounded.W(slow).Read(10000);
        bounded.server.OnBytesSent(slow);
        bounded.Pass(10);
        ASSERT_FALSE(bounded.W(slow).closed) << "step " << step;
        ASSERT_LE(bounded.server.HeldBytes(), 1u << 20);
    }
    // Every line reached the slow peer, in order; the sender waited for it.
    std::string letters;
    for (const CMessage& m : bounded.W(slow).received)
        if (m.GetType() == MessageType::Broadcast && m.Text().size() == 100009) letters += m.Text().back();
    EXPECT_EQ(letters, "abcdefghijkl");
    EXPECT_GT(heldSteps, 0);
    EXPECT_TRUE(bounded.W(sender).reading);
    EXPECT_EQ(bounded.Heard(sender, 100009), 12);
    // The peers that do not read went, each with a notice, and hold nothing now.
    EXPECT_TRUE(bounded.W(idleA).closed);
    EXPECT_TRUE(bounded.W(idleB).closed);
    EXPECT_EQ(bounded.server.GetUserNumbers(), (std::vector<int>{sender, slow}));
    EXPECT_NE(bounded.server.Notices().Entries().back().find("does not read what it was sent"),
              std::string::npos);
    EXPECT_EQ(bounded.server.HeldBytes(), 0u);
}

TEST_F(ServerCore, RoomIsMadeOnlyByDroppingPeersThatDoNotRead) {
    Bounded bounded(*this, 1 << 20);
    const int sender = bounded.Connect();
    const int reader = bounded.Connect(true);
    const int idle = bounded.Connect(true);
    const int holder = bounded.Connect();
    // Two lines of 150 KB wait for the reader and the idle peer alike.
    for (int k = 0; k < 2; ++k)
        bounded.Send(sender, Encoded(MessageType::TextLine, std::string(150000, 'x')));
    // The reader reads a little, slowly; the idle peer does not.
    for (int k = 0; k < 12; ++k) {
        bounded.W(reader).Read(5000);
        bounded.server.OnBytesSent(reader);
        bounded.Pass(100);
    }
    // A message of 700 KB does not fit beside the lines: the idle peer goes, but the lines are
    // still the reader's and its drop gives nothing more, so the reader stays and the program
    // whose own message passes the bound goes.
    const Bytes big = Encoded(MessageType::TextLine, std::string(700000, 'u'));
    bounded.Feed(holder, big, 0, big.size() - 1);
    EXPECT_TRUE(bounded.W(idle).closed);
    EXPECT_TRUE(bounded.W(holder).closed);
    EXPECT_FALSE(bounded.W(reader).closed);
    EXPECT_EQ(bounded.server.GetUserNumbers(), (std::vector<int>{sender, reader}));
    // The reader gets every byte of both lines.
    while (bounded.W(reader).queued > 0) {
        bounded.W(reader).Read(1 << 16);
        bounded.server.OnBytesSent(reader);
    }
    EXPECT_EQ(bounded.Heard(reader, 150009), 2);
    EXPECT_EQ(bounded.server.HeldBytes(), 0u);
}

TEST_F(ServerCore, SolutionsOfAllProgramsAreBoundedTogether) {
    // 4 MB in all, 2 MB of it for solutions: a text of 5,000 solutions (140 KB) and what its
    // check may keep take about 1 MB.
    Bounded bounded(*this, 4 << 20, &document);
    document.SetProblemText(kProblem);
    std::vector<int> programs;
    for (int i = 0; i < 3; ++i) {
        programs.push_back(bounded.Connect());
        bounded.Send(programs.back(), Encoded(MessageType::RequestProblem, ""));
        if (i == 0) {
            wakes.WaitForOne();
            bounded.server.DeliverHandOvers();
        }
        ASSERT_TRUE(bounded.server.HasProblem(programs.back()));
    }
    const auto deliverChecks = [&] {
        while (bounded.server.CheckingCount() > 0) {
            wakes.WaitForOne();
            bounded.server.DeliverHandOvers();
            EXPECT_LE(bounded.server.SolutionsHeldBytes(), 2u << 20);
        }
    };
    const auto held = [&](int n) { return bounded.server.UserSolutions(n).solutions.size(); };
    const Bytes many = Encoded(MessageType::Solutions, ManySolutions(5000));
    for (int n : programs)
        bounded.Send(n, many);
    // The third does not fit beside the two being checked: refused at once, with a notice.
    EXPECT_EQ(bounded.server.CheckingCount(), 2);
    EXPECT_NE(bounded.server.Notices().Entries().back().find("User#3: solutions not taken"),
              std::string::npos);
    deliverChecks();
    EXPECT_EQ(held(1), 5000u);
    EXPECT_EQ(held(2), 5000u);
    EXPECT_EQ(held(3), 0u);
    // A program whose newer text does not fit keeps what it had.
    bounded.Send(1, Encoded(MessageType::Solutions, ManySolutions(20000)));
    deliverChecks();
    EXPECT_EQ(held(1), 5000u);
    EXPECT_NE(bounded.server.Notices().Entries().back().find("its earlier solutions are kept"),
              std::string::npos);
    // When a holder leaves, its share comes back and the third is taken.
    bounded.server.OnConnectionLost(2);
    bounded.Send(3, many);
    deliverChecks();
    EXPECT_EQ(held(3), 5000u);
    // Nothing is held for programs that have gone.
    bounded.server.OnConnectionLost(1);
    bounded.server.OnConnectionLost(3);
    EXPECT_EQ(bounded.server.SolutionsHeldBytes(), 0u);
    EXPECT_EQ(bounded.server.HeldBytes(), 0u);
}

TEST_F(ServerCore, WhatAProgramLeftBehindCountsUntilItGoes) {
    Bounded bounded(*this, 4 << 20, &document);
    document.SetProblemText(kProblem);
    const int n = bounded.Connect();
    // Its name.
    bounded.Send(n, Encoded(MessageType::Register, std::string(300000, 'n')));
    EXPECT_GE(bounded.server.HeldBytes(), 300000u);
    // Its solutions text while it waits for a check thread, while it is checked, and once taken.
    bounded.Send(n, Encoded(MessageType::RequestProblem, ""));
    wakes.WaitForOne();
    bounded.server.DeliverHandOvers();
    const std::string text = ManySolutions(3000);
    bounded.Send(n, Encoded(MessageType::Solutions, text));
    EXPECT_GE(bounded.server.SolutionsHeldBytes(), 2 * text.size());
    while (bounded.server.CheckingCount() > 0) {
        wakes.WaitForOne();
        bounded.server.DeliverHandOvers();
    }
    ASSERT_TRUE(bounded.server.HasSolutions(n));
    EXPECT_GE(bounded.server.SolutionsHeldBytes(), text.size());
    // A new problem: the solutions go, the name stays.
    bounded.server.ProblemChanged();
    EXPECT_EQ(bounded.server.SolutionsHeldBytes(), 0u);
    EXPECT_GE(bounded.server.HeldBytes(), 300000u);
    bounded.server.OnConnectionLost(n);
    EXPECT_EQ(bounded.server.HeldBytes(), 0u);
}

TEST(NoticeLog, HoldsBackBurstsAndSaysHowMany) {
    auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    NoticeLog log([&] { return now; });
    std::vector<std::string> shown;
    log.SetDisplay([&](const std::string& t) { shown.push_back(t); });
    for (int i = 0; i < 20; ++i)
        log.Add("n");
    EXPECT_EQ(shown.size(), static_cast<std::size_t>(NoticeLog::kBurst));
    EXPECT_EQ(log.HeldBack(), 20 - NoticeLog::kBurst);
    now += std::chrono::seconds(2);
    log.Add("later");
    EXPECT_EQ(shown.back(), "later (15 more notices in the log)");
    EXPECT_EQ(log.Entries().size(), 21u);
}

} // namespace
