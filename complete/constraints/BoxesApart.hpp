#pragma once
// Rectangles placed in the plane, none overlapping another: box k covers [x[k], x[k] + w[k]) by
// [y[k], y[k] + h[k]) (sizes > 0), and every two of them are apart on one axis at least:
// (xa + wa <= xb) or (xb + wb <= xa) or (ya + ha <= yb) or (yb + hb <= ya). What those
// four-way disjunctions over every pair of a packing say, in one constraint.
// Propagation by the bounds of the corners, until nothing changes:
// - pairs: a pair that can no longer be apart on one axis must be apart on the other, and then
//   each side keeps exactly the values the other's bounds leave room for (as NoOverlap does);
//   a pair that can be apart in none of the four ways fails;
// - per axis, the boxes seen from the side as tasks of a resource whose capacity is the span
//   the boxes' bounds leave them on the other axis (boxes over one point of the axis are apart
//   on the other one, so their sizes there fit in that span): the compulsory parts (where a
//   box lies however it is placed) must fit, and push back any box that cannot fit beside them
//   (time-tabling); and the area that must lie inside a window of the axis (each box's least
//   overlap with it) must fit within the window times the capacity (energy).
// It is sound only beyond the pairs; the pairs decide a solution once every corner is bound.

#include "complete/GeneralConstraint.hpp"

#include <iosfwd>
#include <vector>

namespace GFCLib {

class IntVar;

class BoxesApart : public GeneralConstraint {
public:
    // Box k at (xs[k], ys[k]) of width widths[k] and height heights[k]. Throws
    // Platform::InternalError when the sizes of the lists differ, a variable is null or given
    // twice (in either list), or a size is not positive.
    BoxesApart(const std::vector<IntVar*>& xs, const std::vector<IntVar*>& ys, const std::vector<long long>& widths,
               const std::vector<long long>& heights);
    const char* GetName() const override { return "BoxesApart"; }
    // "BoxesApart(x1,y1:w1xh1,...)".
    void Print(std::ostream& os) const override;
    // True when no two bound boxes overlap.
    bool IsSatisfied() const override;
    DomainEvent WakeOn(int i) const override {
        (void)i;
        return DomainEvent::Bounds;
    }
    bool Propagate() override;
    bool ForwardCheck() override { return Propagate(); }
    // Corner i keeps the values every other box leaves room for, where the two can be apart on
    // that axis only.
    bool FilterArg(int i) override;
    bool ReadsBoundsOnly(int i) const override {
        (void)i;
        return true;
    }
    // A labelling moves a corner's bounds without a domain change: it propagates.
    ConstraintTraits Traits() const override { return {.propagatesOnLabelling = true}; }

    std::size_t Size() const { return m_x.size(); }

private:
    // The boxes along one axis: their corners on it, their sizes on it and across it.
    struct Axis {
        std::vector<IntVar*> starts;
        std::vector<long long> lengths;
        std::vector<long long> widths; // across the axis
        // Bounds of the corners in the run.
        std::vector<long long> lo;
        std::vector<long long> hi;
    };

    // Reads every corner's bounds into the axes.
    void ReadBounds();
    // Start k of axis a within [lo, hi]; false when nothing is left.
    [[nodiscard]] bool Narrow(Axis& a, std::size_t k, long long lo, long long hi, bool& changed);
    // The pairs' rule over every pair; entailed is set when every pair is apart by bounds.
    [[nodiscard]] bool Pairs(bool& changed, bool& entailed);
    // The span the corners' bounds leave the boxes on axis a.
    static long long Span(const Axis& a);
    // Time-tabling along `along` with the capacity `across` leaves.
    [[nodiscard]] bool TimeTable(Axis& along, const Axis& across, bool& changed);
    // The energy check along `along`; false when some window is overloaded.
    [[nodiscard]] bool Energy(const Axis& along, const Axis& across);

    std::vector<IntVar*> m_x;
    std::vector<IntVar*> m_y;
    Axis m_axes[2];
    // Scratch of the time-tabling: the profile's points and heights.
    std::vector<long long> m_points;
    std::vector<long long> m_heights;
    // Whether box k's bounds differ from lo, hi (by axis).
    bool Moved(std::size_t k, const std::vector<long long> (&lo)[2], const std::vector<long long> (&hi)[2]) const;

    // The boxes whose pairs the next round looks at; the bounds at the last fixpoint and at the
    // start of the round, by axis.
    std::vector<char> m_moved;
    std::vector<long long> m_seenLo[2];
    std::vector<long long> m_seenHi[2];
    std::vector<long long> m_roundLo[2];
    std::vector<long long> m_roundHi[2];
    // Each box's compulsory part as the profile was built, [partLo, partHi).
    std::vector<long long> m_partLo;
    std::vector<long long> m_partHi;
};

} // namespace GFCLib
