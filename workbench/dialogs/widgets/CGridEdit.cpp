/*
 * A line edit for grid cells that turns navigation keys into signals for its grid and turns pasted
 * text into a stream of key presses. event() takes Tab, and Shift+Tab when something listens for
 * it, before QLineEdit's focus handling sees them. keyPressEvent takes Up, Down, Return, Enter and
 * Paste. Any other printable character still goes on to QLineEdit, but one that GridEditAccepts
 * rejects leaves a note in m_note and a tooltip below the edit.
 */
#include "workbench/dialogs/widgets/CGridEdit.hpp"

#include "workbench/dialogs/templates/GridEditFilter.hpp"

#include "workbench/dialogs/widgets/NumberGrid.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QToolTip>

namespace TavDialogs {

CGridEdit::CGridEdit(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("cellEditor"));
}

bool CGridEdit::event(QEvent* event) {
    // Tab belongs to the grid, not to the focus chain.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        emit tabPressed();
        return true;
    }
    // Shift+Tab is taken only while backtabPressed has a receiver. Otherwise it moves the focus as
    // usual.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backtab &&
        isSignalConnected(QMetaMethod::fromSignal(&CGridEdit::backtabPressed))) {
        emit backtabPressed();
        return true;
    }
    return QLineEdit::event(event);
}

void CGridEdit::TypeText(const QString& text) {
    QString typed = text;
    // Carriage returns are dropped, so a CR LF line end counts as one line break.
    typed.remove(QLatin1Char('\r'));
    // A block copied from a spreadsheet ends its last line: that ends the text, not a cell.
    while (typed.endsWith(QLatin1Char('\n')) || typed.endsWith(QLatin1Char('\t')))
        typed.chop(1);
    for (const QChar c : typed) {
        // The focus is read again for each character because each Tab that is sent may move the
        // editor. Once the focus is neither a grid editor nor a NumberGrid, the rest of the text
        // is dropped.
        QWidget* target = QApplication::focusWidget();
        if (qobject_cast<CGridEdit*>(target) == nullptr && qobject_cast<NumberGrid*>(target) == nullptr)
            return;
        const bool next = c == QLatin1Char('\t') || c == QLatin1Char('\n');
        // A separator becomes a Tab key press with no text. Any other character becomes a key
        // press with key 0 that carries the character as its text.
        QKeyEvent key(QEvent::KeyPress, next ? Qt::Key_Tab : 0, Qt::NoModifier,
                      next ? QString() : QString(c));
        QCoreApplication::sendEvent(target, &key);
    }
}

void CGridEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // The menu deletes itself when closed, since popup returns at once and nothing else frees it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Paste types what it pastes, as Ctrl+V does.
    for (QAction* action : menu->actions())
        if (action->objectName() == QStringLiteral("edit-paste")) {
            // The standard paste connection is removed so that the raw clipboard text is not also
            // inserted in one piece.
            action->disconnect();
            connect(action, &QAction::triggered, this, [] { TypeText(QApplication::clipboard()->text()); });
        }
    menu->popup(event->globalPos());
}

void CGridEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        TypeText(QApplication::clipboard()->text());
        return;
    }
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        emit arrowPressed(event->key() == Qt::Key_Down);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit enterPressed();
        return;
    default:
        break;
    }
    const QString typed = event->text();
    if (typed.size() == 1 && typed[0].unicode() >= 32) {
        // at is where the new character lands: the start of the selection if there is one,
        // otherwise the cursor. kept is the text with the selection taken out.
        const int at = hasSelectedText() ? selectionStart() : cursorPosition();
        QString kept = text();
        if (hasSelectedText()) kept.remove(selectionStart(), selectedText().size());
        // Any character outside ASCII reaches the check as '\x7f'.
        const char c = typed[0].unicode() < 128 ? static_cast<char>(typed[0].unicode()) : '\x7f';
        // Kept all the same: a cell must not turn "12x" into 12 unnoticed.
        if (!GridEditAccepts(kept.toStdString(), at, c)) {
            // m_note is overwritten only when a character is rejected, so it keeps the last note
            // through later accepted keys.
            m_note = QString::fromStdString(GridEditNote(c));
            QToolTip::showText(mapToGlobal(QPoint(0, height())), m_note, this);
        }
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace TavDialogs
