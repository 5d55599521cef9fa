#pragma once
// The unary resources that a model states pair by pair: among the constraints made for complete
// search, the disjunctions (x + dx <= y) or (y + dy <= x) over two integer decision variables
// with constant positive durations (in whatever form the user wrote each comparison: the bridge
// makes them all a difference x - y compared with a constant), gathered into cliques, so that
// the operations of one job or one machine can be reasoned about together. A clique is grown
// greedily from a disjunction not yet in one, taking each operation that is in a disjunction
// with every member so far, with the same duration for each operation in all of the clique's
// pairs; an operation may be in several cliques (its job's and its machine's).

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
    };
    // The cliques of three operations or more among the constraints, in the order of the
    // disjunctions that started them.
    static std::vector<Clique> Find(const std::vector<GFCLib::Constraint*>& constraints);
};

} // namespace TavBridges
