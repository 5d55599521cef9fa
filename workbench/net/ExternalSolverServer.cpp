/*
 * Runs the workbench's side of the result server on the user-interface thread. It answers each
 * program's messages, renders the problem description and checks solution texts on worker threads,
 * and takes their results back through DeliverHandOvers. Both kinds of thread capture this object.
 * They touch only the description members, under m_descriptionLock, and the two mailboxes, under
 * m_handOverLock. m_generation, raised by ProblemChanged, tags every render and check, so a result
 * for an older problem is recognised and dropped. Every thread is kept in m_jobs until it is
 * joined, and the destructor joins them all before the members go.
 */
#include "workbench/net/ExternalSolverServer.hpp"

#include "workbench/net/ExternalSolutionsReader.hpp"

#include "bridges/GenExtDesc.hpp"
#include "language/RawParser.hpp"
#include "language/raw/RawCSP.hpp"
#include "platform/Cancelled.hpp"

#include <algorithm>
#include <sstream>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace TavLanguage;
using namespace TavBridges;

namespace TavNet {

namespace {

// Parses into a fresh RawCSP and returns it on success, leaving failure untouched. On a parse
// error it writes the streamed ParserErr into failure and returns null, so a caller's default
// failure text survives any other failure.
std::unique_ptr<RawCSP> ParseProblem(const std::string& text, std::string& failure) {
    auto problem = std::make_unique<RawCSP>();
    ParserInfo info;
    const ParserErr err = ParseCSPText(text, &info, problem.get());
    if (err.IsOk()) return problem;
    std::ostringstream reason;
    reason << err;
    failure = reason.str();
    return nullptr;
}

// Item 0's string as CMessage::Text reads it, without a copy.
const std::string& TextOf(const CMessage& message) {
    // A function-local static, so the returned reference stays valid after the call when the
    // message has no items.
    static const std::string none;
    return message.Items().empty() ? none : message.Items().front().string;
}

// Item 0's string moved out of the message.
std::string TakeText(CMessage& message) {
    // The item's string is left moved-from, so the message must not be read for its text
    // afterwards.
    return message.Items().empty() ? std::string() : std::move(message.Items().front().string);
}

// The shift truncates to whole mebibytes: 3,500,000 bytes shows as "3 MB", and anything under
// 1,048,576 shows as "0 MB".
std::string Megabytes(std::uint64_t bytes) {
    return std::to_string(bytes >> 20) + " MB";
}

} // namespace

ExternalSolverServer::ExternalSolverServer(Wake wake, MessageLimits limits)
    : CServerObj(limits), m_wake(std::move(wake)) {}

ExternalSolverServer::~ExternalSolverServer() {
    // Check threads are told to stop first, so the join below waits less for them. Description
    // threads have no stop flag and are waited for in full.
    for (auto& [number, checking] : m_checking)
        checking.stop->store(true);
    // All threads capture this, so they must be joined before any member is destroyed.
    JoinFinishedJobs(true);
    // The workbench closes normally: the programs are told so before their connections close,
    // so that they do not take it for a lost connection.
    if (GetUserCount() > 0) SendToAll(CMessage(MessageType::ServerDisconnect));
    Shutdown();
}

// With all false, only threads whose done flag is set are joined. done is their last step, so the
// join returns at once. erase yields the next element, which keeps the loop valid.
void ExternalSolverServer::JoinFinishedJobs(bool all) {
    for (auto it = m_jobs.begin(); it != m_jobs.end();) {
        if (all || it->done->load()) {
            if (it->thread.joinable()) it->thread.join();
            it = m_jobs.erase(it);
        } else {
            ++it;
        }
    }
}

void ExternalSolverServer::OnUserConnected(int number) {
    CMessage message(MessageType::UserConnected);
    message.SetInt(0, static_cast<std::int32_t>(number));
    SendToAll(message);
}

void ExternalSolverServer::OnUserDisconnected(int number) {
    // The check comes first: its result is then dropped as stale and any waiting text is forgotten
    // before the others hear of the leave.
    CancelCheck(number);
    CMessage message(MessageType::Disconnect);
    message.SetInt(0, static_cast<std::int32_t>(number));
    SendToAll(message);
    // What it held (its solutions, its queue) is freed by now.
    ReleaseFreedMemory();
}

void ExternalSolverServer::OnInvalidStream(int number, const std::string& reason) {
    m_notices.Add("Received invalid message! (User#" + std::to_string(number) + ": " + reason + ")");
}

void ExternalSolverServer::OnMemoryBoundReached(int number, const std::string& reason) {
    m_notices.Add("User#" + std::to_string(number) + " disconnected: " + reason);
}

void ExternalSolverServer::OnMessageNotSent(const std::string& reason) {
    m_notices.Add("Message not sent: " + reason);
}

void ExternalSolverServer::ResetUserState(int number) {
    SetHasSolutions(false, number);
    SetProblemSent(false, number);
}

void ExternalSolverServer::OnMessageReceived(int number, CMessage& message, MemoryHold& held) {
    if (const std::optional<MessageType> type = message.GetType()) {
        switch (*type) {
        case MessageType::RequestProblem:
            SendProblem(number);
            return;
        case MessageType::Register: {
            // The name keeps the message's share of the budget.
            std::string name = TakeText(message);
            // The name is taken out before the reset and the broadcast, and only then moved into
            // SetUserName, so the broadcast line still has it.
            ResetUserState(number);
            SendTextToAll(MessageType::Broadcast, name, " registered with server!\n");
            SetUserName(number, std::move(name), std::move(held));
            SetSlave(number, false);
            return;
        }
        case MessageType::TextLine:
            // The line read goes round as it is, with its share of the budget.
            SendTextToAll(MessageType::Broadcast, "[User#" + std::to_string(number) + "] ", TakeText(message),
                          std::move(held));
            return;
        case MessageType::Disconnect:
            // Leaving on its own word is leaving as when the connection ends.
            RemoveUser(number);
            OnUserDisconnected(number);
            return;
        case MessageType::Solutions: {
            // The text takes the budget's share for solutions in place of the message's.
            std::string text = TakeText(message);
            // The message's share goes back before ReceiveSolutions takes one sized for the text
            // and its check, so the text is never counted twice.
            held.Release();
            ReceiveSolutions(number, std::move(text));
            return;
        }
        case MessageType::Role: {
            const std::string& role = TextOf(message);
            // Any other role text is ignored without a notice.
            if (role == "Master")
                SetSlave(number, false);
            else if (role == "Slave")
                SetSlave(number, true);
            return;
        }
        // These types only travel from the workbench to a program. Received from a program, they
        // fall through to the notice below.
        case MessageType::Problem:
        case MessageType::Broadcast:
        case MessageType::ServerDisconnect:
        case MessageType::UserConnected:
        case MessageType::ProblemChanged:
            break;
        }
    }
    // A type only the workbench sends, or a code no type has.
    m_notices.Add("Received invalid message!");
}

void ExternalSolverServer::RefuseSolutions(int number, const std::string& why) {
    // Clearing the flag hides the program's earlier solutions from UserSolutions and
    // LoadExternalSolutions.
    SetHasSolutions(false, number);
    m_notices.Add("Solution(s) ignored.  Incorrect problem\n");
    if (!why.empty()) m_notices.Add("User#" + std::to_string(number) + ": " + why);
}

void ExternalSolverServer::ReceiveSolutions(int number, std::string text) {
    m_notices.Add("received solutions!\n");
    // Without a problem for this program, nothing of it is checked, and its pending work is
    // dropped too.
    if (!HasProblem(number)) {
        CancelCheck(number);
        RefuseSolutions(number, "");
        return;
    }
    // The newest text counts: the one waiting goes (and gives back its share) first.
    m_checkWaiting.erase(number);
    // For example, a text of capacity 1,000,000 with a BytesBound of 3,000,000 asks the budget for
    // 4,000,017 bytes.
    const std::uint64_t need =
        text.capacity() + 17 + ExternalSolutionsReader::BytesBound(text, m_problemShape);
    MemoryHold held = MemoryHold::Take(SolutionsBudget(), need);
    // When the budget refuses, the has-solutions flag is left as it was, so the earlier solutions
    // stay visible. Only pending checks are cancelled.
    if (!held.Held()) {
        CancelCheck(number);
        m_notices.Add("User#" + std::to_string(number) + ": solutions not taken (" + Megabytes(text.size()) +
                      " of text): with them the programs' solutions would hold more than " +
                      Megabytes(SolutionsBudget().Limit()) + "; its earlier solutions are kept");
        return;
    }
    WaitingText waiting{std::move(text), std::move(held)};
    // The parked text is started by DeliverCheck once the stopped check's result comes back,
    // because a program never has two checks at once.
    if (auto running = m_checking.find(number); running != m_checking.end()) {
        // The running check stops, and this one starts when it ends.
        running->second.stop->store(true);
        m_checkWaiting[number] = std::move(waiting);
        return;
    }
    StartCheck(number, std::move(waiting));
}

void ExternalSolverServer::StartCheck(int number, WaitingText waiting) {
    // m_problemText is empty after ProblemChanged until SendProblem has written and parsed the
    // problem again.
    if (m_problemText.empty()) {
        RefuseSolutions(number, "the problem they were sent for cannot be read");
        return;
    }
    if (m_checking.size() >= kCheckThreads) {
        // Held as the newest text of its program until a check thread is free.
        m_checkWaiting[number] = std::move(waiting);
        // The find keeps one queue entry per program: a newer text replaces the parked one but
        // keeps the program's place in the line.
        if (std::find(m_checkQueue.begin(), m_checkQueue.end(), number) == m_checkQueue.end())
            m_checkQueue.push_back(number);
        return;
    }
    // Made lazily and reset whenever m_problemText changes. Threads still running keep the old one
    // alive through their own shared pointer.
    if (!m_checkProblem) m_checkProblem = std::make_shared<CheckProblem>(m_problemText);
    JoinFinishedJobs(false);
    unsigned generation;
    {
        std::lock_guard lock(m_descriptionLock);
        // Read under the lock because description threads compare m_generation under it.
        generation = m_generation;
    }
    // Pre-increment makes the first sequence 1, so it never equals a default CheckResult's 0.
    const std::uint64_t sequence = ++m_checkSequence;
    auto stop = std::make_shared<std::atomic<bool>>(false);
    auto done = std::make_shared<std::atomic<bool>>(false);
    // The entry holds the text's budget share until DeliverCheck takes it back.
    m_checking.insert_or_assign(number, Checking{sequence, stop, std::move(waiting.held)});
    // The thread owns the text, shares the read-only problem, and leaves its result in the
    // mailbox; nothing else of this object is touched (the budget's share stays here).
    std::thread thread([this, number, sequence, generation, stop, done, source = m_checkProblem,
                        text = std::move(waiting.text)]() mutable {
        CheckResult result;
        result.number = number;
        result.sequence = sequence;
        result.generation = generation;
        result.stop = stop;
        try {
            // The first check thread to get here parses, and any others wait for it. The parser's
            // failure text is discarded, so a bad problem gives the fixed message below.
            std::call_once(source->parsed, [&] {
                std::string failure;
                source->problem = ParseProblem(source->text, failure);
            });
            if (!source->problem) throw SolutionsTextError("the problem they were sent for cannot be read");
            // The stop flag lets the reader end early, which appears here as Platform::Cancelled.
            result.solutions = ExternalSolutionsReader::Read(text, *source->problem, stop.get());
            result.text = std::move(text);
            result.accepted = true;
        } catch (const Platform::Cancelled&) {
            // A cancelled check is marked stopped, so DeliverCheck drops it without a refusal
            // notice.
            stop->store(true);
        } catch (const std::exception& e) {
            result.failure = e.what();
        }
        {
            // The result is posted before the wake, so the DeliverHandOvers it triggers finds it.
            // done comes last, once the thread no longer touches this object.
            std::lock_guard lock(m_handOverLock);
            m_checked.push_back(std::move(result));
        }
        if (m_wake) m_wake();
        done->store(true);
    });
    m_jobs.push_back(RenderJob{std::move(thread), std::move(done)});
}

void ExternalSolverServer::DeliverCheck(CheckResult& result) {
    const int number = result.number;
    MemoryHold held;
    // The share is taken only from this result's own entry. Otherwise held stays empty and
    // m_checking is left alone.
    if (auto running = m_checking.find(number);
        running != m_checking.end() && running->second.sequence == result.sequence) {
        held = std::move(running->second.held);
        m_checking.erase(running);
    }
    unsigned generation;
    {
        std::lock_guard lock(m_descriptionLock);
        generation = m_generation;
    }
    // Dropped when the program left, sent newer solutions or was told of a new problem.
    const bool current = !result.stop->load() && FindUser(number) != nullptr &&
                         result.generation == generation && HasProblem(number);
    if (current) {
        if (result.accepted) {
            // What the program keeps: the text and the solutions read from it.
            const std::uint64_t kept =
                result.text.capacity() + 17 + ExternalSolutionsReader::HeldBytes(result.solutions);
            if (kept <= held.Bytes() || held.Grow(kept - held.Bytes())) {
                held.ShrinkTo(kept);
                SetHasSolutions(true, number);
                if (CUser* user = FindUser(number)) {
                    user->solutions = std::move(result.text);
                    user->checkedSolutions = std::move(result.solutions);
                    user->solutionsHeld = std::move(held);
                }
            } else {
                m_notices.Add(
                    "User#" + std::to_string(number) +
                    ": solutions not taken: with them the programs' solutions would hold more than " +
                    Megabytes(SolutionsBudget().Limit()) + "; its earlier solutions are kept");
            }
        } else {
            RefuseSolutions(number, result.failure);
        }
    }
    // What the check held goes back before the next one starts.
    held.Release();
    // Frees the text and solutions here rather than when DeliverHandOvers' vector goes out of
    // scope, so ReleaseFreedMemory below sees them freed.
    result = CheckResult();
    // A queued program's text is left for StartQueuedChecks so the oldest-first order holds. Only
    // a text parked behind this program's own running check starts here.
    if (m_checking.count(number) == 0 &&
        std::find(m_checkQueue.begin(), m_checkQueue.end(), number) == m_checkQueue.end()) {
        if (auto waiting = m_checkWaiting.find(number); waiting != m_checkWaiting.end()) {
            WaitingText text = std::move(waiting->second);
            m_checkWaiting.erase(waiting);
            if (FindUser(number) != nullptr) {
                if (!HasProblem(number))
                    RefuseSolutions(number, "");
                else
                    StartCheck(number, std::move(text));
            }
        }
    }
    // Fills the thread slot this result has just freed.
    StartQueuedChecks();
    ReleaseFreedMemory();
}

void ExternalSolverServer::StartQueuedChecks() {
    // Each StartCheck call here finds a free slot, so it never queues again.
    while (m_checking.size() < kCheckThreads && !m_checkQueue.empty()) {
        const int number = m_checkQueue.front();
        m_checkQueue.pop_front();
        auto waiting = m_checkWaiting.find(number);
        // Entries whose text was cancelled, or whose program already has a check running, are
        // passed over.
        if (waiting == m_checkWaiting.end() || m_checking.count(number) != 0) continue;
        WaitingText text = std::move(waiting->second);
        m_checkWaiting.erase(waiting);
        if (FindUser(number) == nullptr) continue;
        if (!HasProblem(number)) {
            RefuseSolutions(number, "");
            continue;
        }
        StartCheck(number, std::move(text));
    }
}

void ExternalSolverServer::ReleaseFreedMemory() {
#ifdef __GLIBC__
    // The checks' texts and parses, or what a program that left held, are freed now: the pages
    // go back to the system. A trim walks the whole heap, so it waits until megabytes have been
    // let go (a thousand programs that leave with nothing held would otherwise cost seconds).
    if (m_checking.empty() && PeakHeldBytes() >= HeldBytes() + kTrimFrom) {
        malloc_trim(0);
        ResetHeldPeak();
    }
#endif
}

void ExternalSolverServer::CancelCheck(int number) {
    // The entry stays in m_checking until the thread's result is delivered, which keeps the
    // per-program limit of one check.
    if (auto running = m_checking.find(number); running != m_checking.end())
        running->second.stop->store(true);
    m_checkWaiting.erase(number);
    m_checkQueue.erase(std::remove(m_checkQueue.begin(), m_checkQueue.end(), number), m_checkQueue.end());
}

void ExternalSolverServer::SendProblem(int number) {
    {
        std::unique_lock lock(m_descriptionLock);
        // The lock is released before the network send, so description threads are not held up by
        // it.
        if (m_descriptionReady) {
            CMessage message(MessageType::Problem);
            message.SetString(0, m_descriptionText);
            lock.unlock();
            if (SendToUser(number, message)) SetProblemSent(true, number);
            return;
        }
    }
    // With no document, or one without a problem, nothing is rendered.
    if (m_document == nullptr || !m_document->HasProblem()) {
        RefuseProblem({number}, "the problem has no constraint and no optimisation target");
        return;
    }
    {
        std::lock_guard lock(m_descriptionLock);
        // Only a render for the current generation is joined. A stale one cannot answer, so a new
        // render starts instead.
        if (m_renderInFlight && m_renderGeneration == m_generation) {
            m_waiting.push_back(number);
            return;
        }
    }
    std::string text;
    std::string failure = "the problem text cannot be written";
    std::unique_ptr<RawCSP> problem;
    // If writing fails, the default failure text stands. ParseProblem replaces it only on a parse
    // error.
    if (m_document->WriteProblemText(text)) problem = ParseProblem(text, failure);
    if (!problem) {
        m_notices.Add(std::string(kNoProblemNotice) + " (" + failure + ")");
        RefuseProblem({number}, failure);
        return;
    }
    // The same text keeps its CheckProblem and its parse. A new text also gets a new shape for the
    // memory bounds of later checks.
    if (text != m_problemText) {
        m_problemText = text;
        m_problemShape = ExternalSolutionsReader::ShapeOf(*problem);
        m_checkProblem.reset();
    }
    StartDescriptionThread(number, std::move(problem));
}

void ExternalSolverServer::RefuseProblem(const std::vector<int>& numbers, const std::string& why) {
    // Only the programs that asked: they wait for an answer, and the others did not ask.
    CMessage message(MessageType::Broadcast);
    // Each listed program gets the same line. Programs that did not ask get nothing.
    message.SetString(0, std::string(kNoProblemNotice) + " (" + why + ")");
    for (int number : numbers)
        SendToUser(number, message);
}

void ExternalSolverServer::StartDescriptionThread(int number, std::unique_ptr<RawCSP> problem) {
    JoinFinishedJobs(false);
    unsigned generation;
    {
        std::lock_guard lock(m_descriptionLock);
        generation = m_generation;
        m_renderInFlight = true;
        m_renderGeneration = generation;
    }
    // Earlier waiters belonged to a stale render. That render's hand-over returns early and does
    // not serve them.
    m_waiting.assign(1, number);
    auto done = std::make_shared<std::atomic<bool>>(false);
    // Counted up here and down in HandOverDescription, including for stale renders, so
    // RenderingCount counts every thread not yet handed over.
    ++m_rendering;
    // The thread owns its problem and shares nothing else with this thread but the
    // description members, which it touches under their lock.
    std::thread thread([this, generation, done, owned = std::shared_ptr<RawCSP>(std::move(problem))] {
        std::ostringstream out;
        bool rendered = true;
        std::string failure;
        try {
            // The writer is built and never called again, so all of its rendering to out happens
            // in the constructor, and a throw marks the render failed.
            GenExtDesc writer(owned.get(), &out);
        } catch (const std::exception& e) {
            rendered = false;
            failure = e.what();
        }
        if (rendered) {
            std::lock_guard lock(m_descriptionLock);
            // A stale render stores nothing, so it cannot overwrite the description of a newer
            // problem.
            if (generation == m_generation) StoreDescription(out.str());
        }
        {
            std::lock_guard lock(m_handOverLock);
            m_handOvers.push_back(HandOver{rendered, generation, failure});
        }
        if (m_wake) m_wake();
        done->store(true);
    });
    m_jobs.push_back(RenderJob{std::move(thread), std::move(done)});
}

void ExternalSolverServer::DeliverHandOvers() {
    std::vector<HandOver> ready;
    std::vector<CheckResult> checked;
    {
        // The lock is held only for the swaps, so worker threads are not blocked while results are
        // delivered. Anything posted meanwhile waits for the next call.
        std::lock_guard lock(m_handOverLock);
        ready.swap(m_handOvers);
        checked.swap(m_checked);
    }
    // Descriptions are handed over before check results.
    for (const HandOver& h : ready)
        HandOverDescription(h.rendered, h.generation, h.failure);
    for (CheckResult& result : checked)
        DeliverCheck(result);
    JoinFinishedJobs(false);
}

// Called by the description thread while it holds m_descriptionLock.
void ExternalSolverServer::StoreDescription(const std::string& text) {
    m_descriptionText.clear();
    m_descriptionText = text;
}

void ExternalSolverServer::HandOverDescription(bool rendered, unsigned generation,
                                               const std::string& failure) {
    // Decremented before the generation test, so stale hand-overs are counted off too.
    --m_rendering;
    JoinFinishedJobs(false);
    CMessage message(MessageType::Problem);
    std::vector<int> waiting;
    {
        std::lock_guard lock(m_descriptionLock);
        // The problem changed while this one was rendered: its programs were told and ask again.
        if (generation != m_generation) return;
        m_renderInFlight = false;
        waiting.swap(m_waiting);
        if (rendered) {
            message.SetString(0, m_descriptionText);
            m_descriptionReady = true;
        }
    }
    if (!rendered) {
        m_notices.Add(std::string(kNoProblemNotice) + " (" + failure + ")");
        RefuseProblem(waiting, failure);
        return;
    }
    for (int number : waiting)
        if (SendToUser(number, message)) SetProblemSent(true, number);
}

// Sets the baseline DocumentChanged compares with. No change notice goes out here.
void ExternalSolverServer::SetDocument(ExternalDocument* document) {
    m_document = document;
    m_announcedText.clear();
    if (m_document != nullptr) m_document->WriteProblemText(m_announcedText);
}

void ExternalSolverServer::DocumentChanged() {
    std::string text;
    // With no document the text is empty, so the notice goes out only if the last announced text
    // was not empty.
    if (m_document != nullptr) m_document->WriteProblemText(text);
    if (text == m_announcedText) return;
    ProblemChanged();
}

void ExternalSolverServer::ProblemChanged() {
    m_announcedText.clear();
    if (m_document != nullptr) m_document->WriteProblemText(m_announcedText);
    CMessage message(MessageType::ProblemChanged);
    message.SetString(0, "update problem");
    // Flags are reset only when programs are connected.
    if (GetUserCount() > 0) {
        SendToAll(message);
        SetProblemSentAll(false);
        SetHasSolutionsAll(false);
    }
    {
        std::lock_guard lock(m_descriptionLock);
        m_descriptionReady = false;
        // Raising the generation under the lock makes in-flight renders store nothing and marks
        // running checks' results as stale.
        ++m_generation;
    }
    m_problemText.clear();
    m_problemShape = {};
    m_checkProblem.reset();
    // Checks against the old problem are of no use; their results would be dropped.
    for (auto& [number, checking] : m_checking)
        checking.stop->store(true);
    m_checkWaiting.clear();
    m_checkQueue.clear();
}

bool ExternalSolverServer::IsDescriptionReady() const {
    std::lock_guard lock(m_descriptionLock);
    return m_descriptionReady;
}

std::string ExternalSolverServer::DescriptionText() const {
    std::lock_guard lock(m_descriptionLock);
    return m_descriptionText;
}

ExternalSolutions ExternalSolverServer::UserSolutions(int number) const {
    const CUser* user = FindUser(number);
    // Returns a copy. A program that left, or holds nothing, gives an empty set.
    return user && user->hasSolutions ? user->checkedSolutions : ExternalSolutions{};
}

void ExternalSolverServer::ChooseExternalSolver() {
    // A null document passes this test. SendProblem then refuses the chosen program with a
    // Broadcast line.
    if (m_document != nullptr && !m_document->HasProblem()) {
        if (showBox) showBox("No problem to solve!");
        return;
    }
    UserList slaves;
    GetSlaveList(slaves);
    if (slaves.empty()) {
        if (showBox) showBox("No external slave solvers!");
        return;
    }
    if (!chooseProgram) return;
    // Nothing is sent when the dialog is cancelled.
    if (const std::optional<int> chosen = chooseProgram(slaves)) SendProblem(*chosen);
}

void ExternalSolverServer::ShowExternalSolutions() {
    UserList holders;
    GetSolutionHolders(holders);
    if (holders.empty()) {
        if (showBox) showBox("No external solver solutions to display!");
        return;
    }
    if (!chooseProgram) return;
    if (const std::optional<int> chosen = chooseProgram(holders)) LoadExternalSolutions(*chosen);
}

void ExternalSolverServer::LoadExternalSolutions(int number) {
    if (m_document == nullptr) return;
    const CUser* user = FindUser(number);
    static const ExternalSolutions none;
    // A program without solutions, or one that left, still clears the store and reports 0 results.
    const ExternalSolutions& solutions =
        user != nullptr && user->hasSolutions ? user->checkedSolutions : none;
    {
        // The store is filled under its lock, and the lock is released before ResultsChanged is
        // called.
        auto lock = m_document->LockSolutions();
        m_document->ClearSolutions();
        const int columns = static_cast<int>(solutions.columns.size());
        for (const ExternalSolution& s : solutions.solutions) {
            // Each solution must have a value for every column, since values is indexed up to
            // columns.
            for (int i = 0; i < columns; ++i)
                m_document->AppendSolutionValue(i, solutions.columns[static_cast<std::size_t>(i)],
                                                s.values[static_cast<std::size_t>(i)]);
            // The cost columns follow the ordinary ones. With 3 columns, Cost goes to 3 and Soft
            // Cost to 4, or to 3 when there is no cost.
            int next = columns;
            if (s.cost) m_document->AppendSolutionValue(next++, "Cost", std::to_string(*s.cost));
            if (s.softCost) m_document->AppendSolutionValue(next, "Soft Cost", std::to_string(*s.softCost));
        }
    }
    m_document->ResultsChanged(static_cast<int>(solutions.solutions.size()));
    m_document->ResultsFrom("User#" + std::to_string(number) + ": " + GetUserName(number),
                            static_cast<int>(solutions.solutions.size()));
}

} // namespace TavNet
