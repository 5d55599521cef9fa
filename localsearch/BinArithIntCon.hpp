#pragma once
// Base of the arithmetic comparisons: the violation is a scaled distance between the values,
// 0 for distance 0, 1000 for distance 1, then rising by at least one whole unit per unit of
// distance, so that a search far from satisfying a comparison still sees every step towards it.

#include "localsearch/BinIntCon.hpp"

#include "localsearch/Arithmetic.hpp"

namespace GLSLib {

class BinArithIntCon : public BinIntCon {
public:
    BinArithIntCon(IntObj* left, IntObj* right) : BinIntCon(left, right) {}
    // A NumericFeature when the operands contain arithmetic, else a FeatureCon.
    Feature* CreateFeature() override;
    // ScaledViolation of the distance; the maximum violation when an operand is undefined.
    double GetViolation() const override;
    // (1000 K + 1000) / K + kDistanceCap - 1: above every distance's violation.
    double GetMaxViolation() const override {
        return (1000 * kDistanceFactor + 1000) / kDistanceFactor + kDistanceCap - 1;
    }
    // How far the values are from satisfying the comparison; none when an operand is
    // undefined.
    virtual DistanceResult GetDistance() const = 0;

    // The violation of a distance d (d >= 0): 1000 x (K+1)d / (K d + 1) with K = 10, which
    // alone levels off below 1100 and so gives the same whole number for every d above about
    // 110, plus d - 1 for d >= 1, up to kDistanceCap (64-bit arithmetic).
    static double ScaledViolation(double distance);

    static constexpr int kDistanceFactor = 10;
    // Distances beyond this no longer raise the violation: a violation that keeps growing
    // with large distances outweighs every other constraint (a cryptarithm's one long sum
    // then traps the search at small nonzero distances), and penalised costs stay small.
    static constexpr int kDistanceCap = 1000;
};

} // namespace GLSLib
