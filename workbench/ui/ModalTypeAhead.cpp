#include "workbench/ui/ModalTypeAhead.hpp"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <cstring>

#ifdef TAV_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace TavWorkbench::Ui {

namespace {

// Marks the key events this filter sends again (the unused last byte of an X11 key event), so
// that they are told from keys sent by other programs.
constexpr std::uint8_t kTypeAheadEchoMark = 0x5A;

bool InsideDialog(QWindow* window, const QWindow* dialog) {
    for (QWindow* w = window; w != nullptr; w = w->transientParent() ? w->transientParent() : w->parent())
        if (w == dialog) return true;
    return false;
}

} // namespace

ModalTypeAhead::ModalTypeAhead(QObject* parent) : QObject(parent) {
    m_watch.setInterval(20);
    connect(&m_watch, &QTimer::timeout, this, [this] {
        ReleaseIfFocused();
        m_queue.GiveUpAfter(kPatience, TypeAheadQueue::Clock::now());
        if (!m_queue.Holding() && m_queue.Outstanding() == 0) m_watch.stop();
    });
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::focusWindowChanged, this, [this] { ReleaseIfFocused(); });
}

void ModalTypeAhead::InstallOn(QObject* application) {
#ifdef TAV_HAVE_XCB
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return;
    auto* filter = new ModalTypeAhead(application);
    QCoreApplication::instance()->installNativeEventFilter(filter);
#else
    (void)application;
#endif
}

bool ModalTypeAhead::Blocked(QWindow* target) {
    const QWindow* dialog = QGuiApplication::modalWindow();
    if (dialog == nullptr || target == nullptr) return false;
    if (target->type() == Qt::Popup || target->type() == Qt::ToolTip) return false;
    return !InsideDialog(target, dialog);
}

bool ModalTypeAhead::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) {
    (void)result;
#ifdef TAV_HAVE_XCB
    if (eventType != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    const std::uint8_t kind = event->response_type & 0x7f;
    if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
    const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
    const bool echo = (event->response_type & 0x80) != 0 && key->pad0 == kTypeAheadEchoMark;
    // The toolkit gives a key to the window it last saw take the focus.
    QWindow* target = QGuiApplication::focusWindow();
    if (target == nullptr)
        for (QWindow* window : QGuiApplication::allWindows())
            if (window->handle() != nullptr && window->winId() == key->event) target = window;
    TypeAheadQueue::Event copy{};
    std::memcpy(copy.data(), event, copy.size());
    const auto verdict = m_queue.Arrived(copy, echo, !echo && Blocked(target), TypeAheadQueue::Clock::now());
    if (verdict == TypeAheadQueue::Verdict::Hold) {
        if (QWindow* dialog = QGuiApplication::modalWindow()) dialog->requestActivate();
        if (!m_watch.isActive()) m_watch.start();
        return true;
    }
    if (echo && m_queue.Holding()) ReleaseIfFocused();
#else
    (void)eventType;
    (void)message;
#endif
    return false;
}

void ModalTypeAhead::ReleaseIfFocused() {
#ifdef TAV_HAVE_XCB
    QWindow* focus = QGuiApplication::focusWindow();
    if (!m_queue.Holding() || focus == nullptr || Blocked(focus)) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) return;
    xcb_connection_t* connection = x11->connection();
    const auto window = static_cast<xcb_window_t>(focus->winId());
    for (TypeAheadQueue::Event& held : m_queue.Release(TypeAheadQueue::Clock::now())) {
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(held.data());
        key->response_type &= 0x7f;
        key->event = window;
        key->child = XCB_NONE;
        key->pad0 = kTypeAheadEchoMark;
        // To the client that made the window, this program, behind every event already queued.
        xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(key));
    }
    xcb_flush(connection);
#endif
}

} // namespace TavWorkbench::Ui
