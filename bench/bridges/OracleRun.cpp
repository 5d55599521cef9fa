// The long form of the oracle comparison: random models made kind by kind, from a first seed
// on, each solved by complete search under every ordering (with backjumping and without, or
// with it only) and by every local-search road, and compared with brute-force enumeration.
// Prints each mismatch with its model and the command that repeats it, then a summary.
//
// With --large, the models are over large values (LargeValuesMaker), and the parser's folding is
// one more road (FoldingRoad.hpp); a model whose values can pass the 64-bit integers is refused
// by every road, which counts as a refusal.
//
// usage: oracle_bench [--seed FIRST] [--count N] [--sets|--schedules|--set-counts|--large|--large-shapes] [--backjumping]
//                     [--no-local] [--refusals]
#include "FoldingRoad.hpp"
#include "KindsModelMaker.hpp"
#include "LargeValuesMaker.hpp"
#include "OracleChecks.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

// Prints the accepted options to standard error and returns 2, the status main exits with for any
// unknown option, a malformed or negative number, or a --seed or --count given as the last
// argument with no value after it.
int Usage() {
    std::cerr
        << "usage: oracle_bench [--seed FIRST] [--count N] [--sets|--schedules|--set-counts|--large|--large-shapes] [--backjumping] "
           "[--no-local] [--refusals]\n";
    return 2;
}

// Gives the option that rebuilds a model of this shape in the repeat command; General is the
// default shape, so it adds nothing to the command.
const char* ShapeOption(OracleModels::Shape shape) {
    switch (shape) {
    case OracleModels::Shape::Sets:
        return " --sets";
    case OracleModels::Shape::Schedules:
        return " --schedules";
    case OracleModels::Shape::SetCounts:
        return " --set-counts";
    case OracleModels::Shape::General:
        break;
    }
    return "";
}

// Gives the shape's name for the summary line, where General appears as "general".
const char* ShapeName(OracleModels::Shape shape) {
    switch (shape) {
    case OracleModels::Shape::Sets:
        return "sets";
    case OracleModels::Shape::Schedules:
        return "schedules";
    case OracleModels::Shape::SetCounts:
        return "set counts";
    case OracleModels::Shape::General:
        break;
    }
    return "general";
}

// The number of assignments of the model's variables (the product of their domains' sizes).
double Assignments(const TavLanguage::RawCSP& csp) {
    // Kept as a double because the product of many domain sizes can pass any integer type. For
    // example, two Boolean variables and one integer variable over a domain of 10 values give 2 *
    // 2 * 10 = 40.
    double n = 1;
    for (const auto& v : csp.GetVariables()) {
        if (v->GetType() == TavLanguage::RawType::BoolVar) {
            n *= 2;
            continue;
        }
        TavLanguage::RPtr<TavLanguage::RawDom> d;
        // A variable whose domain is not found as an integer domain is skipped, so it counts as a
        // factor of 1.
        if (!csp.FindDomain(v->GetDomainName(), TavLanguage::RawType::IntDom, d)) continue;
        n *= static_cast<double>(d->GetValues()->GetSize());
    }
    return n;
}

} // namespace

int main(int argc, char** argv) {
    unsigned long first = 1;
    long count = 1000;
    OracleModels::Shape shape = OracleModels::Shape::General;
    bool backjumpingOnly = false;
    bool localSearch = true;
    bool listRefusals = false;
    bool large = false;
    bool shapes = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--seed" || arg == "--count") && i + 1 < argc) {
            char* end = nullptr;
            // The end check rejects trailing characters, so "12x" fails, and the sign check
            // rejects negative values; either case exits through Usage.
            const long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value < 0) return Usage();
            if (arg == "--seed")
                first = static_cast<unsigned long>(value);
            else
                count = value;
        } else if (arg == "--sets") {
            shape = OracleModels::Shape::Sets;
        } else if (arg == "--schedules") {
            shape = OracleModels::Shape::Schedules;
        } else if (arg == "--set-counts") {
            shape = OracleModels::Shape::SetCounts;
        } else if (arg == "--large") {
            large = true;
        } else if (arg == "--large-shapes") {
            // Large-value shapes are a kind of large model, so this option turns on the large path
            // as well and adds the shapes flag to it.
            large = true;
            shapes = true;
        } else if (arg == "--backjumping") {
            backjumpingOnly = true;
        } else if (arg == "--refusals") {
            listRefusals = true;
        } else if (arg == "--no-local") {
            localSearch = false;
        } else {
            return Usage();
        }
    }
    const auto start = std::chrono::steady_clock::now();
    long mismatches = 0;
    long satisfiable = 0;
    long unsatisfiable = 0;
    long optimising = 0;
    std::size_t mostSolutions = 0;
    std::vector<std::string> refusals;
    long refusedByEveryRoad = 0;
    long refusedOnOneSide = 0;
    // Complete search's time on models of at most kFewAssignments assignments.
    constexpr double kFewAssignments = 100;
    // A small model whose complete search takes more seconds than this counts as slow.
    constexpr double kQuick = 0.1;
    double slowest = 0;
    unsigned slowestSeed = 0;
    long slow = 0;
    for (long i = 0; i < count; ++i) {
        // Each model depends on its seed alone, which lets the printed repeat command rebuild it
        // with --count 1. With --seed 5 and --count 3, the seeds are 5, 6 and 7.
        const unsigned seed = static_cast<unsigned>(first + static_cast<unsigned long>(i));
        RawBuild::Problem p;
        std::size_t solutions = 0;
        std::string mismatch;
        if (large) {
            OracleModels::LargeValuesMaker maker(seed, shapes);
            maker.Build(p);
            double seconds = 0;
            // A model that every road refuses is only counted. It is not compared, so its seconds
            // stay 0 and it never becomes the slowest.
            if (OracleChecks::RefusedByEveryRoad(p.csp))
                ++refusedByEveryRoad;
            else
                mismatch = OracleChecks::CompareEverySolver(p.csp, backjumpingOnly, localSearch, &refusals,
                                                            &solutions, &seconds);
            // Times are kept only for models of at most kFewAssignments assignments, so that a
            // slow result points to the search rather than to the model's size.
            if (Assignments(p.csp) <= kFewAssignments) {
                if (seconds > slowest) {
                    slowest = seconds;
                    slowestSeed = seed;
                }
                if (seconds > kQuick) ++slow;
            }
            bool refusedOnce = false;
            // Folding is compared only when the solvers agreed, so each model reports at most one
            // mismatch, and a solver's mismatch comes first.
            if (mismatch.empty()) mismatch = OracleChecks::CompareFolding(p.csp, maker.Fixed(), &refusedOnce);
            if (refusedOnce) ++refusedOnOneSide;
        } else {
            OracleModels::KindsModelMaker(seed, shape).Build(p);
            mismatch =
                OracleChecks::CompareEverySolver(p.csp, backjumpingOnly, localSearch, &refusals, &solutions);
        }
        (solutions == 0 ? unsatisfiable : satisfiable)++;
        // A model counts as optimising when it has an objective, soft constraints, or both.
        if (p.csp.GetObjective() || p.csp.HasSoftConstraints()) ++optimising;
        mostSolutions = std::max(mostSolutions, solutions);
        if (mismatch.empty()) continue;
        ++mismatches;
        // The repeat command rebuilds the options that change which models are made and how they
        // are solved. --large-shapes takes precedence over --large, and --large over a shape.
        // --refusals only changes the summary, so it is left out.
        std::cout << "MISMATCH seed " << seed << ": " << mismatch << "\n"
                  << OracleChecks::ModelText(p.csp) << "  repeat: oracle_bench --seed " << seed
                  << " --count 1" << (shapes ? " --large-shapes" : large ? " --large" : ShapeOption(shape))
                  << (backjumpingOnly ? " --backjumping" : "") << (localSearch ? "" : " --no-local") << "\n";
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "models " << count << " (seeds " << first << " to "
              << first + static_cast<unsigned long>(count) - 1 << ", "
              << (shapes ? "large-value shapes" : large ? "large values" : ShapeName(shape)) << (backjumpingOnly ? ", backjumping only" : "")
              << (localSearch ? "" : ", no local search") << "), mismatches " << mismatches
              << ", refused by complete search " << refusals.size() << ", " << seconds << " s\n";
    if (large) {
        std::cout << "  refused by every road (values past 64 bits) " << refusedByEveryRoad
                  << "; the model or its folded text but not both " << refusedOnOneSide << "\n";
        std::cout << "  models of at most " << kFewAssignments << " assignments: slowest complete search "
                  << slowest << " s of processor time (seed " << slowestSeed << "), " << slow << " over " << kQuick << " s\n";
    }
    // Models with no solution are the ones counted as without solutions.
    std::cout << "  " << satisfiable << " with solutions (at most " << mostSolutions << "), " << unsatisfiable
              << " without, " << optimising << " with an objective or soft constraints\n";
    if (listRefusals) {
        // What complete search refused, most frequent first.
        std::map<std::string, int> byText;
        // Refusals are grouped by their text before the first colon. A text with no colon is kept
        // whole, since find returns npos and substr then takes everything.
        for (const std::string& text : refusals)
            ++byText[text.substr(0, text.find(':'))];
        std::vector<std::pair<int, std::string>> counted;
        for (const auto& [text, n] : byText)
            counted.emplace_back(n, text);
        // Sorting the pairs in reverse order puts the highest count first; equal counts are
        // ordered by their text, also descending.
        std::sort(counted.rbegin(), counted.rend());
        for (const auto& [n, text] : counted)
            std::cout << "  refused " << n << "x: " << text << "\n";
    }
    // Exits with 1 when any model mismatched and 0 otherwise. Refusals alone do not fail the run.
    return mismatches == 0 ? 0 : 1;
}
