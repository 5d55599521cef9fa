// The template and grid dialogs, and Use Template chaining them.
#include "FieldSweep.hpp"
#include "WizardScript.hpp"

#include "workbench/CTavDoc.hpp"
#include "workbench/dialogs/templates/GridEditFilter.hpp"
#include "workbench/dialogs/templates/GridTotalDlgModel.hpp"
#include "workbench/dialogs/templates/ProblemTemplates.hpp"
#include "workbench/dialogs/templates/TSPOptionsDlgModel.hpp"
#include "workbench/dialogs/templates/UseTemplateCommand.hpp"

#include "RecordingMessages.hpp"
#include "TempFolder.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace TavDialogs;
using TavWorkbench::CTavDoc;

namespace {

// Refusal text that several tests here expect from a box whose lowest accepted value is 1: the
// Queens box given "0", the journey route limit given "0", and the schedule slot and demand boxes
// given "0".
constexpr const char* kMin1 = "Please enter an integer not less than 1";

// Each case builds a fresh dialog, whose box starts at "8", types one text into it and checks both
// OK's answer and the last message shown. The accepted cases show that 1 and 30 are both in range,
// while 2 and 3 have their own refusal.
TEST(TemplateDialogs, QueensBounds) {
    const struct {
        const char* text;
        bool accepted;
        const char* message;
    } cases[] = {
        {"4", true, ""},
        {"30", true, ""},
        {"1", true, ""},
        {"2", false, "There is no solution with 2 or 3 Queens"},
        {"3", false, "There is no solution with 2 or 3 Queens"},
        {"31", false,
         "Too many Queens: at most 30 here.\nFor a larger board, build it with 30 and then change the "
         "constant Queens in the problem tree."},
        {"0", false, kMin1},
        {"x", false, "Please enter a positive integer."},
        {"99999999999", false,
         "Too many Queens: at most 30 here.\nFor a larger board, build it with 30 and then change the "
         "constant Queens in the problem tree."},
    };
    // A new WizardMessages and dialog for each case, so a message left by one case cannot count as
    // the last message of the next.
    for (const auto& c : cases) {
        WizardMessages messages;
        QueenDlgModel dialog;
        EXPECT_EQ(dialog.queensText, "8");
        dialog.queensText = c.text;
        // Streaming c.text into the expectation names the failing case in the test output.
        EXPECT_EQ(dialog.OnOK(messages), c.accepted) << c.text;
        EXPECT_EQ(messages.Last(), c.message) << c.text;
        // std::stoi is called only for accepted texts, because "99999999999" would make it throw
        // std::out_of_range instead of failing the check.
        if (c.accepted) {
            EXPECT_EQ(dialog.GetQueens(), std::stoi(c.text));
        }
    }
}

// The start city must lie between 1 and 10 whether or not its tick is set. "0" and "11" sit just
// outside the range given by the constructor's last two arguments, which the refusal names.
TEST(TemplateDialogs, JourneyOptionsRefuseStartCitiesOutsideTheCitiesTickedOrNot) {
    for (bool ticked : {true, false})
        for (const char* start : {"0", "11"}) {
            WizardMessages messages;
            TSPOptionsDlgModel dialog(1881, ticked, 1, 10);
            dialog.startCityText = start;
            EXPECT_FALSE(dialog.OnOK(messages));
            EXPECT_EQ(messages.Last(), "Please enter an integer between 1 and 10.");
            // A refusal moves the focus onto the box that caused it.
            EXPECT_EQ(dialog.Focus(), TSPOptionsDlgModel::Field::StartCity);
        }
    // The second half reuses one model. A route limit of 0 is refused with kMin1 and the focus
    // goes to the route limit box.
    WizardMessages messages;
    TSPOptionsDlgModel dialog(1881, true, 1, 10);
    dialog.routeLimitText = "0";
    EXPECT_FALSE(dialog.OnOK(messages));
    EXPECT_EQ(messages.Last(), kMin1);
    EXPECT_EQ(dialog.Focus(), TSPOptionsDlgModel::Field::RouteLimit);
    dialog.routeLimitText = "1500";
    // With the start city unticked, its box reports itself disabled and OK accepts. The options
    // then carry the corrected route limit and the cleared tick.
    dialog.specifyStartCity = false;
    dialog.startCityText = "10";
    EXPECT_FALSE(dialog.StartCityEnabled());
    ASSERT_TRUE(dialog.OnOK(messages));
    EXPECT_EQ(dialog.GetOptions().routeLimit, 1500);
    EXPECT_FALSE(dialog.GetOptions().specifyStartCity);
}

// Slots and staff are both "0", yet the refusal lands on Slots. The boxes are checked in reading
// order and the first bad one wins; a later bad demand is caught only once everything before it
// passes.
TEST(TemplateDialogs, ScheduleDetailsReadInOrder) {
    WizardMessages messages;
    ShedDlgModel dialog;
    dialog.daysText = "7";
    dialog.slotsText = "0";
    dialog.staffText = "0";
    EXPECT_FALSE(dialog.OnOK(messages));
    EXPECT_EQ(messages.Last(), kMin1);
    EXPECT_EQ(dialog.Focus(), ShedDlgModel::Field::Slots);
    dialog.slotsText = "3";
    dialog.staffText = "5";
    dialog.minFreeText = "2";
    dialog.demandText = "0";
    EXPECT_FALSE(dialog.OnOK(messages));
    EXPECT_EQ(dialog.Focus(), ShedDlgModel::Field::Demand);
    dialog.demandText = "2";
    ASSERT_TRUE(dialog.OnOK(messages));
    const CSchedule& s = dialog.GetSchedule();
    // The vectors compare all five fields at once, so one failure prints the whole schedule. The
    // slots box becomes the schedule's shifts.
    EXPECT_EQ(std::vector<int>({s.staff, s.shifts, s.days, s.minFreeDays, s.defaultDemand}),
              std::vector<int>({5, 3, 7, 2, 2}));
}

// A schedule no one can keep is refused with the limit it passes, in the field that passes it:
// more free days than the period has, or more nurses on a shift than there are.
TEST(TemplateDialogs, ScheduleDetailsRefuseAnImpossibleSchedule) {
    // A null refusal marks a case OK must accept; field is checked only for refused cases. The
    // boundary pairs trace the limits. With 7 days, minFree 9 and 8 are refused and 7 is accepted,
    // so the limit is inclusive. With 6 staff, demand 7 is refused and 6 is accepted.
    const struct {
        const char *days, *staff, *minFree, *demand;
        const char* refusal;
        ShedDlgModel::Field field;
    } cases[] = {
        {"7", "6", "9", "2", "Minimum Free Days per Period can be at most the Days in Period (7)",
         ShedDlgModel::Field::MinFree},
        {"7", "6", "8", "1", "Minimum Free Days per Period can be at most the Days in Period (7)",
         ShedDlgModel::Field::MinFree},
        {"7", "6", "7", "1", nullptr, ShedDlgModel::Field::Demand},
        {"7", "6", "2", "7",
         "Default demand per shift can be at most the Total Staff (6): a nurse works one shift at a time",
         ShedDlgModel::Field::Demand},
        {"7", "6", "2", "6", nullptr, ShedDlgModel::Field::Demand},
        {"1", "1", "1", "1", nullptr, ShedDlgModel::Field::Demand},
        // Past what the box takes, or negative: the box's own range, not the number type's.
        {"7", "99999999999", "2", "1", "Please enter an integer between 1 and 1000.",
         ShedDlgModel::Field::Staff},
        {"7", "-3", "2", "1", "Please enter an integer between 1 and 1000.", ShedDlgModel::Field::Staff},
        {"7", "6", "-1", "1", "Please enter an integer between 0 and 1000.", ShedDlgModel::Field::MinFree},
    };
    for (const auto& c : cases) {
        WizardMessages messages;
        ShedDlgModel dialog;
        dialog.daysText = c.days;
        dialog.slotsText = "2";
        dialog.staffText = c.staff;
        dialog.minFreeText = c.minFree;
        dialog.demandText = c.demand;
        // Comparing with nullptr turns the case's expectation into a bool; the two texts streamed
        // in name the case.
        EXPECT_EQ(dialog.OnOK(messages), c.refusal == nullptr) << c.minFree << " " << c.demand;
        // Accepted cases have no message or focus to check.
        if (c.refusal == nullptr) continue;
        EXPECT_EQ(messages.Last(), c.refusal);
        EXPECT_EQ(dialog.Focus(), c.field);
        // The refused text stays in the box as typed; it is not reset or rewritten.
        EXPECT_EQ(dialog.minFreeText, c.minFree);
    }
}

// A fresh list has nothing selected, so OK must refuse. The checks on Names and Description read
// the fixed tables by zero-based index.
TEST(TemplateDialogs, TemplateListNeedsASelection) {
    WizardMessages messages;
    TemplateDlgModel dialog;
    EXPECT_FALSE(dialog.OnOK(messages));
    EXPECT_EQ(messages.Last(), "Nothing Selected");
    // Selecting kBins yields choice 4 from GetChoice.
    dialog.selected = TemplateDlgModel::kBins;
    EXPECT_TRUE(dialog.OnOK(messages));
    EXPECT_EQ(dialog.GetChoice(), 4);
    EXPECT_EQ(TemplateDlgModel::Names().at(3), "Schedule Nurses (uses Sets)");
    EXPECT_EQ(TemplateDlgModel::Description(2), "Timetables nurses shift patterns.");
}

// The model is built with the row range 1 to 5. A to-row of 6 is refused with that range named and
// the focus on ToRow; 5 is accepted, so the upper bound is inclusive.
TEST(TemplateDialogs, RowTotalRange) {
    WizardMessages messages;
    GridTotalDlgModel dialog(1, 5);
    dialog.fromText = "2";
    dialog.toText = "6";
    EXPECT_FALSE(dialog.OnOK(messages));
    EXPECT_EQ(messages.Last(), "Please enter an integer between 1 and 5.");
    EXPECT_EQ(dialog.Focus(), GridTotalDlgModel::Field::ToRow);
    dialog.toText = "5";
    ASSERT_TRUE(dialog.OnOK(messages));
    EXPECT_EQ(dialog.GetFrom(), 2);
    EXPECT_EQ(dialog.GetTo(), 5);
}

// GridEditAccepts takes the current text, the caret position and the key. Typing "-1.5" one key at
// a time, with the caret always at the end, must accept every key.
TEST(TemplateDialogs, CellEditorLetsNumbersThrough) {
    std::string text;
    for (char c : std::string("-1.5")) {
        ASSERT_TRUE(GridEditAccepts(text, static_cast<int>(text.size()), c)) << c;
        text.push_back(c);
    }
    // Each refusal below checks one rule: a second point, a minus that is not at the start, a
    // digit typed before a minus, and a letter. A minus at the start and backspace are still let
    // through.
    EXPECT_FALSE(GridEditAccepts("-1.5", 4, '.'));
    EXPECT_FALSE(GridEditAccepts("1", 1, '-'));
    EXPECT_FALSE(GridEditAccepts("-1", 0, '2'));
    EXPECT_FALSE(GridEditAccepts("1", 1, 'a'));
    EXPECT_TRUE(GridEditAccepts("1", 0, '-'));
    EXPECT_TRUE(GridEditAccepts("-1", 2, '\b'));
}

// The built-in table gives 10 cities plus a heading row and column, 11 rows in all. Cell (1, 2)
// and cell (2, 1) show the same distance. The diagonal reads 0 and is grey.
TEST(GridDialog, DistancesMirrorAndAreStoredOncePerPair) {
    TavWorkbench::GridMap map;
    map.LoadDefaultDistances();
    GridDlgModel grid = GridDlgModel::City(map);
    EXPECT_EQ(grid.Rows(), 11);
    EXPECT_EQ(grid.Text(0, 1), "City 1");
    EXPECT_EQ(grid.Text(10, 0), "City 10");
    EXPECT_EQ(grid.Text(1, 2), "105");
    EXPECT_EQ(grid.Text(2, 1), "105");
    EXPECT_EQ(grid.Text(4, 4), "0");
    EXPECT_TRUE(grid.IsGrey(4, 4));
    EXPECT_EQ(grid.EditorRow(), 2);
    EXPECT_EQ(grid.EditorCol(), 1);
    // Setting (2, 5) also shows in (5, 2). Store keeps one entry per unordered pair, 10 × 9 / 2 =
    // 45, and the lookup finds it with the cities the other way round from how it was set.
    grid.SetCell(2, 5, "12");
    EXPECT_EQ(grid.Text(5, 2), "12");
    TavWorkbench::GridMap stored;
    grid.Store(stored);
    EXPECT_EQ(stored.DistanceCount(), 45);
    int value = 0;
    EXPECT_TRUE(stored.LookupDistance(5, 2, value));
    EXPECT_EQ(value, 12);
}

// Row 3 carries the heading "Shift 3" and column 1 the heading "Day 0", so day columns are
// numbered one below their column index. Every body cell starts at the default 2.
TEST(GridDialog, DemandGridStoresEveryCell) {
    GridDlgModel grid = GridDlgModel::Demand(3, 7, 2);
    EXPECT_EQ(grid.Title(), "Demand For Staff");
    EXPECT_EQ(grid.Text(0, 1), "Day 0");
    EXPECT_EQ(grid.Text(3, 0), "Shift 3");
    EXPECT_EQ(grid.Text(3, 7), "2");
    // Unlike the distance grid, a demand cell is not mirrored: (1, 3) keeps 2. Store writes each
    // cell under its own row and column.
    grid.SetCell(3, 1, "9");
    EXPECT_EQ(grid.Text(1, 3), "2");
    TavWorkbench::GridMap map;
    grid.Store(map);
    int value = 0;
    ASSERT_TRUE(map.LookupDemand(3, 1, value));
    EXPECT_EQ(value, 9);
    ASSERT_TRUE(map.LookupDemand(1, 3, value));
    EXPECT_EQ(value, 2);
    // CellValue reads a signed number, reads empty text as 0, and clamps a number past int's range
    // to 2147483647.
    EXPECT_EQ(GridDlgModel::CellValue("-3"), -3);
    EXPECT_EQ(GridDlgModel::CellValue(""), 0);
    EXPECT_EQ(GridDlgModel::CellValue("99999999999"), 2147483647);
}

// OK refuses a cell that is no whole number from 0 up, by its row and column headings, puts the
// editor on it and keeps what was typed.
TEST(GridDialog, OKNamesARefusedCellAndKeepsItsText) {
    // Cell (2, 2) of a two-shift, three-day grid is headed "Shift 2, Day 1", because day columns
    // start at Day 0 in column 1. Text that is not an integer and integers outside 0 to 2147483647
    // get two different refusal texts.
    const struct {
        const char* typed;
        const char* refusal;
    } cases[] = {
        {"", "Shift 2, Day 1: Please enter an integer."},
        {"3x", "Shift 2, Day 1: Please enter an integer."},
        {"1.5", "Shift 2, Day 1: Please enter an integer."},
        {"-1", "Shift 2, Day 1: Please enter an integer between 0 and 2147483647."},
        {"99999999999", "Shift 2, Day 1: Please enter an integer between 0 and 2147483647."},
    };
    for (const auto& c : cases) {
        WizardMessages messages;
        GridDlgModel grid = GridDlgModel::Demand(2, 3, 1);
        // After each refusal the editor sits on the bad cell and the cell still shows what was
        // typed.
        grid.SetCell(2, 2, c.typed);
        EXPECT_FALSE(grid.OnOK(messages)) << c.typed;
        EXPECT_EQ(messages.Last(), c.refusal) << c.typed;
        EXPECT_EQ(std::make_pair(grid.EditorRow(), grid.EditorCol()), std::make_pair(2, 2)) << c.typed;
        EXPECT_EQ(grid.Text(2, 2), c.typed);
    }
    WizardMessages messages;
    TavWorkbench::GridMap map;
    map.LoadDefaultDistances();
    GridDlgModel city = GridDlgModel::City(map);
    // The built-in distance grid passes as loaded, and spaces around a number are accepted.
    // Neither OK may show any message.
    EXPECT_TRUE(city.OnOK(messages)) << "the grey diagonal is not checked";
    city.SetCell(3, 7, " 12 ");
    EXPECT_TRUE(city.OnOK(messages)) << "blanks around a number";
    EXPECT_TRUE(messages.shown.empty());
}

// Tab, Shift+Tab and the arrows move the editor over the body, past the grey diagonal.
TEST(GridDialog, TheEditorMovesOverTheBodyPastTheDiagonal) {
    // Starting from (1, 9), Next goes to (1, 10), then wraps to the start of row 2 and skips the
    // diagonal cell (2, 2). Two Previous steps undo the last two moves.
    TavWorkbench::GridMap map;
    map.LoadDefaultDistances();
    GridDlgModel city = GridDlgModel::City(map);
    const auto at = [](const GridDlgModel& g) { return std::make_pair(g.EditorRow(), g.EditorCol()); };
    city.MoveEditor(1, 9);
    city.MoveEditorNext();
    EXPECT_EQ(at(city), std::make_pair(1, 10));
    city.MoveEditorNext();
    EXPECT_EQ(at(city), std::make_pair(2, 1)) << "on to the next row";
    city.MoveEditorNext();
    EXPECT_EQ(at(city), std::make_pair(2, 3)) << "past (2, 2)";
    city.MoveEditorPrevious();
    city.MoveEditorPrevious();
    EXPECT_EQ(at(city), std::make_pair(1, 10));
    // From (10, 9), Next skips the diagonal (10, 10) and wraps to the first body cell, (1, 2),
    // since (1, 1) is also diagonal. Down from there skips (2, 2) to reach (3, 2); Up stops at row
    // 1.
    city.MoveEditor(10, 9);
    city.MoveEditorNext();
    EXPECT_EQ(at(city), std::make_pair(1, 2)) << "from the last cell round to the first";
    city.MoveEditorDown();
    EXPECT_EQ(at(city), std::make_pair(3, 2)) << "down past (2, 2)";
    city.MoveEditorUp();
    city.MoveEditorUp();
    EXPECT_EQ(at(city), std::make_pair(1, 2)) << "not above the first row";

    // The demand grid has no grey diagonal. Three Next steps end at (2, 1), the last row, where
    // Down leaves the editor in place.
    GridDlgModel demand = GridDlgModel::Demand(2, 3, 1);
    for (int i = 0; i < 3; ++i)
        demand.MoveEditorNext();
    EXPECT_EQ(at(demand), std::make_pair(2, 1));
    demand.MoveEditorDown();
    EXPECT_EQ(at(demand), std::make_pair(2, 1)) << "not below the last row";
}

// The members are declared in the order folder, messages, doc, so doc is constructed after the
// message sink and folder path it is given. Reordering them would hand doc members that are not
// yet built.
class UseTemplate : public ::testing::Test {
protected:
    UseTemplate() : doc(&messages, folder.Path()) { doc.OnNewDocument(); }

    // Each call builds a fresh command on the same document and host. The callback counts every
    // generation, and the tests compare the returned count with it.
    int Run() {
        UseTemplateCommand command(doc, host, [this] { ++generations; });
        return command.Run();
    }
    // The template list answers with the choices in order, then Cancel.
    void Choose(std::vector<int> choices) {
        // The lambda keeps its own copy of the choices and a mutable index, so each time the list
        // opens it takes the next choice. Once the choices run out it answers Cancel, which ends
        // the command in these tests.
        host.onTemplate = [this, choices, next = std::size_t{0}](TemplateDlgModel& m) mutable {
            if (next >= choices.size()) return DialogEnd::Cancel;
            m.selected = choices[next++];
            // OkWith runs the model's own OK check with the host's messages rather than bypassing
            // it.
            return OkWith(m, host.messages);
        };
    }

    TempFolder folder;
    RecordingMessages messages;
    CTavDoc doc;
    WizardScript host;
    int generations = 0;
};

// One accepted Queens dialog generates exactly once. The document's only constant takes the typed
// 6, and the dialogs open in the order Template, Queen.
TEST_F(UseTemplate, QueensOkGeneratesOnce) {
    Choose({TemplateDlgModel::kQueens});
    host.onQueen = [&](QueenDlgModel& m) {
        m.queensText = "6";
        return OkWith(m, host.messages);
    };
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(generations, 1);
    EXPECT_EQ(doc.GetConstants()[0]->GetIntValue(), 6);
    EXPECT_EQ(host.order, (std::vector<std::string>{"Template", "Queen"}));
}

// Back from the Queens dialog still generates, then the list opens again for Bins. That makes two
// generations, and the single "Use Sets" question is answered false.
TEST_F(UseTemplate, BackGeneratesThenShowsTheListAgainAndCancelKeepsWhatWasGenerated) {
    Choose({TemplateDlgModel::kQueens, TemplateDlgModel::kBins});
    host.onQueen = [](QueenDlgModel& m) {
        m.queensText = "12";
        return DialogEnd::Back;
    };
    host.messages.answers = {false};
    EXPECT_EQ(Run(), 2);
    EXPECT_EQ(host.messages.asked, std::vector<std::string>{"Use Sets"});
    EXPECT_EQ(doc.GetVariables()[0]->GetID(), "Content1");

    // In the second run the typed 12 is not used when Back generates: the constant has the
    // dialog's starting 8. The list then opens again and is cancelled.
    Choose({TemplateDlgModel::kQueens});
    host.order.clear();
    EXPECT_EQ(Run(), 1);
    ASSERT_EQ(doc.GetConstants().GetSize(), 1);
    EXPECT_EQ(doc.GetConstants()[0]->GetIntValue(), 8) << "Back keeps the starting number";
    EXPECT_EQ(host.order, (std::vector<std::string>{"Template", "Queen", "Template"}));

    // Cancel in the Queens dialog generates nothing and leaves the one constant already there.
    host.onQueen = [](QueenDlgModel&) { return DialogEnd::Cancel; };
    Choose({TemplateDlgModel::kQueens});
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(doc.GetConstants().GetSize(), 1);
}

// A grid the user edited and left with Back shows the same values when it opens again, and the
// generated problem uses them.
TEST_F(UseTemplate, GridsReopenAsTheyWereLeft) {
    // The first grid shows the built-in 105 for cities 1 and 2; the test edits it to 99 and
    // presses Back. The reopened grid must show 99, and the generated leg constraint uses it.
    Choose({TemplateDlgModel::kSalesman, TemplateDlgModel::kSalesman});
    std::vector<std::string> seen;
    int opened = 0;
    host.onGrid = [&](GridDlgModel& m) {
        seen.push_back(m.Text(1, 2));
        if (opened++ == 0) {
            m.SetCell(1, 2, "99");
            return DialogEnd::Back;
        }
        return DialogEnd::Ok;
    };
    host.onTSP = [&](TSPOptionsDlgModel& m) { return OkWith(m, host.messages); };
    EXPECT_EQ(Run(), 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"105", "99"}));
    EXPECT_NE(
        doc.GetConstraints()[2]->GetText().find("(city[0] = 1) And (city[1] = 2) Implies (Dist[0] = 99);"),
        std::string::npos);

    // A later command shows the document's distances, not the built-in table again.
    Choose({TemplateDlgModel::kSalesman});
    // A later command reads the distances back from the document, so the edited 99 survives
    // between commands.
    seen.clear();
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(seen, std::vector<std::string>{"99"});

    Choose({TemplateDlgModel::kNurses, TemplateDlgModel::kNurses});
    // Three days, two shifts and two staff keep the demand grid small. Its cell (2, 1) is shift 2
    // on day 0 and starts at 1; that cell is set to 0 before Back.
    host.onShed = [&](ShedDlgModel& m) {
        m.daysText = "3";
        m.slotsText = "2";
        m.staffText = "2";
        return OkWith(m, host.messages);
    };
    opened = 0;
    std::vector<std::string> demands;
    host.onGrid = [&](GridDlgModel& m) {
        demands.push_back(m.Text(2, 1));
        if (opened++ == 0) {
            m.SetCell(2, 1, "0");
            return DialogEnd::Back;
        }
        return DialogEnd::Ok;
    };
    EXPECT_EQ(Run(), 2);
    EXPECT_EQ(demands, (std::vector<std::string>{"1", "0"}));
    // The reopened grid shows the 0, and the generated demand constraint ends in "[2])=0;".
    EXPECT_NE(doc.GetConstraints()[1]->GetText().find("[2])=0;"), std::string::npos);
}

// The journey options open with the route limit "1881". Cancelling them must leave the Queens
// problem built before the command, title included.
TEST_F(UseTemplate, CancelledJourneyOptionsLeaveTheDocument) {
    BuildQueensProblem(doc, 5);
    Choose({TemplateDlgModel::kSalesman});
    host.onGrid = [](GridDlgModel&) { return DialogEnd::Ok; };
    host.onTSP = [](TSPOptionsDlgModel& m) {
        EXPECT_EQ(m.routeLimitText, "1881");
        return DialogEnd::Cancel;
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(doc.GetTitle(), "Queens Problem");
}

} // namespace

// Every number box of the template dialogs refuses an empty, malformed, negative or huge text
// with one box, its focus on that box, keeping the text.
TEST(TemplateDialogsSweep, EveryNumberBoxRefusesBadTextAndKeepsIt) {
    using Outcome = std::tuple<bool, std::string, bool>;
    // Each Box pairs a name with a callable that types into one box of a fresh model and reports
    // whether OK accepted, the box text afterwards, and whether the focus is on that box.
    struct Box {
        std::string name;
        std::function<Outcome(const std::string&, WizardMessages&)> ok;
    };
    // The member pointer picks which text box receives the typed text; the field is the focus that
    // a refusal of it should produce.
    const auto journey = [](std::string TSPOptionsDlgModel::* text, TSPOptionsDlgModel::Field field) {
        return [text, field](const std::string& typed, WizardMessages& m) {
            TSPOptionsDlgModel model(1881, true, 1, 10);
            model.*text = typed;
            const bool accepted = model.OnOK(m);
            return Outcome(accepted, model.*text, model.Focus() == field);
        };
    };
    const auto rows = [](std::string GridTotalDlgModel::* text, GridTotalDlgModel::Field field) {
        return [text, field](const std::string& typed, WizardMessages& m) {
            GridTotalDlgModel model(1, 5);
            // Both row boxes are first set to valid values, so only the box under test can cause
            // the refusal.
            model.fromText = "1", model.toText = "5";
            model.*text = typed;
            const bool accepted = model.OnOK(m);
            return Outcome(accepted, model.*text, model.Focus() == field);
        };
    };
    const std::vector<Box> boxes{
        {"route limit", journey(&TSPOptionsDlgModel::routeLimitText, TSPOptionsDlgModel::Field::RouteLimit)},
        {"start city", journey(&TSPOptionsDlgModel::startCityText, TSPOptionsDlgModel::Field::StartCity)},
        {"from row", rows(&GridTotalDlgModel::fromText, GridTotalDlgModel::Field::FromRow)},
        {"to row", rows(&GridTotalDlgModel::toText, GridTotalDlgModel::Field::ToRow)},
    };
    for (const Box& box : boxes)
        for (const std::string typed : {"", "12x", "abc", "-5", "99999999999", "1.5"}) {
            WizardMessages messages;
            const auto [accepted, after, focused] = box.ok(typed, messages);
            // The count of shown messages goes to the helper, which checks that exactly one
            // refusal was shown.
            ExpectRefusedAndKept(box.name, typed, accepted, messages.shown.size(), after, focused);
        }
}
