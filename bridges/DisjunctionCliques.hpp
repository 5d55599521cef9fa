#pragma once
// The unary resources that a model states pair by pair: among the constraints made for complete
// search, the NoOverlap constraints (x + dx <= y) or (y + dy <= x) over two integer decision
// variables with positive durations (what the bridge makes of the forms NoOverlapForm reads),
// gathered into cliques, so that the operations of one job or one machine can be reasoned about
// together. Two such constraints over one pair count as one with the longer duration of each
// side. A clique is grown greedily from a pair not yet in one, taking each operation that is
// apart from every member so far, with the same duration for each operation in all of the
// clique's pairs; an operation may be in several cliques (its job's and its machine's).

#include <vector>

namespace GFCLib {
class Constraint;
class IntVar;
} // namespace GFCLib

namespace TavBridges {

class DisjunctionCliques {
public:
    // Operations starts[k] lasting durations[k], pairwise in disjunction.
    struct Clique {
        std::vector<GFCLib::IntVar*> starts;
        std::vector<long long> durations;
        // The constraints over its pairs, which a unary resource over the clique stands for.
        std::vector<GFCLib::Constraint*> pairs;
    };
    // The cliques of three operations or more among the constraints, in the order of the
    // disjunctions that started them.
    static std::vector<Clique> Find(const std::vector<GFCLib::Constraint*>& constraints);
};

} // namespace TavBridges
