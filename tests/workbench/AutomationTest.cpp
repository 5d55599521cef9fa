// The 23 automation methods over a document: building a problem, solving it without events,
// reading the solutions, and the refusals with their messages.

#include "FakeSolver.hpp"
#include "RecordingMessages.hpp"
#include "TempFolder.hpp"

#include "platform/FatalError.hpp"
#include "platform/LargePages.hpp"
#include "workbench/CTavDoc.hpp"
#include "workbench/TavAutomation.hpp"
#include "workbench/model/CIntDomain.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#if defined(__linux__) && defined(__GLIBC__)
#include <unistd.h>
#endif

using namespace TavLanguage;
using namespace TavBridges;
using namespace TavWorkbench;

namespace {

// Members are built in the order declared, so the folder and message recorder exist before the
// document takes them and the document exists before the automation wraps it. The constructor
// calls OnNewDocument, so each test starts from a fresh document. Tests below find the first
// domain they add at index 2, so that document already holds two domains.
struct Fixture {
    TempFolder folder;
    RecordingMessages messages;
    CTavDoc doc{&messages, folder.Path()};
    TavAutomation automation{doc};
    Fixture() { doc.OnNewDocument(); }
};

// std::get throws std::bad_variant_access when the value holds no string, such as the monostate a
// refused read returns, so a test that reads a missing solution through this fails with an
// exception instead of comparing text.
std::string Text(const AutomationValue& value) {
    return std::get<std::string>(value);
}

// Engines that search until they are stopped.
void SearchUntilStopped(CTavDoc& doc) {
    // Replaces how each solve makes its engine: every solve gets a FakeSolver over its problem
    // with a single Block step. The parameters and the int are not used.
    doc.SetBridgeFactory([](RawCSP* problem, const AlgParams*, int) {
        return std::make_unique<FakeSolver>(problem, std::vector<FakeSolver::Step>{FakeSolver::Step::Block});
    });
}

// The client's way: poll until the solver says it has finished.
void WaitForServer(TavAutomation& automation) {
    // There is no timeout, so a solve that never finishes hangs the test. ServerFinished is also
    // true when no solve has started.
    while (!automation.ServerFinished())
        std::this_thread::yield();
}

} // namespace

// Six queens: one row variable per column, all rows different, and no two queens on a diagonal.
TEST(Automation, BuildSolveAndReadQueens) {
    Fixture f;
    auto& a = f.automation;
    EXPECT_TRUE(a.AddLongConstant("N", 6));
    EXPECT_TRUE(a.AddLongDomainMinMax("Rows", 0, 5));
    // The domain is named "rows" here and was added as "Rows": names are matched without regard to
    // case.
    EXPECT_TRUE(a.AddLongVariable("q", "rows", 6, true));
    EXPECT_TRUE(a.AddConstraint("diff", "AllDifferent(q);"));
    EXPECT_TRUE(a.AddConstraint("diag", "Forall(i in [0..N-1], j in [0..N-1], i < j) "
                                        "{ q[i] - q[j] <> j - i; q[j] - q[i] <> j - i; }"));
    // A new document starts on the GFC server.
    EXPECT_TRUE(a.IsUsingGFCServer());
    EXPECT_EQ(a.GetLongDomain(2), "Rows");
    // Index 3 lies past the domains added, and -1 lies before them: both give an empty name, not a
    // failure.
    EXPECT_EQ(a.GetLongDomain(3), "");
    EXPECT_EQ(a.GetLongDomain(-1), "");
    EXPECT_TRUE(a.ServerFinished()) << "no solve is going on";
    EXPECT_FALSE(a.HasGotSolution());

    ASSERT_TRUE(a.SolveIt(1));
    WaitForServer(a);
    EXPECT_TRUE(a.HasGotSolution());
    EXPECT_EQ(a.GetNumberOfVariables(), 6);
    std::vector<int> q;
    for (short i = 0; i < 6; ++i) {
        EXPECT_FALSE(a.GetSolutionVarName(i).empty());
        // Solutions come back as text, and std::stoi turns them into numbers. Index 0 is the first
        // solution.
        q.push_back(std::stoi(Text(a.GetSolution(a.GetSolutionVarName(i), 0))));
    }
    // For each pair i < j, checks the queens' rule: different rows and no shared diagonal.
    for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j)
            EXPECT_TRUE(q[i] != q[j] && q[i] - q[j] != j - i && q[j] - q[i] != j - i);
    // Index 6 is one past the six variables; like -1 it gives an empty name.
    EXPECT_EQ(a.GetSolutionVarName(6), "");
    EXPECT_EQ(a.GetSolutionVarName(-1), "");
    EXPECT_TRUE(f.doc.IsSolving()) << "the solve stays with the document until the next one";

    // A second solve ends the first one itself.
    EXPECT_TRUE(a.UseGLSServer());
    EXPECT_TRUE(a.IsUsingGLSServer());
    EXPECT_FALSE(a.IsUsingGFCServer());
    ASSERT_TRUE(a.SolveIt(1));
    WaitForServer(a);
    EXPECT_TRUE(a.HasGotSolution());
    // Puts the GFC server back, and the check after it requires that nothing at all was shown
    // during the two solves.
    EXPECT_TRUE(a.UseGFCServer());
    EXPECT_TRUE(f.messages.Shown().empty());
}

TEST(Automation, ASolveThatCannotStartSaysWhyAndLeavesNoSolveGoingOn) {
    Fixture f;
    auto& a = f.automation;
    EXPECT_TRUE(a.AddLongDomainMinMax("D", 0, 3));
    EXPECT_TRUE(a.AddLongVariable("x", "D", 3, true));
    // The semicolon forgotten: the document takes the text, the solve cannot start.
    EXPECT_TRUE(a.AddConstraint("distinct", "AllDifferent(x)"));
    EXPECT_TRUE(a.AddConstraint("broken", "x[0] <"));
    std::string why;
    // With a place for the reason, SolveIt returns false and fills it.
    EXPECT_FALSE(a.SolveIt(1, &why));
    const std::vector<std::string> shown = f.messages.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("Parser Failed\n", 0), 0u) << shown[0];
    // The parser meets the fault at the next constraint; the one that lacks its ';' is named.
    EXPECT_EQ(shown[0].rfind("Parser Failed\nconstraint distinct: Syntax error", 0), 0u) << shown[0];
    // The reason the caller gets is the one the document showed, on one line.
    std::string oneLine = shown[0];
    // Each newline becomes ": ", so "Parser Failed\nconstraint distinct: …" turns into "Parser
    // Failed: constraint distinct: …". The search restarts from the beginning each time; this ends
    // because the replacement holds no newline.
    for (std::size_t at = oneLine.find('\n'); at != std::string::npos; at = oneLine.find('\n'))
        oneLine.replace(at, 1, ": ");
    EXPECT_EQ(why, oneLine);
    EXPECT_TRUE(a.ServerFinished()) << "a poll for the end must not wait for ever";
    EXPECT_FALSE(a.HasGotSolution());
    // A solver's refusal is found while the solve's thread builds: the run ends at once without
    // a solution, and the reason is shown when the run's end is delivered.
    EXPECT_TRUE(a.DeleteConstraint("distinct"));
    // "BROKEN" deletes the constraint added as "broken", so the second try right after it finds
    // nothing and returns false.
    EXPECT_TRUE(a.DeleteConstraint("BROKEN"));
    EXPECT_FALSE(a.DeleteConstraint("broken"));
    // The factory throws, yet the SolveIt below returns true, because the engine is only built on
    // the solve's thread.
    f.doc.SetBridgeFactory([](RawCSP*, const AlgParams*, int) -> std::unique_ptr<RawSolver> {
        throw Platform::InternalError("no engine here");
    });
    EXPECT_TRUE(a.AddConstraint("fine", "x[0] = 2;"));
    ASSERT_TRUE(a.SolveIt(1));
    WaitForServer(a);
    EXPECT_FALSE(a.HasGotSolution());
    f.doc.DeliverEvents(); // as the program's event loop does
    // back() is the latest message shown: the one the delivered end of the run added.
    EXPECT_NE(f.messages.Shown().back().find("no engine here"), std::string::npos) << f.messages.Shown().back();
    EXPECT_TRUE(a.ServerFinished());
    // An empty factory replaces the throwing one. The solves below then build their usual engines,
    // as the solution "2" read at the end shows.
    f.doc.SetBridgeFactory({});
    // A refusal of one constraint names it as the document does.
    EXPECT_TRUE(a.AddConstraint("tour", "Circuit(x);"));
    EXPECT_TRUE(a.UseGLSServer());
    ASSERT_TRUE(a.SolveIt(1));
    WaitForServer(a);
    f.doc.DeliverEvents();
    EXPECT_EQ(f.messages.Shown().back().rfind("constraint tour: ", 0), 0u) << f.messages.Shown().back();
    EXPECT_TRUE(a.UseGFCServer());
    EXPECT_TRUE(a.DeleteConstraint("tour"));
    EXPECT_TRUE(a.DeleteConstraint("fine"));
    EXPECT_TRUE(f.doc.GetConstraints().IsEmpty());
    EXPECT_TRUE(a.AddConstraint("fine", "x[0] = 2;"));
    ASSERT_TRUE(a.SolveIt(1));
    WaitForServer(a);
    // "X[0]" reads the variable declared "x", whatever the case.
    EXPECT_EQ(Text(a.GetSolution("X[0]", 0)), "2");
}

TEST(Automation, ArgumentsThatCannotBeHonouredAreRefusedWithTheReason) {
    Fixture f;
    auto& a = f.automation;
    a.AddLongDomainMinMax("D", 0, 3);
    a.AddLongVariable("x", "D", 2, true);
    a.AddConstraint("c", "x[0] = 2;");
    std::string why;
    // Before any solve, a read returns monostate and the reason "No solution yet".
    EXPECT_TRUE(std::holds_alternative<std::monostate>(a.GetSolution("x[0]", 0, &why)));
    EXPECT_EQ(why, "No solution yet");
    // Counts that would find nothing, or that mean nothing: no solve starts.
    for (const short count : {short{0}, short{-2}, short{-32768}}) {
        why.clear();
        EXPECT_FALSE(a.SolveIt(count, &why)) << count;
        EXPECT_NE(why.find("a positive number or -1 for all, not " + std::to_string(count)),
                  std::string::npos)
            << why;
        EXPECT_FALSE(f.doc.IsSolving());
    }
    // x has two elements in 0..3, and x[0] = 2 leaves x[1] free, so asking for all solutions finds
    // 4. The reasons below count on that.
    ASSERT_TRUE(a.SolveIt(-1));
    WaitForServer(a);
    EXPECT_EQ(Text(a.GetSolution("X[0]", 0)), "2");
    // Each read below must return monostate and exactly this reason: an index outside 0..3, or a
    // name that is no solution column.
    const struct {
        const char* name;
        short index;
        const char* reason;
    } missing[] = {
        {"x[0]", 4, "No solution 4: there are 4, numbered from 0"},
        {"x[0]", -1, "No solution -1: there are 4, numbered from 0"},
        {"y", 0, "No column named 'y' (GetSolutionVarName names them)"},
    };
    for (const auto& m : missing) {
        why.clear();
        EXPECT_TRUE(std::holds_alternative<std::monostate>(a.GetSolution(m.name, m.index, &why))) << m.reason;
        EXPECT_EQ(why, m.reason);
    }
    // Index 3 is the last of the four solutions, and its x[1] is 3.
    EXPECT_EQ(Text(a.GetSolution("x[1]", 3)), "3");

    // While a solve is going on the problem stays as the solve took it; a new solve ends it.
    SearchUntilStopped(f.doc);
    ASSERT_TRUE(a.SolveIt(1));
    ASSERT_FALSE(a.ServerFinished());
    // Cleared so that the count below holds only the four refusals.
    f.messages.Clear();
    EXPECT_FALSE(a.AddConstraint("later", "x[1] = 1;"));
    EXPECT_FALSE(a.AddLongConstant("K", 1));
    EXPECT_FALSE(a.DeleteConstraint("c"));
    EXPECT_FALSE(a.SetOptimisation("minimise(x[1]);"));
    // Only "c" remains, and the optimisation is still empty: each refused edit changed nothing.
    EXPECT_EQ(f.doc.GetConstraints().GetSize(), 1);
    EXPECT_TRUE(f.doc.GetOptimisation().empty());
    ASSERT_EQ(f.messages.Shown().size(), 4u);
    EXPECT_NE(f.messages.Shown()[0].find("A solve is going on"), std::string::npos);
    // A second SolveIt is accepted while the first is going on; it ends the first one.
    ASSERT_TRUE(a.SolveIt(1));
    a.StopSearch();
    WaitForServer(a);
    // Once the search has been stopped and has finished, edits are taken again.
    EXPECT_TRUE(a.AddConstraint("later", "x[1] = 1;"));
}

TEST(Automation, SolveItReturnsWhileTheSolveBuildsOnItsOwnThread) {
    // The engine's building waits for the test: meanwhile the caller's thread has its answer,
    // polls see the solve going on, and a stop ends it before any search.
    Fixture f;
    auto& a = f.automation;
    a.AddLongDomainMinMax("D", 0, 3);
    // A count of 0 with false makes a single variable, read as "x" and not as an array.
    a.AddLongVariable("x", "D", 0, false);
    a.AddConstraint("c", "x = 2;");
    const std::thread::id caller = std::this_thread::get_id();
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> builtHere{false};
    // When called on the caller's thread the factory only records it. On any other thread it
    // signals that building has begun, then holds until the test releases it.
    f.doc.SetBridgeFactory([&](RawCSP* problem, const AlgParams*, int) {
        if (std::this_thread::get_id() == caller) {
            builtHere = true;
        } else {
            entered.set_value();
            released.wait();
        }
        return std::make_unique<FakeSolver>(problem, std::vector<FakeSolver::Step>{FakeSolver::Step::Block});
    });
    ASSERT_TRUE(a.SolveIt(1));
    // SolveIt has returned, and the factory was never called on this thread.
    ASSERT_FALSE(builtHere) << "built on the caller's thread";
    // From here the solve's thread is certainly inside the factory, so the solve is building.
    entered.get_future().wait();
    EXPECT_FALSE(a.ServerFinished());
    a.StopSearch();
    // Releases the factory only after the stop, so the engine is built after the solve was told to
    // stop.
    release.set_value();
    WaitForServer(a);
    // Stopped before any search, the run has no solution.
    EXPECT_FALSE(a.HasGotSolution());
    // Ends the solve that the document keeps after its run has finished.
    f.doc.EndSolve(false);
}

TEST(Automation, StopSearchStopsWithoutEndingTheSolve) {
    Fixture f;
    auto& a = f.automation;
    // Knapsack: each x is 0 or 1, weights 12, 7, 11, 8, 9, 6 under a capacity of 26, and values
    // 24, 13, 23, 15, 16, 11 to maximise.
    a.AddLongDomainMinMax("take", 0, 1);
    a.AddLongVariable("x", "take", 6, true);
    a.AddConstraint("cap", "scalprod(x, [12, 7, 11, 8, 9, 6]) <= 26;");
    a.SetOptimisation("maximise(scalprod(x, [24, 13, 23, 15, 16, 11]));");
    // The optimisation is kept as a list of texts, here one text as given.
    EXPECT_EQ(f.doc.GetOptimisation(),
              (std::vector<std::string>{"maximise(scalprod(x, [24, 13, 23, 15, 16, 11]));"}));
    a.UseGLSServer(); // searches until stopped
    ASSERT_TRUE(a.SolveIt(1));
    a.StopSearch();
    WaitForServer(a);
    // The stop ended the search and not the solve: the document is still solving until EndSolve.
    EXPECT_TRUE(f.doc.IsSolving());
    a.StopSearch(); // again, after the search ended: nothing
    f.doc.EndSolve(false);
    a.StopSearch(); // without a solve: nothing
    EXPECT_TRUE(a.ServerFinished());
}

TEST(Automation, ExpertRunsAreReadAndStoppedLikeSingleOnes) {
    // Nobody receives the run's engine events here, so the document never hears which engine
    // runs; the client still sees the run finish, its solution, and can stop it.
    Fixture f;
    auto& a = f.automation;
    a.AddLongDomainMinMax("D", 0, 3);
    a.AddLongVariable("x", "D", 0, false);
    a.AddConstraint("c", "x = 2;");
    // Expert runs go through the same SolveIt, ServerFinished and GetSolution as single ones.
    f.doc.SetSolverSetting(SolverSetting::Expert);
    ASSERT_TRUE(a.SolveIt(1));
    WaitForServer(a);
    EXPECT_TRUE(a.HasGotSolution());
    EXPECT_EQ(Text(a.GetSolution("x", 0)), "2");

    // Engines that search until they are stopped.
    SearchUntilStopped(f.doc);
    ASSERT_TRUE(a.SolveIt(1));
    a.StopSearch();
    WaitForServer(a);
    // The engine blocks and is stopped before it finds anything, so there is no solution to read.
    EXPECT_FALSE(a.HasGotSolution());
    EXPECT_TRUE(f.doc.IsSolving());
    f.doc.EndSolve(false);
    EXPECT_TRUE(a.ServerFinished());
}

TEST(Automation, RefusalsShowTheirMessageAndChangeNothing) {
    Fixture f;
    auto& a = f.automation;
    a.AddLongDomainMinMax("D", 0, 3);
    a.AddLongConstant("K", 1);
    // Kept to check at the end that no refusal added a domain.
    const int domains = f.doc.GetDomains().GetSize();
    struct Case {
        const char* what;
        std::function<bool()> call;
        const char* message;
    };
    // Each call must return false and show exactly one message, this one. "forall" clashes with
    // the keyword and "d" with the domain "D", whatever the case.
    const Case cases[] = {
        {"bad name", [&] { return a.AddLongConstant("1x", 2); }, "ID must start with a letter"},
        {"keyword", [&] { return a.AddLongDomainMinMax("forall", 0, 1); },
         "The id is in use as a Keyword, Please Change"},
        {"clash", [&] { return a.AddConstraint("d", "x = 1;"); },
         "The id is already in use for a Domain, Please Change"},
        {"range", [&] { return a.AddLongDomainMinMax("E", 5, 4); }, "Minimum is greater than maximum"},
        {"no domain", [&] { return a.AddLongVariable("v", "none", 0, false); },
         "No Domain attached to Variable"},
        {"empty array", [&] { return a.AddLongVariable("v", "D", 0, true); },
         "Arrays must have at least 1 element"},
        {"not an array", [&] { return a.AddLongDomainWithLongArray("E", AutomationValue(7)); },
         "Array of long integers required"},
        {"two dimensions",
         [&] {
             // The first field, 2, asks for two dimensions, and that is refused.
             return a.AddLongDomainWithLongArray("E", AutomationArray{2, 0, 1, {1, 2}});
         },
         "A single array required"},
        {"lower bound",
         [&] {
             return a.AddLongDomainWithLongArray("E", AutomationArray{1, std::nullopt, 1, {1, 2}});
         },
         "Error with lower bound"},
        {"upper bound",
         [&] {
             return a.AddLongDomainWithLongArray("E", AutomationArray{1, 0, std::nullopt, {1, 2}});
         },
         "Error with Upper bound"},
        {"element",
         [&] {
             return a.AddLongDomainWithLongArray("E", AutomationArray{1, 0, 1, {1, std::nullopt}});
         },
         "A data error occured"},
        {"bounds past the elements",
         [&] {
             // The bounds 0..2000000000 span far more indices than the single value given.
             return a.AddLongDomainWithLongArray("E", AutomationArray{1, 0, 2000000000, {1}});
         },
         "A data error occured"},
        {"empty array of values",
         [&] {
             // The lower bound 1 is above the upper bound 0 and there are no values; the message
             // shown is the one for the empty array.
             return a.AddLongDomainWithLongArray("E", AutomationArray{1, 1, 0, {}});
         },
         "Supplied Value Array is Empty"},
        {"boolean array", [&] { return a.AddBooleanVariable("b", 0, true); },
         "Arrays must have at least 1 element"},
        {"zero dimension", [&] { return a.AddLongArrayVariable("m", "D", "3,0"); },
         "Arrays must have at least 1 element"},
        {"no dimensions", [&] { return a.AddLongArrayVariable("m", "D", ""); },
         "Arrays must have at least 1 element"},
    };
    // Messages are cleared before each case, so the shown list holds only that case's message.
    for (const auto& c : cases) {
        f.messages.Clear();
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_EQ(f.messages.Shown(), (std::vector<std::string>{c.message})) << c.what;
    }
    // A dimension text that is no list of numbers says so (a caller would get a bare false).
    for (const std::string dimensions : {"3;4", "-1", "abc", "99999999999"}) {
        f.messages.Clear();
        EXPECT_FALSE(a.AddLongArrayVariable("m", "D", dimensions));
        EXPECT_EQ(f.messages.Shown(),
                  (std::vector<std::string>{"Dimensions must be whole numbers separated by commas or blanks "
                                            "(\"2,2\"), not \"" +
                                            dimensions + "\""}));
    }
    // Nothing was added: the same number of domains, no variables, only the constant K, and no
    // constraints.
    EXPECT_EQ(f.doc.GetDomains().GetSize(), domains);
    EXPECT_TRUE(f.doc.GetVariables().IsEmpty());
    EXPECT_EQ(f.doc.GetConstants().GetSize(), 1);
    EXPECT_TRUE(f.doc.GetConstraints().IsEmpty());
}

TEST(Automation, EveryKindOfElementReachesTheProblemText) {
    Fixture f;
    auto& a = f.automation;
    // The bounds 3..5 span three indices, one for each of the three values.
    EXPECT_TRUE(a.AddLongDomainWithLongArray("Odd", AutomationArray{1, 3, 5, {1, 3, 5}}));
    // Index 2 is the first domain added, and its values keep the order they were given in.
    EXPECT_EQ(dynamic_cast<const CIntDomain*>(f.doc.GetDomains()[2])->GetValues(),
              (std::vector<int>{1, 3, 5}));
    // The set text gets braces and the list text square brackets in the problem text, as "{1,3}"
    // and "[5,1]" show below.
    EXPECT_TRUE(a.AddSetConstant("S", "1,3"));
    EXPECT_TRUE(a.AddListConstant("L", "5,1"));
    EXPECT_TRUE(a.AddBooleanVariable("flag", 0, false));
    EXPECT_TRUE(a.AddBooleanVariable("flags", 2, true));
    // The dimensions "2, 3" declare grid[2][3]; a blank after the comma is taken.
    EXPECT_TRUE(a.AddLongArrayVariable("grid", "Odd", "2, 3"));
    EXPECT_TRUE(a.AddLongVariable("v", "Odd", 0, false));
    EXPECT_TRUE(a.AddConstraint("c1", "Member(v, S);"));
    EXPECT_TRUE(a.AddConstraint("c2", "grid[1][2] = L[0];"));
    EXPECT_TRUE(a.AddConstraint("c3", "flags[1] = 1;"));
    // Lines end in "\r\n". Data, Domains, Variables and Constraints come in that order, each in
    // the order its elements were added.
    EXPECT_EQ(f.doc.GetProblemText(),
              "Problem:test\r\n{\r\nData\r\n{\r\nS := {1,3};\r\nL := [5,1];\r\n}\r\n"
              "Domains\r\n{\r\nIntDom Odd={1,3,5};\r\n\r\n}\r\n"
              "Variables\r\n{\r\nBoolVar flag;\r\nBoolVar flags[2];\r\n"
              "IntVar grid[2][3]::Odd;\r\nIntVar v::Odd;\r\n}\r\n"
              "Constraints\r\n{\r\nMember(v, S);\r\ngrid[1][2] = L[0];\r\nflags[1] = 1;\r\n"
              "\r\n}\r\n\r\n}");
    ASSERT_TRUE(a.SolveIt(1));
    WaitForServer(a);
    EXPECT_TRUE(a.HasGotSolution());
    // v lies in Odd {1, 3, 5} and must be a member of S {1, 3}. The first solution read has v = 1.
    EXPECT_EQ(Text(a.GetSolution("v", 0)), "1");
}

TEST(Automation, SolutionsNameTheVariablesAsDeclaredAndAreReadInAnyCase) {
    Fixture f;
    auto& a = f.automation;
    a.AddLongDomainMinMax("Pick", 0, 3);
    a.AddLongVariable("Take", "pick", 2, true);
    a.AddConstraint("c", "take[0] = 2; TAKE[1] = 3;");
    ASSERT_TRUE(a.SolveIt(1));
    WaitForServer(a);
    // Solution columns carry the case the variable was declared with, "Take", though the domain
    // and constraints spell it otherwise.
    EXPECT_EQ(a.GetSolutionVarName(0), "Take[0]");
    EXPECT_EQ(a.GetSolutionVarName(1), "Take[1]");
    EXPECT_EQ(Text(a.GetSolution("take[1]", 0)), "3");
}

TEST(Automation, SetAndListConstantsAreTakenOnlyAsTheParserReadsThem) {
    Fixture f;
    auto& a = f.automation;
    ASSERT_TRUE(a.AddLongConstant("N", 3));
    struct Case {
        const char* name;
        bool set;
        const char* values;
        bool taken;
    };
    const Case cases[] = {
        {"S", true, "1, 2", true},
        {"T", true, "{1, 2}", false}, // the brackets are the method's own
        {"U", true, "1, y", false},   // no such name
        {"L", false, "5, N", true},   // a constant added before
        {"M", false, "[1, 2], [3]", true},
        {"P", false, "[1, 2]]", false},
        {"Q", false, "1, 2; Z := [3", false},
        {"s", true, "4", false}, // names ignore case
        {"2x", false, "1", false},
    };
    // Starts at 1 for the constant N added above.
    int taken = 1;
    for (const Case& c : cases) {
        // Every failure in this iteration is reported with the name and values of the case.
        SCOPED_TRACE(std::string(c.name) + " = " + c.values);
        f.messages.Clear();
        // Each case must be taken with no message shown, or refused with exactly one. "Q" tries to
        // end the text and start another constant, "P" has a bracket too many, and "s" clashes
        // with "S".
        EXPECT_EQ(c.set ? a.AddSetConstant(c.name, c.values) : a.AddListConstant(c.name, c.values), c.taken);
        EXPECT_EQ(f.messages.Shown().size(), c.taken ? 0u : 1u);
        taken += c.taken ? 1 : 0;
    }
    EXPECT_EQ(f.doc.GetConstants().GetSize(), taken);
    f.messages.Clear();
    // "T" was refused above, so trying it again shows the same message, read here in full.
    EXPECT_FALSE(a.AddSetConstant("T", "{1, 2}"));
    EXPECT_EQ(f.messages.Shown().at(0).rfind(
                  "Not a set the problem can hold (the values without their brackets", 0),
              0u)
        << f.messages.Shown().at(0);
    // What was taken solves.
    EXPECT_TRUE(a.AddLongDomainMinMax("D", 0, 3));
    EXPECT_TRUE(a.AddLongVariable("v", "D", 0, false));
    // S = {1, 2}, L = [5, N] = [5, 3] and M = [[1, 2], [3]], so v = 3 - 3 + 1 = 1, and 1 is in S.
    EXPECT_TRUE(a.AddConstraint("c", "Member(v, S); v = L[1] - M[1][0] + 1;"));
    ASSERT_TRUE(a.SolveIt(1));
    WaitForServer(a);
    EXPECT_EQ(Text(a.GetSolution("v", 0)), "1");
}

TEST(Automation, SolutionsFoundBeforeTheThrashingCheckEndedTheSearchCanBeRead) {
    // The workbench's complete search stops early on eight queens (its thrashing threshold is 1):
    // the solver then says it is not solved, while the solutions it found are there to read.
    Fixture f;
    auto& a = f.automation;
    a.AddLongDomainMinMax("Rows", 0, 7);
    a.AddLongVariable("q", "Rows", 8, true);
    a.AddConstraint("distinct", "AllDifferent(q);");
    a.AddConstraint(
        "diagonals",
        "Forall(i in [0..7], j in [0..7], i < j) { q[i] - q[j] <> j - i; q[j] - q[i] <> j - i; }");
    // Asks for up to 100 solutions. The check below requires that the search ended on thrashing.
    ASSERT_TRUE(a.SolveIt(100));
    WaitForServer(a);
    f.doc.DeliverEvents(); // as the program's event loop does: the solver built becomes the document's
    ASSERT_NE(f.doc.GetSolver(), nullptr);
    ASSERT_EQ(f.doc.GetSolver()->GetEnd(), SolveEnd::Thrashing);
    EXPECT_FALSE(f.doc.GetSolver()->IsSolved());
    EXPECT_TRUE(a.HasGotSolution());
    // The first solution found can be read although the solver says it did not solve.
    EXPECT_NE(Text(a.GetSolution("q[0]", 0)), "");
}

// A solve reads and builds its problem on the run thread: a model of many variables is built
// there in the heap grown at once in large pages, as the workbench keeps every thread in it.
TEST(AutomationDeathTest, AModelOfManyVariablesIsBuiltInAHeapGrownAtOnceOnTheRunThread) {
#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // The "threadsafe" style runs the death test's child by executing the test program again, not
    // as a bare fork of a process that may hold threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The model is four times Platform::kLargeModel variables.
    constexpr int kVariables = 4 * static_cast<int>(Platform::kLargeModel);
    // The block runs in a child process, and its exit code is the verdict: 3 when the problem is
    // not taken, 4 when the solve does not start, 1 when there is no solution or too little
    // growth, and 0 otherwise. sbrk(0) reads the program break before and after the solve. The
    // growth plus 2 MiB (2 << 20 = 2097152 bytes) must reach the variable count times
    // Platform::kModelBytesPerVariable.
    EXPECT_EXIT(
        {
            Platform::KeepEveryThreadInTheMainHeap();
            Fixture f;
            auto& a = f.automation;
            if (!a.AddLongDomainMinMax("D", 0, 1) || !a.AddLongVariable("x", "D", kVariables, true) ||
                !a.AddConstraint("c", "x[0] = 1;"))
                std::_Exit(3);
            char* const before = static_cast<char*>(::sbrk(0));
            if (!a.SolveIt(1)) std::_Exit(4);
            WaitForServer(a);
            const auto grown = static_cast<std::size_t>(static_cast<char*>(::sbrk(0)) - before);
            const std::size_t wanted = static_cast<std::size_t>(kVariables) * Platform::kModelBytesPerVariable;
            std::_Exit(a.HasGotSolution() && grown + (std::size_t{2} << 20) >= wanted ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
#else
    // Skipped where the test cannot measure the C library's heap through sbrk.
    GTEST_SKIP() << "the C library's own heap on Linux only (a sanitizer's allocator replaces it)";
#endif
}
