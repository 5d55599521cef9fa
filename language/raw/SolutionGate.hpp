#pragma once
// The one gate every solution of a solve passes, whichever engine found it and whoever shows
// it. The run makes it when it starts, from its problem, and every party asks it:
//   - an engine reports each solution it finds (Report), and keeps it only when it found no
//     solution with the same labels before; what another engine of the run found does not count
//     against it, so that a complete search goes on past it with its proof intact;
//   - the run lists a solution (shows, counts and numbers it) only when it is new to the run
//     and, when the problem is optimised (an objective or soft constraints), better than every
//     one listed before it (Offer); at most `wanted` are listed. Better means a smaller rank:
//     the objective as it is minimised (a maximised one negated) plus the soft cost.
// This is the shape to copy for what a run's parties share: one plain object made whole at
// the start from what the run is given, asked through one call by each party, never a lazy
// copy per sink kept in step by hand. tav-solve's runs and the workbench's SolverRun list
// through it. One thread uses it at a time (the run's).

#include "language/raw/RawCSP.hpp"
#include "language/raw/RawSolution.hpp"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace TavLanguage {

class SolutionGate {
public:
    enum class Verdict {
        Listed,    // new (and better): shown, counted and numbered Count()
        Repeat,    // a solution listed before
        NotBetter, // optimising, and no better than the best listed
        Full,      // `wanted` solutions are listed already
    };

    // The problem is read here only (whether and which way it is optimised). Without one (an
    // engine that has none), every solution offered is listed. `wanted` below 0: no bound.
    explicit SolutionGate(const RawCSP* problem, int wanted = -1);

    // Enrols an engine of the run; its reports are told apart from the others'. Throws
    // Platform::InternalError past kMaxEngines.
    int AddEngine();
    // Engine `engine` found `solution`: true when it found none with the same labels before
    // (it is noted), false for a repeat.
    [[nodiscard]] bool Report(int engine, const RawSolution& solution);

    // Lists `solution` when it is new, better when optimising, and fewer than `wanted` are.
    Verdict Offer(const RawSolution& solution);
    // True when Offer would list `solution` now; lists nothing.
    bool WouldList(const RawSolution& solution) const;
    // Solutions listed so far.
    int Count() const { return m_count; }
    // True when `wanted` solutions are listed.
    bool IsFull() const { return m_wanted >= 0 && m_count >= m_wanted; }
    // True when the problem has an objective (integer or real) or soft constraints.
    bool IsOptimising() const { return m_optimising; }
    // The same question of a problem, for what reports on a run after it ended.
    static bool IsOptimised(const RawCSP& problem);

    // The canonical text of a solution's labels: equal for two solutions that assign the same.
    static std::string Key(const RawSolution& solution);
    // What an optimisation minimises for `solution`: the cost label (negated when `minimise` is
    // false) plus the soft-cost label, each 0 when absent.
    static long double Rank(const RawSolution& solution, bool minimise);

    static constexpr int kMaxEngines = 63;

private:
    static constexpr std::uint64_t kListedBit = std::uint64_t{1} << kMaxEngines;

    bool m_judged;
    bool m_optimising = false;
    bool m_minimise = true;
    int m_wanted;
    int m_engines = 0;
    // Per set of labels: bit i once engine i reported it; kListedBit once it is listed, which
    // only a problem that is not optimised notes (there a repeat is never better than the best).
    std::unordered_map<std::string, std::uint64_t> m_seen;
    long double m_best = 0.0L;
    int m_count = 0;
};

} // namespace TavLanguage
