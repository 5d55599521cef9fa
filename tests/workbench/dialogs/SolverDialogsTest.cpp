// The solver parameter dialogs and the run dialogs: their ranges and refusals, what they write
// into the parameter blocks, and Set Parameters opening the dialog of each solver setting.

#include "DialogTestSupport.hpp"
#include "FieldSweep.hpp"

#include "../TempFolder.hpp"

#include "workbench/CTavDoc.hpp"
#include "workbench/dialogs/actions/SolverDialogActions.hpp"
#include "workbench/dialogs/solver/CountDlgModel.hpp"
#include "workbench/dialogs/solver/ExSolDlgModel.hpp"
#include "workbench/dialogs/solver/ExpertDlgModel.hpp"
#include "workbench/dialogs/solver/FCDialogModel.hpp"
#include "workbench/dialogs/solver/GADialogModel.hpp"
#include "workbench/dialogs/solver/GLSDialogModel.hpp"
#include "workbench/dialogs/solver/TabuDlgModel.hpp"
#include "workbench/dialogs/solver/TimeDlgModel.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace TavBridges;
using namespace TavDialogs;

namespace {

// Each test's block starts from its family's defaults.
AlgParams Block(AlgParams::Family family) {
    return AlgParams::Defaults(family);
}

TEST(FCDialogModelTest, DefaultsFlagAndTheWrittenParameters) {
    // Parameters 1 to 3 hold ordering, threshold and backtracking; with the defaults flag set, the
    // dialog ignores them and shows 1, "1" and 1.
    AlgParams params = Block(AlgParams::Family::CompleteSearch);
    params.SetParameter(1, 2);
    params.SetParameter(2, 7);
    params.SetParameter(3, 0);
    FCDialogModel defaulted(params, true);
    EXPECT_EQ(defaulted.ordering, 1);
    EXPECT_EQ(defaulted.thresholdText, "1");
    EXPECT_EQ(defaulted.backtracking, 1);
    // Constraint directed backtracking runs with natural ordering: the dialog says so.
    EXPECT_FALSE(defaulted.OrderingApplies());
    EXPECT_EQ(defaulted.OrderingNote(), "Constraint Directed backtracking runs with Natural Ordering");
    // Backtracking 0 makes the ordering apply again and empties the note.
    defaulted.backtracking = 0;
    EXPECT_TRUE(defaulted.OrderingApplies());
    EXPECT_EQ(defaulted.OrderingNote(), "");

    // Without the flag, the dialog reads the block: ordering 2 and threshold "7", as set above.
    FCDialogModel model(params, false);
    EXPECT_EQ(model.ordering, 2);
    EXPECT_EQ(model.thresholdText, "7");
    RecordingDialogMessages messages;
    model.thresholdText = "-1";
    EXPECT_FALSE(model.OnOK(messages));
    // 0 is allowed (it turns the check off): the refusal does not ask for a positive number.
    EXPECT_EQ(messages.Only().text, "Please enter a whole number, 0 or more.");
    // A refusal writes nothing, so the threshold stays 7.
    EXPECT_EQ(params.GetParameter(2), 7);
    model.thresholdText = "0";
    model.ordering = 0;
    // OK writes the ordering to parameter 1 and the threshold to parameter 2, here both 0.
    ASSERT_TRUE(model.OnOK(messages));
    EXPECT_EQ(params.GetParameter(1), 0);
    EXPECT_EQ(params.GetParameter(2), 0);

    params.SetParameter(1, 9);
    // An ordering of 9 has no entry, so the dialog shows none selected (-1) and OK asks for one.
    FCDialogModel unknown(params, false);
    EXPECT_EQ(unknown.ordering, -1);
    messages.boxes.clear();
    EXPECT_FALSE(unknown.OnOK(messages));
    EXPECT_EQ(messages.Only().text, "Please select a Variable Ordering Heuristic");
}

TEST(GLSDialogModelTest, RangesAndSwitches) {
    struct Case {
        const char* name;
        std::string lambda, seed, scaling;
        std::string text;
        GLSDialogModel::Field focus;
    };
    using F = GLSDialogModel::Field;
    // The cases give the ranges: seed 1 to 9999, lambda a whole number from 0 to 9999, scaling 0
    // to 9999. Each refusal names its range, moves the focus and leaves the block equal to its
    // copy.
    const std::vector<Case> cases{
        {"seed 0", "1", "0", "2", "Please enter an integer between 1 and 9999.", F::Seed},
        {"lambda too large", "10000", "5", "2", "Please enter an integer between 0 and 9999.", F::Lambda},
        {"lambda not a number", "1.5", "5", "2", "Please enter an integer.", F::Lambda},
        {"scaling negative", "1", "5", "-2", "Please enter a whole number, 0 or more.", F::Scaling},
        {"scaling too large", "1", "5", "10000", "Please enter an integer between 0 and 9999.", F::Scaling},
    };
    for (const Case& c : cases) {
        AlgParams params = Block(AlgParams::Family::GuidedLocalSearch);
        const AlgParams before = params;
        RecordingDialogMessages messages;
        GLSDialogModel model(params);
        // The comma operator sets all three texts in one statement.
        model.lambdaText = c.lambda, model.seedText = c.seed, model.scalingText = c.scaling;
        EXPECT_FALSE(model.OnOK(messages)) << c.name;
        EXPECT_EQ(messages.Only().text, c.text) << c.name;
        EXPECT_EQ(model.GetFocus(), c.focus) << c.name;
        EXPECT_EQ(params, before) << c.name;
    }
    AlgParams params = Block(AlgParams::Family::GuidedLocalSearch);
    GLSDialogModel model(params);
    EXPECT_EQ(model.seedText, "1000");
    EXPECT_TRUE(model.learning);
    // The defaults are seed "1000" with learning on; OK with learning off writes 0 to parameter 3
    // and the seed 42 to parameter 5.
    model.learning = false;
    model.seedText = "42";
    RecordingDialogMessages messages;
    ASSERT_TRUE(model.OnOK(messages));
    EXPECT_EQ(params.GetParameter(3), 0);
    EXPECT_EQ(params.GetParameter(5), 42);
}

TEST(GADialogModelTest, RangesAndABreedablePopulation) {
    struct Case {
        const char* name;
        int field;
        std::string text;
        std::string shown;
        int focus;
    };
    // Field indexes are 0 population (3 to 500), 1 crossover (0 to 100), 3 selection pool in
    // percent and 4 maximum generation (1 to 5000). With the default population of 100, a pool of
    // 2% holds 2 members, fewer than the 3 required.
    const std::vector<Case> cases{
        {"population 501", 0, "501", "Please enter an integer between 3 and 500.", 0},
        {"population 2", 0, "2", "Please enter an integer between 3 and 500.", 0},
        {"crossover 101", 1, "101", "Please enter an integer between 0 and 100.", 1},
        {"max generation 0", 4, "0", "Please enter an integer between 1 and 5000.", 4},
        {"pool of 2", 3, "2",
         "Selection Pool Size(%) too small\nThe pool must hold at least 3 of the Population", 3},
    };
    for (const Case& c : cases) {
        AlgParams params = Block(AlgParams::Family::GeneticAlgorithm);
        const AlgParams before = params;
        RecordingDialogMessages messages;
        GADialogModel model(params);
        // The case's index picks the text, and the focus is reported as that same index.
        model.texts[static_cast<std::size_t>(c.field)] = c.text;
        EXPECT_FALSE(model.OnOK(messages)) << c.name;
        EXPECT_EQ(messages.Only().text, c.shown) << c.name;
        EXPECT_EQ(model.GetFocus(), c.focus) << c.name;
        EXPECT_EQ(params, before) << c.name;
    }
    AlgParams params = Block(AlgParams::Family::GeneticAlgorithm);
    GADialogModel model(params);
    // A change made after the model is built does not reach its texts, which still show "100"; OK
    // then overwrites parameter 1 with 20.
    params.SetParameter(1, 7);
    EXPECT_EQ(model.texts[0], "100");
    model.texts[0] = "20";
    RecordingDialogMessages messages;
    ASSERT_TRUE(model.OnOK(messages));
    EXPECT_EQ(params.GetParameter(1), 20);
    // Parameter 4 comes out as 25 although only the population text was changed.
    EXPECT_EQ(params.GetParameter(4), 25);
}

TEST(TabuDlgModelTest, ABothZeroTenureIsRefused) {
    AlgParams params = Block(AlgParams::Family::TabuSearch);
    const AlgParams before = params;
    RecordingDialogMessages messages;
    TabuDlgModel model(params);
    EXPECT_EQ(model.minimumText, "5");
    // The default minimum is "5". Both periods at 0 are refused, with the focus on the minimum and
    // the block unchanged; a minimum of 3 with a maximum of 0 is then accepted.
    model.minimumText = "0";
    model.maximumText = "0";
    EXPECT_FALSE(model.OnOK(messages));
    EXPECT_EQ(messages.Only().text, "Please enter an integer not less than 1");
    EXPECT_EQ(model.GetFocus(), TabuDlgModel::Field::MinimumPeriod);
    EXPECT_EQ(params, before);
    model.minimumText = "3";
    model.approximate = true;
    // OK writes the minimum 3 to parameter 1, the maximum 0 to parameter 2, and approximate as 1
    // to parameter 3.
    ASSERT_TRUE(model.OnOK(messages));
    EXPECT_EQ(params.GetParameter(1), 3);
    EXPECT_EQ(params.GetParameter(2), 0);
    EXPECT_EQ(params.GetParameter(3), 1);
}

TEST(RunDialogsTest, TimeCountExpertAndExternalSolvers) {
    RecordingDialogMessages messages;
    TimeDlgModel time(10);
    time.minutesText = "31";
    // The time box takes 1 to 30 minutes, so 31 is refused; OnUseDefault then sets it so that OK
    // gives 5.
    EXPECT_FALSE(time.OnOK(messages));
    time.OnUseDefault();
    ASSERT_TRUE(time.OnOK(messages));
    EXPECT_EQ(time.GetMinutes(), 5);

    CountDlgModel count;
    EXPECT_EQ(count.countText, "1");
    count.countText = "0";
    // The count starts at "1"; 0 is below 1 and 99999999999 exceeds 4294967295, the unsigned
    // 32-bit top, and each gets its own message.
    EXPECT_FALSE(count.OnOK(messages));
    count.countText = "99999999999";
    EXPECT_FALSE(count.OnOK(messages));
    count.countText = "12";
    ASSERT_TRUE(count.OnOK(messages));
    EXPECT_EQ(count.GetCount(), 12);

    ExpertDlgModel expert({"GFC", "GLS"}, 20);
    expert.timeLimitText = "0";
    // A limit of 0 is refused and 999999, the top of the range, is accepted; OnClearStats marks
    // the request.
    EXPECT_FALSE(expert.OnOK(messages));
    expert.OnClearStats();
    EXPECT_TRUE(expert.IsClearStatsRequested());
    expert.timeLimitText = "999999";
    EXPECT_TRUE(expert.OnOK(messages));
    // All refusals land in one log, in order: time 31, count 0, count too large, expert 0.
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Please enter an integer between 1 and 30.",
                                                          "Please enter an integer not less than 1",
                                                          "Please enter an integer between 0 and 4294967295.",
                                                          "Please enter an integer between 1 and 999999."}));

    // Entries are a name and a user number, and Line shows the user number, not the index. Before
    // any choice GetChosen returns 3 with no choice made. OnChoose(2) is past the two entries and
    // picks nothing, while double-clicking entry 1 chooses it, user 4.
    ExSolDlgModel solvers({{"Melvane 1", 1}, {"Melvane 2", 4}});
    EXPECT_EQ(solvers.Line(1), "User#4: Melvane 2");
    EXPECT_EQ(solvers.GetChosen(), 3);
    EXPECT_FALSE(solvers.HasChoice());
    EXPECT_EQ(solvers.ChosenUser(), std::nullopt);
    solvers.OnChoose(2);
    EXPECT_FALSE(solvers.HasChoice());
    solvers.OnDoubleClick(1);
    EXPECT_TRUE(solvers.HasChoice());
    EXPECT_EQ(solvers.GetChosen(), 1);
    EXPECT_EQ(solvers.ChosenUser(), 4);

    // The entry with the focus (the first when the list opens) is what OK chooses; with none,
    // OK says so and keeps the dialog open.
    RecordingDialogMessages said;
    // current starts at 0, so OK picks that entry's user, 1.
    ExSolDlgModel focused({{"GLS", 1}, {"Melvane", 2}});
    EXPECT_EQ(focused.current, 0);
    EXPECT_TRUE(focused.OnOK(said));
    EXPECT_EQ(focused.ChosenUser(), 1);
    ExSolDlgModel none({{"GLS", 1}});
    none.current = -1;
    EXPECT_FALSE(none.OnOK(said));
    EXPECT_FALSE(none.HasChoice());
    ExSolDlgModel empty({});
    EXPECT_FALSE(empty.OnOK(said));
    EXPECT_EQ(said.Texts(), (std::vector<std::string>{"Nothing Selected", "Nothing Selected"}));
}

TEST(SolverDialogActionsTest, EachSettingOpensItsDialog) {
    TempFolder folder;
    RecordingDialogMessages messages;
    TavWorkbench::CTavDoc doc(&messages, folder.Path());
    ScriptedHost host;
    SolverDialogActions actions(doc, host);

    host.Script<TabuDlgModel>([](TabuDlgModel& m) {
        m.minimumText = "8";
        RecordingDialogMessages quiet;
        return m.OnOK(quiet);
    });
    doc.SetSolverSetting(TavWorkbench::SolverSetting::TabuSearch);
    EXPECT_TRUE(actions.SetParameters());
    // SetParameters opens the dialog of the document's solver setting; Tabu's accepted minimum, 8,
    // lands in block 3, parameter 1.
    EXPECT_EQ(doc.GetParameterBlock(3).GetParameter(1), 8);

    const AlgParams gls = doc.GetParameterBlock(1);
    doc.SetSolverSetting(TavWorkbench::SolverSetting::GuidedLocalSearch);
    // With no GLS script queued, SetParameters gives false and block 1 matches its copy.
    EXPECT_FALSE(actions.SetParameters());
    EXPECT_EQ(doc.GetParameterBlock(1), gls);
    doc.SetSolverSetting(TavWorkbench::SolverSetting::GuidedLocalSearch2);
    // GuidedLocalSearch2 also gives false, and ran shows that it opened no second dialog.
    EXPECT_FALSE(actions.SetParameters());
    EXPECT_EQ(host.ran, (std::vector<std::string>{"TabuDlgModel", "GLSDialogModel"}));

    host.Script<ExpertDlgModel>([](ExpertDlgModel& m) {
        // The expert dialog lists four names and starts with the time limit "20".
        EXPECT_EQ(m.Names().size(), 4u);
        EXPECT_EQ(m.timeLimitText, "20");
        m.timeLimitText = "45";
        m.OnClearStats();
        RecordingDialogMessages quiet;
        return m.OnOK(quiet);
    });
    doc.SetSolverSetting(TavWorkbench::SolverSetting::Expert);
    EXPECT_TRUE(actions.SetParameters());
    // OK writes 45 to the engine interval, and the cleared statistics leave each expert row at 1
    // run and 1 success.
    EXPECT_EQ(doc.GetEngineInterval(), 45);
    for (const auto& row : doc.GetExpertTable()) {
        EXPECT_EQ(row.runs, 1);
        EXPECT_EQ(row.successes, 1);
    }
}

} // namespace

// A dialog model's field, carrying the model's type.
template <class M> struct FieldOf {
    using Model = M;
    // The dialog's field enum value, compared with GetFocus.
    typename M::Field value;
};

// Every number box of the solver and run dialogs refuses an empty, malformed, negative or huge
// text with one box, its focus on that box, keeping the text and changing no parameter.
TEST(SolverDialogsSweep, EveryNumberBoxRefusesBadTextAndKeepsIt) {
    // One number box under test: a name for failure messages, and a call that types into the box
    // and runs OK.
    struct Box {
        std::string name;
        // Puts `text` into the box, runs OK into `messages`; the box's text after and whether the
        // focus is on the box.
        std::function<std::tuple<bool, std::string, bool>(const std::string&, RecordingDialogMessages&)> ok;
    };
    std::vector<Box> boxes;
    // A box of a dialog over a parameter block of `family`, whose text is the member `text`.
    const auto memberBox = [](const char* name, AlgParams::Family family, auto text, auto field) {
        return Box{name, [family, text, field](const std::string& typed, RecordingDialogMessages& m) {
                       AlgParams params = Block(family);
                       const AlgParams before = params;
                       typename decltype(field)::Model model(params);
                       model.*text = typed;
                       const bool accepted = model.OnOK(m) || params != before;
                       return std::make_tuple(accepted, model.*text, model.GetFocus() == field.value);
                   }};
    };
    const auto gls = [](GLSDialogModel::Field f) { return FieldOf<GLSDialogModel>{f}; };
    const auto tabu = [](TabuDlgModel::Field f) { return FieldOf<TabuDlgModel>{f}; };
    const AlgParams::Family glsFamily = AlgParams::Family::GuidedLocalSearch;
    const AlgParams::Family tabuFamily = AlgParams::Family::TabuSearch;
    boxes.push_back(memberBox("GLS lambda", glsFamily, &GLSDialogModel::lambdaText, gls(GLSDialogModel::Field::Lambda)));
    boxes.push_back(memberBox("GLS seed", glsFamily, &GLSDialogModel::seedText, gls(GLSDialogModel::Field::Seed)));
    boxes.push_back(
        memberBox("GLS scaling", glsFamily, &GLSDialogModel::scalingText, gls(GLSDialogModel::Field::Scaling)));
    boxes.push_back(memberBox("Tabu minimum", tabuFamily, &TabuDlgModel::minimumText,
                              tabu(TabuDlgModel::Field::MinimumPeriod)));
    boxes.push_back(memberBox("Tabu maximum", tabuFamily, &TabuDlgModel::maximumText,
                              tabu(TabuDlgModel::Field::MaximumPeriod)));
    boxes.push_back(
        memberBox("Tabu scaling", tabuFamily, &TabuDlgModel::scalingText, tabu(TabuDlgModel::Field::Scaling)));
    // One box per GA text, named from the dialog's field labels, with the focus compared with the
    // field's index.
    for (int field = 0; field < GADialogModel::kFieldCount; ++field)
        boxes.push_back(Box{std::string("GA ") + GADialogModel::Fields()[static_cast<std::size_t>(field)].label,
                            [field](const std::string& typed, RecordingDialogMessages& m) {
                                AlgParams params = Block(AlgParams::Family::GeneticAlgorithm);
                                const AlgParams before = params;
                                GADialogModel model(params);
                                model.texts[static_cast<std::size_t>(field)] = typed;
                                const bool accepted = model.OnOK(m) || params != before;
                                return std::make_tuple(accepted, model.texts[static_cast<std::size_t>(field)],
                                                       model.GetFocus() == field);
                            }});
    // These three dialogs are not checked for focus, so focused is given as true.
    boxes.push_back(Box{"Expert time limit", [](const std::string& typed, RecordingDialogMessages& m) {
                            ExpertDlgModel model({}, 60);
                            model.timeLimitText = typed;
                            return std::make_tuple(model.OnOK(m), model.timeLimitText, true);
                        }});
    boxes.push_back(Box{"Time minutes", [](const std::string& typed, RecordingDialogMessages& m) {
                            TimeDlgModel model(5);
                            model.minutesText = typed;
                            return std::make_tuple(model.OnOK(m), model.minutesText, true);
                        }});
    boxes.push_back(Box{"Count", [](const std::string& typed, RecordingDialogMessages& m) {
                            CountDlgModel model(1);
                            model.countText = typed;
                            return std::make_tuple(model.OnOK(m), model.countText, true);
                        }});
    for (const Box& box : boxes)
        for (const std::string typed : {"", "12x", "abc", "-5", "99999999999", "1e400"}) {
            RecordingDialogMessages messages;
            const auto [accepted, after, focused] = box.ok(typed, messages);
            // ExpectRefusedAndKept gets how many message boxes were shown and whether the text and
            // the focus held.
            ExpectRefusedAndKept(box.name, typed, accepted, messages.boxes.size(), after, focused);
        }
}
