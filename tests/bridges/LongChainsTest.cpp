// Long chains of one operator as the parser gives them (rebuilt as balanced trees) keep the
// value they were written with, term by term and sign by sign.

#include "bridges/RawEvaluator.hpp"
#include "language/RawParser.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

using namespace TavLanguage;
using namespace TavBridges;

namespace {

// Three hundred terms is far longer than the balancing length, so a chain kept as written, one
// nested node per term, would be hundreds deep, while the depth checks below expect under 20.
constexpr int kChainTerms = 300;

} // namespace

TEST(LongChains, BalancedChainsKeepTheValueWrittenTermByTerm) {
    const std::string head = "problem: t {\ndomains { intdom d = [-3, 3]; }\nvariables { intvar v[" +
                             std::to_string(kChainTerms) + "] :: d; intvar r :: d; }\nconstraints {\n";
    // Fixed seeds make a failure repeatable, and SCOPED_TRACE names the seed that gave it.
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> value(-3, 3);
        RawEvaluator::Assignment assignment;
        std::vector<long long> values(kChainTerms);
        for (int i = 0; i < kChainTerms; ++i) {
            values[static_cast<std::size_t>(i)] = value(random);
            RawEvaluator::Value v;
            v.intValue = values[static_cast<std::size_t>(i)];
            assignment.Add("v[" + std::to_string(i) + "]", v);
        }
        // Signed sums, products and parity chains (xor, iff), each written left to right.
        std::string sum = "v[0]", product = "v[0]", xors = "v[0] = 1", iffs = "v[0] = 1";
        long long sumValue = values[0], productValue = values[0];
        bool xorValue = values[0] == 1, iffValue = values[0] == 1;
        for (int i = 1; i < kChainTerms; ++i) {
            const long long v = values[static_cast<std::size_t>(i)];
            const std::string term = "v[" + std::to_string(i) + "]";
            // Signs come from the same generator after the values are drawn, so each seed gives
            // one fixed pattern of plus and minus.
            const bool minus = random() % 2 == 0;
            sum += (minus ? " - " : " + ") + term;
            sumValue += minus ? -v : v;
            // With values at most 3 in size, 20 factors give at most 3^20, about 3.5e9.
            if (i < 20) { // small enough for 64 bits
                product += " * " + term;
                productValue *= v;
            }
            xors += " xor " + term + " = 1";
            // The xor value flips each time a term holds, and the iff value flips each time one
            // fails: for example v[0]=1 and v[1]=1 give xor false and iff true.
            xorValue = xorValue != (v == 1);
            iffs += " iff " + term + " = 1";
            iffValue = iffValue == (v == 1);
        }
        // Products need a chain past the balancing length too.
        for (int i = 20; i < 100; ++i)
            product += " * 1";
        RawCSP problem;
        // The four chains become four constraints in written order, so constraints[0] to [3] are
        // the sum, the product, the xor chain and the iff chain.
        const ParserErr err = ParseCSPText(head + "r = " + sum + ";\nr = " + product + ";\n" + xors + ";\n" +
                                               iffs + ";\n}\n}\n",
                                           nullptr, &problem);
        ASSERT_TRUE(err.IsOk()) << err.Message();
        const auto& constraints = problem.GetConstraints();
        ASSERT_EQ(constraints.size(), 4u);
        RawEvaluator eval(problem);
        EXPECT_LT(constraints[0]->GetDepth(), 20);
        // Arg 1 is the chain on the right of "r =", so r never needs a value in the assignment.
        EXPECT_EQ(eval.Eval(*constraints[0]->GetArg(1), assignment).intValue, sumValue);
        EXPECT_EQ(eval.Eval(*constraints[1]->GetArg(1), assignment).intValue, productValue);
        EXPECT_LT(constraints[2]->GetDepth(), 20);
        EXPECT_EQ(eval.Holds(*constraints[2], assignment), xorValue);
        EXPECT_EQ(eval.Holds(*constraints[3], assignment), iffValue);
    }
}
