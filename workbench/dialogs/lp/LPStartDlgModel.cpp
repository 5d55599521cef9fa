/*
 * Accepts the variable count only after all three NumberFields checks against 1 .. kMaxVariables
 * pass; m_variables changes only then.
 */
#include "workbench/dialogs/lp/LPStartDlgModel.hpp"

#include "workbench/dialogs/NumberFields.hpp"

namespace TavDialogs {

bool LPStartDlgModel::OnOK(DialogMessages& messages) {
    unsigned value = 0;
    if (!CheckCountBounds(variablesText, 1, kMaxVariables, messages)) return false;
    if (!ReadUIntField(variablesText, value, messages)) return false;
    if (!CheckIntRange(value, 1, kMaxVariables, messages)) return false;
    m_variables = static_cast<int>(value);
    return true;
}

} // namespace TavDialogs
