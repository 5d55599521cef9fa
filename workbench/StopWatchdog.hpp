#pragma once
// Sets a stop request at a deadline (at once when it has passed) or when an interrupt flag is
// set, until it is dismissed (by its destruction): work that reads the stop request (reading a
// document, writing and parsing its problem text, building solvers) then ends at either. The
// interrupt is set where nobody can be woken (a signal handler), so it is looked at every
// kInterruptPoll on a thread of the watchdog's own.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace TavWorkbench {

class StopWatchdog {
public:
    static constexpr std::chrono::milliseconds kInterruptPoll{10};

    // `stop` must outlive the watchdog; `interrupt` may be null, and with no deadline either
    // nothing is watched.
    StopWatchdog(std::optional<std::chrono::steady_clock::time_point> deadline, std::atomic<bool>& stop,
                 const std::atomic<bool>* interrupt);
    StopWatchdog(const StopWatchdog&) = delete;
    StopWatchdog& operator=(const StopWatchdog&) = delete;
    ~StopWatchdog();

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_dismissed = false;
    std::thread m_thread;
};

} // namespace TavWorkbench
