#pragma once
// A count that moves on at every change of a variable's value, in any problem: whatever was
// computed from the variables while the count stood still is still true. Nodes use it not to
// pass on a value their dependents already hold (a variable used in many places of one
// expression reaches it many times after each change).

#include <atomic>
#include <cstdint>

namespace GLSLib::ValueEpoch {

inline std::atomic<std::uint64_t> g_count{1};

// Called at every change of a variable's value.
inline void Advance() {
    g_count.fetch_add(1, std::memory_order_relaxed);
}
inline std::uint64_t Now() {
    return g_count.load(std::memory_order_relaxed);
}

} // namespace GLSLib::ValueEpoch
