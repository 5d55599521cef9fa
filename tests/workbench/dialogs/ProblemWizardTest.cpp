// The problem wizard: its pages over its own lists, the parse check before the last page, and
// the document taking the problem over.
#include "DialogTestSupport.hpp"

#include "workbench/CTavDoc.hpp"
#include "workbench/HeadlessSolveDriver.hpp"
#include "workbench/dialogs/builder/ExpDlgModel.hpp"
#include "workbench/dialogs/domains/NumDlgModel.hpp"
#include "workbench/dialogs/domains/TypeSelDlgModel.hpp"
#include "workbench/dialogs/variables/NewVarDlgModel.hpp"
#include "workbench/dialogs/wizard/TavWizardModel.hpp"

#include "RecordingMessages.hpp"
#include "TempFolder.hpp"

#include <gtest/gtest.h>

#include <cctype>

using namespace TavDialogs;

namespace {

// Members are built in declaration order: folder and docMessages exist before doc is given them,
// and keyWords, templates, host and messages exist before wizard is given them.
class ProblemWizard : public ::testing::Test {
protected:
    ProblemWizard() : doc(&docMessages, folder.Path()), wizard(keyWords, templates, host, messages) {
        // Each test gets a fresh document; TakeOver later hands the wizard's problem to it.
        doc.OnNewDocument();
    }

    // Scripts the two dialogs a new domain goes through here. The type selection is set to Integer
    // and closed with true, then the number dialog is filled with the id and bounds and closed
    // through Accept.
    void ScriptNewIntDomain(const std::string& id, const std::string& min, const std::string& max) {
        host.Script<TypeSelDlgModel>([](TypeSelDlgModel& m) {
            m.selection = TypeSelDlgModel::kInteger;
            return true;
        });
        host.Script<NumDlgModel>(Accept<NumDlgModel>([=](NumDlgModel& m) {
            m.id = id;
            m.minText = min;
            m.maxText = max;
        }));
    }
    // domainRow indexes the wizard's domain list, where row 0 is the TrueFalse system domain, so 1
    // is the first domain a test adds. The dimensions handler is called after the text is set, as
    // it would be after typing.
    void ScriptNewArray(const std::string& id, int domainRow, const std::string& size) {
        host.Script<NewVarDlgModel>(Accept<NewVarDlgModel>([=](NewVarDlgModel& m) {
            m.id = id;
            m.OnDomainChosen(domainRow);
            m.OnArrayToggled(true);
            m.dimensionsText = size;
            m.OnDimensionsEdited();
        }));
    }
    void ScriptNewConstraint(const std::string& id, const std::string& text) {
        host.Script<ExpDlgModel>(Accept<ExpDlgModel>([=](ExpDlgModel& m) {
            m.id = id;
            m.text = text;
        }));
    }

    TempFolder folder;
    RecordingMessages docMessages;
    TavWorkbench::CTavDoc doc;
    TavWorkbench::CKeyWords keyWords;
    TavWorkbench::CAvConArray templates;
    ScriptedHost host;
    RecordingDialogMessages messages;
    TavWizardModel wizard;
};

TEST_F(ProblemWizard, ButtonsAndAnEmptyProblem) {
    EXPECT_EQ(wizard.Current(), TavWizardModel::Page::Intro);
    // No sentence of the introduction runs into the next ("Domains.A Domain").
    for (const std::string& text : TavWizardModel::IntroTexts())
        for (std::size_t i = 1; i + 1 < text.size(); ++i)
            EXPECT_FALSE(text[i] == '.' && std::islower(static_cast<unsigned char>(text[i - 1])) &&
                         std::isupper(static_cast<unsigned char>(text[i + 1])))
                << text;
    EXPECT_FALSE(wizard.BackShown());
    EXPECT_EQ(wizard.Lists().domains[0]->GetID(), "TrueFalse");
    // Four Next calls walk from Intro through Domains, Variables and Constraints to Final; the
    // empty problem passes the parse check.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(wizard.Next());
    EXPECT_EQ(wizard.Current(), TavWizardModel::Page::Final);
    EXPECT_TRUE(wizard.FinishShown());
    EXPECT_FALSE(wizard.NextShown());
    // Summary lines end with "\r\n", and a heading is followed by nothing when its list is empty.
    EXPECT_EQ(wizard.Final().Summary(), "Finish will now create a Tav problem with the "
                                        "following:\r\nDomains:\r\nVariables:\r\nConstraints:\r\n");
    wizard.Final().titleText.clear();
    EXPECT_FALSE(wizard.Finish());
    EXPECT_EQ(messages.Only().text, "Please Supply a Title");
}

// A small problem built page by page, refused while it does not parse, then solved.
TEST_F(ProblemWizard, BuildsAndSolvesASmallProblem) {
    // Domain Small is 1 to 3 and x is an array of three over it, so AllDifferent(x) allows 3! = 6
    // assignments, the count the solve expects at the end.
    wizard.Next();
    ScriptNewIntDomain("Small", "1", "3");
    ASSERT_TRUE(wizard.Domains().OnNewDomain());
    EXPECT_EQ(wizard.Domains().Rows().back().type, "Integer");
    wizard.Next();
    ScriptNewArray("x", 1, "3");
    ASSERT_TRUE(wizard.Variables().OnNewVariable());
    EXPECT_EQ(wizard.Variables().Rows().front().size, "3");
    wizard.Next();
    ScriptNewConstraint("Diff", "AllDifferent(x);");
    ASSERT_TRUE(wizard.Constraints().OnNewConstraint());
    EXPECT_EQ(wizard.Constraints().Rows(), std::vector<std::string>{"Diff"});

    // Without its variable the problem does not parse: the wizard stays on the constraints page.
    wizard.Back();
    // The answer true confirms the delete box, whose text has two spaces before the id.
    messages.answers = {true};
    ASSERT_TRUE(wizard.Variables().OnDeleteVariable(0));
    EXPECT_EQ(messages.boxes.back(), (Box{"Delete Variable with ID  x", "Delete", true}));
    wizard.Next();
    // Cleared so that Only sees just the parse error.
    messages.boxes.clear();
    // Diff still names x, which no longer exists, so leaving the constraints page is refused.
    EXPECT_FALSE(wizard.Next());
    EXPECT_EQ(wizard.Current(), TavWizardModel::Page::Constraints);
    EXPECT_EQ(messages.Only().text, "Error - Please Check Constraints\nVariables \n and Domains");

    wizard.Back();
    ScriptNewArray("x", 1, "3");
    ASSERT_TRUE(wizard.Variables().OnNewVariable());
    wizard.Next();
    ASSERT_TRUE(wizard.Next());
    EXPECT_EQ(wizard.Final().Summary(),
              "Finish will now create a Tav problem with the following:\r\nDomains:\r\n"
              "Small\r\nVariables:\r\nx\r\nConstraints:\r\nDiff\r\n");
    wizard.Final().titleText = "Three";
    ASSERT_TRUE(wizard.Finish());

    // An objective put in first shows that TakeOver clears it; the wizard's variables move to the
    // document, leaving the wizard's list empty.
    doc.GetOptimisation().push_back("Minimise(q[0]);");
    wizard.TakeOver(doc);
    EXPECT_EQ(doc.GetTitle(), "Three");
    EXPECT_TRUE(doc.GetOptimisation().empty());
    EXPECT_EQ(doc.GetVariables().GetSize(), 1);
    EXPECT_EQ(wizard.Lists().variables.GetSize(), 0);
    // Setting parameter 2 of block 0 to 0 turns complete search's thrashing stop off, so Run(-1)
    // finds all six solutions.
    doc.GetParameterBlock(0).SetParameter(2, 0);
    TavWorkbench::HeadlessSolveDriver driver(doc);
    const auto outcome = driver.Run(-1);
    ASSERT_TRUE(outcome.started) << doc.GetLastParseError();
    EXPECT_EQ(outcome.found, 6);
}

// The builder the constraints page opens keeps names to the identifier rule: "my edges" is
// cleaned with a notice, and the cleaned name is what OK then takes.
TEST_F(ProblemWizard, TheConstraintBuilderCleansANameWithASpace) {
    wizard.Next();
    ScriptNewIntDomain("Small", "1", "3");
    ASSERT_TRUE(wizard.Domains().OnNewDomain());
    wizard.Next();
    ScriptNewArray("x", 1, "3");
    ASSERT_TRUE(wizard.Variables().OnNewVariable());
    wizard.Next();
    // The first OK cleans the id and refuses it, with the focus on ID; the script returns the
    // second OK, which takes "myedges".
    host.Script<ExpDlgModel>([](ExpDlgModel& m) {
        m.id = "my edges";
        m.text = "AllDifferent(x);";
        RecordingDialogMessages shown;
        EXPECT_FALSE(m.OnOK(shown));
        EXPECT_EQ(shown.Only().text, "Illegal characters removed from ID");
        EXPECT_EQ(m.id, "myedges");
        EXPECT_EQ(m.GetFocus(), ExpDlgModel::Field::ID);
        shown.boxes.clear();
        return m.OnOK(shown);
    });
    ASSERT_TRUE(wizard.Constraints().OnNewConstraint());
    EXPECT_EQ(wizard.Constraints().Rows(), std::vector<std::string>{"myedges"});
}

// "Delete Domain" deletes a domain nothing uses; "Domains" on the variables page makes a new one.
TEST_F(ProblemWizard, DeleteDomainAndTheVariablesPagesDomainsButton) {
    ScriptNewIntDomain("A", "0", "1");
    // OnDomains on the variables page adds domain A at row 1 without leaving the page. y then uses
    // it, and B brings the list to three with TrueFalse.
    ASSERT_TRUE(wizard.Variables().OnDomains());
    ScriptNewArray("y", 1, "2");
    ASSERT_TRUE(wizard.Variables().OnNewVariable());
    ScriptNewIntDomain("B", "0", "5");
    ASSERT_TRUE(wizard.Domains().OnNewDomain());
    EXPECT_EQ(wizard.Lists().domains.GetSize(), 3);

    // Row 0 is the system domain and row 1 is used by y, so only row 2, B, can go, once the
    // confirm box is answered.
    EXPECT_FALSE(wizard.Domains().OnDeleteDomain(0));
    EXPECT_EQ(messages.boxes.back().text, "System Domain - Can't Delete");
    EXPECT_FALSE(wizard.Domains().OnDeleteDomain(1));
    EXPECT_EQ(messages.boxes.back().text.rfind("Cannot delete, in Use by\n", 0), 0u);
    messages.answers = {true};
    EXPECT_TRUE(wizard.Domains().OnDeleteDomain(2));
    EXPECT_EQ(wizard.Lists().domains.GetSize(), 2);

    // Editing a domain's id shows at once; a Boolean domain opens nothing.
    ScriptNewIntDomain("C", "0", "2");
    ASSERT_TRUE(wizard.Domains().OnNewDomain());
    // Only the id changes, and the row shows it at once.
    host.Script<NumDlgModel>(Accept<NumDlgModel>([](NumDlgModel& m) { m.id = "Bits"; }));
    ASSERT_TRUE(wizard.Domains().OnEdit(2));
    EXPECT_EQ(wizard.Domains().Rows()[2].id, "Bits");
    host.ran.clear();
    // Row 0 is the Boolean TrueFalse: no dialog runs and OnEdit gives false.
    EXPECT_FALSE(wizard.Domains().OnEdit(0));
    EXPECT_TRUE(host.ran.empty());
}

} // namespace
