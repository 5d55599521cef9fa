/*
 * Drives the grid: a table without its own editing or selection, plus one CGridEdit child of the
 * viewport laid over the open body cell. The model's 1-based cells map to Qt's 0-based items by
 * subtracting 1. OpenEditor chooses the cell, and PlaceEditor moves, shows or hides the editor as
 * scrolling, resizing and showing change what is in sight. When the editor must hide while typing
 * goes on, the grid takes the focus and forwards each key through keyPressEvent. focusInEvent
 * passes the focus back to the editor when it is visible.
 */
#include "workbench/dialogs/widgets/NumberGrid.hpp"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace TavDialogs {

// Parenting the editor to the viewport puts its geometry in the same coordinates as
// visualItemRect.
NumberGrid::NumberGrid(QWidget* parent) : QTableWidget(parent), m_editor(new CGridEdit(viewport())) {
    setObjectName(QStringLiteral("grid"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    // Tab and Backtab are not used to move between cells; event routes them to the editor instead.
    setTabKeyNavigation(false);
    m_editor->hide();
    connect(m_editor, &QLineEdit::textEdited, this, [this](const QString& text) {
        // m_loading marks text set by the grid itself, so only user typing reaches the cell and
        // the signal.
        if (m_loading) return;
        SetCellText(m_row, m_col, text);
        emit cellEdited(m_row, m_col, text);
    });
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int col) {
        // Qt reports 0-based cells: a click on the top-left body cell (0, 0) opens (1, 1).
        OpenEditor(row + 1, col + 1);
        emit bodyCellClicked(row + 1, col + 1);
    });
}

void NumberGrid::SetBodySize(int rows, int cols) {
    setRowCount(rows);
    setColumnCount(cols);
    // Every body cell gets an item, so item() returns null only outside the body.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (item(r, c) == nullptr) setItem(r, c, new QTableWidgetItem());
    // When shrinking leaves the editor's cell outside the body, the editor is hidden and marked
    // closed.
    if (m_row > rows || m_col > cols) {
        m_open = false;
        m_editor->hide();
    }
}

void NumberGrid::SetColumnHeading(int col, const QString& text) {
    // Column 1 is Qt section 0; column 0 and below are ignored, since the heading column is the
    // vertical header.
    if (col >= 1) setHorizontalHeaderItem(col - 1, new QTableWidgetItem(text));
}

void NumberGrid::SetRowHeading(int row, const QString& text) {
    if (row >= 1) setVerticalHeaderItem(row - 1, new QTableWidgetItem(text));
}

QString NumberGrid::Heading(int row, int col) const {
    // Row 0 holds the column headings, and column 0 holds the row headings; (0, 0) and body cells
    // give an empty text.
    if (row == 0 && col >= 1) {
        const QTableWidgetItem* heading = horizontalHeaderItem(col - 1);
        return heading != nullptr ? heading->text() : QString();
    }
    if (col == 0 && row >= 1) {
        const QTableWidgetItem* heading = verticalHeaderItem(row - 1);
        return heading != nullptr ? heading->text() : QString();
    }
    return {};
}

void NumberGrid::SetCellText(int row, int col, const QString& text) {
    if (QTableWidgetItem* cell = item(row - 1, col - 1)) cell->setText(text);
    // A visible editor on this cell is kept in step. The comparison avoids resetting its text and
    // cursor when nothing changed, and m_loading stops the textEdited handler from echoing the
    // change.
    if (row == m_row && col == m_col && m_editor->isVisible() && m_editor->text() != text) {
        m_loading = true;
        m_editor->setText(text);
        m_loading = false;
    }
}

QString NumberGrid::CellText(int row, int col) const {
    const QTableWidgetItem* cell = item(row - 1, col - 1);
    return cell != nullptr ? cell->text() : QString();
}

void NumberGrid::SetGrey(int row, int col) {
    if (QTableWidgetItem* cell = item(row - 1, col - 1)) cell->setBackground(QColor(192, 192, 192));
}

void NumberGrid::SetWidthFactor(int col, double factor) {
    if (col == 0) {
        // Column 0 widens the vertical header by its hinted width; any other column is sized from
        // the default section size, truncated: 100 × 1.5 gives 150.
        verticalHeader()->setMinimumWidth(static_cast<int>(verticalHeader()->sizeHint().width() * factor));
        return;
    }
    setColumnWidth(col - 1, static_cast<int>(horizontalHeader()->defaultSectionSize() * factor));
}

void NumberGrid::OpenEditor(int row, int col) {
    // Cells outside 1..rowCount and 1..columnCount leave the editor where it was.
    if (row < 1 || col < 1 || row > rowCount() || col > columnCount()) return;
    m_row = row;
    m_col = col;
    m_open = true;
    scrollToItem(item(row - 1, col - 1));
    m_loading = true;
    m_editor->setText(CellText(row, col));
    m_loading = false;
    PlaceEditor();
    // The text is selected only when the cell is in sight, so the first key typed replaces it.
    if (m_editor->isVisible()) {
        m_editor->setFocus();
        m_editor->selectAll();
    }
}

void NumberGrid::CloseEditor() {
    m_open = false;
    m_editor->hide();
    // The editor is also disabled; only PlaceEditor and keyPressEvent enable it again.
    m_editor->setEnabled(false);
}

bool NumberGrid::event(QEvent* event) {
    // Tab and Shift+Tab too: the editor moves on with them, the focus does not.
    if (m_open && hasFocus() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
    }
    return QTableWidget::event(event);
}

void NumberGrid::keyPressEvent(QKeyEvent* event) {
    // A key the editor left alone comes up here from it: that one stays here.
    if (!m_open || !hasFocus()) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    // The editor's cell is out of sight: the key goes to it all the same, and brings it into view.
    scrollToItem(item(m_row - 1, m_col - 1));
    PlaceEditor();
    m_editor->setEnabled(true);
    // sendEvent delivers the key synchronously, so keys typed in quick succession reach the editor
    // in order.
    QCoreApplication::sendEvent(m_editor, event);
}

QPoint NumberGrid::CellCentre(int row, int col) {
    // The cell is scrolled in first, so that the rectangle is inside the viewport.
    scrollToItem(item(row - 1, col - 1));
    return visualItemRect(item(row - 1, col - 1)).center();
}

void NumberGrid::PlaceEditor() {
    QTableWidgetItem* cell = item(m_row - 1, m_col - 1);
    const QRect rect = cell != nullptr ? visualItemRect(cell) : QRect();
    if (cell == nullptr || !rect.isValid() || !viewport()->rect().intersects(rect)) {
        // The typing stays with this grid, which hands it on to the editor (keyPressEvent):
        // hiding the focused editor would pass the focus, and the keys, to the next box.
        if (m_editor->hasFocus() || window()->focusWidget() == m_editor) {
            // m_takingFocus stops focusInEvent from handing the focus straight back to the editor,
            // which is still visible at this point.
            m_takingFocus = true;
            setFocus(Qt::OtherFocusReason);
            m_takingFocus = false;
        }
        m_editor->hide();
        return;
    }
    const bool typing = hasFocus();
    m_editor->setGeometry(rect);
    m_editor->setEnabled(true);
    m_editor->show();
    // The grid had the focus only while the editor was out of sight, so the editor now takes back
    // the typing.
    if (typing) m_editor->setFocus(Qt::OtherFocusReason);
}

void NumberGrid::scrollContentsBy(int dx, int dy) {
    QTableWidget::scrollContentsBy(dx, dy);
    // The editor moves with its cell, or hides when its cell scrolls out.
    if (m_open) PlaceEditor();
}

void NumberGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    // The first layout may only now bring the editor's cell into sight: it takes the typing if
    // the grid had it.
    if (m_open) PlaceEditor();
}

void NumberGrid::focusInEvent(QFocusEvent* event) {
    // The grid itself takes no typing: the open editor does.
    if (m_open && m_editor->isVisible() && !m_takingFocus) {
        // The original focus reason is passed on, so the editor behaves as if it had been reached
        // directly.
        m_editor->setFocus(event->reason());
        return;
    }
    QTableWidget::focusInEvent(event);
}

void NumberGrid::showEvent(QShowEvent* event) {
    QTableWidget::showEvent(event);
    if (!m_open) return;
    scrollToItem(item(m_row - 1, m_col - 1));
    PlaceEditor();
    // A dialog that opens with an open editor starts with the typing in its cell.
    if (m_editor->isVisible()) m_editor->setFocus();
}

} // namespace TavDialogs
