/*
 * Shared helpers for constraints over operations given by start variables and constant durations.
 * They cover argument checks, printing, and two overlap tests: one on bound starts only, and one
 * on windows of earliest start and latest completion.
 */
#include "complete/constraints/Operations.hpp"

#include "complete/IntVar.hpp"
#include "complete/ThetaLambdaTree.hpp"
#include "platform/FatalError.hpp"

#include <algorithm>
#include <ostream>

namespace GFCLib::Operations {

void CheckDistinct(const char* owner, const std::vector<IntVar*>& starts,
                   const std::vector<long long>& durations) {
    if (starts.size() != durations.size())
        throw Platform::InternalError(std::string(owner) + ": one duration per operation is needed");
    // Each start is searched among the earlier ones, a quadratic scan. A null start throws before
    // its search is made.
    for (std::size_t k = 0; k < starts.size(); ++k)
        if (starts[k] == nullptr || std::find(starts.begin(), starts.begin() + static_cast<std::ptrdiff_t>(k),
                                              starts[k]) != starts.begin() + static_cast<std::ptrdiff_t>(k))
            throw Platform::InternalError(std::string(owner) + ": a start missing or given twice");
}

void Print(std::ostream& os, const char* name, const std::vector<IntVar*>& starts,
           const std::vector<long long>& durations) {
    os << name << "(";
    for (std::size_t k = 0; k < starts.size(); ++k) {
        if (k > 0) os << ",";
        starts[k]->PrintName(os);
        os << ":" << durations[k];
    }
    os << ")";
}

bool BoundApart(const std::vector<IntVar*>& starts, const std::vector<long long>& durations) {
    for (std::size_t a = 0; a < starts.size(); ++a) {
        // Unbound starts are skipped, so a true result says nothing about operations not yet
        // placed.
        if (!starts[a]->IsInstantiated()) continue;
        const long long sa = starts[a]->GetInt();
        for (std::size_t b = a + 1; b < starts.size(); ++b) {
            if (!starts[b]->IsInstantiated()) continue;
            const long long sb = starts[b]->GetInt();
            // Intervals are half-open: with sa = 0, durations[a] = 3 and sb = 3, 3 > 3 fails, so
            // touching operations count as apart.
            if (sa + durations[a] > sb && sb + durations[b] > sa) return false;
        }
    }
    return true;
}

bool WindowsApart(const std::vector<long long>& lo, const std::vector<long long>& hi,
                  std::vector<int>& byLo) {
    // Example: windows [0,4) and [4,6) pass because 4 > 4 fails; windows [0,5) and [4,6) fail
    // because 5 > 4.
    ThetaLambdaTree::SortTasks(byLo, lo);
    // Apart from the next one by earliest start is apart from every later one.
    for (std::size_t r = 1; r < byLo.size(); ++r)
        if (hi[static_cast<std::size_t>(byLo[r - 1])] > lo[static_cast<std::size_t>(byLo[r])]) return false;
    return true;
}

} // namespace GFCLib::Operations
