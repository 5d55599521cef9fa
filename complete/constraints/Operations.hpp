#pragma once
// Operations given by their starts and constant durations, as the constraints that keep them
// apart (ApartPairs, Disjunctive) hold them: what those share of checking and showing them.

#include <iosfwd>
#include <string>
#include <vector>

namespace GFCLib {

class IntVar;

namespace Operations {

// Throws Platform::InternalError, naming `owner`, when the sizes differ or a start is null or
// given twice.
void CheckDistinct(const char* owner, const std::vector<IntVar*>& starts,
                   const std::vector<long long>& durations);
// "NAME(s1:d1,s2:d2,...)".
void Print(std::ostream& os, const char* name, const std::vector<IntVar*>& starts,
           const std::vector<long long>& durations);
// True when no two bound operations overlap.
bool BoundApart(const std::vector<IntVar*>& starts, const std::vector<long long>& durations);
// True when the windows [lo[k], hi[k]) (earliest start, latest completion) are pairwise
// disjoint: every placement of the operations within them keeps them apart. byLo holds the
// operations in any order and is left sorted by lo (ties by operation; kept from call to call,
// it costs about one comparison an operation).
bool WindowsApart(const std::vector<long long>& lo, const std::vector<long long>& hi, std::vector<int>& byLo);

} // namespace Operations

} // namespace GFCLib
