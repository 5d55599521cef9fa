// tav-solve on documents: every example problem the model objects can express, entered as a
// document, writes a problem text that parses and gives tav-solve the same answers as the
// problem file; the document's own options and refusals.

#include "CspToDocument.hpp"
#include "TavFixtures.hpp"
#include "TempFolder.hpp"

#include "language/RawParser.hpp"
#include "tools/tav-solve/DocumentSolve.hpp"
#include "tools/tav-solve/SolveOptions.hpp"
#include "tools/tav-solve/TavSolveApp.hpp"
#include "workbench/SettingsFiles.hpp"
#include "workbench/TavDocumentFile.hpp"
#include "workbench/model/ProblemText.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

using namespace TavLanguage;
using namespace TavWorkbench;

namespace {

// The document road reads and writes its settings files in the working directory.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& path) : m_old(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~WorkingDirectory() { std::filesystem::current_path(m_old); }

private:
    std::filesystem::path m_old;
};

struct Result {
    int code;
    std::string out;
    std::string err;
};

Result RunSolve(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const TavSolve::ProblemReader reader = [](const std::string& file, RawCSP& problem) {
        return ParseCSPFile(file, nullptr, &problem);
    };
    const int code = TavSolve::RunTavSolve(args, reader, out, err);
    return {code, out.str(), err.str()};
}

std::vector<std::filesystem::path> Examples() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(TAV_EXAMPLES_DIR))
        if (entry.path().extension() == ".csp") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Writes the example as a document beside it in `folder`; empty when it cannot be expressed.
std::string AsDocument(const std::filesystem::path& example, const TempFolder& folder) {
    TavModel model;
    if (!CspToDocument::Convert(example.string(), model)) return {};
    const std::string name = example.stem().string() + ".tav";
    folder.Write(name, WriteTavDocument(model));
    return (folder / name).string();
}

} // namespace

TEST(TavSolveDocument, ExamplesGiveTheAnswersOfTheirProblemFiles) {
    TempFolder folder;
    WorkingDirectory cwd(folder.Path());
    int compared = 0;
    for (const auto& example : Examples()) {
        const std::string document = AsDocument(example, folder);
        EXPECT_FALSE(document.empty()) << example.filename() << " cannot be entered as a document";
        if (document.empty()) continue;
        TavModel model;
        ASSERT_TRUE(CspToDocument::Convert(example.string(), model));
        RawCSP raw;
        const ParserErr parsed = ParseCSPText(ProblemTextOf(model), nullptr, &raw);
        EXPECT_TRUE(parsed.IsOk()) << example.filename() << ": " << parsed.Message();
        // Every run ends by itself, far inside the default time limit, which so never decides
        // an answer. A document's complete search takes the workbench's parameters (no
        // "Params.ini" here: its defaults), which the problem file is given (linear programming,
        // which a problem with real variables gets, takes none).
        std::vector<std::string> fromFile = {example.string(), "--solutions", "3"};
        if (raw.GetRealVariables().empty())
            fromFile.insert(fromFile.end(), {"--param", "1=1", "--param", "2=1", "--param", "3=1"});
        std::vector<std::string> fromDocument = {document, "--solutions", "3"};
        const Result expected = RunSolve(fromFile);
        const Result got = RunSolve(fromDocument);
        EXPECT_EQ(got.code, expected.code) << example.filename() << "\n" << got.err << "\n" << expected.err;
        EXPECT_EQ(got.out, expected.out) << example.filename();
        ++compared;
    }
    EXPECT_EQ(compared, static_cast<int>(Examples().size()));
}

TEST(TavSolveDocument, LocalSearchSettingsGiveTheSameAnswers) {
    TempFolder folder;
    WorkingDirectory cwd(folder.Path());
    // Runs that end by themselves, far inside the default time limit, so that the limit never
    // decides an answer: satisfaction problems end at their first solution, the genetic algorithm
    // ends an optimisation after its generations, and a problem with real variables is solved by
    // linear programming whatever the setting (as "auto" chooses for the problem file).
    struct Case {
        const char* example;
        std::vector<const char*> solvers;
        bool linear = false;
    };
    const std::vector<const char*> all = {"gls", "ga", "tabu", "gls2"};
    const Case cases[] = {
        {"queens8", all},
        {"queens", all},
        {"logic", all},
        {"teams-sets", all},
        {"bins", all},
        {"sendmore", {"gls", "tabu", "gls2"}},
        {"features", {"ga"}},
        {"knapsack", {"ga"}},
        {"meetings-soft", {"ga"}},
        {"production", all, true},
        {"diet", all, true},
        {"transport", all, true},
        {"lp-equality", all, true},
        {"lp-infeasible", all, true},
        {"lp-unbounded", all, true},
    };
    for (const Case& c : cases) {
        const auto example = std::filesystem::path(TAV_EXAMPLES_DIR) / (std::string(c.example) + ".csp");
        const std::string document = AsDocument(example, folder);
        ASSERT_FALSE(document.empty()) << c.example;
        for (const char* solver : c.solvers) {
            const Result expected = RunSolve({example.string(), "--solver", c.linear ? "auto" : solver});
            const Result got = RunSolve({document, "--solver", solver});
            EXPECT_EQ(got.code, expected.code) << c.example << " " << solver;
            EXPECT_EQ(got.out, expected.out) << c.example << " " << solver;
        }
    }
}

TEST(TavSolveDocument, TextOptionsAndRefusals) {
    TempFolder folder;
    WorkingDirectory cwd(folder.Path());
    const std::string document = AsDocument(std::filesystem::path(TAV_EXAMPLES_DIR) / "knapsack.csp", folder);
    Result text = RunSolve({document, "--text"});
    EXPECT_EQ(text.code, 0);
    EXPECT_EQ(text.out.rfind("Problem:test\r\n{\r\nDomains\r\n{\r\nIntDom take=[0,1];", 0), 0u) << text.out;
    EXPECT_EQ(RunSolve({document, "--describe"}).out.rfind("<D>", 0), 0u);
    // Reading and solving a document leaves the working directory as it was.
    EXPECT_EQ(RunSolve({document}).code, 0);
    EXPECT_FALSE(folder.Exists("Params.ini"));
    EXPECT_FALSE(folder.Exists("expert.dat"));

    EXPECT_EQ(RunSolve({document, "--param", "1=2"}).code, 2);
    EXPECT_EQ(RunSolve({document, "--solver", "lp"}).code, 2);
    EXPECT_EQ(RunSolve({document, "--solver", "ext"}).code, 2);
    EXPECT_EQ(RunSolve({(std::filesystem::path(TAV_EXAMPLES_DIR) / "knapsack.csp").string(), "--text"}).code,
              2);

    folder.Write("cut.tav", TavFixture::Variables().substr(0, 20));
    Result cut = RunSolve({(folder / "cut.tav").string()});
    EXPECT_EQ(cut.code, 1);
    EXPECT_NE(cut.err.find("cut.tav\" is not a valid Tav document"), std::string::npos) << cut.err;
    EXPECT_EQ(RunSolve({(folder / "missing.tav").string()}).code, 1);

    // A document whose problem text does not parse says why, as for a problem file.
    folder.Write("variables.tav", TavFixture::Variables());
    Result unparsed = RunSolve({(folder / "variables.tav").string()});
    EXPECT_EQ(unparsed.code, 1);
    EXPECT_NE(unparsed.err.find("variables.tav: "), std::string::npos) << unparsed.err;

    // The time limit ends an optimisation by local search (which never ends by itself) cleanly,
    // reporting the best it found, if it found one by then: how far a search gets in a given time
    // is the machine's affair (SolveRoad keeps the best found under a clock of its own).
    Result timed = RunSolve({document, "--solver", "gls", "--time-limit", "0.2"});
    EXPECT_EQ(timed.code, 0);
    // The solutions it printed are solutions: "satisfied"; none at all proves nothing.
    const bool none = timed.out.rfind("solutions: 0\n", 0) == 0;
    EXPECT_NE(timed.out.find(none ? "\nstatus: unknown\n" : "\nstatus: satisfied\n"), std::string::npos)
        << timed.out;
    EXPECT_NE(timed.err.find("Timed out - increase search time if desired"), std::string::npos) << timed.err;
    Result stats = RunSolve({document, "--stats"});
    EXPECT_NE(stats.err.find("Algorithm: GFC"), std::string::npos) << stats.err;
    // Documents that fail to load or parse, and solves other than Expert, wrote nothing.
    EXPECT_FALSE(folder.Exists("Params.ini"));
    EXPECT_FALSE(folder.Exists("expert.dat"));
}

TEST(TavSolveDocument, ExpertSolvesQueens) {
    TempFolder folder;
    WorkingDirectory cwd(folder.Path());
    const std::string document = AsDocument(std::filesystem::path(TAV_EXAMPLES_DIR) / "queens8.csp", folder);
    const Result expert = RunSolve({document, "--solver", "expert", "--stats"});
    EXPECT_EQ(expert.code, 0);
    EXPECT_NE(expert.out.find("solutions: 1\n"), std::string::npos) << expert.out << expert.err;
    EXPECT_NE(expert.err.find("Algorithm: GFC"), std::string::npos) << "complete search runs first\n"
                                                                    << expert.err;
    // The engine that solved it is counted in the statistics the document keeps on exit.
    EXPECT_EQ(folder.Read("expert.dat").rfind("4\n20\nGFC\t2\t2\tGLS\t1\t1\t", 0), 0u)
        << folder.Read("expert.dat");
}

TEST(TavSolveDocument, ExpertLeavesOutAnEngineThatCannotTakeTheProblem) {
    TempFolder folder;
    WorkingDirectory cwd(folder.Path());
    // A domain of 2^31 values: complete search takes it, the local searches refuse it.
    folder.Write("large.csp", "problem: large\n{\n  domains { intdom big = [0, 2147483647]; }\n"
                              "  variables { intvar x :: big; }\n  constraints { x = 7; }\n}\n");
    const std::string large = AsDocument(folder / "large.csp", folder);
    ASSERT_FALSE(large.empty());
    const Result expert = RunSolve({large, "--solver", "expert", "--time-limit", "20"});
    EXPECT_EQ(expert.code, 0) << expert.err;
    EXPECT_EQ(expert.out, "solution 1: x=7\nsolutions: 1\nstatus: satisfied\n") << expert.err;
    for (const char* engine : {"GLS", "GA", "Tabu"})
        EXPECT_NE(expert.err.find(std::string("Expert: ") + engine +
                                  " cannot take this problem and is left out: Domain too large big"),
                  std::string::npos)
            << engine << "\n"
            << expert.err;

    // When no engine can take it (a domain of four thousand million values), the problem is
    // refused with complete search's reason.
    folder.Write("wide.csp", "problem: wide\n{\n  domains { intdom d = [-2000000000, 2000000000]; }\n"
                             "  variables { intvar x :: d; }\n  constraints { x > 1; }\n}\n");
    const std::string wide = AsDocument(folder / "wide.csp", folder);
    ASSERT_FALSE(wide.empty());
    const Result refused = RunSolve({wide, "--solver", "expert", "--time-limit", "20"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("tav-solve: solver 'expert' cannot take this problem: "), std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("The domain d has 4000000001 values"), std::string::npos) << refused.err;
}

namespace {

// The solution lines of a run's output, without their numbers.
std::vector<std::string> Listed(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("solution ", 0) == 0) lines.push_back(line.substr(line.find(':') + 1));
    return lines;
}

// The heading of an Expert engine's statistics: its name, the time it ran, its algorithm.
std::regex EngineHeading(const std::string& engine) {
    return std::regex("Expert engine " + engine + " \\(ran [0-9]+\\.[0-9]{2} s\\):\nAlgorithm: " + engine);
}

// The number after "soft=" in a solution line.
int SoftOf(const std::string& line) {
    return std::stoi(line.substr(line.find(" soft=") + 6));
}

// A problem of the modelling language written as a document in `folder`.
std::string Document(const TempFolder& folder, const std::string& name, const std::string& problem) {
    folder.Write(name + ".csp", problem);
    return AsDocument(folder / (name + ".csp"), folder);
}

} // namespace

TEST(TavSolveDocument, ExpertListsEachSolutionOnceAcrossItsEngines) {
    TempFolder folder;
    WorkingDirectory cwd(folder.Path());
    // No "Params.ini": complete search stops at its thrashing check after a few boards, and
    // guided local search (ranked second here) then finds boards it listed again.
    folder.Write("expert.dat", "4\n20\nGFC\t1\t1\tGLS\t1\t1\tGA\t1\t0\tTabu\t1\t0\t");
    const Result run = RunSolve({(std::filesystem::path(TAV_EXAMPLES_DIR) / "queens8.tav").string(),
                                 "--solver", "expert", "--solutions", "20", "--time-limit", "60", "--stats"});
    EXPECT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> boards = Listed(run.out);
    EXPECT_EQ(boards.size(), 20u) << run.out;
    EXPECT_EQ(std::set<std::string>(boards.begin(), boards.end()).size(), boards.size()) << run.out;
    EXPECT_NE(run.out.find("\nsolutions: 20\nstatus: satisfied\n"), std::string::npos) << run.out;
    // Each engine that ran reports the time it ran and its statistics under its own heading.
    std::smatch gfc, gls;
    EXPECT_TRUE(std::regex_search(run.err, gfc, EngineHeading("GFC"))) << run.err;
    EXPECT_TRUE(std::regex_search(run.err, gls, EngineHeading("GLS"))) << run.err;
    if (!gfc.empty() && !gls.empty()) EXPECT_LT(gfc.position(0), gls.position(0));
}

TEST(TavSolveDocument, ExpertEndsWithWhatAnEngineProved) {
    TempFolder folder;
    WorkingDirectory cwd(folder.Path());
    const auto problem = [](const std::string& constraints, const std::string& target) {
        return "problem: p\n{\n  domains { intdom d = [-10, 10]; }\n  variables { intvar a, b :: d; }\n"
               "  constraints { " +
               constraints + " }\n" + target + "}\n";
    };
    struct Case {
        const char* what;
        std::string problem;
        std::string out;
    };
    const Case cases[] = {
        {"none", problem("a * a = -1;", ""), "solutions: 0\nstatus: unsatisfiable\n"},
        {"all", problem("a * b = -6; a < b; a + b >= -2;", ""),
         "solution 1: a=-3 b=2\nsolution 2: a=-2 b=3\nsolution 3: a=-1 b=6\nsolutions: 3\nstatus: all\n"},
        {"optimum", problem("a * b = -6;", "  optimisation { minimise(a - 2 * b); }\n"),
         "solution 1: a=-1 b=6 cost=-13\nsolutions: 1\nstatus: optimal\n"},
    };
    // "Params.ini" with complete search's thrashing check off, so that it proves what it finds.
    TavWorkbench::ParamBlocks params = TavWorkbench::DefaultParamBlocks();
    params[0].SetParameter(2, 0);
    folder.Write("Params.ini", TavWorkbench::ParamsFileBytes(params));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string document = Document(folder, c.what, c.problem);
        ASSERT_FALSE(document.empty());
        // The other engines would search until the time limit, and prove nothing.
        const Result run =
            RunSolve({document, "--solver", "expert", "--solutions", "all", "--time-limit", "60"});
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, c.out) << run.err;
    }
}

TEST(TavSolveDocument, StatisticsOfARunTheTimeLimitEnded) {
    TempFolder folder;
    WorkingDirectory cwd(folder.Path());
    // Twelve pigeons in eleven holes, told apart pair by pair: no search ends it within the
    // limit, so the time limit stops the run and its solvers are deleted before it has ended.
    const std::string document =
        Document(folder, "pigeons",
                 "problem: p\n{\n  domains { intdom d = [0, 10]; }\n  variables { intvar q[12] :: d; }\n"
                 "  constraints { forall (i in [0 .. 11], j in [0 .. 11], i < j) { q[i] <> q[j]; } }\n}\n");
    ASSERT_FALSE(document.empty());
    // The run's clock moves a second each time it is read, whatever the machine's speed: opening
    // and building are never cut short under a clock of the run's own, and the two-second limit
    // runs out a few readings into the search, so that the statistics are those of solvers built.
    const auto run = [](const std::vector<std::string>& args) {
        std::atomic<std::int64_t> seconds{0};
        const TavSolve::RunClock clock = [&seconds] {
            return std::chrono::steady_clock::time_point(std::chrono::seconds(seconds++));
        };
        std::ostringstream out;
        std::ostringstream err;
        TavSolve::RunSummary summary;
        const int code =
            TavSolve::RunDocument(TavSolve::ParseOptions(args), summary, out, err, nullptr, {}, clock);
        return Result{code, out.str(), err.str()};
    };
    const Result gls = run({document, "--solver", "gls", "--time-limit", "2", "--stats"});
    EXPECT_EQ(gls.code, 0) << gls.err;
    EXPECT_EQ(gls.out, "solutions: 0\nstatus: unknown\n");
    EXPECT_NE(gls.err.find("Timed out - increase search time if desired\nAlgorithm: GLS"), std::string::npos)
        << gls.err;
    const Result expert = run({document, "--solver", "expert", "--time-limit", "2", "--stats"});
    EXPECT_EQ(expert.code, 0) << expert.err;
    EXPECT_EQ(expert.out, "solutions: 0\nstatus: unknown\n");
    EXPECT_TRUE(std::regex_search(expert.err, EngineHeading("GFC"))) << expert.err;
}

TEST(TavSolveDocument, ALocalSearchTakesSoftConstraintsAsItsTarget) {
    TempFolder folder;
    WorkingDirectory cwd(folder.Path());
    // No objective: the soft constraint is the target (least broken weight 0, at a < b).
    const std::string document =
        Document(folder, "soft",
                 "problem: s\n{\n  domains { intdom d = [0, 2]; }\n  variables { intvar a, b :: d; }\n"
                 "  constraints { a <> b; soft(a < b, 4); }\n}\n");
    ASSERT_FALSE(document.empty());
    for (const char* solver : {"gls", "gls2", "tabu", "ga"})
        for (const char* count : {"1", "3", "all"}) {
            SCOPED_TRACE(std::string(solver) + " " + count);
            const Result run =
                RunSolve({document, "--solver", solver, "--solutions", count, "--time-limit", "30"});
            EXPECT_EQ(run.code, 0) << run.err;
            const std::vector<std::string> lines = Listed(run.out);
            ASSERT_FALSE(lines.empty()) << run.out;
            if (std::string(count) != "all") EXPECT_LE(lines.size(), std::stoul(count)) << run.out;
            for (std::size_t i = 1; i < lines.size(); ++i)
                EXPECT_LT(SoftOf(lines[i]), SoftOf(lines[i - 1])) << run.out;
            // Nothing is better than breaking no soft constraint: the run ends there by itself.
            EXPECT_EQ(SoftOf(lines.back()), 0) << run.out;
            EXPECT_EQ(run.err.find("Timed out"), std::string::npos) << run.err;
        }
}

TEST(TavSolveDocument, AProblemWithoutVariablesHasTheEmptySolution) {
    TempFolder folder;
    WorkingDirectory cwd(folder.Path());
    const std::string head =
        "problem: e\n{\n  domains { intdom d = [0, 3]; }\n  variables { intvar q[0] :: d; }\n";
    struct Case {
        const char* what;
        std::string body;
        std::string out;
    };
    const Case cases[] = {
        {"holds", "  constraints { Sum(q) = 0; }\n}\n", "solution 1:\nsolutions: 1\nstatus: all\n"},
        {"target", "  constraints { Sum(q) = 0; }\n  optimisation { minimise(Sum(q)); }\n}\n",
         "solution 1: cost=0\nsolutions: 1\nstatus: optimal\n"},
        {"fails", "  constraints { Sum(q) = 1; }\n}\n", "solutions: 0\nstatus: unsatisfiable\n"},
    };
    for (const Case& c : cases) {
        const std::string document = Document(folder, c.what, head + c.body);
        ASSERT_FALSE(document.empty()) << c.what;
        for (const char* solver : {"gfc", "gls", "gls2", "tabu", "ga", "expert"}) {
            SCOPED_TRACE(std::string(c.what) + " " + solver);
            const Result run =
                RunSolve({document, "--solver", solver, "--solutions", "all", "--time-limit", "30"});
            EXPECT_EQ(run.code, 0) << run.err;
            EXPECT_EQ(run.out, c.out) << run.err;
            // The problem file, on every solver (ext too).
            const std::string file = (folder / (std::string(c.what) + ".csp")).string();
            const std::string fileSolver = std::string(solver) == "expert" ? "ext" : solver;
            const Result fromFile =
                RunSolve({file, "--solver", fileSolver, "--solutions", "all", "--time-limit", "30"});
            EXPECT_EQ(fromFile.out, c.out) << fromFile.err;
        }
    }
}

TEST(TavSolveDocument, SoftWeightsBelowZeroOrPastTheBoundAreRefusedAtTheirConstraint) {
    TempFolder folder;
    WorkingDirectory cwd(folder.Path());
    const std::string head =
        "problem: w\n{\n  domains { intdom d = [0, 3]; }\n  variables { intvar x, y :: d; }\n"
        "  constraints\n  {\n    x <> y;\n    soft(x = 1, 3);\n";
    const std::pair<std::string, std::string> cases[] = {
        {"soft(y = 2, 0 - 5);", "The weight of a soft constraint must be 0 or more, not -5"},
        {"soft(y = 2, 2147483645);", "The weights of the soft constraints add up to more than 2147483647"},
    };
    for (const auto& [soft, refusal] : cases) {
        folder.Write("w.csp", head + "    " + soft + "\n  }\n}\n");
        for (const char* solver : {"gfc", "gls", "gls2", "tabu", "ga", "ext"}) {
            SCOPED_TRACE(soft + " " + solver);
            const Result run = RunSolve({(folder / "w.csp").string(), "--solver", solver});
            EXPECT_EQ(run.code, 1);
            EXPECT_EQ(run.out, "");
            EXPECT_NE(run.err.find("w.csp:9: solver '" + std::string(solver) +
                                   "' cannot take this problem: " + refusal),
                      std::string::npos)
                << run.err;
        }
        // A document names the constraint as the document does.
        const std::string document = AsDocument(folder / "w.csp", folder);
        ASSERT_FALSE(document.empty());
        const Result run = RunSolve({document, "--solver", "tabu"});
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find("cannot take this problem: constraint c3: " + refusal), std::string::npos)
            << run.err;
    }
    // The bound itself is taken: every sum of broken weights stays exact.
    folder.Write("w.csp", head + "    soft(y = 2, 2147483644);\n  }\n}\n");
    for (const char* solver : {"gfc", "gls", "tabu", "ga"}) {
        SCOPED_TRACE(solver);
        const Result run = RunSolve({(folder / "w.csp").string(), "--solver", solver, "--time-limit", "30"});
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.out.find(" soft=0\n"), std::string::npos) << run.out;
    }
}

TEST(TavSolveDocument, ASyntaxErrorNamesTheConstraintAsTheDocumentDoes) {
    TempFolder folder;
    WorkingDirectory cwd(folder.Path());
    TavModel model;
    model.domains.AddIntDomain("D", "", "", "", 0, 3, {}, 0, 0);
    model.variables.AddVariable("x", CVariable::Type::IntVar, "D", 0, "", {});
    model.constraints.Add(std::make_unique<CConstraint>("fine", "x > 0;"));
    model.constraints.Add(std::make_unique<CConstraint>("tour", "x + = 1;"));
    folder.Write("damaged.tav", WriteTavDocument(model));
    const Result run = RunSolve({(folder / "damaged.tav").string()});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind((folder / "damaged.tav").string() + ": constraint tour: Syntax error", 0), 0u)
        << run.err;
    EXPECT_EQ(run.err.find("(line"), std::string::npos) << run.err;
}
