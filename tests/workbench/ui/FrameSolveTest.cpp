// The workbench's windows on a real solve: a saved 8-queens document opened, First Solution
// shown in the list and checked by the evaluator, All Solutions in the grid with its CSV
// export, copying a block of the grid, and printing the results to a PDF file.

#include "FrameFixture.hpp"

#include "bridges/RawEvaluator.hpp"
#include "language/RawParser.hpp"
#include "language/raw/RawInt.hpp"
#include "workbench/views/ProblemTree.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusTipEvent>
#include <QTableView>

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <sstream>

using namespace TavLanguage;
using namespace TavWorkbench;
using namespace TavWorkbench::Ui;

namespace {

// The queens of one solution are a permutation with no two on a diagonal.
bool IsQueens(const std::vector<int>& q) {
    for (std::size_t i = 0; i < q.size(); ++i)
        for (std::size_t j = i + 1; j < q.size(); ++j)
            if (q[i] == q[j] || std::abs(q[i] - q[j]) == static_cast<int>(j - i)) return false;
    return true;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string RunTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000)) return {};
    return process.readAllStandardOutput().toStdString();
}

struct QueensFixture : FrameFixture {
    std::filesystem::path path;
    QueensFixture() : path(SaveQueens("queens.tav")) {
        // Complete search without its thrashing stop, so that All Solutions finds every one.
        doc->GetParameterBlock(0).SetParameter(2, 0);
    }
};

} // namespace

TEST(FrameSolve, FirstSolutionOfASavedDocumentIsShownAndHolds) {
    QueensFixture f;
    ASSERT_TRUE(f.frame->OpenDocument(f.path));
    EXPECT_EQ(f.frame->Title(), "queens.tav");
    EXPECT_EQ(f.frame->windowTitle().toStdString(), "queens.tav[*] - Tav");
    EXPECT_FALSE(f.frame->isWindowModified());
    EXPECT_EQ(f.Tree().Tree().Root()->text, "queens.tav");
    ASSERT_NE(f.Tree().Tree().FindChildItem("q", f.Tree().Tree().Group(ProblemTree::kVariables)), nullptr);

    ASSERT_TRUE(f.frame->OnCommand(CommandId::FirstSolution));
    EXPECT_FALSE(f.frame->Action(CommandId::FirstSolution)->isEnabled() && f.doc->IsSolving());
    ASSERT_TRUE(f.WaitUntilSolved());

    std::vector<TavViewModel::ListLine> lines;
    {
        const auto lock = f.doc->LockSolutions();
        lines = f.Results().ViewModel().ListLines(f.doc->GetSolutions());
    }
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].solution, "Solution :1");

    // The shown values, checked against the problem by the evaluator and by hand.
    RawCSP problem;
    ASSERT_TRUE(ParseCSPText(f.doc->GetProblemText(), nullptr, &problem).IsOk());
    RawSolution solution;
    std::vector<int> queens;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int value = std::stoi(lines[i].value);
        queens.push_back(value);
        solution.AddLabel(RawLabel(lines[i].name, RPtr<RawExpr>(new RawInt(value))));
    }
    const TavBridges::RawEvaluation evaluation = TavBridges::RawEvaluator(problem).Evaluate(solution);
    EXPECT_TRUE(evaluation.feasible) << (evaluation.faults.empty() ? "" : evaluation.faults.front());
    EXPECT_TRUE(IsQueens(queens));

    // The text pane ends empty; no box was shown; the stepping commands follow the one solution.
    EXPECT_EQ(f.frame->StatusText(1), "");
    EXPECT_TRUE(f.prompts.shown.empty());
    f.frame->UpdateCommandStates();
    EXPECT_FALSE(f.frame->Action(CommandId::GoNextSolution)->isEnabled());
    EXPECT_TRUE(f.frame->Action(CommandId::FirstSolution)->isEnabled());
    EXPECT_TRUE(f.frame->Action(CommandId::SaveResults)->isEnabled());
    // The run has ended and its solver is gone: the solution it left still lights the button.
    EXPECT_TRUE(f.frame->Action(CommandId::SolutionCost)->isEnabled());
}

TEST(FrameSolve, AllSolutionsFillTheGridAndTheExport) {
    QueensFixture f;
    ASSERT_TRUE(f.frame->OpenDocument(f.path));
    ASSERT_TRUE(f.frame->OnCommand(CommandId::ViewGrid));
    ASSERT_TRUE(f.frame->OnCommand(CommandId::AllSolutions));
    ASSERT_TRUE(f.WaitUntilSolved());

    const QAbstractItemModel* grid = f.Results().Table()->model();
    ASSERT_EQ(grid->columnCount(), 92);
    ASSERT_EQ(grid->rowCount(), 8);
    EXPECT_EQ(grid->headerData(91, Qt::Horizontal).toString(), "Solution 92");
    EXPECT_EQ(grid->headerData(0, Qt::Vertical).toString(), "q[0]");
    std::set<std::vector<int>> distinct;
    for (int c = 0; c < 92; ++c) {
        std::vector<int> queens;
        for (int r = 0; r < 8; ++r)
            queens.push_back(grid->index(r, c).data().toString().toInt());
        EXPECT_TRUE(IsQueens(queens)) << "solution " << c + 1;
        distinct.insert(queens);
    }
    EXPECT_EQ(distinct.size(), 92u);

    f.prompts.saveFile = f.folder / "all.csv";
    f.prompts.answers = {true};
    ASSERT_TRUE(f.frame->OnCommand(CommandId::SaveResults));
    EXPECT_EQ(f.prompts.asked.back(), "Include Headings in File?");
    EXPECT_EQ(f.prompts.filters.back(), "Comma Separated Files (*.csv)");
    const std::vector<std::string> lines = SplitLines(f.folder.Read("all.csv"));
    ASSERT_EQ(lines.size(), 9u);
    for (const std::string& line : lines)
        EXPECT_EQ(std::count(line.begin(), line.end(), ','), 92) << line.substr(0, 40);
    EXPECT_EQ(lines[0].substr(0, 30), "Variable,Solution 1,Solution 2");
    EXPECT_EQ(lines[1].substr(0, 5), "q[0],");
}

// At its default settings complete search's thrashing check ends 8-queens' All Solutions early:
// the status bar and the results say so and name the remedy; a run that got what it asked for
// says it finished.
TEST(FrameSolve, AThrashingStopIsShownWithItsRemedy) {
    FrameFixture f;
    ASSERT_TRUE(f.frame->OpenDocument(f.SaveQueens("queens.tav")));
    ASSERT_EQ(f.doc->GetParameterBlock(0).GetParameter(2), 1);
    ASSERT_TRUE(f.frame->OnCommand(CommandId::AllSolutions));
    ASSERT_TRUE(f.WaitUntilSolved());
    int found = 0;
    {
        const auto lock = f.doc->LockSolutions();
        found = f.doc->GetSolutions()[0]->GetCount();
    }
    ASSERT_GT(found, 0);
    ASSERT_LT(found, 92);
    const std::string status = f.frame->StatusText(0);
    const std::string remedy = "\"Thrashing Threshold\" to 0 in Options/Set Parameters";
    EXPECT_NE(status.find("thrashing check"), std::string::npos) << status;
    EXPECT_NE(status.find(std::to_string(found) + " solutions"), std::string::npos) << status;
    EXPECT_NE(status.find(remedy), std::string::npos) << status;
    // A menu's tip covers it for a moment only.
    QStatusTipEvent tip("Solve for every solution");
    QCoreApplication::sendEvent(f.frame.get(), &tip);
    EXPECT_EQ(f.frame->StatusText(0), "Solve for every solution");
    QStatusTipEvent gone("");
    QCoreApplication::sendEvent(f.frame.get(), &gone);
    EXPECT_EQ(f.frame->StatusText(0), status);
    const auto* note = f.Results().findChild<QLabel*>("resultsNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_NE(note->text().toStdString().find(remedy), std::string::npos) << note->text().toStdString();

    ASSERT_TRUE(f.frame->OnCommand(CommandId::FirstSolution));
    ASSERT_TRUE(f.WaitUntilSolved());
    EXPECT_EQ(f.frame->StatusText(0).rfind("Finished: 1 solution in ", 0), 0u) << f.frame->StatusText(0);
    EXPECT_FALSE(note->isVisible());
}

TEST(FrameSolve, CopyPutsTheSelectedBlockOnTheClipboard) {
    QueensFixture f;
    ASSERT_TRUE(f.frame->OpenDocument(f.path));
    f.frame->OnCommand(CommandId::ViewGrid);
    f.frame->OnCommand(CommandId::AllSolutions);
    ASSERT_TRUE(f.WaitUntilSolved());
    QTableView* table = f.Results().Table();
    const QAbstractItemModel* grid = table->model();

    // Rows q[1]..q[2], solutions 3 and 4, selected as a user drags over them.
    table->setCurrentIndex(grid->index(1, 2));
    table->selectionModel()->select(QItemSelection(grid->index(1, 2), grid->index(2, 3)),
                                    QItemSelectionModel::ClearAndSelect);
    ASSERT_TRUE(f.frame->OnCommand(CommandId::EditCopy));
    std::string expected = "\tSolution 3\tSolution 4\r\n";
    {
        const auto lock = f.doc->LockSolutions();
        const CSolutionArray& store = f.doc->GetSolutions();
        for (int r = 1; r <= 2; ++r)
            expected += store[r]->GetID() + "\t" + store[r]->GetValues()[2] + "\t" +
                        store[r]->GetValues()[3] + "\r\n";
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected);

    // One cell: the whole body, 8 rows of 92 values under the heading line.
    table->selectionModel()->select(grid->index(4, 4), QItemSelectionModel::ClearAndSelect);
    ASSERT_TRUE(f.frame->OnCommand(CommandId::EditCopy));
    const std::vector<std::string> lines = SplitLines(QGuiApplication::clipboard()->text().toStdString());
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].substr(0, 12), "\tSolution 1\t");
    for (const std::string& line : lines)
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 92);

    // In list mode Copy is greyed and does nothing.
    f.frame->OnCommand(CommandId::ViewNormal);
    EXPECT_FALSE(f.frame->OnCommand(CommandId::EditCopy));
}

TEST(FrameSolve, ResultsPrintToPdfPages) {
    QueensFixture f;
    ASSERT_TRUE(f.frame->OpenDocument(f.path));
    f.frame->OnCommand(CommandId::AllSolutions);
    ASSERT_TRUE(f.WaitUntilSolved());
    f.frame->UpdateCommandStates();
    EXPECT_TRUE(f.frame->Action(CommandId::FilePrint)->isEnabled());

    const std::filesystem::path pdf = f.folder / "results.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    const int pages = f.Results().PrintTo(printer);
    ASSERT_GT(pages, 0);
    EXPECT_EQ(pages, f.Results().PageCount(printer));
    ASSERT_TRUE(std::filesystem::exists(pdf));

    if (QStandardPaths::findExecutable("pdfinfo").isEmpty() ||
        QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    const std::string info = RunTool("pdfinfo", {QString::fromStdString(pdf.string())});
    EXPECT_NE(info.find("Pages:"), std::string::npos);
    std::istringstream in(info.substr(info.find("Pages:") + 6));
    int counted = 0;
    in >> counted;
    EXPECT_EQ(counted, pages);
    const std::string text = RunTool("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    for (const char* expected :
         {"Variable", "Sol:1", "Sol:92", "q[7]", "Page:1", "queens.tav", "Using complete search"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

// The grid's text at the row headed `row` in solution column `column` (from 0); empty when no
// such row.
std::string GridCell(const QAbstractItemModel& grid, const std::string& row, int column) {
    for (int r = 0; r < grid.rowCount(); ++r)
        if (grid.headerData(r, Qt::Vertical).toString().toStdString() == row)
            return grid.index(r, column).data().toString().toStdString();
    return {};
}

// An optimising local search returns its solution only when it is stopped: while it runs the
// status bar shows the best cost found so far and the time left, the results show the best
// solution so far (replaced as better ones come), and Stop keeps that best.
TEST(FrameSolve, AnOptimisingLocalSearchShowsItsBestCostAndStopKeepsIt) {
    for (const SolverSetting setting :
         {SolverSetting::GuidedLocalSearch, SolverSetting::GuidedLocalSearch2, SolverSetting::TabuSearch}) {
        SCOPED_TRACE(static_cast<int>(setting));
        FrameFixture f;
        TavModel& model = f.doc->GetModel();
        model.domains.AddIntDomain("take", "", "", "", 0, 1, {}, 0, 0);
        model.variables.AddVariable("x", CVariable::Type::IntVar, "take", 1, "", {4});
        model.constraints.Add(std::make_unique<CConstraint>("cap", "scalprod(x, [12, 7, 11, 8]) <= 20;"));
        model.optimisation = {"maximise(scalprod(x, [24, 13, 23, 15]));"};
        f.doc->SetSolverSetting(setting);
        ASSERT_TRUE(f.frame->OnCommand(CommandId::ViewGrid));
        ASSERT_TRUE(f.frame->OnCommand(CommandId::FirstSolution));
        ASSERT_TRUE(WaitFor([&] {
            return f.frame->StatusText(0).find("best cost 39 so far") != std::string::npos;
        })) << f.frame->StatusText(0);
        const QAbstractItemModel& grid = *f.Results().Table()->model();
        ASSERT_TRUE(WaitFor([&] { return GridCell(grid, "Cost", 0) == "39"; })) << GridCell(grid, "Cost", 0);
        EXPECT_TRUE(f.doc->IsSolving());
        EXPECT_EQ(grid.columnCount(), 1);
        // The best takes items 0 and 3: weight 12 + 8 = 20, value 24 + 15 = 39.
        EXPECT_EQ(GridCell(grid, "x[0]", 0) + GridCell(grid, "x[1]", 0) + GridCell(grid, "x[2]", 0) +
                      GridCell(grid, "x[3]", 0),
                  "1001");
        EXPECT_NE(f.frame->StatusText(0).find(" s left"), std::string::npos) << f.frame->StatusText(0);
        ASSERT_TRUE(f.frame->OnCommand(CommandId::StopSolving));
        ASSERT_TRUE(WaitFor([&] { return f.frame->StatusText(0).rfind("Stopped: 1 solution", 0) == 0; }))
            << f.frame->StatusText(0);
        f.frame->UpdateCommandStates();
        EXPECT_TRUE(f.frame->Action(CommandId::SolutionCost)->isEnabled());
        const auto lock = f.doc->LockSolutions();
        const auto lines = f.Results().ViewModel().ListLines(f.doc->GetSolutions());
        const auto cost =
            std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.name == "Cost"; });
        ASSERT_NE(cost, lines.end());
        EXPECT_EQ(cost->value, "39");
    }
}

// An Expert solve in the windows leaves out an engine that cannot take the problem, with a note
// naming it, and runs the others: only complete search takes a domain of 2^31 values.
TEST(FrameSolve, ExpertLeavesOutAnEngineThatCannotTakeTheProblem) {
    FrameFixture f;
    std::mutex notesMutex;
    std::string notes;
    f.doc->SetDiagnostics([&](const std::string& text) {
        const std::lock_guard lock(notesMutex);
        notes += text + "\n";
    });
    TavModel& model = f.doc->GetModel();
    model.domains.AddIntDomain("big", "", "", "", 0, 2147483647, {}, 0, 0);
    model.variables.AddVariable("x", CVariable::Type::IntVar, "big", 0, "", {});
    model.constraints.Add(std::make_unique<CConstraint>("seven", "x = 7;"));
    f.doc->SetSolverSetting(SolverSetting::Expert);
    ASSERT_TRUE(f.frame->OnCommand(CommandId::FirstSolution));
    ASSERT_TRUE(f.WaitUntilSolved());
    EXPECT_TRUE(f.prompts.shown.empty()) << f.prompts.shown.front();
    EXPECT_EQ(f.frame->StatusText(0).rfind("Finished: 1 solution", 0), 0u) << f.frame->StatusText(0);
    {
        const std::lock_guard lock(notesMutex);
        for (const char* engine : {"GLS", "GA", "Tabu"})
            EXPECT_NE(notes.find(std::string("Expert: ") + engine +
                                 " cannot take this problem and is left out: Domain too large big"),
                      std::string::npos)
                << engine << "\n"
                << notes;
    }
    const auto lock = f.doc->LockSolutions();
    const auto lines = f.Results().ViewModel().ListLines(f.doc->GetSolutions());
    const auto x = std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.name == "x"; });
    ASSERT_NE(x, lines.end());
    EXPECT_EQ(x->value, "7");
}

// A local search cannot tell that no solution is left: All Solutions lists the ten of five queens
// and searches on until Stop, which keeps them all.
TEST(FrameSolve, AllSolutionsByALocalSearchGoOnUntilStop) {
    FrameFixture f;
    ExampleDocs::Queens(f.doc->GetModel(), 5);
    f.doc->SetSolverSetting(SolverSetting::GuidedLocalSearch);
    ASSERT_TRUE(f.frame->OnCommand(CommandId::AllSolutions));
    ASSERT_TRUE(WaitFor([&] {
        return f.frame->StatusText(0).find(": 10 solutions so far") != std::string::npos;
    })) << f.frame->StatusText(0);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(f.doc->IsSolving());
    ASSERT_TRUE(f.frame->OnCommand(CommandId::StopSolving));
    ASSERT_TRUE(WaitFor([&] { return f.frame->StatusText(0).rfind("Stopped: 10 solutions", 0) == 0; }))
        << f.frame->StatusText(0);
}
