/*
 * Moves a solve's events to the user-interface thread in throttled batches. The document's waker
 * holds only a weak reference to the mutex-guarded block it shares with the pump. The scheduled
 * flag keeps at most one Woken call queued, and the destructor clears target so that later wakes
 * do nothing.
 */
#include "workbench/ui/RunEventPump.hpp"

#include "workbench/CTavDoc.hpp"
#include "workbench/SolveSession.hpp"

namespace TavWorkbench::Ui {

RunEventPump::RunEventPump(CTavDoc& doc, SolveSession& session, QObject* parent)
    : RunEventPump(doc, [&session] { session.DeliverEvents(); }, parent) {}

RunEventPump::RunEventPump(CTavDoc& doc, std::function<void()> deliver, QObject* parent)
    : QObject(parent), m_deliver(std::move(deliver)), m_shared(std::make_shared<Shared>()) {
    m_shared->target = this;
    m_later.setSingleShot(true);
    connect(&m_later, &QTimer::timeout, this, &RunEventPump::DeliverNow);
    std::weak_ptr<Shared> weak = m_shared;
    doc.SetEventWaker([weak] {
        const std::shared_ptr<Shared> shared = weak.lock();
        if (!shared) return;
        std::lock_guard lock(shared->mutex);
        if (shared->target == nullptr || shared->scheduled) return;
        shared->scheduled = true;
        RunEventPump* const target = shared->target;
        QMetaObject::invokeMethod(
            target, [target] { target->Woken(); }, Qt::QueuedConnection);
    });
}

RunEventPump::~RunEventPump() {
    std::lock_guard lock(m_shared->mutex);
    m_shared->target = nullptr;
}

void RunEventPump::Woken() {
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->scheduled = false;
    }
    // Example: a wake 40 ms after the last delivery starts the single-shot timer for the remaining
    // 60 ms, and wakes that come before it fires leave it running.
    if (m_sinceLast.isValid() && m_sinceLast.elapsed() < kMinInterval) {
        if (!m_later.isActive()) m_later.start(static_cast<int>(kMinInterval - m_sinceLast.elapsed()));
        return;
    }
    DeliverNow();
}

void RunEventPump::DeliverNow() {
    m_later.stop();
    m_deliver();
    ++m_deliveries;
    m_sinceLast.restart();
}

} // namespace TavWorkbench::Ui
