#pragma once
// Asks the system to back a large buffer with large pages where it offers them (Linux's
// transparent huge pages), so that filling it takes one fault per 2 MB rather than per 4 KB:
// on a virtual machine each fault costs microseconds, and a buffer of tens of megabytes filled
// page by page took a hundred milliseconds and more. Elsewhere it does nothing.

#include <cstddef>
#include <cstdint>
#include <string>

namespace Platform {

// Buffers below this are left as they are.
constexpr std::size_t kLargePagesFrom = std::size_t{4} << 20;

// Advises the whole 2 MB stretches of [data, data + size); never fails.
void AdviseLargePages(void* data, std::size_t size);

// For a program about to build a large model in small pieces (a linear programme read term by
// term makes a few nodes a term, hundreds of thousands in all): grows the heap at once by
// `size` bytes, advised as above, and keeps that much spare at its top from then on, so that
// the nodes fill large pages rather than faulting 4 KB at a time (that took two thirds of
// reading a 300 KB programme). Nothing is touched, so nothing is resident until it is used.
// The heap's next blocks then start at a 2 MB boundary (the stretch before it is held, never
// touched), so that those too are in large pages. The C library's heap on Linux only;
// elsewhere, or when refused, it does nothing. Call it from the main thread, or from one that
// allocates from the main heap (KeepEveryThreadInTheMainHeap below). The first
// `filled` bytes of the spare are filled with pages at once, where the system can: a page at
// a time, each costs a fault of its own (tens of microseconds on a virtual machine).
// Why it stays, with its probing of the C library's heap (the block placed up to the 2 MB
// boundary, the raised mapping threshold that lasts the whole run): without it, or with only
// those two taken out, reading a 191-300 KB programme in a fresh process took 1.5 to 7 times as
// long (dense 150 x 150: 20-28 ms against 4-6, least of seven) and the whole run 6% to 70% more
// processor time, far more than the millisecond or two it was thought to buy.
constexpr std::size_t kReservedHeap = std::size_t{64} << 20;
void ReserveLargePagedHeap(std::size_t size = kReservedHeap, std::size_t filled = 0);

// The same, once, for a program about to read the problem file `path` when the file is at
// least kLargeText long: a small problem would pay for its first large page (most of a
// millisecond) and gain nothing. What reading takes of the heap, kFilledPerTextByte bytes a
// byte of text (the text, and the terms of a linear programme until they are generated), is
// filled at once.
constexpr std::uintmax_t kLargeText = std::uintmax_t{64} << 10;
constexpr std::uintmax_t kFilledPerTextByte = 4;
// The heap reserved then, a byte of text (at least kReservedHeap, at most 1 GB): a text of
// declarations takes 15 to 45 times its size in names, symbols and the raw problem.
constexpr std::uintmax_t kHeapPerTextByte = 32;
void ReserveLargePagedHeapToRead(const std::string& path);

// The same, once (a reservation to read counts), for a program about to build a solver's
// model of `variables` variables from a problem that was read: a short text may declare an
// array of a million, each a few hundred bytes of model. Below kLargeModel it does nothing.
constexpr std::size_t kLargeModel = std::size_t{16} << 10;
// The heap reserved then, a variable (at least kReservedHeap, at most 1 GB).
constexpr std::size_t kModelBytesPerVariable = 2048;
void ReserveLargePagedHeapToBuild(std::size_t variables);

// Has every thread allocate from the heap the reservations above grow, so that a problem read
// and built on a thread of its own (the workbench's solves) is built in large pages too: the C
// library gives each new thread a heap of its own otherwise, grown 4 KB at a time. The solvers
// search on one thread, so the threads hardly ever allocate at once. Call it first in main,
// before any thread is started.
void KeepEveryThreadInTheMainHeap();

} // namespace Platform
