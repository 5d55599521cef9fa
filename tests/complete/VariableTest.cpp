/*
 * Tests the variable kinds and the domain specs they are built on. Covered are walking and pruning
 * a domain, saving state by copy, printing, ids and names, and how duplicate values fold into one
 * finite universe. Subsets of a set domain are enumerated in order, and a variable's wake list is
 * checked against a model rebuilt after each random change. Each test starts and ends with
 * ReleaseGlobals, so named specs are dropped and variable ids count from zero again.
 */
#include "complete/BoolVar.hpp"
#include "complete/Constraint.hpp"
#include "complete/EnumVar.hpp"
#include "complete/FiniteDomainSpec.hpp"
#include "complete/IntDomainSpec.hpp"
#include "complete/IntVar.hpp"
#include "complete/IntVarState.hpp"
#include "complete/ReleaseGlobals.hpp"
#include "complete/SetDomSpec.hpp"
#include "complete/SetVar.hpp"
#include "platform/FatalError.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>

using namespace GFCLib;

class VariableTest : public ::testing::Test {
protected:
    // Clearing globals before each test lets every test reuse the spec name "D" and expect the
    // first variable it creates to get id 0.
    void SetUp() override { ReleaseGlobals(); }
    void TearDown() override { ReleaseGlobals(); }
};

TEST_F(VariableTest, NextValueWalksTheDomainAndStopsAtTheEnd) {
    IntDomainSpec::CreateRange("D", 1, 3);
    IntVar x("x", "D");
    EXPECT_EQ(x.GetType(), 9);
    std::vector<int> seen;
    while (x.NextValue())
        seen.push_back(x.GetInt());
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    // At the last position nothing changes.
    EXPECT_TRUE(x.IsInstantiated());
    // The index is zero-based, so the last of three values sits at 2, and a fresh variable has
    // index -1.
    EXPECT_EQ(x.GetIndex(), 2);
    EXPECT_FALSE(x.NextValue());
    EXPECT_EQ(x.GetInt(), 3);
    x.Unassign();
    // Setting the index back to -1 places the variable before the first value, so the next
    // NextValue yields 1 again; Unassign alone is not shown to do this.
    x.RestoreIndex(-1);
    EXPECT_TRUE(x.NextValue());
    EXPECT_EQ(x.GetInt(), 1);
}

TEST_F(VariableTest, RemoveCurrentValueUnbindsWithOneValueFewer) {
    // The repeated 3 is kept once, and the domain reads in ascending order {3, 5, 7}, which is why
    // 5 is at index 1.
    IntDomainSpec::CreateFromValues("D", {Value(7), Value(3), Value(5), Value(3)});
    IntVar x("x", "D");
    EXPECT_EQ(x.GetDomainSize(), 3);
    x.SetValue(Value(5));
    EXPECT_EQ(x.GetIndex(), 1);
    x.RemoveCurrentValue();
    EXPECT_FALSE(x.IsInstantiated());
    EXPECT_EQ(x.GetDomainSize(), 2);
    EXPECT_FALSE(x.GetDomain().ContainsValue(Value(5)));
    EXPECT_EQ(x.GetMin().GetInt(), 3);
    EXPECT_EQ(x.GetMax().GetInt(), 7);
}

TEST_F(VariableTest, BoundPruningKeepsRanges) {
    IntDomainSpec::CreateRange("D", -5, 5);
    IntVar x("x", "D");
    // KeepAbove and KeepBelow are strict and KeepAtLeast and KeepAtMost inclusive: on -5..5, above
    // -3 leaves -2 and below 4 leaves 3.
    EXPECT_TRUE(x.KeepAbove(-3));
    EXPECT_TRUE(x.KeepBelow(4));
    EXPECT_EQ(x.MinInt(), -2);
    EXPECT_EQ(x.MaxInt(), 3);
    EXPECT_TRUE(x.KeepAtMost(3));
    EXPECT_TRUE(x.KeepAtLeast(3));
    EXPECT_EQ(x.GetDomainSize(), 1);
    // Below 3 removes the only value 3 left, and the false result reports the emptied domain.
    EXPECT_FALSE(x.KeepBelow(3));
    EXPECT_FALSE(x.HasValues());
}

TEST_F(VariableTest, StatesSaveAndRestoreByCopy) {
    IntDomainSpec::CreateRange("D", 0, 9);
    IntVar x("x", "D");
    // Both states are cloned before the changes; restoring from the clones undoes the assignment
    // and the pruning to 2..6 together.
    std::unique_ptr<VarState> state(x.GetState().Clone());
    std::unique_ptr<DomainState> domain(x.GetDomainState().Clone());
    x.SetValue(Value(4));
    EXPECT_TRUE(x.KeepRange(2, 6));
    x.RestoreState(*state, *domain);
    EXPECT_FALSE(x.IsInstantiated());
    EXPECT_EQ(x.GetDomainSize(), 10);
    EXPECT_EQ(x.GetIndex(), -1);
}

TEST_F(VariableTest, BoolVarPrinting) {
    BoolVar b("flag");
    const auto printed = [&b] {
        std::ostringstream os;
        b.Print(os);
        return os.str();
    };
    b.SetValue(Value(1));
    EXPECT_NE(printed().find("True "), std::string::npos);
    b.SetValue(Value(0));
    EXPECT_NE(printed().find("False"), std::string::npos);
    // A value outside the two-value domain can still be set, and Print shows it as illegal rather
    // than as true or false.
    b.SetValue(Value(2));
    EXPECT_NE(printed().find("Illegal value=2"), std::string::npos);
    EXPECT_EQ(b.GetDomainSize(), 2);
}

TEST_F(VariableTest, NamesAndIds) {
    IntDomainSpec::CreateRange("D", 0, 1);
    IntVar a("a", "D");
    IntVar b;
    // An unnamed variable gets its range directly, here four values, and takes the next id after
    // a.
    b.SetRange(0, 3);
    EXPECT_EQ(a.GetId(), 0);
    EXPECT_EQ(b.GetId(), 1);
    std::ostringstream os;
    // With no name, the printed name is "_V" followed by the id.
    b.PrintName(os);
    EXPECT_EQ(os.str(), "_V1");
    b.SetName(nullptr);
    b.SetName("bee");
    EXPECT_STREQ(b.GetName(), "bee");
    EXPECT_EQ(b.GetDomainSize(), 4);
}

TEST_F(VariableTest, UnknownSpecsAreErrors) {
    // Each kind of variable throws InternalError from its constructor when the named spec does not
    // exist.
    EXPECT_THROW(IntVar("x", "Nope"), Platform::InternalError);
    EXPECT_THROW(EnumVar("x", "Nope"), Platform::InternalError);
    EXPECT_THROW(SetVar("x", "Nope"), Platform::InternalError);
}

TEST_F(VariableTest, ReleaseGlobalsKeepsBoolDomainAndResetsIds) {
    IntDomainSpec::CreateRange("D", 0, 1);
    { IntVar a("a", "D"); }
    ReleaseGlobals();
    EXPECT_EQ(IntDomainSpec::Find("D"), nullptr);
    ASSERT_NE(IntDomainSpec::Find("BoolDomain"), nullptr);
    // The boolean domain survives the release with its two values, so a BoolVar can still be built
    // afterwards.
    EXPECT_EQ(IntDomainSpec::Find("BoolDomain")->UniverseSize(), 2);
    BoolVar b;
    EXPECT_EQ(b.GetId(), 0);
}

TEST_F(VariableTest, EnumVarOverStrings) {
    FiniteDomainSpec::Create("Colour", {Value("red"), Value("green"), Value("blue")});
    EnumVar c("c", "Colour");
    EXPECT_EQ(c.GetType(), 8);
    EXPECT_TRUE(c.GetDomain().IsEnumerated());
    EXPECT_TRUE(c.NextValue());
    EXPECT_EQ(c.GetCurrentValue().GetString(), "red");
    // Removing green leaves the current red in place, and the next step goes straight to blue.
    EXPECT_TRUE(c.RemoveValueOf(Value("green")));
    EXPECT_TRUE(c.NextValue());
    EXPECT_EQ(c.GetCurrentValue().GetString(), "blue");
}

TEST_F(VariableTest, FiniteUniverseKeepsTheFirstOfEqualValues) {
    struct Case {
        const char* what;
        std::vector<Value> values;
        std::int64_t size;
    };
    // Duplicates are found by value: int 2 and real 2.0 fold together, as do true and 1, and the
    // two undefined values; "1" and 1 stay distinct.
    const std::vector<Case> cases = {
        {"repeated name", {Value("a"), Value("b"), Value("a")}, 2},
        {"int and real of one value", {Value(2), Value(2.0), Value(3)}, 2},
        {"bool and int", {Value::MakeBool(true), Value(1), Value(0)}, 2},
        {"name and number differ", {Value("1"), Value(1)}, 2},
        {"undefined twice", {Value(), Value()}, 1},
    };
    for (const Case& c : cases) {
        const FiniteDomainSpec* spec = FiniteDomainSpec::Create("D", c.values);
        EXPECT_EQ(spec->UniverseSize(), c.size) << c.what;
        // The first of equal values keeps index 0, so later duplicates never shift the positions
        // of earlier ones.
        EXPECT_EQ(spec->IndexOf(c.values.front()), 0) << c.what;
    }
}

// A million names: comparing each with those before it would take hours.
TEST_F(VariableTest, FiniteUniverseOfAMillionNames) {
    constexpr int kNames = 1000000;
    std::vector<Value> names;
    names.reserve(kNames + 1);
    for (int i = 0; i < kNames; ++i)
        names.emplace_back("e" + std::to_string(i));
    // The repeated e17 must not enlarge the universe of a million, and e999999 keeps its
    // first-seen index kNames - 1.
    names.emplace_back("e17");
    const FiniteDomainSpec* spec = FiniteDomainSpec::Create("E", names);
    EXPECT_EQ(spec->UniverseSize(), kNames);
    EXPECT_EQ(spec->IndexOf(Value("e999999")), kNames - 1);
}

TEST_F(VariableTest, SetVarEnumeratesEverySubsetOnce) {
    SetDomSpec::Create("S", {Value(1), Value(2), Value(3)});
    SetVar s("s", "S");
    EXPECT_EQ(s.GetType(), 11);
    std::vector<std::string> seen;
    while (s.NextValue()) {
        std::ostringstream os;
        os << s.GetCurrentValue();
        seen.push_back(os.str());
    }
    // Subsets come by size, then in ascending order of their elements, starting with the empty
    // set.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"{}", "{1}", "{2}", "{3}", "{1,2}", "{1,3}", "{2,3}", "{1,2,3}"}));
    EXPECT_FALSE(s.HasNextValue());
    s.Unassign();
    s.RestoreIndex(-1);
    // Going by the expected result, Require(1) requires the element at universe position 1, the
    // value 2. Both remaining size-two subsets hold 2, and {1,3} is excluded.
    EXPECT_TRUE(s.GetDomain().Require(1));
    EXPECT_TRUE(s.GetDomain().LimitSize(2, 2));
    seen.clear();
    while (s.NextValue()) {
        std::ostringstream os;
        os << s.GetCurrentValue();
        seen.push_back(os.str());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"{1,2}", "{2,3}"}));
}

namespace {
// A constraint that only stands in a variable's wake list.
class Listed : public Constraint {
public:
    // IsSatisfied always returns true, so instances do nothing but fill the lists of the variables
    // they are registered with.
    explicit Listed(const std::vector<CPObject*>& args) : Constraint(args) {}
    bool IsSatisfied() const override { return true; }
};
} // namespace

// The wake list kept in place, registration by registration, against a recount from scratch:
// its three parts in order of registration (an entry whose strength changes goes to the end of
// its new part), and the stretches of pairwise constraints by partner, merged where neighbours
// share one. Registrations, changes of strength and removals come in random order.
TEST_F(VariableTest, TheWakeListMatchesARecountAfterEveryChange) {
    IntDomainSpec::CreateRange("D", 0, 3);
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
        IntVar x("x", "D");
        std::vector<std::unique_ptr<IntVar>> others;
        for (int i = 0; i < 3; ++i)
            others.push_back(std::make_unique<IntVar>(("y" + std::to_string(i)).c_str(), "D"));
        std::vector<std::unique_ptr<Listed>> constraints;
        struct Entry {
            const Constraint* c;
            const Variable* partner;
        };
        // The model of the wake list has one part per DomainEvent 1 to 3, each kept in
        // registration order.
        std::vector<Entry> parts[3];
        for (int step = 0; step < 60; ++step) {
            const int what = pick(0, 9);
            if (what < 6 || constraints.empty()) {
                // With one other variable (a partner) or two (none).
                std::vector<CPObject*> args = {&x, others[static_cast<std::size_t>(pick(0, 2))].get()};
                // About one constraint in four gets a second other variable, so it has no partner
                // in the model.
                if (pick(0, 3) == 0) args.push_back(others[static_cast<std::size_t>(pick(0, 2))].get());
                constraints.push_back(std::make_unique<Listed>(args));
                const int part = pick(0, 2);
                // Part 0 to 2 maps to DomainEvent 1 to 3.
                x.AddConstraint(constraints.back().get(), static_cast<DomainEvent>(part + 1), 0);
                // Only a constraint over exactly two variables has a partner, namely the other
                // variable.
                const Variable* partner = args.size() == 2 ? static_cast<Variable*>(args[1]) : nullptr;
                parts[part].push_back({constraints.back().get(), partner});
            } else {
                const int which = pick(0, static_cast<int>(constraints.size()) - 1);
                const Constraint* c = constraints[static_cast<std::size_t>(which)].get();
                // A target of 0 removes the entry from the wake list while the constraint stays
                // registered. Targets 1 to 3 move it to that part.
                const int to = pick(0, 3); // None or a part
                for (auto& part : parts) {
                    const auto at =
                        std::find_if(part.begin(), part.end(), [&](const Entry& e) { return e.c == c; });
                    if (at == part.end()) continue;
                    const Entry moved = *at;
                    // A pick of 9 removes the constraint entirely, while 6 to 8 change its
                    // strength.
                    if (what == 9) {
                        x.RemoveConstraint(constraints[static_cast<std::size_t>(which)].get());
                        part.erase(at);
                    } else {
                        x.SetWake(c, 0, static_cast<DomainEvent>(to));
                        // Setting an entry to the part it already holds leaves its position
                        // unchanged, so the model does not move it to the end.
                        if (to != 0 && &part == &parts[to - 1]) break;
                        part.erase(at);
                        if (to != 0) parts[to - 1].push_back(moved);
                    }
                    break;
                }
            }
            std::vector<Entry> all;
            // ends[p] counts the entries in parts before p and through p - 1. For part sizes 2, 0
            // and 1 it becomes {0, 2, 2, 3}, the expected WakeEnd for events 1 to 3.
            std::size_t ends[4] = {0, 0, 0, 0};
            for (int p = 0; p < 3; ++p) {
                all.insert(all.end(), parts[p].begin(), parts[p].end());
                ends[p + 1] = all.size();
            }
            ASSERT_EQ(x.Wakes().size(), all.size()) << "step " << step;
            for (std::size_t k = 0; k < all.size(); ++k)
                ASSERT_EQ(x.Wakes()[k].constraint, all[k].c) << "step " << step << " entry " << k;
            for (int p = 1; p <= 3; ++p)
                ASSERT_EQ(x.WakeEnd(static_cast<DomainEvent>(p)), ends[p]) << "step " << step;
            std::vector<Variable::WakeRun> runs;
            bool partners = false;
            for (std::size_t k = 0; k < all.size(); ++k) {
                partners = partners || all[k].partner != nullptr;
                // Neighbouring entries with the same partner, including two with none, merge into
                // one stretch starting at the first one's index.
                if (!runs.empty() && runs.back().partner == all[k].partner)
                    ++runs.back().count;
                else
                    runs.push_back({all[k].partner, static_cast<std::uint32_t>(k), 1});
            }
            // When no entry has a partner, the variable keeps no stretches at all.
            if (!partners) runs.clear();
            ASSERT_EQ(x.WakeRuns().size(), runs.size()) << "step " << step;
            for (std::size_t r = 0; r < runs.size(); ++r) {
                ASSERT_EQ(x.WakeRuns()[r].partner, runs[r].partner) << "step " << step << " stretch " << r;
                ASSERT_EQ(x.WakeRuns()[r].first, runs[r].first) << "step " << step << " stretch " << r;
                ASSERT_EQ(x.WakeRuns()[r].count, runs[r].count) << "step " << step << " stretch " << r;
            }
        }
    }
}

// A variable of a large model is in one constraint or two: its lists hold them without a heap
// block of their own, and a third moves them out, in order.
TEST_F(VariableTest, ShortListsStayInsideTheVariable) {
    IntDomainSpec::CreateRange("D", 0, 1);
    IntVar x("x", "D");
    IntVar y("y", "D");
    IntVar z("z", "D");
    // With three variables, sum has no partner, which is why WakeRuns is still empty after it is
    // added.
    Listed sum({&x, &y, &z});
    Listed pair({&x, &y});
    Listed again({&x, &z});
    x.AddConstraint(&sum, DomainEvent::Bounds, 0);
    EXPECT_FALSE(x.GetConstraints().OnHeap());
    EXPECT_FALSE(x.Wakes().OnHeap());
    EXPECT_TRUE(x.WakeRuns().empty());
    x.AddConstraint(&pair, DomainEvent::Values, 0);
    EXPECT_FALSE(x.GetConstraints().OnHeap());
    x.AddConstraint(&again, DomainEvent::Bounds, 0);
    // The third constraint moves the list to the heap, and the first two keep their order.
    EXPECT_TRUE(x.GetConstraints().OnHeap());
    ASSERT_EQ(x.GetConstraints().size(), 3u);
    EXPECT_EQ(x.GetConstraints()[0], &sum);
    EXPECT_EQ(x.GetConstraints()[2], &again);
    ASSERT_EQ(x.Wakes().size(), 3u);
    EXPECT_EQ(x.Wakes()[0].constraint, &pair); // values before bounds
    EXPECT_EQ(x.Wakes()[2].constraint, &again);
    // Removing pair shifts again down in the constraint list and sum to the front of the wake
    // list, as pair was the only Values entry.
    x.RemoveConstraint(&pair);
    EXPECT_EQ(x.GetConstraints()[1], &again);
    EXPECT_EQ(x.Wakes()[0].constraint, &sum);
}
