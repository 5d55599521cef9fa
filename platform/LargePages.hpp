#pragma once
// Asks the system to back a large buffer with large pages where it offers them (Linux's
// transparent huge pages), so that filling it takes one fault per 2 MB rather than per 4 KB:
// on a virtual machine each fault costs microseconds, and a buffer of tens of megabytes filled
// page by page took a hundred milliseconds and more. Elsewhere it does nothing.

#include <cstddef>

namespace Platform {

// Buffers below this are left as they are.
constexpr std::size_t kLargePagesFrom = std::size_t{4} << 20;

// Advises the whole 2 MB stretches of [data, data + size); never fails.
void AdviseLargePages(void* data, std::size_t size);

} // namespace Platform
