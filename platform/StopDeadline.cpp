/*
 * Sets up and tears down a stage deadline: the constructor forwards the outer source's requests,
 * then requests Deadline at once or starts a watcher thread; the destructor unsubscribes first,
 * then ends and joins the watcher.
 */
#include "platform/StopDeadline.hpp"

namespace Platform {

StopDeadline::StopDeadline(StopSource& source, std::optional<std::chrono::steady_clock::time_point> deadline,
                           StopSource* outer)
    : m_source(source) {
    if (outer != nullptr) m_outer = outer->OnStop([&source](StopReason why) { source.Request(why); });
    if (!deadline || source.IsRequested()) return;
    if (std::chrono::steady_clock::now() >= *deadline) {
        source.Request(StopReason::Deadline);
        return;
    }
    m_thread = std::thread([this, until = *deadline] {
        // WaitUntil returns None only when the time came first.
        if (m_source.WaitUntil(until) == StopReason::None) m_source.Request(StopReason::Deadline);
    });
}

StopDeadline::~StopDeadline() {
    m_outer.Release();
    if (!m_thread.joinable()) return;
    m_source.Request(StopReason::Finished);
    m_thread.join();
}

} // namespace Platform
