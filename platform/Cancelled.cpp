/*
 * Keeps two process-wide flags: LeaveStoppedWorkToExit sets the first, each Cancelled constructed
 * after it sets the second, and LeavingStoppedWork reads the second.
 */
#include "platform/Cancelled.hpp"

#include <atomic>

namespace Platform {

namespace {
std::atomic<bool> g_leaveToExit{false};
std::atomic<bool> g_leaving{false};
} // namespace

void Cancelled::NoteStop() noexcept {
    if (g_leaveToExit.load(std::memory_order_relaxed)) g_leaving.store(true, std::memory_order_relaxed);
}

void LeaveStoppedWorkToExit() noexcept {
    g_leaveToExit.store(true, std::memory_order_relaxed);
}

bool LeavingStoppedWork() noexcept {
    return g_leaving.load(std::memory_order_relaxed);
}

} // namespace Platform
