// The dialogs' views, offscreen: each is opened by the editing actions or the solver commands,
// filled with QTest and accepted, and the document is checked afterwards.

#include "DialogTestSupport.hpp"
#include "ViewScript.hpp"

#include "../TempFolder.hpp"

#include "workbench/CTavDoc.hpp"
#include "workbench/HeadlessSolveDriver.hpp"
#include "workbench/dialogs/actions/EditingActions.hpp"
#include "workbench/dialogs/actions/SolverDialogActions.hpp"
#include "workbench/dialogs/widgets/CExpDlg.hpp"
#include "workbench/dialogs/widgets/CStatsDlg.hpp"
#include "workbench/dialogs/widgets/TextBytes.hpp"
#include "workbench/model/ProblemText.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace TavDialogs;

namespace {

class ViewsTest : public ::testing::Test {
protected:
    // Each test starts from a new document holding one integer domain, Digit, spanning 0 to 9.
    // Later tests pick it from the variable dialog's domain list and expect its bounds in the
    // value browser.
    ViewsTest() {
        doc.OnNewDocument();
        doc.GetDomains().AddIntDomain("Digit", "", "", "", 0, 9, {}, 0, 0);
    }

    TavWorkbench::TavModel& Model() { return doc.GetModel(); }
    std::string Line(const TavWorkbench::CVariable& variable) { return variable.GetModelText(); }

    TempFolder folder;
    RecordingDialogMessages messages;
    // Members are built in declaration order, so folder and messages exist before doc takes the
    // message sink and folder path. Likewise doc and host exist before actions and script take
    // references to them. Reordering these fields would pass references to unconstructed objects.
    TavWorkbench::CTavDoc doc{&messages, folder.Path()};
    QtDialogHost host{messages};
    ViewScript script{host};
    EditingActions actions{doc.GetModel(), doc.GetKeyWords(), doc.GetAvailableConstraints(), host, messages};
};

TEST_F(ViewsTest, IntegerDomainAddedEditedAndDeleted) {
    // Each handler is queued before the action that opens its dialog. AddDomain first shows the
    // type chooser, where index 0 leads on to the integer dialog below.
    script.Then("CTypeSelDlg", [](QDialog& view) {
        Find<QComboBox>(view, "dataType")->setCurrentIndex(0);
        Click(view, "ok");
    });
    script.Then("CNumDlg", [](QDialog& view) {
        Type(view, "id", "Small");
        Type(view, "min", "1");
        Type(view, "max", "4");
        Click(view, "ok");
    });
    // ActionOutcome reports whether the model changed and, on an add, the index of the new entry.
    const ActionOutcome added = actions.AddDomain();
    ASSERT_TRUE(added.changed);
    EXPECT_EQ(TavWorkbench::DomainLine(*Model().domains[added.index]), "IntDom Small=[1,4];");

    script.Then("CNumDlg", [](QDialog& view) {
        // The edit dialog opens filled from the stored domain, so max still shows the 4 entered
        // above.
        EXPECT_EQ(Find<QLineEdit>(view, "max")->text(), "4");
        // Enter in the new-value box adds the value and empties Min and Max.
        Type(view, "newValue", "7");
        QTest::keyClick(Find<QLineEdit>(view, "newValue"), Qt::Key_Return);
        Type(view, "newValue", "2");
        QTest::keyClick(Find<QLineEdit>(view, "newValue"), Qt::Key_Return);
        // The two Enter presses add 7 and then 2. The expected model text "{2,7};" shows the
        // values stored in ascending order, replacing the 1 to 4 range once Min and Max are
        // emptied.
        EXPECT_EQ(Find<QListWidget>(view, "values")->count(), 2);
        EXPECT_EQ(Find<QLineEdit>(view, "min")->text(), "");
        Click(view, "ok");
    });
    ASSERT_TRUE(actions.EditDomain(added.index).changed);
    EXPECT_EQ(Model().domains[added.index]->GetModelText(), "{2,7};");

    // A refused OK keeps the dialog open with the focus on the offending box.
    script.Then(
        "CNumDlg",
        [this](QDialog& view) {
            // Digit already exists from the fixture, so "digit" is expected to clash with it
            // despite the different case.
            Type(view, "id", "digit");
            Click(view, "ok");
            EXPECT_EQ(messages.Only().text, "The id is already in use for a Domain, Please Change");
            EXPECT_TRUE(view.isVisible());
            Click(view, "cancel");
        },
        true);
    // Cancelling the refused edit leaves the domain as it was, so the action reports no change.
    EXPECT_FALSE(actions.EditDomain(added.index).changed);

    // Earlier boxes are dropped so that only the delete confirmation is recorded. The queued true
    // answers that confirmation with yes.
    messages.boxes.clear();
    messages.answers = {true};
    EXPECT_TRUE(actions.DeleteDomain(added.index).changed);
    EXPECT_EQ(messages.Only().text, "Delete Domain: Small");
}

// An identifier box leaves out what an ID cannot hold and says so as it happens, so "my dom"
// does not become "mydom" unnoticed.
// A typed character outside the identifier rule stays in the box with a tip naming it; OK takes
// it out with the notice, and the cleaned name is confirmed by a second OK.
TEST_F(ViewsTest, ACharacterOutsideTheIdRuleIsNamedThenTakenOutByOK) {
    script.Then("CTypeSelDlg", [](QDialog& view) {
        Find<QComboBox>(view, "dataType")->setCurrentIndex(0);
        Click(view, "ok");
    });
    script.Then("CNumDlg", [this](QDialog& view) {
        auto* id = Find<QLineEdit>(view, "id");
        // Typing key by key lets the box react to each character, which is what raises the tip
        // while the space is still in the text.
        QTest::keyClicks(id, "my dom");
        EXPECT_EQ(id->text(), "my dom");
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), "A space cannot be part of an ID (OK takes it out): an ID holds letters, "
                                    "digits and _ only");
        Type(view, "min", "1");
        Type(view, "max", "4");
        Click(view, "ok");
        // The first OK is refused: the dialog stays open, the space is removed and the user is
        // told why.
        EXPECT_TRUE(view.isVisible());
        EXPECT_EQ(messages.Only().text, "Illegal characters removed from ID");
        EXPECT_EQ(id->text(), "mydom");
        Click(view, "ok");
    });
    const ActionOutcome added = actions.AddDomain();
    ASSERT_TRUE(added.changed);
    EXPECT_EQ(Model().domains[added.index]->GetID(), "mydom");
}

TEST_F(ViewsTest, ABoundTakenFromAConstant) {
    // N = 5 is the constant the picker offers, and it is used as the upper bound.
    Model().constants.Add(std::make_unique<TavWorkbench::CConstant>("N", 5));
    script.Then("CTypeSelDlg", [](QDialog& view) {
        Find<QComboBox>(view, "dataType")->setCurrentIndex(0);
        Click(view, "ok");
    });
    script.Then("CNumDlg", [](QDialog& view) {
        Type(view, "id", "UpTo");
        Type(view, "min", "1");
        // The offset box stays disabled until a constant has been chosen for the bound.
        EXPECT_FALSE(Find<QLineEdit>(view, "maxOffset")->isEnabled());
        // pickMax opens the constant picker, which the CSelConstDlg handler below answers while
        // this dialog is still open.
        Click(view, "pickMax");
        EXPECT_EQ(Find<QLineEdit>(view, "maxConst")->text(), "N");
        EXPECT_TRUE(Find<QLineEdit>(view, "maxOffset")->isEnabled());
        Type(view, "maxOffset", "-1");
        Click(view, "ok");
    });
    // This handler is queued after the CNumDlg one but runs inside it, because the picker opens
    // from within the domain dialog.
    script.Then("CSelConstDlg", [](QDialog& view) { DoubleClickRow(view, "constants", "N"); });
    const ActionOutcome added = actions.AddDomain();
    ASSERT_TRUE(added.changed);
    // Picking N with offset -1 stores the upper bound as the expression N-1 rather than the number
    // 4.
    EXPECT_EQ(TavWorkbench::DomainLine(*Model().domains[added.index]), "IntDom UpTo=[1,N-1];");
}

TEST_F(ViewsTest, SetAndEnumeratedDomains) {
    script.Then("CTypeSelDlg", [](QDialog& view) {
        // Index 1 of the type chooser leads to the set dialog.
        Find<QComboBox>(view, "dataType")->setCurrentIndex(1);
        Click(view, "ok");
    });
    script.Then("CSetDlg", [this](QDialog& view) {
        // An added value shows in the list's view, not only in its model.
        QTest::keyClicks(Find<QLineEdit>(view, "newValue"), "5");
        Click(view, "add");
        auto* values = Find<QListWidget>(view, "values");
        // Pending events are processed so the list lays out its new item before its on-screen
        // position is tested.
        QCoreApplication::processEvents();
        // The item is found through the view's geometry, at the centre of its visual rectangle.
        // This proves the value is drawn, not just held in the model.
        EXPECT_EQ(values->indexAt(values->visualItemRect(values->item(0)).center()).data().toString(), "5");
        // Adding a single value raises no message; only the range step later asks a question.
        EXPECT_TRUE(messages.Texts().empty());
        Type(view, "id", "Odd");
        // The queued true answers the question the range button raises, which is the only message
        // recorded by the end of the test.
        messages.answers = {true};
        Click(view, "range");
        Click(view, "ok");
    });
    script.Then("CRangeDlg", [this](QDialog& view) {
        // A letter typed into a digit-only box stays there, and OK names the box.
        const struct {
            const char* box;
            const char* typed;
            const char* refusal;
        } lettered[] = {
            {"from", "1x", "From: Please enter an integer."},
            {"to", "9o", "To: Please enter an integer."},
            {"step", "2s", "Step: Please enter an integer."},
        };
        // Every pass resets all three boxes to valid values and then spoils one, so each refusal
        // can come only from that box.
        for (const auto& c : lettered) {
            Type(view, "from", "1");
            Type(view, "to", "9");
            Type(view, "step", "2");
            Type(view, c.box, c.typed);
            messages.boxes.clear();
            Click(view, "ok");
            // The box name is streamed into the failure message so a failing pass shows which box
            // it was.
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.refusal}) << c.box;
            EXPECT_EQ(Find<QLineEdit>(view, c.box)->text(), c.typed) << "nothing typed is lost";
            EXPECT_EQ(view.focusWidget(), Find<QLineEdit>(view, c.box));
        }
        messages.boxes.clear();
        Type(view, "from", "1");
        Type(view, "to", "9");
        Type(view, "step", "2");
        Click(view, "ok");
    });
    // From 1 to 9 with step 2 the range produces 1, 3, 5, 7, 9. Together with the 5 added earlier,
    // the set holds five values.
    const ActionOutcome added = actions.AddDomain();
    ASSERT_TRUE(added.changed);
    EXPECT_EQ(TavWorkbench::DomainLine(*Model().domains[added.index]), "SetDom Odd={1,3,5,7,9} ;");
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Place 5 values in Set"});

    Model().domains.AddEnumDomain("Colour", {"red", "green"});
    // The enum domain just added sits last in the list, so its index is the size minus one.
    const int colour = Model().domains.GetSize() - 1;
    script.Then("CEnumDlg", [](QDialog& view) {
        auto* add = Find<QPushButton>(view, "add");
        // Add stays disabled while the new-value box is empty.
        EXPECT_FALSE(add->isEnabled());
        QTest::keyClicks(Find<QLineEdit>(view, "newValue"), "blue");
        EXPECT_TRUE(add->isEnabled());
        Click(view, "add");
        // The user drags "blue" to the top.
        auto* values = Find<QListWidget>(view, "values");
        // Moving row 2 to row 0 turns red, green, blue into blue, red, green, the order the saved
        // line must show.
        values->model()->moveRow(QModelIndex(), 2, QModelIndex(), 0);
        EXPECT_EQ(values->item(0)->text(), "blue");
        Click(view, "ok");
    });
    ASSERT_TRUE(actions.EditDomain(colour).changed);
    EXPECT_EQ(TavWorkbench::DomainLine(*Model().domains[colour]),
              "EnumDom Colour={\"blue\",\"red\",\"green\"} ;");
}

TEST_F(ViewsTest, ArrayVariableClonedEditedAndDeleted) {
    script.Then("CNewVarDlg", [](QDialog& view) {
        QTest::keyClicks(Find<QLineEdit>(view, "id"), "grid");
        // The row text carries a trailing space, so the match uses it as the list shows it.
        DoubleClickRow(view, "domains", "Digit ");
        EXPECT_EQ(Find<QLineEdit>(view, "dataType")->text(), "Integer");
        // Dimensions stay disabled until the array box is ticked.
        EXPECT_FALSE(Find<QLineEdit>(view, "dimensions")->isEnabled());
        Tick(view, "array");
        QTest::keyClicks(Find<QLineEdit>(view, "dimensions"), "3,4");
        Click(view, "ok");
    });
    ASSERT_TRUE(actions.AddVariable().changed);
    ASSERT_EQ(Model().variables.GetSize(), 1);
    // Dimensions typed as "3,4" become one bracket per size in the model line.
    EXPECT_EQ(Line(*Model().variables[0]), "IntVar grid[3][4]::Digit;");

    script.Then("CCopyVarDlg", [](QDialog& view) {
        EXPECT_EQ(Find<QLineEdit>(view, "source")->text(), "grid");
        QTest::keyClicks(Find<QLineEdit>(view, "newID"), "grid2");
        Click(view, "ok");
    });
    // The clone takes the source's domain and dimensions under the new ID, appended at index 1.
    ASSERT_TRUE(actions.CloneVariable(0).changed);
    EXPECT_EQ(Line(*Model().variables[1]), "IntVar grid2[3][4]::Digit;");

    script.Then("CNewVarDlg", [](QDialog& view) {
        // Editing opens with the stored dimensions written back in comma form.
        EXPECT_EQ(Find<QLineEdit>(view, "dimensions")->text(), "3,4");
        Type(view, "dimensions", "2,2");
        Click(view, "ok");
    });
    ASSERT_TRUE(actions.EditVariable(1).changed);
    EXPECT_EQ(Line(*Model().variables[1]), "IntVar grid2[2][2]::Digit;");

    // The queued true confirms the delete question.
    messages.answers = {true};
    ASSERT_TRUE(actions.DeleteVariable(1).changed);
    EXPECT_EQ(Model().variables.GetSize(), 1);
}

// One click on a domain makes it the variable's, as a double-click does.
TEST_F(ViewsTest, AClickedDomainIsTheVariables) {
    script.Then("CNewVarDlg", [](QDialog& view) {
        QTest::keyClicks(Find<QLineEdit>(view, "id"), "x");
        ClickRow(view, "domains", "Digit ");
        EXPECT_EQ(Find<QLineEdit>(view, "domainID")->text(), "Digit");
        EXPECT_EQ(Find<QLineEdit>(view, "dataType")->text(), "Integer");
        Click(view, "ok");
    });
    ASSERT_TRUE(actions.AddVariable().changed);
    // The streamed text is evaluated only when the check fails, so front() is reached only when
    // boxes is not empty.
    EXPECT_TRUE(messages.boxes.empty()) << messages.boxes.front().text;
    ASSERT_EQ(Model().variables.GetSize(), 1);
    EXPECT_EQ(Line(*Model().variables[0]), "IntVar x::Digit;");
}

TEST_F(ViewsTest, ConstantsOfEachKind) {
    script.Then("CConstDlg", [](QDialog& view) {
        Type(view, "id", "Primes");
        Type(view, "set", "2,3,5");
        Click(view, "ok");
    });
    ASSERT_TRUE(actions.AddSetListConstant().changed);
    // A comma list typed into the set box is saved in braces.
    EXPECT_EQ(Model().constants[0]->GetModelText(), "Primes := {2,3,5};");

    script.Then("CIntConst", [](QDialog& view) {
        Type(view, "id", "N");
        Type(view, "value", "4");
        Click(view, "ok");
    });
    // N becomes constant 1, between Primes at 0 and Paint, added next at 2.
    ASSERT_TRUE(actions.AddIntegerConstant().changed);

    script.Then("CConstDlg", [this](QDialog& view) {
        // For a set constant, the list box used by other kinds stays disabled.
        EXPECT_FALSE(Find<QPlainTextEdit>(view, "list")->isEnabled());
        Type(view, "set", "2,3,");
        Click(view, "ok");
        EXPECT_EQ(messages.Only().text, "Set: Don't finish with a comma");
        // After the refusal the cursor is placed at position 3, just before the trailing comma of
        // "2,3,".
        EXPECT_EQ(Find<QLineEdit>(view, "set")->cursorPosition(), 3);
        messages.boxes.clear();
        Type(view, "set", "2,3");
        Click(view, "ok");
    });
    ASSERT_TRUE(actions.EditConstant(0).changed);
    EXPECT_EQ(Model().constants[0]->GetModelText(), "Primes := {2,3};");

    Model().constants.Add(
        std::make_unique<TavWorkbench::CConstant>("Paint", "red", TavWorkbench::CConstant::Type::StringList));
    script.Then("CStringConstDlg", [](QDialog& view) {
        // The comma here stays inside one value, as the saved text shows "dark, deep" as a single
        // quoted string.
        QTest::keyClicks(Find<QLineEdit>(view, "newValue"), "dark, deep");
        Click(view, "add");
        Click(view, "ok");
    });
    ASSERT_TRUE(actions.EditConstant(2).changed);
    EXPECT_EQ(Model().constants[2]->GetModelText(), "Paint := [\"red\",\"dark, deep\"];");

    messages.boxes.clear();
    messages.answers = {true};
    ASSERT_TRUE(actions.DeleteConstant(1).changed);
    // Index 1 is N, so the confirmation names it.
    EXPECT_EQ(messages.Only().text, "Delete Constant : N");
}

// Replaces each `placeholder` in the constraint box by typing `text` over it.
void TypeOver(QPlainTextEdit* edit, const QString& placeholder, const QString& text) {
    // The search restarts from the top each time, because typing over the selected match removes
    // it. The loop ends once no placeholder is left, so the replacement text must not contain the
    // placeholder.
    for (QTextCursor found = edit->document()->find(placeholder); !found.isNull();
         found = edit->document()->find(placeholder)) {
        edit->setTextCursor(found);
        QTest::keyClicks(edit, text);
    }
}

TEST_F(ViewsTest, ConstraintFromTheForallTemplateThenEditedAndDeleted) {
    Model().constants.Add(std::make_unique<TavWorkbench::CConstant>("N", 4));
    Model().variables.AddVariable("q", TavWorkbench::CVariable::Type::IntVar, "Digit", 1, "N", {});
    script.Then("CExpDlg", [this](QDialog& view) {
        // The script hands over the dialog by its base type; the cast reaches the builder's own
        // accessors.
        auto& builder = static_cast<CExpDlg&>(view);
        EXPECT_EQ(view.windowTitle(), "Constraint Builder");
        QTest::keyClicks(Find<QLineEdit>(view, "id"), "ordered");
        Click(view, "forall");
        ASSERT_NE(builder.ForallDialog(), nullptr);
        auto* templates = Find<QListWidget>(*builder.ForallDialog(), "templates");
        auto* apply = Find<QPushButton>(*builder.ForallDialog(), "apply");
        // Apply is disabled until a template row is selected.
        EXPECT_FALSE(apply->isEnabled());
        templates->setCurrentRow(1);
        QTest::mouseClick(apply, Qt::LeftButton);
        auto* text = Find<QPlainTextEdit>(view, "text");
        EXPECT_TRUE(text->toPlainText().endsWith(QStringLiteral("i < j ) ")));
        // Accepting the template as it stands is refused.
        Click(view, "ok");
        EXPECT_EQ(messages.Only().text, "Please remove any \xAB characters\nand any instructions");
        // The refusal selects the first marker character so the user sees what is left to replace.
        EXPECT_EQ(text->textCursor().selectedText(), QString(QChar(0xAB)));
        messages.boxes.clear();
        // The template holds the placeholder twice, once for each index range. Both become N-1, as
        // the expected text shows.
        TypeOver(text, QStringLiteral("\u00ABmax\u00BB"), QStringLiteral("N-1"));
        // TypeOver leaves the cursor after the last replacement, so the body is typed at the end
        // of the text instead.
        text->moveCursor(QTextCursor::End);
        TypeLines(text, "\n{\nq[i] <> q[j];\n}");
        Click(view, "ok");
    });
    ASSERT_TRUE(actions.AddConstraint().changed);
    EXPECT_EQ(Model().constraints[0]->GetText(),
              "Forall ( i in [0 .. N-1], j in [0 .. N-1], i < j ) \r\n{\r\nq[i] <> q[j];\r\n}");
    // The constraint's text refers to variable q, so q is reported as in use by the constraints.
    EXPECT_TRUE(Model().constraints.IsIDInUse("q"));

    script.Then("CExpDlg", [](QDialog& view) {
        Type(view, "id", "distinct");
        Click(view, "ok");
    });
    ASSERT_TRUE(actions.EditConstraint(0).changed);
    EXPECT_EQ(Model().constraints[0]->GetID(), "distinct");

    // The queued true confirms the delete, leaving the list empty.
    messages.answers = {true};
    ASSERT_TRUE(actions.DeleteConstraint(0).changed);
    EXPECT_TRUE(Model().constraints.IsEmpty());
}

// The target's builder is titled for what it edits, not as the constraint builder.
TEST_F(ViewsTest, TheOptimisationTargetsBuilderIsTitledForIt) {
    Model().variables.AddVariable("x", TavWorkbench::CVariable::Type::IntVar, "Digit", 0, "", {});
    script.Then("CExpDlg", [](QDialog& view) {
        EXPECT_EQ(view.windowTitle(), "Optimisation Target");
        TypeLines(Find<QPlainTextEdit>(view, "text"), "maximise(x);");
        Click(view, "ok");
    });
    ASSERT_TRUE(actions.AddOptimisation().changed);
    EXPECT_EQ(Model().optimisation, std::vector<std::string>{"maximise(x);"});
}

TEST_F(ViewsTest, TheBuilderChecksTheCandidateAndBrowsesValues) {
    Model().variables.AddVariable("x", TavWorkbench::CVariable::Type::IntVar, "Digit", 0, "", {});
    Model().variables.AddVariable("b", TavWorkbench::CVariable::Type::BoolVar, "TrueFalse", 0, "", {});
    script.Then(
        "CExpDlg",
        [this](QDialog& view) {
            auto* text = Find<QPlainTextEdit>(view, "text");
            QTest::keyClicks(Find<QLineEdit>(view, "id"), "c1");
            // The second line lacks a right operand, so the check points at it.
            TypeLines(text, "x > 1 And\nx <> ;\nx < 8;");
            Click(view, "check");
            EXPECT_EQ(messages.Only().text, "Syntax error (line 2, column 6): unexpected ';'");
            // The check selects the whole offending line in the text box.
            EXPECT_EQ(text->textCursor().selectedText(), "x <> ;");
            messages.boxes.clear();
            Click(view, "undo");
            // viewVariable opens the value browser, answered by the CSeeAllDlg handler queued
            // after this one.
            Click(view, "viewVariable");
            text->clear();
            QTest::keyClicks(text, "x ");
            // The less-equal button inserts "<= " at the cursor, between the typed "x " and "3;".
            Click(view, "lessEqual");
            QTest::keyClicks(text, "3;");
            EXPECT_EQ(text->toPlainText(), "x <= 3;");
            Click(view, "check");
            EXPECT_EQ(messages.Only().text, "Constraint OK");

            // A template's help note stands beside the list while it is selected.
            auto& builder = static_cast<CExpDlg&>(view);
            auto* tree = Find<QTreeWidget>(view, "tree");
            // Choosing a category in the tree fills the list with its templates.
            tree->setCurrentItem(
                tree->findItems("All Constraints", Qt::MatchExactly | Qt::MatchRecursive).front());
            auto* list = Find<QListWidget>(view, "list");
            list->setCurrentItem(list->findItems("AllDifferent(Array Variable)", Qt::MatchExactly).front());
            ASSERT_NE(builder.HelpNote(), nullptr);
            EXPECT_TRUE(builder.HelpNote()->HelpText().startsWith("Ensures that all values"));
            EXPECT_TRUE(Find<QPushButton>(view, "templateHelp")->isEnabled());
            // Moving to another category clears the selection, and the help note goes with it.
            tree->setCurrentItem(tree->findItems("Logical", Qt::MatchExactly | Qt::MatchRecursive).front());
            EXPECT_EQ(builder.HelpNote(), nullptr);
            DoubleClickRow(view, "list", "Xor");
            EXPECT_TRUE(text->toPlainText().endsWith("Xor "));
            Click(view, "cancel");
        },
        true);
    script.Then(
        "CSeeAllDlg",
        [](QDialog& view) {
            auto* variables = Find<QComboBox>(view, "variables");
            // The browser lists x first and b second. For the boolean b, the lower bound reads
            // FALSE.
            variables->setCurrentIndex(1);
            EXPECT_EQ(Find<QLineEdit>(view, "lower")->text(), "FALSE");
            variables->setCurrentIndex(0);
            EXPECT_EQ(Find<QLineEdit>(view, "lower")->text(), "0");
            EXPECT_EQ(Find<QLineEdit>(view, "upper")->text(), "9");
            Click(view, "cancel");
        },
        true);
    // The builder was cancelled, so nothing is added.
    EXPECT_FALSE(actions.AddConstraint().changed);
    EXPECT_TRUE(Model().constraints.IsEmpty());
}

TEST_F(ViewsTest, SolverDialogs) {
    // SetParameters opens the dialog that matches the document's current solver setting.
    SolverDialogActions solver(doc, host);
    doc.SetSolverSetting(TavWorkbench::SolverSetting::GeneticAlgorithm);
    script.Then("GADialog", [this](QDialog& view) {
        Type(view, "field1", "2");
        Click(view, "ok");
        // 2 is below the accepted range of 3 to 500, so OK is refused and focus returns to the
        // offending box.
        EXPECT_EQ(messages.Only().text, "Population Size: Please enter an integer between 3 and 500.");
        EXPECT_EQ(view.focusWidget(), Find<QLineEdit>(view, "field1"));
        Type(view, "field1", "50");
        Click(view, "ok");
    });
    ASSERT_TRUE(solver.SetParameters());
    // After the genetic algorithm dialog, the test reads parameter 1 of block 2 and expects the 50
    // entered.
    EXPECT_EQ(doc.GetParameterBlock(2).GetParameter(1), 50);

    doc.SetSolverSetting(TavWorkbench::SolverSetting::CompleteSearch);
    script.Then("FCDialog", [](QDialog& view) {
        // Constraint directed backtracking (the default) runs with natural ordering: the ordering
        // is greyed with a note until standard backtracking is chosen.
        auto* ordering = Find<QAbstractButton>(view, "ordering2");
        auto* note = Find<QLabel>(view, "orderingNote");
        EXPECT_TRUE(Find<QAbstractButton>(view, "backtracking1")->isChecked());
        EXPECT_FALSE(ordering->isEnabled());
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(note->text(), "Constraint Directed backtracking runs with Natural Ordering");
        Tick(view, "backtracking0");
        EXPECT_TRUE(ordering->isEnabled());
        EXPECT_FALSE(note->isVisible());
        Tick(view, "ordering2");
        Type(view, "threshold", "0");
        Click(view, "ok");
    });
    ASSERT_TRUE(solver.SetParameters());
    // Choosing ordering2 is stored as the value 2 in parameter 1 of block 0.
    EXPECT_EQ(doc.GetParameterBlock(0).GetParameter(1), 2);

    doc.SetSolverSetting(TavWorkbench::SolverSetting::GuidedLocalSearch);
    script.Then("GLSDialog", [](QDialog& view) {
        Type(view, "seed", "7");
        Tick(view, "learning");
        Click(view, "ok");
    });
    ASSERT_TRUE(solver.SetParameters());
    EXPECT_EQ(doc.GetParameterBlock(1).GetParameter(5), 7);
    // The test expects parameter 3 of block 1 to read 0 after learning is ticked.
    EXPECT_EQ(doc.GetParameterBlock(1).GetParameter(3), 0);

    doc.SetSolverSetting(TavWorkbench::SolverSetting::TabuSearch);
    script.Then("TabuDlg", [](QDialog& view) {
        Type(view, "maximum", "9");
        Click(view, "ok");
    });
    ASSERT_TRUE(solver.SetParameters());
    EXPECT_EQ(doc.GetParameterBlock(3).GetParameter(2), 9);

    doc.SetSolverSetting(TavWorkbench::SolverSetting::Expert);
    script.Then("ExpertDlg", [](QDialog& view) {
        // The expert dialog's ordering list is expected to hold four entries.
        EXPECT_EQ(Find<QListWidget>(view, "ordering")->count(), 4);
        Click(view, "clearStats");
        Type(view, "timeLimit", "30");
        Click(view, "ok");
    });
    ASSERT_TRUE(solver.SetParameters());
    // The time limit typed in the expert dialog becomes the document's engine interval.
    EXPECT_EQ(doc.GetEngineInterval(), 30);

    QWidget frame;
    // The dialog is parented to frame, so Qt deletes it when frame goes out of scope at the end of
    // the test.
    auto* stats = new CStatsDlg(&frame);
    bool closed = false;
    // The closed signal, emitted when OK is clicked, flips the flag the last check reads.
    QObject::connect(stats, &CStatsDlg::closed, [&closed] { closed = true; });
    stats->SetStatsText("Algorithm: GFC\r\nTime taken (CPU seconds): 0");
    // Stats text given with \r\n line breaks is shown with plain \n breaks.
    EXPECT_EQ(stats->Text(), "Algorithm: GFC\nTime taken (CPU seconds): 0");
    stats->show();
    Click(*stats, "ok");
    EXPECT_TRUE(closed);
}

TEST_F(ViewsTest, SendMoreMoneyFromAnEmptyDocument) {
    // Resetting the document removes the fixture's Digit domain. Otherwise the AddDomain below
    // would be refused as a duplicate ID.
    doc.OnNewDocument();
    script.Then("CTypeSelDlg", [](QDialog& view) {
        Find<QComboBox>(view, "dataType")->setCurrentIndex(0);
        Click(view, "ok");
    });
    script.Then("CNumDlg", [](QDialog& view) {
        Type(view, "id", "Digit");
        Type(view, "min", "0");
        Type(view, "max", "9");
        Click(view, "ok");
    });
    ASSERT_TRUE(actions.AddDomain().changed);
    script.Then("CNewVarDlg", [](QDialog& view) {
        // One ID box holding comma-separated names is expected to create all eight variables over
        // Digit.
        QTest::keyClicks(Find<QLineEdit>(view, "id"), "S,E,N,D,M,O,R,Y");
        DoubleClickRow(view, "domains", "Digit ");
        Click(view, "ok");
    });
    ASSERT_TRUE(actions.AddVariable().changed);
    const std::vector<std::pair<QString, QString>> constraints{
        {"distinct", "AllDifferent([S,E,N,D,M,O,R,Y]);"},
        {"leadS", "S <> 0;"},
        {"leadM", "M <> 0;"},
        {"words", "ScalProd([S,E,N,D,M,O,R,E,M,O,N,E,Y],\n"
                  "[1000,100,10,1,1000,100,10,1,-10000,-1000,-100,-10,-1]) = 0;"},
    };
    for (const auto& [id, text] : constraints) {
        // The loop's structured bindings are copied into init-captures, so the handler holds its
        // own strings when the dialog opens inside AddConstraint.
        script.Then("CExpDlg", [id = id, text = text](QDialog& view) {
            QTest::keyClicks(Find<QLineEdit>(view, "id"), id);
            TypeLines(Find<QPlainTextEdit>(view, "text"), text);
            Click(view, "ok");
        });
        ASSERT_TRUE(actions.AddConstraint().changed);
    }
    TavWorkbench::HeadlessSolveDriver driver(doc);
    const auto outcome = driver.Run(1);
    // If solving does not start, the document's last parse error is shown in the failure message.
    ASSERT_TRUE(outcome.started) << doc.GetLastParseError();
    ASSERT_EQ(outcome.found, 1);
    std::string send, money;
    for (const char* letter : {"S", "E", "N", "D"})
        send += doc.GetSolutions().GetValue(letter, 0);
    for (const char* letter : {"M", "O", "N", "E", "Y"})
        money += doc.GetSolutions().GetValue(letter, 0);
    // The unique solution is 9567 + 1085 = 10652, so SEND and MONEY read as these digit strings.
    EXPECT_EQ(send, "9567");
    EXPECT_EQ(money, "10652");
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is set only when none is given, so a caller can still choose another.
    // It must be set before QApplication is built, because the platform is chosen at construction.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication is built before InitGoogleTest, so Qt takes its own options out of argv before
    // the test framework parses the rest.
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
