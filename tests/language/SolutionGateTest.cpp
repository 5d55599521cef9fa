// The gate every solution of a solve passes: each engine judges its own repeats, the run lists
// a solution once, and when optimising only one better than every one listed before.
#include "language/raw/SolutionGate.hpp"
#include "language/raw/RawInt.hpp"

#include "ParseHelpers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace TavLanguage;

namespace {

// x = `x`, with the cost and soft-cost labels when given.
RawSolution Sol(int x, std::optional<int> cost = std::nullopt, std::optional<int> soft = std::nullopt) {
    RawSolution s;
    s.AddLabel(RawLabel("x", RPtr<RawExpr>(new RawInt(x))));
    if (cost) s.SetCost(RPtr<RawExpr>(new RawInt(*cost)));
    if (soft) s.SetSoftCost(RPtr<RawExpr>(new RawInt(*soft)));
    return s;
}

const std::string kDomain = "domains {\nintdom d = [-5, 9];\n}\n";

const char* Letter(SolutionGate::Verdict verdict) {
    switch (verdict) {
    case SolutionGate::Verdict::Listed:
        return "L";
    case SolutionGate::Verdict::Repeat:
        return "R";
    case SolutionGate::Verdict::NotBetter:
        return "N";
    case SolutionGate::Verdict::Full:
        return "F";
    }
    return "?";
}

struct OfferCase {
    const char* name;
    const char* target; // the optimisation block, empty for none; "-" for no problem at all
    int wanted;
    std::vector<RawSolution> offered;
    const char* verdicts; // one letter per offer
};

} // namespace

TEST(SolutionGate, ListsEachSolutionOnceAndWhenOptimisingOnlyABetterOne) {
    const std::string softs = "soft(x < 0, 4);\n";
    const std::vector<OfferCase> cases = {
        {"satisfaction: repeats are not listed", "", -1, {Sol(1), Sol(2), Sol(1), Sol(3)}, "LLRL"},
        {"no problem: everything is listed", "-", -1, {Sol(1), Sol(1)}, "LL"},
        {"at most the wanted number", "", 2, {Sol(1), Sol(2), Sol(3)}, "LLF"},
        {"minimise: equal and worse are not better",
         "minimise(x);",
         -1,
         {Sol(5, 5), Sol(5, 5), Sol(6, 6), Sol(3, 3), Sol(4, 3)},
         "LNNLN"},
        {"maximise: larger is better", "maximise(x);", -1, {Sol(2, 2), Sol(1, 1), Sol(7, 7)}, "LNL"},
        {"soft cost alone is ranked",
         "soft",
         -1,
         {Sol(1, std::nullopt, 4), Sol(2, std::nullopt, 4), Sol(-1, std::nullopt, 0)},
         "LNL"},
        {"the rank adds the soft cost",
         "minimise(x); soft",
         -1,
         {Sol(1, 1, 4), Sol(2, 2, 0), Sol(3, 3, 0)},
         "LLN"},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string target = c.target;
        std::string constraints = "x >= -5;\n";
        if (const auto soft = target.find("soft"); soft != std::string::npos) {
            constraints += softs;
            target.erase(soft);
        }
        const ParseResult parsed =
            ParseText(Problem("intvar x :: d;\n", constraints, kDomain,
                              target.empty() || target == "-" ? "" : "optimisation {\n" + target + "\n}\n"));
        ASSERT_TRUE(parsed.Ok()) << parsed.Message();
        SolutionGate gate(target == "-" ? nullptr : parsed.problem.get(), c.wanted);
        std::string verdicts;
        for (const RawSolution& s : c.offered) {
            const bool would = gate.WouldList(s);
            const SolutionGate::Verdict verdict = gate.Offer(s);
            EXPECT_EQ(would, verdict == SolutionGate::Verdict::Listed) << verdicts.size();
            verdicts += Letter(verdict);
        }
        EXPECT_EQ(verdicts, c.verdicts);
        EXPECT_EQ(gate.Count(), static_cast<int>(std::count(verdicts.begin(), verdicts.end(), 'L')));
    }
}

TEST(SolutionGate, EachEngineJudgesItsOwnRepeats) {
    const ParseResult parsed = ParseText(Problem("intvar x :: d;\n", "x >= 0;\n", kDomain));
    ASSERT_TRUE(parsed.Ok()) << parsed.Message();
    SolutionGate gate(parsed.problem.get());
    const int a = gate.AddEngine();
    const int b = gate.AddEngine();
    EXPECT_TRUE(gate.Report(a, Sol(1)));
    EXPECT_EQ(gate.Offer(Sol(1)), SolutionGate::Verdict::Listed);
    // New to engine b, which keeps it; the run has listed it already.
    EXPECT_TRUE(gate.Report(b, Sol(1)));
    EXPECT_EQ(gate.Offer(Sol(1)), SolutionGate::Verdict::Repeat);
    EXPECT_FALSE(gate.Report(a, Sol(1)));
    EXPECT_FALSE(gate.Report(b, Sol(1)));
    // Reported but never offered (a run that ended first): listed when it is offered.
    EXPECT_TRUE(gate.Report(b, Sol(2)));
    EXPECT_TRUE(gate.WouldList(Sol(2)));

    SolutionGate crowded(nullptr);
    for (int i = 0; i < SolutionGate::kMaxEngines; ++i)
        EXPECT_EQ(crowded.AddEngine(), i);
    EXPECT_ANY_THROW(crowded.AddEngine());
}
