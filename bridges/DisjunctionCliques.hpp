#pragma once
// The unary resources that a model states pair by pair: among the pairs kept apart in time,
// (x + dx <= y) or (y + dy <= x) over two integer variables as NoOverlapForm reads them, those of
// positive durations gathered into cliques before anything is posted, so that the operations of
// one job or one machine can be reasoned about together. Two forms over one pair count as one
// with the longer duration of each side. A clique is grown greedily from a pair not yet in one,
// taking each operation that is apart from every member so far, with the same duration for each
// operation in all of the clique's pairs; an operation may be in several cliques (its job's and
// its machine's).

#include "bridges/NoOverlapForm.hpp"

#include <cstddef>
#include <vector>

namespace GFCLib {
class IntVar;
} // namespace GFCLib

namespace TavBridges {

class DisjunctionCliques {
public:
    // Operations starts[k] lasting durations[k], pairwise in disjunction.
    struct Clique {
        std::vector<GFCLib::IntVar*> starts;
        std::vector<long long> durations;
        // The forms over its pairs (indices into the forms given), which a unary resource over
        // the clique stands for.
        std::vector<std::size_t> pairs;
    };
    // The cliques of three operations or more among the forms, in the order of the forms that
    // started them.
    static std::vector<Clique> Find(const std::vector<NoOverlapForm>& forms);
};

} // namespace TavBridges
