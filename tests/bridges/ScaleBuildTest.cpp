// Building complete search's model grows with the problem: the bytes asked of the heap while a
// problem is translated are counted, not timed.

#include "AllocationMeter.hpp"

#include "bridges/AlgParams.hpp"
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

// Bytes asked while the complete search's model of the (parsed) problem is built.
std::size_t BytesToBuild(const std::string& text) {
    RawCSP problem;
    ParserInfo info;
    const ParserErr err = ParseCSPText(text, &info, &problem);
    EXPECT_TRUE(err.IsOk()) << err.Message();
    const AlgParams params = AlgParams::Defaults(AlgParams::Family::CompleteSearch);
    const std::size_t before = AllocationMeter::BytesAsked();
    RawGFCSolver solver(&problem, &params);
    return AllocationMeter::BytesAsked() - before;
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
