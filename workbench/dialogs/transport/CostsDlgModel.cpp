/*
 * Holds the text of a cost grid for a transportation or an assignment problem and copies it into
 * the caller's table on OK. Each factory calls the private constructor to size the labels, widths
 * and cells, then names the rows and columns. It also sets any trailing dummy rows or columns to
 * "0" and records their counts in m_dummyRows and m_dummyCols. IsDummy reads those counts, and
 * SetCell, OpenEditor and the editor moves consult it so dummy cells keep their 0. The model holds
 * the table by pointer until OnOK writes into it.
 */
#include "workbench/dialogs/transport/CostsDlgModel.hpp"

#include "platform/FatalError.hpp"
#include "workbench/dialogs/lp/LPText.hpp"
#include "workbench/dialogs/transport/BothQuantDlgModel.hpp"

#include <algorithm>

namespace TavDialogs {

namespace {

// Row or column `i` (from 1) labelled from 0, as the problem's variables SD[i][j] and CP[i][j]
// are, so that the results map back to the grid.
std::string Indexed(const char* prefix, int i) {
    // `i` counts from 1 and the label from 0, so Indexed("Post", 3) gives "Post[2]".
    return std::string(prefix) + "[" + std::to_string(i - 1) + "]";
}

} // namespace

// A negative count gives an empty grid. m_widths has one more entry than there are columns, for
// the label column 0, and every entry starts at 1.0.
CostsDlgModel::CostsDlgModel(CStringTable& table, int rows, int cols)
    : m_table(&table), m_rowLabels(static_cast<std::size_t>(rows < 0 ? 0 : rows)),
      m_colHeaders(static_cast<std::size_t>(cols < 0 ? 0 : cols)), m_widths(m_colHeaders.size() + 1, 1.0),
      m_cells(m_rowLabels.size(), std::vector<std::string>(m_colHeaders.size())) {}

CostsDlgModel CostsDlgModel::Transport(CStringTable& table, int rows, int cols, bool dummyRow,
                                       bool dummyColumn) {
    CostsDlgModel model(table, rows, cols);
    // The sources and destinations keep the names the quantities page gave them.
    for (int c = 1; c <= model.Cols(); ++c)
        model.m_colHeaders[static_cast<std::size_t>(c - 1)] = TransportLabel("D", c - 1);
    for (int r = 1; r <= model.Rows(); ++r)
        model.m_rowLabels[static_cast<std::size_t>(r - 1)] = TransportLabel("S", r - 1);
    // The dummy row is the last row of the given size. With 4 rows it is relabelled
    // DummyLabel("S", 3). The size check keeps back() off an empty vector.
    if (dummyRow && model.Rows() > 0) {
        model.m_rowLabels.back() = DummyLabel("S", model.Rows() - 1);
        for (auto& cell : model.m_cells.back())
            cell = "0";
        model.m_dummyRows = 1;
    }
    if (dummyColumn && model.Cols() > 0) {
        model.m_colHeaders.back() = DummyLabel("D", model.Cols() - 1);
        for (auto& row : model.m_cells)
            row.back() = "0";
        model.m_dummyCols = 1;
    }
    return model;
}

CostsDlgModel CostsDlgModel::Assignment(CStringTable& table, int rows, int cols, int dummyRows,
                                        int dummyCols) {
    CostsDlgModel model(table, rows, cols);
    model.m_title = "Enter the 'Costs' between Candidates and Posts";
    for (int c = 1; c <= model.Cols(); ++c)
        model.m_colHeaders[static_cast<std::size_t>(c - 1)] = Indexed("Post", c);
    for (int r = 1; r <= model.Rows(); ++r)
        model.m_rowLabels[static_cast<std::size_t>(r - 1)] = Indexed("Cand", r);
    // The stored counts are clamped to the grid, so IsDummy never marks more rows than exist: 3
    // rows with dummyRows 5 store 3.
    model.m_dummyRows = std::clamp(dummyRows, 0, model.Rows());
    model.m_dummyCols = std::clamp(dummyCols, 0, model.Cols());
    if (dummyRows > 0) {
        model.m_widths[0] = 1.5;
        // With 5 rows and 2 dummies this visits rows 4 and 5. A start below 1 is skipped cell by
        // cell.
        for (int r = model.Rows() - dummyRows + 1; r <= model.Rows(); ++r) {
            if (r < 1) continue;
            model.m_rowLabels[static_cast<std::size_t>(r - 1)] += "(Dummy)";
            for (auto& cell : model.m_cells[static_cast<std::size_t>(r - 1)])
                cell = "0";
        }
    }
    if (dummyCols > 0) {
        for (int c = model.Cols() - dummyCols + 1; c <= model.Cols(); ++c) {
            if (c < 1) continue;
            model.m_colHeaders[static_cast<std::size_t>(c - 1)] += "(Dummy)";
            // Widths are indexed with `c`, not `c - 1`, because entry 0 is the label column.
            model.m_widths[static_cast<std::size_t>(c)] = 1.5;
            for (auto& row : model.m_cells)
                row[static_cast<std::size_t>(c - 1)] = "0";
        }
    }
    return model;
}

const std::string& CostsDlgModel::Cell(int row, int col) const {
    if (row < 1 || col < 1 || row > Rows() || col > Cols())
        throw Platform::InternalError("cost cell out of range");
    return m_cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)];
}

bool CostsDlgModel::IsDummy(int row, int col) const {
    // Any row past Rows() - m_dummyRows is a dummy. With 5 rows and 1 dummy row, row 5 is one, and
    // so is any row beyond the grid.
    return row > Rows() - m_dummyRows || col > Cols() - m_dummyCols;
}

void CostsDlgModel::SetCell(int row, int col, const std::string& text) {
    if (row < 1 || col < 1 || row > Rows() || col > Cols() || IsDummy(row, col)) return;
    m_cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)] = text;
}

void CostsDlgModel::OpenEditor(int row, int col) {
    if (row < 1 || col < 1 || row > Rows() || col > Cols() || IsDummy(row, col)) return;
    m_editorRow = row;
    m_editorCol = col;
}

void CostsDlgModel::MoveEditorNext() {
    int row = m_editorRow;
    int col = m_editorCol;
    // At most once round the grid: a grid of dummies only leaves the editor where it is.
    for (long long step = 0; step < static_cast<long long>(Rows()) * Cols(); ++step) {
        if (col < Cols()) {
            ++col;
        } else {
            col = 1;
            row = row >= Rows() ? 1 : row + 1;
        }
        if (!IsDummy(row, col)) {
            m_editorRow = row;
            m_editorCol = col;
            return;
        }
    }
}

void CostsDlgModel::MoveEditorDown() {
    // A dummy row below stops the editor rather than being skipped.
    if (m_editorRow < Rows() && !IsDummy(m_editorRow + 1, m_editorCol)) ++m_editorRow;
}

void CostsDlgModel::MoveEditorUp() {
    if (m_editorRow > 1 && !IsDummy(m_editorRow - 1, m_editorCol)) --m_editorRow;
}

bool CostsDlgModel::OnOK(DialogMessages& messages) {
    CStringTable& table = *m_table;
    // Every cell is checked before any is written, so a refusal leaves the caller's table as it
    // was.
    for (int r = 1; r <= Rows(); ++r)
        for (int c = 1; c <= Cols(); ++c)
            if (!IsNumericCell(Cell(r, c))) {
                messages.ShowBox(NonNumericMessage(RowLabel(r) + ", " + ColHeader(c)), {});
                OpenEditor(r, c);
                return false;
            }
    // The copy is also bounded by the table's own size. A smaller table receives only the
    // overlapping cells, at 0-based positions.
    for (int r = 1; r <= Rows() && r <= table.Rows(); ++r)
        for (int c = 1; c <= Cols() && c <= table.Cols(); ++c)
            table.SetCell(r - 1, c - 1, Cell(r, c));
    return true;
}

} // namespace TavDialogs
