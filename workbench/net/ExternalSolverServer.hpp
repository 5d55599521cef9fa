#pragma once
// The workbench as the result server's owner: it accepts every program, announces who comes
// and goes, answers each message type, renders the problem description on a thread of its own
// and hands it over on the user-interface thread, keeps each program's checked solutions, and
// runs the two menu commands (send the problem to a chosen slave; show a program's solutions).
//
// Threads: everything runs on the user-interface thread except the description threads, which
// only render a problem they own into text and store it under the description lock, and the
// check threads, which read a program's solutions text against the problem it was sent (parsed
// once, on the first check's thread) so that no text a program sends holds up the others.
// Each thread leaves its result in a mailbox under its own lock and calls the wake function,
// which asks the user-interface thread to call DeliverHandOvers. The wake carries no data, so
// a host can pass it on by a plain queued call. A check result carries its program's number,
// its own sequence number and the problem's generation: it is dropped when the program has
// left, sent newer solutions or been told of a new problem meanwhile. A program has at most
// one check running, and at most kCheckThreads run at once (the others wait, oldest first,
// each program's newest text only); newer solutions stop it and wait for its end. Nothing that
// arrives from the network shows a box: such notices go to the NoticeLog. The menu commands
// show their boxes through showBox.
//
// Memory: a solutions text takes from the server's budget for solutions (CServerObj) when it
// arrives, for itself and for the most its check may allocate and keep
// (ExternalSolutionsReader::BytesBound); what it does not keep goes back when the check ends.
// A text that does not fit is refused with a notice, and the program keeps the solutions it
// had. Accepted solutions hold their share until the program sends others, is told of a new
// problem or leaves; freed memory goes back to the system once no check runs.

#include "workbench/net/CServerObj.hpp"
#include "workbench/net/ExternalDocument.hpp"
#include "workbench/net/ExternalSolutionsReader.hpp"
#include "workbench/net/NoticeLog.hpp"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace TavLanguage {
class RawCSP;
}

namespace TavNet {

class ExternalSolverServer : public CServerObj {
public:
    // Called on a description thread when a hand-over waits: the host arranges for
    // DeliverHandOvers to be called on the user-interface thread. Must not block.
    using Wake = std::function<void()>;

    explicit ExternalSolverServer(Wake wake, MessageLimits limits = {});
    ~ExternalSolverServer() override;

    // The active document (null: none); not owned. Its problem as it stands is the one
    // DocumentChanged compares with.
    void SetDocument(ExternalDocument* document);
    NoticeLog& Notices() { return m_notices; }
    // Boxes of the menu commands (text).
    std::function<void(const std::string&)> showBox;
    // Runs the "External Solvers" dialog on the programs listed (solver name, user number): the
    // user number chosen, nothing when none was (or there is no dialog).
    std::function<std::optional<int>(const UserList& programs)> chooseProgram;

    void ResetUserState(int number);
    // Sends the current problem to one program, rendering its description first if needed.
    // Without a problem it can describe, the program is sent a Broadcast line starting with
    // kNoProblemNotice and the reason (and the notice log says so when the description failed).
    void SendProblem(int number);
    // Tells every program that the problem changed; solutions and descriptions of the old one
    // are no longer taken.
    void ProblemChanged();
    // The document may have changed (any edit, a new or opened document): the notice goes out
    // when its problem text differs from the one last announced, so a command that changed
    // nothing (a dialog cancelled, the solver parameters) keeps the programs' solutions.
    void DocumentChanged();
    // Options/External Solver and View/External Results.
    void ChooseExternalSolver();
    void ShowExternalSolutions();
    // Fills the document's solution store with a program's checked solutions.
    void LoadExternalSolutions(int number);
    // Both menu commands are enabled while a program is connected.
    bool CommandsEnabled() const { return GetUserCount() > 0; }

    bool IsDescriptionReady() const;
    std::string DescriptionText() const;
    // Hands over every description rendered since the last call (user-interface thread).
    void DeliverHandOvers();
    // Description threads started and not yet handed over.
    int RenderingCount() const { return m_rendering; }
    // Checks that run at once; more solutions wait for one of them to end.
    static constexpr std::size_t kCheckThreads = 2;
    // Programs whose solutions are being checked or wait for a check (results not yet
    // delivered).
    int CheckingCount() const { return static_cast<int>(m_checking.size() + m_checkQueue.size()); }
    // Checks running now.
    int RunningChecks() const { return static_cast<int>(m_checking.size()); }
    // The checked solutions a program holds (empty when none).
    ExternalSolutions UserSolutions(int number) const;

protected:
    bool CanAcceptUser() override { return true; }
    void OnUserConnected(int number) override;
    void OnMessageReceived(int number, CMessage& message, MemoryHold& held) override;
    void OnUserDisconnected(int number) override;
    void OnInvalidStream(int number, const std::string& reason) override;
    void OnMemoryBoundReached(int number, const std::string& reason) override;
    void OnMessageNotSent(const std::string& reason) override;

private:
    struct RenderJob {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    struct HandOver {
        bool rendered;
        unsigned generation;
        std::string failure;
    };
    // The problem solutions are checked against: its text, parsed by the first check that
    // needs it, on that check's thread; read-only after that.
    struct CheckProblem {
        explicit CheckProblem(std::string problemText) : text(std::move(problemText)) {}
        const std::string text;
        std::once_flag parsed;
        // Shared, as the parse that made it: the type is incomplete here.
        std::shared_ptr<TavLanguage::RawCSP> problem;
    };
    // The check running for a program, and the budget's share of its text and result.
    struct Checking {
        std::uint64_t sequence;
        std::shared_ptr<std::atomic<bool>> stop;
        MemoryHold held;
    };
    // A solutions text waiting for its check, with the budget's share of it and its result.
    struct WaitingText {
        std::string text;
        MemoryHold held;
    };
    struct CheckResult {
        int number = 0;
        std::uint64_t sequence = 0;
        unsigned generation = 0;
        // Set when the result is no longer wanted (newer solutions, the program left).
        std::shared_ptr<std::atomic<bool>> stop;
        bool accepted = false;
        ExternalSolutions solutions;
        std::string text;
        std::string failure;
    };
    void StartDescriptionThread(int number, std::unique_ptr<TavLanguage::RawCSP> problem);
    void StoreDescription(const std::string& text);
    void HandOverDescription(bool rendered, unsigned generation, const std::string& failure);
    void ReceiveSolutions(int number, std::string text);
    // Starts a check of the text, or queues it while kCheckThreads run.
    void StartCheck(int number, WaitingText waiting);
    // Starts queued checks while fewer than kCheckThreads run.
    void StartQueuedChecks();
    // Gives freed memory back to the system once no check runs and at least kTrimFrom bytes of
    // the budget have been let go since the last time.
    void ReleaseFreedMemory();
    static constexpr std::uint64_t kTrimFrom = 1 << 20;
    void DeliverCheck(CheckResult& result);
    // Stops the program's running check (its result is dropped) and forgets what waits.
    void CancelCheck(int number);
    void RefuseSolutions(int number, const std::string& why);
    void JoinFinishedJobs(bool all);
    // Tells the programs that asked for the problem why none comes.
    void RefuseProblem(const std::vector<int>& numbers, const std::string& why);

    Wake m_wake;
    // Rendered descriptions waiting for the user-interface thread.
    std::mutex m_handOverLock;
    std::vector<HandOver> m_handOvers;
    std::vector<CheckResult> m_checked;
    ExternalDocument* m_document = nullptr;
    NoticeLog m_notices;

    // Guards the description text, whether it is ready, and the problem's generation.
    mutable std::mutex m_descriptionLock;
    bool m_descriptionReady = false;
    std::string m_descriptionText;
    unsigned m_generation = 0;

    // The document's problem text when the last notice went out (or the document was set).
    std::string m_announcedText;
    // The problem text the current generation's description is rendered from, and the problem
    // solutions are checked against (made when the first solutions arrive).
    std::string m_problemText;
    ExternalSolutionsReader::Shape m_problemShape;
    std::shared_ptr<CheckProblem> m_checkProblem;
    // Description and check threads not yet joined.
    std::list<RenderJob> m_jobs;
    // The check running for each program, and the latest solutions waiting for it to end.
    std::map<int, Checking> m_checking;
    std::map<int, WaitingText> m_checkWaiting;
    // Programs whose waiting text waits for a free check thread, oldest first.
    std::deque<int> m_checkQueue;
    std::uint64_t m_checkSequence = 0;
    int m_rendering = 0;
    // Programs waiting for the description being rendered for the current generation (a
    // request while one renders waits for it instead of starting another).
    std::vector<int> m_waiting;
    bool m_renderInFlight = false;
    unsigned m_renderGeneration = 0;
};

} // namespace TavNet
