/*
 * Implements the stop source, with one mutex guarding the reason, the subscriber list and the
 * waits, so Request, Wait, Reset and subscription changes never overlap. The first request with a
 * reason other than None fixes that reason, and later ones return false. A Subscription keeps a
 * list iterator, which stays valid while other entries are added or erased.
 */
#include "platform/StopSource.hpp"

#include <utility>

namespace Platform {

bool StopSource::Request(StopReason reason) {
    std::lock_guard lock(m_mutex);
    // Example: Request(Deadline) after Request(Signal) returns false, and the reason stays Signal.
    if (reason == StopReason::None || m_reason != StopReason::None) return false;
    m_reason = reason;
    if (reason != StopReason::Finished) {
        m_flag.store(true);
        // Called under the lock, so that a subscription being destroyed waits for its call and
        // what the call refers to outlives it.
        for (const auto& onStop : m_subscribers)
            onStop(reason);
    }
    // Notified for Finished too, which is how a WaitUntil caller wakes when the flag is not set.
    m_requested.notify_all();
    return true;
}

StopReason StopSource::Reason() const {
    std::lock_guard lock(m_mutex);
    return m_reason;
}

StopReason StopSource::Wait() const {
    std::unique_lock lock(m_mutex);
    m_requested.wait(lock, [this] { return m_reason != StopReason::None; });
    return m_reason;
}

StopReason StopSource::WaitUntil(std::chrono::steady_clock::time_point until) const {
    std::unique_lock lock(m_mutex);
    m_requested.wait_until(lock, until, [this] { return m_reason != StopReason::None; });
    return m_reason;
}

void StopSource::Reset() {
    std::lock_guard lock(m_mutex);
    m_reason = StopReason::None;
    m_flag.store(false);
}

StopSource::Subscription StopSource::OnStop(OnStopFn onStop) {
    std::lock_guard lock(m_mutex);
    // Checks the flag rather than the reason, so a source requested only for Finished does not
    // call the new subscriber.
    if (m_flag.load()) onStop(m_reason);
    m_subscribers.push_back(std::move(onStop));
    // std::prev of end is the entry just pushed; Release erases exactly that entry.
    return Subscription(this, std::prev(m_subscribers.end()));
}

StopSource::Subscription::Subscription(Subscription&& other) noexcept
    : m_source(std::exchange(other.m_source, nullptr)), m_at(other.m_at) {}

StopSource::Subscription& StopSource::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Release();
        m_source = std::exchange(other.m_source, nullptr);
        m_at = other.m_at;
    }
    return *this;
}

void StopSource::Subscription::Release() {
    if (m_source == nullptr) return;
    std::lock_guard lock(m_source->m_mutex);
    m_source->m_subscribers.erase(m_at);
    m_source = nullptr;
}

} // namespace Platform
