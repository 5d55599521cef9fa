#include "workbench/dialogs/templates/QueenDlgModel.hpp"

#include "workbench/Validation.hpp"
#include "workbench/dialogs/NumberFields.hpp"

namespace TavDialogs {

std::string QueenDlgModel::TooManyText() {
    const std::string most = std::to_string(kMaximum);
    return "Too many Queens: at most " + most + " here.\nFor a larger board, build it with " + most +
           " and then change the constant Queens in the problem tree.";
}

bool QueenDlgModel::OnOK(DialogMessages& messages) {
    unsigned value = 0;
    if (!ReadUIntField(queensText, value, messages)) return false;
    if (!TavWorkbench::DDV_MinUInt(value, 1, messages)) return false;
    if (value < 4) {
        messages.ShowBox("There is no solution with\n less than 4 Queens", {});
        return false;
    }
    if (value > static_cast<unsigned>(kMaximum)) {
        messages.ShowBox(TooManyText(), {});
        return false;
    }
    m_queens = static_cast<int>(value);
    return true;
}

} // namespace TavDialogs
