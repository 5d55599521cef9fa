/*
 * Replaces the global operator new and delete forms so that every heap request adds its size and
 * one block to two relaxed atomic counters. BytesAsked and BlocksAsked read those counters back.
 * Plain requests go to malloc, aligned ones to aligned_alloc, and every delete form releases with
 * free. Deletes never lower the counters, so the totals only grow.
 */
#include "AllocationMeter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> g_asked{0};
std::atomic<std::size_t> g_count{0};

void* Take(std::size_t size) {
    g_asked.fetch_add(size, std::memory_order_relaxed);
    g_count.fetch_add(1, std::memory_order_relaxed);
    // A zero-byte request takes one byte, so malloc is never asked for zero.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
} // namespace

std::size_t AllocationMeter::BytesAsked() {
    return g_asked.load();
}

std::size_t AllocationMeter::BlocksAsked() {
    return g_count.load();
}

void* operator new(std::size_t size) {
    return Take(size);
}
void* operator new[](std::size_t size) {
    return Take(size);
}
// On failure this form returns null instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_asked.fetch_add(size, std::memory_order_relaxed);
    g_count.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    g_asked.fetch_add(size, std::memory_order_relaxed);
    g_count.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    g_asked.fetch_add(size, std::memory_order_relaxed);
    g_count.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment for aligned_alloc. For example, 40
    // bytes at alignment 32 allocates 64, while the counter records 40.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
