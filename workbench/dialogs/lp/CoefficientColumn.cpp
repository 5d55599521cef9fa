/*
 * Builds one coefficient cell per variable, keeps the in-cell editor's row within 1 ..
 * Variables(), and lets a dialog's OK refuse the column through CheckCells.
 */
#include "workbench/dialogs/lp/CoefficientColumn.hpp"

#include "workbench/dialogs/lp/LPText.hpp"

namespace TavDialogs {

// Presets beyond the variable count are ignored and missing ones become "0", so cells.size()
// equals `variables`, or zero when it is not positive.
CoefficientColumn::CoefficientColumn(int variables, const std::vector<std::string>& presets) {
    for (int i = 0; i < variables; ++i)
        cells.push_back(i < static_cast<int>(presets.size()) ? presets[static_cast<std::size_t>(i)] : "0");
}

void CoefficientColumn::MoveEditorTo(int row) {
    if (row >= 1 && row <= Variables()) m_editorRow = row;
}

// Rows are checked top to bottom and the first bad one stops the check, so only one box is shown.
bool CoefficientColumn::CheckCells(DialogMessages& messages) {
    for (int row = 1; row <= Variables(); ++row) {
        if (!IsNumericCell(cells[static_cast<std::size_t>(row - 1)])) {
            messages.ShowBox(NonNumericMessage(RowLabel(row)), {});
            m_editorRow = row;
            return false;
        }
    }
    return true;
}

} // namespace TavDialogs
