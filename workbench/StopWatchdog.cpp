/*
 * Sets `stop` once the deadline passes or `interrupt` reads true; it checks once here, then on a
 * thread that wakes every kInterruptPoll or at the deadline. The destructor dismisses and joins
 * that thread.
 */
#include "workbench/StopWatchdog.hpp"

#include <algorithm>

namespace TavWorkbench {

StopWatchdog::StopWatchdog(std::optional<std::chrono::steady_clock::time_point> deadline,
                           std::atomic<bool>& stop, const std::atomic<bool>* interrupt) {
    const auto due = [deadline, interrupt] {
        return (deadline && std::chrono::steady_clock::now() >= *deadline) ||
               (interrupt != nullptr && interrupt->load());
    };
    if (due()) {
        stop = true;
        return;
    }
    // With neither a deadline nor an interrupt, no thread starts.
    if (!deadline && interrupt == nullptr) return;
    m_thread = std::thread([this, deadline, due, &stop] {
        std::unique_lock lock(m_mutex);
        for (;;) {
            auto wake = std::chrono::steady_clock::now() + kInterruptPoll;
            if (deadline) wake = std::min(wake, *deadline);
            // Returns true only when dismissed; a timeout falls through to check due.
            if (m_wake.wait_until(lock, wake, [this] { return m_dismissed; })) return;
            if (due()) {
                stop = true;
                return;
            }
        }
    });
}

StopWatchdog::~StopWatchdog() {
    if (!m_thread.joinable()) return;
    {
        std::lock_guard lock(m_mutex);
        m_dismissed = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

} // namespace TavWorkbench
