// The optimisation dialog, the linear-programming wizard and the texts they write.
#include "WizardScript.hpp"

#include "workbench/dialogs/lp/LPText.hpp"

#include <gtest/gtest.h>

using namespace TavDialogs;

namespace {

// The display text writes each coefficient straight against its variable; the model text puts "*"
// between them and ends with ";". Both turn a negative coefficient after the first into " - " with
// its magnitude, and leave a space after the last term, so the operator follows two spaces.
TEST(LPText, ConstraintAndObjectiveTexts) {
    const CConDetails c{{"3", "-2", "1.5"}, "<=", "10"};
    EXPECT_EQ(ConstraintDisplayText(c), "3x[0] - 2x[1] + 1.5x[2]  <= 10");
    EXPECT_EQ(ConstraintModelText(c), "3*x[0] - 2*x[1] + 1.5*x[2]  <= 10;");
    // The second argument picks the sense: 0 gives Maximise and 1 gives Minimise.
    EXPECT_EQ(ObjectiveModelText({"4", "-1"}, 0), "Maximise(4*x[0] - 1*x[1] );");
    EXPECT_EQ(ObjectiveModelText({"2"}, 1), "Minimise(2*x[0] );");
    EXPECT_EQ(ObjectiveDisplayText({"2"}, 1), "Minimise(2x[0] )");
    // A first term typed "--3" comes out with a single minus, "-3x[0] ".
    EXPECT_EQ(DisplayTerms({"--3"}), "-3x[0] ");
}

// The exponent's sign is part of the number; only leading minus signs make a term negative.
TEST(LPText, NumbersKeepTheirExponentSign) {
    // The table gives the rules: a mantissa with no fraction gains ".0" before its exponent, and
    // "E" becomes "e" ("1E+3" gives "1.0e+3"). A bare leading or trailing point gains a 0,
    // surrounding spaces and a leading "+" are dropped, and text that is no number, such as "abc",
    // passes through unchanged.
    const struct {
        const char* typed;
        const char* language;
    } cases[] = {
        {"1e-05", "1.0e-05"}, {"2.5e1", "2.5e1"}, {" 7 ", "7"},       {".5", "0.5"},  {"5.", "5.0"},
        {"+3", "3"},          {"-4", "-4"},       {"1E+3", "1.0e+3"}, {"abc", "abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageNumber(c.typed), c.language) << c.typed;
    // In "-2e-3" the leading minus becomes the " - " joiner and "2e-3" becomes "2.0e-3", so the
    // exponent's minus stays inside the number.
    EXPECT_EQ(ModelTerms({"1e-05", "-2e-3"}), "1.0e-05*x[0] - 2.0e-3*x[1] ");
    EXPECT_EQ(DisplayTerms({"1e-05", "-2e-3"}), "1e-05x[0] - 2e-3x[1] ");
    EXPECT_EQ(ConstraintModelText({{"1"}, ">=", "1e-05"}), "1*x[0]  >= 1.0e-05;");
}

// Whole values print with no decimal point, and 0.00001 prints in fixed notation, not with an
// exponent.
TEST(LPText, QuantityText) {
    EXPECT_EQ(QuantityText(25.0), "25");
    EXPECT_EQ(QuantityText(2.5), "2.5");
    EXPECT_EQ(QuantityText(0.00001), "0.00001");
    EXPECT_EQ(QuantityText(0.0), "0");
}

TEST(OptimDialog, GridAndChecks) {
    WizardMessages messages;
    // Built for 3 variables with an empty preset, the grid starts as all "0"; row labels count
    // from 1, so row 3 is X[2].
    OptimDlgModel dialog(3, {});
    EXPECT_EQ(dialog.cells, (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_EQ(OptimDlgModel::RowLabel(3), "X[2]");
    dialog.cells = {"2.5e1", "abc", "1"};
    // "2.5e1" passes but "abc" in cell 1 fails: the message names X[1], and the editor goes to row
    // 2, one more than the cell's index.
    EXPECT_FALSE(dialog.OnOK(messages));
    EXPECT_EQ(messages.Last(), "Non-numeric Data in X[1]");
    EXPECT_EQ(dialog.EditorRow(), 2);
    dialog.cells[1] = "-1";
    EXPECT_FALSE(dialog.OnOK(messages));
    EXPECT_EQ(messages.Last(), "Please select an Optimize Option");
    EXPECT_EQ(dialog.Focus(), OptimDlgModel::Field::Maximize);
    dialog.option = OptimDlgModel::kMinimize;
    ASSERT_TRUE(dialog.OnOK(messages));
    EXPECT_EQ(dialog.GetCoefficients(), (std::vector<std::string>{"2.5e1", "-1", "1"}));
    // From row 2 of 3, two moves down stop at row 3, the last.
    dialog.MoveEditorDown();
    dialog.MoveEditorDown();
    EXPECT_EQ(dialog.EditorRow(), 3);
    OptimDlgModel preset(2, {"4", "5"}, 0);
    EXPECT_EQ(preset.cells, (std::vector<std::string>{"4", "5"}));
}

TEST(LPConsDialog, ChecksAndEditing) {
    WizardMessages messages;
    LPConsDlgModel dialog(2);
    dialog.cells = {"1", "inf"};
    // "inf" is refused like any other non-number.
    EXPECT_FALSE(dialog.OnOK(messages));
    EXPECT_EQ(messages.Last(), "Non-numeric Data in X[1]");
    dialog.cells[1] = " 2\t";
    EXPECT_FALSE(dialog.OnOK(messages));
    // " 2\t" is taken despite its whitespace, so the operator that was never chosen becomes the
    // next refusal.
    EXPECT_EQ(messages.Last(), "Operator: Please select from list");
    EXPECT_EQ(dialog.Focus(), LPConsDlgModel::Field::Operator);
    dialog.operatorIndex = 2;
    dialog.rhsText = "7";
    ASSERT_TRUE(dialog.OnOK(messages));
    // Operator index 2 gives "="; in the wizard test, index 1 gives "<=".
    EXPECT_EQ(dialog.GetResult().op, "=");
    // Built from a result, the dialog is in edit mode and restores the operator index and the
    // right-hand side.
    LPConsDlgModel edit(2, dialog.GetResult());
    EXPECT_TRUE(edit.IsEditing());
    EXPECT_EQ(edit.operatorIndex, 2);
    EXPECT_EQ(edit.rhsText, "7");
    edit.MoveEditorUp();
    EXPECT_EQ(edit.EditorRow(), 1);
}

// The right-hand side goes into the constraint as typed, so it must be a number: anything else
// would build a line the language refuses, or one that silently compares with a variable.
TEST(LPConsDialog, TheRightHandSideIsANumber) {
    // Surrounding spaces and an exponent are accepted. A value past the double range ("1e999"),
    // infinity, a trailing ";", an expression and a doubled minus are not.
    const struct {
        const char* rhs;
        bool accepted;
    } cases[] = {
        {"7", true},     {"-2.5", true},   {" 3 ", true},  {"1e-05", true}, {"7x", false},
        {"x[0]", false}, {"", false},      {" ", false},   {"inf", false},  {"1e999", false},
        {"3;", false},   {"1 + 2", false}, {"--1", false},
    };
    for (const auto& c : cases) {
        WizardMessages messages;
        LPConsDlgModel dialog(3);
        dialog.cells = {"1", "3", "1"};
        dialog.operatorIndex = 1;
        dialog.rhsText = c.rhs;
        EXPECT_EQ(dialog.OnOK(messages), c.accepted) << "\"" << c.rhs << "\"";
        if (c.accepted) {
            // The accepted text is stored as typed, so " 3 " keeps its spaces.
            EXPECT_EQ(dialog.GetResult().rhs, c.rhs);
            continue;
        }
        EXPECT_EQ(messages.Last(), "Non-numeric Data in Right-hand side") << c.rhs;
        EXPECT_EQ(dialog.Focus(), LPConsDlgModel::Field::Rhs) << c.rhs;
        EXPECT_EQ(dialog.rhsText, c.rhs);
    }
}

TEST(LPWizard, FinishNeedsAConstraintAndAnObjective) {
    WizardScript host;
    LPWizDLGModel wizard(2);
    host.onLPCons = [&](LPConsDlgModel& m) {
        m.cells = {"1", "1"};
        m.operatorIndex = 1;
        m.rhsText = "4";
        return OkWith(m, host.messages);
    };
    // New opens the constraint dialog through onLPCons; with a constraint but no objective, Finish
    // stays off.
    wizard.New(host);
    EXPECT_FALSE(wizard.FinishEnabled());
    host.onOptim = [&](OptimDlgModel& m) {
        m.cells = {"3", "2"};
        m.option = OptimDlgModel::kMaximize;
        return OkWith(m, host.messages);
    };
    wizard.SetOptimisation(host);
    EXPECT_TRUE(wizard.FinishEnabled());
    EXPECT_EQ(wizard.ObjectiveText(), "Maximise(3x[0] + 2x[1] )");
    EXPECT_EQ(wizard.ListTexts(), std::vector<std::string>{"1x[0] + 1x[1]  <= 4"});

    // Editing and cancelling leaves the constraint as it was.
    wizard.Select(0);
    EXPECT_TRUE(wizard.EditEnabled());
    host.onLPCons = [](LPConsDlgModel& m) {
        m.cells = {"9", "9"};
        return DialogEnd::Cancel;
    };
    wizard.Edit(host);
    EXPECT_EQ(wizard.ConstraintLines(), std::vector<std::string>{"1*x[0] + 1*x[1]  <= 4;"});
    host.onLPCons = [&](LPConsDlgModel& m) {
        // Edit opens the dialog on the stored coefficients. The operator and the right-hand side,
        // which the script leaves alone, carry into the new line.
        EXPECT_EQ(m.cells, (std::vector<std::string>{"1", "1"}));
        m.cells = {"2", "-1"};
        return OkWith(m, host.messages);
    };
    wizard.Edit(host);
    EXPECT_EQ(wizard.ConstraintLines(), std::vector<std::string>{"2*x[0] - 1*x[1]  <= 4;"});
    EXPECT_EQ(wizard.ObjectiveLine(), "Maximise(3*x[0] + 2*x[1] );");

    // Delete removes the selected constraint; with the list empty, Finish and Delete turn off
    // again.
    wizard.Delete();
    EXPECT_TRUE(wizard.Constraints().empty());
    EXPECT_FALSE(wizard.FinishEnabled());
    EXPECT_FALSE(wizard.DeleteEnabled());
}

TEST(LPStartDialog, Range) {
    WizardMessages messages;
    LPStartDlgModel dialog;
    EXPECT_EQ(dialog.variablesText, "1");
    // "99999999999" is beyond an int and still gets the same range message.
    for (const char* outside : {"101", "-2", "99999999999"}) {
        dialog.variablesText = outside;
        EXPECT_FALSE(dialog.OnOK(messages));
        EXPECT_EQ(messages.Last(), "Please enter an integer between 1 and 100.") << outside;
    }
    dialog.variablesText = "3";
    ASSERT_TRUE(dialog.OnOK(messages));
    EXPECT_EQ(dialog.GetVariables(), 3);
}

} // namespace

// A coefficient cell of either grid that is empty, malformed or unbounded is refused by its
// variable's name, the editor on it, and keeps its text.
TEST(CoefficientGridsSweep, EveryBadCellIsNamedAndKept) {
    // Each bad text goes into cell 1 of both grids. The objective's option is set and the
    // constraint's operator and right-hand side are valid, so the cell is the only fault and the
    // shared log holds exactly two identical messages.
    for (const std::string typed : {"", " ", "12x", "abc", "1e400", "inf", "nan", "1,5"}) {
        WizardMessages messages;
        OptimDlgModel objective(3, {});
        objective.option = OptimDlgModel::kMinimize;
        objective.cells = {"1", typed, "1"};
        EXPECT_FALSE(objective.OnOK(messages)) << "'" << typed << "'";
        LPConsDlgModel constraint(3);
        constraint.cells = {"1", typed, "1"};
        constraint.operatorIndex = 1;
        constraint.rhsText = "4";
        EXPECT_FALSE(constraint.OnOK(messages)) << "'" << typed << "'";
        EXPECT_EQ(messages.shown, (std::vector<std::string>(2, "Non-numeric Data in X[1]"))) << "'" << typed << "'";
        EXPECT_EQ(objective.EditorRow(), 2);
        EXPECT_EQ(constraint.EditorRow(), 2);
        EXPECT_EQ(objective.cells[1], typed);
        EXPECT_EQ(constraint.cells[1], typed);
    }
}
