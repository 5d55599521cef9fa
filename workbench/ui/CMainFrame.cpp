/*
 * Builds and runs the main window: a splitter holding the problem tree and the results view, plus
 * menus, a toolbar and a status bar whose actions come from the command table. Every action leads
 * to OnCommand, which checks the command's state and then runs it or hands element commands to the
 * tree. Afterwards each action's enabled state, check mark and tips are refreshed from one
 * CommandContext; a timer and each menu's opening refresh them too. The document reports back
 * through the view calls, and the file methods keep path, title, modified mark and recent files in
 * step.
 */
#include "workbench/ui/CMainFrame.hpp"

#include "workbench/CTavDoc.hpp"
#include "workbench/SolveSession.hpp"
#include "workbench/ui/ActionProviders.hpp"
#include "workbench/ui/AppIcon.hpp"
#include "workbench/ui/CAboutDlg.hpp"
#include "workbench/ui/CDavView.hpp"
#include "workbench/ui/CSplashWnd.hpp"
#include "workbench/ui/CTavView.hpp"
#include "workbench/ui/ExternalSolvers.hpp"
#include "workbench/ui/QtSolveClock.hpp"
#include "workbench/ui/RecentFileList.hpp"
#include "workbench/ui/RunEventPump.hpp"
#include "workbench/ui/StatisticsWindow.hpp"
#include "workbench/ui/UiPrompts.hpp"
#include "workbench/views/ResultsExport.hpp"
#include "workbench/views/RunStatus.hpp"

#include "help/ContextHelp.hpp"
#include "help/GuideWindow.hpp"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <cctype>
#include <set>

namespace TavWorkbench::Ui {

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// A menu path's parts: the menus, the item's text and its shortcut ("&Tools/&LP Wizards/&Linear
// Wizard", "&File/&Save\tCtrl+S").
struct MenuPath {
    std::vector<std::string> menus;
    std::string item;
    std::string shortcut;
};

// Splits a command's text at its tab and at each slash that ends a known menu name. Example:
// "&File/&Save\tCtrl+S" gives menus {"&File"}, item "&Save" and shortcut "Ctrl+S". "&Add/&Set/List
// Constants" stops at "&Set", which is not a known menu, so the item is "&Set/List Constants".
MenuPath SplitPath(const std::string& text) {
    MenuPath path;
    std::string rest = text;
    if (const auto tab = rest.find('\t'); tab != std::string::npos) {
        path.shortcut = rest.substr(tab + 1);
        rest.resize(tab);
    }
    // "&Add/&Set/List Constants": the item's own text may hold "/"; menus are the known ones.
    static const std::set<std::string> kMenus = {"&File",  "&Edit",    "&View", "&Add",
                                                 "&Tools", "&Options", "&Help", "&LP Wizards"};
    std::size_t start = 0;
    while (true) {
        const auto slash = rest.find('/', start);
        // Stops at the last slash or at the first part that is not a known menu; everything after
        // that, slashes included, is the item.
        if (slash == std::string::npos || !kMenus.contains(rest.substr(start, slash - start))) break;
        path.menus.push_back(rest.substr(start, slash - start));
        start = slash + 1;
    }
    path.item = rest.substr(start);
    return path;
}

// Commands with a separator before them in their menu.
const std::set<CommandId> kSeparatorBefore = {
    CommandId::FilePrint,     CommandId::ViewStatistics, CommandId::StopSolving,
    CommandId::AddTotal,      CommandId::ProblemWizard,  CommandId::PlayDemo,
    CommandId::SetParameters, CommandId::SaveResults,    CommandId::RemoveOptimisation};

// Commands that end by putting a new problem in place of the document's.
const std::set<CommandId> kReplaceTheProblem = {CommandId::UseTemplate, CommandId::ProblemWizard,
                                                CommandId::LinearWizard, CommandId::TransportationWizard,
                                                CommandId::AssignmentWizard};

// Commands shown with a check mark, one for each solver setting.
const std::set<CommandId> kSolverSettings = {CommandId::SolverGFC,  CommandId::SolverGLS,
                                             CommandId::SolverGLS2, CommandId::SolverGA,
                                             CommandId::SolverTabu, CommandId::SolverExpert};

// The guide's section of a menu: "&Tools" is "menu-tools", "&LP Wizards" "menu-lp-wizards".
std::string MenuSection(const std::string& menu) {
    std::string section = "menu-";
    // Drops each '&', turns each space into '-' and lowers every other character.
    for (const char c : menu) {
        if (c == '&') continue;
        section += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return section;
}

// Maps a solver command to its setting. SolverGFC, like any command not listed, falls to
// CompleteSearch.
SolverSetting SettingOf(CommandId id) {
    switch (id) {
    case CommandId::SolverGLS:
        return SolverSetting::GuidedLocalSearch;
    case CommandId::SolverGLS2:
        return SolverSetting::GuidedLocalSearch2;
    case CommandId::SolverGA:
        return SolverSetting::GeneticAlgorithm;
    case CommandId::SolverTabu:
        return SolverSetting::TabuSearch;
    case CommandId::SolverExpert:
        return SolverSetting::Expert;
    default:
        return SolverSetting::CompleteSearch;
    }
}

} // namespace

CMainFrame::CMainFrame(CTavDoc& doc, UiPrompts& prompts, ActionProviders& providers, RecentFileList* recent,
                       ExternalSolvers* external, QWidget* parent)
    : QMainWindow(parent), m_doc(doc), m_clock(std::make_unique<QtSolveClock>()),
      m_session(std::make_unique<SolveSession>(doc, *m_clock)),
      m_pump(std::make_unique<RunEventPump>(doc, *m_session)), m_prompts(prompts), m_providers(providers),
      m_recent(recent), m_external(external) {
    setWindowIcon(AppIcon());
    setAcceptDrops(true);

    // The splitter and both views are children of the window. The results view takes any extra
    // width beyond the first sizes.
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_tree = new CDavView(doc, providers, m_splitter);
    m_results = new CTavView(doc, providers, m_splitter);
    m_splitter->addWidget(m_tree);
    m_splitter->addWidget(m_results);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({300, 200});
    setCentralWidget(m_splitter);

    // Through these hooks the tree marks the document modified and reads the frame's full context,
    // without holding the frame itself.
    m_tree->SetFrameHooks([this] { SetModified(true); }, [this] { return Context(); });
    m_results->SetTitleSource([this] { return m_title; });
    connect(m_tree, &CDavView::StateChanged, this, &CMainFrame::UpdateCommandStates);
    connect(m_tree, &CDavView::ModelChanged, this, &CMainFrame::ProblemChanged);
    connect(m_tree, &CDavView::ProblemReplaced, this, &CMainFrame::ProblemReplaced);
    connect(m_results, &CTavView::StateChanged, this, &CMainFrame::UpdateCommandStates);

    // Actions come first: the menus and the toolbar only place the QActions that BuildActions
    // made, looking each one up with at().
    BuildActions();
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    TavHelp::ContextHelp::Set(this, "main-window");
    TavHelp::ContextHelp::Set(m_tree, "problem-tree");
    TavHelp::ContextHelp::Set(m_results, "results-view");
    TavHelp::ContextHelp::Set(m_toolBar, "toolbar");

    // The document reports to this window from here on; the destructor withdraws it.
    m_doc.SetViews(this);
    // An empty path gives the document the kUntitled name before the tree's root is built with
    // that name.
    SetDocumentName({});
    m_tree->BuildTree(m_title);
    m_results->RefreshResults(0);

    // As the framework's idle time would: the toolbar follows states that change on their own
    // (a server connection, a solver reporting itself solved).
    m_idleUpdate.setInterval(250);
    connect(&m_idleUpdate, &QTimer::timeout, this, &CMainFrame::UpdateCommandStates);
    m_idleUpdate.start();
    UpdateCommandStates();
    CSplashWnd::ShowSplashScreen(this);
}

CMainFrame::~CMainFrame() {
    m_idleUpdate.stop();
    // The session ends its solve while the views stand; its last events are dropped.
    m_pump.reset();
    m_session.reset();
    // Withdrawn only after the pump and the session have been destroyed.
    m_doc.SetViews(nullptr);
}

// --- Building ----------------------------------------------------------------------------

void CMainFrame::BuildActions() {
    // Makes one QAction per command table entry. Entries starting with "Actions/" get no action,
    // menu item or toolbar button here.
    for (const CommandInfo& info : Commands()) {
        const std::string text = info.text;
        if (text.rfind("Actions/", 0) == 0) continue;
        auto* action = new QAction(this);
        if (const auto newline = text.find('\n'); newline != std::string::npos) {
            // A toolbar command: its prompt, then its tip.
            action->setText(Text(text.substr(newline + 1)));
            action->setStatusTip(Text(text.substr(0, newline)));
        } else {
            const MenuPath path = SplitPath(text);
            action->setText(Text(path.item));
            // QKeySequence reads shortcut text such as "Ctrl+S".
            if (!path.shortcut.empty()) action->setShortcut(QKeySequence(Text(path.shortcut)));
            action->setStatusTip(Text(info.prompt));
        }
        if (kSolverSettings.contains(info.id)) action->setCheckable(true);
        action->setWhatsThis(Text(WhatsThisOf(info.id)));
        const CommandId id = info.id;
        // Each action carries its command id into OnCommand, which checks the command's state
        // again before running it.
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        m_actions[id] = action;
    }
    // Each command given an icon here must have an action, or at() throws.
    const auto icon = [this](CommandId id, QStyle::StandardPixmap pixmap) {
        m_actions.at(id)->setIcon(style()->standardIcon(pixmap));
    };
    icon(CommandId::FileNew, QStyle::SP_FileIcon);
    icon(CommandId::FileOpen, QStyle::SP_DialogOpenButton);
    icon(CommandId::FileSave, QStyle::SP_DialogSaveButton);
    icon(CommandId::FirstSolution, QStyle::SP_MediaPlay);
    icon(CommandId::StopSolving, QStyle::SP_MediaStop);
    icon(CommandId::GoFirstSolution, QStyle::SP_MediaSkipBackward);
    icon(CommandId::GoPreviousSolution, QStyle::SP_MediaSeekBackward);
    icon(CommandId::GoNextSolution, QStyle::SP_MediaSeekForward);
    icon(CommandId::GoLastSolution, QStyle::SP_MediaSkipForward);
}

void CMainFrame::BuildMenus() {
    // Menus made so far, keyed by their whole path. "/&Tools/&LP Wizards" thus reuses the
    // "/&Tools" menu, and a submenu named like a top-level menu stays separate.
    std::map<std::string, QMenu*> menus;
    // Returns the innermost menu of the path, creating each missing level under its parent. An
    // empty path returns null.
    const auto menuFor = [&](const std::vector<std::string>& names) {
        QMenu* parent = nullptr;
        std::string key;
        for (const std::string& name : names) {
            key += "/" + name;
            auto found = menus.find(key);
            if (found == menus.end()) {
                QMenu* menu =
                    parent == nullptr ? menuBar()->addMenu(Text(name)) : parent->addMenu(Text(name));
                TavHelp::ContextHelp::Set(menu, MenuSection(name).c_str());
                // States are refreshed as each menu opens, and not only on the timer.
                connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
                found = menus.emplace(key, menu).first;
            }
            parent = found->second;
        }
        return parent;
    };
    for (const CommandInfo& info : Commands()) {
        const std::string text = info.text;
        // Toolbar-only commands (those whose text has a newline) and "Actions/" entries get no
        // menu item.
        if (text.find('\n') != std::string::npos || text.rfind("Actions/", 0) == 0) continue;
        const MenuPath path = SplitPath(text);
        QMenu* menu = menuFor(path.menus);
        // A text with no known menu before its item has nowhere to go.
        if (menu == nullptr) continue;
        if (info.id == CommandId::AppExit) {
            // The recent files between two separators (which fold into one while there are none).
            m_fileMenu = menu;
            // This separator ends the menu's earlier items. Recent files are inserted just above
            // the second separator, which stays directly above Exit.
            menu->addSeparator();
            m_recentSeparator = menu->addSeparator();
        }
        // Menu items follow the command table's order, and each of these commands starts a new
        // group.
        if (kSeparatorBefore.contains(info.id)) menu->addSeparator();
        menu->addAction(m_actions.at(info.id));
    }
    // Relies on m_fileMenu and m_recentSeparator, which are set in the loop above.
    RebuildRecentFiles();
}

void CMainFrame::BuildToolBar() {
    m_toolBar = addToolBar("Toolbar");
    m_toolBar->setObjectName("Toolbar");
    m_toolBar->setMovable(true);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Each inner list is one group of buttons, with a separator between groups.
    const std::vector<std::vector<CommandId>> groups = {
        {CommandId::FileNew, CommandId::FileOpen, CommandId::FileSave},
        {CommandId::EditCopy, CommandId::FilePrint},
        {CommandId::FirstSolution, CommandId::AllSolutions, CommandId::StopSolving},
        {CommandId::GoFirstSolution, CommandId::GoPreviousSolution, CommandId::GoNextSolution,
         CommandId::GoLastSolution},
        {CommandId::ViewNormal, CommandId::ViewGrid},
        {CommandId::UseTemplate, CommandId::SolutionCost},
    };
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (g > 0) m_toolBar->addSeparator();
        for (CommandId id : groups[g])
            m_toolBar->addAction(m_actions.at(id));
    }
}

void CMainFrame::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    m_textPane = new QLabel(bar);
    // The second pane (pane 1 in SetStatusText) has a fixed width and sits among the permanent
    // widgets on the right.
    m_textPane->setFixedWidth(kTextPaneWidth);
    m_textPane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar->addPermanentWidget(m_textPane);
    // An empty pane would only take room from the messages.
    m_textPane->hide();
    // The keyboard's lock states cannot be read here: the indicators stay greyed.
    for (const char* indicator : {"CAP", "NUM", "SCRL"}) {
        auto* label = new QLabel(indicator, bar);
        label->setEnabled(false);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addPermanentWidget(label);
        m_indicators.push_back(label);
    }
    // A menu's or a button's tip covers the message pane only while it shows.
    connect(bar, &QStatusBar::messageChanged, this, [this](const QString& message) {
        // An empty message means a tip went away, so the resting message comes back in its place.
        if (message.isEmpty() && !m_restingMessage.isEmpty()) ShowRestingMessage();
    });
    // Resizes reach eventFilter, which shows or hides the indicators and fits the message again.
    bar->installEventFilter(this);
    ShowRestingMessage();
}

void CMainFrame::ShowRestingMessage() {
    QStatusBar* bar = statusBar();
    // The room the message pane has beside the panes on the right; a text too long for it ends
    // in "..." and shows whole as the bar's tooltip.
    int room = bar->width() - 16;
    // Each visible pane on the right costs its own width plus 4 pixels. Example: a bar 800 wide,
    // with three indicators 40 wide and the text pane hidden, leaves 800 - 16 - 3 * 44 = 652.
    for (QWidget* child : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && child != bar) room -= child->width() + 4;
    const QString shown = bar->fontMetrics().elidedText(m_restingMessage, Qt::ElideRight, std::max(room, 0));
    // Kept so later code can tell the resting message, as it is shown, apart from a tip that
    // covers it.
    m_restingShown = shown;
    bar->setToolTip(shown == m_restingMessage ? QString() : m_restingMessage);
    bar->showMessage(shown);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == statusBar() && event->type() == QEvent::Resize) {
        // In a narrow window the message needs the room more than the greyed indicators do.
        const bool room = statusBar()->width() >= kIndicatorsMinWidth;
        // Below kIndicatorsMinWidth pixels all three indicators hide; they show again once the bar
        // is that wide.
        for (QLabel* indicator : m_indicators)
            indicator->setVisible(room);
        // The message is fitted again only while the bar shows the resting message; a tip that
        // shows now stays as it is.
        if (statusBar()->currentMessage() == m_restingShown) ShowRestingMessage();
    }
    // The event is never consumed, so the bar still handles the resize itself.
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::RebuildRecentFiles() {
    if (m_fileMenu == nullptr) return;
    // Uses deleteLater rather than delete because the action whose trigger led here may still be
    // inside its own handler.
    for (QAction* action : m_recentActions) {
        m_fileMenu->removeAction(action);
        action->deleteLater();
    }
    m_recentActions.clear();
    if (m_recent == nullptr) return;
    const QStringList& files = m_recent->Files();
    // Each file shows as MenuText(i), with its full path as the status tip.
    for (int i = 0; i < files.size(); ++i) {
        auto* action = new QAction(m_recent->MenuText(i), this);
        action->setStatusTip(files[i]);
        action->setWhatsThis(QStringLiteral("Opens %1 again.").arg(files[i]));
        const QString file = files[i];
        connect(action, &QAction::triggered, this, [this, file] {
            // A file that fails to open is removed from the list and from the menu.
            if (!OpenDocument(file.toStdString()) && m_recent != nullptr) {
                m_recent->Remove(file);
                RebuildRecentFiles();
            }
        });
        // Inserted above the second separator, in list order.
        m_fileMenu->insertAction(m_recentSeparator, action);
        m_recentActions.push_back(action);
    }
}

// --- State -------------------------------------------------------------------------------

CommandContext CMainFrame::Context() const {
    // Starts from what the document knows, then adds the parts that come from the views, the
    // external solvers and the providers.
    CommandContext context = DocumentContext(m_doc);
    context.gridMode = m_results->IsGridMode();
    context.currentSolution = m_results->CurrentSolution();
    if (m_external != nullptr) {
        context.serverRunning = m_external->IsRunning();
        context.serverWhy = m_external->WhyNotRunning();
        context.connectedSolvers = m_external->ConnectedCount();
    } else {
        // Without external solvers the server is described as absent; the other server fields keep
        // the values DocumentContext gave them.
        context.serverWhy = kNoServerInThisBuild;
    }
    context.provided = m_providers.Provided();
    return context;
}

QAction* CMainFrame::Action(CommandId id) const {
    const auto found = m_actions.find(id);
    // Null for a command that has no action, such as an "Actions/" entry.
    return found != m_actions.end() ? found->second : nullptr;
}

void CMainFrame::UpdateCommandStates() {
    // One context serves every action, so all states describe the same moment.
    const CommandContext context = Context();
    for (const auto& [id, action] : m_actions) {
        const CommandState state = StateOf(id, context);
        action->setEnabled(state.enabled);
        // Only the solver settings are checkable, so only they take a check mark.
        if (action->isCheckable()) action->setChecked(state.checked);
        const CommandInfo& info = CommandInfoOf(id);
        // The status tip is the command's prompt, or for a toolbar command the text before its
        // newline. A reason for the state, when one is given, replaces either.
        std::string tip = info.prompt;
        if (std::string(info.text).find('\n') != std::string::npos)
            tip = std::string(info.text).substr(0, std::string(info.text).find('\n'));
        if (!state.why.empty()) tip = state.why;
        action->setStatusTip(Text(tip));
        // The tooltip is the action's text without its '&' marks, unless a reason is given.
        action->setToolTip(state.why.empty() ? action->text().remove('&') : Text(state.why));
    }
}

void CMainFrame::SetStatusText(int pane, const std::string& text) {
    // Pane 0 is the resting message and pane 1 is the text pane; any other pane only causes a
    // repaint.
    if (pane == 0) {
        m_restingMessage = Text(text);
        ShowRestingMessage();
    } else if (pane == 1) {
        m_textPane->setText(Text(text));
        // Empty text hides the pane. Showing or hiding it changes the room the resting message
        // has, so that message is fitted again.
        m_textPane->setVisible(!text.empty());
        if (statusBar()->currentMessage() == m_restingShown) ShowRestingMessage();
    }
    // Painted at once, not on a later turn of the event loop.
    statusBar()->repaint();
}

std::string CMainFrame::StatusText(int pane) const {
    if (pane == 0) {
        const QString message = statusBar()->currentMessage();
        // Gives the whole resting message rather than its shortened form, or the tip while one
        // covers it.
        return (message == m_restingShown ? m_restingMessage : message).toStdString();
    }
    if (pane == 1) return m_textPane->text().toStdString();
    return {};
}

// --- Document views ----------------------------------------------------------------------

void CMainFrame::ResultsChanged(int found) {
    m_results->RefreshResults(found);
}

void CMainFrame::ExternalResultsShown(const std::string& solver, int found) {
    // Example: 1 gives "1 solution" and 3 gives "3 solutions".
    const std::string solutions = std::to_string(found) + (found == 1 ? " solution" : " solutions");
    m_results->SetNote("External results: the " + solutions + " of " + solver +
                       ". The next solve shows its own results again.");
    SetStatusText(0, "External results: " + solutions + " from " + solver);
}

void CMainFrame::StatisticsChanged(const std::string& text) {
    SetStatisticsText(text);
}

void CMainFrame::RunFinished() {
    m_results->setFocus();
    // The message pane says how the run ended; the text pane is left empty.
    SetStatusText(1, std::string());
    const RunReport& report = m_doc.GetRunReport();
    // A run that never searched (its problem did not parse) has no end to tell.
    const std::string ended = EndedStatusText(report);
    // An empty end text shows kReady instead.
    SetStatusText(0, ended.empty() ? std::string(kReady) : ended);
    m_results->SetNote(ResultsNoteText(report));
}

void CMainFrame::RunGoingOn(int found) {
    // Progress reports that arrive once the document is no longer solving change nothing.
    if (m_doc.IsSolving())
        SetStatusText(0, RunningStatusText(m_doc.GetRunReport(), found, m_doc.GetStageElapsed()));
}

void CMainFrame::SolveStateChanged() {
    UpdateCommandStates();
}

void CMainFrame::SetStatisticsText(const std::string& text) {
    // Has an effect only after the statistics window was opened through ShowStatisticsWindow.
    if (m_statsWidget && m_stats != nullptr) m_stats->SetStatsText(text);
}

StatisticsWindow* CMainFrame::OpenStatistics() const {
    return m_statsWidget ? m_stats : nullptr;
}

void CMainFrame::ShowStatisticsWindow() {
    // A window that is already open comes forward with fresh text, rather than a second one
    // opening.
    if (m_statsWidget && m_stats != nullptr) {
        m_statsWidget->raise();
        m_statsWidget->activateWindow();
        m_statsWidget->setFocus();
        m_stats->SetStatsText(m_doc.GetStatisticsText());
        return;
    }
    // The window comes from the ViewStatistics provider; with no provider, or no widget, nothing
    // opens.
    ElementActions* provider = m_providers.For(CommandId::ViewStatistics);
    if (provider == nullptr) return;
    StatisticsWindow* window = provider->OpenStatisticsWindow(this);
    if (window == nullptr || window->Widget() == nullptr) return;
    m_stats = window;
    m_statsWidget = window->Widget();
    window->SetStatsText(m_doc.GetStatisticsText());
    QWidget* widget = window->Widget();
    widget->show();
    // Its bottom-right corner on the frame's, keeping its size.
    const QRect frame = frameGeometry();
    const QRect own = widget->frameGeometry();
    // Example: with the frame's right edge at 1000 and bottom at 700, a window 300 by 200 moves to
    // 701, 501. Its right edge is then 701 + 300 - 1 = 1000.
    widget->move(frame.right() - own.width() + 1, frame.bottom() - own.height() + 1);
}

// --- Files -------------------------------------------------------------------------------

void CMainFrame::SetDocumentName(const std::filesystem::path& path) {
    m_path = path;
    // The title is the file's name without its folders, or kUntitled for an empty path; the
    // document gets the same title.
    m_title = path.empty() ? std::string(kUntitled) : path.filename().string();
    m_doc.SetTitle(m_title);
    // "[*]" marks where Qt shows the window's modified mark.
    setWindowTitle(Text(m_title + "[*] - Tav"));
}

void CMainFrame::DocumentReplaced() {
    // A new or freshly opened problem starts unmodified.
    SetModified(false);
    emit ProblemChanged();
    // The tree rebuilt itself when the model was replaced; its root shows the new name.
    m_tree->SetRootText(m_title);
    m_results->RefreshResults(0);
    // The grid showed the old results, so the list shows the new, empty ones.
    if (m_results->IsGridMode()) m_results->ShowList();
    // The last run's words belong to the problem that is gone.
    SetStatusText(0, kReady);
    UpdateCommandStates();
}

void CMainFrame::ProblemReplaced() {
    // A new problem, not the file's: Save asks where to put it rather than overwrite the file.
    m_path.clear();
    // Takes the title a wizard or template set, if any. Otherwise the old title stays, but with no
    // path behind it.
    if (!m_doc.GetTitle().empty()) m_title = m_doc.GetTitle();
    setWindowTitle(Text(m_title + "[*] - Tav"));
    m_results->RefreshResults(0);
    if (m_results->IsGridMode()) m_results->ShowList();
    SetStatusText(0, kReady);
}

bool CMainFrame::ReplacingCommandMayRun(CommandId id) {
    // Only commands that replace the problem ask about unsaved changes; all others run at once.
    return !kReplaceTheProblem.contains(id) || SaveModified();
}

bool CMainFrame::SaveModified() {
    // A Save answer returns the save's own outcome, so a failed or cancelled Save As stops
    // whatever asked.
    if (!m_modified) return true;
    switch (m_prompts.AskSaveChanges(m_title)) {
    case UiPrompts::SaveAnswer::Save:
        return SaveDocument();
    case UiPrompts::SaveAnswer::Discard:
        return true;
    case UiPrompts::SaveAnswer::Cancel:
        return false;
    }
    // Reached only by an answer the switch does not list, which is treated like Cancel.
    return false;
}

bool CMainFrame::NewDocument() {
    // Refused when the user cancels or the save fails.
    if (!SaveModified()) return false;
    m_doc.OnNewDocument();
    SetDocumentName({});
    DocumentReplaced();
    return true;
}

bool CMainFrame::OpenDocument(const std::filesystem::path& path, bool askedToSave) {
    // askedToSave means the caller already asked, as File Open does before a file is chosen.
    if (!askedToSave && !SaveModified()) return false;
    try {
        m_doc.OnOpenDocument(path);
    } catch (const std::exception& e) {
        // A file that fails to load is reported, and the window's name, path and recent list stay
        // as they were.
        m_prompts.ShowError(e.what());
        return false;
    }
    SetDocumentName(path);
    // The opened file moves into the recent list, and the menu is rebuilt.
    if (m_recent != nullptr) {
        m_recent->Add(Text(path.string()));
        RebuildRecentFiles();
    }
    DocumentReplaced();
    return true;
}

bool CMainFrame::SaveDocument() {
    // With no path yet, Save As asks for one and then comes back here.
    if (m_path.empty()) return SaveDocumentAs();
    try {
        m_doc.OnSaveDocument(m_path);
    } catch (const std::exception& e) {
        m_prompts.ShowError(e.what());
        return false;
    }
    // Cleared only after the write succeeded.
    SetModified(false);
    m_tree->SetRootText(m_title);
    if (m_recent != nullptr) {
        m_recent->Add(Text(m_path.string()));
        RebuildRecentFiles();
    }
    return true;
}

bool CMainFrame::SaveDocumentAs() {
    // Example: a title "plan.tav" is suggested as it is, and a title "plan" as "plan.tav". An
    // existing path is always suggested whole.
    const bool named = m_title.size() > 4 && m_title.compare(m_title.size() - 4, 4, ".tav") == 0;
    const std::string suggested = !m_path.empty() ? m_path.string() : named ? m_title : m_title + ".tav";
    const auto path = m_prompts.ChooseSaveFile("Tav Files (*.tav)", suggested, "tav");
    if (!path) return false;
    const std::filesystem::path old = m_path;
    // Named first because SaveDocument writes to m_path; if the save fails, the old name and path
    // are put back.
    SetDocumentName(*path);
    if (!SaveDocument()) {
        SetDocumentName(old);
        return false;
    }
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Cancelling, or a failed save, keeps the window open.
    if (!SaveModified()) {
        event->ignore();
        return;
    }
    // Set Parameters changes them for this session only until Save Parameters writes them.
    if (m_doc.AreParametersChanged() && m_prompts.Ask(kSaveParametersQuestion)) m_doc.SaveParameters();
    // An open statistics window is closed along with the frame.
    if (m_statsWidget) m_statsWidget->close();
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Accepted when the first dragged URL is a local file; any further URLs are not looked at.
    if (event->mimeData()->hasUrls() && !event->mimeData()->urls().isEmpty() &&
        event->mimeData()->urls().front().isLocalFile())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile()) return;
    event->acceptProposedAction();
    // The window comes forward before any save prompt or error that the open may show.
    activateWindow();
    OpenDocument(urls.front().toLocalFile().toStdString());
}

// --- Commands ----------------------------------------------------------------------------

void CMainFrame::SearchTime() {
    ElementActions* provider = m_providers.For(CommandId::SearchTime);
    if (provider == nullptr) return;
    // Whole minutes in the dialog, rounded down.
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(m_doc.GetSearchTimeLimit());
    const std::optional<int> chosen = provider->AskSearchMinutes(this, static_cast<int>(minutes.count()));
    // A negative answer is held at zero minutes.
    if (chosen) m_doc.SetSearchTimeLimit(std::max(std::chrono::minutes(*chosen), std::chrono::minutes(0)));
}

void CMainFrame::Solve(int count) {
    // count is 1 for the first solution, -1 for all of them, or the number the user asked for. The
    // session builds the problem on its run thread.
    m_session->Start(m_doc.GetSolveSettings(count), SolveSession::Building::OnRunThread);
}

void CMainFrame::NumberOfSolutions() {
    ElementActions* provider = m_providers.For(CommandId::NumberOfSolutions);
    if (provider == nullptr) return;
    const std::optional<int> count = provider->AskSolutionCount(this);
    if (count) Solve(*count);
}

void CMainFrame::SaveResults() {
    const auto path = m_prompts.ChooseSaveFile("Comma Separated Files (*.csv)", "", "csv");
    if (!path) return;
    // Asked only after a file was chosen.
    const bool headings = m_prompts.Ask("Include Headings in File?");
    TavWorkbench::SaveResults(m_doc, *path, headings);
}

bool CMainFrame::OnCommand(CommandId id) {
    // Shortcuts and buttons can fire while a command is disabled. Its state is checked again here,
    // and if disabled nothing runs and false is returned.
    if (!StateOf(id, Context()).enabled) return false;
    switch (id) {
    case CommandId::FileNew:
        NewDocument();
        break;
    case CommandId::FileOpen:
        // A changed problem is dealt with before the file is chosen, not after.
        if (!SaveModified()) break;
        // true because the save question was already asked just above.
        if (const auto path = m_prompts.ChooseOpenFile("Tav Files (*.tav)")) OpenDocument(*path, true);
        break;
    case CommandId::FileSave:
        SaveDocument();
        break;
    case CommandId::FileSaveAs:
        SaveDocumentAs();
        break;
    case CommandId::FilePrint:
        m_results->Print();
        break;
    case CommandId::FilePrintPreview:
        m_results->PrintPreview();
        break;
    case CommandId::AppExit:
        close();
        break;
    case CommandId::EditCopy:
        m_results->Copy();
        break;
    case CommandId::PrinterFont:
        m_results->ChoosePrinterFont();
        break;
    case CommandId::ViewNormal:
        m_results->ShowList();
        break;
    case CommandId::ViewGrid:
        m_results->ShowGrid();
        break;
    case CommandId::ViewStatistics:
        ShowStatisticsWindow();
        break;
    case CommandId::ViewExternalResults:
        if (m_external != nullptr) m_external->ShowExternalSolutions(this);
        break;
    case CommandId::ExternalSolver:
        if (m_external != nullptr) m_external->ChooseExternalSolver(this);
        break;
    case CommandId::FirstSolution:
        Solve(1);
        break;
    case CommandId::AllSolutions:
        // -1 asks Solve for every solution.
        Solve(-1);
        break;
    case CommandId::NumberOfSolutions:
        NumberOfSolutions();
        break;
    case CommandId::StopSolving:
        m_session->Stop();
        break;
    case CommandId::AddTotal:
        m_results->AddTotal();
        break;
    case CommandId::PlayDemo:
        m_prompts.Show("This feature is not currently available");
        break;
    case CommandId::GoFirstSolution:
        m_results->GoFirstSolution();
        break;
    case CommandId::GoPreviousSolution:
        m_results->GoPreviousSolution();
        break;
    case CommandId::GoNextSolution:
        m_results->GoNextSolution();
        break;
    case CommandId::GoLastSolution:
        m_results->GoLastSolution();
        break;
    case CommandId::SolutionCost:
        // Does nothing here.
        break;
    case CommandId::SolverGFC:
    case CommandId::SolverGLS:
    case CommandId::SolverGLS2:
    case CommandId::SolverGA:
    case CommandId::SolverTabu:
    case CommandId::SolverExpert:
        // Each solver command sets its own setting; the check marks follow in the update below.
        m_doc.SetSolverSetting(SettingOf(id));
        break;
    case CommandId::SaveParameters:
        m_doc.SaveParameters();
        break;
    case CommandId::SearchTime:
        SearchTime();
        break;
    case CommandId::SaveResults:
        SaveResults();
        break;
    case CommandId::About: {
        CAboutDlg about(this);
        about.exec();
        break;
    }
    case CommandId::HelpTopics:
    case CommandId::DefaultHelp:
        TavHelp::GuideWindow::Open(this);
        break;
    case CommandId::Help:
        // The part of this window that had the focus last, even while the guide has it now.
        TavHelp::ContextHelp::ShowFor(focusWidget() != nullptr ? focusWidget() : this);
        break;
    case CommandId::ContextHelp:
        TavHelp::ContextHelp::EnterWhatsThisMode();
        break;
    default:
        // The element commands, the Options dialogs, the wizards and templates.
        if (!ReplacingCommandMayRun(id)) break;
        // The tree runs the command with the item its last menu was opened on.
        m_tree->RunElementCommand(id);
        // A wizard or template may have named the problem.
        if (!m_doc.GetTitle().empty() && m_doc.GetTitle() != m_title) {
            m_title = m_doc.GetTitle();
            setWindowTitle(Text(m_title + "[*] - Tav"));
        }
        break;
    }
    // Every command that ran refreshes all action states, since its effects may change any of
    // them.
    UpdateCommandStates();
    return true;
}

} // namespace TavWorkbench::Ui
