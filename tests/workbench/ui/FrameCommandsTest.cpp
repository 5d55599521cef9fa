// The frame's commands around the solve: the tree's pop-up menu per kind of item, commands
// waiting for a provider or the server, the small dialogs through a provider (search time,
// solution count, totals), the statistics window's placement, the splash, Play Demo and the
// recent-file list.

#include "FrameFixture.hpp"

#include "workbench/ui/ExternalSolvers.hpp"
#include "workbench/ui/RecentFileList.hpp"
#include "workbench/views/ProblemTree.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace TavWorkbench;
using namespace TavWorkbench::Ui;

namespace {

// Flattens a menu to its texts, in order, so that a whole menu can be compared against an expected
// list in one assertion.
std::vector<std::string> Texts(const std::vector<MenuEntry>& entries) {
    std::vector<std::string> texts;
    for (const MenuEntry& entry : entries)
        texts.push_back(entry.text);
    return texts;
}

// The centre of an item's row in the tree's viewport.
QPoint CentreOf(CDavView& view, const ProblemTree::Item* item) {
    // ActionsAt takes a point in the viewport, so the test aims at the middle of the item's row
    // rectangle; the row must be shown, which is why the test expands the tree first.
    return view.visualRect(view.Model().IndexOf(item)).center();
}

// The six entries that head the menu of every item in this test, compared character for character,
// including the trailing space after "Add Set/List Constant".
const std::vector<std::string> kAddEntries = {"Add Variable",         "Add Domain",
                                              "Add Integer Constant", "Add Set/List Constant ",
                                              "Add Constraint",       "Optimisation"};

} // namespace

TEST(FrameCommands, PopUpMenuFollowsTheItemsKind) {
    // The ids given to the fixture are the commands its fake provider offers; here Edit Constant
    // and Add Constraint are offered and Delete Constant is not, which the enabled flags below
    // rely on.
    FrameFixture f({CommandId::EditConstant, CommandId::AddConstraint});
    ASSERT_TRUE(f.frame->OpenDocument(f.SaveQueens("queens.tav")));
    CDavView& view = f.Tree();
    // A collapsed child row has no visual rectangle to aim at, so every item is expanded before
    // its centre is taken.
    view.expandAll();
    ProblemTree& tree = view.Tree();

    // The variable's domain line stands for nothing: the add entries only.
    const ProblemTree::Item* variable = tree.FindChildItem("q", tree.Group(ProblemTree::kVariables));
    ASSERT_NE(variable, nullptr);
    // Child(0) is the variable's domain line; it gets only the six add entries.
    EXPECT_EQ(Texts(view.ActionsAt(CentreOf(view, variable->Child(0)))), kAddEntries);
    std::vector<std::string> expected = kAddEntries;
    expected.insert(expected.end(), {"Clone Variable", "Edit Variable", "Delete Variable"});
    // The variable's own row gets the six add entries followed by its three variable actions, nine
    // in all.
    EXPECT_EQ(Texts(view.ActionsAt(CentreOf(view, variable))), expected);

    // A constant: its two actions; only the provided ones are enabled.
    const ProblemTree::Item* constant =
        tree.FindChildItem("N", tree.FindChildItem("Integer Constants", tree.Group(ProblemTree::kConstants)));
    ASSERT_NE(constant, nullptr);
    const std::vector<MenuEntry> entries = view.ActionsAt(CentreOf(view, constant));
    // Eight entries are the six add entries plus Edit and Delete Constant, so those two sit at
    // indices 6 and 7.
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries[6].text, "Edit Constant");
    EXPECT_TRUE(entries[6].enabled);
    EXPECT_EQ(entries[7].text, "Delete Constant");
    EXPECT_FALSE(entries[7].enabled);
    EXPECT_TRUE(entries[4].enabled) << "Add Constraint with variables present";
    // The command acts on the item the last ActionsAt call recorded, the constant N, so the
    // provider sees kind Constant and index 0, since N is the first integer constant.
    view.RunElementCommand(CommandId::EditConstant);
    ASSERT_EQ(f.provider->calls.size(), 1u);
    EXPECT_EQ(f.provider->calls[0].kind, ProblemTree::ItemKind::Constant);
    EXPECT_EQ(f.provider->calls[0].index, 0);

    // Empty space opens no menu and forgets the item.
    EXPECT_TRUE(view.ActionsAt(QPoint(5, view.viewport()->height() - 2)).empty());
    EXPECT_EQ(view.ActionItem(), nullptr);
}

TEST(FrameCommands, CommandsWaitingForAProviderOrTheServerAreGreyedAndSayWhy) {
    // No command ids are passed, so the provider offers none of them.
    FrameFixture f;
    // Enabled states and status tips are set by UpdateCommandStates, so it must run before they
    // are read.
    f.frame->UpdateCommandStates();
    for (CommandId id : {CommandId::AddVariable, CommandId::SetParameters, CommandId::ProblemWizard,
                         CommandId::UseTemplate, CommandId::LinearWizard, CommandId::ViewStatistics}) {
        QAction* action = f.frame->Action(id);
        ASSERT_NE(action, nullptr);
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
        EXPECT_EQ(action->statusTip().toStdString(), kNotInThisBuild);
    }
    for (CommandId id : {CommandId::ExternalSolver, CommandId::ViewExternalResults}) {
        EXPECT_FALSE(f.frame->Action(id)->isEnabled());
        EXPECT_EQ(f.frame->Action(id)->statusTip().toStdString(), kNoServerInThisBuild);
        // OnCommand returns false for these server commands, so the frame does not handle them.
        EXPECT_FALSE(f.frame->OnCommand(id));
    }
    // Present in the menus nonetheless.
    EXPECT_EQ(f.frame->Action(CommandId::AddVariable)->text(), "&Variable");
    EXPECT_EQ(f.frame->Action(CommandId::FileSave)->shortcut(), QKeySequence("Ctrl+S"));
    // Play Demo is handled (true) but only shows the "not available" message through the prompts.
    EXPECT_TRUE(f.frame->OnCommand(CommandId::PlayDemo));
    EXPECT_EQ(f.prompts.shown, (std::vector<std::string>{"This feature is not currently available"}));
}

TEST(FrameCommands, SolverChoiceIsChecked) {
    FrameFixture f;
    // Choosing Tabu stores the setting in the document and moves the check mark: GFC is unchecked,
    // so the solver entries act as one exclusive group.
    ASSERT_TRUE(f.frame->OnCommand(CommandId::SolverTabu));
    EXPECT_EQ(f.doc->GetSolverSetting(), SolverSetting::TabuSearch);
    EXPECT_TRUE(f.frame->Action(CommandId::SolverTabu)->isChecked());
    EXPECT_FALSE(f.frame->Action(CommandId::SolverGFC)->isChecked());
    ASSERT_TRUE(f.frame->OnCommand(CommandId::SolverExpert));
    EXPECT_EQ(f.doc->GetSolverSetting(), SolverSetting::Expert);
}

TEST(FrameCommands, SearchTimeGoesThroughItsDialog) {
    FrameFixture f({CommandId::SearchTime});
    // 330000 ms is 5.5 minutes; the dialog is shown 5, so the minutes are cut to a whole number.
    // The provider then answers 2, which is stored as 120000 ms.
    f.doc->SetSearchTimeLimit(std::chrono::milliseconds(330000));
    f.provider->minutes = 2;
    ASSERT_TRUE(f.frame->OnCommand(CommandId::SearchTime));
    EXPECT_EQ(f.provider->shownMinutes, 5);
    EXPECT_EQ(f.doc->GetSearchTimeLimit(), std::chrono::milliseconds(120000));
    // With no answer the dialog counts as cancelled, and the limit keeps its 120000 ms.
    f.provider->minutes.reset();
    ASSERT_TRUE(f.frame->OnCommand(CommandId::SearchTime));
    EXPECT_EQ(f.doc->GetSearchTimeLimit(), std::chrono::milliseconds(120000));
}

TEST(FrameCommands, AddTotalSumsTheChosenRows) {
    FrameFixture f({CommandId::AddTotal});
    // Four queens have two solutions, each a column in the grid with rows q[0]..q[3].
    ExampleDocs::Queens(f.doc->GetModel(), 4);
    f.frame->OnCommand(CommandId::ViewGrid);
    f.frame->OnCommand(CommandId::AllSolutions);
    ASSERT_TRUE(f.WaitUntilSolved());
    // The fake dialog answers rows 1 to 4, which here covers all four variable rows.
    f.provider->totalRows = std::pair(1, 4);
    ASSERT_TRUE(f.frame->OnCommand(CommandId::AddTotal));
    EXPECT_EQ(f.provider->totalBounds, std::pair(1, 4));
    const QAbstractItemModel* grid = f.Results().Table()->model();
    // Four variable rows plus the added Total row gives five.
    ASSERT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->headerData(4, Qt::Vertical).toString(), "Total");
    // Each solution is a permutation of 0..3.
    EXPECT_EQ(grid->index(4, 0).data().toString(), "6");
    EXPECT_EQ(grid->index(4, 1).data().toString(), "6");
}

TEST(FrameCommands, StatisticsWindowSitsInTheFramesCorner) {
    FrameFixture f({CommandId::ViewStatistics});
    ASSERT_TRUE(f.frame->OnCommand(CommandId::ViewStatistics));
    StatisticsWindow* window = f.frame->OpenStatistics();
    ASSERT_NE(window, nullptr);
    // The window's outer frame is placed so that its bottom-right corner matches the main frame's.
    EXPECT_EQ(window->Widget()->frameGeometry().bottomRight(), f.frame->frameGeometry().bottomRight());
    // A second time: the same window, brought up.
    ASSERT_TRUE(f.frame->OnCommand(CommandId::ViewStatistics));
    EXPECT_EQ(f.frame->OpenStatistics(), window);
    // The provider was asked for one window only; the second command reuses the open one.
    EXPECT_EQ(f.provider->statisticsWindows, 1);
    f.frame->SetStatisticsText("Algorithm: GFC\r\n");
    // The cast holds because the fixture's provider creates FakeStatisticsWindow objects.
    EXPECT_TRUE(static_cast<FakeStatisticsWindow*>(window)->Text().startsWith("Algorithm: GFC"));
    // Closed, it is forgotten; the command opens a new one.
    window->Widget()->close();
    // Closing is not reflected at once, so the test waits until the frame has dropped its pointer.
    ASSERT_TRUE(WaitFor([&] { return f.frame->OpenStatistics() == nullptr; }));
    ASSERT_TRUE(f.frame->OnCommand(CommandId::ViewStatistics));
    EXPECT_EQ(f.provider->statisticsWindows, 2);
}

TEST(FrameCommands, SplashSwallowsTheFirstKey) {
    FrameFixture f;
    // The line edit is a child of the frame, so the frame owns and deletes it.
    auto* edit = new QLineEdit(f.frame.get());
    edit->show();
    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::ShowSplashScreen(f.frame.get());
    // Disabling after showing leaves the current splash up: enabling only gates whether
    // ShowSplashScreen shows one.
    CSplashWnd::EnableSplashScreen(false);
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    // The first key both closes the splash and is kept from the line edit, so the edit stays
    // empty; the second key reaches it as normal.
    QCoreApplication::sendEvent(edit, &press);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_TRUE(edit->text().isEmpty());
    QKeyEvent again(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
    QCoreApplication::sendEvent(edit, &again);
    EXPECT_EQ(edit->text(), "b");
}

// The keys a desktop user reaches for, shown in the menus and working on the window.
TEST(FrameCommands, KeysADesktopUserExpects) {
    FrameFixture f;
    const std::pair<CommandId, const char*> keys[] = {
        {CommandId::AppExit, "Ctrl+Q"},
        {CommandId::FirstSolution, "F5"},
        {CommandId::StopSolving, "Shift+F5"},
    };
    for (const auto& [id, key] : keys)
        EXPECT_EQ(f.frame->Action(id)->shortcut().toString().toStdString(), key) << static_cast<int>(id);

    ExampleDocs::Tiny(f.doc->GetModel());
    // The model was filled directly, so the tree is rebuilt and the command states refreshed
    // before F5 can reach an enabled First Solution.
    f.Tree().BuildTree(f.frame->Title());
    f.frame->UpdateCommandStates();
    f.frame->activateWindow();
    // Key clicks only trigger window shortcuts once the frame is the active window.
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == f.frame.get(); }));
    QTest::keyClick(f.frame.get(), Qt::Key_F5);
    ASSERT_TRUE(f.WaitUntilSolved());
    {
        // Solutions are read under the document's lock, since the solve fills them from another
        // thread.
        const auto lock = f.doc->LockSolutions();
        EXPECT_EQ(f.doc->GetSolutions().GetSize(), 1) << "F5 found the first solution";
    }
    QTest::keyClick(f.frame.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(f.frame->isVisible()) << "Ctrl+Q closed the window";
}

// A parameter changed in Set Parameters is not lost without a word at exit: the user is asked,
// Yes writes "Params.ini", No leaves it; unchanged parameters ask nothing.
TEST(FrameCommands, ExitAsksToSaveChangedParameters) {
    const auto thresholdInFile = [](const FrameFixture& f) {
        // A fresh document read from the fixture's folder shows what is on disk, not the in-memory
        // value.
        CTavDoc reread(nullptr, f.folder.Path());
        return reread.GetParameterBlock(0).GetParameter(2);
    };
    // Each answer gets its own fixture, so the first run's saved file cannot affect the second.
    for (const bool yes : {true, false}) {
        FrameFixture f;
        // A first close with unchanged parameters must ask nothing; the frame is then shown again
        // for the real check.
        f.frame->close();
        EXPECT_TRUE(f.prompts.asked.empty()) << "nothing changed, nothing asked";
        f.frame->show();
        // Parameter 2 of block 0 is the thrashing threshold, which defaults to 1; setting it to 0
        // marks the parameters as changed.
        f.doc->GetParameterBlock(0).SetParameter(2, 0);
        f.prompts.answers = {yes};
        f.frame->close();
        EXPECT_EQ(f.prompts.asked, std::vector<std::string>{CMainFrame::kSaveParametersQuestion});
        // Yes writes 0 to the file; No leaves the file reading the default 1.
        EXPECT_EQ(thresholdInFile(f), yes ? 0 : 1);
    }
}

TEST(FrameCommands, NewAndOpenAskToSaveAChangedDocument) {
    FrameFixture f;
    const auto path = f.SaveQueens("queens.tav");
    f.frame->SetModified();
    EXPECT_TRUE(f.frame->isWindowModified()) << "the title's mark";
    // Cancel aborts the open: OpenDocument returns false and the frame stays untitled.
    f.prompts.saveAnswer = UiPrompts::SaveAnswer::Cancel;
    EXPECT_FALSE(f.frame->OpenDocument(path));
    EXPECT_EQ(f.frame->Title(), CMainFrame::kUntitled);
    f.prompts.saveAnswer = UiPrompts::SaveAnswer::Discard;
    EXPECT_TRUE(f.frame->OpenDocument(path));
    EXPECT_FALSE(f.frame->IsModified());
    EXPECT_FALSE(f.frame->isWindowModified());
    // A damaged file is reported and changes nothing.
    f.folder.Write("bad.tav", "not a document");
    // The failed open shows exactly one message, as an error, and keeps the earlier title and the
    // one-variable queens problem.
    EXPECT_FALSE(f.frame->OpenDocument(f.folder / "bad.tav"));
    ASSERT_EQ(f.prompts.shown.size(), 1u);
    EXPECT_EQ(f.prompts.errors, f.prompts.shown) << "a failure shows with an error icon";
    EXPECT_EQ(f.frame->Title(), "queens.tav");
    EXPECT_EQ(f.doc->GetVariables().GetSize(), 1);
    // Save As writes where the user chose and renames the root.
    f.prompts.saveFile = f.folder / "copy.tav";
    ASSERT_TRUE(f.frame->OnCommand(CommandId::FileSaveAs));
    EXPECT_TRUE(f.folder.Exists("copy.tav"));
    EXPECT_EQ(f.Tree().Tree().Root()->text, "copy.tav");

    // File/Open asks about the changed problem once, before the file is chosen; Cancel there
    // chooses no file.
    for (const auto answer : {UiPrompts::SaveAnswer::Cancel, UiPrompts::SaveAnswer::Discard}) {
        f.frame->SetModified();
        f.prompts.asked.clear();
        // askedBeforeOpening records how many questions had been asked when the file dialog came
        // up, and stays empty if it never did.
        f.prompts.askedBeforeOpening.reset();
        f.prompts.saveAnswer = answer;
        f.prompts.openFile = path;
        ASSERT_TRUE(f.frame->OnCommand(CommandId::FileOpen));
        EXPECT_EQ(f.prompts.asked, std::vector<std::string>{"Save changes to copy.tav?"});
        if (answer == UiPrompts::SaveAnswer::Cancel) {
            EXPECT_FALSE(f.prompts.askedBeforeOpening.has_value());
            // Title remains copy.tav because Save As renamed the document.
            EXPECT_EQ(f.frame->Title(), "copy.tav");
        } else {
            EXPECT_EQ(f.prompts.askedBeforeOpening, std::optional<std::size_t>(1));
            EXPECT_EQ(f.frame->Title(), "queens.tav");
        }
    }
}

TEST(FrameCommands, RecentFilesKeepTheNewestFour) {
    TempFolder folder;
    QSettings settings(QString::fromStdString((folder / "tav.ini").string()), QSettings::IniFormat);
    {
        RecentFileList recent(settings);
        // Six adds with c.tav twice: newest first this gives c, e, d, b, and the oldest, a, falls
        // off the four-entry list.
        for (const char* name : {"a.tav", "b.tav", "c.tav", "d.tav", "e.tav", "c.tav"})
            recent.Add(QString::fromStdString((folder / name).string()));
    }
    // The first list is gone by now, so this one sees only what reached the settings.
    RecentFileList reread(settings);
    ASSERT_EQ(reread.Files().size(), 4);
    EXPECT_TRUE(reread.Files()[0].endsWith("c.tav"));
    EXPECT_TRUE(reread.Files()[1].endsWith("e.tav"));
    EXPECT_TRUE(reread.Files()[3].endsWith("b.tav"));
    EXPECT_EQ(settings.value("Recent File List/File1").toString(), reread.Files()[0]);
}

// A file reached through a link or a ".." path is one entry; two files of one name show their
// paths in the menu.
TEST(FrameCommands, RecentFilesListAFileOnce) {
    TempFolder folder;
    QSettings settings(QString::fromStdString((folder / "tav.ini").string()), QSettings::IniFormat);
    std::filesystem::create_directories(folder / "a");
    std::filesystem::create_directories(folder / "b");
    folder.Write("a/q.tav", "");
    folder.Write("b/q.tav", "");
    std::filesystem::create_directory_symlink(folder / "a", folder / "link");
    RecentFileList recent(settings);
    // Three spellings of one file: a plain path, one through the symlink, and one through "..".
    for (const char* name : {"a/q.tav", "link/q.tav", "b/../a/q.tav"})
        recent.Add(QString::fromStdString((folder / name).string()));
    ASSERT_EQ(recent.Files().size(), 1);
    // With one file of that name, the menu shows only the file name after its number.
    EXPECT_EQ(recent.MenuText(0), "&1 q.tav");
    recent.Add(QString::fromStdString((folder / "b/q.tav").string()));
    ASSERT_EQ(recent.Files().size(), 2);
    // Two files named q.tav differ only in their folders, so each entry shows its full path.
    EXPECT_EQ(recent.MenuText(0), "&1 " + recent.Files()[0]);
    EXPECT_TRUE(recent.Files()[0].endsWith("b/q.tav"));
    EXPECT_TRUE(recent.Files()[1].endsWith("a/q.tav"));
}

namespace {

// The mnemonic letter of a menu entry's text (lower case), 0 when it has none; "&&" is a
// literal ampersand. Sets `count` to the number of mnemonics in the text.
QChar Mnemonic(const QString& text, int& count) {
    count = 0;
    QChar letter;
    // The loop stops one short of the end, since a trailing '&' has no letter. Example: "Save &As"
    // gives 'a' with count 1; "R&&D" gives count 0.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        // "&&" is skipped as a pair, so its second '&' is not read as a mnemonic marker.
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        ++count;
        letter = text[i + 1].toLower();
    }
    return letter;
}

void CheckMnemonics(QMenu* menu, const QString& where) {
    // Letters need only be unique within one menu; each submenu is checked with its own fresh map.
    std::map<QChar, QString> taken;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        int count = 0;
        const QChar letter = Mnemonic(action->text(), count);
        const QString entry = where + " / " + action->text();
        EXPECT_EQ(count, 1) << entry.toStdString();
        // Only entries with exactly one mnemonic are entered, so an entry with none or several is
        // not reported a second time as a clash.
        if (count == 1) {
            const auto [it, fresh] = taken.emplace(letter, action->text());
            EXPECT_TRUE(fresh) << entry.toStdString() << " shares its letter with "
                               << it->second.toStdString();
        }
        if (action->menu() != nullptr) CheckMnemonics(action->menu(), entry);
    }
}

} // namespace

// Every entry of every menu can be reached by its own letter.
TEST(FrameCommands, EveryMenuEntryHasOneMnemonicOfItsOwn) {
    FrameFixture f;
    // The menu bar's titles are checked against each other, the same way each menu's entries are.
    std::map<QChar, QString> bar;
    for (QAction* action : f.frame->menuBar()->actions()) {
        int count = 0;
        const QChar letter = Mnemonic(action->text(), count);
        EXPECT_EQ(count, 1) << action->text().toStdString();
        EXPECT_TRUE(bar.emplace(letter, action->text()).second) << action->text().toStdString();
        if (action->menu() != nullptr) CheckMnemonics(action->menu(), action->text());
    }
}
