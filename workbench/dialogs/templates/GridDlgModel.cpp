/*
 * Holds a grid of cell strings with headings in row 0 and column 0. City builds it from stored
 * distances and Demand from one default value. The dialog moves an editor position over the body
 * with the Move methods and writes text through SetCell. OnOK checks every non-grey cell, and
 * Store then writes the numbers into a GridMap. In City mode SetCell keeps each cell and its
 * mirror equal, so Store needs only the upper triangle to write each pair once.
 */
#include "workbench/dialogs/templates/GridDlgModel.hpp"

#include "workbench/dialogs/NumberFields.hpp"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace TavDialogs {

// Every row starts with cols empty strings, and Cols reads the width from the first row.
GridDlgModel::GridDlgModel(Mode mode, int rows, int cols)
    : m_mode(mode),
      m_cells(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(cols))) {}

GridDlgModel GridDlgModel::City(const TavWorkbench::GridMap& distances) {
    // kCities + 1 gives an 11 by 11 grid: one heading row, one heading column and ten cities.
    GridDlgModel grid(Mode::City, kCities + 1, kCities + 1);
    for (int i = 1; i <= kCities; ++i) {
        grid.m_cells[0][static_cast<std::size_t>(i)] = "City " + std::to_string(i);
        grid.m_cells[static_cast<std::size_t>(i)][0] = "City " + std::to_string(i);
    }
    for (int r = 1; r <= kCities; ++r)
        for (int c = 1; c <= kCities; ++c) {
            int value = 0;
            // Diagonal cells read "0", and a pair with no stored distance keeps its empty string.
            if (r == c)
                grid.m_cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = "0";
            else if (distances.LookupDistance(static_cast<unsigned>(r), static_cast<unsigned>(c), value))
                grid.m_cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                    std::to_string(value);
        }
    // The editor starts on (2, 1) because (1, 1) lies on the grey diagonal.
    grid.m_editorRow = 2;
    grid.m_editorCol = 1;
    return grid;
}

GridDlgModel GridDlgModel::Demand(int shifts, int days, int defaultDemand) {
    GridDlgModel grid(Mode::Demand, shifts + 1, days + 1);
    for (int r = 1; r <= shifts; ++r)
        grid.m_cells[static_cast<std::size_t>(r)][0] = "Shift " + std::to_string(r);
    for (int c = 1; c <= days; ++c)
        grid.m_cells[0][static_cast<std::size_t>(c)] = "Day " + std::to_string(c - 1);
    for (int r = 1; r <= shifts; ++r)
        for (int c = 1; c <= days; ++c)
            grid.m_cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                std::to_string(defaultDemand);
    return grid;
}

const std::string& GridDlgModel::Text(int row, int col) const {
    // Returning a reference needs an object that outlives the call, hence the function-local
    // static.
    static const std::string empty;
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) return empty;
    return m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void GridDlgModel::SetCell(int row, int col, const std::string& text) {
    // Headings in row 0 and column 0 cannot be written through here.
    if (row < 1 || col < 1 || row >= Rows() || col >= Cols()) return;
    m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
    // The bounds test keeps the mirror cell (col, row) inside the grid even if the grid is not
    // square.
    if (m_mode == Mode::City && col < Rows() && row < Cols())
        m_cells[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)] = text;
}

void GridDlgModel::MoveEditor(int row, int col) {
    if (row < 1 || col < 1 || row >= Rows() || col >= Cols()) return;
    m_editorRow = row;
    m_editorCol = col;
}

void GridDlgModel::MoveEditorNext() {
    const int rows = Rows() - 1;
    const int cols = Cols() - 1;
    if (rows < 1 || cols < 1) return;
    // Cells in reading order from 0; at most one full round, so a grid of grey cells stays put.
    int at = (m_editorRow - 1) * cols + (m_editorCol - 1);
    for (int step = 0; step < rows * cols; ++step) {
        // The modulo wraps the last body cell back to position 0, which is (1, 1).
        at = (at + 1) % (rows * cols);
        if (!IsGrey(at / cols + 1, at % cols + 1)) break;
    }
    MoveEditor(at / cols + 1, at % cols + 1);
}

void GridDlgModel::MoveEditorPrevious() {
    const int rows = Rows() - 1;
    const int cols = Cols() - 1;
    if (rows < 1 || cols < 1) return;
    int at = (m_editorRow - 1) * cols + (m_editorCol - 1);
    for (int step = 0; step < rows * cols; ++step) {
        // Adding rows * cols before subtracting keeps the left side non-negative, so position 0
        // wraps to the last cell. C++ % would otherwise give -1.
        at = (at + rows * cols - 1) % (rows * cols);
        if (!IsGrey(at / cols + 1, at % cols + 1)) break;
    }
    MoveEditor(at / cols + 1, at % cols + 1);
}

void GridDlgModel::MoveEditorDown() {
    // The editor stops on the first non-grey cell below. If there is none it stays where it is,
    // with no wrap as Next has.
    for (int row = m_editorRow + 1; row < Rows(); ++row)
        if (!IsGrey(row, m_editorCol)) {
            MoveEditor(row, m_editorCol);
            return;
        }
}

void GridDlgModel::MoveEditorUp() {
    for (int row = m_editorRow - 1; row >= 1; --row)
        if (!IsGrey(row, m_editorCol)) {
            MoveEditor(row, m_editorCol);
            return;
        }
}

int GridDlgModel::CellValue(const std::string& text) {
    // strtoll gives 0 for empty or unreadable text and stops at a '.', so "12.5" reads as 12. On
    // overflow strtoll saturates, and the clamps below bring "3000000000" down to INT_MAX.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

bool GridDlgModel::OnOK(DialogMessages& messages) {
    // Cells are scanned row by row, so the first refused cell in reading order gets the message
    // and the editor.
    for (int r = 1; r < Rows(); ++r)
        for (int c = 1; c < Cols(); ++c) {
            if (IsGrey(r, c)) continue;
            if (const std::optional<std::string> refusal = WholeNumberRefusal(Text(r, c), 0, kMaxCell)) {
                // Example message: "City 2, City 5: " followed by the refusal text.
                messages.ShowBox(Text(r, 0) + ", " + Text(0, c) + ": " + *refusal, {});
                m_editorRow = r;
                m_editorCol = c;
                return false;
            }
        }
    return true;
}

void GridDlgModel::Store(TavWorkbench::GridMap& map) const {
    // With fewer than two rows there are no body cells to store.
    if (Rows() < 2) return;
    for (int r = 1; r < Rows(); ++r)
        for (int c = 1; c < Cols(); ++c) {
            const int value = CellValue(Text(r, c));
            if (m_mode == Mode::City) {
                // Only r < c is stored, because SetCell keeps the mirror (c, r) equal. Each pair
                // is therefore stored once and the diagonal never.
                if (r < c) map.SetDistance(static_cast<unsigned>(r), static_cast<unsigned>(c), value);
            } else {
                map.SetDemand(static_cast<unsigned>(r), static_cast<unsigned>(c), value);
            }
        }
}

} // namespace TavDialogs
