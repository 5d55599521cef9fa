/*
 * Accepts the id of a variable's copy only when it is non-empty, passes the name character rule
 * and is not already a variable's id.
 */
#include "workbench/dialogs/variables/CopyVarDlgModel.hpp"

#include "workbench/dialogs/NameRule.hpp"

namespace TavDialogs {

bool CopyVarDlgModel::OnOK(DialogMessages& messages) {
    if (newID.empty()) {
        messages.ShowBox("Please enter a new ID", {});
        return false;
    }
    if (!CheckNameCharacters(newID, messages)) return false;
    if (m_variables.IsVariableID(newID)) {
        messages.ShowBox("Please Change Name - it is already used", {});
        return false;
    }
    return true;
}

} // namespace TavDialogs
