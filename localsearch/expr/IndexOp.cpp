/*
 * Bounds scan only the entries whose positions the index's range can reach.
 */
#include "localsearch/expr/IndexOp.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace GLSLib {

IndexOp::IndexOp(IntObj* index, const std::vector<int>& values)
    : IntUnaryOp(index), m_upper(INT_MIN), m_lower(INT_MAX), m_values(values) {
    const std::int64_t first = std::max<std::int64_t>(index->GetMin(), 0);
    // (The index's largest value is below 2^63 - 1, so the end cannot wrap.)
    const std::int64_t end =
        std::min<std::int64_t>(static_cast<std::int64_t>(m_values.size()), index->GetMax() + 1);
    // For example, an index ranging over 2..10 with 5 values scans entries 2 to 4. With no
    // reachable entry, the lower bound stays INT_MAX above the upper bound INT_MIN.
    for (std::int64_t j = first; j < end; ++j) {
        m_lower = std::min<std::int64_t>(m_lower, m_values[static_cast<std::size_t>(j)]);
        m_upper = std::max<std::int64_t>(m_upper, m_values[static_cast<std::size_t>(j)]);
    }
}

} // namespace GLSLib
