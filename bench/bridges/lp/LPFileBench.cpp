// Linear programmes from problem files, split into their stages: reading the file into the raw
// model, translating it into rows (the LP bridge's constructor) and the simplex (Solve), with
// the simplex's counts. bench/peers runs it beside tav-solve
// to say where an LP row's time goes.
//
//   lp_file_bench [--repeat N] [--solves K] FILE...
//
// Each of N rounds reads the file and translates and solves it K times; the shortest time of
// each stage is printed. One round with one solve (the default) is what a user's run pays:
// later ones find the heap warm.

#include "bridges/RawLPSolver.hpp"
#include "language/RawParser.hpp"
#include "platform/LargePages.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

using namespace TavLanguage;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Run {
    double read = 0.0;
    double translate = 0.0;
    double solve = 0.0;
};

int measure(const std::string& file, int repeats, int solves) {
    Run best{1e300, 1e300, 1e300};
    LPLib::LPSolver::Statistics counts;
    std::string outcome;
    for (int r = 0; r < repeats; ++r) {
        Clock::time_point start = Clock::now();
        // As tav-solve reads it; the first round pays for the heap made ready for the text.
        if (r == 0) Platform::ReserveLargePagedHeapToRead(file);
        RawCSP problem;
        const ParserErr err = ParseCSPFile(file, nullptr, &problem);
        if (!err.IsOk()) {
            std::cerr << err.PositionedMessage(file) << "\n";
            return 1;
        }
        best.read = std::min(best.read, secondsSince(start));
        // Later translations and solves of the same problem start from a warm heap; the first
        // is what a user's run pays.
        for (int solve = 0; solve < solves; ++solve) {
            start = Clock::now();
            TavBridges::RawLPSolver solver(&problem);
            best.translate = std::min(best.translate, secondsSince(start));
            start = Clock::now();
            const bool solved = solver.Solve();
            best.solve = std::min(best.solve, secondsSince(start));
            counts = solver.simplexStatistics();
            if (solved) {
                char cost[64];
                std::snprintf(cost, sizeof cost, "%.10g",
                              solver.GetSolutions().Last().GetCost().GetValue()->GetFlt());
                outcome = std::string("cost=") + cost;
            } else {
                outcome = "failed: " + solver.message();
            }
        }
    }
    std::printf("%s read=%.6f translate=%.6f solve=%.6f pivots=%ld phase1=%ld degenerate=%ld "
                "cycleBreaks=%ld refactorizations=%ld reprices=%ld %s\n",
                file.c_str(), best.read, best.translate, best.solve, counts.pivots, counts.phaseOnePivots,
                counts.degeneratePivots, counts.cycleBreaks, counts.refactorizations, counts.reprices,
                outcome.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    int repeats = 1;
    int solves = 1;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--repeat" && i + 1 < argc)
            repeats = std::max(1, std::stoi(argv[++i]));
        else if (arg == "--solves" && i + 1 < argc)
            solves = std::max(1, std::stoi(argv[++i]));
        else
            files.push_back(arg);
    }
    if (files.empty()) {
        std::cerr << "usage: lp_file_bench [--repeat N] [--solves K] FILE...\n";
        return 2;
    }
    int status = 0;
    for (const std::string& file : files) {
        try {
            status = std::max(status, measure(file, repeats, solves));
        } catch (const std::exception& e) {
            std::cerr << file << ": " << e.what() << "\n";
            status = 1;
        }
    }
    return status;
}
