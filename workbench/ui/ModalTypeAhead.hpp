#pragma once
// Keeps the keys typed while a modal dialog opens under X11 (see TypeAheadQueue): it looks at
// each key event before the toolkit does, holds the ones the toolkit would drop because they
// go to a window the dialog blocks, and sends them to the dialog once it has the focus. Does
// nothing on other window systems.

#include "workbench/views/TypeAheadQueue.hpp"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QTimer>

class QWindow;

namespace TavWorkbench::Ui {

class ModalTypeAhead : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Keys held longer than this without the dialog getting the focus are dropped.
    static constexpr std::chrono::milliseconds kPatience{3000};

    // Installs a filter on the application when it runs on X11 (owned by the application); none
    // otherwise.
    static void InstallOn(QObject* application);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    explicit ModalTypeAhead(QObject* parent);
    // The window a key would reach is blocked by the modal dialog.
    static bool Blocked(QWindow* target);
    // Sends the held keys to the dialog once it has the focus.
    void ReleaseIfFocused();

    TypeAheadQueue m_queue;
    QTimer m_watch;
};

} // namespace TavWorkbench::Ui
