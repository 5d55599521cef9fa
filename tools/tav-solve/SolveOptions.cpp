/*
 * Turns tav-solve's command line into SolveOptions and keeps the tables behind it: solver names,
 * value-less flags, and for each solver family the parameter ids with their meanings and allowed
 * ranges. One table serves both CheckParams, which refuses bad `--param` values, and HelpText,
 * which prints each parameter with its range and the default read back from ParamsFor.
 * ParseOptions makes a single pass over the arguments and raises UsageError on the first problem.
 * It checks parameters only when a solver was named explicitly; for auto the caller must call
 * CheckParams once the problem has picked its solver.
 */
#include "tools/tav-solve/SolveOptions.hpp"

#include "bridges/AlgParams.hpp"
#include "tools/tav-solve/SolverFactory.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

using namespace TavBridges;

namespace TavSolve {

namespace {

// Links a `--solver` spelling to its choice; kSolvers is read both ways, name to choice by
// ParseOptions and choice to name by SolverName.
struct NamedSolver {
    const char* name;
    SolverChoice choice;
};

// Names and choices are each distinct, so either lookup finds at most one entry and the order does
// not matter.
constexpr NamedSolver kSolvers[] = {
    {"auto", SolverChoice::Auto}, {"gfc", SolverChoice::Gfc},   {"gls", SolverChoice::Gls},
    {"ga", SolverChoice::Ga},     {"tabu", SolverChoice::Tabu}, {"gls2", SolverChoice::Gls2},
    {"lp", SolverChoice::Lp},     {"ext", SolverChoice::Ext},   {"expert", SolverChoice::Expert},
};

// Options that only switch something on.
struct NamedFlag {
    const char* name;
    // A pointer to a bool member, so ParseOptions can set any flag with one assignment; "-h" and
    // "--help" share the same member.
    bool SolveOptions::*member;
};

// These take no value, so "--stats=1" is refused; repeating a flag changes nothing.
constexpr NamedFlag kFlags[] = {
    {"--help", &SolveOptions::help},   {"-h", &SolveOptions::help},
    {"--stats", &SolveOptions::stats}, {"--describe", &SolveOptions::describe},
    {"--text", &SolveOptions::text},   {"--version", &SolveOptions::version},
};

// A whole decimal integer in int range, or false.
bool ToInt(const std::string& text, int& value) {
    // Needed because strtol on "" returns 0 with `end` at the terminator, which the check below
    // would accept.
    if (text.empty()) return false;
    // Cleared so that only an ERANGE from this call is seen.
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    // A trailing character, as in "12x", is refused. The explicit range test matters where long is
    // wider than int: "3000000000" fits a 64-bit long without ERANGE but is above INT_MAX.
    if (errno != 0 || *end != '\0' || parsed < INT_MIN || parsed > INT_MAX) return false;
    value = static_cast<int>(parsed);
    return true;
}

} // namespace

const char* UsageLine() {
    return "usage: tav-solve FILE|- [--solver gfc|gls|ga|tabu|gls2|lp|ext|auto] [--solutions N|all]\n"
           "                 [--time-limit SECONDS] [--param ID=VALUE]... [--stats] [--describe]\n"
           "       tav-solve DOC.tav [--solver gfc|gls|ga|tabu|gls2|expert|auto] [--solutions N|all]\n"
           "                 [--time-limit SECONDS] [--stats] [--describe|--text]";
}

namespace {

// What each parameter id means to the solvers that read it, and the values it takes (ids not
// listed are not used, and refused).
struct ParamMeaning {
    int id;
    const char* meaning;
    // Unbounded by default; a min equal to INT_MIN is the kAny marker, so ValuesText prints such a
    // row as "any".
    int min = INT_MIN;
    int max = INT_MAX;
};
// `names` is the help heading, `defaults` the choice whose defaults the help shows, and `choices`
// every solver that reads this row; gls and gls2 share one.
struct SolverParams {
    const char* names;
    SolverChoice defaults;
    std::vector<SolverChoice> choices;
    std::vector<ParamMeaning> meanings;
};

constexpr int kAny = INT_MIN;
constexpr int kNoMax = INT_MAX;

// A function-local static, built once on the first call; a C++11 static initialisation is
// thread-safe and cannot run before another global it depends on.
const std::vector<SolverParams>& ParamTable() {
    static const std::vector<SolverParams> table = {
        {"gfc (tav-solve's own defaults, the fastest measured; documents' come from Params.ini)",
         SolverChoice::Gfc,
         {SolverChoice::Gfc},
         {{1, "variable ordering: 0 natural, 1 random, 2 smallest domain", 0, 2},
          {2, "thrashing factor: 0 no thrashing stop, else the search may stop early", 0, kNoMax},
          {3, "backtracking: 0 chronological, 1 backjumping (with natural ordering)", 0, 1}}},
        {"gls, gls2",
         SolverChoice::Gls,
         {SolverChoice::Gls, SolverChoice::Gls2},
         {{1, "lambda, the weight of the penalties", 0, kNoMax},
          {2, "approximate evaluation: 0 off, 1 on", 0, 1},
          {3, "learning: 0 off, 1 on", 0, 1},
          {4, "delta update: 0 off, 1 on", 0, 1},
          {5, "random seed", kAny, kNoMax},
          {6, "objective weight", 0, kNoMax}}},
        {"ext",
         SolverChoice::Ext,
         {SolverChoice::Ext},
         {{1, "lambda", 0, kNoMax},
          {2, "approximate evaluation", 0, 1},
          {3, "learning", 0, 1},
          {4, "delta update", 0, 1},
          {5, "random seed", kAny, kNoMax},
          {6, "objective weight", 0, kNoMax}}},
        {"tabu",
         SolverChoice::Tabu,
         {SolverChoice::Tabu},
         {{1, "random part of the tabu tenure", 1, kNoMax},
          {2, "fixed part of the tabu tenure", 0, kNoMax},
          {3, "approximate evaluation: 0 off, 1 on", 0, 1},
          {4, "objective weight", 0, kNoMax}}},
        {"ga",
         SolverChoice::Ga,
         {SolverChoice::Ga},
         {{1, "population size", 3, 1000},
          {2, "crossover rate in % (kept, not used)", 0, 100},
          {3, "mutation rate in %", 0, 100},
          // The pool must also hold at least 3 of the population: the engine checks that.
          {4, "selection pool in % of the population", 1, 100},
          {5, "generations of a run", 0, kNoMax},
          {6, "stall interval (generations without progress before penalties rise)", 0, kNoMax},
          {7, "feature cost", 0, kNoMax},
          {8, "lambda", 0, kNoMax},
          {9, "objective weight", 0, kNoMax}}},
    };
    return table;
}

// "0 or 1", "0 to 2", "1 or more", "any".
std::string ValuesText(const ParamMeaning& meaning) {
    if (meaning.min == kAny) return "any";
    if (meaning.max == kNoMax) return std::to_string(meaning.min) + " or more";
    if (meaning.max == meaning.min + 1)
        return std::to_string(meaning.min) + " or " + std::to_string(meaning.max);
    return std::to_string(meaning.min) + " to " + std::to_string(meaning.max);
}

// The row of the table that lists a solver's parameters; null for a solver that takes none.
const SolverParams* ParamsOf(SolverChoice choice) {
    // The first row listing the choice wins. Auto, Lp and Expert are in no row, so they get null
    // and take no parameters.
    for (const SolverParams& row : ParamTable())
        if (std::find(row.choices.begin(), row.choices.end(), choice) != row.choices.end()) return &row;
    return nullptr;
}

} // namespace

// Parameters are visited in ascending id order, because `params` is a std::map, and the first bad
// one throws. With no parameters there is nothing to check, even for a solver without a row. For
// example, tabu with 1=0 throws "solver 'tabu' takes 1 or more for parameter 1 (random part of the
// tabu tenure)".
void CheckParams(SolverChoice resolved, const std::map<int, int>& params) {
    if (params.empty()) return;
    const std::string solver = "solver '" + SolverName(resolved) + "'";
    const SolverParams* row = ParamsOf(resolved);
    for (const auto& [id, value] : params) {
        const std::string given = "--param " + std::to_string(id) + "=" + std::to_string(value);
        if (row == nullptr) throw UsageError(given + ": " + solver + " takes no parameters");
        const auto meaning = std::find_if(row->meanings.begin(), row->meanings.end(),
                                          [id](const ParamMeaning& m) { return m.id == id; });
        if (meaning == row->meanings.end()) {
            // The error lists every parameter the solver does take, with its range, so the user
            // can correct the id.
            std::string known;
            for (const ParamMeaning& m : row->meanings)
                known += (known.empty() ? "" : "; ") + std::to_string(m.id) + " " + m.meaning + " (" +
                         ValuesText(m) + ")";
            throw UsageError(given + ": " + solver + " has no parameter " + std::to_string(id) +
                             "; its parameters are: " + known);
        }
        // Both bounds are inclusive: ga accepts a population size of 3 and of 1000.
        if (value < meaning->min || value > meaning->max)
            throw UsageError(given + ": " + solver + " takes " + ValuesText(*meaning) + " for parameter " +
                             std::to_string(id) + " (" + meaning->meaning + ")");
    }
}

std::string HelpText() {
    std::string text =
        "Solves a problem in Tav's modelling language (FILE, or - for standard input) or a workbench\n"
        "document (DOC.tav).\n"
        "\n"
        "  --solver NAME      auto (the default): lp when the problem has real variables, else gfc\n"
        "                     (documents: gfc);\n"
        "                     gfc complete search, gls guided local search, gls2 its graph-based form,\n"
        "                     tabu tabu search, ga the genetic algorithm, lp the simplex, ext guided\n"
        "                     local search over the description external solvers get; expert (documents)\n"
        "                     complete search, then the local searches in turn: each search gets a\n"
        "                     slice (the interval of expert.dat, 20 s at first), a solver goes on\n"
        "                     while its searches find new solutions (better ones, with an objective)\n"
        "                     and gives way when one does not; the time limit covers the whole run,\n"
        "                     so a limit shorter than the slice leaves the later solvers no turn\n"
        "                     unless the earlier ones stop early\n"
        "  --solutions N|all  how many solutions to find (default 1); with an objective (or soft\n"
        "                     constraints alone) each is better than the last: complete search gives\n"
        "                     the proved best, local search the best of each search, and with all\n"
        "                     each better solution as it finds it\n"
        "  --time-limit S     seconds for the whole run, reading included (default 300)\n"
        "  --param ID=VALUE   a parameter of the chosen solver (problem files; documents take theirs\n"
        "                     from Params.ini in the working directory, as the workbench does):\n";
    for (const SolverParams& solver : ParamTable()) {
        // The default shown for each id is whatever GetParameter returns from ParamsFor for the
        // row's `defaults` choice with an empty second argument; for the shared gls/gls2 row that
        // is the gls value.
        const AlgParams defaults = ParamsFor(solver.defaults, {});
        text += "      " + std::string(solver.names) + "\n";
        for (const ParamMeaning& meaning : solver.meanings)
            text += "        " + std::to_string(meaning.id) + "  " + meaning.meaning + " (" +
                    ValuesText(meaning) + "; default " + std::to_string(defaults.GetParameter(meaning.id)) +
                    ")\n";
    }
    text += "  --stats            the solver's statistics, on standard error (expert: each solver that\n"
            "                     ran, the time it ran and its statistics; a run stopped before its\n"
            "                     solver was built says there are none yet)\n"
            "  --describe         print the problem description text external solvers get\n"
            "  --text             (documents) print the problem text the document writes\n"
            "  --help, --version  this text, the version\n"
            "  --                 ends the options (a file whose name starts with -)\n"
            "\n"
            "Each solution is a line \"solution K: NAME=VALUE ... cost=C soft=S\", printed as it is found;\n"
            "then \"solutions: N\" and the status line:\n"
            "  status: optimal        the best solution was found and proved best\n"
            "  status: all            every solution was listed\n"
            "  status: satisfied      solutions were found; the search did not go on to the end, or the\n"
            "                         time limit, the thrashing check or an interrupt ended it\n"
            "  status: unsatisfiable  there is no solution (proved)\n"
            "  status: unbounded      the objective has no bound\n"
            "  status: unknown        nothing found and nothing proved (the run was cut short)\n"
            "Exit codes: 0 the run ended (whatever it found), 1 the problem cannot be read or the solver\n"
            "cannot take it, 2 bad options, 3 the output could not be written (a full disk, a closed\n"
            "standard output), 130 interrupted by SIGINT, 143 by SIGTERM.\n";
    return text;
}

std::string SolverName(SolverChoice choice) {
    for (const NamedSolver& s : kSolvers)
        if (s.choice == choice) return s.name;
    // Returned for a choice that has no entry in kSolvers.
    return "?";
}

SolveOptions ParseOptions(const std::vector<std::string>& args) {
    SolveOptions options;
    bool haveFile = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A copy, because a long option is cut at '=' below and `args` must stay intact.
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        // "-" is standard input; after "--" every argument is a file, whatever its name.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            if (haveFile) throw UsageError("more than one problem file: " + options.file + ", " + arg);
            options.file = arg;
            haveFile = true;
            continue;
        }
        // Only long options split at '=': "-h=1" stays whole, matches nothing and is reported as
        // an unknown option.
        if (arg.rfind("--", 0) == 0) {
            // The first '=' splits, so "--param=5=1" gives the option "--param" and the value
            // "5=1".
            const auto eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                inlineValue = true;
            }
        }
        // Without an inline value this takes the next argument and advances `i`, so the loop skips
        // it. A value with a single dash, as in "--solutions -5", is still taken and then refused
        // by that option's own check.
        auto takeValue = [&]() {
            if (inlineValue) return value;
            if (i + 1 >= args.size()) throw UsageError("option " + arg + " needs a value");
            // No value of ours starts so: the value was left out before the next option.
            if (args[i + 1].rfind("--", 0) == 0)
                throw UsageError("option " + arg + " needs a value, and " + args[i + 1] + " is an option");
            return args[++i];
        };
        auto noValue = [&]() {
            if (inlineValue) throw UsageError("option " + arg + " takes no value");
        };

        const auto flag = std::find_if(std::begin(kFlags), std::end(kFlags),
                                       [&](const NamedFlag& f) { return arg == f.name; });
        if (flag != std::end(kFlags)) {
            noValue();
            options.*(flag->member) = true;
        } else if (arg == "--solver") {
            const std::string name = takeValue();
            bool known = false;
            // Names are distinct, so at most one entry matches; a repeated `--solver` leaves the
            // last one in effect.
            for (const NamedSolver& s : kSolvers) {
                if (name == s.name) {
                    options.solver = s.choice;
                    known = true;
                }
            }
            if (!known) throw UsageError("unknown solver '" + name + "'");
        } else if (arg == "--solutions") {
            const std::string count = takeValue();
            if (count == "all") {
                // -1 means every solution.
                options.solutions = -1;
            } else if (!ToInt(count, options.solutions) || options.solutions < 1) {
                throw UsageError("--solutions wants a positive number or 'all', not '" + count + "'");
            }
        } else if (arg == "--time-limit") {
            const std::string seconds = takeValue();
            char* end = nullptr;
            errno = 0;
            // strtod accepts forms such as "1e2" (100 s) and "0.5". isfinite refuses "inf" and
            // "nan", and an overflow such as "1e999" sets ERANGE.
            const double parsed = seconds.empty() ? -1.0 : std::strtod(seconds.c_str(), &end);
            if (seconds.empty() || errno != 0 || *end != '\0' || !std::isfinite(parsed) || parsed <= 0.0)
                throw UsageError("--time-limit wants a positive number of seconds, not '" + seconds + "'");
            options.timeLimitSeconds = parsed;
        } else if (arg == "--param") {
            const std::string assignment = takeValue();
            // With the first '=', "3=4=5" gives the id "3" and the value "4=5", which ToInt
            // refuses.
            const auto eq = assignment.find('=');
            int id = 0;
            int paramValue = 0;
            if (eq == std::string::npos || !ToInt(assignment.substr(0, eq), id) ||
                !ToInt(assignment.substr(eq + 1), paramValue))
                throw UsageError("--param wants ID=VALUE with two integers, not '" + assignment + "'");
            // Id 0 and negative ids are refused here whatever the solver; the per-solver meaning
            // is checked later, in CheckParams.
            if (id < 1 || id >= AlgParams::kCount)
                throw UsageError("--param id " + std::to_string(id) + " is outside 1.." +
                                 std::to_string(AlgParams::kCount - 1));
            // A repeated id keeps its last value.
            options.params[id] = paramValue;
        } else {
            throw UsageError("unknown option " + arg);
        }
    }
    // `--help` and `--version` need no file, so "tav-solve --version" passes.
    if (!haveFile && !options.help && !options.version) throw UsageError("no problem file given");
    if (options.describe && options.text) throw UsageError("--describe and --text are one or the other");
    // Auto's parameters are checked once the problem has chosen its solver.
    if (options.solver != SolverChoice::Auto) CheckParams(options.solver, options.params);
    return options;
}

} // namespace TavSolve
