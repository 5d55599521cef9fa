/*
 * Gathers a run's events from other threads into one pending batch under a mutex; a consumer
 * blocks in Wait until something is posted or Wake is called, then empties the batch with Take.
 * Counts and cost overwrite, while stages and engine events accumulate in order.
 */
#include "workbench/RunMailbox.hpp"

namespace TavWorkbench {

void RunMailbox::Posted(std::unique_lock<std::mutex>& lock) {
    // Unlocking first means neither the woken waiter nor a waker that takes the mutex blocks on
    // this lock.
    lock.unlock();
    m_posted.notify_all();
    if (m_waker) m_waker();
}

void RunMailbox::PostBuilt() {
    std::unique_lock lock(m_mutex);
    m_pending.built = true;
    Posted(lock);
}

void RunMailbox::PostStage(RunStage stage) {
    std::unique_lock lock(m_mutex);
    m_pending.stages.push_back({stage, std::chrono::steady_clock::now()});
    Posted(lock);
}

void RunMailbox::PostShown(int count) {
    std::unique_lock lock(m_mutex);
    m_pending.shown = count;
    Posted(lock);
}

void RunMailbox::PostProgress(int found) {
    std::unique_lock lock(m_mutex);
    m_pending.progress = found;
    Posted(lock);
}

void RunMailbox::PostBestCost(std::string cost) {
    std::unique_lock lock(m_mutex);
    m_pending.bestCost = std::move(cost);
    Posted(lock);
}

void RunMailbox::PostFinished(int found) {
    std::unique_lock lock(m_mutex);
    m_pending.finished = found;
    Posted(lock);
}

void RunMailbox::PostEngineStarted(int position) {
    std::unique_lock lock(m_mutex);
    m_pending.engineEvents.emplace_back(EngineEvent::Started, position);
    Posted(lock);
}

void RunMailbox::PostEngineSolved(int position) {
    std::unique_lock lock(m_mutex);
    m_pending.engineEvents.emplace_back(EngineEvent::Solved, position);
    Posted(lock);
}

RunMailbox::Batch RunMailbox::Take() {
    std::lock_guard lock(m_mutex);
    Batch batch = std::move(m_pending);
    // Resets the moved-from batch to a known empty state.
    m_pending = Batch();
    return batch;
}

bool RunMailbox::Wait(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    m_posted.wait_for(lock, timeout, [this] { return m_woken || !m_pending.Empty(); });
    // One Wake ends one wait; true only when events are pending.
    m_woken = false;
    return !m_pending.Empty();
}

void RunMailbox::Wake() {
    {
        // Setting the flag under the mutex keeps a waiter about to sleep from missing it.
        std::lock_guard lock(m_mutex);
        m_woken = true;
    }
    m_posted.notify_all();
}

} // namespace TavWorkbench
