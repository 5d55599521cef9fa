// The transportation and assignment dialogs and the three commands that build their problems.
#include "FieldSweep.hpp"
#include "WizardScript.hpp"

#include "workbench/CTavDoc.hpp"
#include "workbench/dialogs/transport/LPDrivers.hpp"

#include "language/RawParser.hpp"

#include "RecordingMessages.hpp"
#include "TempFolder.hpp"

#include <functional>
#include <tuple>

#include <gtest/gtest.h>

using namespace TavLanguage;
using namespace TavDialogs;
using TavWorkbench::CTavDoc;

namespace {

// Writes the given texts into the quantity cells by position, 0-based, sources first. The dialog
// must already have at least that many rows in each grid. Rows beyond the given lists keep
// whatever text they had.
void Fill(BothQuantDlgModel& dialog, const std::vector<std::string>& supplies,
          const std::vector<std::string>& demands) {
    for (std::size_t i = 0; i < supplies.size(); ++i)
        dialog.Rows(BothQuantDlgModel::Grid::Sources)[i].quantity = supplies[i];
    for (std::size_t i = 0; i < demands.size(); ++i)
        dialog.Rows(BothQuantDlgModel::Grid::Destinations)[i].quantity = demands[i];
}

// Joins each row's label and quantity text with "=", as in "D[2] (Dummy)=5", so one comparison
// checks both the names and the numbers.
std::vector<std::string> Labels(const BothQuantDlgModel& dialog, BothQuantDlgModel::Grid grid) {
    std::vector<std::string> labels;
    for (const auto& row : dialog.Rows(grid))
        labels.push_back(row.label + "=" + row.quantity);
    return labels;
}

// Supplies total 10+20=30 and demands 15+10=25. The first OK shows the imbalance and is refused,
// but the difference 30-25=5 is already appended as a dummy destination.
TEST(Quantities, AutomaticAddsADummyThatBalancesTheTotals) {
    WizardScript host;
    BothQuantDlgModel dialog(2, 2);
    Fill(dialog, {"10", "20"}, {"15", "10"});
    std::pair<double, double> totals;
    // The script only records the totals the warning showed. Answering Cancel is what lets the
    // dummy be added.
    host.onWarning = [&](WarningDlgModel& m) {
        totals = {m.SourcesTotal(), m.DestinationsTotal()};
        return DialogEnd::Cancel;
    };
    EXPECT_FALSE(dialog.OnOK(host));
    EXPECT_EQ(totals, std::make_pair(30.0, 25.0));
    EXPECT_EQ(Labels(dialog, BothQuantDlgModel::Grid::Destinations),
              (std::vector<std::string>{"D[0]=15", "D[1]=10", "D[2] (Dummy)=5"}));
    EXPECT_TRUE(dialog.DummyDestinationAdded());
    EXPECT_TRUE(dialog.RemoveDummyEnabled());
    // With the dummy the totals are 30 and 30, so the second OK passes without a warning. The
    // dummy's 5 comes last among the demands.
    ASSERT_TRUE(dialog.OnOK(host));
    EXPECT_EQ(dialog.GetDemands(), (std::vector<double>{15, 10, 5}));
    EXPECT_EQ(dialog.GetSupplies(), (std::vector<double>{10, 20}));
}

// Tab's order: every source, then every destination (a dummy row included), then past the end.
TEST(Quantities, TabGoesOnThroughTheSourcesThenTheDestinations) {
    using Grid = BothQuantDlgModel::Grid;
    // Editor rows count from 1. The dialog starts on source row 1, so the first entry in seen is
    // {Sources, 1}.
    BothQuantDlgModel dialog(2, 1);
    std::vector<std::pair<Grid, int>> seen{{dialog.ActiveGrid(), dialog.EditorRow()}};
    // MoveEditorNext returns false once there is nowhere further to go, which ends the walk on the
    // last destination.
    while (dialog.MoveEditorNext())
        seen.emplace_back(dialog.ActiveGrid(), dialog.EditorRow());
    EXPECT_EQ(seen, (std::vector<std::pair<Grid, int>>{
                        {Grid::Sources, 1}, {Grid::Sources, 2}, {Grid::Destinations, 1}}));
    EXPECT_EQ(dialog.ActiveGrid(), Grid::Destinations) << "past the end the editor stays";
    // Walking back from the last destination reverses the same order and stops, returning false,
    // on the first source.
    std::vector<std::pair<Grid, int>> back{{dialog.ActiveGrid(), dialog.EditorRow()}};
    while (dialog.MoveEditorPrevious())
        back.emplace_back(dialog.ActiveGrid(), dialog.EditorRow());
    EXPECT_EQ(back, (std::vector<std::pair<Grid, int>>{
                        {Grid::Destinations, 1}, {Grid::Sources, 2}, {Grid::Sources, 1}}));
}

TEST(Quantities, ChangeGoesBackToTheFirstSource) {
    WizardScript host;
    // Supplies total 1+2=3 against a demand of 5, and the editor is deliberately left on a
    // destination.
    BothQuantDlgModel dialog(2, 1);
    Fill(dialog, {"1", "2"}, {"5"});
    dialog.OpenEditor(BothQuantDlgModel::Grid::Destinations, 1);
    // Answering Ok on this warning refuses the OK and sends the editor to source row 1 for
    // editing. No dummy is made.
    host.onWarning = [](WarningDlgModel&) { return DialogEnd::Ok; };
    EXPECT_FALSE(dialog.OnOK(host));
    EXPECT_EQ(dialog.ActiveGrid(), BothQuantDlgModel::Grid::Sources);
    EXPECT_EQ(dialog.EditorRow(), 1);
    EXPECT_FALSE(dialog.DummySourceAdded());
}

// A source of 10 against a demand of 12.5 gets a dummy source of 2.5. Its text is written with six
// decimals, "2.500000".
TEST(Quantities, AFractionalDifferenceAndTheSecondImbalance) {
    WizardScript host;
    BothQuantDlgModel dialog(1, 1);
    Fill(dialog, {"10"}, {"12.5"});
    host.onWarning = [](WarningDlgModel&) { return DialogEnd::Cancel; };
    EXPECT_FALSE(dialog.OnOK(host));
    EXPECT_EQ(Labels(dialog, BothQuantDlgModel::Grid::Sources),
              (std::vector<std::string>{"S[0]=10", "S[1] (Dummy)=2.500000"}));
    // The dummy's 2.5 still counts, so the totals become 11+2.5=13.5 against 12.5. With a dummy
    // already present, a second imbalance gets this message instead of another dummy.
    dialog.Rows(BothQuantDlgModel::Grid::Sources)[0].quantity = "11";
    EXPECT_FALSE(dialog.OnOK(host));
    EXPECT_EQ(
        host.messages.Last(),
        "Sources = 13.500 Destinations = 12.500\r\nYou must Remove Dummy\r\nor Edit Quantities\r\nor Cancel");
    // Removing the dummy drops its row and disables the remove action, leaving one source.
    dialog.RemoveDummy();
    EXPECT_EQ(dialog.Rows(BothQuantDlgModel::Grid::Sources).size(), 1u);
    EXPECT_FALSE(dialog.RemoveDummyEnabled());
    EXPECT_FALSE(dialog.DummySourceAdded());
}

// Totals that differ only by rounding are equal.
TEST(Quantities, TotalsAreComparedWithATolerance) {
    WizardScript host;
    BothQuantDlgModel dialog(3, 1);
    // As doubles, 0.1+0.2+0.4 sums to 0.7000000000000001, not 0.7. An exact comparison would
    // therefore open a warning.
    Fill(dialog, {"0.1", "0.2", "0.4"}, {"0.7"});
    EXPECT_TRUE(dialog.OnOK(host));
    // host.order records every dialog that was opened, so an empty list means no warning appeared.
    EXPECT_TRUE(host.order.empty());
}

TEST(Quantities, ABadCellIsReportedInItsOwnGrid) {
    WizardScript host;
    BothQuantDlgModel dialog(2, 3);
    // The bad text "x" is at 0-based index 1, so the message names D[1] while the 1-based editor
    // row is 2.
    Fill(dialog, {"1", "2"}, {"1", "x", "1"});
    EXPECT_FALSE(dialog.OnOK(host));
    EXPECT_EQ(host.messages.Last(), "Non-numeric Data in D[1]");
    EXPECT_EQ(dialog.ActiveGrid(), BothQuantDlgModel::Grid::Destinations);
    EXPECT_EQ(dialog.EditorRow(), 2);
    // Among three rows, Down from row 2 goes to 3 and then wraps to 1, and Up from row 1 wraps to
    // 3.
    dialog.MoveEditorDown();
    dialog.MoveEditorDown();
    EXPECT_EQ(dialog.EditorRow(), 1);
    dialog.MoveEditorUp();
    EXPECT_EQ(dialog.EditorRow(), 3);
}

TEST(Costs, LabelsDummiesAndEditorMoves) {
    CStringTable table(3, 3);
    // This builds a 3x3 cost grid whose last column is a dummy destination. Rows and columns count
    // from 1 while labels count from 0, and a dummy's cells show "0".
    CostsDlgModel t = CostsDlgModel::Transport(table, 3, 3, false, true);
    EXPECT_EQ(t.RowLabel(1), "S[0]");
    EXPECT_EQ(t.ColHeader(2), "D[1]");
    EXPECT_EQ(t.ColHeader(3), "D[2] (Dummy)");
    EXPECT_EQ(t.Cell(2, 3), "0");
    t.OpenEditor(1, 2);
    // Column 3 is a dummy, so Next from (1,2) skips it and goes to the start of row 2.
    t.MoveEditorNext();
    EXPECT_EQ(std::make_pair(t.EditorRow(), t.EditorCol()), std::make_pair(2, 1));
    t.OpenEditor(3, 2);
    // From (3,2), the last real cell, Next wraps round to (1,1).
    t.MoveEditorNext();
    EXPECT_EQ(std::make_pair(t.EditorRow(), t.EditorCol()), std::make_pair(1, 1));
    // Unlike the quantity grid, Up on row 1 stays put rather than wrapping.
    t.MoveEditorUp();
    EXPECT_EQ(t.EditorRow(), 1);

    // With one dummy candidate and no dummy posts, row 3 is the dummy. Its row label has no space
    // before "(Dummy)", and its cells read "0".
    CostsDlgModel a = CostsDlgModel::Assignment(table, 3, 3, 1, 0);
    EXPECT_EQ(a.Title(), "Enter the 'Costs' between Candidates and Posts");
    EXPECT_EQ(a.RowLabel(3), "Cand[2](Dummy)");
    EXPECT_EQ(a.ColHeader(1), "Post[0]");
    EXPECT_EQ(a.Cell(3, 2), "0");
    EXPECT_EQ(a.WidthFactor(0), 1.5);
}

// Costs typed one after another with Tab land in the real sources and destinations: the
// dummies' cells keep their 0, and neither a click, the arrows nor typing reaches them.
TEST(Costs, TabPassesOverTheDummiesWhoseCostsStayZero) {
    // make builds the dialog on the given table. The real cells form the top-left block of
    // realRows by realCols, and every other cell is a dummy. For example, Transport(t, 3, 5,
    // false, true) leaves 3 real rows and 4 real columns.
    struct Case {
        const char* name;
        std::function<CostsDlgModel(CStringTable&)> make;
        int realRows, realCols;
    };
    const std::vector<Case> cases{
        {"transport, dummy destination",
         [](CStringTable& t) { return CostsDlgModel::Transport(t, 3, 5, false, true); }, 3, 4},
        {"transport, dummy source",
         [](CStringTable& t) { return CostsDlgModel::Transport(t, 3, 4, true, false); }, 2, 4},
        {"assignment, dummy candidates",
         [](CStringTable& t) { return CostsDlgModel::Assignment(t, 4, 4, 2, 0); }, 2, 4},
        {"assignment, dummy posts", [](CStringTable& t) { return CostsDlgModel::Assignment(t, 3, 3, 0, 1); },
         3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A 4x5 table is large enough for the biggest case, 4 rows by 5 columns.
        CStringTable table(4, 5);
        CostsDlgModel dialog = c.make(table);
        // Two rounds of the real cells: the second starts again at the first cell.
        for (int round = 0; round < 2; ++round)
            for (int k = 1; k <= c.realRows * c.realCols; ++k) {
                // The second round overwrites each cell with k+100. With 4 real columns, cell
                // (2,3) ends as (2-1)*4+3+100=107.
                dialog.SetCell(dialog.EditorRow(), dialog.EditorCol(), std::to_string(k + round * 100));
                dialog.MoveEditorNext();
            }
        // Two full rounds of real cells bring the editor back exactly to (1,1).
        EXPECT_EQ(std::make_pair(dialog.EditorRow(), dialog.EditorCol()), std::make_pair(1, 1));
        for (int r = 1; r <= dialog.Rows(); ++r)
            for (int col = 1; col <= dialog.Cols(); ++col) {
                const bool real = r <= c.realRows && col <= c.realCols;
                EXPECT_EQ(dialog.IsDummy(r, col), !real) << r << "," << col;
                EXPECT_EQ(dialog.Cell(r, col), real ? std::to_string((r - 1) * c.realCols + col + 100) : "0")
                    << r << "," << col;
            }
        const int lastRow = dialog.Rows();
        const int lastCol = dialog.Cols();
        // The bottom-right cell is a dummy in every case. After opening the editor there and
        // typing, the editor stands on (1,1) and the cell still reads "0".
        dialog.OpenEditor(lastRow, lastCol);
        dialog.SetCell(lastRow, lastCol, "9");
        EXPECT_EQ(std::make_pair(dialog.EditorRow(), dialog.EditorCol()), std::make_pair(1, 1));
        EXPECT_EQ(dialog.Cell(lastRow, lastCol), "0");
        // Down from the last real row does not enter dummy rows, or run past the grid when there
        // are none.
        dialog.OpenEditor(c.realRows, 1);
        dialog.MoveEditorDown();
        EXPECT_EQ(dialog.EditorRow(), c.realRows);
    }
}

// A bad cell is reported by its row and column names and the editor reopens on it.
TEST(Costs, ABadCellIsReEditedWhereItIs) {
    WizardMessages messages;
    CStringTable table(2, 3);
    // The grid is 2x3 with no dummies, and each cell is filled with r*c.
    CostsDlgModel dialog = CostsDlgModel::Transport(table, 2, 3, false, false);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c)
            dialog.SetCell(r, c, std::to_string(r * c));
    dialog.SetCell(2, 3, "seven");
    // Dialog cell (2,3) is reported by its 0-based labels S[1] and D[2], and the editor goes back
    // onto it.
    EXPECT_FALSE(dialog.OnOK(messages));
    EXPECT_EQ(messages.Last(), "Non-numeric Data in S[1], D[2]");
    EXPECT_EQ(std::make_pair(dialog.EditorRow(), dialog.EditorCol()), std::make_pair(2, 3));
    // The table counts from 0, so dialog cell (2,3) is table cell (1,2). It is written only by a
    // successful OK.
    EXPECT_EQ(table.Cell(0, 0), "") << "nothing is stored before every cell is good";
    dialog.SetCell(2, 3, "7");
    ASSERT_TRUE(dialog.OnOK(messages));
    EXPECT_EQ(table.Cell(1, 2), "7");
}

TEST(Costs, ObjectiveText) {
    CStringTable table(2, 2);
    table.SetCell(0, 0, "4");
    table.SetCell(0, 1, "6");
    table.SetCell(1, 0, "5");
    table.SetCell(1, 1, "3");
    // Terms appear row by row as "cost * prefix[i][j]", joined by " + " and closed by " );".
    EXPECT_EQ(table.BuildObjectiveText("SD"),
              "Minimise(4 * SD[0][0] + 6 * SD[0][1] + 5 * SD[1][0] + 3 * SD[1][1] );");
    // Twelve columns check two-digit indexes and that the last term still ends the text.
    CStringTable wide(1, 12);
    for (int j = 0; j < 12; ++j)
        wide.SetCell(0, j, "1");
    EXPECT_NE(wide.BuildObjectiveText("SD").find("1 * SD[0][10] + 1 * SD[0][11] );"), std::string::npos);
}

TEST(TransportCounts, AssignmentAsksAboutUnequalCounts) {
    WizardScript host;
    // Passing true gives the assignment form, so the labels read Candidates and Posts.
    TransNumDlgModel dialog(true);
    EXPECT_EQ(dialog.Title(), "Candidates and Posts");
    dialog.sourcesText = "3";
    dialog.destinationsText = "5";
    // The counts 3 and 5 are shown to the warning as its two totals.
    host.onWarning = [](WarningDlgModel& m) {
        EXPECT_EQ(m.SourcesLabel(), "Candidates");
        EXPECT_EQ(m.SourcesTotal(), 3.0);
        EXPECT_EQ(m.DestinationsTotal(), 5.0);
        return DialogEnd::Ok;
    };
    // Ok on the warning refuses the counts and returns focus to the sources field.
    EXPECT_FALSE(dialog.OnOK(host));
    EXPECT_EQ(dialog.Focus(), TransNumDlgModel::Field::Sources);
    host.onWarning = [](WarningDlgModel&) { return DialogEnd::Cancel; };
    // Cancel accepts unequal counts. Two warnings have now been opened in all.
    EXPECT_TRUE(dialog.OnOK(host));
    EXPECT_EQ(host.order.size(), 2u);
    dialog.destinationsText = "3";
    // Equal counts pass without a warning, so the order list does not grow.
    EXPECT_TRUE(dialog.OnOK(host));
    EXPECT_EQ(host.order.size(), 2u);
    dialog.sourcesText = "0";
    // A count of 0 is refused with this message.
    EXPECT_FALSE(dialog.OnOK(host));
    EXPECT_EQ(host.messages.Last(), "Please enter an integer not less than 1");
}

class Drivers : public ::testing::Test {
protected:
    // Members are built in declaration order, so folder and messages already exist when doc
    // receives them. doc must stay declared after both.
    Drivers() : doc(&messages, folder.Path()) { doc.OnNewDocument(); }

    std::string Text(const std::string& id) {
        // This returns the text of the constraint with the given ID.
        return doc.GetConstraints()[doc.GetConstraints().FindConstraint(id)]->GetText();
    }
    // The generated problem text is run back through the parser. On failure, the error and the
    // whole text are printed.
    void ExpectParses() {
        RawCSP raw;
        const ParserErr error = ParseCSPText(doc.GetProblemText(), nullptr, &raw);
        EXPECT_TRUE(error.IsOk()) << error.Message() << "\n" << doc.GetProblemText();
    }

    TempFolder folder;
    RecordingMessages messages;
    CTavDoc doc;
    WizardScript host;
};

TEST_F(Drivers, LPWithoutConstraints) {
    // With no constraints, the document gets a RealVar array of the given size, the objective text
    // exactly as given, and the title "LP Problem".
    BuildLPProblem(doc, 3, {}, "Maximise(1*x[0] + 1*x[1] + 1*x[2] );");
    EXPECT_EQ(doc.GetVariables()[0]->GetModelText(), "RealVar x[3];");
    EXPECT_TRUE(doc.GetConstraints().IsEmpty());
    EXPECT_EQ(doc.GetOptimisation().at(0), "Maximise(1*x[0] + 1*x[1] + 1*x[2] );");
    EXPECT_EQ(doc.GetTitle(), "LP Problem");
    EXPECT_EQ(doc.GetDomains().GetSize(), 2);
}

TEST_F(Drivers, CancelAnywhereLeavesTheDocument) {
    // A constraint that is already present shows whether a cancelled run changes the document.
    doc.GetConstraints().Add(std::make_unique<TavWorkbench::CConstraint>("Mine", "1 = 1;"));
    host.onTransNum = [&](TransNumDlgModel& m) { return m.OnOK(host) ? DialogEnd::Ok : DialogEnd::Cancel; };
    host.onQuant = [&](BothQuantDlgModel& m) {
        Fill(m, {"1"}, {"1"});
        return m.OnOK(host) ? DialogEnd::Ok : DialogEnd::Cancel;
    };
    // The run reaches the cost page, which has no script here. The command reports failure, and
    // the existing constraint is still the only one.
    EXPECT_FALSE(RunTransProblem(doc, host));
    EXPECT_EQ(host.order, (std::vector<std::string>{"TransNum", "Quant", "Costs"}));
    EXPECT_EQ(doc.GetConstraints().GetSize(), 1);
    // The same host fails the LP and assignment commands too, and neither touches the constraints.
    EXPECT_FALSE(RunLPProblem(doc, host));
    EXPECT_FALSE(RunAssignProblem(doc, host));
    EXPECT_EQ(doc.GetConstraints().GetSize(), 1);
}

TEST_F(Drivers, TransportBalancedByADummyDestination) {
    host.onTransNum = [&](TransNumDlgModel& m) {
        m.sourcesText = "2";
        m.destinationsText = "2";
        return m.OnOK(host) ? DialogEnd::Ok : DialogEnd::Cancel;
    };
    host.onWarning = [](WarningDlgModel&) { return DialogEnd::Cancel; };
    std::vector<std::string> quantityNames;
    host.onQuant = [&](BothQuantDlgModel& m) {
        Fill(m, {"10", "20"}, {"15", "10"});
        // The first OK adds the dummy destination of 5 and is refused. The second OK sees 30
        // against 30 and passes.
        while (!m.OnOK(host))
            ;
        for (auto grid : {BothQuantDlgModel::Grid::Sources, BothQuantDlgModel::Grid::Destinations})
            for (const auto& row : m.Rows(grid))
                quantityNames.push_back(row.label);
        return DialogEnd::Ok;
    };
    host.onCosts = [&](CostsDlgModel& m) {
        // Each source and destination has one name on both pages, numbered as SD[i][j] is.
        std::vector<std::string> costNames;
        for (int r = 1; r <= m.Rows(); ++r)
            costNames.push_back(m.RowLabel(r));
        for (int c = 1; c <= m.Cols(); ++c)
            costNames.push_back(m.ColHeader(c));
        EXPECT_EQ(costNames, quantityNames);
        EXPECT_EQ(m.ColHeader(3), "D[2] (Dummy)");
        // Real cells get r+c, so (1,1)=2, (1,2)=3, (2,1)=3 and (2,2)=4. The dummy column keeps
        // cost 0 in the objective.
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 2; ++c)
                m.SetCell(r, c, std::to_string(r + c));
        return OkWith(m, host.messages);
    };
    ASSERT_TRUE(RunTransProblem(doc, host));
    // The dummy destination widens the variable to two sources by three destinations.
    EXPECT_EQ(doc.GetVariables()[0]->GetModelText(), "RealVar SD[2][3];");
    EXPECT_EQ(Text("SourceCon"), "1 * SD[0][0]  + 1 * SD[0][1]  + 1 * SD[0][2] = 10;\r\n"
                                 "1 * SD[1][0]  + 1 * SD[1][1]  + 1 * SD[1][2] = 20;\r\n");
    // The last destination constraint is the dummy column, and it sums to the dummy's 5.
    EXPECT_EQ(Text("DestCon").substr(Text("DestCon").rfind("1 * SD[0][2]")),
              "1 * SD[0][2]  + 1 * SD[1][2] = 5;\r\n");
    EXPECT_EQ(doc.GetOptimisation().at(0), "Minimise(2 * SD[0][0] + 3 * SD[0][1] + 0 * SD[0][2] + 3 * "
                                           "SD[1][0] + 4 * SD[1][1] + 0 * SD[1][2] );");
    EXPECT_EQ(doc.GetTitle(), "Trans Problem");
    ExpectParses();
}

TEST_F(Drivers, AssignmentIsSquaredWithDummies) {
    // Each call replaces the host's scripts and reruns the command on the same document, so later
    // checks see the latest problem.
    const auto run = [&](int candidates, int posts) {
        // candidates and posts are copied into the script because it is stored in host and
        // outlives this call.
        host.onTransNum = [&, candidates, posts](TransNumDlgModel& m) {
            m.sourcesText = std::to_string(candidates);
            m.destinationsText = std::to_string(posts);
            return m.OnOK(host) ? DialogEnd::Ok : DialogEnd::Cancel;
        };
        host.onWarning = [](WarningDlgModel&) { return DialogEnd::Cancel; };
        host.onCosts = [&](CostsDlgModel& m) {
            for (int r = 1; r <= m.Rows(); ++r)
                for (int c = 1; c <= m.Cols(); ++c)
                    if (m.Cell(r, c).empty()) m.SetCell(r, c, "1");
            return OkWith(m, host.messages);
        };
        return RunAssignProblem(doc, host);
    };
    ASSERT_TRUE(run(2, 2));
    // With two candidates and two posts, each row and each column of CP must sum to 1.
    EXPECT_EQ(Text("CandCon"), "1 * CP[0][0]  + 1 * CP[0][1] = 1;\r\n1 * CP[1][0]  + 1 * CP[1][1] = 1;\r\n");
    EXPECT_EQ(Text("PostCon"), "1 * CP[0][0]  + 1 * CP[1][0] = 1;\r\n1 * CP[0][1]  + 1 * CP[1][1] = 1;\r\n");
    EXPECT_EQ(doc.GetTitle(), "Assign Problem");
    ExpectParses();
    // Three candidates and two posts, with the warning cancelled, add a dummy post. CP becomes
    // 3x3, and the dummy column's cost is 0.
    ASSERT_TRUE(run(3, 2));
    EXPECT_EQ(doc.GetVariables()[0]->GetModelText(), "RealVar CP[3][3];");
    EXPECT_NE(doc.GetOptimisation().at(0).find(" + 0 * CP[0][2]"), std::string::npos);
}

} // namespace

// Every cell of the quantity and cost grids refuses an empty, malformed or unbounded text with
// one box naming the cell, the editor on it, keeping the text; a quantity below 0 too.
TEST(TransportGridsSweep, EveryCellRefusesBadTextByNameAndKeepsIt) {
    struct Cell {
        std::string name;
        // Puts `text` into the cell and runs OK; whether it was accepted, the cell's text after
        // and whether the editor stands on the cell.
        std::function<std::tuple<bool, std::string, bool>(const std::string&, WizardScript&)> ok;
    };
    // This returns a runner for one quantity cell, given as a 1-based row, so the vector index is
    // row-1. Every other cell holds 5, so only the typed text can be refused.
    const auto quantity = [](BothQuantDlgModel::Grid grid, int row) {
        return [grid, row](const std::string& typed, WizardScript& host) {
            BothQuantDlgModel dialog(2, 2);
            Fill(dialog, {"5", "5"}, {"5", "5"});
            dialog.Rows(grid)[static_cast<std::size_t>(row - 1)].quantity = typed;
            const bool accepted = dialog.OnOK(host);
            return std::make_tuple(accepted, dialog.Rows(grid)[static_cast<std::size_t>(row - 1)].quantity,
                                   dialog.ActiveGrid() == grid && dialog.EditorRow() == row);
        };
    };
    // The cost runner fills a 2x2 grid without dummies with "1" before replacing the chosen cell.
    const auto cost = [](int row, int col) {
        return [row, col](const std::string& typed, WizardScript& host) {
            CStringTable table(2, 2);
            CostsDlgModel dialog = CostsDlgModel::Transport(table, 2, 2, false, false);
            for (int r = 1; r <= 2; ++r)
                for (int c = 1; c <= 2; ++c)
                    dialog.SetCell(r, c, "1");
            dialog.SetCell(row, col, typed);
            const bool accepted = dialog.OnOK(host.messages);
            return std::make_tuple(accepted, dialog.Cell(row, col),
                                   dialog.EditorRow() == row && dialog.EditorCol() == col);
        };
    };
    const std::vector<std::pair<Cell, std::string>> cells{
        {{"source", quantity(BothQuantDlgModel::Grid::Sources, 2)}, "S[1]"},
        {{"destination", quantity(BothQuantDlgModel::Grid::Destinations, 1)}, "D[0]"},
        {{"cost", cost(2, 1)}, "S[1], D[0]"},
    };
    for (const auto& [cell, label] : cells) {
        // "1e400" overflows a double, and "inf" and "nan" are not finite.
        std::vector<std::string> bad{"", "12x", "abc", "1e400", "inf", "nan"};
        if (cell.name != "cost") bad.push_back("-5");
        for (const std::string& typed : bad) {
            // Each text gets a new host, so Last() belongs to this attempt alone.
            WizardScript host;
            const auto [accepted, after, onCell] = cell.ok(typed, host);
            ExpectRefusedAndKept(cell.name, typed, accepted, host.messages.shown.size(), after, onCell);
            // The message must name the cell, by its 0-based labels.
            EXPECT_NE(host.messages.Last().find(label), std::string::npos) << host.messages.Last();
        }
    }
}
