#include "localsearch/BinArithIntCon.hpp"

#include "localsearch/GGLS.hpp"
#include "localsearch/ModelState.hpp"
#include "localsearch/features/NumericFeature.hpp"

#include <algorithm>
#include <cstdint>

namespace GLSLib {

Feature* BinArithIntCon::CreateFeature() {
    if (IsArithmetic()) return new NumericFeature(this, State().values.currentEngine);
    return Con::CreateFeature();
}

double BinArithIntCon::ScaledViolation(double distance) {
    // Wide integers, so that large distances do not wrap.
    const std::int64_t d =
        distance >= 9.0e15 ? static_cast<std::int64_t>(9.0e15) : static_cast<std::int64_t>(distance);
    if (d <= 0) return 0.0;
    const std::int64_t a = kDistanceFactor * d;
    const std::int64_t b = (kDistanceFactor + 1) * d;
    const double levelled = GGLS::UtilityScale() * static_cast<double>(b) / static_cast<double>(a + 1);
    // The levelled part grows by less than one unit per unit of distance from d = 11 on; the
    // linear part keeps every step towards the bound visible to the engines' integer costs.
    return levelled + static_cast<double>(std::min<std::int64_t>(d, kDistanceCap) - 1);
}

double BinArithIntCon::GetViolation() const {
    const DistanceResult distance = GetDistance();
    return distance ? ScaledViolation(*distance) : GetMaxViolation();
}

} // namespace GLSLib
