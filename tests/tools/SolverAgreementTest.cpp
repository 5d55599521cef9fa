// Small models that once gave wrong answers, run through tav-solve with every solver: complete
// search under every ordering and with backjumping must give exactly the solutions (or the
// optimum) and a true status; every solution a local search or the external solver prints must
// be one, and none may be dropped by the check.
#include "tools/tav-solve/TavSolveApp.hpp"

#include "language/RawParser.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace TavLanguage;
using namespace TavSolve;

namespace {

struct Model {
    const char* name;
    const char* text;
    std::set<std::string> solutions; // every solution, as its printed assignment
    const char* best;                // with an objective: the optimum's cost, else null
};

const std::vector<Model>& Models() {
    const auto counting = [](const std::string& constraint) {
        return "problem: p { domains { intdom d0 = {1, 3}; } variables { intvar x :: d0; boolvar b; } "
               "constraints { " +
               constraint + " } }";
    };
    static const std::vector<std::string> texts = {
        counting("Count([(x = 3)], [1]) >= 0;"),
        counting("Count([(x = 3), b], [1]) = 1;"),
        counting("Count([(x <> 3)], [0]) < 6;"),
        counting("Count([b], [0]) < 6;"),
        counting("Sum([(x = 3), b]) = 1;"),
        "problem: p { domains { intdom d = {-1, 0, 1}; } variables { intvar x :: d; } "
        "constraints { power(x, 3) = -1; } }",
        "problem: p { domains { intdom d = [-3, 3]; } variables { intvar x :: d; } "
        "constraints { power(x, 3) < 0; } }",
        "problem: p { domains { intdom d = {-1, 0, 1}; } variables { intvar x :: d; } "
        "constraints { x <> 0; } optimisation { minimise(power(x, 3)); } }",
        "problem: p { domains { intdom dx = {-1, 0}; intdom dy = {0, 1}; } "
        "variables { intvar x :: dx; intvar y :: dy; } "
        "constraints { power(x, 3) <= 0; } optimisation { maximise(y); } }",
        "problem: p { data { t := [5, 0]; } domains { intdom d = [-1, 3]; } variables { intvar x :: d; } "
        "constraints { (1 = 1) or (t[x] = 0); } }",
        "problem: p { data { t := [5, 0]; } domains { intdom d = [-1, 3]; } variables { intvar x :: d; } "
        "constraints { (x = x) or (t[x] = 0); } }",
        "problem: p { data { t := [5, 0]; } domains { intdom d = [-1, 3]; } variables { intvar x :: d; } "
        "constraints { x >= -1; } optimisation { minimise(10 / x + t[x]); } }",
    };
    const std::set<std::string> everyXb = {"x=1 b=0", "x=1 b=1", "x=3 b=0", "x=3 b=1"};
    const std::set<std::string> oneOfXb = {"x=1 b=1", "x=3 b=0"};
    const std::set<std::string> everyX = {"x=-1", "x=0", "x=1", "x=2", "x=3"};
    static const std::vector<Model> models = {
        {"count of a comparison", texts[0].c_str(), everyXb, nullptr},
        {"count of a comparison and a boolean", texts[1].c_str(), oneOfXb, nullptr},
        {"count of a disequality", texts[2].c_str(), everyXb, nullptr},
        {"count of a boolean", texts[3].c_str(), everyXb, nullptr},
        {"sum of a comparison and a boolean", texts[4].c_str(), oneOfXb, nullptr},
        {"odd power equal to -1", texts[5].c_str(), {"x=-1"}, nullptr},
        {"odd power below 0", texts[6].c_str(), {"x=-3", "x=-2", "x=-1"}, nullptr},
        {"minimised odd power", texts[7].c_str(), {"x=-1", "x=1"}, "-1"},
        {"maximised beside a power", texts[8].c_str(), {"x=-1 y=0", "x=-1 y=1", "x=0 y=0", "x=0 y=1"}, "1"},
        {"folded true or undefined", texts[9].c_str(), everyX, nullptr},
        {"unfolded true or undefined", texts[10].c_str(), everyX, nullptr},
        // Only x = 1 gives the target a value.
        {"target undefined but at one value", texts[11].c_str(), {"x=1"}, "10"},
    };
    return models;
}

struct Printed {
    std::vector<std::string> assignments;
    std::vector<std::string> costs;
    std::string status;
};

// The solution lines of a run: "solution N: ASSIGNMENT[ cost=C]".
Printed Read(const std::string& out) {
    Printed p;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("status: ", 0) == 0) p.status = line;
        if (line.rfind("solution ", 0) != 0) continue;
        std::string rest = line.substr(line.find(": ") + 2);
        std::string cost;
        if (const std::size_t at = rest.find(" cost="); at != std::string::npos) {
            cost = rest.substr(at + 6);
            rest = rest.substr(0, at);
        }
        p.assignments.push_back(rest);
        p.costs.push_back(cost);
    }
    return p;
}

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// Standard output that, once a line ends with `last`, sets the interrupt as a signal would: a
// search that goes on until it is stopped ends once it has printed what the test waits for.
class InterruptAfter : public std::stringbuf {
public:
    InterruptAfter(std::string last, Platform::StopSource& interrupt)
        : m_last(std::move(last)), m_interrupt(interrupt) {}

protected:
    int sync() override {
        const std::string text = str();
        for (std::size_t end; (end = text.find('\n', m_checked)) != std::string::npos; m_checked = end + 1)
            if (!m_last.empty() &&
                std::string_view(text).substr(m_checked, end - m_checked).ends_with(m_last))
                m_interrupt.Request(Platform::StopReason::Signal);
        return 0;
    }

private:
    std::string m_last;
    Platform::StopSource& m_interrupt;
    std::size_t m_checked = 0;
};

// Runs tav-solve on the model; with `untilOptimum`, a run of an optimisation is interrupted once
// it has printed the optimum.
Outcome Solve(const Model& m, std::vector<std::string> options, bool untilOptimum = false) {
    const std::string text = m.text;
    const ProblemReader parse = [text](const std::string&, RawCSP& problem) {
        RawParser parser;
        if (!parser.ParseText(text, &problem)) return parser.GetError();
        return ParserErr();
    };
    options.insert(options.begin(), "model.csp");
    Platform::StopSource interrupt;
    InterruptAfter printed(untilOptimum && m.best != nullptr ? std::string(" cost=") + m.best : std::string(),
                           interrupt);
    std::ostream out(&printed);
    std::ostringstream err;
    const int code = RunTavSolve(options, parse, out, err, &interrupt);
    return {code, printed.str(), err.str()};
}

} // namespace

TEST(SolverAgreement, CompleteSearchUnderEveryOrderingAndBackjumping) {
    for (const Model& m : Models()) {
        for (const char* mode : {"1=0", "1=1", "1=2"})
            for (const char* backtrack : {"3=0", "3=1"}) {
                SCOPED_TRACE(std::string(m.name) + " --param " + mode + " --param " + backtrack);
                const Outcome run = Solve(m, {"--solver", "gfc", "--solutions", "all", "--param", mode,
                                              "--param", backtrack, "--param", "2=0"});
                EXPECT_EQ(run.code, 0);
                EXPECT_EQ(run.err, "");
                const Printed p = Read(run.out);
                if (m.best == nullptr) {
                    EXPECT_EQ(std::set<std::string>(p.assignments.begin(), p.assignments.end()), m.solutions)
                        << run.out;
                    EXPECT_EQ(p.assignments.size(), m.solutions.size()) << run.out;
                    EXPECT_EQ(p.status, "status: all") << run.out;
                } else {
                    EXPECT_EQ(p.assignments.size(), 1U) << run.out;
                    if (p.assignments.empty()) continue;
                    EXPECT_EQ(m.solutions.count(p.assignments[0]), 1U) << run.out;
                    EXPECT_EQ(p.costs[0], m.best) << run.out;
                    EXPECT_EQ(p.status, "status: optimal") << run.out;
                }
            }
    }
}

TEST(SolverAgreement, EveryLocalSearchAndTheExternalSolverPrintOnlySolutions) {
    for (const Model& m : Models()) {
        for (const char* solver : {"gls", "gls2", "tabu", "ga", "ext"}) {
            SCOPED_TRACE(std::string(m.name) + " --solver " + solver);
            // Asked for as many solutions as there are, a satisfaction run ends once it has them
            // all; an optimising one runs on until it is interrupted, once it has printed the
            // optimum. The limit only guards against a hang.
            const std::string wanted = m.best != nullptr ? "all" : std::to_string(m.solutions.size());
            const Outcome run =
                Solve(m, {"--solver", solver, "--solutions", wanted, "--time-limit", "300"}, true);
            EXPECT_EQ(run.code, m.best != nullptr ? kExitInterrupted : 0) << run.err;
            EXPECT_EQ(run.err.find("dropped"), std::string::npos) << run.err;
            EXPECT_EQ(run.err.find("Internal error"), std::string::npos) << run.err;
            const Printed p = Read(run.out);
            EXPECT_FALSE(p.assignments.empty()) << run.out;
            if (p.assignments.empty()) continue;
            for (const std::string& a : p.assignments)
                EXPECT_EQ(m.solutions.count(a), 1U) << a << "\n" << run.out;
            // An optimising run prints each better solution: the last is the optimum on models
            // this small.
            if (m.best != nullptr) {
                EXPECT_EQ(p.costs.back(), m.best) << run.out;
            }
        }
    }
}
