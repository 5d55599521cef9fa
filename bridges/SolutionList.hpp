#pragma once
// The solutions one solve lists, whichever solver or engine found them: each once, and, when
// the problem is optimised (an objective or soft constraints), each better than every one
// listed before it. A solve whose engines take turns (Expert) or whose search reports its new
// bests as it finds them hands each candidate here before it shows or counts it. Better means a
// smaller rank: the objective as it is minimised (a maximised one negated) plus the soft cost.
// One thread uses it at a time.

#include "language/raw/RawCSP.hpp"
#include "language/raw/RawSolution.hpp"

#include <optional>
#include <string>
#include <unordered_set>

namespace TavBridges {

class SolutionList {
public:
    enum class Verdict {
        Listed,    // new (and better): shown and counted
        Repeat,    // a solution listed before
        NotBetter, // optimising, and no better than the best listed
    };

    // The problem is read here only (whether and which way it is optimised).
    explicit SolutionList(const TavLanguage::RawCSP& problem);

    // Lists `solution` when it is new and, optimising, better than every one listed before.
    Verdict Offer(const TavLanguage::RawSolution& solution);
    // True when Offer would list `solution` now; lists nothing.
    bool WouldList(const TavLanguage::RawSolution& solution) const;
    // Solutions listed so far.
    int Count() const { return m_count; }
    // True when the problem has an objective (integer or real) or soft constraints.
    bool IsOptimising() const { return m_optimising; }

    // The canonical text of a solution's labels: equal for two solutions that assign the same.
    static std::string Key(const TavLanguage::RawSolution& solution);
    // What an optimisation minimises for `solution`: the cost label (negated when `minimise` is
    // false) plus the soft-cost label, each 0 when absent.
    static long double Rank(const TavLanguage::RawSolution& solution, bool minimise);

private:
    bool m_optimising;
    bool m_minimise;
    // Kept only for a problem that is not optimised: a repeat is never better than the best.
    std::unordered_set<std::string> m_keys;
    std::optional<long double> m_best;
    int m_count = 0;
};

} // namespace TavBridges
