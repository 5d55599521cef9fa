// Every road over deeply nested and long chained expressions, run as a user runs it: the
// deepest nesting the parser takes is solved (or refused with a message) by each road without
// exhausting the stack, anything deeper is refused with the bound at its line, and long chains
// of one operator are taken. A crash shows as an exit code of 128 and a signal.

#include "ToolProcess.hpp"
#include "language/ParseContext.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string DeepProblem(const std::string& statement) {
    return "problem: deep\n{\n  domains { intdom d = [0, 3]; }\n  variables { intvar x :: d; intvar y :: d; "
           "}\n"
           "  constraints {\n" +
           statement + "\n  }\n}\n";
}

std::string Times(const std::string& part, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += part;
    return text;
}

// Runs the problem through every road; each must end by itself with exit code 0 (solved)
// or 1 (refused, with a message saying why).
void ExpectEveryRoadEndsCleanly(const std::string& problem) {
    const std::vector<std::vector<std::string>> roads = {
        {TAV_PARSE_PROGRAM, "--dump", "-"},
        {TAV_SOLVE_PROGRAM, "-", "--solver", "gfc", "--time-limit", "5"},
        {TAV_SOLVE_PROGRAM, "-", "--solver", "gls", "--time-limit", "5"},
        {TAV_SOLVE_PROGRAM, "-", "--solver", "gls2", "--time-limit", "5"},
        {TAV_SOLVE_PROGRAM, "-", "--solver", "tabu", "--time-limit", "5"},
        {TAV_SOLVE_PROGRAM, "-", "--solver", "ga", "--time-limit", "5"},
        {TAV_SOLVE_PROGRAM, "-", "--solver", "ext", "--time-limit", "5"},
        {TAV_SOLVE_PROGRAM, "--describe", "-"},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road[0] + " " + road[1] + " " + road[road.size() > 3 ? 3 : 1]);
        const ToolProcess::Result run = ToolProcess::Run(road, problem);
        EXPECT_TRUE(run.code == 0 || run.code == 1) << run.code << "\n" << run.err;
        if (run.code == 1) {
            EXPECT_NE(run.err, "") << "refused without a word";
        }
    }
}

struct Nested {
    const char* name;
    // The statement nesting `depth` operators inside one another.
    std::string (*statement)(int depth);
};

const Nested kNested[] = {
    {"not", [](int n) { return Times("not ", n - 1) + "(x = 1);"; }},
    {"unary minus", [](int n) { return "x = " + Times("- ", n - 1) + "y;"; }},
    {"abs", [](int n) { return "x = " + Times("abs(", n - 1) + "y" + std::string(n - 1, ')') + ";"; }},
};

void ExpectNestingTakenToItsBoundAndRefusedPastIt(const Nested& form) {
    SCOPED_TRACE(form.name);
    const int bound = TavLanguage::ParseContext::kMaxExpressionDepth;
    ExpectEveryRoadEndsCleanly(DeepProblem(form.statement(bound)));
    // Past the bound, and far past it, the parse says so on every road before any solver starts.
    for (int depth : {bound + 1, 20'000}) {
        const std::string deeper = DeepProblem("x = 1;\n" + form.statement(depth));
        for (const char* program : {TAV_PARSE_PROGRAM, TAV_SOLVE_PROGRAM}) {
            const ToolProcess::Result run = ToolProcess::Run({program, "-"}, deeper);
            EXPECT_EQ(run.code, 1) << depth;
            EXPECT_EQ(run.err.rfind("<stdin>:7:", 0), 0u) << run.err;
            EXPECT_NE(run.err.find(" too deeply: more than "), std::string::npos) << run.err;
        }
    }
}

} // namespace

TEST(DeepNesting, NotTakenToItsBoundOnEveryRoadAndRefusedPastIt) {
    ExpectNestingTakenToItsBoundAndRefusedPastIt(kNested[0]);
}

TEST(DeepNesting, UnaryMinusTakenToItsBoundOnEveryRoadAndRefusedPastIt) {
    ExpectNestingTakenToItsBoundAndRefusedPastIt(kNested[1]);
}

TEST(DeepNesting, AbsTakenToItsBoundOnEveryRoadAndRefusedPastIt) {
    ExpectNestingTakenToItsBoundAndRefusedPastIt(kNested[2]);
}

TEST(DeepNesting, BracketsThatOnlyGroupAndNestedStatementsEndEveryRoad) {
    ExpectEveryRoadEndsCleanly(
        DeepProblem("x = " + std::string(20'000, '(') + "y" + std::string(20'000, ')') + ";"));
    const std::string forall = Times("forall (i in [1..1]) { ", 3000) + "x = 1;" + std::string(3000, '}');
    const ToolProcess::Result run = ToolProcess::Run({TAV_SOLVE_PROGRAM, "-"}, DeepProblem(forall));
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("Nested too deeply: more than 2000 brackets inside one another"),
              std::string::npos)
        << run.err;
}

TEST(DeepNesting, LongChainsOfSumsAndConjunctionsEndEveryRoad) {
    // One variable many times over: each change of it reaches every link.
    ExpectEveryRoadEndsCleanly(DeepProblem("x <= y" + Times(" + y - x", 500) + " + 3;"));
    ExpectEveryRoadEndsCleanly(DeepProblem("x = 1" + Times(" and y = 1", 500) + ";"));
}

TEST(DeepNesting, LongChainsOfDisjunctionsProductsAndParitiesEndEveryRoad) {
    ExpectEveryRoadEndsCleanly(DeepProblem("x = 1" + Times(" or y = 1", 200) + ";"));
    ExpectEveryRoadEndsCleanly(DeepProblem("x <= y" + Times(" * y", 200) + ";"));
    ExpectEveryRoadEndsCleanly(DeepProblem("x = 1" + Times(" xor y = 1", 199) + ";"));
}

TEST(DeepNesting, LinearProgrammesNestedAndChainedEndTheSimplex) {
    const std::string head = "problem: lp\n{\n  variables { realvar r; }\n  constraints {\n";
    const std::string tail = "\n  }\n  optimisation { minimise(r); }\n}\n";
    const int bound = TavLanguage::ParseContext::kMaxExpressionDepth;
    for (const std::string& constraint :
         {"r <= 1" + Times(" + r - r", 20'000) + ";\n    r >= 0;", "r >= " + Times("- ", bound - 1) + "1;",
          "r >= " + std::string(TavLanguage::ParseContext::kMaxNesting, '(') + "r" +
              std::string(TavLanguage::ParseContext::kMaxNesting, ')') + " - 5;"}) {
        const ToolProcess::Result run = ToolProcess::Run(
            {TAV_SOLVE_PROGRAM, "-", "--solver", "lp", "--time-limit", "5"}, head + constraint + tail);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.out.find("status: optimal"), std::string::npos) << run.out;
    }
}
