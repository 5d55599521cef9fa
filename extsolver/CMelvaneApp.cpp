/*
 * Runs the solver client: it connects to the server, switches between Master and Slave, reads and
 * solves received problems on one worker thread, and sends the solutions back. A Problem message
 * stores the text, and TakeProblem starts a worker that either only loads it or loads and solves
 * it. The worker reports Loaded, NewBest and Finished events through a mailbox under
 * m_mailboxLock. DeliverWorkerEvents hands them to the handlers on the owning thread, and any
 * event whose run is not m_run is dropped. The flags m_loading, m_problemWaiting, m_problemReady,
 * m_unsent and m_awaitingProblem decide which buttons each handler enables.
 */
#include "extsolver/CMelvaneApp.hpp"

#include "extcore/DescriptionError.hpp"
#include "platform/FatalError.hpp"
#include "protocol/MessageType.hpp"

#include <algorithm>
#include <iterator>

namespace Melvane {

using TavNet::CMessage;
using TavNet::MessageType;
using B = MelvaneButton;

CMelvaneApp::CMelvaneApp(const std::string& hostName, QObject* parent)
    : CClientObj(parent), m_dialog(hostName) {}

CMelvaneApp::~CMelvaneApp() {
    // The worker uses this object and m_solver, so it is stopped and joined here, before any
    // member is destroyed.
    ExitInstance();
}

void CMelvaneApp::ExitInstance() {
    // Both stops are needed: the token ends a solve before or between runs, and m_solver.Stop ends
    // a run in progress. The join comes before Disconnect because the worker still posts events
    // through this object.
    m_worker.request_stop();
    m_solver.Stop();
    JoinWorker();
    Disconnect();
}

void CMelvaneApp::JoinWorker() {
    // Calling this with no worker started, or a second time, does nothing.
    if (m_worker.joinable()) m_worker.join();
}

bool CMelvaneApp::ReadFields(bool fromNetwork) {
    // An empty result means the fields are usable and m_settings holds them; otherwise
    // m_fieldError keeps the message.
    m_fieldError = m_dialog.Validate(m_settings);
    if (!m_fieldError) return true;
    // A solve that a received problem started shows no box: the log says why it did not run.
    if (fromNetwork || !showBox)
        Log(m_fieldError->text);
    else
        showBox(m_fieldError->text, "");
    return false;
}

void CMelvaneApp::SendSolverName(const std::string& name) {
    CMessage message(MessageType::Register);
    message.SetString(0, name);
    Send(message);
}

bool CMelvaneApp::OnConnect() {
    if (!ReadFields()) return false;
    // The button's label decides the action: "Connect" connects, and any other label disconnects.
    if (m_dialog.ConnectText() == "Connect") {
        QString error;
        if (!Connect(static_cast<quint16>(m_settings.port), QString::fromStdString(m_settings.serverName),
                     &error)) {
            Log("Cannot connect to the server (" + error.toStdString() + ")");
            if (showBox) showBox("Cannot connect to the server", "Error");
            return false;
        }
        m_dialog.SetConnectText("Disconnect");
        m_dialog.Enable(B::Send, false);
        m_dialog.Enable(B::Read, true);
        m_dialog.Enable(B::Solve, false);
        m_dialog.Enable(B::Master, true);
        // The solver registers its name with the server straight after connecting.
        SendSolverName(m_settings.solverName);
        Log("* You are connected to the server");
        return true;
    }
    // The server is told before the socket closes. The flags are then cleared so that an old
    // problem or old solutions are never solved or sent after a reconnect.
    Send(CMessage(MessageType::Disconnect));
    Disconnect();
    m_awaitingProblem = false;
    m_problemReady = false;
    m_unsent = false;
    m_dialog.SetConnectText("Connect");
    for (B b : {B::Send, B::Read, B::Solve, B::Master})
        m_dialog.Enable(b, false);
    Log("* You are disconnected");
    Log("");
    return true;
}

void CMelvaneApp::OnMaster() {
    // The label shows the current role, so "Slave" here means switching back to Master.
    if (m_dialog.MasterText() == "Slave") {
        // Back to Master: what was read and solved meanwhile can still be solved and sent.
        m_dialog.Enable(B::Send, m_unsent && IsConnected());
        m_dialog.Enable(B::Read, true);
        m_dialog.Enable(B::Solve, m_problemReady && !m_dialog.IsSolving());
        m_dialog.SetMasterText("Master");
        m_dialog.SetMaster(true);
    } else {
        m_dialog.Enable(B::Send, false);
        m_dialog.Enable(B::Read, false);
        m_dialog.Enable(B::Solve, false);
        m_dialog.SetMasterText("Slave");
        m_dialog.SetMaster(false);
    }
    // The server is sent the new label text as the role.
    CMessage message(MessageType::Role);
    message.SetString(0, m_dialog.MasterText());
    Send(message);
}

void CMelvaneApp::OnReadProblem() {
    for (B b : {B::Read, B::Send, B::Solve, B::Master})
        m_dialog.Enable(b, false);
    // Cleared again by a Problem message, by the no-problem broadcast or by ProblemChanged, each
    // of which frees the buttons.
    m_awaitingProblem = true;
    CMessage message(MessageType::RequestProblem);
    // The request carries the solutions text currently in the dialog.
    message.SetString(0, m_dialog.SolutionsText());
    Send(message);
}

bool CMelvaneApp::OnSolveProblem() {
    return SolveProblem(false);
}

bool CMelvaneApp::SolveProblem(bool fromNetwork) {
    if (!ReadFields(fromNetwork)) return false;
    // While a solve runs, Solve acts as a stop request and starts nothing.
    if (m_dialog.IsSolving()) {
        OnStopSolving();
        return false;
    }
    for (B b : {B::Read, B::Send, B::Solve, B::Master})
        m_dialog.Enable(b, false);
    RunSettings settings{};
    // The time limit in seconds becomes nanoseconds, so 2.5 gives 2,500,000,000. The solver
    // applies a limit only when it is above zero.
    settings.runs = static_cast<int>(m_settings.solutions);
    settings.runLimit = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double>(m_settings.timeLimit));
    // Engine parameters 1 to 9: lambda, approximate evaluation, learning, delta update, seed,
    // objective weight, then three that the engine ignores.
    const int parameters[9] = {static_cast<int>(m_settings.lambda),
                               m_settings.approxEvaluation ? 1 : 0,
                               m_settings.learning ? 1 : 0,
                               m_settings.deltaUpdate ? 1 : 0,
                               static_cast<int>(m_settings.seed),
                               static_cast<int>(m_settings.optimise),
                               0,
                               0,
                               0};
    // The worker hands these to the solver as parameter ids 1 to 9.
    std::copy(std::begin(parameters), std::end(parameters), settings.parameters);
    m_dialog.SetSolving(true);
    // While the run lasts: no connect or disconnect; Stop in either role.
    m_dialog.Enable(B::Connect, false);
    m_dialog.Enable(B::Stop, true);
    StartWorker(settings);
    return true;
}

void CMelvaneApp::StartWorker(std::optional<RunSettings> settings) {
    // Only one worker uses m_solver at a time. Raising m_run makes every event still queued from
    // an earlier worker be dropped.
    JoinWorker();
    ++m_run;
    // No settings means a load-only read, which OnProblemLoaded tells apart by this flag.
    m_loading = !settings;
    // The worker takes the problem as it stands now, the latest one received.
    m_problemWaiting = false;
    // The problem text is copied into the worker, so a later Problem message does not change what
    // this worker reads; run tags each event it posts.
    m_worker = std::jthread([this, settings, problem = m_problemText, run = m_run](std::stop_token stop) {
        WorkerProc(std::move(stop), settings, problem, run);
    });
}

void CMelvaneApp::WorkerProc(std::stop_token stop, std::optional<RunSettings> settings, std::string problem,
                             unsigned run) {
    std::string refusal;
    try {
        // Parameters go in before LoadProblem because loading gives the stored parameters to the
        // new engine.
        if (settings)
            for (int id = 1; id <= 9; ++id)
                m_solver.SetParameter(id, settings->parameters[id - 1]);
        m_solver.LoadProblem(std::move(problem));
    } catch (const Platform::FatalError& e) {
        refusal = e.what();
    }
    // Loaded is posted whether or not the problem was refused; an empty refusal means it was read.
    WorkerEvent loaded(WorkerEvent::Kind::Loaded, run);
    loaded.refusal = refusal;
    PostFromWorker(std::move(loaded));
    // A load-only read, or a refused problem, posts no Finished event, so OnProblemLoaded ends a
    // refused solve itself.
    if (!settings || !refusal.empty()) return;
    bool found = false;
    std::string failure;
    try {
        m_solver.SetNotifyWindow([this, run](const SolverInterface::BestCosts& best) {
            WorkerEvent event(WorkerEvent::Kind::NewBest, run);
            event.best = best;
            PostFromWorker(std::move(event));
        });
        // Earlier solutions are cleared so the text and report hold only this solve's.
        m_solver.GetSolutions().RemoveAll();
        found = m_solver.Solve(settings->runs, settings->runLimit, stop);
    } catch (const Platform::FatalError& e) {
        failure = e.what();
    }
    // The callback captures this, so it is removed once Solve has returned.
    m_solver.SetNotifyWindow({});
    WorkerEvent end(WorkerEvent::Kind::Finished, run);
    end.found = found;
    // Finished is posted even after a failure, carrying whatever solutions exist, so the dialog
    // always leaves the solving state.
    m_solver.GetSolutionsText(end.text);
    m_solver.GetSolutionsReport(end.report);
    if (!failure.empty()) end.report = "Problem refused: " + failure + "\n" + end.report;
    PostFromWorker(std::move(end));
}

void CMelvaneApp::PostFromWorker(WorkerEvent event) {
    bool wake = false;
    {
        std::lock_guard lock(m_mailboxLock);
        // A mailbox that is not empty already has a wake pending, and answering that wake drains
        // this event too.
        wake = m_mailbox.empty();
        m_mailbox.push_back(std::move(event));
    }
    // One wake drains everything posted until it is answered.
    if (wake) m_wake.Wake();
}

void CMelvaneApp::DeliverWorkerEvents() {
    std::deque<WorkerEvent> events;
    {
        std::lock_guard lock(m_mailboxLock);
        // Events are handled outside the lock. A handler can join the worker, and that worker may
        // be blocked posting under this lock.
        events.swap(m_mailbox);
    }
    for (const WorkerEvent& e : events) {
        switch (e.kind) {
        case WorkerEvent::Kind::NewBest:
            OnNewBestCost(e.run, e.best);
            break;
        case WorkerEvent::Kind::Loaded:
            OnProblemLoaded(e.run, e.refusal);
            break;
        case WorkerEvent::Kind::Finished:
            OnSolveFinished(e.run, e.found, e.text, e.report);
            break;
        }
    }
}

void CMelvaneApp::OnNewBestCost(unsigned run, const SolverInterface::BestCosts& best) {
    // Ignores events from an earlier run and any that arrive after the solve has ended.
    if (run != m_run || !m_dialog.IsSolving()) return;
    std::string text = "New best solution has";
    // Each cost is shown only when the problem has an objective or soft constraints.
    if (best.cost) text += " cost:" + std::to_string(*best.cost);
    if (best.softCost) text += " soft:" + std::to_string(*best.softCost);
    Log(text);
}

void CMelvaneApp::TakeProblem() {
    m_problemWaiting = false;
    // As Slave a problem is solved at once; without valid fields it is only read.
    if (!m_dialog.IsMaster() && SolveProblem(true)) return;
    StartWorker(std::nullopt);
}

void CMelvaneApp::OnProblemLoaded(unsigned run, const std::string& refusal) {
    if (run != m_run) return;
    const bool reading = m_loading;
    m_loading = false;
    if (!refusal.empty()) Log("Problem refused: " + refusal);
    m_problemReady = refusal.empty();
    if (reading) {
        // A newer problem arrived during this read, so it is taken now in place of the one just
        // read.
        if (m_problemWaiting) {
            TakeProblem();
            return;
        }
        m_dialog.Enable(B::Solve, refusal.empty());
    } else if (!refusal.empty()) {
        // A solve whose problem could not be read: nothing was solved and nothing is sent.
        JoinWorker();
        m_dialog.SetSolving(false);
        EndSolve(false);
        m_dialog.Enable(B::Solve, false);
        emit solveFinished(false);
    }
}

void CMelvaneApp::EndSolve(bool found) {
    const bool connected = IsConnected();
    // m_unsent tells OnMaster whether Send can be offered again.
    m_unsent = found;
    m_dialog.Enable(B::Stop, false);
    m_dialog.Enable(B::Connect, true);
    m_dialog.Enable(B::Send, found && connected);
    if (m_dialog.IsMaster()) {
        m_dialog.Enable(B::Read, connected);
        m_dialog.Enable(B::Solve, true);
    }
    m_dialog.Enable(B::Master, connected);
}

void CMelvaneApp::OnSolveFinished(unsigned run, bool found, const std::string& text,
                                  const std::string& report) {
    if (run != m_run) return;
    // The worker returns straight after posting Finished, so this join does not wait long.
    JoinWorker();
    m_dialog.SetSolutionsText("");
    m_dialog.SetSolving(false);
    m_dialog.SetSolutionsText(text);
    Log(report);
    EndSolve(found);
    // As Slave, the solutions are sent as soon as the solve ends.
    if (!m_dialog.IsMaster() && IsConnected()) OnSendSolutions();
    emit solveFinished(found);
}

void CMelvaneApp::OnSendSolutions() {
    for (B b : {B::Master, B::Read, B::Send, B::Solve})
        m_dialog.Enable(b, false);
    CMessage message(MessageType::Solutions);
    message.SetString(0, m_dialog.SolutionsText());
    // m_unsent stays set when Send fails, so Send can be offered again.
    if (Send(message)) m_unsent = false;
    if (m_dialog.IsMaster()) {
        m_dialog.Enable(B::Read, true);
        m_dialog.Enable(B::Send, false);
        m_dialog.Enable(B::Solve, true);
    }
    m_dialog.Enable(B::Master, IsConnected());
}

void CMelvaneApp::OnStopSolving() {
    // The worker's token ends the solve even when the stop comes before its first run.
    m_worker.request_stop();
    m_solver.Stop();
}

void CMelvaneApp::OnMessage(const CMessage& message) {
    // The program's own types, and codes no type has, are passed over.
    if (const std::optional<MessageType> type = message.GetType()) {
        switch (*type) {
        case MessageType::Problem: {
            // A Problem that arrives during a solve only stops that solve; its text is not kept.
            if (m_dialog.IsSolving()) {
                OnStopSolving();
                break;
            }
            Log("* Received Problem");
            m_awaitingProblem = false;
            m_problemReady = false;
            m_unsent = false;
            m_dialog.Enable(B::Read, true);
            m_dialog.Enable(B::Send, false);
            m_dialog.Enable(B::Stop, false);
            m_dialog.Enable(B::Master, true);
            // "Solve Problem" waits until the worker has read the problem; a large one takes a while.
            m_dialog.Enable(B::Solve, false);
            m_problemText = message.Text();
            // During a load-only read the new problem waits, and OnProblemLoaded takes it when
            // that read ends.
            if (m_loading)
                m_problemWaiting = true;
            else
                TakeProblem();
            break;
        }
        case MessageType::Broadcast: {
            const std::string text = message.Text();
            Log(text);
            // The workbench has no problem to give for Read Problem, and the line says why: the
            // buttons are free again, to read once the problem has changed.
            if (m_awaitingProblem && text.starts_with(TavNet::kNoProblemNotice)) {
                m_awaitingProblem = false;
                m_dialog.Enable(B::Read, true);
                m_dialog.Enable(B::Master, true);
            }
            break;
        }
        case MessageType::ServerDisconnect:
            m_awaitingProblem = false;
            m_problemReady = false;
            m_unsent = false;
            Log("* Server disconnect");
            Log("");
            Disconnect();
            m_dialog.SetConnectText("Connect");
            for (B b : {B::Read, B::Send, B::Solve, B::Master})
                m_dialog.Enable(b, false);
            // Connect stays disabled while a solve runs; EndSolve enables it.
            if (!m_dialog.IsSolving()) m_dialog.Enable(B::Connect, true);
            break;
        case MessageType::UserConnected:
            Log("* User#" + std::to_string(message.Number()) + " connected");
            break;
        case MessageType::Disconnect:
            Log("* User#" + std::to_string(message.Number()) + " disconnected");
            break;
        case MessageType::ProblemChanged:
            // A notice, not a box: it comes from the network. A Read Problem that was waiting
            // gets no answer now: the workbench drops a description of the old problem.
            Log("Server has new problem!");
            m_problemReady = false;
            m_unsent = false;
            if (m_awaitingProblem && !m_dialog.IsSolving()) m_dialog.Enable(B::Master, true);
            m_awaitingProblem = false;
            m_dialog.Enable(B::Read, true);
            m_dialog.Enable(B::Send, false);
            m_dialog.Enable(B::Solve, false);
            // A solve of the old problem that still runs can still be stopped.
            m_dialog.Enable(B::Stop, m_dialog.IsSolving());
            break;
        case MessageType::RequestProblem:
        case MessageType::Register:
        case MessageType::TextLine:
        case MessageType::Solutions:
        case MessageType::Role:
            break;
        }
    }
    // Emitted for every message, including those passed over.
    emit messageHandled(message.GetTypeCode());
}

// Clears the same state as a server disconnect, and Connect again waits for any running solve to
// end.
void CMelvaneApp::OnClose(int) {
    m_awaitingProblem = false;
    m_problemReady = false;
    m_unsent = false;
    Log("* Unexpected disconnect\n");
    m_dialog.SetConnectText("Connect");
    for (B b : {B::Read, B::Send, B::Solve, B::Master})
        m_dialog.Enable(b, false);
    if (!m_dialog.IsSolving()) m_dialog.Enable(B::Connect, true);
    emit connectionLost();
}

} // namespace Melvane
