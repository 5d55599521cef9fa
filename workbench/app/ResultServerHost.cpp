/*
 * Connects the document to an external-solver result server. The constructor wires the server's
 * callbacks for messages, program choice and cross-thread wake-ups, then builds the socket layer
 * on top of the server. The remaining methods are the document-side calls the server makes
 * (problem text, the solutions lock, clearing and appending solution values, result notices) plus
 * the application's controls to start listening and to open the server's dialogs. The dialog
 * methods set m_dialogParent only for the duration of the server call, so chooseProgram can give
 * its dialog a parent.
 */
#include "workbench/app/ResultServerHost.hpp"

#include "workbench/CTavDoc.hpp"
#include "workbench/DocViews.hpp"
#include "workbench/ui/ActionProviders.hpp"
#include "workbench/ui/UiPrompts.hpp"

namespace TavWorkbench::App {

ResultServerHost::ResultServerHost(CTavDoc& doc, Ui::UiPrompts& prompts, Ui::ActionProviders& providers,
                                   QObject* parent)
    : QObject(parent), m_doc(doc), m_prompts(prompts), m_providers(providers) {
    // Hand-overs from description threads run on this object's thread.
    m_wake = std::make_unique<TavNet::ThreadWake>([this] {
        // The wake can fire before m_server is assigned or after the destructor resets it, hence
        // the null test.
        if (m_server) m_server->DeliverHandOvers();
    });
    // The server keeps only the raw wake pointer, so m_wake must outlive m_server; the destructor
    // resets the server explicitly for that reason.
    m_server = std::make_unique<TavNet::ExternalSolverServer>([wake = m_wake.get()] { wake->Wake(); });
    m_server->SetDocument(this);
    m_server->showBox = [this](const std::string& text) { m_prompts.Show(text); };
    m_server->chooseProgram = [this](const TavNet::CServerObj::UserList& programs) -> std::optional<int> {
        Ui::ElementActions* provider = m_providers.For(CommandId::ExternalSolver);
        if (provider == nullptr) return std::nullopt;
        return provider->ChooseExternalSolver(m_dialogParent, programs);
    };
    m_sockets = std::make_unique<TavNet::QtResultServer>(*m_server);
}

ResultServerHost::~ResultServerHost() {
    // Detaches the document first so that no callback reaches this host while it is being torn
    // down, then drops the server before the sockets that were handed to it.
    m_server->SetDocument(nullptr);
    m_server.reset();
    m_sockets.reset();
}

void ResultServerHost::SetNoticeDisplay(std::function<void(const std::string&)> display) {
    m_server->Notices().SetDisplay(std::move(display));
}

bool ResultServerHost::Start(int port) {
    std::string error;
    if (m_server->Init(port, m_sockets.get(), error)) {
        m_why.clear();
        return true;
    }
    // The reason is kept for WhyNotRunning and also posted as a notice; a later successful Start
    // clears it.
    m_why = "The result server cannot listen on port " + std::to_string(port) + " (" + error +
            "): external solvers cannot connect.";
    m_server->Notices().Add(m_why);
    return false;
}

void ResultServerHost::ProblemChanged() {
    m_server->DocumentChanged();
}

bool ResultServerHost::IsRunning() const {
    return m_server->IsUp();
}

std::string ResultServerHost::WhyNotRunning() const {
    return m_why;
}

int ResultServerHost::ConnectedCount() const {
    return m_server->GetUserCount();
}

void ResultServerHost::ChooseExternalSolver(QWidget* parent) {
    // Set only for the duration of the call; chooseProgram passes it to the provider and sees null
    // outside these calls.
    m_dialogParent = parent;
    m_server->ChooseExternalSolver();
    m_dialogParent = nullptr;
}

void ResultServerHost::ShowExternalSolutions(QWidget* parent) {
    m_dialogParent = parent;
    m_server->ShowExternalSolutions();
    m_dialogParent = nullptr;
}

bool ResultServerHost::HasProblem() const {
    // A problem counts as present once there is a constraint or an optimisation target; domains
    // and variables alone do not count.
    return !m_doc.GetConstraints().IsEmpty() || !m_doc.GetOptimisation().empty();
}

bool ResultServerHost::WriteProblemText(std::string& text) {
    text = m_doc.GetProblemText();
    return true;
}

std::unique_lock<std::mutex> ResultServerHost::LockSolutions() {
    return m_doc.LockSolutions();
}

// The name mapping is taken afresh at each clearing, so later appends follow the declarations the
// document has at that point.
void ResultServerHost::ClearSolutions() {
    m_doc.GetSolutionsForWriting().Clear();
    // The programs send the names lower-cased, as the description has them.
    m_shownName = m_doc.DeclaredNames();
}

void ResultServerHost::AppendSolutionValue(int column, const std::string& name, const std::string& value) {
    // Without a mapping, the name is used exactly as the program sent it.
    m_doc.GetSolutionsForWriting()
        .GetVarSolution(column, m_shownName ? m_shownName(name) : name)
        ->AddValue(value);
}

// Without attached views, the notice is dropped.
void ResultServerHost::ResultsChanged(int found) {
    if (m_views != nullptr) m_views->ResultsChanged(found);
}

void ResultServerHost::ResultsFrom(const std::string& solver, int found) {
    if (m_views != nullptr) m_views->ExternalResultsShown(solver, found);
}

} // namespace TavWorkbench::App
