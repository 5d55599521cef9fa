// Building complete search's model grows with the problem: the bytes and blocks asked of the
// heap while a problem is translated, searched and checked are counted, not timed.

#include "AllocationMeter.hpp"

#include "bridges/AlgParams.hpp"
#include "bridges/RawEvaluator.hpp"
#include "bridges/RawGFCSolver.hpp"
#include "language/RawParser.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace TavLanguage;
using namespace TavBridges;

namespace {

std::string SumProblem(int n, const std::string& sum) {
    return "problem: t { domains { intdom d = [0, 1]; } variables { intvar x[" + std::to_string(n) +
           "] :: d; } constraints { " + sum + " = 1; } }\n";
}

void Parse(const std::string& text, RawCSP& problem) {
    ParserInfo info;
    const ParserErr err = ParseCSPText(text, &info, &problem);
    EXPECT_TRUE(err.IsOk()) << err.Message();
}

// Bytes asked while the complete search's model of the (parsed) problem is built.
std::size_t BytesToBuild(const std::string& text) {
    RawCSP problem;
    Parse(text, problem);
    const AlgParams params = AlgParams::Defaults(AlgParams::Family::CompleteSearch);
    const std::size_t before = AllocationMeter::BytesAsked();
    RawGFCSolver solver(&problem, &params);
    return AllocationMeter::BytesAsked() - before;
}

// What one stage asked of the heap, a variable.
struct PerVariable {
    double bytes;
    double blocks;
};
PerVariable Since(std::size_t bytes, std::size_t blocks, int variables) {
    return {static_cast<double>(AllocationMeter::BytesAsked() - bytes) / variables,
            static_cast<double>(AllocationMeter::BlocksAsked() - blocks) / variables};
}

} // namespace

TEST(ScaleBuild, ASumWrittenOutBuildsAsSumOverTheSameVariables) {
    // Each level of the tree of + used to copy every term below it: log2(n) copies a term.
    constexpr int kTerms = 16384;
    std::string written = "x[0]";
    for (int i = 1; i < kTerms; ++i)
        written += " + x[" + std::to_string(i) + "]";
    const std::size_t chain = BytesToBuild(SumProblem(kTerms, written));
    const std::size_t sum = BytesToBuild(SumProblem(kTerms, "sum(x)"));
    EXPECT_LE(static_cast<double>(chain), 1.15 * static_cast<double>(sum)) << chain << " bytes against " << sum;
}

TEST(ScaleBuild, ASumOverPlainVariablesCostsFewHeapBlocksAVariable) {
    // Building asked 11 blocks a variable (the variable, its state, a block for each of its
    // lists of constraints and wakes, two nodes in the sum's index of its terms, ...), and the
    // first solution 4 more (a node a label in the check) and 1,323 bytes.
    constexpr int kTerms = 16384;
    RawCSP problem;
    Parse(SumProblem(kTerms, "sum(x)"), problem);
    const AlgParams params = AlgParams::Defaults(AlgParams::Family::CompleteSearch);
    std::size_t bytes = AllocationMeter::BytesAsked();
    std::size_t blocks = AllocationMeter::BlocksAsked();
    RawGFCSolver solver(&problem, &params);
    const PerVariable build = Since(bytes, blocks, kTerms);
    EXPECT_LE(build.blocks, 4.5) << build.bytes << " bytes a variable";
    bytes = AllocationMeter::BytesAsked();
    blocks = AllocationMeter::BlocksAsked();
    ASSERT_TRUE(solver.Solve());
    const PerVariable solve = Since(bytes, blocks, kTerms);
    EXPECT_LE(solve.blocks, 3.5);
    EXPECT_LE(solve.bytes, 1250.0);
}

TEST(ScaleBuild, CheckingASolutionTakesNoHeapBlockALabel) {
    // The check kept its labels in a map (a node a label) and copied a sum's terms as whole
    // values (104 bytes each).
    constexpr int kTerms = 16384;
    RawCSP problem;
    Parse(SumProblem(kTerms, "sum(x)"), problem);
    RawSolution solution(1);
    for (int i = 0; i < kTerms; ++i)
        solution.AddLabel(RawLabel("x[" + std::to_string(i) + "]", MakeR<RawInt>(i == kTerms - 1 ? 1 : 0)));
    const RawEvaluator check(problem);
    const std::size_t bytes = AllocationMeter::BytesAsked();
    const std::size_t blocks = AllocationMeter::BlocksAsked();
    const RawEvaluation result = check.Evaluate(solution);
    const PerVariable asked = Since(bytes, blocks, kTerms);
    EXPECT_TRUE(result.feasible);
    EXPECT_LE(asked.blocks * kTerms, 64.0);
    EXPECT_LE(asked.bytes, 190.0);
}
