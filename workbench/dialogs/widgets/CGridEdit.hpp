#pragma once
// The number-only cell editor of the grid dialogs: lets through digits, one leading minus and
// one decimal point, and reports the Up and Down arrows, Tab and Enter to its grid (and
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
};

} // namespace TavDialogs
