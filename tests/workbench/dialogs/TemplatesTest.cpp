// The five problem templates: what each generates, that it parses, and that the examples solve.
#include "WizardScript.hpp"

#include "workbench/CTavDoc.hpp"
#include "workbench/HeadlessSolveDriver.hpp"
#include "workbench/dialogs/templates/ProblemTemplates.hpp"
#include "workbench/model/ProblemText.hpp"

#include "bridges/RawEvaluator.hpp"
#include "language/RawParser.hpp"
#include "language/raw/RawInt.hpp"

#include "RecordingMessages.hpp"
#include "TempFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using namespace TavLanguage;
using namespace TavDialogs;
using TavWorkbench::CTavDoc;

namespace {

// Splits on "\r\n" only, and every line, the last included, must end with one. For example,
// "a\r\nb\r\n" gives {"a", "b"} and empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "a line without its line end in: " << text;
        // A tail without its line end fails the test above and is dropped instead of being
        // returned.
        if (end == std::string::npos) break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Looks a constraint up by ID. A missing ID fails the test, then the index is clamped to 0 so the
// caller's checks still run.
const TavWorkbench::CConstraint& Constraint(const CTavDoc& doc, const std::string& id) {
    const int index = doc.GetConstraints().FindConstraint(id);
    EXPECT_GE(index, 0) << id;
    return *doc.GetConstraints()[std::max(index, 0)];
}

// Parses the document's whole problem text and returns the parser's message, or empty text when it
// parses.
std::string ParseError(const CTavDoc& doc) {
    RawCSP raw;
    const ParserErr error = ParseCSPText(doc.GetProblemText(), nullptr, &raw);
    return error.IsOk() ? std::string() : error.Message();
}

class TemplatesTest : public ::testing::Test {
protected:
    // The member order matters as in the other fixture: doc is built after messages and folder.
    TemplatesTest() : doc(&messages, folder.Path()) { doc.OnNewDocument(); }

    TempFolder folder;
    RecordingMessages messages;
    CTavDoc doc;
};

TEST_F(TemplatesTest, EveryTemplateGeneratesAProblemThatParses) {
    // The arguments are staff, shifts, days, minimum free days and default demand; the nurse tests
    // below show this through their variable and line counts.
    const CSchedule schedule(3, 2, 7, 2, 1);
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"queens", [&] { BuildQueensProblem(doc, 8); }},
        {"salesman",
         [&] {
             // The options hold route limit 1881, start city ticked and start city 1;
             // SalesmanWithTheBuiltInDistances shows each one in the generated text.
             BuildSalesmanProblem(doc, 10, {1881, true, 1});
         }},
        {"nurses", [&] { BuildNurseProblem(doc, schedule); }},
        {"nurse sets", [&] { BuildNurseSetProblem(doc, schedule); }},
        {"nurses of 4 days", [&] { BuildNurseProblem(doc, CSchedule(2, 3, 4, 1, 1)); }},
        {"bins", [&] { BuildBinProblem(doc); }},
        {"bin sets", [&] { BuildBinSetProblem(doc); }},
    };
    // Every build runs on the same document in turn, so each template must leave a parsable
    // problem after replacing the previous one.
    for (const auto& [name, build] : cases) {
        build();
        EXPECT_EQ(ParseError(doc), "") << name << "\n" << doc.GetProblemText();
        EXPECT_FALSE(doc.GetVariables().IsEmpty()) << name;
    }
}

TEST_F(TemplatesTest, QueensIsOneConstantDomainArrayAndConstraint) {
    doc.SetTitle("before");
    BuildQueensProblem(doc, 8);
    ASSERT_EQ(doc.GetConstants().GetSize(), 1);
    EXPECT_EQ(doc.GetConstants()[0]->GetModelText(), "Queens := 8;");
    ASSERT_EQ(doc.GetDomains().GetSize(), 1);
    EXPECT_EQ(TavWorkbench::DomainLine(*doc.GetDomains()[0]), "IntDom Column=[0,Queens-1];");
    ASSERT_EQ(doc.GetVariables().GetSize(), 1);
    EXPECT_EQ(doc.GetVariables()[0]->GetModelText(), "IntVar Row[Queens]::Column;");
    ASSERT_EQ(doc.GetConstraints().GetSize(), 1);
    const auto& straints = *doc.GetConstraints()[0];
    EXPECT_EQ(straints.GetID(), "Straints");
    EXPECT_EQ(SplitLines(straints.GetText()).size(), 6u);
    // No '8' anywhere in the constraint: the board size appears only through the constant Queens.
    EXPECT_EQ(straints.GetText().find('8'), std::string::npos);
    EXPECT_EQ(straints.GetReferencedIDs(), std::vector<std::string>{"Row"});
    EXPECT_EQ(doc.GetTitle(), "Queens Problem");
}

TEST_F(TemplatesTest, EightQueensSolvesToNinetyTwoSolutions) {
    BuildQueensProblem(doc, 8);
    // Complete search without its thrashing check, which ends a search early by default.
    doc.GetParameterBlock(0).SetParameter(2, 0);
    TavWorkbench::HeadlessSolveDriver driver(doc);
    const auto outcome = driver.Run(-1);
    ASSERT_TRUE(outcome.started) << doc.GetLastParseError();
    // 92 is the well-known number of solutions to eight queens, reached only by a complete search.
    EXPECT_EQ(outcome.found, 92);
}

TEST_F(TemplatesTest, SalesmanWithTheBuiltInDistances) {
    // The default route limit for the built-in table and 10 cities is 1881, which the options
    // below use.
    EXPECT_EQ(DefaultRouteLimit(doc.GetDistances(), 10), 1881);
    BuildSalesmanProblem(doc, 10, {1881, true, 1});
    EXPECT_EQ(Constraint(doc, "StartCity").GetText(), "City[0] = 1 ;");
    EXPECT_EQ(Constraint(doc, "Different").GetText(), "AllDifferent(City);");
    EXPECT_EQ(Constraint(doc, "Limits").GetText(), "sum(Dist) < 1881;");
    // Each of the ten Distances constraints has 90 lines, one for each ordered pair of distinct
    // cities, 10 × 9.
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(SplitLines(Constraint(doc, "Distances" + std::to_string(k)).GetText()).size(), 90u) << k;
    const auto tenth = SplitLines(Constraint(doc, "Distances10").GetText());
    // Distances10 ties position 9 to position 0, closing the tour, and uses the built-in 105
    // between cities 1 and 2.
    EXPECT_EQ(tenth.front(), "(city[9] = 1) And (city[0] = 2) Implies (Dist[9] = 105);");
    EXPECT_EQ(doc.GetTitle(), "Travelling Salesman");

    // Building again with the start city unticked drops the StartCity constraint.
    BuildSalesmanProblem(doc, 10, {1881, false, 1});
    EXPECT_LT(doc.GetConstraints().FindConstraint("StartCity"), 0);
}

// The tour the solver finds is checked by the evaluator against the parsed problem, and its cost
// against the distance table by this test's own reckoning.
TEST_F(TemplatesTest, SalesmanTourCostIsConfirmedByTheEvaluator) {
    // A copy of the distance table taken before building, for the test's own reckoning of the
    // tour.
    const TavWorkbench::GridMap distances = doc.GetDistances();
    BuildSalesmanProblem(doc, 10, {1881, true, 1});
    TavWorkbench::HeadlessSolveDriver driver(doc);
    const auto outcome = driver.Run(1);
    ASSERT_TRUE(outcome.started) << doc.GetLastParseError();
    ASSERT_EQ(outcome.found, 1);
    const auto& store = doc.GetSolutions();
    std::vector<int> city(10), dist(10);
    RawSolution solution;
    for (int column = 0; column < store.GetSize(); ++column) {
        const auto& record = *store[column];
        // Each stored record is one variable, and its first value comes from the single solution
        // found.
        const int value = std::stoi(record.GetValues().at(0));
        // Names compare ignoring case: the evaluator takes "city[0]" for the declared "City[0]".
        std::string name = record.GetID();
        // Lowercased names let the lookups below match "city[p]" and "dist[p]" whatever case the
        // record uses.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        solution.AddLabel(RawLabel(name, RPtr<RawExpr>(new RawInt(value))));
        for (int p = 0; p < 10; ++p) {
            if (name == "city[" + std::to_string(p) + "]") city[p] = value;
            if (name == "dist[" + std::to_string(p) + "]") dist[p] = value;
        }
    }
    RawCSP problem;
    ASSERT_TRUE(ParseCSPText(doc.GetProblemText(), nullptr, &problem).IsOk());
    const TavBridges::RawEvaluator evaluator(problem);
    const TavBridges::RawEvaluation evaluation = evaluator.Evaluate(solution);
    // The evaluator checks the solver's labels against the parsed problem; its first fault is
    // printed on failure.
    EXPECT_TRUE(evaluation.feasible) << (evaluation.faults.empty() ? "" : evaluation.faults.front());

    // The tour must be a permutation of cities 1 to 10 starting at city 1.
    std::vector<int> sorted = city;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(city[0], 1);
    int tour = 0;
    // Each leg p runs to position (p + 1) % 10, so the last leg returns to the start. Each dist
    // entry must equal the table's distance, and the sum must stay under the limit.
    for (int p = 0; p < 10; ++p) {
        int d = 0;
        ASSERT_TRUE(distances.LookupDistance(city[p], city[(p + 1) % 10], d));
        EXPECT_EQ(dist[p], d) << "step " << p;
        tour += d;
    }
    EXPECT_LT(tour, 1881);

    // A leg whose distance is not the table's is caught.
    RawSolution wrong;
    // The copy of the labels changes only the first leg, raising its distance by 1. It checks both
    // spellings of the name, since the labels were stored lowercased.
    for (const RawLabel& label : solution.GetLabels()) {
        const bool firstLeg = label.GetName() == "dist[0]" || label.GetName() == "Dist[0]";
        wrong.AddLabel(firstLeg ? RawLabel(label.GetName(), RPtr<RawExpr>(new RawInt(dist[0] + 1))) : label);
    }
    EXPECT_FALSE(evaluator.Evaluate(wrong).feasible);
}

TEST_F(TemplatesTest, NurseScheduleTexts) {
    // Three staff give three span variables. Demand0 has one line per shift and Restrictions
    // requires at least 2 free days, shown as value 0.
    BuildNurseProblem(doc, CSchedule(3, 2, 7, 2, 1));
    EXPECT_EQ(doc.GetVariables().GetSize(), 3);
    const auto demand0 = SplitLines(Constraint(doc, "Demand0").GetText());
    ASSERT_EQ(demand0.size(), 2u);
    EXPECT_EQ(demand0[0], "Count([Staff1Span[0],Staff2Span[0],Staff3Span[0]],[1])=3;");
    EXPECT_EQ(SplitLines(Constraint(doc, "Restrictions").GetText())[1], "Count (Staff2Span, [0]) >= 2;");
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(SplitLines(Constraint(doc, "NextShift" + std::to_string(s)).GetText()).size(), 12u);
    EXPECT_EQ(SplitLines(Constraint(doc, "NextShift1").GetText())[1],
              "Staff2Span[0] = 3 implies Staff2Span[1] <> 1 and Staff2Span[1] <> 2;");
    EXPECT_EQ(doc.GetTitle(), "Scheduling");

    // With one staff, four days and three shifts, Nights and NightsDayOff exist but are empty, and
    // there is no NextShift1 because only staff 0 has one.
    BuildNurseProblem(doc, CSchedule(1, 3, 4, 1, 1));
    EXPECT_EQ(Constraint(doc, "Nights").GetText(), "");
    EXPECT_EQ(Constraint(doc, "NightsDayOff").GetText(), "");
    EXPECT_LT(doc.GetConstraints().FindConstraint("NextShift1"), 0);

    // With five days, Nights allows at most 4 nights, value 3, per staff. NightsDayOff forces a
    // day off, value 0, after four nights in a row.
    BuildNurseProblem(doc, CSchedule(2, 3, 5, 1, 1));
    EXPECT_EQ(
        SplitLines(Constraint(doc, "Nights").GetText()),
        (std::vector<std::string>{
            "Count([Staff1Span[0],Staff1Span[1],Staff1Span[2],Staff1Span[3],Staff1Span[4]],[3]) <= 4;",
            "Count([Staff2Span[0],Staff2Span[1],Staff2Span[2],Staff2Span[3],Staff2Span[4]],[3]) <= 4;"}));
    EXPECT_EQ(SplitLines(Constraint(doc, "NightsDayOff").GetText())[0],
              "Count([Staff1Span[0],Staff1Span[1],Staff1Span[2],Staff1Span[3]],[3]) = 4 implies "
              "Staff1Span[4] = 0;");
}

// Every demand cell is kept under its own shift and day: shift 3 on day column 1 is not shift 1
// on day column 3.
TEST_F(TemplatesTest, DemandsOfEveryCellReachTheSchedule) {
    // Each demand is 10 × shift + day column, so a value names its own cell. For example, 31 is
    // shift 3 in column 1, which is day 0, and 15 is shift 1 in column 5, which is day 4.
    auto& map = doc.GetDistances();
    for (unsigned k = 1; k <= 3; ++k)
        for (unsigned d = 1; d <= 7; ++d)
            map.SetDemand(k, d, static_cast<int>(10 * k + d));
    BuildNurseProblem(doc, CSchedule(2, 3, 7, 1, 1));
    const auto demand0 = SplitLines(Constraint(doc, "Demand0").GetText());
    ASSERT_EQ(demand0.size(), 3u);
    EXPECT_EQ(demand0[2], "Count([Staff1Span[0],Staff2Span[0]],[3])=31;");
    EXPECT_EQ(SplitLines(Constraint(doc, "Demand4").GetText())[0],
              "Count([Staff1Span[4],Staff2Span[4]],[1])=15;");

    // The set version writes 3 × 7 = 21 lines, shift by shift; index 14 = 2 × 7 + 0 is shift 3 on
    // day 0, which must read 31.
    BuildNurseSetProblem(doc, CSchedule(2, 3, 7, 1, 1));
    const auto demands = SplitLines(Constraint(doc, "ShiftDemand").GetText());
    ASSERT_EQ(demands.size(), 21u);
    EXPECT_EQ(demands[14], "#Shift3[0] = 31 ;");
}

TEST_F(TemplatesTest, NurseSetTexts) {
    // Four staff, seven days and two free days: the ForAll runs over the four staff and allows at
    // most 7 − 2 = 5 working days each.
    BuildNurseSetProblem(doc, CSchedule(4, 3, 7, 2, 1));
    const auto daysOff = SplitLines(Constraint(doc, "DaysOff").GetText());
    EXPECT_EQ(daysOff, (std::vector<std::string>{"ForAll(i = [1..4])", "{",
                                                 "Count(Shift1++Shift2++Shift3,[i]) <= 5;", "}"}));
    EXPECT_EQ(SplitLines(Constraint(doc, "ShiftDay").GetText())[0],
              "AllDisjoint([Shift1[0],Shift2[0],Shift3[0]]);");
    // ShiftDay's text names shift sets, yet the constraint reports no referenced IDs.
    EXPECT_TRUE(Constraint(doc, "ShiftDay").GetReferencedIDs().empty());
}

TEST_F(TemplatesTest, BinsKeepTheTitleAndBinSetsSetIt) {
    // The Bin template leaves a title set beforehand unchanged, while the Bin Sets template
    // replaces it.
    doc.SetTitle("Mine");
    BuildBinProblem(doc);
    EXPECT_EQ(doc.GetTitle(), "Mine");
    EXPECT_EQ(SplitLines(Constraint(doc, "Capacity").GetText()).size(), 4u);
    BuildBinSetProblem(doc);
    EXPECT_EQ(doc.GetTitle(), "Scheduling");
    EXPECT_EQ(doc.GetDomains().GetSize(), 3);
    EXPECT_EQ(SplitLines(Constraint(doc, "NoMix").GetText()).size(), 7u);
}

} // namespace
