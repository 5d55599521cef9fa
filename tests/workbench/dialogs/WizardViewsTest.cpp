// The template, wizard, linear-programming, printing and import views, offscreen: each command
// is driven with QTest from an empty document, and what it leaves in the document is solved and
// checked against an independent oracle.
#include "DialogTestSupport.hpp"
#include "LPOracle.hpp"
#include "ViewScript.hpp"

#include "../TempFolder.hpp"

#include "workbench/CTavDoc.hpp"
#include "workbench/HeadlessSolveDriver.hpp"
#include "workbench/dialogs/import/GetExcelDataDlgModel.hpp"
#include "workbench/dialogs/printing/ModelListing.hpp"
#include "workbench/dialogs/templates/ProblemTemplates.hpp"
#include "workbench/dialogs/templates/UseTemplateCommand.hpp"
#include "workbench/dialogs/transport/LPDrivers.hpp"
#include "workbench/dialogs/widgets/CGetExcelDataDlg.hpp"
#include "workbench/dialogs/widgets/CTavWizard.hpp"
#include "workbench/dialogs/widgets/ModelPrinter.hpp"
#include "workbench/dialogs/widgets/NumberGrid.hpp"
#include "workbench/dialogs/widgets/QtWizardHost.hpp"
#include "workbench/dialogs/wizard/TavWizardModel.hpp"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <fstream>
#include <optional>

using namespace TavDialogs;

namespace {

// Types `text` into the grid's cell editor where it stands.
void TypeCell(NumberGrid* grid, const QString& text) {
    // ASSERT_NE in a void helper returns only from this helper, so a null grid records a failure
    // and types nothing rather than dereferencing null on the next line.
    ASSERT_NE(grid, nullptr);
    CGridEdit* editor = grid->Editor();
    // The editor must be showing at the cell to be typed. If it is hidden, the helper stops here
    // instead of sending keys nowhere.
    ASSERT_TRUE(editor->isVisible());
    // Selecting all first makes the typed text replace what the cell held rather than add to it,
    // so typing "104" over "105" leaves "104".
    editor->selectAll();
    QTest::keyClicks(editor, text);
}

// Fills a one-column grid from its first row down, moving with the Down arrow.
void FillColumn(NumberGrid* grid, const QStringList& values) {
    // The first value goes to wherever the editor already stands, and Down comes before each later
    // one. For {"20", "30", "25"} that is 20, Down, 30, Down, 25, so callers place the editor on
    // the top cell first.
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0) QTest::keyClick(grid->Editor(), Qt::Key_Down);
        TypeCell(grid, values[i]);
    }
}

double Value(const TavWorkbench::CTavDoc& doc, const std::string& id) {
    // Reads the first solution's text for the id. An empty text is reported and read as 0.0 so the
    // caller's arithmetic still runs; a non-numeric text would make std::stod throw.
    const std::string text = doc.GetSolutions().GetValue(id, 0);
    EXPECT_FALSE(text.empty()) << "no value for " << id;
    return text.empty() ? 0.0 : std::stod(text);
}

// Each test starts from a new, empty document whose dialogs are handed, as they show, to the steps
// queued with script.Then, in queue order.
class WizardViews : public ::testing::Test {
protected:
    WizardViews() {
        doc.OnNewDocument();
        script.Watch(wizardHost);
    }

    // Solves the document for one solution.
    void Solve() {
        TavWorkbench::HeadlessSolveDriver driver(doc);
        // Run(1) asks for a single solution. When started is false the problem did not get to a
        // run, so the parse error and the whole problem text are printed to show which line
        // failed.
        const auto outcome = driver.Run(1);
        ASSERT_TRUE(outcome.started) << doc.GetLastParseError() << "\n" << doc.GetProblemText();
        ASSERT_EQ(outcome.found, 1);
    }
    // glpsol's optimum where it is installed (it must then answer), else nothing.
    std::optional<double> Glpsol(const LinearProgramme& lp) {
        // `command -v` exits 0 only when glpsol is on the path, and std::system returns that
        // status; on any other value the cross-check is skipped rather than failed.
        if (std::system("command -v glpsol >/dev/null 2>&1") != 0) return std::nullopt;
        const auto glpk = GlpsolOptimum(lp, folder.Path().string());
        EXPECT_TRUE(glpk.has_value()) << "glpsol gave no optimum";
        return glpk;
    }
    // The optimum by vertices, checked against glpsol where it is installed.
    double Optimum(const LinearProgramme& lp) {
        // The vertex oracle is always consulted and glpsol only adds a second opinion. With no
        // vertex optimum the failure is recorded and 0.0 returned, so the caller's EXPECT_NEAR
        // fails too instead of the test crashing.
        const auto vertices = VertexOptimum(lp);
        EXPECT_TRUE(vertices.has_value());
        if (const auto glpk = Glpsol(lp); glpk && vertices) {
            EXPECT_NEAR(*glpk, *vertices, 1e-6);
        }
        return vertices.value_or(0.0);
    }

    // A transportation problem of two sources and two destinations up to its quantities dialog,
    // open and active, where `body` types.
    // Sources 20, 30, 25 and four destinations of `demands`; with `unbalanced`, OK is pressed
    // again once the balance question has been answered.
    void ThreeSourcesFourDestinations(const QStringList& demands, bool unbalanced = false) {
        script.Then("CTransNumDlg", [](QDialog& view) {
            Type(view, "sources", "3");
            Type(view, "destinations", "4");
            Click(view, "ok");
        });
        // The demands and the flag are copied into the step, which runs later, when the quantities
        // dialog shows, after this function has returned.
        script.Then("CBothQuantDlg", [demands, unbalanced](QDialog& view) {
            FillColumn(view.findChild<NumberGrid*>("sources"), {"20", "30", "25"});
            auto* destinations = view.findChild<NumberGrid*>("destinations");
            // The sources' column is filled from where the editor opens; clicking the
            // destinations' first cell moves the editor there, so FillColumn starts at D[0].
            QTest::mouseClick(destinations->viewport(), Qt::LeftButton, {}, destinations->CellCentre(1, 1));
            FillColumn(destinations, demands);
            Click(view, "ok");
            if (!unbalanced) return;
            // The first OK on unbalanced quantities must leave the dialog open. Asserting that
            // stops the second click from going to a closed dialog.
            ASSERT_TRUE(view.isVisible());
            Click(view, "ok");
        });
    }

    void TwoByTwoQuantities(std::function<void(QDialog&, NumberGrid*, NumberGrid*)> body) {
        script.Then("CTransNumDlg", [](QDialog& view) {
            Type(view, "sources", "2");
            Type(view, "destinations", "2");
            Click(view, "ok");
        });
        // body is copied into the step for the same reason: the step runs after this function has
        // returned.
        script.Then("CBothQuantDlg", [body](QDialog& view) {
            // Keys are sent to the focus widget, which only receives them once the dialog is the
            // active window. The wait allows up to 60 seconds.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&view, 60000));
            body(view, view.findChild<NumberGrid*>("sources"), view.findChild<NumberGrid*>("destinations"));
        });
    }

    // Members are built in declaration order. The folder comes before the document that keeps its
    // path, the messages before the document and the host that report to them, and the host before
    // the wizard host and the script that hold it. Reordering would hand out references to members
    // not yet built.
    TempFolder folder;
    RecordingDialogMessages messages;
    TavWorkbench::CTavDoc doc{&messages, folder.Path()};
    QtDialogHost host{messages};
    QtWizardHost wizardHost{messages, host};
    ViewScript script{host};
};

TEST_F(WizardViews, LinearProgrammeOfThreeVariables) {
    // Three variables and four rows, each row being its coefficients, operator and right-hand
    // side. The first field is true here, where the objective checked below is a Maximise, and
    // false in the cost programmes built later.
    const LinearProgramme lp{
        true,
        {3, 2, 4},
        {{{1, 1, 2}, "<=", 4}, {{2, 0, 1}, "<=", 5}, {{3, -1, 1}, "<=", 6}, {{1, 1, 1}, ">=", 1}}};
    script.Then("CLPStartDlg", [](QDialog& view) {
        Type(view, "variables", "3");
        Click(view, "ok");
    });
    script.Then("CLPWizDLG", [&](QDialog& view) {
        // OK starts disabled. Each of the four presses of new opens a CLPConsDlg that takes the
        // next of the steps queued by the loop below, one per row of lp; setOptimisation opens the
        // COptimDlg queued after them.
        EXPECT_FALSE(Find<QPushButton>(view, "ok")->isEnabled());
        for (int k = 0; k < 4; ++k)
            Click(view, "new");
        Click(view, "setOptimisation");
        // The coefficients 3, 2, 4 typed into COptimDlg, together with its maximize tick, are what
        // produce this text.
        EXPECT_EQ(Find<QLineEdit>(view, "objective")->text(), "Maximise(3x[0] + 2x[1] + 4x[2] )");
        Click(view, "ok");
    });
    for (const auto& row : lp.rows)
        script.Then("CLPConsDlg", [row](QDialog& view) {
            QStringList cells;
            for (double a : row.a)
                cells << QString::number(a);
            // The coefficients go down the grid's one column, a[0] at the top. For the third row
            // that is 3, -1, 1.
            FillColumn(view.findChild<NumberGrid*>("grid"), cells);
            // Enter moves the editor on and does not close the dialog.
            QTest::keyClick(view.findChild<NumberGrid*>("grid")->Editor(), Qt::Key_Return);
            EXPECT_TRUE(view.isVisible());
            // The combo entry is picked by the operator's own text, "<=" or ">=".
            Find<QComboBox>(view, "operator")->setCurrentText(QString::fromStdString(row.op));
            Type(view, "rhs", QString::number(row.b));
            Click(view, "ok");
        });
    script.Then("COptimDlg", [](QDialog& view) {
        auto* grid = view.findChild<NumberGrid*>("grid");
        // Return and Tab both move the editor on to the next cell, so 3, 2 and 4 land in three
        // successive cells.
        TypeCell(grid, "3");
        QTest::keyClick(grid->Editor(), Qt::Key_Return);
        TypeCell(grid, "2");
        QTest::keyClick(grid->Editor(), Qt::Key_Tab);
        TypeCell(grid, "4");
        Click(view, "ok");
        // The first OK, with no direction ticked, shows the one box expected below and keeps the
        // dialog open.
        EXPECT_TRUE(view.isVisible()) << "no direction chosen yet";
        Tick(view, "maximize");
        Click(view, "ok");
    });
    ASSERT_TRUE(RunLPProblem(doc, wizardHost));
    // That box is the only one, so none of the four constraint dialogs reported a problem.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Please select an Optimize Option"});
    EXPECT_EQ(doc.GetConstraints().GetSize(), 4);
    // The third row, {3, -1, 1} <= 6, shows how a negative coefficient is written: a minus sign
    // and its magnitude, "- 1*x[1]".
    EXPECT_EQ(doc.GetConstraints()[2]->GetText(), "3*x[0] - 1*x[1] + 1*x[2]  <= 6;");
    Solve();
    const std::vector<double> x = {Value(doc, "x[0]"), Value(doc, "x[1]"), Value(doc, "x[2]")};
    // The solved point must satisfy every row and must also reach the independent optimum within
    // 1e-6; feasibility alone would accept any point.
    EXPECT_TRUE(lp.Feasible(x));
    EXPECT_NEAR(lp.Objective(x), Optimum(lp), 1e-6);
}

TEST_F(WizardViews, TransportationOfThreeSourcesAndFourDestinations) {
    // Supplies and demands both total 75, so the problem is balanced and no warning dialog comes
    // between the quantities and the costs.
    const std::vector<double> supply = {20, 30, 25};
    const std::vector<double> demand = {10, 25, 15, 25};
    const std::vector<std::vector<double>> cost = {{8, 6, 10, 9}, {9, 12, 13, 7}, {14, 9, 16, 5}};
    ThreeSourcesFourDestinations({"10", "25", "15", "25"});
    script.Then("CCostsDlg", [&](QDialog& view) {
        auto* grid = view.findChild<NumberGrid*>("grid");
        // Row 0 and column 0 of the grid are headings, so the last destination, D[3], sits at
        // column 4 and the last source, S[2], at row 3.
        EXPECT_EQ(grid->Heading(0, 4), "D[3]");
        EXPECT_EQ(grid->Heading(3, 0), "S[2]");
        for (std::size_t i = 0; i < cost.size(); ++i)
            for (std::size_t j = 0; j < cost[i].size(); ++j) {
                // Tab comes before every cell but the first. After a row's fourth cell Tab goes to
                // the first cell of the next row, so the 12 costs go in row by row.
                if (i + j > 0) QTest::keyClick(grid->Editor(), Qt::Key_Tab);
                TypeCell(grid, QString::number(cost[i][j]));
            }
        Click(view, "ok");
    });
    ASSERT_TRUE(RunTransProblem(doc, wizardHost));
    EXPECT_EQ(doc.GetVariables()[0]->GetModelText(), "RealVar SD[3][4];");
    Solve();
    {
        // The results name the variables as they were declared, numbered as the grids are.
        const auto lock = doc.LockSolutions();
        // Solutions are read under the lock and are ordered row by row: SD[i][j] is entry i*4+j,
        // so SD[2][3] is entry 11.
        ASSERT_GE(doc.GetSolutions().GetSize(), 12);
        EXPECT_EQ(doc.GetSolutions()[0]->GetID(), "SD[0][0]");
        EXPECT_EQ(doc.GetSolutions()[11]->GetID(), "SD[2][3]");
    }

    // The oracle numbers SD[i][j] as variable i*4+j, the same order in which costs and values are
    // pushed; SD[1][2], for instance, is variable 6.
    LinearProgramme lp{false, {}, {}};
    std::vector<double> x;
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 4; ++j) {
            lp.c.push_back(cost[i][j]);
            x.push_back(Value(doc, "SD[" + std::to_string(i) + "][" + std::to_string(j) + "]"));
        }
    // One equality per source: its four variables sum to its supply. For S[1] that is a[4..7] = 1
    // with right side 30.
    for (std::size_t i = 0; i < 3; ++i) {
        std::vector<double> a(12, 0.0);
        for (std::size_t j = 0; j < 4; ++j)
            a[i * 4 + j] = 1;
        lp.rows.push_back({a, "=", supply[i]});
    }
    // One equality per destination over a[j], a[4+j] and a[8+j]. With the three supply rows that
    // makes seven rows over twelve variables.
    for (std::size_t j = 0; j < 4; ++j) {
        std::vector<double> a(12, 0.0);
        for (std::size_t i = 0; i < 3; ++i)
            a[i * 4 + j] = 1;
        lp.rows.push_back({a, "=", demand[j]});
    }
    EXPECT_TRUE(lp.Feasible(x));
    EXPECT_NEAR(lp.Objective(x), Optimum(lp), 1e-6);
}

// Supplies above the demands: Automatic adds the dummy destination D[4], and typing the real
// costs row by row with Tab passes over its column, whose costs stay 0.
TEST_F(WizardViews, TabPassesOverTheDummyDestinationWhoseCostsStayZero) {
    // The demands total 70 against supplies of 75, so the quantities are unbalanced by 5 and the
    // CWarningDlg step queued next is needed.
    ThreeSourcesFourDestinations({"10", "25", "15", "20"}, true);
    script.Then("CWarningDlg", [](QDialog& view) { Click(view, "automatic"); });
    script.Then("CCostsDlg", [](QDialog& view) {
        auto* grid = view.findChild<NumberGrid*>("grid");
        // Column 5, one past the four real destinations, holds the dummy.
        EXPECT_EQ(grid->Heading(0, 5), "D[4] (Dummy)");
        // k runs from 1 to 12 with Tab between, so the cell at row r, column c gets (r-1)*4+c. Row
        // 2, column 3 gets 7, and row 3, column 4 gets 12.
        for (int k = 1; k <= 12; ++k) {
            if (k > 1) QTest::keyClick(grid->Editor(), Qt::Key_Tab);
            TypeCell(grid, QString::number(k));
        }
        for (int r = 1; r <= 3; ++r) {
            for (int c = 1; c <= 4; ++c)
                EXPECT_EQ(grid->CellText(r, c), QString::number((r - 1) * 4 + c)) << r << "," << c;
            EXPECT_EQ(grid->CellText(r, 5), "0") << r;
        }
        // A click on the dummy's column leaves the editor where it was.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellCentre(2, 5));
        // The editor stays at row 3, column 4, the last cell typed.
        EXPECT_EQ(std::make_pair(grid->EditorRow(), grid->EditorCol()), std::make_pair(3, 4));
        Click(view, "ok");
    });
    ASSERT_TRUE(RunTransProblem(doc, wizardHost));
    // An empty optimisation list gives an empty string, so the finds below fail with a message
    // instead of front() being called on nothing.
    const std::string objective =
        doc.GetOptimisation().empty() ? std::string() : doc.GetOptimisation().front();
    for (int r = 0; r < 3; ++r)
        EXPECT_NE(objective.find("0 * SD[" + std::to_string(r) + "][4]"), std::string::npos) << objective;
    EXPECT_NE(objective.find("12 * SD[2][3]"), std::string::npos) << objective;
}

// Typing goes to the cell that shows the editor: S[0] when the quantities dialog opens, then the
// cell the user clicks.
TEST_F(WizardViews, TypingGoesToTheCellThatShowsTheEditor) {
    TwoByTwoQuantities([](QDialog& view, NumberGrid* sources, NumberGrid* destinations) {
        // When the quantities dialog opens, only the sources grid shows its editor, and that
        // editor holds the focus.
        ASSERT_TRUE(sources->Editor()->isVisible());
        EXPECT_FALSE(destinations->Editor()->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), sources->Editor());
        // The keys go to whatever has the focus, as a user's would, and not to a named widget.
        QTest::keyClicks(QApplication::focusWidget(), "10");
        EXPECT_EQ(sources->CellText(1, 1), "10");
        EXPECT_EQ(destinations->CellText(1, 1), "");
        // Clicking D[1]'s cell moves the single editor, and the focus with it, to the destinations
        // grid.
        QTest::mouseClick(destinations->viewport(), Qt::LeftButton, {}, destinations->CellCentre(2, 1));
        EXPECT_FALSE(sources->Editor()->isVisible()) << "one editor shows at a time";
        EXPECT_EQ(QApplication::focusWidget(), destinations->Editor());
        QTest::keyClicks(QApplication::focusWidget(), "7");
        EXPECT_EQ(destinations->CellText(2, 1), "7");
        Click(view, "cancel");
    });
    // Cancel in the quantities dialog ends the command without a problem, so it returns false.
    EXPECT_FALSE(RunTransProblem(doc, wizardHost));
}

// Tab (from the key the user presses, wherever the focus is) goes on over the sources, then the
// destinations, then to OK: never back over the cells already typed.
TEST_F(WizardViews, TabGoesOnOverTheSourcesThenTheDestinationsThenOK) {
    TwoByTwoQuantities([](QDialog& view, NumberGrid* sources, NumberGrid* destinations) {
        // Each value is typed and followed by Tab: 30 and 20 into S[0] and S[1], then 25 and 25
        // into D[0] and D[1], and the fourth Tab reaches OK.
        for (const char* typed : {"30", "20", "25", "25"}) {
            QTest::keyClicks(QApplication::focusWidget(), typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(sources->CellText(1, 1), "30");
        EXPECT_EQ(sources->CellText(2, 1), "20");
        EXPECT_EQ(destinations->CellText(1, 1), "25");
        EXPECT_EQ(destinations->CellText(2, 1), "25");
        EXPECT_EQ(QApplication::focusWidget(), Find<QPushButton>(view, "ok"));
        // Shift+Tab from a destination steps back to the last source.
        QTest::mouseClick(destinations->viewport(), Qt::LeftButton, {}, destinations->CellCentre(1, 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), sources->Editor());
        EXPECT_EQ(sources->EditorRow(), 2);
        // The grid itself, given the focus, hands it to its editor.
        sources->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), sources->Editor());
        // On to OK again, where Enter presses it.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), Find<QPushButton>(view, "ok"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Return on the focused OK closes the quantities dialog; the costs dialog queued next is
        // then cancelled.
        EXPECT_FALSE(view.isVisible());
    });
    script.Then("CCostsDlg", [](QDialog& view) { Click(view, "cancel"); });
    EXPECT_FALSE(RunTransProblem(doc, wizardHost));
}

// Keys that come while the editor's cell is out of sight (a first layout that leaves the grid no
// room yet, or a scrolled grid) still go to that cell: every key lands, however fast.
TEST_F(WizardViews, KeysTypedWhileTheEditorIsOutOfSightLandInItsCell) {
    TwoByTwoQuantities([](QDialog& view, NumberGrid* sources, NumberGrid* destinations) {
        // A height of only the header leaves no room for a row, so the editor cannot show at S[0].
        // Activating the layout and processing events makes the new height take effect before the
        // check.
        sources->setFixedHeight(sources->horizontalHeader()->height());
        view.layout()->activate();
        QApplication::processEvents();
        ASSERT_FALSE(sources->Editor()->isVisible());
        for (const char* typed : {"30", "20", "25", "25"}) {
            QTest::keyClicks(QApplication::focusWidget(), typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // setFixedHeight set both bounds, so both are reset to give the grid its room again before
        // its cells are read.
        sources->setMinimumHeight(0);
        sources->setMaximumHeight(QWIDGETSIZE_MAX);
        view.layout()->activate();
        QApplication::processEvents();
        EXPECT_EQ(sources->CellText(1, 1), "30");
        EXPECT_EQ(sources->CellText(2, 1), "20");
        EXPECT_EQ(destinations->CellText(1, 1), "25");
        EXPECT_EQ(destinations->CellText(2, 1), "25");
        // Even typed while out of sight, the four Tabs end on OK.
        EXPECT_EQ(QApplication::focusWidget(), Find<QPushButton>(view, "ok"));
        Click(view, "cancel");
    });
    EXPECT_FALSE(RunTransProblem(doc, wizardHost));
}

// A pasted block is typed from the editor's cell on: a line break or a tab moves on as Tab does,
// in the quantities' column and along the rows of the costs.
TEST_F(WizardViews, APastedBlockFillsTheCellsFromTheEditorsOn) {
    TwoByTwoQuantities([](QDialog& view, NumberGrid* sources, NumberGrid* destinations) {
        // The text uses CR LF line breaks, and each break moves on as Tab does. The four values
        // fill S[0], S[1], D[0] and D[1] as in the typed test, but the last break leaves the focus
        // in the destinations' editor instead of on OK.
        QApplication::clipboard()->setText("30\r\n20\r\n25\r\n25\r\n");
        // Ctrl+V goes to the focus widget, the sources editor at S[0], where the block starts.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(sources->CellText(1, 1), "30");
        EXPECT_EQ(sources->CellText(2, 1), "20");
        EXPECT_EQ(destinations->CellText(1, 1), "25");
        EXPECT_EQ(destinations->CellText(2, 1), "25");
        EXPECT_EQ(QApplication::focusWidget(), destinations->Editor());
        Click(view, "ok");
    });
    script.Then("CCostsDlg", [this](QDialog& view) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view, 60000));
        auto* grid = view.findChild<NumberGrid*>("grid");
        // In the costs grid a tab moves along a row and a line break goes to the next row: 4 and 6
        // fill row 1, and 5 and "x3" fill row 2.
        QApplication::clipboard()->setText("4\t6\n5\tx3\n");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(grid->CellText(1, 1), "4");
        EXPECT_EQ(grid->CellText(1, 2), "6");
        EXPECT_EQ(grid->CellText(2, 1), "5");
        // As typed, the letter kept: OK names the cell rather than reading 3.
        EXPECT_EQ(grid->CellText(2, 2), "x3");
        // Earlier boxes are dropped so the check below sees only what this OK shows.
        messages.boxes.clear();
        Click(view, "ok");
        // Grid cell (2, 2) is named by zero-based indices counted after the heading row and
        // column: S[1], D[1].
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Non-numeric Data in S[1], D[1]"});
        EXPECT_EQ(grid->CellText(2, 2), "x3");
        Click(view, "cancel");
    });
    EXPECT_FALSE(RunTransProblem(doc, wizardHost));
}

TEST_F(WizardViews, AssignmentOfFourCandidatesToFourPosts) {
    const std::vector<std::vector<double>> cost = {{9, 2, 7, 8}, {6, 4, 3, 7}, {5, 8, 1, 8}, {7, 6, 9, 4}};
    // The assignment command uses the numbers dialog under its own title, and no quantities dialog
    // follows: the costs dialog comes next.
    script.Then("CTransNumDlg", [](QDialog& view) {
        EXPECT_EQ(view.windowTitle(), "Candidates and Posts");
        Type(view, "sources", "4");
        Type(view, "destinations", "4");
        Click(view, "ok");
    });
    script.Then("CCostsDlg", [&](QDialog& view) {
        auto* grid = view.findChild<NumberGrid*>("grid");
        for (std::size_t i = 0; i < 4; ++i)
            for (std::size_t j = 0; j < 4; ++j) {
                if (i + j > 0) QTest::keyClick(grid->Editor(), Qt::Key_Tab);
                TypeCell(grid, QString::number(cost[i][j]));
            }
        // A bad cell is reported and re-edited where it is.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellCentre(3, 2));
        TypeCell(grid, "-");
        Click(view, "ok");
        // The bad cell keeps the dialog open with the editor on it, so TypeCell below types
        // straight into that cell.
        EXPECT_TRUE(view.isVisible());
        EXPECT_EQ(grid->EditorRow(), 3);
        EXPECT_EQ(grid->EditorCol(), 2);
        TypeCell(grid, "8");
        Click(view, "ok");
    });
    ASSERT_TRUE(RunAssignProblem(doc, wizardHost));
    // Grid row 3, column 2 maps to Cand[2], Post[1], just as the costs grid maps rows and columns
    // to S and D.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Non-numeric Data in Cand[2], Post[1]"});
    Solve();

    // The best of the 24 permutations, and glpsol's optimum of the same programme where installed.
    std::vector<int> posts = {0, 1, 2, 3};
    // Starting from the sorted order, next_permutation visits all 24 assignments before returning
    // false. The least total here is 13: 2 + 6 + 1 + 4, with candidate 0 to post 1, 1 to 0, 2 to 2
    // and 3 to 3.
    double best = 1e300;
    do {
        double total = 0;
        for (int i = 0; i < 4; ++i)
            total += cost[i][posts[i]];
        best = std::min(best, total);
    } while (std::next_permutation(posts.begin(), posts.end()));
    LinearProgramme lp{false, {}, {}};
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j)
            lp.c.push_back(cost[i][j]);
    // For each k, row covers candidate k's variables CP[k][*] and column covers post k's variables
    // CP[*][k], each summing to 1. That gives eight equalities over sixteen variables.
    for (std::size_t k = 0; k < 4; ++k) {
        std::vector<double> row(16, 0.0), column(16, 0.0);
        for (std::size_t m = 0; m < 4; ++m) {
            row[k * 4 + m] = 1;
            column[m * 4 + k] = 1;
        }
        lp.rows.push_back({row, "=", 1});
        lp.rows.push_back({column, "=", 1});
    }
    // Here only glpsol cross-checks the brute-force best; when glpsol is absent, the permutation
    // search alone is the oracle.
    if (const auto glpk = Glpsol(lp)) {
        EXPECT_NEAR(*glpk, best, 1e-6);
    }
    double total = 0;
    // Each candidate's values must sum to 1, and the cost of the solved values must equal the best
    // permutation.
    for (int i = 0; i < 4; ++i) {
        double row = 0;
        for (int j = 0; j < 4; ++j) {
            const double v = Value(doc, "CP[" + std::to_string(i) + "][" + std::to_string(j) + "]");
            row += v;
            total += v * cost[i][j];
        }
        EXPECT_NEAR(row, 1.0, 1e-6);
    }
    EXPECT_NEAR(total, best, 1e-6);
}

TEST_F(WizardViews, QueensFromUseTemplateSolvesToNinetyTwo) {
    script.Then("CTemplateDlg", [](QDialog& view) {
        auto* list = Find<QListWidget>(view, "templates");
        // Row -1 leaves no current entry, so OK has nothing to take and the dialog must stay open.
        list->setCurrentRow(-1);
        Click(view, "ok");
        EXPECT_TRUE(view.isVisible()) << "nothing selected";
        // The list takes the focus as a user tabs or clicks into it: its first entry becomes the
        // current one (Qt does not select it), shows its description and is what OK takes.
        list->selectionModel()->setCurrentIndex(list->model()->index(0, 0), QItemSelectionModel::NoUpdate);
        EXPECT_TRUE(Find<QLabel>(view, "description")->text().startsWith("The classic CSP Problem"));
        Click(view, "ok");
    });
    script.Then("CQueenDlg", [](QDialog& view) {
        EXPECT_EQ(Find<QLineEdit>(view, "queens")->text(), "8");
        Click(view, "ok");
    });
    UseTemplateCommand command(doc, wizardHost);
    EXPECT_EQ(command.Run(), 1);
    // Parameter 2 of block 0 is set to 0, as the threshold of 0 does in the menus test, so the
    // search cannot end early. Run(-1), unlike Run(1) in Solve, asks for every solution: 92 for
    // eight queens.
    doc.GetParameterBlock(0).SetParameter(2, 0);
    TavWorkbench::HeadlessSolveDriver driver(doc);
    EXPECT_EQ(driver.Run(-1).found, 92);
}

TEST_F(WizardViews, SalesmanFromUseTemplateGivesATourItsDistancesConfirm) {
    script.Then("CTemplateDlg", [](QDialog& view) {
        // Row 1 is the second template entry; the distance grid and then the route options follow
        // it.
        Find<QListWidget>(view, "templates")->setCurrentRow(1);
        Click(view, "ok");
    });
    script.Then("CGridDlg", [this](QDialog& view) {
        auto* grid = view.findChild<NumberGrid*>("grid");
        // The grid mirrors itself: cell (1, 2) and cell (2, 1), where the editor opens, hold the
        // same pair of cities.
        EXPECT_EQ(grid->CellText(1, 2), "105");
        EXPECT_EQ(grid->EditorRow(), 2);
        EXPECT_EQ(grid->EditorCol(), 1);
        TypeCell(grid, "104");
        EXPECT_EQ(grid->CellText(1, 2), "104") << "the mirror cell follows";
        // A letter stays in the cell, and OK names the cell by its row and column.
        QTest::keyClicks(grid->Editor(), "x");
        EXPECT_EQ(grid->CellText(2, 1), "104x");
        messages.boxes.clear();
        Click(view, "ok");
        // Named by the first of the pair in reading order, its mirror.
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"City 1, City 2: Please enter an integer."});
        EXPECT_EQ(grid->CellText(2, 1), "104x");
        // TypeCell selects all first, so this replaces "104x" with "104".
        TypeCell(grid, "104");
        Click(view, "ok");
    });
    script.Then("CTSPOptionsDlg", [](QDialog& view) {
        // 1880 is the route limit offered, and the tour found must come in under it.
        EXPECT_EQ(Find<QLineEdit>(view, "routeLimit")->text(), "1880");
        Click(view, "ok");
    });
    UseTemplateCommand command(doc, wizardHost);
    ASSERT_EQ(command.Run(), 1);
    Solve();
    std::vector<int> city(10);
    for (int p = 0; p < 10; ++p)
        city[p] = static_cast<int>(Value(doc, "City[" + std::to_string(p) + "]"));
    int tour = 0;
    // (p + 1) % 10 closes the tour: at p = 9 the leg runs from city[9] back to city[0]. Each
    // Dist[p] must equal the looked-up distance of its leg.
    for (int p = 0; p < 10; ++p) {
        int d = 0;
        ASSERT_TRUE(doc.GetDistances().LookupDistance(city[p], city[(p + 1) % 10], d));
        EXPECT_EQ(Value(doc, "Dist[" + std::to_string(p) + "]"), d);
        tour += d;
    }
    EXPECT_LT(tour, 1880);
    EXPECT_EQ(city[0], 1);
}

// The problem wizard from an empty document: a domain, an array, a constraint, the refusal while
// the problem does not parse, the title, and the solve.
TEST_F(WizardViews, ProblemWizardBuildsAndSolvesASmallProblem) {
    // The model is built on the document's keywords and available constraints, but the document
    // receives the problem only at TakeOver below, after the wizard ends with OK.
    TavWizardModel model(doc.GetKeyWords(), doc.GetAvailableConstraints(), host, messages);
    CTavWizard wizard(model);
    // The dialogs this step opens are handed out in queue order: CTypeSelDlg and CNumDlg for
    // newDomain, CNewVarDlg, CExpDlg, then a second CNewVarDlg. The clicks here must open them in
    // that order.
    script.Then("CTavWizard", [&](QDialog& view) {
        EXPECT_FALSE(Find<QPushButton>(view, "back")->isVisible());
        Click(view, "next");
        Click(view, "newDomain");
        EXPECT_EQ(Find<QTreeWidget>(view, "domains")->topLevelItemCount(), 2);
        Click(view, "next");
        Click(view, "newVariable");
        Click(view, "next");
        Click(view, "newConstraint");
        EXPECT_EQ(Find<QListWidget>(view, "constraints")->count(), 1);
        // Without its variable the problem does not parse: Next stays.
        Click(view, "back");
        Find<QTreeWidget>(view, "variables")
            ->setCurrentItem(Find<QTreeWidget>(view, "variables")->topLevelItem(0));
        Click(view, "deleteVariable");
        // AllDifferent(x) now names no variable, so the second Next is refused with a box and the
        // caption stays on the constraints page.
        Click(view, "next");
        Click(view, "next");
        EXPECT_EQ(Find<QLabel>(view, "caption")->text(), "Create and Edit Constraints");
        Click(view, "back");
        // A new x, from the second CNewVarDlg step, lets the problem parse again, and the two
        // Nexts reach the last page.
        Click(view, "newVariable");
        Click(view, "next");
        Click(view, "next");
        EXPECT_TRUE(Find<QPushButton>(view, "finish")->isVisible());
        EXPECT_TRUE(Find<QPlainTextEdit>(view, "summary")->toPlainText().contains("Small\nVariables:\nx\n"));
        // An empty title is refused with "Please Supply a Title", and the wizard stays open.
        Type(view, "title", "");
        Click(view, "finish");
        EXPECT_TRUE(view.isVisible());
        Type(view, "title", "Three");
        Click(view, "finish");
    });
    const auto newDomain = [this] {
        script.Then("CTypeSelDlg", [](QDialog& view) {
            Find<QComboBox>(view, "dataType")->setCurrentIndex(0);
            Click(view, "ok");
        });
        script.Then("CNumDlg", [](QDialog& view) {
            Type(view, "id", "Small");
            Type(view, "min", "1");
            Type(view, "max", "3");
            Click(view, "ok");
        });
    };
    const auto newVariable = [this] {
        script.Then("CNewVarDlg", [](QDialog& view) {
            QTest::keyClicks(Find<QLineEdit>(view, "id"), "x");
            // Double-clicking the row named Small picks the domain made just before.
            DoubleClickRow(view, "domains", "Small");
            Tick(view, "array");
            QTest::keyClicks(Find<QLineEdit>(view, "dimensions"), "3");
            Click(view, "ok");
        });
    };
    newDomain();
    newVariable();
    script.Then("CExpDlg", [](QDialog& view) {
        Type(view, "id", "Diff");
        auto* text = Find<QPlainTextEdit>(view, "text");
        // The text edit is given the focus first so the typed keys land in it.
        text->setFocus();
        QTest::keyClicks(text, "AllDifferent(x);");
        Click(view, "ok");
    });
    newVariable();
    ASSERT_EQ(wizardHost.Exec(wizard), DialogEnd::Ok);
    // The three boxes appear in the order the steps made them, and any further box would fail this
    // check.
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{"Delete Variable with ID  x",
                                        "Error - Please Check Constraints\nVariables \n and Domains",
                                        "Please Supply a Title"}));
    model.TakeOver(doc);
    EXPECT_EQ(doc.GetTitle(), "Three");
    doc.GetParameterBlock(0).SetParameter(2, 0);
    TavWorkbench::HeadlessSolveDriver driver(doc);
    // Three variables over 1 to 3, all different, give 3! = 6 solutions.
    EXPECT_EQ(driver.Run(-1).found, 6);
}

// The listing printed to a PDF holds every element of the model; the pages hold every line.
TEST_F(WizardViews, ModelListingPrintsToPDF) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext is not installed";
    const auto print = [&](const TavWorkbench::TavModel& model, const std::string& name, int* pages) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const std::string pdf = (folder.Path() / (name + ".pdf")).string();
        printer.setOutputFileName(QString::fromStdString(pdf));
        *pages = ModelPrinter::PrintListing(printer, ModelListing(model, "Printed"));
        const std::string txt = (folder.Path() / (name + ".txt")).string();
        // With -layout, pdftotext keeps the page's physical layout, so each listing line's text
        // stays together where the finds below can match it.
        EXPECT_EQ(std::system(("pdftotext -layout " + pdf + " " + txt).c_str()), 0);
        std::ifstream in(txt);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    // Every line of the listing (its text without the indenting tabs) is in the PDF's text.
    const auto expectEveryLine = [](const TavWorkbench::TavModel& model, const std::string& text) {
        for (const std::string& line : ModelListing(model, "Printed")) {
            // find_first_not_of gives npos for a line of tabs only; taking the min with size turns
            // that into an empty substring, which is skipped. "\t\tIntVar Row..." yields "IntVar
            // Row...".
            const std::string shown = line.substr(std::min(line.find_first_not_of('\t'), line.size()));
            if (!shown.empty()) {
                EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
            }
        }
    };

    BuildQueensProblem(doc, 8);
    doc.GetDomains().AddEnumDomain("Colour", {"red", "green"});
    doc.GetDomains().AddSetDomain("Few", {1, 2, 5});
    doc.GetOptimisation().push_back("Minimise(Row[0]);");
    int pages = 0;
    const std::string text = print(doc.GetModel(), "queens", &pages);
    // The eight-queens model, with its two added domains and its objective, fits on one page.
    EXPECT_EQ(pages, 1);
    expectEveryLine(doc.GetModel(), text);
    for (const char* expected : {"Queens := 8;", "IntDom Column=[0,Queens-1];", "Colour", "Few",
                                 "IntVar Row[Queens]::Column;", "Row[i] - Row[j] <> j - i;", "Minimise(Row[0]);"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    TavWorkbench::TavModel empty;
    const std::string nothing = print(empty, "empty", &pages);
    EXPECT_EQ(pages, 1);
    // pdftotext ends each page with a form feed, so one form feed means one page, even when there
    // is nothing to list.
    EXPECT_EQ(std::count(nothing.begin(), nothing.end(), '\f'), 1);
    expectEveryLine(empty, nothing);

    // 500 constraints over several pages: every line once, none lost or repeated at a page's end.
    TavWorkbench::TavModel large;
    // A single IntVar array of 500, with one constraint per element, c0 to c499, each reading
    // "v[k] <> k;".
    large.variables.AddVariable("v", TavWorkbench::CVariable::Type::IntVar, "D", 1, "", {500});
    for (int k = 0; k < 500; ++k)
        large.constraints.Add(std::make_unique<TavWorkbench::CConstraint>(
            "c" + std::to_string(k), "v[" + std::to_string(k) + "] <> " + std::to_string(k) + ";"));
    const std::string all = print(large, "large", &pages);
    EXPECT_GT(pages, 1);
    // The form feeds must equal the pages counted, so no page is lost from the PDF.
    EXPECT_EQ(std::count(all.begin(), all.end(), '\f'), pages);
    for (int k = 0; k < 500; ++k) {
        const std::string line = "v[" + std::to_string(k) + "] <> " + std::to_string(k) + ";";
        const std::size_t at = all.find(line);
        EXPECT_NE(at, std::string::npos) << k;
        if (at != std::string::npos) {
            // A second match after the first would mean a line repeated across a page break.
            EXPECT_EQ(all.find(line, at + 1), std::string::npos) << k;
        }
    }
    expectEveryLine(large, all);
}

TEST_F(WizardViews, SpreadsheetImportFromClipboardAndFileGiveTheSameConstant) {
    const std::string csv = (folder.Path() / "block.csv").string();
    // The same 3 by 4 block is written once as a comma-separated file and once as tab-separated
    // clipboard text.
    std::ofstream(csv) << "3,1,4,1\n5,9,2,6\n5,3,5,8\n";
    QApplication::clipboard()->setText("3\t1\t4\t1\n5\t9\t2\t6\n5\t3\t5\t8\n");
    std::vector<std::string> imported;
    // Each pass builds a new model and view, so the second import does not start from the first
    // one's constant.
    for (bool fromFile : {false, true}) {
        GetExcelDataDlgModel model(doc.GetModel(), doc.GetKeyWords());
        CGetExcelDataDlg view(model, messages, host);
        // The file chooser is replaced so that importFile reads the CSV without opening a file
        // dialog.
        view.SetFileChooser([&] { return QString::fromStdString(csv); });
        // fromFile and view are captured by reference; this is sound because the step runs inside
        // Exec below, in the same pass, while both are still alive.
        script.Then("CGetExcelDataDlg", [&](QDialog& dialog) {
            Click(dialog, fromFile ? "importFile" : "importClipboard");
            Type(dialog, "id", fromFile ? "FromFile" : "FromClipboard");
            Click(dialog, "ok");
        });
        ASSERT_EQ(wizardHost.Exec(view), DialogEnd::Ok);
        imported.push_back(model.GetConstant().GetValue());
    }
    // The constant holds one bracketed list per source row, in the source's order.
    EXPECT_EQ(imported[0], "[3,1,4,1],[5,9,2,6],[5,3,5,8]");
    EXPECT_EQ(imported[1], imported[0]);
}

// The preview and the constant follow "By Columns" chosen after the import.
TEST_F(WizardViews, SpreadsheetImportFollowsByColumnsChosenAfterTheImport) {
    QApplication::clipboard()->setText("1\t2\n4\t5\n7\t8\n");
    GetExcelDataDlgModel model(doc.GetModel(), doc.GetKeyWords());
    CGetExcelDataDlg view(model, messages, host);
    script.Then("CGetExcelDataDlg", [&](QDialog& dialog) {
        Click(dialog, "importClipboard");
        auto* shown = Find<QPlainTextEdit>(dialog, "imported");
        EXPECT_EQ(shown->toPlainText().toStdString(), "[1,2],[4,5],[7,8]");
        Find<QRadioButton>(dialog, "byColumns")->click();
        // By columns, the same six numbers become two lists of three: the first column 1, 4, 7 and
        // the second 2, 5, 8.
        EXPECT_EQ(shown->toPlainText().toStdString(), "[1,4,7],[2,5,8]");
        Type(dialog, "id", "W");
        Click(dialog, "ok");
    });
    ASSERT_EQ(wizardHost.Exec(view), DialogEnd::Ok);
    // The stored constant follows the layout chosen after the import, as the preview does.
    EXPECT_EQ(model.GetConstant().GetValue(), "[1,4,7],[2,5,8]");
}

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when QApplication is built, so the offscreen default is set before
    // that, and only when the environment names no platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
