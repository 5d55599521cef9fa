// The constant dialogs: the id checks of each, the value rules, the constants produced, and the
// list of constants with its add, edit and delete.

#include "DialogTestSupport.hpp"

#include "workbench/dialogs/constants/ConstDlgModel.hpp"
#include "workbench/dialogs/constants/ConstantsDlgModel.hpp"
#include "workbench/dialogs/constants/IntConstModel.hpp"
#include "workbench/dialogs/constants/StringConstDlgModel.hpp"
#include "workbench/dialogs/variables/CopyVarDlgModel.hpp"

#include <functional>

#include <gtest/gtest.h>

using namespace TavDialogs;
using TavWorkbench::CConstant;

namespace {

// Each id refusal in the order of the checks, for the three editing dialogs.
TEST(ConstantIdChecksTest, EveryDialogRefusesInTheSameOrder) {
    // One row per refusal: the id tried and the text all three dialogs show for it. The empty
    // row's text is left blank because each dialog words that refusal its own way.
    struct Case {
        const char* name;
        std::string id;
        std::string text;
    };
    // Ids are matched without regard to case. "DIGITS" and "Flag" are refused even though the
    // fixture spells its domain and variable differently ("Digits", "flag").
    const std::vector<Case> cases{
        {"empty", "", ""},
        {"a constant's id", "s", "ID is used as a Constant ID - Please Change"},
        {"a domain's id", "DIGITS", "ID is used as a Domain ID - Please Change"},
        {"a variable's id", "Flag", "ID is used as a Variable ID - Please Change"},
        {"a constraint's id", "C1", "ID is used as a Constraint ID - Please Change"},
        {"a keyword", "Union", "ID is used as a Key Word - Please Change"},
    };
    // Each case gets a fresh fixture and a recorder per dialog, so Only() sees exactly the one box
    // each dialog raised for this id.
    for (const Case& c : cases) {
        ProblemFixture problem;
        RecordingDialogMessages intMessages, setMessages, stringMessages;
        IntConstModel integer(problem.refs);
        integer.id = c.id;
        // The value is valid, so the id is the only thing this dialog can refuse.
        integer.valueText = "3";
        EXPECT_FALSE(integer.OnOK(intMessages)) << c.name;
        // With no id, the integer and string dialogs say "An ID is required" while the set dialog
        // says "Please enter a Constant ID". Any other id gets the shared text.
        EXPECT_EQ(intMessages.Only().text, c.id.empty() ? "An ID is required" : c.text) << c.name;
        // After the refusal, the integer dialog puts the focus back on its ID field.
        EXPECT_EQ(integer.GetFocus(), IntConstModel::Field::ID) << c.name;

        ConstDlgModel set(problem.refs);
        set.id = c.id;
        set.setText = "1,2";
        EXPECT_FALSE(set.OnOK(setMessages)) << c.name;
        EXPECT_EQ(setMessages.Only().text, c.id.empty() ? "Please enter a Constant ID" : c.text) << c.name;

        StringConstDlgModel strings(problem.refs);
        strings.id = c.id;
        // The string dialog is given no entries at all, yet the box it shows is still the id's
        // refusal.
        EXPECT_FALSE(strings.OnOK(stringMessages)) << c.name;
        EXPECT_EQ(stringMessages.Only().text, c.id.empty() ? "An ID is required" : c.text) << c.name;
    }
}

// Every dialog that takes a name keeps it to the identifier rule: characters outside it are
// removed with a notice (the dialog stays open on the cleaned name), and a name must start with
// a letter.
TEST(NameRuleTest, EveryNamingDialogCleansWithANotice) {
    // Each row drives one dialog through the same steps. ok writes its first argument into the
    // dialog's name field, sets the flag to OnOK's answer and returns the name the dialog holds
    // afterwards.
    struct Dialog {
        const char* name;
        // Sets the name, presses OK; the name the dialog then holds.
        std::function<std::string(const std::string&, ProblemFixture&, RecordingDialogMessages&, bool&)> ok;
    };
    // Generic over the model and its name field, since the copy dialog keeps its name in newID
    // while the others use id. The field is returned after OnOK, so any cleaning OnOK did shows in
    // the result.
    const auto run = [](auto& model, std::string& field, const std::string& id, RecordingDialogMessages& m,
                        bool& accepted) {
        field = id;
        accepted = model.OnOK(m);
        return field;
    };
    const std::vector<Dialog> dialogs{
        {"integer constant",
         [&](const std::string& id, ProblemFixture& p, RecordingDialogMessages& m, bool& accepted) {
             IntConstModel d(p.refs);
             // Each dialog is given a value it accepts, so only the name decides the outcome.
             d.valueText = "3";
             return run(d, d.id, id, m, accepted);
         }},
        {"set constant",
         [&](const std::string& id, ProblemFixture& p, RecordingDialogMessages& m, bool& accepted) {
             ConstDlgModel d(p.refs);
             d.setText = "1,2";
             return run(d, d.id, id, m, accepted);
         }},
        {"string constant",
         [&](const std::string& id, ProblemFixture& p, RecordingDialogMessages& m, bool& accepted) {
             StringConstDlgModel d(p.refs);
             return run(d, d.id, id, m, accepted);
         }},
        {"copy of a variable",
         [&](const std::string& id, ProblemFixture& p, RecordingDialogMessages& m, bool& accepted) {
             // The copy dialog is opened on the fixture's variable q.
             CopyVarDlgModel d(p.model.variables, "q");
             return run(d, d.newID, id, m, accepted);
         }},
    };
    for (const Dialog& dialog : dialogs) {
        ProblemFixture problem;
        RecordingDialogMessages messages;
        // Starts true, so each refusal below has to write false into it.
        bool accepted = true;
        // The blank in "my cap" is dropped, leaving "mycap" in the field. OK is still refused, so
        // the user sees the cleaned name before accepting it.
        EXPECT_EQ(dialog.ok("my cap", problem, messages, accepted), "mycap") << dialog.name;
        EXPECT_FALSE(accepted) << dialog.name;
        EXPECT_EQ(messages.Only().text, "Illegal characters removed from ID") << dialog.name;
        // Clearing the record lets the next Only() see just the next notice.
        messages.boxes.clear();
        // Every character of "9lives" is legal, so nothing is removed; the refusal comes only from
        // its leading digit.
        EXPECT_EQ(dialog.ok("9lives", problem, messages, accepted), "9lives") << dialog.name;
        EXPECT_FALSE(accepted) << dialog.name;
        EXPECT_EQ(messages.Only().text, "ID must start with a letter") << dialog.name;
        messages.boxes.clear();
        // Underscores and digits are accepted after a leading letter. On failure, the box text, if
        // any, is printed to say why.
        EXPECT_EQ(dialog.ok("my_cap2", problem, messages, accepted), "my_cap2") << dialog.name;
        EXPECT_TRUE(accepted) << dialog.name << ": " << (messages.boxes.empty() ? "" : messages.Only().text);
    }
}

TEST(IntConstModelTest, ValueAndOwnIdWhenEdited) {
    ProblemFixture problem;
    RecordingDialogMessages messages;
    IntConstModel model(problem.refs);
    // Loads constant 0 of the fixture, N with value 4, in Edit mode, so N's own id must not count
    // as taken.
    model.Load(*problem.model.constants[0], 0, DialogMode::Edit);
    EXPECT_EQ(model.valueText, "4");
    // A decimal is refused with the integer notice.
    model.valueText = "4.5";
    EXPECT_FALSE(model.OnOK(messages));
    EXPECT_EQ(messages.Only().text, "Please enter an integer.");
    messages.boxes.clear();
    // A whole number the box cannot hold: the box names the range it takes.
    model.valueText = "99999999999";
    EXPECT_FALSE(model.OnOK(messages));
    // The range quoted is that of a 32-bit signed int, so 99999999999 is refused although it is a
    // whole number.
    EXPECT_EQ(messages.Only().text, "Please enter an integer between -2147483648 and 2147483647.");
    EXPECT_EQ(model.GetFocus(), IntConstModel::Field::Value);
    messages.boxes.clear();
    // Clearing the recorded boxes leaves the focus on Value.
    EXPECT_EQ(model.GetFocus(), IntConstModel::Field::Value);
    // Blanks around the number are tolerated, and the id N from Load is kept in the constant
    // written.
    model.valueText = " -12 ";
    ASSERT_TRUE(model.OnOK(messages));
    EXPECT_EQ(model.MakeConstant()->GetModelText(), "N := -12;");
    EXPECT_EQ(model.MakeConstant()->GetIntValue(), -12);
}

TEST(ConstDlgModelTest, SetAndListTexts) {
    // Each row holds the set and list texts typed and the refusal expected (empty when the
    // constant is accepted). It also holds the caret index the dialog points at (-1 when none) and
    // the model line produced.
    struct Case {
        const char* name;
        std::string set, list;
        std::string text;
        int caret;
        std::string line;
    };
    // Carets index the text typed. In "{1,2,}" index 5 is the close bracket after the comma, in
    // "1,,2" index 2 is the second comma, and in "[1,2][3]" index 5 is the open bracket that needs
    // a comma before it.
    const std::vector<Case> cases{
        {"nothing", "", "", "Please enter a list, or a set", -1, ""},
        {"comma before the close", "{1,2,}", "", "Remove Comma before Close Bracket", 5, ""},
        {"comma at the end", "1,2,", "", "Don't finish with a comma", 3, ""},
        {"two commas", "1,,2", "", "2 commas in a row", 2, ""},
        {"close first", "}1", "", "Close bracket before Open Bracket", 0, ""},
        {"a set", "1,2,3", "", "", -1, "K := {1,2,3};"},
        {"a set of sets", "{1,2},{3}", "", "The Set is not one the problem can hold: ", -1, ""},
        {"a list", "", "4,5", "", -1, "K := [4,5];"},
        {"a list of lists over lines", "", "[1,2],\r\n[3,4]", "", -1, "K := [[1,2],\r\n[3,4]];"},
        {"two commas in a list", "", "12,7,,11,8,9,6", "2 commas in a row", 5, ""},
        {"a list ending in a comma", "", "12,7,11,8,9,6,", "Don't finish with a comma", 13, ""},
        {"a list starting with a comma", "", ",1", "Don't start with a comma", 0, ""},
        {"a sub-list without its comma", "", "[1,2][3]",
         "Comma required after Close Bracket before adding new element", 5, ""},
        {"a list's unclosed bracket", "", "[1,2", "Excess number of open brackets", -1, ""},
        // The language refuses what the bracket rules let through: the parser's reason is given.
        {"a name in a list", "", "1,x", "The List is not one the problem can hold: ", -1, ""},
        {"a word in a set", "1,a", "", "The Set is not one the problem can hold: ", -1, ""},
        {"a list's trailing semicolon", "", "1,2;", "The List is not one the problem can hold: ", -1, ""},
    };
    // Each case uses a fresh fixture and the id K, which the fixture does not use.
    for (const Case& c : cases) {
        ProblemFixture problem;
        RecordingDialogMessages messages;
        ConstDlgModel model(problem.refs);
        model.id = "K";
        model.setText = c.set;
        model.listText = c.list;
        const bool accepted = model.OnOK(messages);
        EXPECT_EQ(accepted, c.text.empty()) << c.name;
        if (!accepted) {
            const std::string shown = messages.Only().text;
            // Texts ending in ": " are prefixes: the parser's own reason follows them, so only a
            // non-empty tail is required.
            if (c.text.ends_with(": "))
                EXPECT_TRUE(shown.starts_with(c.text) && shown.size() > c.text.size())
                    << c.name << ": " << shown;
            else
                EXPECT_EQ(shown, c.text) << c.name;
            // The focus goes to List whenever list text was typed, else to Set, including the case
            // where both are empty.
            const auto field = c.list.empty() ? ConstDlgModel::Field::Set : ConstDlgModel::Field::List;
            EXPECT_EQ(model.GetFocus(), field) << c.name;
            // Refusals from the parser and from an unclosed bracket carry caret -1.
            EXPECT_EQ(model.GetCaret(), c.caret) << c.name;
        } else {
            // A set is written in braces and a list in square brackets, and line breaks typed
            // inside a list are kept.
            EXPECT_EQ(model.MakeConstant()->GetModelText(), c.line) << c.name;
        }
    }
}

TEST(ConstDlgModelTest, EditingDisablesTheOtherKind) {
    ProblemFixture problem;
    ConstDlgModel model(problem.refs);
    // A new constant may be either kind, so both fields start enabled.
    EXPECT_TRUE(model.IsSetEnabled() && model.IsListEnabled());
    // Loading constant 1, the set S, in Edit mode shows its members without braces and locks the
    // List field so the kind cannot change.
    model.Load(*problem.model.constants[1], 1, DialogMode::Edit);
    EXPECT_EQ(model.setText, "1,2");
    EXPECT_TRUE(model.IsSetEnabled());
    EXPECT_FALSE(model.IsListEnabled());
    RecordingDialogMessages messages;
    // The unchanged set is accepted; its own id S is not refused while it is being edited.
    EXPECT_TRUE(model.OnOK(messages)) << messages.Only().text;
}

TEST(StringConstDlgModelTest, EntriesInTheirOrderAndACommaInsideOne) {
    ProblemFixture problem;
    RecordingDialogMessages messages;
    StringConstDlgModel model(problem.refs);
    // Add stays disabled until newValue holds text.
    EXPECT_FALSE(model.IsAddEnabled());
    for (const char* value : {"red", "green", "blue", "dark, deep"}) {
        model.newValue = value;
        EXPECT_TRUE(model.IsAddEnabled());
        model.OnAddValue(messages);
    }
    // A value containing a double quote is refused with a notice and not added.
    model.newValue = "say \"hi\"";
    model.OnAddValue(messages);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Remove any \" characters"});
    // Moving index 0 to 2 turns red, green, blue, "dark, deep" into green, blue, red, "dark,
    // deep". Removing index 3 then drops "dark, deep", leaving the three checked below, which also
    // shows the quoted value was never added.
    model.OnMoveValue(0, 2);
    model.OnRemoveValue(3);
    EXPECT_EQ(model.entries, (std::vector<std::string>{"green", "blue", "red"}));
    model.newValue = "dark, deep";
    messages.boxes.clear();
    // "dark, deep" is re-added at the end, after the move, to reach the final order.
    model.OnAddValue(messages);

    model.id = "Paint";
    ASSERT_TRUE(model.OnOK(messages));
    const auto constant = model.MakeConstant();
    EXPECT_EQ(constant->GetType(), CConstant::Type::StringList);
    // Each entry is quoted, so the comma inside "dark, deep" does not split it.
    EXPECT_EQ(constant->GetModelText(), "Paint := [\"green\",\"blue\",\"red\",\"dark, deep\"];");

    StringConstDlgModel reopened(problem.refs);
    // Reading the written constant back yields the same four entries, the quoted comma included.
    reopened.Load(*constant, 0, DialogMode::Edit);
    EXPECT_EQ(reopened.entries, (std::vector<std::string>{"green", "blue", "red", "dark, deep"}));
}

TEST(StringConstDlgModelTest, PlainValueTextsSplitAtCommas) {
    ProblemFixture problem;
    StringConstDlgModel model(problem.refs);
    // Unquoted value text is split at every comma, and GetValue joins the entries with commas
    // again.
    model.Load(CConstant("C", "red,green,blue", CConstant::Type::StringList), 0, DialogMode::Edit);
    EXPECT_EQ(model.entries, (std::vector<std::string>{"red", "green", "blue"}));
    EXPECT_EQ(model.GetValue(), "red,green,blue");
}

TEST(ConstantsDlgModelTest, RowsAddEditAndDelete) {
    ProblemFixture problem;
    RecordingDialogMessages messages;
    ScriptedHost host;
    // The rows mirror the fixture's constants: N first, then the set S.
    ConstantsDlgModel model(problem.model, problem.keyWords);
    ASSERT_EQ(model.Rows().size(), 2u);
    EXPECT_EQ(model.Rows()[1].type, "Set");

    // The scripts stand in for the user: each fills the dialog of its model type, and its true
    // result counts as OK.
    host.Script<IntConstModel>([](IntConstModel& m) {
        // The comma operator sets both fields in one statement.
        m.id = "M", m.valueText = "7";
        return true;
    });
    host.Script<ConstDlgModel>([](ConstDlgModel& m) {
        m.id = "L", m.listText = "3,1";
        return true;
    });
    EXPECT_TRUE(model.OnAddInteger(host));
    EXPECT_TRUE(model.OnAddListSet(host));
    // New rows follow the existing two, so M is row 2 and L row 3; a list row shows its value
    // without brackets.
    ASSERT_EQ(model.Rows().size(), 4u);
    EXPECT_EQ(model.Rows()[3].type, "List");
    EXPECT_EQ(model.Rows()[3].value, "3,1");

    host.Script<ConstDlgModel>([](ConstDlgModel& m) {
        // The edit dialog opens with S's current members.
        EXPECT_EQ(m.setText, "1,2");
        m.setText = "1,2,5";
        return true;
    });
    EXPECT_TRUE(model.OnEdit(1, host));
    // The edit is written back into the model's own constant 1.
    EXPECT_EQ(problem.model.constants[1]->GetModelText(), "S := {1,2,5};");

    // Nothing is deleted without a selection; N sizes q, so it stays; M is unused.
    model.selection = -1;
    // With no row selected, the delete returns false and raises no box, as the single box checked
    // next shows.
    EXPECT_FALSE(model.OnDelete(messages));
    model.selection = 0;
    EXPECT_FALSE(model.OnDelete(messages));
    // The refusal names each user of the constant on a line of its own.
    EXPECT_EQ(messages.Only().text, "Cannot Delete - N in use by\nq\n");
    messages.boxes.clear();
    model.selection = 2;
    // Pre-answers the confirmation question with yes.
    messages.answers = {true};
    EXPECT_TRUE(model.OnDelete(messages));
    EXPECT_EQ(messages.Only(), (Box{"Delete Constant with ID  M", "Delete", true}));
    // Four constants less M leaves three.
    EXPECT_EQ(problem.model.constants.GetSize(), 3);
}

} // namespace
