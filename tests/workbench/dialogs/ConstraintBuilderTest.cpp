// The constraint builder and its Forall and if/else templates: the id and phrasing refusals,
// the whole-problem check with its error line counted within the candidate, the tree's entries
// and what each insertion puts at the caret.

#include "DialogTestSupport.hpp"

#include "workbench/dialogs/builder/ExpDlgModel.hpp"
#include "workbench/dialogs/builder/ForTempDlgModel.hpp"
#include "workbench/dialogs/builder/IFElseDlgModel.hpp"

#include <gtest/gtest.h>

using namespace TavDialogs;

namespace {

using BuilderField = ExpDlgModel::Field;

// One refusal case: the id and text entered, the only box expected, and the field that then takes
// the focus.
struct BuilderCase {
    const char* name;
    std::string id;
    std::string text;
    std::string shown;
    BuilderField focus;
};

TEST(ExpDlgModelTest, RefusalsOfANewConstraint) {
    // Ids are matched without regard to case ("digits", "FLAG"). Columns count from 1: in "q[0] <>
    // ;" the ';' is column 9, and in "q[0] <> 1 $ 2;" the '$' is column 11.
    const std::vector<BuilderCase> cases{
        {"no text", "c2", "", "No Constraint", BuilderField::Text},
        {"no id", "", "q[0] <> 1;", "An ID is required", BuilderField::ID},
        {"another constraint's id", "C1", "q[0] <> 1;", "C1 already used\n Please Change", BuilderField::ID},
        {"a domain's id", "digits", "q[0] <> 1;", "ID is used as a Domain ID - Please Change", BuilderField::ID},
        {"a variable's id", "FLAG", "q[0] <> 1;", "ID is used as a Variable ID - Please Change", BuilderField::ID},
        {"a keyword", "Count", "q[0] <> 1;", "ID is used as a Key Word - Please Change", BuilderField::ID},
        {"a constant's id", "s", "q[0] <> 1;", "ID is used as a Constant ID - Please Change", BuilderField::ID},
        {"a placeholder left", "c2", "AllDifferent( \xAB[Variable List]\xBB ) ;",
         "Please remove any \xAB characters\nand any instructions", BuilderField::Text},
        {"a closing mark left", "c2", "q[0] <> 1;\xBB",
         "Please remove any \xBB characters\nand any instructions", BuilderField::Text},
        {"For All spelt apart", "c2", "For All (i in [0..3]) { q[i] <> 9; }", "Replace For All with Forall",
         BuilderField::Text},
        {"an unknown variable", "c2", "zz <> 1;", "Variable or Index zz not found (line 1 )", BuilderField::Text},
        {"a syntax error: its column and what stands there", "c2", "q[0] <> ;",
         "Syntax error (line 1, column 9): unexpected ';'", BuilderField::Text},
        {"an unknown character", "c2", "q[0] <> 1 $ 2;", "Syntax error (line 1, column 11): unexpected '$'",
         BuilderField::Text},
    };
    // Each case builds a fresh fixture, so no constraint from an earlier case is present.
    for (const BuilderCase& c : cases) {
        ProblemFixture problem;
        RecordingDialogMessages messages;
        ExpDlgModel model(problem.refs, problem.templates);
        model.id = c.id;
        model.text = c.text;
        EXPECT_FALSE(model.OnOK(messages)) << c.name;
        EXPECT_EQ(messages.Only().text, c.shown) << c.name;
        // The focus goes to ID for id refusals and to the text for everything else.
        EXPECT_EQ(model.GetFocus(), c.focus) << c.name;
    }
}

TEST(ExpDlgModelTest, APlaceholderIsSelectedAndForAllIsRewritten) {
    ProblemFixture problem;
    RecordingDialogMessages messages;
    ExpDlgModel model(problem.refs, problem.templates);
    model.id = "c2";
    // The placeholder's opening mark sits at index 8, right after "q[0] <> ", and OnCheck selects
    // just that one character.
    model.text = "q[0] <> \xABInteger\xBB;";
    EXPECT_FALSE(model.OnCheck(messages));
    EXPECT_EQ(model.GetSelectionStart(), 8);
    EXPECT_EQ(model.GetSelectionEnd(), 9);

    // Lower-case "for all" is caught as well.
    model.text = "for all (i in [0..N-1]) { q[i] <> 9; }";
    EXPECT_FALSE(model.OnOK(messages));
    // OnOK rewrites the text in place but still refuses, so the user sees the change; the box
    // quotes the spelling as it was typed.
    EXPECT_EQ(model.text, "Forall (i in [0..N-1]) { q[i] <> 9; }");
    EXPECT_EQ(messages.boxes.back().text, "Replace for all with Forall");
    messages.boxes.clear();
    // Pressed again, the rewritten text is accepted.
    EXPECT_TRUE(model.OnOK(messages)) << messages.Only().text;
}

TEST(ExpDlgModelTest, AcceptedConstraintRecordsTheIdsItUses) {
    ProblemFixture problem;
    RecordingDialogMessages messages;
    ExpDlgModel model(problem.refs, problem.templates);
    model.id = "c2";
    // Lines are separated by carriage return and line feed, as the edit box holds them.
    model.text = "Forall (i in [0..N-2])\r\n{\r\nq[i] < q[i+1];\r\n}";
    EXPECT_TRUE(model.OnCheck(messages));
    EXPECT_EQ(messages.Only().text, "Constraint OK");
    // The success box is marked as information.
    EXPECT_TRUE(messages.Only().info);
    ASSERT_TRUE(model.OnOK(messages));
    // The used ids are lower case ("n" for N), and array ids carry no index brackets.
    const auto& used = model.GetUsedIDs();
    EXPECT_NE(std::find(used.begin(), used.end(), "q"), used.end());
    EXPECT_NE(std::find(used.begin(), used.end(), "n"), used.end());
    for (const std::string& id : used)
        EXPECT_EQ(id.find('['), std::string::npos) << id;

    // Store appends the new constraint after the fixture's one.
    model.Store(problem.model.constraints);
    ASSERT_EQ(problem.model.constraints.GetSize(), 2);
    // The query is given "Q" in upper case and still finds it, so it ignores case.
    EXPECT_TRUE(problem.model.constraints.IsIDInUse("Q"));
    // The stored text is exactly what the dialog holds.
    EXPECT_EQ(problem.model.constraints[1]->GetText(), model.text);
}

TEST(ExpDlgModelTest, ErrorLinesAreCountedWithinTheCandidate) {
    // Each row gives the expected box and the error line counted from the candidate's first line.
    // It also gives the text of that line as the dialog selects it, line break excluded.
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
        int line;
        std::string selected;
    };
    // In "{ q[i] <> ; " the ';' is column 11. When the text stops before its closing brace, the
    // error falls on the last line, 2.
    const std::vector<Case> cases{
        {"second of three lines", "Forall (i in [0..N-1])\r\n{ q[i] <> ; \r\n}",
         "Syntax error (line 2, column 11): unexpected ';'", 2, "{ q[i] <> ; "},
        {"third of three lines", "Forall (i in [0..N-1])\r\n{\r\nq[i] <> x; }",
         "Variable or Index x not found (line 3 )", 3, "q[i] <> x; }"},
        {"past the end: the last line", "Forall (i in [0..N-1])\r\n{ q[i] <> 1;",
         "Syntax error (line 2): the text ends too early (a missing ';' or '}'?)", 2, "{ q[i] <> 1;"},
    };
    for (const Case& c : cases) {
        ProblemFixture problem;
        RecordingDialogMessages messages;
        ExpDlgModel model(problem.refs, problem.templates);
        model.id = "c2";
        model.text = c.text;
        EXPECT_FALSE(model.OnCheck(messages)) << c.name;
        EXPECT_EQ(messages.Only().text, c.shown) << c.name;
        EXPECT_EQ(model.GetErrorLine(), c.line) << c.name;
        // The selection start must be non-negative before it is used as an index.
        ASSERT_GE(model.GetSelectionStart(), 0) << c.name;
        EXPECT_EQ(
            model.text.substr(static_cast<std::size_t>(model.GetSelectionStart()),
                              static_cast<std::size_t>(model.GetSelectionEnd() - model.GetSelectionStart())),
            c.selected)
            << c.name;
    }
}

TEST(ExpDlgModelTest, TheCheckTextHoldsOnlyTheCandidate) {
    ProblemFixture problem;
    ExpDlgModel model(problem.refs, problem.templates);
    // No id is set: CheckText needs only the text.
    model.text = "flag = 1;";
    int before = 0;
    // before receives the number of lines ahead of the candidate, 20 here, which is what lets an
    // error line be counted within the candidate.
    const std::string text = model.CheckText(&before);
    // The fixture's own AllDifferent(q) is left out, so only the candidate is checked.
    EXPECT_EQ(text.find("AllDifferent(q);"), std::string::npos);
    // Problem:test { Data { N S } Domains { Digits Colour (empty) } Variables { q flag } Constraints {
    EXPECT_EQ(before, 20);
    // The candidate closes the Constraints block, followed by a blank line and the problem's
    // closing brace.
    const std::string tail = "Constraints\r\n{\r\nflag = 1;\r\n}\r\n\r\n}";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(ExpDlgModelTest, EditingKeepsItsIdAndOptimisationNeedsNone) {
    ProblemFixture problem;
    RecordingDialogMessages messages;
    ExpDlgModel edit(problem.refs, problem.templates);
    // In Edit mode on constraint 0, its own id is accepted, and Store replaces it in place,
    // leaving one constraint.
    edit.Load(*problem.model.constraints[0], 0, DialogMode::Edit);
    ASSERT_TRUE(edit.OnOK(messages)) << messages.Only().text;
    edit.Store(problem.model.constraints);
    EXPECT_EQ(problem.model.constraints.GetSize(), 1);

    ExpDlgModel view(problem.refs, problem.templates);
    // View-only mode offers no OK, and Cancel is labelled Close.
    view.Load(*problem.model.constraints[0], 0, DialogMode::ViewOnly);
    EXPECT_FALSE(view.IsOKEnabled());
    EXPECT_EQ(view.CancelText(), "Close");

    ExpDlgModel target(problem.refs, problem.templates);
    // A target dialog gains an Optimisation root as the last entry in the tree.
    target.LoadOptimisation("");
    EXPECT_EQ(target.TreeRoots().back().text, "Optimisation");
    target.OnSelectNode("All Optimisation");
    // Entry 1 of All Optimisation is the Minimise pattern, with a placeholder to replace.
    const auto insertion = target.OnActivateEntry(1);
    EXPECT_EQ(insertion.text, "Minimise(\xABinteger variable or integer expression\xBB);");
    EXPECT_TRUE(insertion.showReplaceNote);
    target.text = "Minimise(q[0] + q[1]);";
    // No id was given, yet the target is accepted.
    EXPECT_TRUE(target.OnOK(messages)) << messages.Only().text;
    // The target is checked against every constraint of the problem.
    int before = 0;
    EXPECT_NE(target.CheckText(&before).find("AllDifferent(q);"), std::string::npos);
}

TEST(ExpDlgModelTest, TreeEntries) {
    ProblemFixture problem;
    // The set variable parts is added so the set node has a member.
    problem.model.variables.AddVariable("parts", TavWorkbench::CVariable::Type::SetVar, "Digits", 0, "", {});
    ExpDlgModel model(problem.refs, problem.templates);
    EXPECT_EQ(model.TreeRoots().size(), 4u);
    struct Case {
        std::string node;
        std::vector<std::string> entries;
    };
    // parts appears under both Single Variables and Set Variables. An array element entry leaves
    // blanks for its index, and the Variables node itself lists nothing.
    const std::vector<Case> cases{
        {"Single Variables", {"flag", "parts"}},
        {"Array Elements", {"q[   ]"}},
        {"Array Variables", {"q"}},
        {"Set Variables", {"parts"}},
        {"Integer Constants", {"N"}},
        {"Set Constants", {"S"}},
        {"All Constants", {"N", "S"}},
        {"Comparison", {"<", "<=", "<>", "=", ">=", ">"}},
        {"Logical", {"And", "Or", "Not", "Xor", "Implies", "IFF"}},
        {"Others", {"[ ]", "++", "#"}},
        {"Comparisons",
         {"Equal(A,B)", "NotEqual(A,B)", "LessThanEqual(A,B)", "GreaterThanEqual(A,B)", "LessThan(A,B)",
          "GreaterThan(A,B)"}},
        {"Variables", {}},
    };
    for (const Case& c : cases) {
        model.OnSelectNode(c.node);
        std::vector<std::string> texts;
        for (const auto& entry : model.ListEntries())
            texts.push_back(entry.text);
        EXPECT_EQ(texts, c.entries) << c.node;
    }
    model.OnSelectNode("All");
    // All gathers 31 entries, the sum of these group sizes.
    EXPECT_EQ(model.ListEntries().size(), 5u + 6u + 6u + 11u + 3u);
    model.OnSelectNode("All Constraints");
    // All Constraints lists one entry per template in the fixture.
    EXPECT_EQ(static_cast<int>(model.ListEntries().size()), problem.templates.GetSize());
}

TEST(ExpDlgModelTest, TemplatesHelpNotesAndInsertions) {
    ProblemFixture problem;
    ExpDlgModel model(problem.refs, problem.templates);
    model.OnSelectNode("All Constraints");
    int allDifferent = -1;
    // The entry's index is found by its text, so the test does not depend on the templates' order.
    for (int i = 0; i < static_cast<int>(model.ListEntries().size()); ++i)
        if (model.ListEntries()[static_cast<std::size_t>(i)].text == "AllDifferent(Array Variable)")
            allDifferent = i;
    ASSERT_GE(allDifferent, 0);
    // Help is off until an entry with help text is selected.
    EXPECT_FALSE(model.IsHelpButtonEnabled());
    // Selecting an entry returns what the dialog shows for it: for AllDifferent its description,
    // for entry 0 its pattern.
    EXPECT_EQ(model.OnSelectEntry(allDifferent).substr(0, 28), "Ensures that all values in l");
    EXPECT_TRUE(model.IsHelpButtonEnabled());
    // The literal is split after each \xAB because a following hex digit, such as the E of Exp,
    // would otherwise be read into the escape.
    EXPECT_EQ(model.OnSelectEntry(0), "\xAB"
                                      "Exp\xBB    \xAB=\xBB   \xAB"
                                      "Exp\xBB ;");
    const auto insertion = model.OnActivateEntry(allDifferent);
    // As above, the split keeps the A of Array out of the escape.
    EXPECT_EQ(insertion.text, "AllDifferent( \xAB"
                              "Array Variable\xBB ) ;");
    EXPECT_TRUE(insertion.showReplaceNote);

    model.OnSelectNode("Arithmetic");
    EXPECT_FALSE(model.IsHelpButtonEnabled());
    // Arithmetic entries have no help; entry 1 inserts a bare minus with no note.
    EXPECT_EQ(model.OnActivateEntry(1).text, "-");
    EXPECT_FALSE(model.OnActivateEntry(1).showReplaceNote);
    // ButtonInsertion maps a button caption to its text without any dialog. Pwr gives the Power
    // pattern, Sum shows the note, and <= is inserted as it stands.
    EXPECT_EQ(ExpDlgModel::ButtonInsertion("Pwr").text, "Power(\xABIntVar\xBB,\xABIntVar\xBB)");
    EXPECT_TRUE(ExpDlgModel::ButtonInsertion("Sum").showReplaceNote);
    EXPECT_EQ(ExpDlgModel::ButtonInsertion("<=").text, "<=");
}

TEST(ExpDlgModelTest, AnInsertionReplacesTheSelectionAndAddsOneBlank) {
    int caret = 0;
    // InsertAt replaces the range from start to end with the insertion plus one blank and puts the
    // caret after that blank. "a" + "<= " + " b" gives "a<=  b", with the caret at 1 + 2 + 1 = 4.
    EXPECT_EQ(ExpDlgModel::InsertAt("a b", 1, 1, "<=", &caret), "a<=  b");
    EXPECT_EQ(caret, 4);
    // Here "xx" at indexes 2 to 4 is replaced, keeping the blanks on either side of it.
    EXPECT_EQ(ExpDlgModel::InsertAt("a xx b", 2, 4, "<=", &caret), "a <=  b");
    // The caret argument can be left out.
    EXPECT_EQ(ExpDlgModel::InsertAt("", 0, 0, "Abs(x)"), "Abs(x) ");
}

TEST(ForallTemplatesTest, AppliedEntriesAreTheBuildersTemplates) {
    ForTempDlgModel model;
    // Nothing is selected at first, so Apply is off and the applied text is empty.
    EXPECT_FALSE(model.IsApplyEnabled());
    EXPECT_EQ(model.AppliedText(), "");
    model.selection = 1;
    EXPECT_TRUE(model.IsApplyEnabled());
    // Entry 1 ends in a blank, yet AppliedText ends at the closing bracket, so that blank is not
    // applied.
    EXPECT_EQ(ForTempDlgModel::Entries()[1].back(), ' ');
    EXPECT_EQ(model.AppliedText(), "Forall ( i in [0 .. \xABmax\xBB], j in [0 .. \xABmax\xBB], i < j )");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ExpDlgModel::ForallTemplate(i).back(), ')');
    EXPECT_EQ(ExpDlgModel::ForallTemplate(3), "");
}

TEST(IfElseTemplatesTest, EveryLineEndsWithALineBreak) {
    IFElseDlgModel model;
    // Choice 0 is a single if block, each line ending in carriage return and line feed.
    EXPECT_EQ(model.GetChoice(), 0);
    EXPECT_EQ(model.ShownText(), "if (\xABindex value\xBB)\r\n{\r\n\xAB"
                                 "constraints\xBB;\r\n}\r\n");
    // Choice 3 ends with an Else block and includes an Else If.
    model.OnChoose(3);
    const std::string shown = model.ShownText();
    const std::string tail = "}\r\nElse\r\n{\r\n\xAB"
                             "constraints\xBB;\r\n}\r\n";
    ASSERT_GE(shown.size(), tail.size());
    EXPECT_EQ(shown.substr(shown.size() - tail.size()), tail);
    EXPECT_NE(shown.find("Else If (\xABindex value\xBB)\r\n"), std::string::npos);
    // 7 is not taken as the choice: it remains 3.
    model.OnChoose(7);
    EXPECT_EQ(model.GetChoice(), 3);
    // Inserting an if/else template adds the usual trailing blank.
    EXPECT_EQ(ExpDlgModel::InsertAt("", 0, 0, IFElseDlgModel::Templates()[1]).back(), ' ');
}

TEST(ExpDlgModelTest, AConstraintBuiltFromTheForallTemplate) {
    ProblemFixture problem;
    RecordingDialogMessages messages;
    ExpDlgModel model(problem.refs, problem.templates);
    model.id = "ordered";
    ForTempDlgModel forall;
    forall.selection = 1;
    int caret = 0;
    // The Forall header is inserted at the start of the empty text.
    model.text = ExpDlgModel::InsertAt(model.text, 0, 0, forall.AppliedText(), &caret);
    // The header alone is refused while its placeholders remain.
    EXPECT_FALSE(model.OnOK(messages));
    // The user replaces each placeholder and writes the constraint the loop covers.
    std::string filled = model.text;
    // Each placeholder is 5 bytes: the opening mark, max and the closing mark.
    for (std::size_t at; (at = filled.find("\xABmax\xBB")) != std::string::npos;)
        filled.replace(at, 5, "N-1");
    // Each max becomes N-1 and a body is added, making a whole constraint.
    model.text = filled + "\r\n{\r\nq[i] <> q[j];\r\n}";
    messages.boxes.clear();
    ASSERT_TRUE(model.OnOK(messages)) << messages.Only().text;
}

} // namespace
