#pragma once
// The packings that a model states pair by pair: the pairs of boxes kept apart in the plane, as
// BoxesApartForm reads them, gathered before anything is posted into sets of boxes every two of
// which are kept apart, so that a packing is reasoned about as a whole (the area its boxes need
// against the room they have). A box is its corner's two variables with its width and height; a
// set is grown greedily from a pair not yet in one, taking each box that is kept apart from
// every member so far and shares no variable with them. Every pair ends in some set (two boxes
// at least); a box may be in several.

#include "bridges/NoOverlapForm.hpp"

#include <cstddef>
#include <vector>

namespace GFCLib {
class IntVar;
} // namespace GFCLib

namespace TavBridges {

class Packings {
public:
    // Boxes at (xs[k], ys[k]) of widths[k] by heights[k], pairwise apart.
    struct Packing {
        std::vector<GFCLib::IntVar*> xs;
        std::vector<GFCLib::IntVar*> ys;
        std::vector<long long> widths;
        std::vector<long long> heights;
        // The forms over its pairs (indices into the forms given), which one constraint over the
        // set stands for.
        std::vector<std::size_t> pairs;
    };
    // The sets, in the order of the forms that started them.
    static std::vector<Packing> Find(const std::vector<BoxesApartForm>& forms);
};

} // namespace TavBridges
