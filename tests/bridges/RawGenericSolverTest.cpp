/*
 * Checks that RawGenericSolver turns a raw constraint problem into a local-search problem and
 * drives its engine correctly. Each test builds a problem with the BridgeCases helpers and
 * constructs the bridge from a parameter set plus either an ExhaustiveEngine (Exhaustive()) or an
 * engine type from 1 to 4. It calls Solve repeatedly, reads each new answer from
 * GetSolutions().Last(), and judges it with RawEvaluator or a BruteForce oracle. Several tests
 * also watch process-wide state: the GLSLib::Obj registry must be empty after a failed or
 * destroyed bridge, and ClassWide values must not leak from one bridge into the next run.
 */
#include "bridges/RawGenericSolver.hpp"
#include "bridges/RawEvaluator.hpp"
#include "bridges/TranslationError.hpp"

#include "BridgeCases.hpp"
#include "BruteForce.hpp"
#include "ExhaustiveEngine.hpp"
#include "platform/FatalError.hpp"
#include "platform/MessageSink.hpp"

#include "localsearch/ClassWideValues.hpp"
#include "localsearch/Con.hpp"
#include "localsearch/GGLS.hpp"
#include "localsearch/GLSCSP.hpp"
#include "localsearch/IntVar.hpp"
#include "localsearch/Minimise.hpp"
#include "localsearch/Obj.hpp"
#include "localsearch/SetVar.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <climits>
#include <future>
#include <sstream>
#include <thread>

using namespace TavLanguage;
using namespace TavBridges;
using namespace RawBuild;
using namespace BridgeCases;

namespace {

// The guided-local-search defaults, shared by every test that does not vary the parameters. The
// bridge takes them by pointer, and this namespace-scope constant outlives every solver built
// here.
const AlgParams kParams = AlgParams::Defaults(AlgParams::Family::GuidedLocalSearch);

} // namespace

// For every shared case, the set of distinct solution keys the bridge produces must equal the set
// the brute-force oracle enumerates from the raw problem.
TEST(RawGenericSolver, TranslatedModelAcceptsExactlyTheOracleSolutions) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        Problem p;
        Vars v = Declare(p);
        c.build(p, v);
        const BruteForce::Oracle oracle = BruteForce::Solve(p.csp);
        RawGenericSolver solver(&p.csp, &kParams, Exhaustive());
        TavBridges::RawEvaluator evaluator(p.csp);
        std::set<std::string> found;
        // Up to three distinct answers beyond the oracle's count may be gathered. Surplus answers
        // therefore appear as a mismatch in the final set comparison instead of being cut off at
        // exactly the oracle's count.
        while (found.size() <= oracle.solutions.size() + 3 && solver.Solve()) {
            const RawSolution& s = solver.GetSolutions().Last();
            TavBridges::RawEvaluation e = evaluator.Evaluate(s);
            EXPECT_TRUE(e.feasible) << (e.faults.empty() ? "" : e.faults[0]);
            // insert's second member is false for a key already seen, so every answer must be new.
            EXPECT_TRUE(found.insert(BruteForce::SolutionKey(p.csp, s)).second);
        }
        EXPECT_EQ(found, oracle.solutions);
        // Once Solve has returned false, the bridge reports itself finished but not solved, even
        // when earlier calls found answers.
        EXPECT_FALSE(solver.IsSolved());
        EXPECT_TRUE(solver.IsFinished());
    }
}

// Runs both directions of the objective 2x - y under x != y, with soft weights 3 and 5. Each
// subset of broken soft constraints then gives a distinct soft cost: 0, 3, 5 or 8.
TEST(RawGenericSolver, CostHasTheObjectiveSignAndSoftCostTheBrokenWeights) {
    for (bool maximise : {false, true}) {
        SCOPED_TRACE(maximise ? "max" : "min");
        Problem p;
        Vars v = Declare(p);
        p.Post(Con(RawType::NotEqual, v.x, v.y));
        E f = Op(RawType::Minus, Op(RawType::Times, Int(2), v.x), v.y);
        if (maximise)
            p.Maximise(f);
        else
            p.Minimise(f);
        p.Soft(Con(RawType::Equal, v.x, Int(0)), 3);
        p.Soft(Con(RawType::Greater, v.y, v.x), 5);
        RawGenericSolver solver(&p.csp, &kParams, Exhaustive());
        TavBridges::RawEvaluator evaluator(p.csp);
        // At most 40 answers are checked per direction, so a long enumeration does not slow the
        // test.
        for (int i = 0; i < 40 && solver.Solve(); ++i) {
            const RawSolution& s = solver.GetSolutions().Last();
            TavBridges::RawEvaluation e = evaluator.Evaluate(s);
            ASSERT_TRUE(e.feasible);
            // The cost label must carry a value before it is dereferenced on the next line; ASSERT
            // stops the test here otherwise.
            ASSERT_TRUE(s.GetCost().GetValue());
            EXPECT_EQ(s.GetCost().GetValue()->GetInt(), static_cast<int>(e.objective));
            ASSERT_TRUE(s.GetSoftCost().GetValue());
            EXPECT_EQ(s.GetSoftCost().GetValue()->GetInt(), e.softCost);
        }
    }
    // Without objective and soft constraints the labels keep their defaults.
    Problem p;
    Declare(p);
    RawGenericSolver solver(&p.csp, &kParams, Exhaustive());
    // Declare alone gives a problem with variables to label, so the first Solve must succeed.
    ASSERT_TRUE(solver.Solve());
    EXPECT_EQ(solver.GetSolutions().Last().GetCost().GetName(), "nocost");
    EXPECT_EQ(solver.GetSolutions().Last().GetSoftCost().GetName(), "nosoftcost");
}

// Hard conjunctions are split into their conjuncts, while a soft conjunction stays one constraint
// so its weight counts once. Of the eleven hard constraints, AllDifferent over four variables
// gives 4·3/2 = 6 pairs, and a single-variable AllDifferent still counts as one constraint.
TEST(RawGenericSolver, ConjunctionsArePostedAsTheirConjunctsAndSoftOnesStayWhole) {
    Problem p;
    auto d = p.IntRange("d", 0, 5);
    std::vector<E> vars;
    for (const char* name : {"a", "b", "c", "e"})
        vars.push_back(p.IntVar(name, d));
    p.BoolVar("p");
    p.BoolVar("q");
    p.Post(Con(RawType::AllDifferent, Arr(vars)));      // 6 not-equals
    p.Post(Con(RawType::AllDifferent, Arr({vars[0]}))); // 1: no pair, yet a constraint
    // The nested And of three comparisons flattens into three separate hard constraints.
    p.Post(Con(RawType::And, Con(RawType::And, Lt(vars[0], vars[1]), Lt(vars[1], vars[2])),
               Lt(vars[2], vars[3])));                                        // 3
    p.Post(Con(RawType::Or, Lt(vars[0], vars[1]), Lt(vars[1], vars[2])));     // 1
    p.Soft(Con(RawType::And, Lt(vars[0], vars[1]), Lt(vars[1], vars[2])), 3); // 1 soft
    RawGenericSolver solver(&p.csp, &kParams, Exhaustive());
    GLSLib::GLSCSP* csp = solver.GetEngine().GetCSP();
    int hard = 0;
    int soft = 0;
    for (GLSLib::Con* c : csp->GetConstraints()) {
        // No hard constraint may remain a conjunction; only soft ones may.
        EXPECT_FALSE(c->IsConjunction() && c->IsHard());
        (c->IsHard() ? hard : soft)++;
    }
    EXPECT_EQ(hard, 6 + 1 + 3 + 1);
    EXPECT_EQ(soft, 1);
    // Both booleans share one 0..1 domain, after the integer variables.
    ASSERT_EQ(solver.GetIntVariables().size(), 6u);
    EXPECT_EQ(solver.GetIntVariables()[4]->GetDomain(), solver.GetIntVariables()[5]->GetDomain());
    EXPECT_EQ(solver.GetIntVariables()[4]->GetDomain()->Size(), 2);
    EXPECT_EQ(csp->GetVariables().size(), 6u);
}

// Every AlgParams id is set to 100 + id. The constructor and SetParameters each forward parameters
// 1 to 14 in order, so the engine records 28 pairs. Entry i holds id i % 14 + 1 with value 100 +
// that id; for example, entry 15 holds id 2 with value 102. Id 0's value, 100, never appears.
TEST(RawGenericSolver, ParametersOneToFourteenReachTheEngineInOrder) {
    Problem p;
    Declare(p);
    auto engine = std::make_unique<ExhaustiveEngine>();
    // Taken before the move: the bridge then owns the engine, and probe stays valid only while the
    // solver lives.
    ExhaustiveEngine* probe = engine.get();
    AlgParams params;
    for (int id = 0; id < AlgParams::kCount; ++id)
        params.SetParameter(id, 100 + id);
    RawGenericSolver solver(&p.csp, &params, std::move(engine));
    solver.SetParameters(&params);
    ASSERT_EQ(probe->m_params.size(), 28u);
    for (int i = 0; i < 28; ++i) {
        EXPECT_EQ(probe->m_params[static_cast<std::size_t>(i)].first, i % 14 + 1);
        EXPECT_EQ(probe->m_params[static_cast<std::size_t>(i)].second, 100 + i % 14 + 1);
    }
}

// Each problem here has a part the bridge cannot translate. Construction must throw
// TranslationError and leave the Obj registry empty, so nothing from the half-built translation
// survives.
TEST(RawGenericSolver, UntranslatableProblemsAreErrorsAndFreeTheModel) {
    Platform::MessageCapture notices; // the string domain's notice is not the test's output
    struct Bad {
        const char* name;
        std::function<void(Problem&)> build;
    };
    const std::vector<Bad> bad = {
        {"variable over a missing domain",
         [](Problem& p) {
             // The domain is made but never added to the problem, so the variable refers to a
             // domain the problem lacks.
             p.IntVar("x", MakeR<RawDom>(RawType::IntDom, "stray", Ints({1, 2})));
         }},
        {"string variable", [](Problem& p) { p.Var(RawType::StrVar, "c", p.StrDom("colours", {"red"})); }},
        {"real variable",
         [](Problem& p) { p.csp.AddVariable(MakeR<RawVar>(RawType::FltVar, "r", nullptr)); }},
        {"circuit",
         [](Problem& p) {
             auto d = p.IntRange("d", 0, 2);
             p.Post(Con(RawType::Circuit, Arr({p.IntVar("x", d), p.IntVar("y", d)})));
         }},
        {"list of non-constants as values",
         [](Problem& p) {
             auto d = p.IntRange("d", 0, 2);
             E x = p.IntVar("x", d);
             // The Element's list holds a variable where constant values are required.
             p.Post(Con(RawType::Element, {x, Arr({x}), x}));
         }},
    };
    for (const Bad& b : bad) {
        Problem p;
        b.build(p);
        EXPECT_THROW(RawGenericSolver(&p.csp, &kParams, Exhaustive()), TranslationError) << b.name;
        EXPECT_EQ(GLSLib::Obj::RegistrySize(), 0u) << b.name;
    }
    Problem p;
    Declare(p);
    // Engine types outside 1 to 4 are refused with a ParameterError.
    for (int type : {0, 5})
        EXPECT_THROW(RawGenericSolver(&p.csp, &kParams, type), Platform::ParameterError) << type;
    // The failures left nothing behind, and bridges live side by side.
    RawGenericSolver first(&p.csp, &kParams, Exhaustive());
    RawGenericSolver second(&p.csp, &kParams, Exhaustive());
    EXPECT_TRUE(first.Solve());
    EXPECT_TRUE(second.Solve());
}

TEST(RawGenericSolver, BridgesSideBySideOnTwoThreadsGiveTheAnswersOfOneAlone) {
    // As an Expert solve keeps them: built one after another on one thread, solved on others.
    Problem p;
    // Eight queens: q holds the columns, and q + i and q - i hold the two diagonals. The three
    // AllDifferent constraints forbid two queens sharing a column or a diagonal.
    auto d = p.IntRange("d", 0, 7);
    std::vector<E> q, up, down;
    for (int i = 0; i < 8; ++i) {
        q.push_back(p.IntVar("q" + std::to_string(i), d));
        up.push_back(Op(RawType::Plus, q.back(), Int(i)));
        down.push_back(Op(RawType::Minus, q.back(), Int(i)));
    }
    for (const auto& list : {q, up, down})
        p.Post(Con(RawType::AllDifferent, Arr(list)));
    for (int type = 1; type <= 4; ++type) {
        SCOPED_TRACE(type);
        // Type 2 takes genetic-algorithm defaults and type 3 tabu-search defaults; types 1 and 4
        // take the guided-local-search defaults.
        AlgParams params = AlgParams::Defaults(type == 2   ? AlgParams::Family::GeneticAlgorithm
                                               : type == 3 ? AlgParams::Family::TabuSearch
                                                           : AlgParams::Family::GuidedLocalSearch);
        const auto [alone, first, second] = BruteForce::RunKeysAloneAndSideBySide(
            p.csp, [&] { return std::make_unique<RawGenericSolver>(&p.csp, &params, type); }, 3);
        // The lone run must find answers; otherwise the two comparisons below would pass on empty
        // lists.
        ASSERT_FALSE(alone.empty());
        EXPECT_EQ(first, alone);
        EXPECT_EQ(second, alone);
    }
}

// Done twice, so the second round shows that an emptied registry lets a new bridge start as the
// first one did.
TEST(RawGenericSolver, DestroyingTheBridgeEmptiesTheRegistryAndAFreshOneStartsFromScratch) {
    for (int round = 0; round < 2; ++round) {
        Problem p;
        Vars v = Declare(p);
        Cases()[1].build(p, v);
        {
            RawGenericSolver solver(&p.csp, &kParams, Exhaustive());
            // A live bridge holds registered objects; the count drops to zero only after the scope
            // closes.
            EXPECT_GT(GLSLib::Obj::RegistrySize(), 0u);
            ASSERT_TRUE(solver.Solve());
            EXPECT_EQ(solver.GetSolutions().GetCount(), 1);
        }
        EXPECT_EQ(GLSLib::Obj::RegistrySize(), 0u);
    }
}

// Six distinct values from 0 to 9 sum to at least 0 + 1 + ... + 5 = 15. The hook stops each run
// the first time the engine's cost reaches 15. Three rounds must then end with the same
// assignment.
TEST(RawGenericSolver, ASecondSolveInTheProcessBehavesLikeTheFirst) {
    // Each bridge's problem starts from fresh values (ids, best objective, weights), whatever
    // the process-wide default state holds, so one seed gives one run however many came before.
    std::vector<std::string> runs;
    for (int round = 0; round < 3; ++round) {
        Problem p;
        auto d = p.IntRange("d", 0, 9);
        std::vector<E> vars;
        for (int i = 0; i < 6; ++i)
            vars.push_back(p.IntVar("v" + std::to_string(i), d));
        p.Post(Con(RawType::AllDifferent, Arr(vars)));
        p.Minimise(Op(RawType::Sum, Arr(vars)));
        // Planted before the bridge is built. If the bridge took bestObjective from this shared
        // state instead of starting fresh, round 1 would diverge from the other rounds.
        if (round == 1) GLSLib::ClassWide().bestObjective = -1000; // left behind by someone else
        AlgParams params = AlgParams::Defaults(AlgParams::Family::GuidedLocalSearch);
        RawGenericSolver solver(&p.csp, &params, 1);
        // The run stops at the step where it first holds the optimum.
        GLSLib::GGLS& engine = solver.GetEngine();
        engine.SetStepHook(
            [&](std::uint64_t) {
                if (engine.GetCost() == 0 + 1 + 2 + 3 + 4 + 5) solver.Stop();
            },
            1);
        ASSERT_TRUE(solver.Solve());
        const RawSolution& s = solver.GetSolutions().Last();
        EXPECT_TRUE(TavBridges::RawEvaluator(p.csp).Evaluate(s).feasible);
        EXPECT_EQ(s.GetCost().GetValue()->GetInt(), 0 + 1 + 2 + 3 + 4 + 5);
        runs.push_back(BruteForce::SolutionKey(p.csp, s));
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(runs[0], runs[2]);
}

// Twelve distinct values from 0 to 30 under a minimised sum keep every engine type searching until
// Stop arrives.
TEST(RawGenericSolver, EachEngineHonoursAStopFromAnotherThread) {
    // An optimisation the engines search until stopped. The engine waits in its step hook until
    // the other thread has asked it to stop, so the request always lands mid-run.
    Problem p;
    auto d = p.IntRange("d", 0, 30);
    std::vector<E> vars;
    for (int i = 0; i < 12; ++i)
        vars.push_back(p.IntVar("v" + std::to_string(i), d));
    p.Post(Con(RawType::AllDifferent, Arr(vars)));
    p.Minimise(Op(RawType::Sum, Arr(vars)));
    for (int type = 1; type <= 4; ++type) {
        SCOPED_TRACE(type);
        AlgParams params = AlgParams::Defaults(type == 2   ? AlgParams::Family::GeneticAlgorithm
                                               : type == 3 ? AlgParams::Family::TabuSearch
                                                           : AlgParams::Family::GuidedLocalSearch);
        RawGenericSolver solver(&p.csp, &params, type);
        std::promise<void> running;
        std::promise<void> stopRequested;
        std::uint64_t stepsAtStop = 0;
        std::uint64_t lastStep = 0;
        solver.GetEngine().SetStepHook(
            [&](std::uint64_t steps) {
                lastStep = steps;
                if (stepsAtStop != 0) return;
                stepsAtStop = steps;
                running.set_value();
                stopRequested.get_future().wait();
            },
            1);
        // Calls Stop from another thread while the engine is blocked in its hook, then releases
        // it.
        std::thread stopper([&] {
            running.get_future().wait();
            solver.Stop();
            stopRequested.set_value();
        });
        (void)solver.Solve();
        // Joined before the checks, so the stopper has finished with the promises and the solver
        // before they go out of scope.
        stopper.join();
        ASSERT_NE(stepsAtStop, 0u) << "the run ended before its first step";
        // The stop is honoured at the next checks, not at the end of a long stretch of steps.
        EXPECT_LE(lastStep - stepsAtStop, 1000u);
    }
}

// Constructing a bridge over a problem with a string domain raises a notice. The notice must reach
// BridgeContext's diagnostics callback, with nothing sent to the message sink.
TEST(RawGenericSolver, NoticesGoToTheProgramsCallbackAndNotToTheMessageSink) {
    Problem p;
    p.IntRange("d", 0, 1);
    p.csp.AddDomain(MakeR<RawDom>(RawType::StrDom, "names", Arr({Str("a")})));
    std::vector<std::string> notices;
    BridgeContext context;
    context.diagnostics = [&](const std::string& text) { notices.push_back(text); };
    Platform::MessageCapture sink;
    { RawGenericSolver solver(&p.csp, &kParams, std::make_unique<ExhaustiveEngine>(), context); }
    EXPECT_EQ(notices, std::vector<std::string>{"No support for this domain type"});
    EXPECT_TRUE(sink.Messages().empty());
}
