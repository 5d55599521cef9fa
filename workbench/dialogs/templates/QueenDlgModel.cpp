/*
 * Checks the queen count typed into the dialog and keeps it only for a board that can be built and
 * solved. The too-many text tells how to reach larger boards through the constant Queens.
 */
#include "workbench/dialogs/templates/QueenDlgModel.hpp"

#include "workbench/Validation.hpp"
#include "workbench/dialogs/NumberFields.hpp"

#include <climits>

namespace TavDialogs {

std::string QueenDlgModel::TooManyText() {
    const std::string most = std::to_string(kMaximum);
    return "Too many Queens: at most " + most + " here.\nFor a larger board, build it with " + most +
           " and then change the constant Queens in the problem tree.";
}

bool QueenDlgModel::OnOK(DialogMessages& messages) {
    unsigned value = 0;
    // A number past what the box holds is too many queens all the same.
    if (WholeNumberOutside(queensText, LLONG_MIN, kMaximum)) {
        messages.ShowBox(TooManyText(), {});
        return false;
    }
    if (!ReadUIntField(queensText, value, messages)) return false;
    if (!TavWorkbench::DDV_MinUInt(value, 1, messages)) return false;
    // 2 and 3 pass the minimum check but are refused here, with kNoSolution.
    if (value == 2 || value == 3) {
        messages.ShowBox(kNoSolution, {});
        return false;
    }
    // The value that was read is checked against kMaximum a second time.
    if (value > static_cast<unsigned>(kMaximum)) {
        messages.ShowBox(TooManyText(), {});
        return false;
    }
    m_queens = static_cast<int>(value);
    return true;
}

} // namespace TavDialogs
