// tav-solve and tav-parse run as a script runs them, each in its own process: the status line
// that ends every run, what precedes it, the exit code, an interrupt in the middle of a run, and
// the position of an error in a broken problem.

#include "ToolProcess.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string Example(const std::string& name) {
    return std::string(TAV_EXAMPLES_DIR) + "/" + name;
}

std::string Data(const std::string& name) {
    return std::string(TAV_TOOLS_DATA_DIR) + "/" + name;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(TavSolveProcess, EveryRunEndsWithItsStatusLineAndExitCode) {
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        // The whole of standard output, as a regular expression.
        std::string out;
        int code;
        // Text that standard error must hold (empty: anything).
        std::string err;
        ToolProcess::Signal signal{};
        std::string input{};
    };
    const std::string anySolutions = "(solution [0-9]+: [^\n]*\n)+solutions: [1-9][0-9]*\n";
    const Row rows[] = {
        {"satisfiable",
         {Example("sendmore.csp")},
         "solution 1: s=9 e=5 n=6 d=7 m=1 o=0 r=8 y=2\nsolutions: 1\nstatus: satisfied\n",
         0,
         ""},
        {"every solution",
         {Example("queens8.csp"), "--solutions", "all"},
         "(solution [0-9]+: [^\n]*\n){92}solutions: 92\nstatus: all\n",
         0,
         ""},
        {"optimisation",
         {Example("knapsack.csp")},
         "solution 1: x\\[0\\]=0 x\\[1\\]=1 x\\[2\\]=1 x\\[3\\]=1 x\\[4\\]=0 x\\[5\\]=0 cost=51\n"
         "solutions: 1\nstatus: optimal\n",
         0,
         ""},
        {"no solution", {Example("colouring-none.csp")}, "solutions: 0\nstatus: unsatisfiable\n", 0, ""},
        // A local search cannot tell that none is left: after the ten it searches on until its
        // time is up or, here, an interrupt (how many it finds before a short limit would
        // depend on the machine's speed).
        {"every solution by a local search",
         {Data("queens5.csp"), "--solver", "gls", "--solutions", "all", "--time-limit", "600"},
         "(solution [0-9]+: [^\n]*\n){10}solutions: 10\nstatus: satisfied\n",
         130,
         "",
         {"solution 10:", SIGINT}},
        {"unbounded LP",
         {Example("lp-unbounded.csp")},
         "solutions: 0\nstatus: unbounded\n",
         0,
         "Solution Unbounded"},
        {"infeasible LP",
         {Example("lp-infeasible.csp")},
         "solutions: 0\nstatus: unsatisfiable\n",
         0,
         "No Solution Found"},
        {"time-out",
         {Data("unsat-minimise.csp"), "--solver", "gls", "--time-limit", "0.1"},
         "solutions: 0\nstatus: unknown\n",
         0,
         "Timed out - increase search time if desired"},
        // A local search that would run for a minute, interrupted once it has printed a solution:
        // what it found, the status and the statistics come out before it ends.
        {"interrupt",
         {Example("knapsack.csp"), "--solver", "gls", "--solutions", "all", "--time-limit", "60", "--stats"},
         anySolutions + "status: satisfied\n",
         130,
         "Algorithm: GLS",
         {"solution 1:", SIGINT}},
        {"interrupted document",
         {Example("queens8.tav"), "--solver", "gls", "--solutions", "all", "--time-limit", "60"},
         anySolutions + "status: satisfied\n",
         143,
         "",
         {"solution 1:", SIGTERM}},
        {"standard input",
         {"-"},
         "solution 1: s=9 e=5 n=6 d=7 m=1 o=0 r=8 y=2\nsolutions: 1\nstatus: satisfied\n",
         0,
         "",
         {},
         ReadFile(Example("sendmore.csp"))},
        {"bad option", {Example("sendmore.csp"), "--solutions", "none"}, "", 2, "usage: tav-solve"},
        {"unreadable", {Example("none.csp")}, "", 1, "none.csp: Can't open CSP File"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> command = {TAV_SOLVE_PROGRAM};
        command.insert(command.end(), row.arguments.begin(), row.arguments.end());
        const ToolProcess::Result run = ToolProcess::Run(command, row.input, row.signal);
        EXPECT_EQ(run.code, row.code) << run.out << run.err;
        EXPECT_TRUE(std::regex_match(run.out, std::regex(row.out))) << run.out;
        EXPECT_NE(run.err.find(row.err), std::string::npos) << run.err;
    }
}

TEST(TavSolveProcess, SignalsThatArriveTogetherNeverLoseTheSummary) {
    // GNU timeout signals the program and then its process group: two signals within a
    // millisecond. Each run, sent two together or ended through timeout, writes what it found,
    // its status line and its statistics, and exits with 128 + the signal.
    // Every run is a process of its own. Under a sanitizer each costs about 0.6 s of processor
    // time (its start-up, the search until the signal is seen, the leak check at its end): a
    // hundred took over a minute of it, two minutes on two cores shared with other tests. The
    // sanitizer builds look for memory faults on this road, which a few runs find; the
    // release build repeats the race.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    constexpr int kRuns = 5;
#else
    constexpr int kRuns = 50;
#endif
    const std::string timeout = "/usr/bin/timeout";
    ASSERT_EQ(access(timeout.c_str(), X_OK), 0) << "GNU timeout is needed";
    struct Case {
        bool throughTimeout;
        int number;
    };
    std::vector<Case> cases;
    for (int i = 0; i < kRuns; ++i) {
        const int number = i % 2 == 0 ? SIGTERM : SIGINT;
        cases.push_back({false, number});
        cases.push_back({true, number});
    }
    // An optimisation that runs until its limit, printing each better solution.
    const std::vector<std::string> solve = {TAV_SOLVE_PROGRAM, Example("knapsack.csp"),
                                            "--solver",        "gls",
                                            "--solutions",     "all",
                                            "--time-limit",    "60",
                                            "--stats"};
    std::vector<ToolProcess::Result> results(cases.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 5; ++w)
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < cases.size(); i = next++) {
                const Case& c = cases[i];
                if (c.throughTimeout) {
                    // timeout passes a signal it receives on as it does its own at expiry: to the
                    // program, then to the process group. Sent once the first solution is out, it
                    // cannot come before the program's handler, however slow the start.
                    std::vector<std::string> command = {timeout, "-s", c.number == SIGINT ? "INT" : "TERM",
                                                        "--preserve-status", "60"};
                    command.insert(command.end(), solve.begin(), solve.end());
                    results[i] = ToolProcess::Run(command, {}, {"solution 1:", c.number, false});
                } else {
                    results[i] = ToolProcess::Run(solve, {}, {"solution 1:", c.number, true});
                }
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    const std::regex summary("(solution [0-9]+: [^\n]*\n)*solutions: [0-9]+\nstatus: (satisfied|unknown)\n");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(std::to_string(i) + (cases[i].throughTimeout ? " through timeout" : " two together"));
        const ToolProcess::Result& run = results[i];
        EXPECT_TRUE(std::regex_match(run.out, summary)) << run.out;
        // The statistics are the solver's: there are none when the signal came before it was built.
        if (run.out.rfind("solutions: 0\n", 0) != 0) {
            EXPECT_NE(run.err.find("Algorithm: GLS"), std::string::npos) << run.err;
        }
        EXPECT_EQ(run.code, 128 + cases[i].number) << run.out << run.err;
    }
}

// A signal while a problem file is read or its solver built, or while a document is opened or
// its solvers built, ends the run there with its status line and 128 + the signal. The run waits
// in the stage the test names (TAV_SOLVE_TEST_PAUSE) until the signal has set its stop request,
// and the signal goes only once it has said so: no race with how fast the machine reads and
// builds. A run whose build went on past the stop would print queens' solutions; one whose
// signal were lost would wait for its time limit and say "Timed out".
TEST(TavSolveProcess, ASignalWhileAProblemIsReadOrBuiltEndsTheRunWithItsStatusLine) {
    struct Case {
        const char* problem;
        const char* stage;
        int number;
    };
    const Case cases[] = {
        {"queens8.csp", "reading", SIGINT},
        {"queens8.csp", "building", SIGTERM},
        {"queens8.tav", "reading", SIGTERM},
        {"queens8.tav", "building", SIGINT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.problem) + " " + c.stage);
        const std::string pause = std::string("tav-solve: test pause in ") + c.stage + "\n";
        ToolProcess::Signal signal{"", c.number};
        signal.afterError = pause;
        const ToolProcess::Result run = ToolProcess::Run(
            {"/usr/bin/env", std::string("TAV_SOLVE_TEST_PAUSE=") + c.stage, TAV_SOLVE_PROGRAM,
             Example(c.problem), "--solver", "gfc", "--solutions", "all", "--time-limit", "600"},
            {}, signal);
        EXPECT_EQ(run.out, "solutions: 0\nstatus: unknown\n") << run.err;
        EXPECT_EQ(run.err, pause);
        EXPECT_EQ(run.code, 128 + c.number) << run.err;
    }
}

// A signal that comes before the program's own code runs (while it is loaded) is held until
// the program takes it, before its run starts: the run then ends at once with its status line,
// as for any other interrupt, however short the run would have been.
TEST(TavSolveProcess, ASignalAtTheStartIsHeldUntilTheRunCanEndCleanly) {
    for (const std::string& problem : {Example("queens8.tav"), Example("queens8.csp")}) {
        SCOPED_TRACE(problem);
        ToolProcess::Signal signal{"", SIGTERM};
        signal.beforeStart = true;
        const ToolProcess::Result run = ToolProcess::Run(
            {TAV_SOLVE_PROGRAM, problem, "--solver", "gls", "--solutions", "all", "--time-limit", "10"}, {},
            signal);
        EXPECT_EQ(run.out, "solutions: 0\nstatus: unknown\n");
        EXPECT_EQ(run.code, 143) << run.err;
    }
}

// A signal after the program's first few instructions (the start of the C library has not run
// yet) is held as well: the signals are blocked before anything else runs.
TEST(TavSolveProcess, ASignalAfterTheFirstInstructionsIsHeldUntilTheRunCanEndCleanly) {
#ifndef TAV_SOLVE_BLOCKS_AT_ENTRY
    GTEST_SKIP() << "this tav-solve is started by the C library (a sanitizer build, another machine)";
#endif
    ToolProcess::Signal signal{"", SIGTERM};
    signal.afterInstructions = 20;
    const ToolProcess::Result run =
        ToolProcess::Run({TAV_SOLVE_PROGRAM, Example("queens8.csp"), "--solutions", "all"}, {}, signal);
    if (run.code == -2) GTEST_SKIP() << "programs cannot be traced here";
    EXPECT_EQ(run.out, "solutions: 0\nstatus: unknown\n");
    EXPECT_EQ(run.code, 143) << run.err;
}

TEST(TavToolsProcess, ErrorsInAProblemAreWrittenAtTheirPlace) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tav-broken-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    struct Broken {
        const char* file;
        const char* text;
        // Standard error after the file's path.
        const char* message;
    };
    // Each says what the parser met (and what it expected, where that is short) at its column,
    // and says the line once.
    const Broken problems[] = {
        {"character.csp",
         "problem: p\n{\n  domains { intdom d = [0, 3]; }\n  variables { intvar x :: d; }\n"
         "  constraints { x > 1 $ 2; }\n}\n",
         ":5:23: Syntax error: unexpected '$'\n"},
        {"semicolon.csp",
         "problem: p\n{\n  domains { intdom d = [0, 3]; }\n  variables { intvar x :: d }\n"
         "  constraints { x > 1; }\n}\n",
         ":4:29: Syntax error: unexpected '}', expected ';'\n"},
        {"next-line.csp",
         "problem: p\n{\n  domains { intdom d = [0, 3]; }\n  variables { intvar x :: d; intvar Y :: d; }\n"
         "  constraints {\n    x > 1\n    Y < 2;\n  }\n}\n",
         ":7:5: Syntax error: unexpected 'Y' (a ';' missing at the end of line 6?)\n"},
        {"letter.csp",
         "problem: p\n{\n  domains { intdom d = [0, 3]; }\n  variables { intvar x :: d; }\n"
         "  constraints { x > 1 \xC3\xA9 2; }\n}\n",
         ":5:23: Syntax error: unexpected '\xC3\xA9'\n"},
        {"literal.csp", "problem: p\n{\n  domains { intdom d = [0, 99999999999]; }\n}\n",
         ":3:28: Number 99999999999 out of range: integers are -2147483648 to 2147483647\n"},
        {"unknown.csp",
         "problem: p\n{\n  domains { intdom d = [0, 3]; }\n  variables { intvar x :: d; }\n"
         "  constraints\n  {\n    y > 1;\n  }\n}\n",
         ":7:5: Variable or Index y not found\n"},
        {"end.csp", "problem: p\n{\n  domains { intdom d = [0, 3]; }\n",
         ":4: Syntax error: unexpected end of the text, expected 'Variables'\n"},
        {"index.csp",
         "problem: p\n{\n  data { P := [[1, 2], [3, 4]]; }\n  domains { intdom d = [0, 1]; }\n"
         "  variables { intvar j :: d; intvar y :: d; }\n  constraints {\n    y = P[j][1];\n  }\n}\n",
         ":7:9: Expected integer value: a variable may index only the last position of a list\n"},
        // Names ignore case: the message says how and where the other one was written.
        {"case.csp",
         "problem: p\n{\n  data {\n    G := 3;\n  }\n  domains { intdom d = [0, 3]; }\n  variables {\n"
         "    intvar x :: d;\n    intvar g :: d;\n  }\n  constraints { x > 1; }\n}\n",
         ":9:12: Identifier g already used (declared as G at line 4; names ignore case); Bad identifier "
         "possibly g\n"},
    };
    for (const Broken& problem : problems) {
        SCOPED_TRACE(problem.file);
        const std::string path = (folder / problem.file).string();
        std::ofstream(path, std::ios::binary) << problem.text;
        for (const char* program : {TAV_PARSE_PROGRAM, TAV_SOLVE_PROGRAM}) {
            SCOPED_TRACE(program);
            const ToolProcess::Result run = ToolProcess::Run({program, path});
            EXPECT_EQ(run.code, 1);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, path + problem.message);
        }
        // The same text on standard input is "<stdin>".
        const ToolProcess::Result piped = ToolProcess::Run({TAV_PARSE_PROGRAM, "-"}, problem.text);
        EXPECT_EQ(piped.err, std::string("<stdin>") + problem.message);
    }
    // A file that cannot be opened: the system's reason after the message.
    const std::string unreadable = (folder / "unreadable.csp").string();
    std::ofstream(unreadable) << "problem: p { variables { } }\n";
    std::filesystem::permissions(unreadable, std::filesystem::perms::none);
    struct Unopened {
        std::string path;
        const char* reason;
    };
    std::vector<Unopened> unopened = {{(folder / "none.csp").string(), "No such file or directory"},
                                      {folder.string(), "Is a directory"}};
    // Whoever may read anything (root) reads it after all.
    if (access(unreadable.c_str(), R_OK) != 0) unopened.push_back({unreadable, "Permission denied"});
    for (const Unopened& file : unopened) {
        for (const char* program : {TAV_PARSE_PROGRAM, TAV_SOLVE_PROGRAM}) {
            const ToolProcess::Result run = ToolProcess::Run({program, file.path});
            EXPECT_EQ(run.code, 1);
            EXPECT_EQ(run.err, file.path + ": Can't open CSP File: " + file.reason + "\n");
        }
    }
    std::filesystem::remove_all(folder);

    // A well-formed problem: the parser's word on standard output, nothing on standard error.
    const ToolProcess::Result fine = ToolProcess::Run({TAV_PARSE_PROGRAM, Example("queens8.csp")});
    EXPECT_EQ(fine.code, 0);
    EXPECT_EQ(fine.out, "Parsed CSP file successfully\n");
    EXPECT_EQ(fine.err, "");
}

TEST(TavToolsProcess, HelpVersionAndBadOptions) {
    for (const char* program : {TAV_PARSE_PROGRAM, TAV_SOLVE_PROGRAM}) {
        SCOPED_TRACE(program);
        const ToolProcess::Result help = ToolProcess::Run({program, "--help"});
        EXPECT_EQ(help.code, 0);
        EXPECT_EQ(help.out.rfind("usage: ", 0), 0u) << help.out;
        const ToolProcess::Result version = ToolProcess::Run({program, "--version"});
        EXPECT_EQ(version.code, 0);
        EXPECT_TRUE(std::regex_match(version.out, std::regex("tav-(parse|solve) [0-9]+\\.[0-9]+.*\n")))
            << version.out;
        const ToolProcess::Result bad = ToolProcess::Run({program, "--frobnicate", Example("queens8.csp")});
        EXPECT_EQ(bad.code, 2);
        EXPECT_EQ(bad.out, "");
        EXPECT_NE(bad.err.find("--frobnicate"), std::string::npos) << bad.err;
    }
    // "--" ends the options: what follows is a file name, whatever it looks like.
    const ToolProcess::Result ended = ToolProcess::Run({TAV_PARSE_PROGRAM, "--", "--help"});
    EXPECT_EQ(ended.code, 1);
    EXPECT_EQ(ended.err, "--help: Can't open CSP File: No such file or directory\n");
}

TEST(TavToolsProcess, ARunWhoseOutputIsLostEndsThenNotAtItsTimeLimit) {
    // A local search asked for all solutions runs until its time limit; with nobody to read
    // them (a full disk, a closed pipe while SIGPIPE is ignored) it ends at the first lost one.
    for (const char* problem : {"queens8.csp", "queens8.tav"}) {
        for (const char* sink : {">/dev/full", ">&-"}) {
            SCOPED_TRACE(std::string(problem) + " " + sink);
            const ToolProcess::Result run = ToolProcess::Run(
                {"/bin/sh", "-c", std::string("exec \"$0\" \"$@\" ") + sink, TAV_SOLVE_PROGRAM,
                 Example(problem), "--solver", "gls", "--solutions", "all", "--time-limit", "60"});
            EXPECT_EQ(run.code, 3) << run.err;
            // A run that searched on for nobody would end at its limit, and say so.
            EXPECT_EQ(run.err.find("Timed out"), std::string::npos) << run.err;
        }
    }
}

TEST(TavToolsProcess, AnExpertRunWhoseStatisticsCannotBeKeptSaysWhichFile) {
    // "expert.dat" a directory: the statistics cannot be written in its place.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tav-expert-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "expert.dat" / "held");
    const ToolProcess::Result run =
        ToolProcess::Run({"/bin/sh", "-c", "cd \"$0\" && exec \"$1\" \"$2\" --solver expert", folder.string(),
                          TAV_SOLVE_PROGRAM, Example("queens8.tav")});
    std::filesystem::remove_all(folder);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("status: "), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("tav-solve: Unable to open file expert.dat in the working directory: the Expert "
                           "statistics of this run are not kept\n"),
              std::string::npos)
        << run.err;
}

TEST(TavToolsProcess, StandardInputThatCannotBeReadIsToldAsAFileThatCannotBe) {
    // A read error is no end of the text: an empty problem would be reported in its place.
    struct Source {
        const char* redirection;
        const char* reason;
    };
    const Source sources[] = {{"</", "Is a directory"}, {"<&-", "Bad file descriptor"}};
    for (const Source& source : sources) {
        for (const char* program : {TAV_SOLVE_PROGRAM, TAV_PARSE_PROGRAM}) {
            SCOPED_TRACE(std::string(program) + " - " + source.redirection);
            const ToolProcess::Result run = ToolProcess::Run(
                {"/bin/sh", "-c", std::string("exec \"$0\" - ") + source.redirection, program});
            EXPECT_EQ(run.code, 1);
            EXPECT_EQ(run.err, std::string("<stdin>: Can't open CSP File: ") + source.reason + "\n");
            EXPECT_EQ(run.out, "");
        }
    }
}

TEST(TavToolsProcess, OutputThatCannotBeWrittenIsToldAndFailsTheRun) {
    struct Sink {
        const char* redirection;
        const char* reason;
    };
    const Sink sinks[] = {{">/dev/full", "No space left on device"}, {">&-", "Bad file descriptor"}};
    const std::vector<std::vector<std::string>> runs = {
        {TAV_SOLVE_PROGRAM, Example("queens8.csp"), "--solutions", "all"},
        {TAV_SOLVE_PROGRAM, Example("queens8.csp"), "--solver", "gls"},
        {TAV_SOLVE_PROGRAM, Example("queens8.tav"), "--solutions", "all"},
        {TAV_SOLVE_PROGRAM, "--describe", Example("queens8.csp")},
        {TAV_SOLVE_PROGRAM, "--help"},
        {TAV_PARSE_PROGRAM, "--dump", Example("queens8.csp")},
        {TAV_PARSE_PROGRAM, Example("queens8.csp")},
    };
    for (const Sink& sink : sinks) {
        for (const auto& arguments : runs) {
            SCOPED_TRACE(arguments[0] + " " + arguments[1] + " " + sink.redirection);
            std::vector<std::string> command = {"/bin/sh", "-c",
                                                std::string("exec \"$0\" \"$@\" ") + sink.redirection};
            command.insert(command.end(), arguments.begin(), arguments.end());
            const ToolProcess::Result run = ToolProcess::Run(command);
            EXPECT_EQ(run.code, 3) << run.err;
            const std::string program = arguments[0] == TAV_PARSE_PROGRAM ? "tav-parse" : "tav-solve";
            EXPECT_NE(run.err.find(program + ": cannot write to standard output: " + sink.reason + "\n"),
                      std::string::npos)
                << run.err;
        }
    }
}
