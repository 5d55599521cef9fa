#pragma once
// A run's one stop: whoever ends the run (the signal thread at SIGINT or SIGTERM, the time
// limit, the Stop command) requests it with a reason, and whoever waits on it is woken at once,
// so nobody sleeps and looks again. Work that cannot wait on it (a search, a reader) looks at
// its flag in its own loops, cheaply. The first request's reason holds; Finished (the run
// ended by itself) wakes the waiters without setting the flag or calling the subscribers.
// Thread-safe; not for a signal handler (a signal is taken by a thread that then requests).
// The model for stopping work on another thread: request, wait, or subscribe; never poll.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>

namespace Platform {

enum class StopReason {
    None,     // not requested
    Signal,   // SIGINT or SIGTERM
    Deadline, // the time limit ran out
    Stop,     // the user, the program or its caller asked (lost output included)
    Finished, // the run ended by itself: waiters wake, nothing is stopped
};

class StopSource {
public:
    class Subscription;

    StopSource() = default;
    StopSource(const StopSource&) = delete;
    StopSource& operator=(const StopSource&) = delete;

    // Requests the stop for `reason` (not None); true when it was the first request, whose
    // reason holds. Every reason but Finished sets the flag and calls the subscribers, on this
    // thread, before it returns.
    bool Request(StopReason reason);
    // True once any request came (Finished included).
    bool IsRequested() const { return Reason() != StopReason::None; }
    // The first request's reason; None before it.
    StopReason Reason() const;
    // The flag a loop looks at: set at a request to stop, never cleared (but by Reset).
    const std::atomic<bool>& Flag() const { return m_flag; }

    // Waits until a request comes; returns its reason.
    StopReason Wait() const;
    // Waits until a request comes or the steady clock reaches `until`; the reason, None when
    // the time came first.
    StopReason WaitUntil(std::chrono::steady_clock::time_point until) const;

    // Makes the source as new, for one that serves one stage after another (a document's
    // builds): only while nobody waits on it or is subscribed.
    void Reset();

    // Calls `onStop` with the reason once, at the first request that sets the flag (at once,
    // on this thread, when it came before), until the subscription is destroyed; destroying it
    // waits for a call in progress. `onStop` must not call this source itself.
    using OnStopFn = std::function<void(StopReason reason)>;
    [[nodiscard]] Subscription OnStop(OnStopFn onStop);

private:
    using Subscribers = std::list<OnStopFn>;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_requested;
    StopReason m_reason = StopReason::None;
    std::atomic<bool> m_flag{false};
    Subscribers m_subscribers;
};

// Keeps a callback subscribed to a stop source while it lives; an empty one holds nothing.
class StopSource::Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Release(); }
    // Unsubscribes now (waiting for a call in progress).
    void Release();

private:
    friend class StopSource;
    Subscription(StopSource* source, Subscribers::iterator at) : m_source(source), m_at(at) {}

    StopSource* m_source = nullptr;
    Subscribers::iterator m_at{};
};

} // namespace Platform
