#pragma once
// The number cell editor of the grid dialogs: keeps what is typed, with a note on a character
// that makes no number (OK then refuses the cell by its row and column), and reports the Up and Down arrows, Tab and Enter to its grid (and
// Shift+Tab, when its grid listens for it). Pasted text is typed: a tab or a line break in it
// moves on to the next cell as Tab does, so that a block copied from a spreadsheet fills the
// cells from the editor's on.

#include <QLineEdit>

namespace TavDialogs {

class CGridEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CGridEdit(QWidget* parent = nullptr);

    // Types `text` into the grid where the keyboard focus is, a tab or line break as Tab; stops
    // when the focus leaves the grid's editors (past the last cell).
    static void TypeText(const QString& text);
    // The last note about a typed character; empty when none.
    const QString& CharacterNote() const { return m_note; }

signals:
    // Down (true) or Up (false).
    void arrowPressed(bool down);
    void tabPressed();
    void backtabPressed();
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString m_note;
};

} // namespace TavDialogs
