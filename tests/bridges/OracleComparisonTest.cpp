// Random models made kind by kind, every solver against brute-force enumeration: complete search
// under each ordering, with backjumping and without, gives exactly the oracle's solutions (in the
// order of their values under natural ordering) or its optimum; every local-search road and the
// external road report only the oracle's solutions, each once. A failure prints the seed and the
// model; `build/bin/oracle_bench --seed SEED --count 1` (with `--sets` for the set models,
// `--schedules` for the schedules, `--set-counts` for the counts of sets) runs the same model again.
#include "KindsModelMaker.hpp"
#include "OracleChecks.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace TavLanguage;
using OracleModels::KindsModelMaker;
using OracleModels::Shape;

// Every kind of the raw kinds table has an entry that says how the maker meets it, and every
// kind made as a node is a constraint, an operator, a soft constraint or an objective.
TEST(OracleComparison, TheMakerHasAnEntryForEveryRawKind) {
    std::set<RawType> known;
    for (const OracleModels::KindEntry& entry : OracleModels::KindEntries()) {
        EXPECT_TRUE(known.insert(entry.type).second) << "two entries for " << ToCode(entry.type);
        if (entry.making == OracleModels::Making::Left) {
            EXPECT_STRNE(entry.why, "") << ToCode(entry.type);
        }
    }
    for (const RawKind& kind : kRawKinds)
        EXPECT_EQ(known.count(kind.type), 1u) << "the model maker has no entry for " << kind.name;
}

// Each node kind the maker lists turns up in the models of the fixed seeds.
TEST(OracleComparison, TheModelsMeetEveryKindTheMakerLists) {
    std::set<RawType> met;
    const std::function<void(const RawExpr&)> walk = [&](const RawExpr& e) {
        met.insert(e.GetType());
        if (const auto* col = dynamic_cast<const RawCol*>(&e)) {
            for (int i = 0; i < col->GetSize(); ++i)
                walk(*col->GetElement(i));
        }
        if (const auto* compound = dynamic_cast<const RawCompound*>(&e)) {
            for (int i = 0; i < compound->GetArgCount(); ++i)
                walk(*compound->GetArg(i));
        }
    };
    for (unsigned seed = 0; seed < 400; ++seed) {
        RawBuild::Problem p;
        KindsModelMaker(seed, seed % 2 == 0 ? Shape::General : Shape::Sets).Build(p);
        for (const auto& c : p.csp.GetConstraints())
            walk(*c);
        for (const auto& s : p.csp.GetSoftConstraints())
            walk(*s);
        if (p.csp.GetObjective()) walk(*p.csp.GetObjective());
    }
    for (const OracleModels::KindEntry& entry : OracleModels::KindEntries())
        if (entry.making == OracleModels::Making::Node) {
            EXPECT_EQ(met.count(entry.type), 1u) << "no model has a " << FindRawKind(entry.type)->name;
        }
}

namespace {

struct SeedRange {
    const char* name;
    Shape shape;
    unsigned first;
    int count;
    bool localSearch;
};

} // namespace

TEST(OracleComparison, EverySolverAgreesWithTheOracleOnTheFixedSeeds) {
    const SeedRange ranges[] = {
        {"general", Shape::General, 1, 1000, false},
        {"sets", Shape::Sets, 100001, 600, false},
        {"general, local search too", Shape::General, 5001, 50, true},
        {"sets, local search too", Shape::Sets, 105001, 30, true},
        {"schedules", Shape::Schedules, 200001, 300, false},
    };
    for (const SeedRange& range : ranges) {
        for (int i = 0; i < range.count; ++i) {
            const unsigned seed = range.first + static_cast<unsigned>(i);
            RawBuild::Problem p;
            KindsModelMaker(seed, range.shape).Build(p);
            const std::string mismatch = OracleChecks::CompareEverySolver(p.csp, false, range.localSearch);
            EXPECT_EQ(mismatch, "") << range.name << ", seed " << seed << ":\n"
                                    << OracleChecks::ModelText(p.csp);
        }
    }
}

// Counts of set variables by the values they hold, compared, nested and optimised: complete
// search takes them (it refuses only a union or intersection over a constant) and every solver
// agrees with the oracle.
TEST(OracleComparison, CountsOfSetsAreTakenAndAgreeWithTheOracle) {
    std::vector<std::string> refusals;
    const int count = 200;
    for (int i = 0; i < count; ++i) {
        const unsigned seed = 300001 + static_cast<unsigned>(i);
        RawBuild::Problem p;
        KindsModelMaker(seed, Shape::SetCounts).Build(p);
        const std::string mismatch = OracleChecks::CompareEverySolver(p.csp, false, i < 20, &refusals);
        EXPECT_EQ(mismatch, "") << "seed " << seed << ":\n" << OracleChecks::ModelText(p.csp);
    }
    EXPECT_LE(refusals.size(), static_cast<std::size_t>(count / 20)) << refusals.front();
}
