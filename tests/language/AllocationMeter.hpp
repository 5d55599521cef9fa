#pragma once
// Counts what the whole test program asks of the heap (every operator new), so that a test can
// tell how the work of a stage grows with its input without timing it.

#include <cstddef>

namespace AllocationMeter {

// Bytes asked of operator new since the program started, on every thread.
std::size_t BytesAsked();
// Blocks asked of operator new since the program started, on every thread.
std::size_t BlocksAsked();

} // namespace AllocationMeter
