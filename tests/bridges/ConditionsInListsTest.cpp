// Comparisons and logical expressions as members of the lists of every list-taking constraint
// and expression, and undefined values inside logical expressions: complete search under every
// ordering and with backjumping against the brute-force oracle.
#include "bridges/RawGFCSolver.hpp"

#include "BruteForce.hpp"
#include "RawBuild.hpp"
#include "language/RawParser.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace TavLanguage;
using namespace TavBridges;

namespace {

struct SearchMode {
    int ordering;
    int backtrack;
};
constexpr SearchMode kModes[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}};

struct ListCase {
    const char* name;
    const char* constraints;
};

// x over {1, 3}, y over -1..2, a boolean b, a set u over {0, 1, 2}; the list t for lookups.
std::string Model(const std::string& constraints) {
    return "problem: p { data { t := [2, 0, 1]; } "
           "domains { intdom d = {1, 3}; intdom e = [-1, 2]; setdom s = {0, 1, 2}; } "
           "variables { intvar x :: d; intvar y :: e; boolvar b; setvar u :: s; } "
           "constraints { " +
           constraints + " } }";
}

void Parse(const std::string& text, RawCSP& problem) {
    RawParser parser;
    ASSERT_TRUE(parser.ParseText(text, &problem)) << parser.GetError().Message() << "\n" << text;
}

// Every solution complete search gives in one mode (each checked by the bridge), as keys.
std::set<std::string> Complete(const std::string& text, const SearchMode& mode) {
    RawCSP problem;
    Parse(text, problem);
    AlgParams params = AlgParams::Defaults(AlgParams::Family::CompleteSearch);
    params.SetParameter(1, mode.ordering);
    params.SetParameter(2, 0);
    params.SetParameter(3, mode.backtrack);
    RawGFCSolver solver(&problem, &params);
    std::set<std::string> keys;
    while (keys.size() < 1000 && solver.Solve())
        EXPECT_TRUE(keys.insert(BruteForce::SolutionKey(problem, solver.GetSolutions().Last())).second);
    EXPECT_EQ(solver.GetRejectedCount(), 0);
    return keys;
}

void ExpectOracleInEveryMode(const ListCase& c) {
    SCOPED_TRACE(c.name);
    const std::string text = Model(c.constraints);
    RawCSP problem;
    Parse(text, problem);
    const BruteForce::Oracle oracle = BruteForce::Solve(problem);
    for (const SearchMode& mode : kModes) {
        SCOPED_TRACE("ordering " + std::to_string(mode.ordering) + ", backjumping " +
                     std::to_string(mode.backtrack));
        EXPECT_EQ(Complete(text, mode), oracle.solutions);
    }
}

} // namespace

TEST(ConditionsInLists, EveryListTakingKindWithComparisonsAndLogicAsMembers) {
    const std::vector<ListCase> cases = {
        {"count of one comparison", "Count([(x = 3)], [1]) >= 0;"},
        {"count of a comparison and a boolean", "Count([(x = 3), b], [1]) = 1;"},
        {"count of a disequality, value 0", "Count([(x <> 3)], [0]) < 6;"},
        {"count of logic", "Count([(x < y), (x = 1) or (b = 1), not (y = 0)], [1]) = 2;"},
        {"count of implies and iff", "Count([(x = 3) implies (y = 2), (b = 1) iff (y < 0)], [0]) = 1;"},
        {"count of two values", "Count([(x = 3), (y > 0), b], [0, 1]) = 3;"},
        {"sum", "Sum([(x = 3), (y > 0) and (b = 1)]) = 1;"},
        {"scalar product", "ScalProd([(x = 3), (y <> 1), b], [2, -1, 3]) >= 1;"},
        {"element at a comparison", "Element((y > 0), [3, 1], x);"},
        {"element of a comparison", "Element(y, [1, 0, 1, 0], (x = 3) or (b = 1));"},
        {"lookup at a comparison", "t[(x = 3)] = y;"},
        {"lookup at a sum of comparisons", "t[(x = 3) + (y >= 1)] = b;"},
        {"alldifferent", "AllDifferent([(x = 3), (y = 1) xor (b = 0)]);"},
        {"alldifferent with a constant", "AllDifferent([(x = 3), (y = 1) or (b = 0), 1]);"},
        {"sequence", "Sequence([(x = 3), (y < 1)], [0, 1]);"},
        {"minimum", "Minimum([(x = 3), b, (y = 2)]) = 1;"},
        {"maximum", "Maximum([(x = 1) xor (b = 1), (y = -1)]) = 0;"},
        {"minimum beside a variable", "Minimum([(x = 3), y]) = y;"},
        {"member of a set", "Member((x = 3), u);"},
        {"cardinality against a sum", "#u = Sum([(x = 3), not (b = 1)]);"},
    };
    for (const ListCase& c : cases)
        ExpectOracleInEveryMode(c);
}

TEST(ConditionsInLists, UndefinedValuesMakeOnlyTheirOwnComparisonFalse) {
    // t[y] is undefined for y = -1; 6 / (y - 1) for y = 1. Each case states the values of y it
    // allows (every x, b and u are allowed alongside).
    struct Rule {
        ListCase c;
        std::set<int> ys;
    };
    const std::vector<Rule> rules = {
        {{"folded true or", "(1 = 1) or (t[y] = 0);"}, {-1, 0, 1, 2}},
        {{"unfolded true or", "(y = y) or (t[y] = 0);"}, {-1, 0, 1, 2}},
        {{"not of an undefined comparison", "not (t[y] = 0);"}, {-1, 0, 2}},
        {{"or with another comparison", "(t[y] = 0) or (y < 0);"}, {-1, 1}},
        {{"iff", "(t[y] = 2) iff (y <= 0);"}, {0, 1, 2}},
        {{"xor", "(t[y] = 1) xor (y = -1);"}, {-1, 2}},
        {{"implies", "(6 / (y - 1) = -6) implies (y = 5);"}, {-1, 1, 2}},
        {{"division in or", "(6 / (y - 1) = 6) or (y = 1);"}, {1, 2}},
        {{"undefined counted as false", "Sum([(t[y] >= 0), (y = -1)]) = 1;"}, {-1, 0, 1, 2}},
        {{"top level", "t[y] >= 0;"}, {0, 1, 2}},
        // A parameter used twice is one expression: v - v keeps v's undefined values.
        {{"difference with itself", "constraint z(v) { v - v = 0; } z(t[y]);"}, {0, 1, 2}},
        {{"not of a difference with itself", "constraint z(v) { not (v - v = 0); } z(t[y]);"}, {-1}},
    };
    for (const Rule& r : rules) {
        ExpectOracleInEveryMode(r.c);
        // The oracle itself follows the rule.
        RawCSP problem;
        Parse(Model(r.c.constraints), problem);
        std::set<int> ys;
        for (const std::string& key : BruteForce::Solve(problem).solutions) {
            const std::size_t at = key.find("y=") + 2;
            ys.insert(std::stoi(key.substr(at)));
        }
        EXPECT_EQ(ys, r.ys) << r.c.name;
    }
}

TEST(ConditionsInLists, ZeroToANegativePowerHasNoValue) {
    // Only problems built in code reach a negative exponent: (x ^ -1 = 0) or (x = 0) over
    // -1 .. 2 holds at 2 (the truncated 1/2) and at 0 (where the power has no value).
    for (const SearchMode& mode : kModes) {
        SCOPED_TRACE(std::to_string(mode.ordering) + "/" + std::to_string(mode.backtrack));
        RawBuild::Problem p;
        const RawBuild::E x = p.IntVar("x", p.IntRange("d", -1, 2));
        p.Post(RawBuild::Con(
            RawType::Or,
            RawBuild::E(RawBuild::Con(RawType::Equal, RawBuild::Op(RawType::Power, x, RawBuild::Int(-1)),
                                      RawBuild::Int(0))),
            RawBuild::E(RawBuild::Con(RawType::Equal, x, RawBuild::Int(0)))));
        const BruteForce::Oracle oracle = BruteForce::Solve(p.csp);
        EXPECT_EQ(oracle.solutions, (std::set<std::string>{"x=0;", "x=2;"}));
        AlgParams params = AlgParams::Defaults(AlgParams::Family::CompleteSearch);
        params.SetParameter(1, mode.ordering);
        params.SetParameter(2, 0);
        params.SetParameter(3, mode.backtrack);
        RawGFCSolver solver(&p.csp, &params);
        std::set<std::string> keys;
        while (keys.size() < 10 && solver.Solve())
            keys.insert(BruteForce::SolutionKey(p.csp, solver.GetSolutions().Last()));
        EXPECT_EQ(keys, oracle.solutions);
    }
}
