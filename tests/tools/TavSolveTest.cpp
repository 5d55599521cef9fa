#include "bridges/GenExtDesc.hpp"
#include "platform/Cancelled.hpp"
#include "tools/tav-solve/SolutionWriter.hpp"
#include "tools/tav-solve/SolveOptions.hpp"
#include "tools/tav-solve/SolveRun.hpp"
#include "tools/tav-solve/SolverFactory.hpp"
#include "tools/tav-solve/SummarisedOutput.hpp"
#include "tools/tav-solve/TavSolveApp.hpp"
#include "workbench/TavDocumentFile.hpp"
#include "workbench/model/TavModel.hpp"

#include "language/RawParser.hpp"
#include "localsearch/Obj.hpp"
#include "tests/bridges/BruteForce.hpp"
#include "tests/bridges/RawBuild.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include <unistd.h>

using namespace TavLanguage;
using namespace TavBridges;
using namespace TavSolve;
using namespace RawBuild;

TEST(TavSolveOptions, DefaultsAndEveryOption) {
    SolveOptions o = ParseOptions({"p.csp"});
    EXPECT_EQ(o.file, "p.csp");
    EXPECT_EQ(o.solver, SolverChoice::Auto);
    EXPECT_EQ(o.solutions, 1);
    EXPECT_EQ(o.timeLimitSeconds, 300.0);
    EXPECT_TRUE(o.params.empty());
    EXPECT_FALSE(o.stats);

    o = ParseOptions({"--solver", "gls2", "--solutions=all", "p.csp", "--time-limit", "2.5", "--param",
                      "5=42", "--param=1=0", "--stats"});
    EXPECT_EQ(o.solver, SolverChoice::Gls2);
    EXPECT_EQ(o.solutions, -1);
    EXPECT_EQ(o.timeLimitSeconds, 2.5);
    EXPECT_EQ(o.params, (std::map<int, int>{{1, 0}, {5, 42}}));
    EXPECT_TRUE(o.stats);
    EXPECT_EQ(ParseOptions({"--solutions", "92", "q.csp"}).solutions, 92);
    EXPECT_TRUE(ParseOptions({"--help"}).help);
    EXPECT_TRUE(ParseOptions({"--version"}).version);
    EXPECT_EQ(ParseOptions({"--solver", "ext", "p.csp"}).solver, SolverChoice::Ext);
    EXPECT_TRUE(ParseOptions({"--describe", "p.csp"}).describe);
    // "-" is standard input; "--" ends the options.
    EXPECT_EQ(ParseOptions({"-", "--stats"}).file, "-");
    o = ParseOptions({"--stats", "--", "--odd.csp"});
    EXPECT_EQ(o.file, "--odd.csp");
    EXPECT_TRUE(o.stats);
}

TEST(TavSolveOptions, BadCommandLinesAreUsageErrors) {
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"a.csp", "b.csp"},
        {"a.csp", "--solver", "cplex"},
        {"a.csp", "--solver"},
        {"a.csp", "--solutions", "0"},
        {"a.csp", "--solutions", "3x"},
        {"a.csp", "--solutions", "99999999999"},
        {"a.csp", "--time-limit", "-1"},
        {"a.csp", "--time-limit", "nan"},
        {"a.csp", "--time-limit", ""},
        {"a.csp", "--param", "3"},
        {"a.csp", "--param", "0=1"},
        {"a.csp", "--param", "15=1"},
        {"a.csp", "--param", "x=1"},
        {"a.csp", "--stats=yes"},
        {"a.csp", "--verbose"},
        {"--", "a.csp", "--stats"},
        {"--"},
        // One or the other: given both, one was silently left out.
        {"a.tav", "--describe", "--text"},
    };
    for (const auto& args : bad) {
        std::string line;
        for (const auto& a : args)
            line += a + " ";
        EXPECT_THROW(ParseOptions(args), UsageError) << line;
    }
}

TEST(TavSolveOptions, AnOptionMissingItsValueSaysSo) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"a.csp", "--solver", "--time-limit", "2"},
         "option --solver needs a value, and --time-limit is an option"},
        {{"a.csp", "--solutions", "--stats"}, "option --solutions needs a value, and --stats is an option"},
        {{"a.csp", "--time-limit"}, "option --time-limit needs a value"},
    };
    for (const auto& c : cases) {
        try {
            ParseOptions(c.args);
            ADD_FAILURE() << c.message;
        } catch (const UsageError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // A value that only looks like an option is still one: a negative number.
    EXPECT_THROW(ParseOptions({"a.csp", "--time-limit", "-1"}), UsageError);
}

TEST(TavSolveOutput, SolutionLinesShowEveryValueKindCostAndSoftCost) {
    RawSolution s(1);
    s.AddLabel(RawLabel("x", Int(-3)));
    s.AddLabel(RawLabel("b", E(new RawBool(true))));
    s.AddLabel(RawLabel("r", Flt(2.0 / 3.0)));
    s.AddLabel(RawLabel("c", Str("red")));
    s.AddLabel(RawLabel("s", SetOf({1, 2, 3})));
    s.AddLabel(RawLabel("e", SetOf({})));
    EXPECT_EQ(FormatSolution(s, 4), "solution 4: x=-3 b=1 r=0.6666666667 c=red s={1,2,3} e={}");
    s.SetCost(Int(17));
    s.SetSoftCost(Int(0));
    EXPECT_EQ(FormatSolution(s, 1),
              "solution 1: x=-3 b=1 r=0.6666666667 c=red s={1,2,3} e={} cost=17 soft=0");
}

TEST(TavSolveParams, DefaultBlockOfTheChosenSolverWithOverrides) {
    // Complete search on problem files never stops early by itself.
    EXPECT_EQ(ParamsFor(SolverChoice::Gfc, {}), CompleteSearchDefaults());
    EXPECT_EQ(CompleteSearchDefaults().GetParameter(2), 0);
    EXPECT_EQ(ParamsFor(SolverChoice::Gfc, {{2, 1}}).GetParameter(2), 1);
    EXPECT_EQ(ParamsFor(SolverChoice::Gls2, {}), AlgParams::Defaults(AlgParams::Family::GuidedLocalSearch));
    EXPECT_EQ(ParamsFor(SolverChoice::Ga, {}), AlgParams::Defaults(AlgParams::Family::GeneticAlgorithm));
    AlgParams tabu = ParamsFor(SolverChoice::Tabu, {{2, 9}, {14, -1}});
    EXPECT_EQ(tabu.GetParameter(1), 5);
    EXPECT_EQ(tabu.GetParameter(2), 9);
    EXPECT_EQ(tabu.GetParameter(14), -1);

    Problem p;
    p.IntVar("x", p.IntRange("d", 0, 1));
    EXPECT_EQ(ResolveSolver(SolverChoice::Auto, p.csp), SolverChoice::Gfc);
    EXPECT_EQ(ResolveSolver(SolverChoice::Tabu, p.csp), SolverChoice::Tabu);
    p.csp.AddVariable(MakeR<RawVar>(RawType::FltVar, "r", nullptr));
    EXPECT_EQ(ResolveSolver(SolverChoice::Auto, p.csp), SolverChoice::Lp);
}

namespace {

// A solver that yields `available` solutions x = 1, 2, ... and then none; with `hang` its
// Solve after the last solution runs until it is stopped (and tells `hanging` as it begins to).
class ScriptedSolver : public RawSolver {
public:
    ScriptedSolver(RawCSP* problem, int available, bool hang, int delayMs = 0,
                   std::function<void()> hanging = {})
        : RawSolver(problem), m_available(available), m_hang(hang), m_delayMs(delayMs),
          m_hanging(std::move(hanging)) {}
    void Stop() override {
        m_stop = true;
        m_stop.notify_all();
    }
    bool Solve() override {
        // Like the engines, a run forgets a stop request once it has ended.
        struct Forget {
            std::atomic<bool>& stop;
            ~Forget() { stop = false; }
        } forget{m_stop};
        if (m_next > m_available) {
            if (m_hang && m_hanging) m_hanging();
            if (m_hang) m_stop.wait(false); // until stopped
            return false;
        }
        // Paces the solutions so that a limit that wrongly fired at once would cut the run.
        std::this_thread::sleep_for(std::chrono::milliseconds(m_delayMs));
        RawSolution& s = m_solutions.AddSolution();
        s.AddLabel(RawLabel("x", Int(m_next++)));
        return true;
    }
    std::ostream& PrintStatistics(std::ostream& out) override { return out << "Algorithm: scripted\n"; }

private:
    int m_available;
    bool m_hang;
    int m_delayMs;
    std::function<void()> m_hanging;
    int m_next = 1;
    std::atomic<bool> m_stop{false};
};

} // namespace

TEST(TavSolveRun, StopsAtTheCountAtExhaustionAndAtTheTimeLimit) {
    RawCSP problem;
    {
        ScriptedSolver solver(&problem, 5, false);
        std::vector<int> seen;
        RunResult r = RunSolver(solver, 3, 60.0, [&](const RawSolution&, int k) { seen.push_back(k); });
        EXPECT_EQ(r.found, 3);
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    }
    {
        // A limit too large for the clock is no limit, not an immediate time-out.
        ScriptedSolver solver(&problem, 5, false, 20);
        RunResult r = RunSolver(solver, -1, 1e308, [](const RawSolution&, int) {});
        EXPECT_EQ(r.found, 5);
        EXPECT_FALSE(r.timedOut);
    }
    {
        // The limit runs out when the search hangs (a deadline from outside the run, as a test's
        // clock would give): after the two solutions, however slow the machine.
        Platform::StopSource clock;
        ScriptedSolver solver(&problem, 2, true, 0,
                              [&clock] { clock.Request(Platform::StopReason::Deadline); });
        RunResult r = RunSolver(
            solver, -1, 600.0, [](const RawSolution&, int) {}, &clock);
        EXPECT_EQ(r.found, 2);
        EXPECT_TRUE(r.timedOut);
        EXPECT_EQ(solver.GetSolutions().GetCount(), 2);
    }
}

TEST(TavSolveRun, TheTimeLimitAlsoEndsTheBuildingOfTheSolver) {
    // A builder that only ends when the run's stop request is set, as a bridge's translation
    // of a huge model does.
    const SolverBuilder endless = [](BridgeContext context,
                                     const Platform::StopSource&) -> std::unique_ptr<RawSolver> {
        while (!context.IsStopRequested())
            std::this_thread::yield();
        throw Platform::Cancelled();
    };
    const BuiltRun run = BuildAndRun(endless, -1, 0.05, [](const RawSolution&, int) {});
    EXPECT_TRUE(run.result.timedOut);
    EXPECT_EQ(run.result.found, 0);
    EXPECT_FALSE(run.solver);

    // A builder that finishes in time: the run goes on with what it built.
    RawCSP problem;
    const BuiltRun built = BuildAndRun(
        [&](BridgeContext, const Platform::StopSource&) -> std::unique_ptr<RawSolver> {
            return std::make_unique<ScriptedSolver>(&problem, 2, false);
        },
        -1, 60.0, [](const RawSolution&, int) {});
    EXPECT_FALSE(built.result.timedOut);
    EXPECT_EQ(built.result.found, 2);
    ASSERT_TRUE(built.solver);
}

namespace {

// A variable that sets a stop request when a bridge reads its name, and a constant that does
// when a bridge reads its value: as a time limit that runs out while the model is built.
class StoppingVar : public RawVar {
public:
    StoppingVar(std::string name, RPtr<RawDom> domain, std::atomic<bool>& stop)
        : RawVar(RawType::IntVar, std::move(name), std::move(domain)), m_stop(stop) {}
    std::string GetName() const override {
        m_stop = true;
        return RawVar::GetName();
    }

private:
    std::atomic<bool>& m_stop;
};

class StoppingInt : public RawInt {
public:
    StoppingInt(int value, std::atomic<bool>& stop) : RawInt(value), m_stop(stop) {}
    int GetInt() const override {
        m_stop = true;
        return RawInt::GetInt();
    }

private:
    std::atomic<bool>& m_stop;
};

// Each of the first two Solves appends three solutions, x = 1, 2, 3, then 4, 5, 6: it tells
// the first two through the run's hook when it has one (as an optimising local search tells
// each new best) and the third only by returning; the third Solve finds nothing more.
class BurstSolver : public RawSolver {
public:
    BurstSolver(RawCSP* problem, std::function<void(const RawSolution&)> tell)
        : RawSolver(problem), m_tell(std::move(tell)) {}
    void Stop() override {}
    bool Solve() override {
        if (m_next > 6) {
            SetEnd(SolveEnd::Exhausted);
            return false;
        }
        for (int i = 0; i < 3; ++i) {
            RawSolution& s = m_solutions.AddSolution();
            s.AddLabel(RawLabel("x", Int(m_next++)));
            if (i < 2 && m_tell) m_tell(s);
        }
        SetEnd(SolveEnd::Solution);
        return true;
    }
    std::ostream& PrintStatistics(std::ostream& out) override { return out; }

private:
    std::function<void(const RawSolution&)> m_tell;
    int m_next = 1;
};

} // namespace

TEST(TavSolveRun, AStopBeforeOrWhileTheModelIsBuiltEndsEverySolverWithNoSolution) {
    enum class When { Before, Variables, Constraints };
    const std::pair<When, const char*> moments[] = {{When::Before, "before building"},
                                                    {When::Variables, "while translating the variables"},
                                                    {When::Constraints, "while translating the constraints"}};
    for (SolverChoice solver : {SolverChoice::Gfc, SolverChoice::Gls, SolverChoice::Ga, SolverChoice::Tabu,
                                SolverChoice::Gls2, SolverChoice::Ext}) {
        for (const auto& [when, what] : moments) {
            SCOPED_TRACE(SolverName(solver) + " stopped " + what);
            std::atomic<bool> stop{when == When::Before};
            // x < y < 3 and y <> 0 over 0..3: solutions exist, so none reported means stopped.
            Problem p;
            auto d = p.IntRange("d", 0, 3);
            const RPtr<RawVar> x(when == When::Variables ? new StoppingVar("x", d, stop)
                                                         : new RawVar(RawType::IntVar, "x", d));
            p.csp.AddVariable(x);
            E y = p.IntVar("y", d);
            p.Post(Con(RawType::Less, x, y));
            p.Post(Con(RawType::Less, y, when == When::Constraints ? E(new StoppingInt(3, stop)) : Int(3)));
            p.Post(Con(RawType::NotEqual, y, Int(0)));
            const AlgParams params = ParamsFor(solver, {});
            // The test's flag stands for the run's, which its time limit sets.
            const BuiltRun run = BuildAndRun(
                [&](BridgeContext context, const Platform::StopSource&) {
                    context.stop = &stop;
                    return MakeSolver(solver, p.csp, params, context);
                },
                -1, 60.0, [](const RawSolution&, int) { ADD_FAILURE() << "a solution was reported"; });
            EXPECT_TRUE(stop.load());
            EXPECT_EQ(run.result.found, 0);
            EXPECT_EQ(run.result.end, SolveEnd::None);
            EXPECT_FALSE(run.solver);
            EXPECT_EQ(GLSLib::Obj::RegistrySize(), 0u) << "the model built so far is freed";
        }
    }
}

TEST(TavSolveRun, SolutionsToldDuringASolveAreHandedOnOnceInTheirOrder) {
    // Asked for all, the solutions told during a Solve are handed on as they come; asked for a
    // number, what the Solves returned, in order, and never more than asked for.
    for (const int wanted : {-1, 4}) {
        SCOPED_TRACE(wanted);
        RawCSP problem;
        std::vector<std::string> seen;
        bool toldDuringSolve = false;
        const BuiltRun run = BuildAndRun(
            [&](BridgeContext context, const Platform::StopSource&) -> std::unique_ptr<RawSolver> {
                toldDuringSolve = static_cast<bool>(context.onSolution);
                return std::make_unique<BurstSolver>(&problem, context.onSolution);
            },
            wanted, 60.0, [&](const RawSolution& s, int k) { seen.push_back(FormatSolution(s, k)); });
        EXPECT_EQ(toldDuringSolve, wanted < 0);
        const int count = wanted < 0 ? 6 : wanted;
        EXPECT_EQ(run.result.found, count);
        std::vector<std::string> expected;
        for (int k = 1; k <= count; ++k)
            expected.push_back("solution " + std::to_string(k) + ": x=" + std::to_string(k));
        EXPECT_EQ(seen, expected);
    }
}

TEST(TavSolveRun, AnInterruptEndsTheRunAsTheTimeLimitDoesAndIsToldApart) {
    RawCSP problem;
    Platform::StopSource interrupt;
    // Requested once the search runs on after its solution, as the signal thread requests it.
    ScriptedSolver solver(&problem, 1, true, 0,
                          [&interrupt] { interrupt.Request(Platform::StopReason::Signal); });
    const RunResult r = RunSolver(
        solver, -1, 600.0, [](const RawSolution&, int) {}, &interrupt);
    EXPECT_EQ(r.found, 1);
    EXPECT_TRUE(r.interrupted);
    EXPECT_FALSE(r.timedOut);
}

TEST(TavSolveRun, TheStatusSaysWhatTheRunProved) {
    struct Case {
        SolveEnd end;
        int found;
        bool optimising;
        bool cutShort;
        RunStatus status;
    };
    const Case cases[] = {
        {SolveEnd::Optimum, 1, true, false, RunStatus::Optimal},
        {SolveEnd::Exhausted, 2, true, false, RunStatus::Optimal}, // the optimum, then nothing more
        {SolveEnd::Exhausted, 92, false, false, RunStatus::All},
        {SolveEnd::Exhausted, 0, false, false, RunStatus::Unsatisfiable},
        {SolveEnd::Exhausted, 0, true, false, RunStatus::Unsatisfiable},
        {SolveEnd::Unbounded, 0, true, false, RunStatus::Unbounded},
        {SolveEnd::Solution, 1, false, false, RunStatus::Satisfied},
        {SolveEnd::Solution, 3, true, false, RunStatus::Satisfied}, // a local search's best so far
        {SolveEnd::GaveUp, 5, false, false, RunStatus::Satisfied},
        {SolveEnd::GaveUp, 0, false, false, RunStatus::Unknown},
        {SolveEnd::Stopped, 0, false, false, RunStatus::Unknown},
        {SolveEnd::Thrashing, 0, false, false, RunStatus::Unknown},
        {SolveEnd::None, 0, false, false, RunStatus::Unknown},
        // A run stopped early after it printed solutions has solutions, and proved nothing more.
        {SolveEnd::Thrashing, 6, false, false, RunStatus::Satisfied},
        {SolveEnd::Stopped, 2, true, false, RunStatus::Satisfied},
        // The time limit or an interrupt proves nothing, whatever the last search said.
        {SolveEnd::Exhausted, 0, false, true, RunStatus::Unknown},
        {SolveEnd::Optimum, 1, true, true, RunStatus::Satisfied},
        {SolveEnd::Solution, 1, false, true, RunStatus::Satisfied},
        {SolveEnd::Exhausted, 4, false, true, RunStatus::Satisfied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        EXPECT_EQ(StatusOf(c.end, c.found, c.optimising, c.cutShort), c.status);
    }
    EXPECT_EQ(StatusLine(RunStatus::Optimal), "status: optimal");
    EXPECT_EQ(StatusLine(RunStatus::All), "status: all");
    EXPECT_EQ(StatusLine(RunStatus::Satisfied), "status: satisfied");
    EXPECT_EQ(StatusLine(RunStatus::Unsatisfiable), "status: unsatisfiable");
    EXPECT_EQ(StatusLine(RunStatus::Unbounded), "status: unbounded");
    EXPECT_EQ(StatusLine(RunStatus::Unknown), "status: unknown");
}

namespace {

struct AppRun {
    int code;
    std::string out;
    std::string err;
};

AppRun Tav(const std::vector<std::string>& args, const ProblemReader& reader) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunTavSolve(args, reader, out, err);
    return {code, out.str(), err.str()};
}

} // namespace

TEST(TavSolveApp, ExitCodesForUsageParseErrorsAndUnavailableSolvers) {
    const ProblemReader ok = [](const std::string&, RawCSP&) { return ParserErr(); };
    AppRun usage = Tav({"--solver", "x", "f.csp"}, ok);
    EXPECT_EQ(usage.code, 2);
    EXPECT_NE(usage.err.find("usage: tav-solve FILE"), std::string::npos) << usage.err;
    EXPECT_EQ(usage.out, "");

    AppRun help = Tav({"--help"}, ok);
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("usage:"), std::string::npos);
    // Each solver's parameters with their defaults, the time limit's default, the status lines.
    for (const char* text : {"      gfc (tav-solve's own defaults", "1  variable ordering",
                             "2  thrashing factor: 0 no thrashing stop, "
                             "else the search may stop early (0 or more; default 0)",
                             "      tabu\n", "      ga\n", "      gls, gls2\n", "(default 300)",
                             "status: unbounded", "130 interrupted by SIGINT, 143 by SIGTERM",
                             // Documents take auto too.
                             "DOC.tav [--solver gfc|gls|ga|tabu|gls2|expert|auto]", "(documents: gfc)"})
        EXPECT_NE(help.out.find(text), std::string::npos) << text << "\n" << help.out;
    AppRun version = Tav({"--version"}, ok);
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out.rfind("tav-solve ", 0), 0u) << version.out;

    const ProblemReader fails = [](const std::string&, RawCSP&) {
        ParserErr e;
        e.Set(ParseCode::kCannotOpen);
        return e;
    };
    AppRun parse = Tav({"missing.csp"}, fails);
    EXPECT_EQ(parse.code, 1);
    EXPECT_EQ(parse.err, "missing.csp: Can't open CSP File\n");
    EXPECT_EQ(parse.out, "");
}

TEST(TavSolveApp, AParameterTheSolverDoesNotTakeIsRefusedNamingTheSolverTheIdAndWhatItTakes) {
    const ProblemReader small = [](const std::string&, RawCSP& csp) {
        Problem p(csp);
        E x = p.IntVar("x", p.IntRange("d", 0, 3));
        p.Post(Con(RawType::Greater, x, Int(1)));
        return ParserErr();
    };
    const ProblemReader reals = [](const std::string&, RawCSP& csp) {
        csp.AddVariable(MakeR<RawVar>(RawType::FltVar, "r", nullptr));
        return ParserErr();
    };
    struct Row {
        std::vector<std::string> args;
        const ProblemReader* reader;
        // Standard error holds this.
        std::string err;
    };
    const Row rows[] = {
        {{"--solver", "gfc", "--param", "9=1"},
         &small,
         "--param 9=1: solver 'gfc' has no parameter 9; its parameters are: 1 variable ordering: 0 natural, "
         "1 "
         "random, 2 smallest domain (0 to 2); 2 thrashing factor"},
        {{"--solver", "gls", "--param", "1=-1"},
         &small,
         "solver 'gls' takes 0 or more for parameter 1 (lambda"},
        {{"--solver", "gls2", "--param", "7=1"}, &small, "solver 'gls2' has no parameter 7"},
        {{"--solver", "gfc", "--param", "2=-1"},
         &small,
         "solver 'gfc' takes 0 or more for parameter 2 (thrashing"},
        {{"--solver", "tabu", "--param", "1=0"}, &small, "solver 'tabu' takes 1 or more for parameter 1"},
        {{"--solver", "ga", "--param", "1=1001"}, &small, "solver 'ga' takes 3 to 1000 for parameter 1"},
        {{"--solver", "ext", "--param", "2=2"}, &small, "solver 'ext' takes 0 or 1 for parameter 2"},
        // The solver auto chooses is known once the problem is read.
        {{"--param", "2=-1"}, &small, "solver 'gfc' takes 0 or more for parameter 2"},
        {{"--param", "1=1"}, &reals, "--param 1=1: solver 'lp' takes no parameters"},
        // What only the engine can judge (the pool against the population) names the parameter.
        {{"--solver", "ga", "--param", "1=20", "--param", "4=5"},
         &small,
         "solver 'ga' rejects its parameters: Invalid Parameter (parameter 4 = 5)"},
    };
    for (const Row& row : rows) {
        std::vector<std::string> args = {"f.csp"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        SCOPED_TRACE(args[1] + " " + args[2] + " " + args.back());
        const AppRun run = Tav(args, *row.reader);
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find(row.err), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // What each solver takes is still taken.
    for (const std::vector<std::string>& fine :
         {std::vector<std::string>{"--solver", "gfc", "--param", "1=0", "--param", "2=0", "--param", "3=1"},
          {"--solver", "gls", "--param", "1=0", "--param", "5=-7"},
          {"--solver", "ga", "--param", "1=20", "--param", "4=50"}}) {
        std::vector<std::string> args = {"f.csp", "--time-limit", "300"};
        args.insert(args.end(), fine.begin(), fine.end());
        const AppRun run = Tav(args, small);
        EXPECT_EQ(run.code, 0) << run.err;
    }
}

TEST(TavSolveApp, NamesArePrintedAsDeclaredOnEveryRoad) {
    const std::string text = "problem: p\n{\n  domains { intdom Pick = [0, 1]; }\n"
                             "  variables { intvar Take[3] :: pick; }\n"
                             "  constraints { take[0] + TAKE[1] + Take[2] = 2; }\n}\n";
    const std::string reals = "problem: p\n{\n  variables { realvar Amount[2]; }\n"
                              "  constraints { amount[0] + AMOUNT[1] <= 4; amount[0] >= 1; }\n"
                              "  optimisation { maximise(amount[1]); }\n}\n";
    const auto reader = [](const std::string& problem) {
        return ProblemReader(
            [problem](const std::string&, RawCSP& csp) { return ParseCSPText(problem, nullptr, &csp); });
    };
    for (const char* solver : {"gfc", "gls", "ga", "tabu", "gls2", "ext"}) {
        SCOPED_TRACE(solver);
        const AppRun run = Tav({"f.csp", "--solver", solver, "--time-limit", "300"}, reader(text));
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out.rfind("solution 1: Take[0]=", 0), 0u) << run.out;
        EXPECT_NE(run.out.find(" Take[1]="), std::string::npos) << run.out;
    }
    const AppRun lp = Tav({"f.csp"}, reader(reals));
    EXPECT_EQ(lp.out.rfind("solution 1: Amount[0]=1 Amount[1]=3 ", 0), 0u) << lp.out;
    // The description external programs read carries the declared names, the same everywhere.
    const AppRun described = Tav({"f.csp", "--describe"}, reader(text));
    EXPECT_NE(described.out.find("IntDom\nPick\n"), std::string::npos) << described.out;
    EXPECT_NE(described.out.find("INTVAR\nTake[2]\nPick\n"), std::string::npos) << described.out;
    EXPECT_EQ(described.out.find("take"), std::string::npos) << described.out;
}

namespace {

// A reader that only ends when the run's stop request is set, as the parser does on a huge
// problem (a reader never told to stop gives up after a minute, so that the run fails rather
// than waits).
const StoppableReader endless = [](const std::string&, RawCSP&, const std::atomic<bool>& stop) -> ParserErr {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!stop.load()) {
        if (std::chrono::steady_clock::now() > giveUp) return ParserErr(ParseCode::kCannotOpen);
        std::this_thread::yield();
    }
    throw Platform::Cancelled();
};

} // namespace

TEST(TavSolveApp, TheTimeLimitCoversReadingTheProblem) {
    // The run ends at its limit with no solution, as a timed-out search does, also when it was
    // to write the description.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"f.csp", "--time-limit", "0.05"},
                                                 {"--describe", "f.csp", "--time-limit", "0.05"}}) {
        SCOPED_TRACE(args[0]);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunTavSolve(args, endless, out, err), 0);
        EXPECT_EQ(out.str(), "solutions: 0\nstatus: unknown\n");
        EXPECT_EQ(err.str(), "Timed out - increase search time if desired\n");
    }
}

TEST(TavSolveApp, AnInterruptEndsTheDescriptionOfAFileOrADocumentWithTheStatusLine) {
    const StoppableReader reader = [](const std::string& file, RawCSP& problem,
                                      const std::atomic<bool>& stop) {
        return ParseCSPFile(file, nullptr, &problem, &stop);
    };
    Platform::StopSource interrupt;
    interrupt.Request(Platform::StopReason::Signal);
    for (const char* example : {"queens8.csp", "queens8.tav"}) {
        SCOPED_TRACE(example);
        std::ostringstream out;
        std::ostringstream err;
        const std::string file = std::string(TAV_EXAMPLES_DIR) + "/" + example;
        EXPECT_EQ(RunTavSolve({"--describe", file}, reader, out, err, &interrupt), kExitInterrupted);
        EXPECT_EQ(out.str(), "solutions: 0\nstatus: unknown\n");
        EXPECT_EQ(err.str(), "");
    }
}

TEST(TavSolveApp, StatisticsOfARunStoppedBeforeItsSolverWasBuiltAreSaidToBeNone) {
    Platform::StopSource interrupt;
    interrupt.Request(Platform::StopReason::Signal);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunTavSolve({"f.csp", "--stats"}, endless, out, err, &interrupt), kExitInterrupted);
    EXPECT_EQ(out.str(), "solutions: 0\nstatus: unknown\n");
    EXPECT_EQ(err.str(), std::string(kNoStatistics) + "\n");
}

TEST(TavSolveApp, AProblemTheSolverCannotTakeExitsWithOneAndSaysWhy) {
    // Real variables belong to linear programming; complete search refuses them by name.
    const ProblemReader reals = [](const std::string&, RawCSP& csp) {
        Problem p(csp);
        p.IntVar("x", p.IntRange("d", 0, 3));
        csp.AddVariable(MakeR<RawVar>(RawType::FltVar, "r", nullptr));
        return ParserErr();
    };
    AppRun run = Tav({"f.csp", "--solver", "gfc"}, reals);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("solver 'gfc' cannot take this problem"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");

    // The same problem in code, solved: every line as documented, then the count.
    const ProblemReader small = [](const std::string&, RawCSP& csp) {
        Problem p(csp);
        E x = p.IntVar("x", p.IntRange("d", 0, 3));
        p.Post(Con(RawType::Greater, x, Int(1)));
        return ParserErr();
    };
    AppRun all = Tav({"f.csp", "--solutions", "all"}, small);
    EXPECT_EQ(all.code, 0);
    EXPECT_EQ(all.out, "solution 1: x=2\nsolution 2: x=3\nsolutions: 2\nstatus: all\n");
}

// a * b over [-R, R]: every product fits 32 bits up to R = 46340, though from R = 32768 they
// span more values than a domain holds; from R = 46341 they leave the int range, which complete
// search can only compare with a constant. Each answer is checked against the factor pairs of
// the product, found by trying every a.
TEST(TavSolveApp, ProductsThatFitThirtyTwoBitsAreExactAndOnlyThoseBeyondAreRefused) {
    struct Row {
        long long r;
        const char* constraints; // the product a * b must come out as `product`
        long long product;
        const char* refused; // null: solved
    };
    const Row rows[] = {
        {32768, "a * b = c; c = 1073709056;", 1073709056, nullptr},
        {46340, "a * b = c; c = 2147349260;", 2147349260, nullptr},
        {46340, "b * a + 1 = 0 - c; c = 1073741823;", -1073741824, nullptr},
        {46340, "a * b = 1073741824; c = 0;", 1073741824, nullptr},
        {46340, "a * b > 2147395599; c = 0;", 2147395600, nullptr},
        {46341, "a * b = c; c = 2147349260;", 0,
         "f.csp:7: solver 'gfc' cannot take this problem: Complete search cannot handle the expression "
         "a * b: its values leave the 32-bit integer range, which it can only compare with a constant\n"},
    };
    for (const Row& row : rows) {
        const std::string text =
            "problem: p\n{\n  domains { intdom d = [-" + std::to_string(row.r) + ", " +
            std::to_string(row.r) + "]; intdom n = [0, 2147483647]; }\n" +
            "  variables { intvar a, b :: d; intvar c :: n; }\n  constraints\n  {\n    " + row.constraints +
            "\n  }\n}\n";
        SCOPED_TRACE(text);
        const ProblemReader reader = [text](const std::string&, RawCSP& csp) {
            return ParseCSPText(text, nullptr, &csp);
        };
        const AppRun run = Tav({"f.csp", "--solver", "gfc", "--solutions", "all"}, reader);
        if (row.refused != nullptr) {
            EXPECT_EQ(run.code, 1);
            EXPECT_EQ(run.err, row.refused);
            continue;
        }
        std::set<std::pair<long long, long long>> want;
        for (long long a = -row.r; a <= row.r; ++a)
            if (a != 0 && row.product % a == 0 && std::llabs(row.product / a) <= row.r)
                want.emplace(a, row.product / a);
        std::set<std::pair<long long, long long>> got;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            long long a = 0;
            long long b = 0;
            if (std::sscanf(line.c_str(), "solution %*d: a=%lld b=%lld", &a, &b) == 2) got.emplace(a, b);
        }
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(got, want);
        EXPECT_NE(run.out.find("\nstatus: all\n"), std::string::npos) << run.out;
    }
}

TEST(TavSolveApp, ARefusalOfOneDeclarationOrConstraintIsWrittenAtItsLine) {
    const std::string wideDomain =
        "problem: p\n{\n  domains {\n    intdom d = [-2000000000, 2000000000];\n  }\n"
        "  variables { intvar x :: d; }\n  constraints { x > 1; }\n}\n";
    const std::string circuit =
        "problem: p\n{\n  domains { intdom d = [0, 3]; }\n  variables { intvar x[3] :: d; }\n"
        "  constraints\n  {\n    x[0] < x[1];\n    Circuit(x);\n  }\n}\n";
    const std::string product =
        "problem: p\n{\n  domains { intdom d = [0, 3]; }\n  variables { intvar x :: d; }\n"
        "  constraints { x > 0; }\n  optimisation\n  {\n    minimise(x * x);\n  }\n}\n";
    // Products beyond 32 bits compared with a constant at line 7, used otherwise at line 8.
    const std::string product32 = "problem: p\n{\n  domains { intdom d = [-46341, 46341]; }\n"
                                  "  variables { intvar a, b, c :: d; }\n  constraints\n  {\n"
                                  "    a * b > 5;\n    a * b = c;\n  }\n}\n";
    // Quotients that fit 32 bits but span more integers than a domain holds.
    const std::string quotient =
        "problem: p\n{\n  domains { intdom d = [0, 2147483647]; intdom s = [-1, 1]; }\n"
        "  variables { intvar x, z :: d; intvar y :: s; }\n  constraints\n  {\n"
        "    z = 5;\n    x / y = z;\n  }\n}\n";
    const std::string reals = "problem: p\n{\n  variables\n  {\n    realvar a;\n    realvar b;\n  }\n"
                              "  constraints { a + b <= 3; }\n}\n";
    struct Row {
        const std::string* text;
        const char* solver;
        // The start of standard error.
        std::string err;
    };
    const Row rows[] = {
        {&wideDomain, "gfc",
         "f.csp:4: solver 'gfc' cannot take this problem: The domain d has 4000000001 values"},
        {&wideDomain, "gls", "f.csp:4: solver 'gls' cannot take this problem: Domain too large d"},
        {&wideDomain, "tabu", "f.csp:4: solver 'tabu' cannot take this problem: Domain too large d"},
        // The external road's reader refuses a line of the description: the problem's line and
        // declaration, never the description's own positions.
        {&wideDomain, "ext",
         "f.csp:4: solver 'ext' cannot take this problem: The problem description cannot state the domain d: "
         "the range is too large\n"},
        {&reals, "ext",
         "f.csp:5: solver 'ext' cannot take this problem: The problem description cannot state "
         "real variables: a\n"},
        {&circuit, "gls",
         "f.csp:8: solver 'gls' cannot take this problem: Local search cannot handle the "
         "constraint Circuit"},
        {&circuit, "ext",
         "f.csp:8: solver 'ext' cannot take this problem: The problem description cannot handle "
         "the constraint Circuit"},
        // Complete search's arithmetic past what it holds is refused once the whole problem is
        // read: at the line of the first use that is not a comparison with a constant.
        {&product32, "gfc",
         "f.csp:8: solver 'gfc' cannot take this problem: Complete search cannot handle the "
         "expression a * b: its values leave the 32-bit integer range"},
        {&quotient, "gfc",
         "f.csp:8: solver 'gfc' cannot take this problem: Complete search cannot handle the "
         "expression x / y: its values span more than the 2147483648 integers a domain holds, "
         "which it can only compare with a constant\n"},
        // A refusal of the problem as a whole has no line.
        {&product, "lp",
         "tav-solve: solver 'lp' cannot take this problem: Not a linear problem: the problem has no "
         "real variables"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.solver) + "\n" + *row.text);
        const std::string text = *row.text;
        const ProblemReader reader = [text](const std::string&, RawCSP& csp) {
            return ParseCSPText(text, nullptr, &csp);
        };
        const AppRun run = Tav({"f.csp", "--solver", row.solver, "--time-limit", "5"}, reader);
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind(row.err, 0), 0u) << run.err;
    }
    // A constraint inside a Forall is told at its own line.
    const ProblemReader inForall = [](const std::string&, RawCSP& csp) {
        const std::string text = "problem: p\n{\n  domains { intdom d = [0, 3]; }\n"
                                 "  variables { intvar x[3] :: d; }\n  constraints\n  {\n"
                                 "    Forall (i in [0 .. 1])\n    {\n      x[i] <> 5;\n"
                                 "      Circuit(x);\n    }\n  }\n}\n";
        return ParseCSPText(text, nullptr, &csp);
    };
    const AppRun forall = Tav({"f.csp", "--solver", "gls"}, inForall);
    EXPECT_EQ(forall.err.rfind("f.csp:10: solver 'gls' cannot take this problem: ", 0), 0u) << forall.err;

    // The description's refusals are told at their line too, as the external road tells them.
    std::string manyElements = "problem: p\n{\n  domains\n  {\n    setdom e = {0";
    for (int v = 1; v <= GenExtDesc::kMaxSetVariableElements; ++v)
        manyElements += ", " + std::to_string(v);
    manyElements += "};\n  }\n  variables\n  {\n    setvar s :: e;\n  }\n  constraints { #s > 1; }\n}\n";
    const struct {
        const std::string* text;
        std::string err;
    } described[] = {
        {&manyElements,
         "f.csp:9: The problem description cannot state a set variable with this many possible "
         "elements: s\n"},
        {&reals, "f.csp:5: The problem description cannot state real variables: a\n"},
    };
    for (const auto& row : described) {
        const std::string text = *row.text;
        const ProblemReader reader = [text](const std::string&, RawCSP& csp) {
            return ParseCSPText(text, nullptr, &csp);
        };
        for (const char* how : {"--describe", "ext"}) {
            SCOPED_TRACE(std::string(how) + " " + row.err);
            const AppRun run = std::string(how) == "ext" ? Tav({"f.csp", "--solver", "ext"}, reader)
                                                         : Tav({"f.csp", "--describe"}, reader);
            EXPECT_EQ(run.code, 1);
            const std::string message = row.err.substr(row.err.find(": ") + 2);
            const std::string place = row.err.substr(0, row.err.find(": ") + 2);
            EXPECT_EQ(run.err, std::string(how) == "ext"
                                   ? place + "solver 'ext' cannot take this problem: " + message
                                   : row.err);
        }
    }

    // A document's problem text is none the user sees: its refusals name the declaration or
    // constraint as the document does, unless they name it already.
    const auto document = [](const std::string& constraintID, const std::string& constraint, int low,
                             int high) {
        TavWorkbench::TavModel model;
        model.domains.AddIntDomain("Big", "", "", "", low, high, {}, 0, 0);
        model.variables.AddVariable("x", TavWorkbench::CVariable::Type::IntVar, "Big", 1, "", {3});
        model.constraints.Add(std::make_unique<TavWorkbench::CConstraint>("first", "x[0] <> x[1];"));
        model.constraints.Add(std::make_unique<TavWorkbench::CConstraint>(constraintID, constraint));
        return TavWorkbench::WriteTavDocument(model);
    };
    const struct {
        std::string bytes;
        const char* solver;
        std::string err;
    } documents[] = {
        {document("tour", "Circuit(x);", 0, 2), "gls",
         "tav-solve: solver 'gls' cannot take this problem: constraint tour: Local search cannot handle the "
         "constraint Circuit"},
        {document("product", "x[0] * x[1] = x[2];", -46341, 46341), "gfc",
         "tav-solve: solver 'gfc' cannot take this problem: constraint product: Complete search cannot "
         "handle "
         "the expression x[0] * x[1]: its values leave the 32-bit integer range"},
        {document("c", "x[2] > 0;", 0, 2147483647), "tabu",
         "tav-solve: solver 'tabu' cannot take this problem: Domain too large Big"},
    };
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tav-refusals-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const auto& row : documents) {
        SCOPED_TRACE(row.err);
        const std::string path = (folder / "d.tav").string();
        std::ofstream(path, std::ios::binary) << row.bytes;
        const AppRun run = Tav({path, "--solver", row.solver, "--time-limit", "5"}, inForall);
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.err.rfind(row.err, 0), 0u) << run.err;
    }
    std::filesystem::remove_all(folder);
}

TEST(TavSolveApp, ExamplesEndToEndThrashingNoteAndSetsInACount) {
    const ProblemReader parse = [](const std::string& file, RawCSP& csp) {
        return ParseCSPFile(std::string(TAV_EXAMPLES_DIR) + "/" + file, nullptr, &csp);
    };
    auto lines = [](const std::string& text, const std::string& start) {
        int n = 0;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            n += line.rfind(start, 0) == 0 ? 1 : 0;
        return n;
    };
    // Complete search lists every solution at its defaults.
    AppRun complete = Tav({"queens.csp", "--solver", "gfc", "--solutions", "all"}, parse);
    EXPECT_EQ(complete.code, 0);
    EXPECT_EQ(lines(complete.out, "solution "), 92);
    EXPECT_NE(complete.out.find("\nsolutions: 92\nstatus: all\n"), std::string::npos) << complete.out;
    EXPECT_EQ(complete.err, "");

    // The workbench's thrashing factor ends eight queens early: the count is not all there is,
    // and the status does not claim it.
    AppRun early = Tav({"queens.csp", "--solver", "gfc", "--solutions", "all", "--param", "1=1", "--param",
                        "2=1", "--param", "3=1"},
                       parse);
    EXPECT_EQ(early.code, 0);
    EXPECT_EQ(lines(early.out, "solution "), 7);
    EXPECT_NE(early.out.find("\nsolutions: 7\nstatus: satisfied\n"), std::string::npos) << early.out;
    EXPECT_EQ(early.err, "Search stopped by the thrashing check; set --param 2=0 for a complete search\n");

    // A count over set variables: both kinds of search print a schedule, which passed the
    // check against the problem before it was printed.
    for (const char* solver : {"gfc", "gls"}) {
        SCOPED_TRACE(solver);
        AppRun sets = Tav({"nurses-sets.csp", "--solver", solver, "--time-limit", "300"}, parse);
        EXPECT_EQ(sets.code, 0);
        EXPECT_EQ(lines(sets.out, "solution 1: Shift1[0]={"), 1) << sets.out;
        EXPECT_NE(sets.out.find("\nsolutions: 1\nstatus: satisfied\n"), std::string::npos) << sets.out;
        EXPECT_EQ(sets.err, "");
    }
}

namespace {

std::string Example(const std::string& name) {
    return std::string(TAV_EXAMPLES_DIR) + "/" + name;
}

int RunTool(const std::vector<std::string>& args, std::string& out, std::string& err) {
    const ProblemReader reader = [](const std::string& file, RawCSP& problem) {
        return ParseCSPFile(file, nullptr, &problem);
    };
    AppRun run = Tav(args, reader);
    out = run.out;
    err = run.err;
    return run.code;
}

} // namespace

TEST(TavSolveApp, DescribesAndSolvesTheExternalWay) {
    std::string out, err;
    ASSERT_EQ(RunTool({"--describe", Example("queens8.csp")}, out, err), 0) << err;
    RawCSP queens;
    ASSERT_TRUE(ParseCSPFile(Example("queens8.csp"), nullptr, &queens).IsOk());
    EXPECT_EQ(out, GenExtDesc::Describe(queens));

    EXPECT_EQ(RunTool({"--describe", Example("diet.csp")}, out, err), 1);
    EXPECT_NE(err.find("real variables"), std::string::npos) << err;

    // Each further solution is a new one: the found ones are forbidden in the rebuilt model.
    ASSERT_EQ(RunTool({"--solver", "ext", "--solutions", "3", "--time-limit", "300", Example("queens8.csp")},
                      out, err),
              0)
        << err;
    EXPECT_NE(out.find("solutions: 3"), std::string::npos) << out;
    std::set<std::string> assignments;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("solution ", 0) == 0) assignments.insert(line.substr(line.find(':')));
    EXPECT_EQ(assignments.size(), 3u) << out;

    // What the text cannot state is refused before any search.
    EXPECT_EQ(RunTool({"--solver", "ext", Example("transport.csp")}, out, err), 1);
    EXPECT_NE(err.find("cannot take this problem"), std::string::npos) << err;
}

namespace {

// The last value of `name=` in the text ("" when none).
std::string LastValue(const std::string& text, const std::string& name) {
    const auto at = text.rfind(" " + name + "=");
    if (at == std::string::npos) return {};
    const auto start = at + name.size() + 2;
    return text.substr(start, text.find_first_of(" \n", start) - start);
}

std::string StatusOfOutput(const std::string& out) {
    const auto at = out.rfind("status: ");
    return at == std::string::npos ? std::string() : out.substr(at + 8, out.find('\n', at) - at - 8);
}

} // namespace

TEST(TavSolveApp, TheExamplesWithNoOptionsGiveCompleteAnswers) {
    // What tav-solve FILE says with no options (and with --solutions all where every solution is
    // wanted), against the brute-force oracle where the problem is small enough to enumerate and
    // against the answers the examples state otherwise.
    struct Case {
        const char* example;
        bool all;           // also run with --solutions all
        const char* status; // with no options
        bool oracle;        // small enough for the brute-force oracle
        int count;          // with --solutions all (-1: the oracle's count)
        const char* cost;   // the last solution's cost ("": none to check)
    };
    const Case cases[] = {
        {"bins.csp", false, "satisfied", false, 0, ""},
        {"bins-sets.csp", false, "satisfied", false, 0, ""},
        {"colouring-none.csp", true, "unsatisfiable", true, -1, ""},
        {"features.csp", false, "optimal", true, 0, ""},
        {"knapsack.csp", false, "optimal", true, 0, "51"},
        {"logic.csp", true, "satisfied", true, -1, ""},
        {"meetings-soft.csp", false, "optimal", true, 0, "4"},
        {"nurses-none.csp", true, "unsatisfiable", false, 0, ""},
        {"nurses-sets.csp", false, "satisfied", false, 0, ""},
        {"queens.csp", true, "satisfied", false, 92, ""},
        {"queens8.csp", true, "satisfied", false, 92, ""},
        {"salesman.csp", false, "satisfied", false, 0, ""},
        {"sendmore.csp", true, "satisfied", false, 1, ""},
        {"teams-sets.csp", true, "satisfied", true, -1, ""},
        {"production.csp", false, "optimal", false, 0, "21"},
        {"diet.csp", false, "optimal", false, 0, ""},
        {"transport.csp", false, "optimal", false, 0, ""},
        {"lp-assign.csp", false, "optimal", false, 0, ""},
        {"lp-cycling.csp", false, "optimal", false, 0, ""},
        {"lp-equality.csp", false, "optimal", false, 0, ""},
        {"lp-max.csp", false, "optimal", false, 0, ""},
        {"lp-min.csp", false, "optimal", false, 0, ""},
        {"lp-transport.csp", false, "optimal", false, 0, ""},
        {"lp-infeasible.csp", false, "unsatisfiable", false, 0, ""},
        {"lp-unbounded.csp", false, "unbounded", false, 0, ""},
    };
    std::string out, err;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.example);
        ASSERT_EQ(RunTool({Example(c.example)}, out, err), 0) << err;
        EXPECT_EQ(StatusOfOutput(out), c.status) << out;
        if (*c.cost != '\0') {
            EXPECT_EQ(LastValue(out, "cost"), c.cost) << out;
        }
        BruteForce::Oracle oracle;
        RawCSP problem;
        if (c.oracle) {
            ASSERT_TRUE(ParseCSPFile(Example(c.example), nullptr, &problem).IsOk());
            oracle = BruteForce::Solve(problem);
        }
        if (c.oracle && std::string(c.status) == "optimal") {
            // The best objective plus soft cost there is, against the printed one.
            const RPtr<RawOpt>& objective = problem.GetObjective();
            const double sign = objective && !objective->IsMinimise() ? -1.0 : 1.0;
            double best = 1e300;
            for (const auto& [key, e] : oracle.evaluations)
                best = std::min(best, sign * e.objective + static_cast<double>(e.softCost));
            const std::string soft = LastValue(out, "soft");
            const double printed =
                sign * std::stod(LastValue(out, "cost").empty() ? "0" : LastValue(out, "cost")) +
                (soft.empty() ? 0.0 : std::stod(soft));
            EXPECT_EQ(printed, best) << out;
        }
        if (!c.all) continue;
        ASSERT_EQ(RunTool({Example(c.example), "--solutions", "all"}, out, err), 0) << err;
        const int count = c.oracle ? static_cast<int>(oracle.solutions.size()) : c.count;
        EXPECT_NE(out.find("solutions: " + std::to_string(count) + "\n"), std::string::npos) << out;
        EXPECT_EQ(StatusOfOutput(out), count == 0 ? "unsatisfiable" : "all") << out;
    }
    // Every example is here.
    std::set<std::string> listed;
    for (const Case& c : cases)
        listed.insert(c.example);
    for (const auto& entry : std::filesystem::directory_iterator(TAV_EXAMPLES_DIR)) {
        if (entry.path().extension() == ".csp") {
            EXPECT_EQ(listed.count(entry.path().filename().string()), 1u) << entry.path();
        }
    }
}

// A signal that ends tav-solve at once (a second one, long after the first) still writes the
// summary of what the run wrote, after the last whole line: the count of its solution lines and
// the status of a run cut short; nothing when the run had written its own. Only the run's own
// solution lines count, not text that looks like one.
TEST(SummarisedOutputDeathTest, EndingAtOnceWritesTheSummaryAfterTheLastWholeLine) {
    // The child writes into the pipe this process made: forked, not started again.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "fast");
    const auto solution = [](int x) {
        RawSolution s;
        s.AddLabel(RawLabel("x", Int(x)));
        return s;
    };
    struct Case {
        const char* what;
        std::function<void(RunSummary&, std::ostream&)> run;
        std::string written;
    };
    const Case cases[] = {
        {"solutions",
         [&](RunSummary& summary, std::ostream& out) {
             summary.WriteSolution(out, solution(1));
             summary.WriteSolution(out, solution(2));
             out << "Algorithm: G";
         },
         "solution 1: x=1\nsolution 2: x=2\nsolutions: 2\nstatus: satisfied\n"},
        {"none", [](RunSummary&, std::ostream&) {}, "solutions: 0\nstatus: unknown\n"},
        {"summary written",
         [&](RunSummary& summary, std::ostream& out) {
             summary.WriteSolution(out, solution(1));
             summary.WriteEnd(out, RunStatus::All);
             out << "Algorithm";
         },
         "solution 1: x=1\nsolutions: 1\nstatus: all\n"},
        {"text like a solution line",
         [](RunSummary&, std::ostream& out) {
             out << "solution 1: in the description\nsolutions: 3 in it\n";
         },
         "solution 1: in the description\nsolutions: 3 in it\nsolutions: 0\nstatus: unknown\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        EXPECT_EXIT(
            {
                RunSummary summary;
                SummarisedOutput output(ends[1], &summary);
                std::ostream out(&output);
                c.run(summary, out);
                output.EndNow(130);
            },
            testing::ExitedWithCode(130), "");
        close(ends[1]);
        std::string written;
        char buffer[4096];
        for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
            written.append(buffer, static_cast<std::size_t>(n));
        close(ends[0]);
        EXPECT_EQ(written, c.written);
    }
    GTEST_FLAG_SET(death_test_style, style);
}
